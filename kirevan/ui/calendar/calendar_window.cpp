// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendar/calendar_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/calendar/calendar_day.h"
#include "core/calendar/month_navigation.h"
#include "core/calendar/year_data_cache.h"
#include "core/text/captions.h"
#include "core/time/clock.h"
#include "ui/calendar/calendar_labels.h"
#include "ui/calendar/calendar_pictures.h"
#include "ui/calendar/calendar_style.h"
#include "ui/calendar/month_grid.h"
#include "ui/close_on_escape.h"
#include "ui/text/caption_applier.h"

namespace kirevan {

using namespace calendar_style;

// Runs the calendar window: a header for navigation, the month grid and a command bar. A
// navigation slot works out a month and hands it to navigate, which stores it in shownMonth_ and
// calls ShowMonth; that requests the year from the cache and draws at once, and yearReady draws
// again when the data arrive. The grid, the captions and the print, mail and export commands all
// work from shownMonth_. output_ keeps a reference to ctx_, so ctx_ must be built before it and
// outlive it.
TForm1::TForm1(CalendarContext context, QWidget* parent)
    : QWidget(parent), ctx_(std::move(context)), output_(std::make_unique<CalendarPrintMail>(ctx_, this)) {
    setObjectName(QStringLiteral("TForm1"));
    // Closing the window deletes it, so it must be created with new, and a plain pointer to it is
    // dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setWindowIcon(menuIcon(ctx_.programFolder, "calendar"));
    askSaveFileName = calendarFileDialog;
    askIcsOptions = runIcsOptionsDialog;
    // The default is copied out first, then output_ is pointed back at this member. Since the
    // lambda reads openFolder when called, a replacement set later is used. In the opposite order
    // the function would end up calling itself without end.
    openFolder = output_->openFolder;
    output_->openFolder = [this](const QString& folder) { openFolder(folder); };
    shownMonth_ = QDate(today().year(), today().month(), 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    createHeaderBar();
    column->addWidget(header_);
    column->addWidget(new WeekdayBar(this));
    grid_ = new MonthGrid(ctx_.programFolder, this);
    column->addWidget(grid_, 1);
    // Needs grid_ to exist already, because the command bar connects to the grid's context menu
    // signal.
    column->addWidget(createCommandBar());

    applyCaptions(CaptionTable::english(), objectName(), {this});
    for (const char* legend : {"JvLabel1", "JvLabel2"})
        if (auto* label = findChild<QLabel*>(QLatin1String(legend))) label->adjustSize();
    // Goes to drawMonth rather than ShowMonth: a new text size changes nothing in the data, so no
    // year is requested.
    connect(grid_, &MonthGrid::textSizeChanged, this, &TForm1::drawMonth);
    // Just the sign counts: a negative value goes back one month, any other value forward one,
    // whatever its size.
    connect(grid_, &MonthGrid::monthStepRequested, this, [this](int months) {
        if (months < 0) previousMonth();
        else nextMonth();
    });
    closeOnEscape(this);
    // A year may become ready after the user has moved on to another; then there is nothing on
    // screen to refresh.
    connect(&ctx_.cache, &YearDataCache::yearReady, this, [this](int year) {
        if (year == shownMonth_.year()) drawMonth();
    });
    header_->installEventFilter(this);

    // Comfortably large, centred on the screen it opens on.
    QSize size(960, 700);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // The minimum is applied last, so it wins over the screen limit. On an available area of
        // 1024 x 600, nine tenths is 922 x 540; 960 x 700 is cut to that, then raised to 922 x
        // 580.
        size = size.boundedTo(available.size() * 0.9).expandedTo(minimumSize());
        resize(size);
        // Must follow resize, since rect() gives the offset from the window's corner to its
        // middle.
        move(available.center() - rect().center());
    } else {
        resize(size);
    }
}

TForm1::~TForm1() = default;

// The header has no layout: its children are created here without positions, and placeHeader later
// finds the step buttons and legends by the object names given here. Renaming one means changing
// it there too.
void TForm1::createHeaderBar() {
    header_ = new GradientPanel(Qt::white, kBarBottom, this);
    header_->setObjectName(QStringLiteral("JvPanel1"));
    header_->setFixedHeight(kHeaderHeight);

    struct Step {
        const char* name;
        bool forward, year;
        void (TForm1::*handler)();
    };
    const Step steps[] = {
        {"JvTransparentButton2", false, true, &TForm1::previousYear},
        {"JvTransparentButton1", false, false, &TForm1::previousMonth},
        {"JvTransparentButton3", true, false, &TForm1::nextMonth},
        {"JvTransparentButton4", true, true, &TForm1::nextYear},
    };
    for (const Step& s : steps) {
        QToolButton* b = flatButton(header_, s.name);
        b->setIcon(calendar_pictures::step(s.forward, s.year));
        b->setIconSize(QSize(24, 24));
        b->setFixedSize(kStepButtonSize, kStepButtonSize);
        connect(b, &QToolButton::clicked, this, s.handler);
    }

    const QFont captionFont = cellFont(24, true);
    monthButton_ = flatButton(header_, "JvArrowButton1");
    yearButton_ = flatButton(header_, "JvArrowButton2");
    for (QToolButton* b : {monthButton_, yearButton_}) {
        b->setFont(captionFont);
        b->setFixedHeight(kHeaderHeight - 6);
    }
    // Wide enough for the longest month name and any year of the range.
    const QFontMetrics fm(captionFont);
    int monthWidth = 0;
    for (int m = 1; m <= 12; ++m) monthWidth = qMax(monthWidth, fm.horizontalAdvance(QLocale().standaloneMonthName(m)));
    // A fixed width keeps the captions from shifting as months change. A widest name of 90 pixels
    // gives 114 and is raised to 129; one of 150 gives 174.
    monthButton_->setFixedWidth(qMax(129, monthWidth + 24));
    yearButton_->setFixedWidth(qMax(65, fm.horizontalAdvance(QStringLiteral("8888")) + 20));
    connect(monthButton_, &QToolButton::clicked, this, &TForm1::openMonthList);
    connect(yearButton_, &QToolButton::clicked, this, &TForm1::openYearList);

    // The two lists open from the captions; they are never seen otherwise.
    monthList_ = new QComboBox(header_);
    monthList_->setObjectName(QStringLiteral("JvComboBox1"));
    // Entry 0 is January; openMonthList and chooseMonthAt convert between index and month by that
    // offset of one.
    for (int m = 1; m <= 12; ++m) monthList_->addItem(QLocale().standaloneMonthName(m));
    yearList_ = new QComboBox(header_);
    yearList_->setObjectName(QStringLiteral("JvComboBox2"));
    // Entry 0 is kFirstCalendarYear, and both ends are included; openYearList and chooseYearAt
    // rely on this.
    for (int y = kFirstCalendarYear; y <= kLastCalendarYear; ++y) yearList_->addItem(QString::number(y));
    yearList_->setMaxVisibleItems(15);
    yearList_->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));  // a scrolled list, not 201 rows
    for (QComboBox* list : {monthList_, yearList_}) {
        list->setFont(cellFont(15, true));
        list->hide();
    }
    // activated is sent for a user's choice and not for setCurrentIndex, so preselecting the shown
    // month or year before the popup opens does not navigate.
    connect(monthList_, &QComboBox::activated, this, &TForm1::chooseMonthAt);
    connect(yearList_, &QComboBox::activated, this, &TForm1::chooseYearAt);

    // What the two pictures beside the times stand for.
    for (const char* name : {"JvLabel1", "JvLabel2"}) {
        auto* label = new PictureLinesLabel(header_);
        label->setObjectName(QLatin1String(name));
        label->setFont(cellFont(13, true));
        label->setTextColour(QColor(70, 78, 92));
    }
    drawLegendPictures();
}

