// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar window offscreen: the month grid, navigation, options, and
// the print and mail commands with the real export, a PDF printer (read
// back with poppler's pdfinfo and pdftotext) and a stand-in mail helper.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>

#include "core/almanac/almanac_library.h"
#include "core/calendar/year_data_cache.h"
#include "core/settings/settings_model.h"
#include "core/settings/settings_store.h"
#include "core/text/string_tables.h"
#include "core/time/clock.h"
#include "support/fakes.h"
#include "support/real_almanac.h"
#include "support/test_printers.h"
#include "support/wait.h"
#include "ui/calendar/calendar_labels.h"
#include "ui/calendar/calendar_window.h"
#include "ui/calendar/mail_helper_process.h"

namespace kirevan {
namespace {

using testing::FakeMessageBoxes;
using testing::waitFor;

// What a poppler tool prints for a PDF.
QString poppler(const char* tool, const QStringList& arguments) {
    // A missing tool is recorded as a failure and gives an empty text, so the caller's own checks
    // fail as well instead of the test waiting for a program that cannot start.
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
    EXPECT_FALSE(program.isEmpty()) << tool << " is missing: scripts/install-deps.sh test installs poppler-utils";
    if (program.isEmpty()) return {};
    QProcess p;
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << tool << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page of a PDF, as a reader sees it.
QStringList pdfPages(const QString& pdf) {
    // pdfinfo prints one field per line, and the multiline option lets the anchors match at each
    // of them. Without a "Pages:" line the capture is empty, toInt() gives 0 and the result is an
    // empty list.
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(poppler("pdfinfo", {pdf}));
    QStringList texts;
    // The same number as first and last page limits pdftotext to that page, and "-" sends the text
    // to standard output, where poppler() reads it.
    for (int page = 1; page <= pages.captured(1).toInt(); ++page)
        texts << poppler("pdftotext", {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                       QString::number(page), pdf, QStringLiteral("-")});
    return texts;
}

// Owns everything a TForm1 is given: settings, texts, almanac cache, message boxes, clock and
// paths. A test changes these members first where the window should start with them, then calls
// open(), and reads the result from the window's child widgets or from what the fakes have
// recorded.
class CalendarWindowTest : public testing::RealAlmanacTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        model.main = testing::kathmandu();
        model.ticks.tick(Item::ShowTithis);
        model.ticks.tick(Item::ShowSpecialDates);
        // Counts computations as they start, including ones whose result is never shown.
        cache.onCalculationStarts = [this] { ++calculations; };
    }
    // A window that closed has deleted itself and left the QPointer null, and deleting null does
    // nothing. Tests that close the window and tests that leave it open can both end here.
    void TearDown() override { delete form.data(); }

