// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kirevan {

// The application's title, as message boxes and the About window show it.
inline constexpr const char* kApplicationTitle = "Kirevan";

}  // namespace kirevan
