// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace kirevan {

// Colour numbers as the program has always stored them: red in the low
// byte, blue in the high byte (255 is red).
inline QColor windowsColour(unsigned value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

}  // namespace kirevan
