// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

// A country CODE may name a flag picture only when it is letters and digits
// (A-Z, a-z, 0-9): the list file is data and never chooses a path.
bool isFlagCode(const QString& code);

// Gfx/Flags/<CODE>.bmp under the program's folder (the code as written, then
// in upper case), or an empty text when the code is not a flag code or no
// such picture exists; the flag shown then stays as it is.
QString countryFlagFile(const QString& programFolder, const QString& code);

}  // namespace kirevan
