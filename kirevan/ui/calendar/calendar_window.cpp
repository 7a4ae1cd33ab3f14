// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendar/calendar_window.h"

#include "core/text/captions.h"
#include "ui/text/caption_applier.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "core/calendar/calendar_day.h"
#include "core/calendar/calendar_export.h"
#include "core/calendar/export_folder.h"
#include "core/calendar/ics_export.h"
#include "core/calendar/month_layout.h"
#include "core/calendar/month_navigation.h"
#include "core/calendar/year_data_cache.h"
#include "core/files/user_folders.h"
#include "core/settings/settings_model.h"
#include "core/settings/settings_store.h"
#include "core/sun/zone_in_force.h"
#include "core/text/string_tables.h"
#include "core/time/clock.h"
#include "core/tray/web_addresses.h"
#include "platform/message_boxes.h"
#include "ui/calendar/calendar_labels.h"
#include "ui/calendar/calendar_pictures.h"
#include "ui/calendar/calendar_print_layout.h"
#include "ui/calendar/mail_helper_process.h"

namespace kirevan {
namespace {

constexpr char kPrintingFailedCaption[] = "Printing failed";
constexpr char kPrintingFailed[] = "Error";

// Sizes of the design (a client area of 792 x 547); fonts grow with the
// cells on larger windows.
constexpr int kMinimumWidth = 800, kMinimumHeight = 580;
constexpr int kHeaderHeight = 44, kWeekdayBarHeight = 30, kCommandBarHeight = 30;
constexpr int kStepButtonSize = 40;
constexpr int kDesignCellWidth = 114, kDesignCellHeight = 80;
constexpr int kCellInset = 6;  // captions keep this far from the cell's edges

const QColor kFrameColour(80, 80, 80);
const QColor kCream(255, 251, 240);
const QColor kSkyBlue(166, 202, 240);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kWeekendRed(210, 20, 20);
const QColor kDayFill(255, 255, 255, 235);
const QColor kWeekendFill(255, 246, 242, 235);
const QColor kOtherMonthFill(255, 255, 255, 70);

QFont cellFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A shipped menu icon ("sunrise", "sunset", "calendar"), in both of its sizes.
QIcon menuIcon(const QString& programFolder, const char* name) {
    QIcon icon;
    for (const char* size : {"-16.png", "-32.png"})
        icon.addFile(QDir(programFolder).filePath(QStringLiteral("Gfx/Icons/menu/") + QLatin1String(name) +
                                                  QLatin1String(size)));
    return icon;
}

// A bar painted with a vertical gradient (and a hairline at its lower edge).
class GradientPanel : public QWidget {
public:
    GradientPanel(const QColor& top, const QColor& bottom, QWidget* parent)
        : QWidget(parent), top_(top), bottom_(bottom) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, top_);
        g.setColorAt(1, bottom_);
        p.fillRect(rect(), g);
        p.setPen(bottom_.darker(125));
        p.drawLine(0, height() - 1, width(), height() - 1);
    }

private:
    QColor top_, bottom_;
};

// The panel behind the grid: a calm warm backdrop the cells sit on.
class CalendarPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, width() * 0.3, height());
        g.setColorAt(0, QColor(252, 248, 238));
        g.setColorAt(1, QColor(236, 226, 206));
        p.fillRect(rect(), g);
    }
};

// The page as the print view lays it out. A browser spreads the seven
// columns of 10 % over the whole table; Qt's rich text leaves the other
// 30 % empty and squeezes the times, so the view gets an even share per
// column. The file itself, which the mail program gets, stays as written.
QString printableHtml(const QByteArray& page) {
    return QString::fromUtf8(page).replace(QLatin1String("<TD WIDTH=\"10%\""),
                                           QLatin1String("<TD WIDTH=\"14.28%\""));
}

// The file dialog of "Export to Calendar App…": the suggested file in its
// folder, and ".ics" added to a name typed without it.
QString saveFileDialog(QWidget* parent, const QString& title, const QString& suggested, const QString& filter) {
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("ics"));
    const QFileInfo file(suggested);
    dialog.setDirectory(file.absoluteDir().exists() ? file.absolutePath() : documentsFolder());
    dialog.selectFile(file.fileName());
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