// The pixmaps are made for the window's present pixel ratio, so showEvent calls this again for the
// screen in use. Both labels must already exist under these names.
void TForm1::drawLegendPictures() {
    const qreal dpr = devicePixelRatioF();
    header_->findChild<PictureLinesLabel*>(QStringLiteral("JvLabel1"))
        ->setPictures({menuIcon(ctx_.programFolder, "sunrise").pixmap(QSize(20, 20), dpr)});
    header_->findChild<PictureLinesLabel*>(QStringLiteral("JvLabel2"))
        ->setPictures({menuIcon(ctx_.programFolder, "sunset").pixmap(QSize(20, 20), dpr)});
}

// Each command appears twice, as a button on the bar and as an action in the popup, with the same
// handler behind both.
QWidget* TForm1::createCommandBar() {
    auto* bar = new GradientPanel(Qt::white, kBarBottom, this);
    bar->setObjectName(QStringLiteral("JvPanel4"));
    bar->setFixedHeight(kCommandBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 1, 4, 2);
    row->setSpacing(0);

    commandMenu_ = new QMenu(this);
    commandMenu_->setObjectName(QStringLiteral("JvPopupMenu1"));
    struct Command {
        const char* button;
        const char* item;
        bool print, wholeYear;
    };
    // In the order of the bar, left to right; the popup lists them alike.
    const Command commands[] = {
        {"JvTransparentButton5", "PRINTMONTH1", true, false},
        {"JvTransparentButton7", "EMAILMONTH1", false, false},
        {"JvTransparentButton6", "PRINTYEAR1", true, true},
        {"JvTransparentButton8", "EMAILYEAR1", false, true},
    };
    const QIcon printIcon = calendar_pictures::print(), mailIcon = calendar_pictures::mail();
    // The handler's type is left open because each lambda has a type of its own. It is taken by
    // value since the button and the action each keep a copy.
    const auto addCommand = [&](const char* button, const char* item, const QIcon& icon, auto handler) {
        QToolButton* b = flatButton(bar, button);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIcon(icon);
        b->setIconSize(QSize(18, 18));
        b->setFont(cellFont(13, true));
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QToolButton::clicked, this, handler);
        row->addWidget(b);
        QAction* action = commandMenu_->addAction(icon, QString());
        action->setObjectName(QLatin1String(item));
        connect(action, &QAction::triggered, this, handler);
        return b;
    };
    for (const Command& c : commands) {
        // Compares the pointers, not the texts: c refers to the array's own entry, so just the
        // first command matches. The stretches thus fall between the buttons, with none before the
        // first.
        if (c.button != commands[0].button) row->addStretch(1);
        // c is captured by copy because the commands array is gone when a button is clicked.
        // shownMonth_ is read at the click, so the command follows the month then on screen.
        QToolButton* b = addCommand(c.button, c.item, c.print ? printIcon : mailIcon,
                                    [this, c] { output_->printOrMail(shownMonth_, c.wholeYear, c.print); });
        b->setMinimumWidth(140);  // five commands share the bar of the smallest window
    }
    // Then the calendar file, of the period the user chooses.
    row->addStretch(1);
    commandMenu_->addSeparator();
    // The two ask functions are read through this at the click, so replacing them after
    // construction still takes effect.
    addCommand("IcsButton", "EXPORTICS1", menuIcon(ctx_.programFolder, "calendar"),
               [this] { output_->exportCalendarFile(shownMonth_, askIcsOptions, askSaveFileName); });

    // Qt sends this signal only under the CustomContextMenu policy. The point is in the grid's
    // coordinates, while popup wants screen coordinates.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { commandMenu_->popup(grid_->mapToGlobal(at)); });
    return bar;
}

