// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "ui/calendar/calendar_print_mail.h"

class QComboBox;
class QMenu;
class QPrintPreviewDialog;
class QPrinter;
class QTextDocument;
class QToolButton;

namespace kirevan {

class Clock;
class MessageBoxes;
class MonthGrid;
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

// The calendar window: a header that moves by month and year, the month
// grid (MonthGrid), and a command bar whose buttons, like the grid's popup
// menu, print or e-mail the month or the year shown or save its ceremonies
// as a calendar file (CalendarPrintMail). Deleted when closed, after
// `closed`.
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

    void previousMonth();
    void nextMonth();
    // Opens the list of years on the year shown.
    void openYearList();

    // Asks where "Export to Calendar App…" saves; a file dialog, tests put
    // their own answer.
    AskSaveFileName askSaveFileName;
    // Shows its options first (the period among them); tests fill the dialog.
    AskIcsOptions askIcsOptions;
    // Shows a folder in the desktop's file manager; tests put their own.
    std::function<void(const QString& folder)> openFolder;

    // The loaded page, and the preview showing it while one is open.
    QTextDocument* exportedPage() const { return output_->exportedPage(); }
    QPrintPreviewDialog* pagePreview() const { return output_->pagePreview(); }
    void printPage(QPrinter* printer) { output_->printPage(printer); }
    QString mailHelperPath() const { return output_->mailHelperPath(); }

signals:
    // The window is closing; the main form clears CalendarOpen.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createHeaderBar();
    void drawLegendPictures();
    // The bar of commands, and the grid's popup menu that repeats them.
    QWidget* createCommandBar();
    void placeHeader();
    // Draws the shown month with the year data held now.
    void drawMonth();
    void navigate(const QDate& month);
    void previousYear();
    void nextYear();
    void openMonthList();
    void chooseMonthAt(int index);
    void chooseYearAt(int index);
    QDate today() const;

    CalendarContext ctx_;
    // Reads ctx_, so it is declared after it and goes first.
    std::unique_ptr<CalendarPrintMail> output_;
    QDate shownMonth_;
    QDate drawnToday_;  // the day marked as today when the month was drawn

    QWidget* header_ = nullptr;
    MonthGrid* grid_ = nullptr;
    QToolButton* monthButton_ = nullptr;
    QToolButton* yearButton_ = nullptr;
    QComboBox* monthList_ = nullptr;
    QComboBox* yearList_ = nullptr;
    QMenu* commandMenu_ = nullptr;
};

}  // namespace kirevan
