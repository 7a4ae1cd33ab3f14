// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace kirevan {

// After new captions (another language), a window grows to the size its
// layout now needs (wrapped texts the height they take at its width), about
// its centre and within its screen, so no button or label is cut; a window
// large enough keeps its size and place, one of fixed size stays fixed.
void fitToCaptions(QWidget* window);

}  // namespace kirevan