QDate TForm1::today() const { return dateOf(ctx_.clock.now()); }

// --- showing a month -------------------------------------------------------

void TForm1::ShowMonth(bool force) {
    // The lunar data follow when their year is ready; the times are drawn now.
    ctx_.cache.requestYear(shownMonth_.year(), force);
    drawMonth();
}

// Draws with whatever the cache holds now and requests nothing, so the yearReady handler can call
// it without asking again for data that have just come.
void TForm1::drawMonth() {
    monthButton_->setText(QLocale().standaloneMonthName(shownMonth_.month()));
    yearButton_->setText(QString::number(shownMonth_.year()));
    // A bare number says nothing to a screen reader: its hint leads it.
    yearButton_->setAccessibleName(yearButton_->toolTip() + QStringLiteral(": ") + yearButton_->text());
    // Kept so that followToday can tell when the date has moved past the day marked in the grid.
    drawnToday_ = today();
    grid_->showMonth(shownMonth_, drawnToday_, calendarSources(ctx_.settings, ctx_.strings, ctx_.cache));
}

// The legends take their new size before placeHeader, which reads their widths and heights to
// position them.
void TForm1::textsChanged() {
    for (const char* legend : {"JvLabel1", "JvLabel2"})
        if (auto* label = findChild<QLabel*>(QLatin1String(legend))) label->adjustSize();
    placeHeader();
    // The cells' texts (special days, lunar days) come from the tables too.
    ShowMonth(false);
}

// Cheap to call often, since it redraws only after the date has changed. shownMonth_ stays as it
// is, so a user looking at another month is not moved away.
void TForm1::followToday() {
    if (today() != drawnToday_) ShowMonth(false);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // With no layout in the header, its children have to be moved by hand at each resize. The
    // event is still passed on, so the header handles it as well.
    if (watched == header_ && event->type() == QEvent::Resize) placeHeader();
    return QWidget::eventFilter(watched, event);
}