QToolButton* flatButton(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

TForm1::TForm1(CalendarContext context, QWidget* parent) : QWidget(parent), ctx_(std::move(context)) {
    setObjectName(QStringLiteral("TForm1"));
    askSaveFileName = saveFileDialog;
    openFolder = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    FormCreate();
}

TForm1::~TForm1() {
    if (preview_) preview_->disconnect(this);
    // A mail helper still running finishes on its own.
    for (MailHelperProcess* helper : findChildren<MailHelperProcess*>(Qt::FindDirectChildrenOnly)) helper->release();
}

void TForm1::FormCreate() {
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setWindowIcon(menuIcon(ctx_.programFolder, "calendar"));
    shownMonth_ = QDate(today().year(), today().month(), 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    createHeaderBar();
    createWeekdayBar();
    JvPanel2 = new CalendarPanel(this);
    JvPanel2->setObjectName(QStringLiteral("JvPanel2"));
    createCells();
    createCommandBar();
    column->addWidget(JvPanel1);
    column->addWidget(JvPanel3);
    column->addWidget(JvPanel2, 1);
    column->addWidget(JvPanel4);

    // Stands in for the hidden web view: the exported page, loaded.
    page_ = new QTextDocument(this);
    page_->setObjectName(QStringLiteral("CppWebBrowser1"));

    setCaptions();
    connect(&ctx_.cache, &YearDataCache::yearReady, this, [this](int year) {
        if (year == shownMonth_.year()) drawMonth();
    });
    JvPanel1->installEventFilter(this);
    JvPanel2->installEventFilter(this);
    JvPanel3->installEventFilter(this);

    // Comfortably large, centred on the screen it opens on.
    QSize size(960, 700);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        size = size.boundedTo(available.size() * 0.9).expandedTo(minimumSize());
        resize(size);
        move(available.center() - rect().center());
    } else {
        resize(size);
    }
}

void TForm1::createHeaderBar() {
    JvPanel1 = new GradientPanel(Qt::white, QColor(206, 210, 218), this);
    JvPanel1->setObjectName(QStringLiteral("JvPanel1"));
    JvPanel1->setFixedHeight(kHeaderHeight);

    struct Step {
        const char* name;
        bool forward, year;
        void (TForm1::*handler)();
    };
    const Step steps[] = {
        {"JvTransparentButton2", false, true, &TForm1::JvTransparentButton2Click},
        {"JvTransparentButton1", false, false, &TForm1::JvTransparentButton1Click},
        {"JvTransparentButton3", true, false, &TForm1::JvTransparentButton3Click},
        {"JvTransparentButton4", true, true, &TForm1::JvTransparentButton4Click},
    };
    for (const Step& s : steps) {
        QToolButton* b = flatButton(JvPanel1, s.name);
        b->setIcon(calendar_pictures::step(s.forward, s.year));
        b->setIconSize(QSize(24, 24));
        b->setFixedSize(kStepButtonSize, kStepButtonSize);
        connect(b, &QToolButton::clicked, this, s.handler);
    }

    const QFont captionFont = cellFont(24, true);
    JvArrowButton1 = flatButton(JvPanel1, "JvArrowButton1");
    JvArrowButton2 = flatButton(JvPanel1, "JvArrowButton2");
    for (QToolButton* b : {JvArrowButton1, JvArrowButton2}) {
        b->setFont(captionFont);
        b->setFixedHeight(kHeaderHeight - 6);
    }
    // Wide enough for the longest month name and any year of the range.
    const QFontMetrics fm(captionFont);
    int monthWidth = 0;
    for (int m = 1; m <= 12; ++m)
        monthWidth = qMax(monthWidth, fm.horizontalAdvance(QLocale().standaloneMonthName(m)));
    JvArrowButton1->setFixedWidth(qMax(129, monthWidth + 24));
    JvArrowButton2->setFixedWidth(qMax(65, fm.horizontalAdvance(QStringLiteral("8888")) + 20));
    connect(JvArrowButton1, &QToolButton::clicked, this, &TForm1::JvArrowButton1Click);
    connect(JvArrowButton2, &QToolButton::clicked, this, &TForm1::JvArrowButton2Click);

    // The two lists open from the captions; they are never seen otherwise.
    JvComboBox1 = new QComboBox(JvPanel1);
    JvComboBox1->setObjectName(QStringLiteral("JvComboBox1"));
    for (int m = 1; m <= 12; ++m) JvComboBox1->addItem(QLocale().standaloneMonthName(m));
    JvComboBox2 = new QComboBox(JvPanel1);
    JvComboBox2->setObjectName(QStringLiteral("JvComboBox2"));
    for (int y = kFirstCalendarYear; y <= kLastCalendarYear; ++y) JvComboBox2->addItem(QString::number(y));
    JvComboBox2->setMaxVisibleItems(15);
    JvComboBox2->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));  // a scrolled list, not 201 rows
    for (QComboBox* list : {JvComboBox1, JvComboBox2}) {
        list->setFont(cellFont(15, true));
        list->hide();
    }
    connect(JvComboBox1, &QComboBox::activated, this, &TForm1::JvComboBox1Select);
    connect(JvComboBox2, &QComboBox::activated, this, &TForm1::JvComboBox2Select);

    // What the two pictures beside the times stand for.
    for (const char* name : {"JvLabel1", "JvLabel2"}) {
        auto* label = new PictureLinesLabel(JvPanel1);
        label->setObjectName(QLatin1String(name));
        label->setFont(cellFont(13, true));
        label->setTextColour(QColor(70, 78, 92));
    }
    drawLegendPictures();
}

