// SPDX-License-Identifier: GPL-3.0-or-later
// Kirevan: a tray program that keeps the times of the fire ceremony held at
// local sunrise and sunset, and reminds the user before each one.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "core/media/mantra_media.h"
#include "core/settings/settings_store.h"
#include "core/text/app_info.h"
#include "core/time/clock.h"
#include "platform/autostart.h"
#include "platform/display_platform.h"
#include "platform/message_boxes.h"
#include "platform/qt_wave_player.h"
#include "platform/session_end.h"
#include "platform/session_events.h"
#include "platform/single_instance.h"
#include "platform/timer.h"
#include "platform/tray_icon.h"
#include "platform/video_plays.h"
#include "platform/web_pages.h"
#include "ui/main_form.h"

using namespace kirevan;

namespace {

QString ceremonyText(DateTime t);

// With KIREVAN_TRACE, every message box is named on the trace as well, so a
// test driving the real program sees what it would have had to answer.
class TracedMessageBoxes : public QtMessageBoxes {
public:
    void plain(const QString& text) override { trace(text), QtMessageBoxes::plain(text); }
    void captioned(const QString& caption, const QString& text) override {
        trace(text), QtMessageBoxes::captioned(caption, text);
    }
    void error(const QString& text) override { trace(text), QtMessageBoxes::error(text); }
    bool confirm(const QString& text) override { return trace(text), QtMessageBoxes::confirm(text); }
    void warning(const QString& caption, const QString& text) override {
        trace(text), QtMessageBoxes::warning(caption, text);
    }

private:
    static void trace(const QString& text) {
        if (SessionEnd::ending()) return;  // such a box is not shown
        std::printf("message box: %s\n", qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        std::fflush(stdout);
    }
};

int run(QApplication& app) {
    // SIGTERM, SIGHUP and SIGINT end the program as Exit does, unasked, from
    // the start on: also while a start-up box is open (its loop ends with the
    // others) and before the event loop runs (see below).
    SessionEnd end;
    QObject::connect(
        &end, &SessionEnd::endRequested, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    // A second copy only asks the running one to come forward, before it
    // loads anything or reads any setting.
    SingleInstance guard;
    if (!guard.acquire()) {
        // The second start ends with 0 either way; a copy that holds the
        // lock but never answers (stopped, hung) is named, or the user would
        // see nothing happen, start after start.
        if (!guard.activateRunning()) {
            const qint64 pid = guard.runningPid();
            if (pid > 0)
                std::fprintf(stderr,
                             "Kirevan is already running (process %lld) but does not answer; end that process "
                             "and start Kirevan again.\n",
                             static_cast<long long>(pid));
            else
                std::fprintf(stderr,
                             "Kirevan is already running but does not answer; end that copy and start Kirevan "
                             "again.\n");
        }
        return 0;
    }
    if (!guard.problem().isEmpty()) std::fprintf(stderr, "Kirevan: %s\n", qPrintable(guard.problem()));

    const QString folder = QCoreApplication::applicationDirPath();
    QDir::setCurrent(folder);
    // Every window's title bar and task bar entry show the program's sun.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QDir(folder).filePath(QStringLiteral("Gfx/Icons/tray/tray-%1.png").arg(size)));
    QApplication::setWindowIcon(icon);

    // The machine's own services, which the form and its windows use.
    SystemClock clock;
    QtWavePlayer player(folder);
    QtTrayIcon tray;
    QtMessageBoxes plainBoxes;
    TracedMessageBoxes tracedBoxes;
    // KIREVAN_TRACE prints the life-cycle steps that tests and benchmarks wait for.
    const bool trace = qEnvironmentVariableIsSet("KIREVAN_TRACE");
    QtMessageBoxes& boxes = trace ? tracedBoxes : plainBoxes;
    QtTimerFactory timers;
    XdgAutostart autostart(QCoreApplication::applicationFilePath());
    QtWebPages web;
    Services services;
    services.clock = &clock;
    services.player = &player;
    services.tray = &tray;
    services.boxes = &boxes;
    services.timers = &timers;
    services.autostart = &autostart;
    services.web = &web;
    services.videoPlays = [] { return videoPlays(); };
    services.programFolder = folder;
    services.settingsFile = SettingsStore::userFilePath();
    services.locale = QLocale::system();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The room windows may take: panels and docks are not covered.
    services.screen = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    TMainForm form(std::move(services));
    QObject::connect(&guard, &SingleInstance::activationRequested, &form, [&form, trace] {
        if (trace) std::printf("activation requested\n"), std::fflush(stdout);
        form.activate();
    });
    // kirevan-cli stored a new location: the tray takes it up at once.
    QObject::connect(&guard, &SingleInstance::reloadRequested, &form, [&form, trace] {
        if (trace) std::printf("reload requested\n"), std::fflush(stdout);
        form.reload();
    });
    if (trace) {
        QObject::connect(&form, &TMainForm::locationInForce, &form, [&form] {
            std::printf("location in force\nMYCITY=%s\n", qPrintable(form.menu().MYCITY->text()));
            std::fflush(stdout);
        });
        QObject::connect(&form, &TMainForm::ceremonyAnnounced, &form,
                         [](bool sunrise, const QString& how, DateTime at, qint64 lateMs) {
                             const QString late =
                                 lateMs > 0 ? QStringLiteral(", %1 s late").arg(lateMs / 1000.0, 0, 'f', 1) : QString();
                             std::printf("exact %s announced: %s (ceremony %s%s)\n", sunrise ? "sunrise" : "sunset",
                                         qPrintable(how), qPrintable(ceremonyText(at)), qPrintable(late));
                             std::fflush(stdout);
                         });
    }
    // exit(), not quit(): quit() first asks every window to close, and the
    // stand-in window answers a close with the Exit question again.
    QObject::connect(
        &form, &TMainForm::quitRequested, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    // A sleep, a clock step or a zone change puts the times right at once.
    SteadyClock monotonic;
    SessionEvents session({clock, monotonic, timers, {}, {}, {}});
    QObject::connect(&session, &SessionEvents::timeMoved, &form, &TMainForm::recomputeNow);
    form.start();
    // Whether our movies play is found out in the media thread meanwhile,
    // so neither a ceremony nor the icon waits for the media back-end (both
    // threads' work comes after the icon: two cores are often all there is).
    startVideoCheck();
    // Likewise which shipped recordings are stand-ins, asked at every ceremony.
    QThreadPool::globalInstance()->start([folder] { learnShippedPlaceholders(folder); });
    // An end asked for during the start (exit() then had no loop to end, or
    // only a box's) is not forgotten by a loop started afresh.
    if (SessionEnd::ending()) return 0;
    if (trace) {
        std::printf("tray icon shown\nnotification area: %s\n", tray.isAvailable() ? "available" : "none");
        const NextCeremonyState& next = form.appState().ceremony();
        std::printf("next ceremony: %s %s in %d s\n", next.NextIsSunrise ? "sunrise" : "sunset",
                    qPrintable(ceremonyText(next.NextCeremony)), next.SecondsToNext);
        std::fflush(stdout);
        // The host places the icon a moment later; say when it has a place.
        auto* docked = new QTimer(&app);
        QObject::connect(docked, &QTimer::timeout, &tray, [&tray, docked] {
            const QRect where = tray.geometry();
            if (where.isEmpty()) return;
            std::printf("tray icon docked %dx%d\n", where.width(), where.height());
            std::fflush(stdout);
            docked->stop();
        });
        docked->start(50);
    }
    return app.exec();
}

QString ceremonyText(DateTime t) {
    const DateParts p = DecodeDateTime(t);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

// Without a display Qt aborts with a core dump; over ssh or on a console say
// what works there instead. A set QT_QPA_PLATFORM (offscreen, vnc, ...)
// brings its own screen.
bool hasDesktopSession() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// kirevan-cli as the user would type it: beside this program when it was
// started by a path, from the PATH otherwise.
std::string consoleProgram(const char* argv0) {
    const std::string self = argv0 != nullptr ? argv0 : "";
    const auto slash = self.rfind('/');
    return slash == std::string::npos ? "kirevan-cli" : self.substr(0, slash + 1) + "kirevan-cli";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!hasDesktopSession()) {
        std::fprintf(stderr, "Kirevan needs a desktop session (DISPLAY or WAYLAND_DISPLAY); in a terminal, use %s.\n",
                     consoleProgram(argc > 0 ? argv[0] : nullptr).c_str());
        return 1;
    }
    // X11 first (XWayland on a Wayland session), where the alerts keep their corners.
    if (!useDisplayPlatform()) {
        std::fprintf(stderr,
                     "Kirevan: Qt has no display plugin installed for this session; install qt6-wayland, "
                     "or start Kirevan in an X11 session.\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvanel"));
    QApplication::setApplicationName(QStringLiteral("Kirevan"));
    // Only Exit ends the program, not the last window (a message box) closing.
    QApplication::setQuitOnLastWindowClosed(false);
    // Numbers the C library writes or reads use a point, whatever the locale.
    std::setlocale(LC_NUMERIC, "C");
    // A file-size limit fails the write, which is reported, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return run(app);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QLatin1String(kApplicationTitle), QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
