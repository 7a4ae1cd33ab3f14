// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>

// One way to build the main form for a test: fakes for what a test machine
// cannot have (sound card, tray host, a person answering boxes, the wall
// clock), timers in simulated time, a settings file of the test's own, and
// the built program's folder with its data and almanac library.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "support/fakes.h"
#include "support/simulated_time.h"
#include "support/wait.h"
#include "ui/main_form.h"

namespace kirevan::testing {

class FormHarness {
public:
    // Starts with an empty settings file but for the update check, which
    // asks a port on this machine where nothing listens, never the Internet.
    FormHarness() { writeSettings(""); }
    // Windows the form released with deleteLater() go now, while the
    // simulated time their timers belong to still exists: a later test's
    // event loop must not meet them.
    ~FormHarness() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QString settingsFile() const { return dir_.filePath(QStringLiteral("config/Orvanel/Kirevan.ini")); }

    // Replaces the settings file with `ini` (a [General] section is added).
    void writeSettings(const QByteArray& ini) const {
        QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
        QFile f(settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\n" + ini);
        if (!ini.contains("VersionAddress=")) f.write("\nVersionAddress=http://127.0.0.1:9/version\n");
    }

    Services services() {
        Services s;
        s.clock = &clock;
        s.player = &player;
        s.tray = &tray;
        s.boxes = &boxes;
        s.timers = &time;
        s.autostart = &autostart;
        s.web = &web;
        s.videoPlays = [this] { return flash; };
        s.programFolder = programFolder;
        s.settingsFile = settingsFile();
        s.locale = QLocale::c();
        s.screen = QRect(0, 0, 1280, 1024);
        s.systemZone = systemZone;
        return s;
    }

    // The form constructed with the clock at `now`, before its creation event.
    std::unique_ptr<TMainForm> make(DateTime now) {
        time.setClock(now);
        return std::make_unique<TMainForm>(services());
    }
    // The form after its creation event: settings loaded, tray icon shown,
    // and the year's almanac, which follows in the background, arrived (as
    // it does in the program long before any of the form's timers fires).
    std::unique_ptr<TMainForm> start(DateTime now) {
        auto form = make(now);
        form->start();
        waitForYear(*form);
        return form;
    }
    // Lets a computation of the year cache end (its result comes through the event loop).
    static void waitForYear(const TMainForm& form) {
        EXPECT_TRUE(waitFor("the year's almanac", [&] { return !form.appState().yearCache().busy(); }));
    }

    ManualClock clock;
    SimulatedTime time{clock};
    FakeWavePlayer player;
    FakeTrayIcon tray;
    FakeMessageBoxes boxes;
    FakeAutostart autostart;
    FakeWebPages web;
    bool flash = false;
    QString programFolder = QStringLiteral(KIREVAN_BIN_DIR);
    // The computer's zone the form sees; none: this machine's.
    std::optional<QTimeZone> systemZone;

private:
    QTemporaryDir dir_;
};

}  // namespace kirevan::testing