void TForm1::drawLegendPictures() {
    const qreal dpr = devicePixelRatioF();
    JvPanel1->findChild<PictureLinesLabel*>(QStringLiteral("JvLabel1"))
        ->setPictures({menuIcon(ctx_.programFolder, "sunrise").pixmap(QSize(20, 20), dpr)});
    JvPanel1->findChild<PictureLinesLabel*>(QStringLiteral("JvLabel2"))
        ->setPictures({menuIcon(ctx_.programFolder, "sunset").pixmap(QSize(20, 20), dpr)});
}

void TForm1::createWeekdayBar() {
    JvPanel3 = new QWidget(this);
    JvPanel3->setObjectName(QStringLiteral("JvPanel3"));
    JvPanel3->setFixedHeight(kWeekdayBarHeight);
    JvPanel3->setAutoFillBackground(true);
    QPalette palette = JvPanel3->palette();
    palette.setColor(QPalette::Window, kCream);
    JvPanel3->setPalette(palette);
    for (int i = 0; i < kGridColumns; ++i) {
        auto* panel = new QFrame(JvPanel3);
        panel->setObjectName(QStringLiteral("WeekdayPanel%1").arg(i));
        panel->setStyleSheet(QStringLiteral("QFrame#WeekdayPanel%1 { background: %2; border: 1px solid %3; }")
                                 .arg(QString::number(i), kCream.name(), kFrameColour.name()));
        auto* label = new QLabel(panel);
        label->setObjectName(QStringLiteral("WeekdayLabel%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(cellFont(16, true));
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, isWeekendColumn(i) ? kWeekendRed : QColor(40, 40, 40));
        label->setPalette(lp);
        // Monday first, in the user's language.
        label->setText(QLocale().standaloneDayName(i + 1, QLocale::ShortFormat));
        auto* fill = new QHBoxLayout(panel);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(label);
        WeekdayPanel[i] = panel;
        WeekdayLabel[i] = label;
    }
}

void TForm1::createCells() {
    JvPanel2->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int c = 0; c < kGridCells; ++c) {
        DayLabel[c] = new DayCellLabel(JvPanel2);
        DayLabel[c]->setObjectName(QStringLiteral("DayLabel%1").arg(c));
        TimesLabel[c] = new PictureLinesLabel(JvPanel2);
        TimesLabel[c]->setObjectName(QStringLiteral("TimesLabel%1").arg(c));
        TimesLabel[c]->setTextColour(QColor(30, 30, 30));
        SpecialLabel[c] = new PictureLinesLabel(JvPanel2);
        SpecialLabel[c]->setObjectName(QStringLiteral("SpecialLabel%1").arg(c));
        SpecialLabel[c]->setTextColour(QColor(120, 52, 10));
        SpecialLabel[c]->hide();
        TithiLabel[c] = new PictureLinesLabel(JvPanel2);
        TithiLabel[c]->setObjectName(QStringLiteral("TithiLabel%1").arg(c));
        TithiLabel[c]->setTextColour(kGrey);
        TithiLabel[c]->setShadow(kSilver, 1);
    }
    applyCellFonts(kDesignCellWidth, kDesignCellHeight);
}

