// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QRect>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>
#include <stdexcept>

namespace kirevan {

class Autostart;
class Clock;
class MessageBoxes;
class TimerFactory;
class TrayIcon;
class WavePlayer;
class WebPages;

// What the main form and its windows use of the machine. Each service has a
// Qt implementation and, for tests, a fake. The program composes them in
// app/main.cpp; every member is given (the main form checks).
struct Services {
    Clock* clock = nullptr;
    WavePlayer* player = nullptr;
    TrayIcon* tray = nullptr;
    MessageBoxes* boxes = nullptr;
    TimerFactory* timers = nullptr;
    Autostart* autostart = nullptr;
    WebPages* web = nullptr;
    std::function<bool()> videoPlays;  // the mantras window's movies play here

    // The program's folder: data files, the almanac library and the helper
    // programs lie there (the program's own: the folder of the program file).
    QString programFolder;
    // The settings file (the program's own: the user's).
    QString settingsFile;
    // Formats of times and dates (the program's own: the user's locale).
    std::optional<QLocale> locale;
    // Where windows are placed (the program's own: the primary screen's
    // room, without its panels).
    std::optional<QRect> screen;
    // The computer's time zone, which daylight saving from the system clock
    // follows. Default: the machine's, asked whenever it is needed.
    std::optional<QTimeZone> systemZone;
};

// The services themselves; every one but the computer's zone must be given.
inline const Services& requireAll(const Services& s) {
    if (!s.clock || !s.player || !s.tray || !s.boxes || !s.timers || !s.autostart || !s.web || !s.videoPlays ||
        s.programFolder.isEmpty() || s.settingsFile.isEmpty() || !s.locale || !s.screen)
        throw std::invalid_argument("TMainForm: a service is missing");
    return s;
}

}  // namespace kirevan
