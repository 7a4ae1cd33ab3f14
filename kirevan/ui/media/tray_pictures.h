// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kirevan {

// The program's picture (the tray icon, Gfx/Icons/tray/tray-<size>.png in
// the program folder) for window icons and the About window.

// Every size there is, for a window icon.
QIcon programIcon(const QString& programFolder);
// The picture at `size` pixels square, from the nearest larger drawing
// (a null pixmap when none is installed).
QPixmap programPicture(const QString& programFolder, int size);

}  // namespace kirevan