void TForm1::createCommandBar() {
    JvPanel4 = new GradientPanel(Qt::white, QColor(206, 210, 218), this);
    JvPanel4->setObjectName(QStringLiteral("JvPanel4"));
    JvPanel4->setFixedHeight(kCommandBarHeight);
    auto* row = new QHBoxLayout(JvPanel4);
    row->setContentsMargins(4, 1, 4, 2);
    row->setSpacing(0);

    JvPopupMenu1 = new QMenu(this);
    JvPopupMenu1->setObjectName(QStringLiteral("JvPopupMenu1"));
    struct Command {
        const char* button;
        const char* item;
        bool print;
        void (TForm1::*handler)();
    };
    // In the order of the bar, left to right; the popup lists them alike.
    const Command commands[] = {
        {"JvTransparentButton5", "PRINTMONTH1", true, &TForm1::JvTransparentButton5Click},
        {"JvTransparentButton7", "EMAILMONTH1", false, &TForm1::JvTransparentButton7Click},
        {"JvTransparentButton6", "PRINTYEAR1", true, &TForm1::JvTransparentButton6Click},
        {"JvTransparentButton8", "EMAILYEAR1", false, &TForm1::JvTransparentButton8Click},
    };
    const QIcon printIcon = calendar_pictures::print(), mailIcon = calendar_pictures::mail();
    bool first = true;
    for (const Command& c : commands) {
        if (!first) row->addStretch(1);
        first = false;
        QToolButton* b = flatButton(JvPanel4, c.button);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIcon(c.print ? printIcon : mailIcon);
        b->setIconSize(QSize(18, 18));
        b->setFont(cellFont(13, true));
        b->setMinimumWidth(140);  // five commands share the bar of the smallest window
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QToolButton::clicked, this, c.handler);
        row->addWidget(b);

        QAction* item = JvPopupMenu1->addAction(c.print ? printIcon : mailIcon, QString());
        item->setObjectName(QLatin1String(c.item));
        connect(item, &QAction::triggered, this, c.handler);
    }
    // Then the calendar file, for the year shown.
    row->addStretch(1);
    const QIcon calendarIcon = menuIcon(ctx_.programFolder, "calendar");
    QToolButton* ics = flatButton(JvPanel4, "IcsButton");
    ics->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ics->setIcon(calendarIcon);
    ics->setIconSize(QSize(18, 18));
    ics->setFont(cellFont(13, true));
    ics->setCursor(Qt::PointingHandCursor);
    connect(ics, &QToolButton::clicked, this, &TForm1::ExportToCalendarApp);
    row->addWidget(ics);
    JvPopupMenu1->addSeparator();
    QAction* icsItem = JvPopupMenu1->addAction(calendarIcon, QString());
    icsItem->setObjectName(QStringLiteral("EXPORTICS1"));
    connect(icsItem, &QAction::triggered, this, &TForm1::ExportToCalendarApp);

    connect(JvPanel2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { JvPopupMenu1->popup(JvPanel2->mapToGlobal(at)); });
}

void TForm1::setCaptions() {
    applyCaptions(CaptionTable::english(), objectName(), {this});
    for (const char* legend : {"JvLabel1", "JvLabel2"})
        if (auto* label = findChild<QLabel*>(QLatin1String(legend))) label->adjustSize();
}

QDate TForm1::today() const { return dateOf(ctx_.clock.now()); }

// --- showing a month -------------------------------------------------------

void TForm1::ShowMonth(bool force) {
    // The lunar data follow when their year is ready; the times are drawn now.
    ctx_.cache.requestYear(shownMonth_.year(), force);
    drawMonth();
}