    // Shows a new window and returns when its year has been computed. With `lib` the window gets a
    // cache of its own on that library, otherwise it uses the fixture's; activeCache() follows the
    // same choice.
    TForm1* open(AlmanacLibrary* lib = nullptr) {
        if (lib) {
            ownCache = std::make_unique<YearDataCache>(*lib, model.main);
        }
        // The paths are taken as they are now, so a test that wants another export file sets it
        // before calling open().
        CalendarContext context{model,
                                strings,
                                ownCache ? *ownCache : cache,
                                boxes,
                                clock,
                                programFolder,
                                exportFile,
                                dir.filePath(QStringLiteral("Kirevan.ini"))};
        form = new TForm1(context);
        form->show();
        settle();
        return form;
    }
    YearDataCache& activeCache() { return ownCache ? *ownCache : cache; }
    // The year shown is computed in the background; the grid is drawn
    // again when it is ready.
    void settle() {
        // Polls until busy() is false. A test that reads lunar days, marks or DataYear() after a
        // change of year has to come through here first, since these follow the computation and
        // not the click.
        EXPECT_TRUE(waitFor(
            "the year's computation to end", [this] { return activeCache().busy(); }, false));
    }
    // The miss is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    // The name is printed so that a renamed widget can be found from the message.
    template <typename T = QWidget>
    T* child(const QString& name) const {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Cells run from 0 to 41 along the rows, Monday first, so cell c lies in column c % 7 and
    // Sundays are 6, 13, 20 and so on.
    DayCellLabel* day(int c) const { return child<DayCellLabel>(QStringLiteral("DayLabel%1").arg(c)); }
    PictureLinesLabel* label(const char* kind, int c) const {
        return child<PictureLinesLabel>(QLatin1String(kind) + QString::number(c));
    }
    void click(const char* button) { child<QToolButton>(QLatin1String(button))->click(); }
    // The action is looked up below the popup menu and triggered by the tests directly, so the
    // menu never has to be opened.
    QAction* item(const char* name) const {
        return child<QMenu>(QStringLiteral("JvPopupMenu1"))->findChild<QAction*>(QLatin1String(name));
    }

    // A mail helper that writes down its arguments, one per line, then
    // does `then`.
    void installFakeMailHelper(const QByteArray& then = {}) {
        QFile script(QDir(programFolder).filePath(QStringLiteral("calpost")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The first line written is the number of arguments, which shows whether a title with
        // spaces arrived as one. The text goes to a temporary name and is moved into place, so
        // that a test waiting for the file never reads half of it.
        script.write(
            "#!/bin/sh\nout=\"$(dirname \"$0\")/calpost.args\"\n"
            "printf '%s\\n' \"$#\" \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n" +
            then);
        // Closing writes out what is still buffered; the script is complete before anything can
        // start it.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Waits for the helper's output and then removes it, so the next call waits for the next
    // helper instead of reading this answer again.
    QString mailHelperArguments() {
        const QString path = QDir(programFolder).filePath(QStringLiteral("calpost.args"));
        EXPECT_TRUE(waitFor("the mail helper to write its arguments", [&] { return QFile::exists(path); }));
        QFile f(path);
        // A text that no expected argument list equals, so the comparison in the test fails and
        // says why.
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<not started>");
        const QString text = QString::fromUtf8(f.readAll());
        f.close();
        QFile::remove(path);
        return text;
    }
    // A helper that waits for the test's "go", then ends as calpost does
    // when no mail program took the message.
    static QByteArray failingHelperTail() {
        return "dir=\"$(dirname \"$0\")\"\n"
               "while [ ! -e \"$dir/go\" ]; do sleep 0.02; done\n"
               "echo 'calpost: xdg-email found no mail program (exit code 3)' >&2\n"
               "touch \"$dir/done\"\nexit 1\n";
    }
    // The script only tests that the file exists, so an empty one is enough.
    void letHelperEnd() {
        QFile go(QDir(programFolder).filePath(QStringLiteral("go")));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    }
    bool helperDone() const { return QFile::exists(QDir(programFolder).filePath(QStringLiteral("done"))); }
    // Counts the objects that watch helpers, not the processes. One can still be alive shortly
    // after helperDone() is true, until the end of its process has been handled.
    bool helperWatched() const { return MailHelperProcess::alive() > 0; }
    QString settingsText() const {
        QFile f(dir.filePath(QStringLiteral("Kirevan.ini")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The shown month or year printed to a PDF on `size` paper; kept as
    // `name` in KIREVAN_SCREENSHOT_DIR when that is set.
    QStringList printToPdf(QPageSize::PageSizeId size, QPageLayout::Orientation orientation, const QString& name) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageSize(QPageSize(size));
        pdf.setPageOrientation(orientation);
        pdf.setOutputFileName(dir.filePath(QStringLiteral("calendar.pdf")));
        // The same file name serves each call. Removing the old file first means that a print that
        // failed cannot be mistaken for the one before it.
        QFile::remove(pdf.outputFileName());
        form->printPage(&pdf);
        if (const QString shots = qEnvironmentVariable("KIREVAN_SCREENSHOT_DIR"); !shots.isEmpty()) {
            QDir().mkpath(shots);
            // QFile::copy does not overwrite, so a picture kept by an earlier run has to go first.
            QFile::remove(shots + QLatin1Char('/') + name);
            QFile::copy(pdf.outputFileName(), shots + QLatin1Char('/') + name);
        }
        return pdfPages(pdf.outputFileName());
    }

    // The order of the members matters: the paths below are built from `dir`, and the cache from
    // `model`, so those two must be declared before their users.
    QTemporaryDir dir;
    QString programFolder = dir.filePath(QStringLiteral("program"));
    QString exportFile = dir.filePath(QStringLiteral("KireTemp/alma.html"));
    SettingsModel model;
    StringTables strings = StringTables::english();
    YearDataCache cache{*library, model.main};
    std::unique_ptr<YearDataCache> ownCache;
    int calculations = 0;
    FakeMessageBoxes boxes;
    // Friday, 10 September 2010. The 1st is a Wednesday, so day d is cell d + 1 and today is cell
    // 11.
    ManualClock clock{EncodeDateTime({2010, 9, 10, 12, 0, 0, 0})};
    QPointer<TForm1> form;

    // Called only by the tests that install a helper; in the others the folder does not exist, so
    // a helper cannot be started from it.
    void SetUpProgramFolder() { QDir().mkpath(programFolder); }
};

TEST_F(CalendarWindowTest, OpensOnTheCurrentMonthWithTimesLunarDaysAndMarks) {
    open();
    EXPECT_EQ(form->windowTitle(), "Kirevan for Linux - Calendar");
    EXPECT_EQ(form->ShownMonth(), QDate(2010, 9, 1));
    EXPECT_EQ(cache.DataYear(), 2010);
    EXPECT_EQ(child<QToolButton>(QStringLiteral("JvArrowButton1"))->text(), QLocale().standaloneMonthName(9));
    EXPECT_EQ(child<QToolButton>(QStringLiteral("JvArrowButton2"))->text(), "2010");

    // 1 September 2010 is a Wednesday: cells 0 and 1 are August's end.
    EXPECT_EQ(day(0)->text(), "30");
    // Days of the neighbouring months are grey and carry neither times nor lunar days, as cells 0
    // and 1 show here and at the end.
    EXPECT_EQ(day(0)->textColour(), QColor(128, 128, 128));
    EXPECT_FALSE(label("TimesLabel", 0)->isVisible());
    EXPECT_EQ(day(2)->text(), "1");
    EXPECT_EQ(day(2)->textColour(), QColor(Qt::black));
    EXPECT_EQ(day(6)->textColour(), QColor(190, 0, 0));               // Sunday the 5th
    EXPECT_EQ(label("TimesLabel", 8)->text(), "05:48:29\n18:13:55");  // the 7th
    // Checked over all cells, so a second frame left anywhere would be found as well as a missing
    // one.
    for (int c = 0; c < 42; ++c) EXPECT_EQ(day(c)->roundedFrame(), c == 11) << c;
    EXPECT_EQ(day(11)->fill(), QColor(166, 202, 240));

    struct Mark {
        int cell;
        const char* name;
    };
    // With day d in cell d + 1 these are the 2nd, 5th, 8th, 15th, 19th and 23rd. Cell 10, the 9th,
    // is checked afterwards as a day without a mark.
    for (const Mark& m : {Mark{3, "Krsnastami"}, Mark{6, "Ekadasi"}, Mark{9, "New Moon"}, Mark{16, "Radhastami"},
                          Mark{20, "Ekadasi"}, Mark{24, "Full Moon"}}) {
        EXPECT_TRUE(label("SpecialLabel", m.cell)->isVisible()) << m.name;
        EXPECT_EQ(label("SpecialLabel", m.cell)->text(), QLatin1String(m.name));
    }
    EXPECT_FALSE(label("SpecialLabel", 10)->isVisible());
    EXPECT_EQ(label("TithiLabel", 9)->text(), "Amavasya");
    EXPECT_EQ(label("TithiLabel", 1)->text(), "");
}

TEST_F(CalendarWindowTest, TheMarksFollowANewLanguageAndTodayMovesAtMidnight) {
    open();
    // The table is changed behind the window's back; nothing is redrawn until textsChanged() is
    // called.
    strings.VarStr[static_cast<int>(Text::NewMoon)] = QStringLiteral("Neumond");
    form->textsChanged();
    EXPECT_EQ(label("SpecialLabel", 9)->text(), "Neumond") << "at once, not at the next redraw";

    ASSERT_TRUE(day(11)->roundedFrame());
    // One second before midnight the frame must stay on the 10th, and half a minute after it must
    // have moved to cell 12. The clock is set by hand, so followToday() is called by hand as well.
    clock.set(EncodeDateTime({2010, 9, 10, 23, 59, 59, 0}));
    form->followToday();
    EXPECT_TRUE(day(11)->roundedFrame());
    clock.set(EncodeDateTime({2010, 9, 11, 0, 0, 30, 0}));
    form->followToday();
    EXPECT_FALSE(day(11)->roundedFrame());
    EXPECT_TRUE(day(12)->roundedFrame());
}

TEST_F(CalendarWindowTest, ButtonsAndListsMoveByMonthAndYearWithinTheRange) {
    open();
    click("JvTransparentButton3");
    EXPECT_EQ(form->ShownMonth(), QDate(2010, 10, 1));
    // Today is not in October, so a frame on cell 11 would be one left over from September.
    for (int c = 0; c < 42; ++c) EXPECT_FALSE(day(c)->roundedFrame()) << c;
    click("JvTransparentButton4");
    EXPECT_EQ(form->ShownMonth(), QDate(2011, 10, 1));
    // ShownMonth() changes with the click, but DataYear() only when the new year's data is there.
    settle();
    EXPECT_EQ(cache.DataYear(), 2011);
    // These two together undo the month and the year stepped forward above.
    click("JvTransparentButton2");
    click("JvTransparentButton1");
    EXPECT_EQ(form->ShownMonth(), QDate(2010, 9, 1));
    settle();
    EXPECT_EQ(cache.DataYear(), 2010);
    EXPECT_TRUE(day(11)->roundedFrame());

    // The lists open on the month shown and hold every reachable year.
    auto* months = child<QComboBox>(QStringLiteral("JvComboBox1"));
    auto* years = child<QComboBox>(QStringLiteral("JvComboBox2"));
    EXPECT_EQ(months->count(), 12);
    // 1900 to 2100 with both ends included is 201 years, so index 200 is 2100.
    ASSERT_EQ(years->count(), 201);
    EXPECT_EQ(years->itemText(0), "1900");
    form->openYearList();
    EXPECT_EQ(years->currentText(), "2010");
    years->hidePopup();
    // The signal a choice in the list would send is emitted directly. It carries the index, so 11
    // below stands for December and 0 for January or for 1900.
    emit years->activated(200);
    EXPECT_EQ(form->ShownMonth(), QDate(2100, 9, 1));
    emit months->activated(11);
    EXPECT_EQ(form->ShownMonth(), QDate(2100, 12, 1));
    // At December 2100 neither a month nor a year forward is left, and the month shown must stay
    // as it is.
    click("JvTransparentButton3");
    click("JvTransparentButton4");
    EXPECT_EQ(form->ShownMonth(), QDate(2100, 12, 1));
    emit years->activated(0);
    emit months->activated(0);
    click("JvTransparentButton1");
    click("JvTransparentButton2");
    EXPECT_EQ(form->ShownMonth(), QDate(1900, 1, 1));
    // A month that begins on a Monday gets a whole row of the month before it, so cell 0 is a week
    // before the 1st: 25 December.
    EXPECT_EQ(day(0)->text(), "25");  // 1 January 1900 was a Monday: cell 7
    EXPECT_EQ(day(7)->text(), "1");
}

TEST_F(CalendarWindowTest, OptionChangesRedrawWithTheYearComputedAgain) {
    open();
    const int before = calculations;
    model.ticks.untick(Item::ShowTithis);
    model.ticks.untick(Item::ShowSpecialDates);
    model.main.TimeAccuracy = 1;
    model.main.TwelveHourClock = 1;
    form->ShowMonth(true);
    // Four options were changed, but the year is computed once, when ShowMonth(true) asks for it.
    EXPECT_EQ(calculations, before + 1);
    for (int c = 0; c < 42; ++c) {
        EXPECT_EQ(label("TithiLabel", c)->text(), "") << c;
        EXPECT_FALSE(label("SpecialLabel", c)->isVisible()) << c;
    }
    // Without seconds the times are rounded to the nearest minute: 05:48:29 becomes 5:48 and
    // 18:13:55 becomes 6:14. The hour is padded with a space to keep the two lines aligned.
    EXPECT_EQ(label("TimesLabel", 8)->text(), " 5:48AM\n 6:14PM");
}

// A reload or a new place while the calendar is open: the window draws the
// times at once and answers while the year is computed; the lunar days
// follow, and a burst of reloads costs one more computation, not one each.
TEST_F(CalendarWindowTest, ReloadsComputeTheYearInTheBackgroundAndCoalesce) {
    open();
    // Counts the results delivered, where `calculations` counts the starts.
    int taken = 0;
    QObject::connect(&cache, &YearDataCache::yearReady, [&] { ++taken; });
    model.main.Latitude = 28.2;  // Pokhara, a little west: other times, the same lunar days
    model.main.Longitude = 83.98;
    form->ShowMonth(true);
    EXPECT_TRUE(cache.busy()) << "the request returns before the year is computed";
    // The times do not wait for the background work, so they already belong to the new place
    // although busy() is still true.
    EXPECT_EQ(label("TimesLabel", 8)->text(), "05:54:00\n18:20:01") << "the new place's times at once";
    EXPECT_EQ(label("TithiLabel", 9)->text(), "") << "no lunar days of the old place meanwhile";
    for (int i = 0; i < 500; ++i) form->ShowMonth(true);
    settle();
    // One result for the change of place and one for the 500 repeats. They came while the first
    // computation was under way and the event loop had no turn between them, so they merge into a
    // single further request.
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(label("TithiLabel", 9)->text(), "Amavasya");
    EXPECT_TRUE(label("SpecialLabel", 9)->isVisible());

    // The same burst as reload words arrive, each handled in its own turn
    // of the event loop: what it costs, and the longest the window was
    // kept from answering.
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer ticker;
    // restart() returns the time since the last tick and begins anew. With a tick due each 5 ms,
    // the largest value is the longest time the event loop was kept from running.
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestStall = qMax(longestStall, sinceTick.restart()); });
    taken = 0;
    timespec cpuBefore{}, cpuAfter{};
    // The process clock adds up the time of all threads, so work done in the background is counted
    // too.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuBefore);
    QElapsedTimer wall;
    wall.start();
    ticker.start(5);
    sinceTick.start();
    for (int i = 0; i < 500; ++i) {
        form->ShowMonth(true);
        // One turn of the event loop between reloads lets results arrive and new computations
        // begin, unlike the burst above.
        QApplication::processEvents();
    }
    settle();
    ticker.stop();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuAfter);
    // The nanosecond difference may be negative when a second boundary was crossed; the sum is
    // still right: 1 s and -0.4e9 ns give 0.6 s.
    const double cpu = (cpuAfter.tv_sec - cpuBefore.tv_sec) + (cpuAfter.tv_nsec - cpuBefore.tv_nsec) / 1e9;
    // The figures depend on the machine, so they are printed and not checked. Only the grid's
    // final content is.
    std::printf(
        "[ figures  ] 500 reloads with the calendar open: %d computations taken, %.2f s CPU, "
        "%.2f s wall, longest stall of the window %lld ms\n",
        taken, cpu, wall.elapsed() / 1000.0, static_cast<long long>(longestStall));
    EXPECT_EQ(label("TithiLabel", 9)->text(), "Amavasya");
}

TEST_F(CalendarWindowTest, WithoutTheAlmanacLibraryShowsTimesOnly) {
    // A library object on which nothing has been loaded. The sunrise and sunset below equal those
    // of the first test, so they do not come from the almanac.
    AlmanacLibrary none;
    open(&none);
    EXPECT_EQ(label("TimesLabel", 8)->text(), "05:48:29\n18:13:55");
    for (int c = 0; c < 42; ++c) {
        EXPECT_EQ(label("TithiLabel", c)->text(), "") << c;
        EXPECT_FALSE(label("SpecialLabel", c)->isVisible()) << c;
    }
}

TEST_F(CalendarWindowTest, CaptionsStayInsideTheirCellsAtAnySize) {
    // The option is set before open(), so the first layout is already made with the wide captions.
    model.main.TwelveHourClock = 1;  // the widest times: " 6:13:55PM"
    open();
    for (QSize size : {QSize(800, 580), QSize(1280, 1000), QSize(1920, 1080)}) {
        form->resize(size);
        // The resize reaches the layout through the event loop; without this the old geometries
        // would be measured.
        QApplication::processEvents();
        for (int c = 0; c < 42; ++c) {
            const QRect cell = day(c)->geometry();
            const QRect times = label("TimesLabel", c)->geometry();
            const QRect special = label("SpecialLabel", c)->geometry();
            const QRect tithi = label("TithiLabel", c)->geometry();
            // The day number is painted by the cell itself and has no label of its own, so its
            // rectangle is worked out from the painting offset (8, 5) and the size of the text in
            // the cell's font.
            const QRect number(cell.topLeft() + QPoint(8, 5), day(c)->fontMetrics().size(0, day(c)->text()));
            SCOPED_TRACE(QStringLiteral("%1x%2 cell %3").arg(size.width()).arg(size.height()).arg(c).toStdString());
            EXPECT_TRUE(cell.contains(times));
            // Only a cell with a mark is held to these rules; the geometry of an empty special
            // label says nothing about what is seen.
            if (!label("SpecialLabel", c)->text().isEmpty()) {
                EXPECT_TRUE(cell.contains(special));
                EXPECT_LE(special.bottom(), times.top());
                EXPECT_FALSE(special.intersects(tithi));
                EXPECT_FALSE(special.intersects(number));
            }
            EXPECT_TRUE(cell.contains(tithi));
            EXPECT_FALSE(tithi.intersects(number));
        }
    }
}

TEST_F(CalendarWindowTest, PrintMonthPreviewsOnePageInTheOrientationItFitsOrTheOneChosen) {
    open();
    click("JvTransparentButton5");
    ASSERT_NE(form->pagePreview(), nullptr);
    EXPECT_TRUE(form->pagePreview()->isVisible());
    auto* preview = form->pagePreview()->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    // Draws the preview now, so that the page count below is that of the finished page and not of
    // one still waiting to be painted.
    preview->updatePreview();
    EXPECT_EQ(preview->pageCount(), 1);
    // Seven columns and six weeks fill a sheet best across.
    EXPECT_EQ(form->pagePreview()->printer()->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(form->exportedPage()->toPlainText().contains("My Kirevan Calendar for"));

    // The user turns the sheet: still one page, and the next preview of
    // this window keeps the user's choice.
    preview->setPortraitOrientation();
    preview->updatePreview();
    EXPECT_EQ(preview->pageCount(), 1);
    form->pagePreview()->reject();
    QApplication::processEvents();
    // Closing the preview also drops the page exported for it, so the command below has to export
    // it again.
    EXPECT_TRUE(form->exportedPage()->isEmpty());
    click("JvTransparentButton5");
    ASSERT_NE(form->pagePreview(), nullptr);
    // The choice is remembered by the window object although the preview was cancelled; the check
    // below shows that it does not reach the settings file.
    EXPECT_EQ(form->pagePreview()->printer()->pageLayout().orientation(), QPageLayout::Portrait);
    form->pagePreview()->reject();
    QApplication::processEvents();

    // Printing keeps nothing in the settings.
    EXPECT_FALSE(settingsText().contains("PageSetup")) << settingsText().toStdString();
}

// Every month whole on a sheet of its own, with its footer: no week row is
// split, whatever the paper and orientation.
TEST_F(CalendarWindowTest, PrintedMonthsAreWholeOnASheetOfTheirOwn) {
    open();
    struct Paper {
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
    };
    // From A4 down to A6, across and upright, so the page has to be scaled quite differently while
    // the number of sheets stays the same.
    const Paper papers[] = {{QPageSize::A4, QPageLayout::Landscape},
                            {QPageSize::A4, QPageLayout::Portrait},
                            {QPageSize::Letter, QPageLayout::Landscape},
                            {QPageSize::A5, QPageLayout::Portrait},
                            {QPageSize::A6, QPageLayout::Landscape}};
    // Each day prints one "R:" and one "S:", so their number must equal the days of the month: 30
    // for September 2010. A week row lost to another sheet would lower it here, and a footer on
    // another sheet would break the count of 1.
    const auto expectWholeMonth = [](const QString& page, const QDate& first) {
        const QString month =
            QLocale().standaloneMonthName(first.month()) + QLatin1Char(' ') + QString::number(first.year());
        EXPECT_TRUE(page.contains(month)) << month.toStdString();
        EXPECT_EQ(page.count(QStringLiteral("R:")), first.daysInMonth());
        EXPECT_EQ(page.count(QStringLiteral("S:")), first.daysInMonth());
        EXPECT_EQ(page.count(QStringLiteral("Created by Kirevan for Linux")), 1);
        EXPECT_TRUE(page.contains(QStringLiteral("Kathmandu (Nepal)")));
    };
    for (const Paper& paper : papers) {
        const QString name =
            QPageSize(paper.size).key() + (paper.orientation == QPageLayout::Landscape ? "-landscape" : "-portrait");
        SCOPED_TRACE(name.toStdString());
        // The command exports the page that printToPdf() then prints. The preview it opens is not
        // used, only closed again.
        click("JvTransparentButton5");  // the month
        const QStringList month = printToPdf(paper.size, paper.orientation, "calendar-month-" + name + ".pdf");
        ASSERT_EQ(month.size(), 1);
        EXPECT_TRUE(month[0].contains(QStringLiteral("My Kirevan Calendar for")));
        expectWholeMonth(month[0], QDate(2010, 9, 1));
        form->pagePreview()->reject();

        item("PRINTYEAR1")->trigger();  // the year
        const QStringList year = printToPdf(paper.size, paper.orientation, "calendar-year-" + name + ".pdf");
        // One sheet for each month. An ASSERT, because the loop below reads twelve entries.
        ASSERT_EQ(year.size(), 12);
        EXPECT_TRUE(year[0].contains(QStringLiteral("My Kirevan Calendar for 2010")));
        for (int m = 0; m < 12; ++m) {
            SCOPED_TRACE(m + 1);
            expectWholeMonth(year[m], QDate(2010, m + 1, 1));
        }
        // The year's preview is closed and its events handled before the next paper begins, so
        // each round starts with a new export.
        form->pagePreview()->reject();
        QApplication::processEvents();
    }
}

TEST_F(CalendarWindowTest, PrintYearFromThePopupPreviewsTwelvePages) {
    open();
    item("PRINTYEAR1")->trigger();
    ASSERT_NE(form->pagePreview(), nullptr);
    auto* preview = form->pagePreview()->findChild<QPrintPreviewWidget*>();
    preview->updatePreview();
    EXPECT_EQ(preview->pageCount(), 12);
    // The window deletes itself through a deferred deletion, which is delivered by hand on the
    // next line. The preview is its child in lifetime and must not keep it alive.
    form->close();  // closing with the preview open takes the preview along
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

// A print to a file leaves its name on the printer; the next page is
// offered a name of its own there, never the file printed before.
TEST_F(CalendarWindowTest, PrintYearAfterAMonthPrintedToAFileOffersTheYearsName) {
    open();
    click("JvTransparentButton5");
    ASSERT_NE(form->pagePreview(), nullptr);
    EXPECT_EQ(form->pagePreview()->printer()->outputFileName(), QString()) << "the system's printer first";
    const QString month = dir.filePath(QStringLiteral("September.pdf"));
    form->pagePreview()->printer()->setOutputFileName(month);  // as the preview's file dialog sets it
    form->pagePreview()->accept();
    QApplication::processEvents();

    item("PRINTYEAR1")->trigger();
    ASSERT_NE(form->pagePreview(), nullptr);
    // The folder is that of the file printed before, and the name is the title of the page now
    // shown. The month below gets its own title in the same way.
    EXPECT_EQ(form->pagePreview()->printer()->outputFileName(),
              dir.filePath(QStringLiteral("My Kirevan Calendar for 2010.pdf")));
    form->pagePreview()->reject();
    QApplication::processEvents();
    click("JvTransparentButton5");
    EXPECT_EQ(form->pagePreview()->printer()->outputFileName(),
              dir.filePath(QStringLiteral("My Kirevan Calendar for September 2010.pdf")));
    form->pagePreview()->reject();
    QApplication::processEvents();
}

TEST_F(CalendarWindowTest, APrinterThatCannotBePaintedOnIsReported) {
    open();
    click("JvTransparentButton5");
    // The folder in this name does not exist, so the file cannot be created and painting cannot
    // begin. Exactly one message is expected, not one for each page or step.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath(QStringLiteral("no such folder/calendar.pdf")));
    form->printPage(&pdf);
    EXPECT_EQ(boxes.errors, QStringList({"Error"}));  // "Printing failed"
}

TEST_F(CalendarWindowTest, MailCommandsStartTheHelperWithTheTitle) {
    SetUpProgramFolder();
    installFakeMailHelper();
    open();
    click("JvTransparentButton7");
    // "1" is the number of arguments: the title is passed as a single one, with its leading space.
    EXPECT_EQ(mailHelperArguments(), "1\n September 2010\n");
    item("EMAILYEAR1")->trigger();
    EXPECT_EQ(mailHelperArguments(), "1\n 2010\n");
    // The checks below are for messages that must not come, so they mean something only after the
    // helper has ended and its result has been handled.
    ASSERT_TRUE(waitFor(
        "the mail helper to end", [this] { return helperWatched(); }, false));
    EXPECT_TRUE(boxes.plains.isEmpty());
    EXPECT_TRUE(boxes.offers.isEmpty());  // a helper that ends with 0 mailed it
    EXPECT_EQ(form->pagePreview(), nullptr);
    // The page the helper reads is the mail page, with its link.
    QFile page(exportFile);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The link belongs to the mail form of the exported page, so finding it shows that the year
    // was exported for mailing.
    EXPECT_TRUE(page.readAll().contains("<A HREF=\"https://software.orvanel.org\">"));
}

// The window does not wait for the helper; when it ends without a mail
// program the user learns why, where the page is, and can open its folder.
TEST_F(CalendarWindowTest, NoMailProgramIsReportedWithThePageAndItsFolder) {
    SetUpProgramFolder();
    installFakeMailHelper(failingHelperTail());
    open();
    QStringList opened;
    // Replaces the step that would open a file manager, and records the folder instead.
    form->openFolder = [&](const QString& folder) { opened << folder; };
    // The fake answers the offer as a user who presses the button, which must lead to the folder
    // being opened.
    boxes.offerTaken = true;
    click("JvTransparentButton7");
    EXPECT_EQ(mailHelperArguments(), "1\n September 2010\n");
    // The helper is still waiting for "go" here, so control came back to the window while the
    // program was running.
    EXPECT_TRUE(helperWatched());
    EXPECT_TRUE(boxes.offers.isEmpty()) << "nothing is known before the helper ends";
    letHelperEnd();
    ASSERT_TRUE(waitFor(
        "the offer to open the folder", [this] { return boxes.offers; }, ::testing::Not(::testing::IsEmpty())));
    // The reason is the helper's own error line without its "calpost: " prefix. After the bar
    // stands the button's text, as the fake records it.
    EXPECT_EQ(boxes.offers, QStringList({"No mail program could open a new message with your calendar: "
                                         "xdg-email found no mail program (exit code 3).\n\n"
                                         "The calendar page is saved as " +
                                         exportFile + "; you can attach it to a message yourself.|Open Folder"}));
    EXPECT_EQ(opened, QStringList({QFileInfo(exportFile).absolutePath()}));
    EXPECT_TRUE(QFile::exists(exportFile));
}

TEST_F(CalendarWindowTest, AMissingMailHelperIsReported) {
    // No program folder is made, so there is no file at mailHelperPath() and starting it has to
    // fail.
    open();
    QStringList opened;
    form->openFolder = [&](const QString& folder) { opened << folder; };
    click("JvTransparentButton8");
    ASSERT_TRUE(waitFor(
        "the offer to open the folder", [this] { return boxes.offers; }, ::testing::Not(::testing::IsEmpty())));
    ASSERT_EQ(boxes.offers.size(), 1);
    // Only the beginning and the end are compared, as the reason between them is the system's
    // wording.
    EXPECT_TRUE(boxes.offers[0].startsWith("No mail program could open a new message with your calendar: " +
                                           form->mailHelperPath() + " could not be started: "))
        << boxes.offers[0].toStdString();
    EXPECT_TRUE(boxes.offers[0].endsWith("|Open Folder"));
    EXPECT_TRUE(opened.isEmpty());  // the user chose OK
}

// What the print and mail commands tell the user is in the language chosen.
TEST_F(CalendarWindowTest, PrintAndMailMessagesComeFromTheTexts) {
    // The texts are replaced before the window opens. In the last one %1 takes the helper's path
    // and %2 the reason, so a translation can put them in another order.
    strings.VarStr[static_cast<int>(Text::PrintingFailedCaption)] = QStringLiteral("Drucken fehlgeschlagen");
    strings.VarStr[static_cast<int>(Text::PrintingFailed)] = QStringLiteral("Fehler");
    strings.VarStr[static_cast<int>(Text::MailHelperNotStarted)] = QStringLiteral("%1 startet nicht: %2");
    open();
    click("JvTransparentButton5");
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath(QStringLiteral("no such folder/calendar.pdf")));
    form->printPage(&pdf);
    // The fake records the text of PrintingFailed here, not the one of PrintingFailedCaption.
    EXPECT_EQ(boxes.errors, QStringList({"Fehler"}));
    form->pagePreview()->reject();

    // No helper is installed in this test, so the command ends in the "not started" message.
    click("JvTransparentButton7");
    ASSERT_TRUE(waitFor(
        "the offer to open the folder", [this] { return boxes.offers; }, ::testing::Not(::testing::IsEmpty())));
    EXPECT_TRUE(boxes.offers[0].contains(form->mailHelperPath() + " startet nicht: ")) << boxes.offers[0].toStdString();
}

// A window closed while the helper runs leaves it to finish; nobody is told.
TEST_F(CalendarWindowTest, ClosingTheWindowLeavesAMailHelperRunning) {
    SetUpProgramFolder();
    installFakeMailHelper(failingHelperTail());
    open();
    click("JvTransparentButton7");
    EXPECT_EQ(mailHelperArguments(), "1\n September 2010\n");
    // The helper is held at its wait for "go", so the window is certainly gone before the helper
    // ends.
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(form.isNull());
    letHelperEnd();
    // "done" can appear only if closing the window did not end the process along with it.
    EXPECT_TRUE(waitFor("the released helper to end", [this] { return helperDone(); }));
    // The released helper deletes itself once its end is seen.
    EXPECT_TRUE(waitFor(
        "the mail helper objects alive", [] { return MailHelperProcess::alive(); }, 0));
    EXPECT_TRUE(boxes.offers.isEmpty());
}

// A failed export ends the command: no preview, no mail.
TEST_F(CalendarWindowTest, AFailedExportPrintsAndMailsNothing) {
    SetUpProgramFolder();
    installFakeMailHelper();
    // A plain file stands where the export's parent folder would have to be, so the path below it
    // cannot be created.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    exportFile = dir.filePath(QStringLiteral("blocker/KireTemp/alma.html"));
    open();
    click("JvTransparentButton5");
    click("JvTransparentButton7");
    ASSERT_EQ(boxes.errors.size(), 2);
    EXPECT_TRUE(boxes.errors[0].startsWith("Cannot create "));
    EXPECT_EQ(form->pagePreview(), nullptr);
    // Deleted directly, since the next window has to be opened with another export path.
    delete form.data();

    // A folder of that name exists, so its parent is fine but the path cannot be opened as a file.
    exportFile = dir.filePath(QStringLiteral("folder"));
    QDir().mkpath(exportFile);
    open();
    click("JvTransparentButton6");
    click("JvTransparentButton8");
    EXPECT_EQ(boxes.plains, QStringList({"Error opening export file", "Error opening export file"}));
    EXPECT_EQ(form->pagePreview(), nullptr);
    delete form.data();

    exportFile = dir.filePath(QStringLiteral("alma.html"));
    open();
    boxes.plains.clear();
    // Going over the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // makes the write fail with an error that the export can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered, to 2000 bytes, so it can be raised again afterwards. The
    // file opens normally and fails part of the way through the page.
    small.rlim_cur = 2000;
    setrlimit(RLIMIT_FSIZE, &small);
    click("JvTransparentButton5");
    click("JvTransparentButton7");
    // Restored before the checks, because the limit holds for each file this process writes, a
    // test report included.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(boxes.plains, QStringList({"Error writing export file", "Error writing export file"}));
    EXPECT_EQ(form->pagePreview(), nullptr);
    EXPECT_FALSE(helperWatched()) << "the helper is started at once, or never";
    // The helper was installed and would have left this file, so its absence shows that it was not
    // run by any of the mail commands above.
    EXPECT_FALSE(QFile::exists(QDir(programFolder).filePath(QStringLiteral("calpost.args"))));
}

TEST_F(CalendarWindowTest, ClosingTellsTheMainFormAndDeletesTheWindow) {
    open();
    int closed = 0;
    QObject::connect(form.data(), &TForm1::closed, [&] { ++closed; });
    form->close();
    // The signal comes during close(), while the window still exists; the deletion follows only
    // when the deferred event is delivered.
    EXPECT_EQ(closed, 1);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

}  // namespace
}  // namespace kirevan
