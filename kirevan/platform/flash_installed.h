// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kirevan {

// Whether the movie player of the mantras window can play our movies (WebM
// with VP8 video) on this machine. Without it, training mode announces the
// ceremony as normal mode does. Asked once, then remembered.
bool FlashInstalled();

}  // namespace kirevan
