// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QPageLayout>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QAction;
class QTextDocument;
class QToolButton;

namespace kirevan {

class Clock;
class DayCellLabel;
class MessageBoxes;
class PictureLinesLabel;
class YearDataCache;
struct SettingsModel;
struct StringTables;

// What the calendar window reads and uses, all owned by the main form.
struct CalendarContext {
    const SettingsModel& settings;  // place, time format, Show Tithis / Special Dates
    const StringTables& strings;
    YearDataCache& cache;
    MessageBoxes& boxes;
    const Clock& clock;
    QString programFolder;  // calpost and the data files lie there
    QString exportFile;     // where exported pages go; empty: the usual place
    QString settingsFile;   // the web site named in the footer; empty: the user's own file
};

// The calendar window: one month as a grid of seven columns (Monday first)
// by six rows, each day with its sunrise and sunset ceremony times, its
// lunar day and its special-day mark; buttons and lists move by month and
// year; the command bar and the grid's popup menu print or e-mail the
// month or the year shown. Deleted when closed, after `closed`.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(CalendarContext context, QWidget* parent = nullptr);
    ~TForm1() override;

    // Redraws the shown month; with force the year's lunar data are
    // computed again (an option or the location changed). The lunar data
    // are computed in the background: the month is drawn again when its
    // year is ready.
    void ShowMonth(bool force);
    // The texts changed (another language): the header's legends take the
    // room their new words need.
    void textsChanged();
    // The clock ticked: past midnight the today mark moves to the new day.
    void followToday();
    QDate ShownMonth() const { return shownMonth_; }

    // Navigation.
    void JvTransparentButton1Click();  // previous month
    void JvTransparentButton2Click();  // previous year
    void JvTransparentButton3Click();  // next month
    void JvTransparentButton4Click();  // next year
    void JvArrowButton1Click();        // opens the month list
    void JvArrowButton2Click();        // opens the year list
    void JvComboBox1Select(int index);
    void JvComboBox2Select(int index);

    // Commands: print month, print year, e-mail month, e-mail year.
    void JvTransparentButton5Click();
    void JvTransparentButton6Click();
    void JvTransparentButton7Click();
    void JvTransparentButton8Click();
    // "Export to Calendar App…": the ceremonies of the year shown as a
    // calendar file, saved where the user chooses.
    void ExportToCalendarApp();

    // Asks where to save a file, offering `suggested`; empty when the user
    // cancels. A file dialog; tests put their own answer.
    std::function<QString(QWidget* parent, const QString& title, const QString& suggested, const QString& filter)>
        askSaveFileName;
    // Shows a folder in the desktop's file manager; tests put their own.
    std::function<void(const QString& folder)> openFolder;

    // The loaded page, and the preview showing it while one is open.
    QTextDocument* CppWebBrowser1() const { return page_; }
    QPrintPreviewDialog* printPreview() const { return preview_; }
    // Paints the loaded page on `printer` (the preview asks for it): each
    // month whole on a sheet of its own, shrunk to fit when it must be.
    void printPage(QPrinter* printer);
    // The helper that hands a page to the mail program.
    QString mailHelperPath() const;

signals:
    // The window is closing; the main form clears CalendarOpen.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormClose();
    void createHeaderBar();
    void drawLegendPictures();
    void createWeekdayBar();
    void createCells();
    void createCommandBar();
    void setCaptions();
    void placeHeader();
    void placeCells();
    void placeWeekdays();
    // True when the text size changed.
    bool applyCellFonts(int cellWidth, int cellHeight);
    // Draws the shown month with the year data held now.
    void drawMonth();
    void navigate(const QDate& month);
    QDate today() const;

    // Export, then print or mail once the page is loaded.
    void command(bool print, bool yearMode);
    void CppWebBrowser1DocumentComplete();
    void openPrintPreview();
    void startMailHelper();
    // No mail program took the page: the user learns why and where it is.
    void mailFailed(const QString& reason);
    QString exportFile() const;
    QString settingsFile() const;

    CalendarContext ctx_;
    QDate shownMonth_;
    QDate drawnToday_;  // the day marked as today when the month was drawn

    QWidget* JvPanel1 = nullptr;  // header bar
    QWidget* JvPanel2 = nullptr;  // the month grid
    QWidget* JvPanel3 = nullptr;  // weekday bar
    QWidget* JvPanel4 = nullptr;  // command bar
    QToolButton* JvArrowButton1 = nullptr;
    QToolButton* JvArrowButton2 = nullptr;
    QComboBox* JvComboBox1 = nullptr;
    QComboBox* JvComboBox2 = nullptr;
    QMenu* JvPopupMenu1 = nullptr;
    std::array<QFrame*, 7> WeekdayPanel{};
    std::array<QLabel*, 7> WeekdayLabel{};
    std::array<DayCellLabel*, 42> DayLabel{};
    std::array<PictureLinesLabel*, 42> TimesLabel{};
    std::array<PictureLinesLabel*, 42> SpecialLabel{};
    std::array<PictureLinesLabel*, 42> TithiLabel{};
    int fontStep_ = -1;

    // The pending command: print (true) or mail, and the mail's argument.
    bool printOrMail_ = true;
    QString mailArgument_;
    QTextDocument* page_ = nullptr;
    QPrinter printer_{QPrinter::HighResolution};
    QPointer<QPrintPreviewDialog> preview_;
    // The orientation the preview opened with, and one the user chose there
    // instead, which later previews keep.
    QPageLayout::Orientation offeredOrientation_ = QPageLayout::Landscape;
    std::optional<QPageLayout::Orientation> chosenOrientation_;
};

}  // namespace kirevan
