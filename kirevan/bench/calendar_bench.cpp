// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of the calendar: redrawing a month in the window, exporting a year,
// and filling the year data cache from the almanac library.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

#include "core/almanac/almanac_library.h"
#include "core/calendar/calendar_export.h"
#include "core/calendar/year_data_cache.h"
#include "core/settings/settings_model.h"
#include "core/text/string_tables.h"
#include "core/time/clock.h"
#include "platform/message_boxes.h"
#include "ui/calendar/calendar_window.h"

using namespace kirevan;

namespace {

// The library's progress dots would drown the figures.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        FILE* null = std::fopen("/dev/null", "w");
        if (null) {
            dup2(fileno(null), STDOUT_FILENO);
            std::fclose(null);
        }
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

// Kathmandu with everything shown, and the library loaded from the bin folder.
struct Calendar {
    Calendar() {
        library.load(QStringLiteral(KIREVAN_BIN_DIR));
        model.main.Latitude = 27.6667;
        model.main.Longitude = 85.4333;
        model.main.TimeZone = 5.75;
        model.main.LocationName = QStringLiteral("Kathmandu");
        model.main.CountryName = QStringLiteral("Nepal");
        model.ticks.tick(Item::ShowTithis);
        model.ticks.tick(Item::ShowSpecialDates);
        QuietStdout quiet;
        cache.LoadYearTables(2010, true);
    }
    CalendarSources sources() { return {model.main, strings, cache, true, true}; }

    AlmanacLibrary library;
    SettingsModel model;
    StringTables strings = StringTables::english();
    YearDataCache cache{library, model.main};
};

Calendar& calendar() {
    static Calendar c;
    return c;
}

}  // namespace

// One redraw of the month grid with the year held: 42 cells, a month of
// sun times, lunar days and marks.
static void BM_ShowMonth(benchmark::State& state) {
    Calendar& c = calendar();
    QtMessageBoxes boxes;
    ManualClock clock(EncodeDateTime({2010, 9, 10, 12, 0, 0, 0}));
    QTemporaryDir dir;
    TForm1 form({c.model, c.strings, c.cache, boxes, clock, QStringLiteral(KIREVAN_BIN_DIR),
                 dir.filePath(QStringLiteral("alma.html")), dir.filePath(QStringLiteral("k.ini"))});
    form.resize(800, 580);
    form.show();
    QApplication::processEvents();
    bool forward = true;
    for (auto _ : state) {
        // Within 2010, so the year stays held as on ordinary navigation.
        forward ? form.nextMonth() : form.previousMonth();
        forward = !forward;
    }
}
BENCHMARK(BM_ShowMonth)->Unit(benchmark::kMillisecond);

// The same with the window painted, as the user waits for it.
static void BM_ShowMonthPainted(benchmark::State& state) {
    Calendar& c = calendar();
    QtMessageBoxes boxes;
    ManualClock clock(EncodeDateTime({2010, 9, 10, 12, 0, 0, 0}));
    QTemporaryDir dir;
    TForm1 form({c.model, c.strings, c.cache, boxes, clock, QStringLiteral(KIREVAN_BIN_DIR),
                 dir.filePath(QStringLiteral("alma.html")), dir.filePath(QStringLiteral("k.ini"))});
    form.resize(1280, 1000);
    form.show();
    QApplication::processEvents();
    bool forward = true;
    for (auto _ : state) {
        forward ? form.nextMonth() : form.previousMonth();
        forward = !forward;
        form.repaint();
    }
}
BENCHMARK(BM_ShowMonthPainted)->Unit(benchmark::kMillisecond);

// A year page: 365 sun computations and the marks, into memory.
static void BM_ExportYearPage(benchmark::State& state) {
    Calendar& c = calendar();
    const ExportRequest request{QDate(2010, 1, 1), true, true, QStringLiteral("https://software.orvanel.org"),
                                QLocale(QLocale::English)};
    for (auto _ : state) benchmark::DoNotOptimize(calendarPage(request, c.sources()));
}
BENCHMARK(BM_ExportYearPage)->Unit(benchmark::kMillisecond);

// The same written to a file, as the print and mail commands do.
static void BM_ExportYearFile(benchmark::State& state) {
    Calendar& c = calendar();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KireTemp/alma.html"));
    const ExportRequest request{QDate(2010, 1, 1), true, true, QStringLiteral("https://software.orvanel.org"),
                                QLocale(QLocale::English)};
    for (auto _ : state) benchmark::DoNotOptimize(ExportCalendar(request, c.sources(), path).ok());
}
BENCHMARK(BM_ExportYearFile)->Unit(benchmark::kMillisecond);

// One computation of the library (465 days) and the 369 record reads.
static void BM_LoadYearTables(benchmark::State& state) {
    Calendar& c = calendar();
    QuietStdout quiet;
    for (auto _ : state) c.cache.LoadYearTables(2010, true);
}
BENCHMARK(BM_LoadYearTables)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
