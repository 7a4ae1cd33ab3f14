// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kirevan {

// Which of Qt's display platforms Kirevan asks for, as a QT_QPA_PLATFORM
// list (Qt takes the first that starts).
//
// Kirevan's reminders, countdown and exact-time window are laid out for fixed
// corners of the screen, which X11 grants and Wayland does not (a Wayland
// compositor places windows itself). On a Wayland session with XWayland
// (DISPLAY set) Kirevan therefore runs on X11; native Wayland is the fallback
// when there is no X server. A platform whose plugin is not installed is
// never named, so Qt does not abort for a missing plugin; a list the user
// set is kept, with the installed ones added behind it as fallbacks.
//
// `installed` says whether Qt's plugin for a platform ("xcb", "wayland") is
// there; the result is empty when nothing can show a window.
QString chooseDisplayPlatform(const QString& asked, bool hasX11, bool hasWayland,
                              const std::function<bool(const QString&)>& installed);

// The same for this process, before QApplication is made: sets
// QT_QPA_PLATFORM. Returns false (and sets nothing) when no installed
// platform has a display to use.
bool useDisplayPlatform();

}  // namespace kirevan
