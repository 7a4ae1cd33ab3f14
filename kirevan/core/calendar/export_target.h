// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

// Where the calendar window and kirevan-cli write the exported page, and
// where the mail helper reads it: "alma.html" in the folder "KireTemp" of
// the user's private runtime folder.
// TODO(merge): the shared private export-folder rule replaces this.
QString exportFilePath();

}  // namespace kirevan