void TForm1::drawMonth() {
    const QDate d = shownMonth_;
    JvArrowButton1->setText(QLocale().standaloneMonthName(d.month()));
    JvArrowButton2->setText(QString::number(d.year()));

    const CalendarSources sources = calendarSources(ctx_.settings, ctx_.strings, ctx_.cache);
    drawnToday_ = today();
    const MonthLayout layout = layoutMonth(d, drawnToday_);
    const int pictureSize = SpecialLabel[0]->fontMetrics().height() + 2;
    for (int c = 0; c < kGridCells; ++c) {
        const MonthCell& cell = layout.cells[c];
        DayLabel[c]->setText(QString::number(cell.date.day()));
        if (!cell.inMonth) {
            // Days of the months before and after: a grey number only.
            DayLabel[c]->setTextColour(kGrey);
            DayLabel[c]->setShadowSize(0);
            DayLabel[c]->setRoundedFrame(false);
            DayLabel[c]->setFill(kOtherMonthFill);
            TimesLabel[c]->setText(QString());
            TimesLabel[c]->setToolTip(QString());
            TimesLabel[c]->hide();
            SpecialLabel[c]->setText(QString());
            SpecialLabel[c]->setPictures({});
            SpecialLabel[c]->hide();
            TithiLabel[c]->setText(QString());
            continue;
        }
        const CalendarDay day = calendarDay(cell.date, sources);
        DayLabel[c]->setRoundedFrame(cell.today);
        DayLabel[c]->setFill(cell.today ? kSkyBlue : cell.weekend ? kWeekendFill : kDayFill);
        DayLabel[c]->setTextColour(cell.weekend ? kRed : Qt::black);
        DayLabel[c]->setShadowSize(1);
        TimesLabel[c]->setText(day.sunrise + QLatin1Char('\n') + day.sunset);
        TimesLabel[c]->setToolTip(day.otherDayTime ? ctx_.strings.text(Text::OtherDayTimes) : QString());
        TimesLabel[c]->show();
        if (day.special != SpecialDay::None) {
            SpecialLabel[c]->setText(day.specialName);
            SpecialLabel[c]->setPictures(
                {calendar_pictures::specialDay(day.special, pictureSize, devicePixelRatioF())});
            SpecialLabel[c]->show();
        } else {
            SpecialLabel[c]->setText(QString());
            SpecialLabel[c]->setPictures({});
            SpecialLabel[c]->hide();
        }
        TithiLabel[c]->setText(day.tithi);
    }
    placeCells();
}

