// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QString>
#include <functional>
#include <optional>

class QTextDocument;
class QWidget;

namespace kirevan {

struct CalendarContext;

// Asks where to save a file, offering `suggested`; empty when the user
// cancels.
using AskSaveFileName =
    std::function<QString(QWidget* parent, const QString& title, const QString& suggested, const QString& filter)>;
// The desktop's file dialog for it; ".ics" is added to a name typed without it.
QString calendarFileDialog(QWidget* parent, const QString& title, const QString& suggested, const QString& filter);

class IcsOptionsDialog;
// Shows the calendar file's options; true when the user accepted them.
using AskIcsOptions = std::function<bool(IcsOptionsDialog& dialog)>;
bool runIcsOptionsDialog(IcsOptionsDialog& dialog);

// What the calendar window does with the month or year it shows, besides
// showing it: the exported page printed through a preview or handed to the
// mail helper, and the year's ceremonies saved as a calendar file.
class CalendarPrintMail : public QObject {
    Q_OBJECT
public:
    // `context` and `window` (the parent of the preview and the dialogs)
    // outlive this object.
    CalendarPrintMail(const CalendarContext& context, QWidget* window);
    ~CalendarPrintMail() override;

    // Exports the month of `month`, or its whole year, then opens the
    // preview (print) or starts the mail helper; a failed export ends there.
    void printOrMail(const QDate& month, bool wholeYear, bool print);
    // The ceremonies of the period and with the options `options` asks
    // for (the month shown, its year, ...) as a calendar file, saved where
    // `ask` says.
    void exportCalendarFile(const QDate& shownMonth, const AskIcsOptions& options, const AskSaveFileName& ask);

    // Shows a folder in the desktop's file manager (where the unmailed page
    // lies), when the user asks for it.
    std::function<void(const QString& folder)> openFolder;

    // The exported page as loaded for printing, and the preview showing it
    // while one is open.
    QTextDocument* exportedPage() const { return page_; }
    QPrintPreviewDialog* pagePreview() const { return preview_; }
    // Paints the loaded page on `printer` (the preview asks for it): each
    // month whole on a sheet of its own, shrunk to fit when it must be.
    void printPage(QPrinter* printer);
    // The helper that hands a page to the mail program.
    QString mailHelperPath() const;

private:
    void openPrintPreview();
    void startMailHelper();
    // No mail program took the page: the user learns why and where it is.
    void mailFailed(const QString& reason);
    QString exportFile() const;
    QString settingsFile() const;

    const CalendarContext& ctx_;
    QWidget* window_;
    QString mailTitle_;  // the page's title, with the space the helper expects before it
    QTextDocument* page_ = nullptr;
    QPrinter printer_{QPrinter::HighResolution};
    QPointer<QPrintPreviewDialog> preview_;
    // The orientation the preview opened with, and one the user chose there
    // instead, which later previews keep.
    QPageLayout::Orientation offeredOrientation_ = QPageLayout::Landscape;
    std::optional<QPageLayout::Orientation> chosenOrientation_;
};

}  // namespace kirevan