void TForm1::placeHeader() {
    // Step buttons at the ends, the legends beside them, month and year
    // centred.
    const int width = header_->width();
    const int top = (kHeaderHeight - kStepButtonSize) / 2;
    const QString steps[] = {QStringLiteral("JvTransparentButton2"), QStringLiteral("JvTransparentButton1"),
                             QStringLiteral("JvTransparentButton3"), QStringLiteral("JvTransparentButton4")};
    // In the same order as steps. At a width of 800 the buttons start at 4, 44, 716 and 756, and
    // the last ends at 796, leaving the same 4 pixels as on the left.
    const int lefts[] = {4, 4 + kStepButtonSize, width - 4 - 2 * kStepButtonSize, width - 4 - kStepButtonSize};
    for (int i = 0; i < 4; ++i)
        if (auto* b = header_->findChild<QToolButton*>(steps[i])) b->move(lefts[i], top);
    auto* sunrise = header_->findChild<QLabel*>(QStringLiteral("JvLabel1"));
    auto* sunset = header_->findChild<QLabel*>(QStringLiteral("JvLabel2"));
    sunrise->move(4 + 2 * kStepButtonSize + 12, (kHeaderHeight - sunrise->height()) / 2);
    sunset->move(width - 4 - 2 * kStepButtonSize - 12 - sunset->width(), (kHeaderHeight - sunset->height()) / 2);
    const int captionsLeft = (width - monthButton_->width() - yearButton_->width()) / 2;
    const int captionsTop = (kHeaderHeight - monthButton_->height()) / 2;
    monthButton_->move(captionsLeft, captionsTop);
    yearButton_->move(captionsLeft + monthButton_->width(), captionsTop);
    // A window too narrow for both legends keeps the dates readable.
    sunrise->setVisible(sunrise->geometry().right() < captionsLeft - 8);
    // The captions keep their place and the legend gives way. At a width of 800, captions of 129
    // and 65 pixels start at 303 and their last pixel is 496, so the sunset legend shows only if
    // it starts at 505 or beyond.
    sunset->setVisible(sunset->x() > yearButton_->geometry().right() + 8);
}

// --- opening and closing -----------------------------------------------------

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window is restored;
    // the month being read then stays.
    if (event->spontaneous()) return;
    // Every showing starts at the current month, with pictures drawn for
    // the screen the window shows on.
    const QDate now = today();
    shownMonth_ = QDate(now.year(), now.month(), 1);
    grid_->forgetFonts();
    drawLegendPictures();
    placeHeader();
    ShowMonth(false);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Sent while the window still exists, so directly connected receivers can still use it; the
    // deletion follows once the event is accepted.
    emit closed();
    event->accept();
}

// --- navigation --------------------------------------------------------------

void TForm1::navigate(const QDate& month) {
    // Choosing the month already shown costs neither a cache request nor a redraw.
    if (month == shownMonth_) return;
    shownMonth_ = month;
    ShowMonth(false);
}

void TForm1::previousMonth() { navigate(stepMonth(shownMonth_, MonthStep::PreviousMonth)); }
void TForm1::previousYear() { navigate(stepMonth(shownMonth_, MonthStep::PreviousYear)); }
void TForm1::nextMonth() { navigate(stepMonth(shownMonth_, MonthStep::NextMonth)); }
void TForm1::nextYear() { navigate(stepMonth(shownMonth_, MonthStep::NextYear)); }

void TForm1::openMonthList() {
    // The list opens where the caption is, on the month shown.
    monthList_->setGeometry(monthButton_->geometry());
    // The list counts from 0, so March, month 3, is entry 2.
    monthList_->setCurrentIndex(shownMonth_.month() - 1);
    monthList_->showPopup();
}

void TForm1::openYearList() {
    yearList_->setGeometry(yearButton_->geometry());
    // The first calendar year gives entry 0, the one after it entry 1; a year before the range
    // would give a negative index.
    yearList_->setCurrentIndex(shownMonth_.year() - kFirstCalendarYear);
    yearList_->showPopup();
}

void TForm1::chooseMonthAt(int index) {
    // An index outside the twelve entries, such as the -1 Qt uses for no selection, is ignored.
    // Entry 2 becomes month 3, March.
    if (index >= 0 && index < 12) navigate(chooseMonth(shownMonth_, index + 1));
}

void TForm1::chooseYearAt(int index) {
    // The comparison includes the difference itself, because the list holds one entry more than
    // the last year minus the first.
    if (index >= 0 && index <= kLastCalendarYear - kFirstCalendarYear)
        navigate(chooseYear(shownMonth_, kFirstCalendarYear + index));
}

}  // namespace kirevan