// --- placement ---------------------------------------------------------------

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Each bar is placed when its own size changes.
    if (event->type() == QEvent::Resize) {
        if (watched == JvPanel1) placeHeader();
        else if (watched == JvPanel3) placeWeekdays();
        else if (watched == JvPanel2) placeCells();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::FormResize() {
    placeHeader();
    placeWeekdays();
    placeCells();
}

void TForm1::textsChanged() {
    for (const char* legend : {"JvLabel1", "JvLabel2"})
        if (auto* label = findChild<QLabel*>(QLatin1String(legend))) label->adjustSize();
    placeHeader();
    // The cells' texts (special days, lunar days) come from the tables too.
    ShowMonth(false);
}

void TForm1::followToday() {
    if (today() != drawnToday_) ShowMonth(false);
}

void TForm1::placeHeader() {
    // Step buttons at the ends, the legends beside them, month and year
    // centred.
    const int width = JvPanel1->width();
    const int top = (kHeaderHeight - kStepButtonSize) / 2;
    const QString steps[] = {QStringLiteral("JvTransparentButton2"), QStringLiteral("JvTransparentButton1"),
                             QStringLiteral("JvTransparentButton3"), QStringLiteral("JvTransparentButton4")};
    const int lefts[] = {4, 4 + kStepButtonSize, width - 4 - 2 * kStepButtonSize, width - 4 - kStepButtonSize};
    for (int i = 0; i < 4; ++i)
        if (auto* b = JvPanel1->findChild<QToolButton*>(steps[i])) b->move(lefts[i], top);
    auto* sunrise = JvPanel1->findChild<QLabel*>(QStringLiteral("JvLabel1"));
    auto* sunset = JvPanel1->findChild<QLabel*>(QStringLiteral("JvLabel2"));
    sunrise->move(4 + 2 * kStepButtonSize + 12, (kHeaderHeight - sunrise->height()) / 2);
    sunset->move(width - 4 - 2 * kStepButtonSize - 12 - sunset->width(), (kHeaderHeight - sunset->height()) / 2);
    const int captionsLeft = (width - JvArrowButton1->width() - JvArrowButton2->width()) / 2;
    const int captionsTop = (kHeaderHeight - JvArrowButton1->height()) / 2;
    JvArrowButton1->move(captionsLeft, captionsTop);
    JvArrowButton2->move(captionsLeft + JvArrowButton1->width(), captionsTop);
    // A window too narrow for both legends keeps the dates readable.
    sunrise->setVisible(sunrise->geometry().right() < captionsLeft - 8);
    sunset->setVisible(sunset->x() > JvArrowButton2->geometry().right() + 8);
}

void TForm1::placeWeekdays() {
    // Columns as in the grid below; one pixel taller than the bar, so that
    // the grid's top line is the only one between them.
    const int w = JvPanel3->width() / kGridColumns;
    for (int i = 0; i < kGridColumns; ++i) {
        const int width = i == kGridColumns - 1 ? JvPanel3->width() - (kGridColumns - 1) * w : w + 1;
        WeekdayPanel[i]->setGeometry(i * w, 0, width, JvPanel3->height() + 1);
    }
}

bool TForm1::applyCellFonts(int cellWidth, int cellHeight) {
    // Larger cells get larger text, in tenths up to half as large again.
    const double scale = qMin(cellWidth / double(kDesignCellWidth), cellHeight / double(kDesignCellHeight));
    const int step = qBound(0, static_cast<int>((scale - 1.0) * 10), 5);
    if (step == fontStep_) return false;
    fontStep_ = step;
    const double f = 1.0 + step / 10.0;
    const QFont number = cellFont(qRound(16 * f), true);
    const QFont times = cellFont(qRound(13 * f), false);
    const QFont small = cellFont(qRound(11 * f), true);
    const QSize iconSize(qRound(16 * f), qRound(16 * f));
    const QVector<QPixmap> sunPictures{menuIcon(ctx_.programFolder, "sunrise").pixmap(iconSize, devicePixelRatioF()),
                                       menuIcon(ctx_.programFolder, "sunset").pixmap(iconSize, devicePixelRatioF())};
    for (int c = 0; c < kGridCells; ++c) {
        DayLabel[c]->setFont(number);
        TimesLabel[c]->setFont(times);
        TimesLabel[c]->setPictures(sunPictures);
        SpecialLabel[c]->setFont(small);
        TithiLabel[c]->setFont(small);
    }
    return true;
}

void TForm1::placeCells() {
    const int w = JvPanel2->width() / kGridColumns;
    const int h = JvPanel2->height() / kGridRows;
    if (applyCellFonts(w, h)) {
        ShowMonth(false);  // the marks' pictures follow the text size; it places the cells again
        return;
    }
    for (int c = 0; c < kGridCells; ++c) {
        const int column = c % kGridColumns, row = c / kGridColumns;
        const int width = column == kGridColumns - 1 ? JvPanel2->width() - (kGridColumns - 1) * w : w + 1;
        const int height = row == kGridRows - 1 ? JvPanel2->height() - (kGridRows - 1) * h : h + 1;
        const QRect cell(column * w, row * h, width, height);
        DayLabel[c]->setGeometry(cell);

        // The captions sit in the cell's corners: the lunar day at the top
        // right, the times at the bottom right with the mark above them.
        const QSize times = TimesLabel[c]->sizeHint();
        const QRect timesRect(cell.right() - kCellInset - times.width(), cell.bottom() - kCellInset + 2 - times.height(),
                              times.width(), times.height());
        TimesLabel[c]->setGeometry(timesRect);
        const QSize special = SpecialLabel[c]->sizeHint();
        SpecialLabel[c]->setGeometry(cell.right() - kCellInset - special.width(), timesRect.top() - special.height(),
                                     special.width(), special.height());
        const QSize tithi = TithiLabel[c]->sizeHint();
        TithiLabel[c]->setGeometry(cell.right() - kCellInset - tithi.width(), cell.top() + 5, tithi.width(),
                                   tithi.height());
    }
}

// --- opening and closing -----------------------------------------------------

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm1::FormShow() {
    // Every showing starts at the current month.
    const QDate now = today();
    shownMonth_ = QDate(now.year(), now.month(), 1);
    // Pictures drawn for the screen the window shows on.
    fontStep_ = -1;
    drawLegendPictures();
    FormResize();
    ShowMonth(false);
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TForm1::FormClose() { emit closed(); }

// --- navigation --------------------------------------------------------------

void TForm1::navigate(const QDate& month) {
    if (month == shownMonth_) return;
    shownMonth_ = month;
    ShowMonth(false);
}

void TForm1::JvTransparentButton1Click() { navigate(stepMonth(shownMonth_, MonthStep::PreviousMonth)); }
void TForm1::JvTransparentButton2Click() { navigate(stepMonth(shownMonth_, MonthStep::PreviousYear)); }
void TForm1::JvTransparentButton3Click() { navigate(stepMonth(shownMonth_, MonthStep::NextMonth)); }
void TForm1::JvTransparentButton4Click() { navigate(stepMonth(shownMonth_, MonthStep::NextYear)); }

void TForm1::JvArrowButton1Click() {
    // The list opens where the caption is, on the month shown.
    JvComboBox1->setGeometry(JvArrowButton1->geometry());
    JvComboBox1->setCurrentIndex(shownMonth_.month() - 1);
    JvComboBox1->showPopup();
}

void TForm1::JvArrowButton2Click() {
    JvComboBox2->setGeometry(JvArrowButton2->geometry());
    JvComboBox2->setCurrentIndex(shownMonth_.year() - kFirstCalendarYear);
    JvComboBox2->showPopup();
}

void TForm1::JvComboBox1Select(int index) {
    if (index >= 0 && index < 12) navigate(chooseMonth(shownMonth_, index + 1));
}

void TForm1::JvComboBox2Select(int index) {
    if (index >= 0 && index <= kLastCalendarYear - kFirstCalendarYear)
        navigate(chooseYear(shownMonth_, kFirstCalendarYear + index));
}

// --- print and mail ------------------------------------------------------------

void TForm1::JvTransparentButton5Click() { command(true, false); }
void TForm1::JvTransparentButton6Click() { command(true, true); }
void TForm1::JvTransparentButton7Click() { command(false, false); }
void TForm1::JvTransparentButton8Click() { command(false, true); }

void TForm1::ExportToCalendarApp() {
    const int year = shownMonth_.year();
    const QString period = QString::number(year);
    const QString suggested = QDir(documentsFolder()).filePath(icsFileName(ctx_.settings.main.LocationName, period));
    const IcsRequest request = icsRequest(ctx_.settings, ctx_.strings, QDate(year, 1, 1), QDate(year, 12, 31),
                                          QDateTime::currentDateTimeUtc());
    if (icsCalendar(request).events == 0) {
        // Asked before a file is chosen: there would be nothing to save.
        ctx_.boxes.plain(noCeremoniesMessage(request, ctx_.strings, period));
        return;
    }
    const QString file = askSaveFileName(this, ctx_.strings.text(Text::ExportToCalendarApp), suggested,
                                         ctx_.strings.text(Text::CalendarFiles));
    if (file.isEmpty()) return;
    const IcsWriteResult result = writeIcsFile(request, file);
    const QString shown = QDir::toNativeSeparators(file);
    if (!result.ok) {
        ctx_.boxes.error(ctx_.strings.text(Text::CalendarFileNotSaved).arg(shown, result.error));
        return;
    }
    ctx_.boxes.plain(ctx_.strings.text(Text::CalendarFileSaved).arg(QString::number(result.events), period, shown));
}

QString TForm1::exportFile() const { return ctx_.exportFile.isEmpty() ? exportFilePath() : ctx_.exportFile; }

QString TForm1::settingsFile() const {
    return ctx_.settingsFile.isEmpty() ? SettingsStore().filePath() : ctx_.settingsFile;
}

QString TForm1::mailHelperPath() const { return QDir(ctx_.programFolder).filePath(QStringLiteral("calpost")); }

void TForm1::command(bool print, bool yearMode) {
    printOrMail_ = print;
    ctx_.cache.LoadYearTables(shownMonth_.year(), false);  // held already, unless the main form changed it
    const CalendarSources sources = calendarSources(ctx_.settings, ctx_.strings, ctx_.cache);
    const QString site = WebSites::read(SettingsStore(settingsFile())).software;
    if (ctx_.exportFile.isEmpty()) {
        // The page goes where only this user can read or replace it.
        const ExportFolder folder = ensureExportFolder();
        if (!folder.ok()) {
            ctx_.boxes.error(folder.error);
            return;
        }
    }
    const QString file = exportFile();
    const ExportResult result = ExportCalendar({shownMonth_, yearMode, print, site, QLocale()}, sources, file);
    if (!result.ok()) {
        // Nothing is printed or mailed after a failed export: what the file
        // holds then is an older page.
        if (result.status == ExportResult::Status::FolderError) ctx_.boxes.error(result.message);
        else ctx_.boxes.plain(result.message);
        return;
    }
    mailArgument_ = QLatin1Char(' ') + result.title;
    page_->setHtml(printableHtml(result.page));
    CppWebBrowser1DocumentComplete();
}

void TForm1::CppWebBrowser1DocumentComplete() {
    if (printOrMail_) {
        openPrintPreview();
    } else {
        startMailHelper();
        page_->clear();
    }
}

void TForm1::openPrintPreview() {
    if (preview_) preview_->close();
    // The orientation the page fits best, unless the user chose one in an
    // earlier preview of this window.
    offeredOrientation_ = chosenOrientation_.value_or(CalendarPrintLayout::fittingOrientation(*page_, printer_));
    printer_.setPageOrientation(offeredOrientation_);
    // The title of a PDF, and the name a print to file suggests.
    printer_.setDocName(QStringLiteral("My Kirevan Calendar for") + mailArgument_);
    preview_ = new QPrintPreviewDialog(&printer_, this);
    preview_->setObjectName(QStringLiteral("PrintPreview"));
    preview_->setAttribute(Qt::WA_DeleteOnClose);
    preview_->setWindowTitle(windowTitle());
    connect(preview_, &QPrintPreviewDialog::paintRequested, this, &TForm1::printPage);
    connect(preview_, &QDialog::finished, this, [this] {
        const QPageLayout::Orientation shown = printer_.pageLayout().orientation();
        if (shown != offeredOrientation_) chosenOrientation_ = shown;
        page_->clear();
    });
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        preview_->resize(screen->availableGeometry().size() * 0.8);
    preview_->open();
}

void TForm1::printPage(QPrinter* printer) {
    // Without a page header or footer: the page carries its own title and
    // footer line.
    const CalendarPrintLayout layout(*page_, printer, printer->pageRect(QPrinter::DevicePixel).size());
    if (!layout.print(printer))
        ctx_.boxes.warning(QLatin1String(kPrintingFailedCaption), QLatin1String(kPrintingFailed));
}

void TForm1::startMailHelper() {
    // By its full path and with its argument as one word: no shell, and
    // nothing from the page or its title can change what runs. The window
    // does not wait; the helper's answer comes when it ends.
    auto* helper = new MailHelperProcess(this);
    connect(helper, &MailHelperProcess::failed, this, &TForm1::mailFailed);
    helper->start(mailHelperPath(), mailArgument_);
}

void TForm1::mailFailed(const QString& reason) {
    const QString page = exportFile();
    const QString text = ctx_.strings.text(Text::MailNotOpened).arg(reason) + QLatin1String("\n\n") +
                         ctx_.strings.text(Text::CalendarPageKept).arg(QDir::toNativeSeparators(page));
    if (ctx_.boxes.offer(text, ctx_.strings.text(Text::OpenFolder))) openFolder(QFileInfo(page).absolutePath());
}

}  // namespace kirevan
