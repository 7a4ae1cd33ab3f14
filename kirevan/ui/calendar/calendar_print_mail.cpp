// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendar/calendar_print_mail.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QTextDocument>
#include <QUrl>

#include "core/calendar/calendar_day.h"
#include "core/calendar/calendar_export.h"
#include "core/calendar/export_folder.h"
#include "core/calendar/ics_export.h"
#include "core/calendar/year_data_cache.h"
#include "core/files/user_folders.h"
#include "core/settings/settings_model.h"
#include "core/settings/settings_store.h"
#include "core/text/string_tables.h"
#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "core/tray/web_addresses.h"
#include "platform/message_boxes.h"
#include "ui/calendar/calendar_print_layout.h"
#include "ui/calendar/calendar_window.h"
#include "ui/calendar/ics_options_dialog.h"
#include "ui/calendar/mail_helper_process.h"

namespace kirevan {
namespace {

// The page as the print view lays it out. A browser spreads the seven
// columns of 10 % over the whole table; Qt's rich text leaves the other
// 30 % empty and squeezes the times, so the view gets an even share per
// column. The file itself, which the mail program gets, stays as written.
QString printableHtml(const QByteArray& page) {
    return QString::fromUtf8(page).replace(QLatin1String("<TD WIDTH=\"10%\""), QLatin1String("<TD WIDTH=\"14.28%\""));
}

}  // namespace

QString calendarFileDialog(QWidget* parent, const QString& title, const QString& suggested, const QString& filter) {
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

CalendarPrintMail::CalendarPrintMail(const CalendarContext& context, QWidget* window) : ctx_(context), window_(window) {
    openFolder = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    // Stands in for the hidden web view: the exported page, loaded.
    page_ = new QTextDocument(this);
    page_->setObjectName(QStringLiteral("CppWebBrowser1"));
}

CalendarPrintMail::~CalendarPrintMail() {
    if (preview_) preview_->disconnect(this);
    // A mail helper still running finishes on its own.
    for (MailHelperProcess* helper : findChildren<MailHelperProcess*>(Qt::FindDirectChildrenOnly)) helper->release();
}

bool runIcsOptionsDialog(IcsOptionsDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

void CalendarPrintMail::exportCalendarFile(const QDate& shownMonth, const AskIcsOptions& options,
                                           const AskSaveFileName& ask) {
    const SettingsModel& m = ctx_.settings;
    IcsOptionsDialog dialog(ctx_.strings, shownMonth, dateOf(ctx_.clock.now()),
                            m.ticks.ticked(Item::KirevanReminderYes1) ? m.main.ReminderInterval : 0,
                            m.main.LocationName, window_);
    if (!options(dialog)) return;
    const IcsChoice choice = dialog.choice();
    const QString period = icsPeriodName(choice.period);
    const QString suggested = QDir(documentsFolder()).filePath(icsFileName(m.main.LocationName, period));
    const IcsRequest request = icsRequest(m, ctx_.strings, choice.period.first, choice.period.last,
                                          QDateTime::currentDateTimeUtc(), choice.options);
    if (icsCalendar(request).events == 0) {
        // Said before a file is chosen: there would be nothing to save.
        ctx_.boxes.plain(noCeremoniesMessage(request, ctx_.strings, period));
        return;
    }
    const QString file =
        ask(window_, ctx_.strings.text(Text::ExportToCalendarApp), suggested, ctx_.strings.text(Text::CalendarFiles));
    if (file.isEmpty()) return;
    const IcsWriteResult result = writeIcsFile(request, file);
    const QString shown = QDir::toNativeSeparators(file);
    if (!result.ok) {
        ctx_.boxes.error(ctx_.strings.text(Text::CalendarFileNotSaved).arg(shown, result.error));
        return;
    }
    ctx_.boxes.plain(ctx_.strings.text(Text::CalendarFileSaved).arg(QString::number(result.events), period, shown));
}

QString CalendarPrintMail::exportFile() const { return ctx_.exportFile.isEmpty() ? exportFilePath() : ctx_.exportFile; }

QString CalendarPrintMail::settingsFile() const {
    return ctx_.settingsFile.isEmpty() ? SettingsStore::userFilePath() : ctx_.settingsFile;
}

QString CalendarPrintMail::mailHelperPath() const {
    return QDir(ctx_.programFolder).filePath(QStringLiteral("calpost"));
}

void CalendarPrintMail::printOrMail(const QDate& month, bool wholeYear, bool print) {
    // Waits for a computation of the year still running: never the data of
    // an older place.
    ctx_.cache.LoadYearTables(month.year(), false);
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
    const ExportResult result = ExportCalendar({month, wholeYear, print, site, QLocale()}, sources, file);
    if (!result.ok()) {
        // Nothing is printed or mailed after a failed export: what the file
        // holds then is an older page.
        if (result.status == ExportResult::Status::FolderError) ctx_.boxes.error(result.message);
        else ctx_.boxes.plain(result.message);
        return;
    }
    mailTitle_ = QLatin1Char(' ') + result.title;
    page_->setHtml(printableHtml(result.page));
    if (print) {
        openPrintPreview();
    } else {
        startMailHelper();
        page_->clear();
    }
}

void CalendarPrintMail::openPrintPreview() {
    if (preview_) preview_->close();
    // The orientation the page fits best, unless the user chose one in an
    // earlier preview of this window.
    offeredOrientation_ = chosenOrientation_.value_or(CalendarPrintLayout::fittingOrientation(*page_, printer_));
    printer_.setPageOrientation(offeredOrientation_);
    // The title of a PDF, and the name a print to file suggests: the page's
    // own title, which is not translated either.
    const QString title = QStringLiteral("My Kirevan Calendar for") + mailTitle_;
    printer_.setDocName(title);
    // After a print to a file the printer keeps that file's name: this page
    // is offered a name of its own, in the folder chosen then, so a year
    // never goes over the month printed before it.
    if (!printer_.outputFileName().isEmpty()) {
        const QString name = QString(title).replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(".pdf");
        printer_.setOutputFileName(QFileInfo(printer_.outputFileName()).dir().filePath(name));
    }
    preview_ = new QPrintPreviewDialog(&printer_, window_);
    preview_->setObjectName(QStringLiteral("PrintPreview"));
    preview_->setAttribute(Qt::WA_DeleteOnClose);
    preview_->setWindowTitle(window_->windowTitle());
    connect(preview_, &QPrintPreviewDialog::paintRequested, this, &CalendarPrintMail::printPage);
    connect(preview_, &QDialog::finished, this, [this] {
        const QPageLayout::Orientation shown = printer_.pageLayout().orientation();
        if (shown != offeredOrientation_) chosenOrientation_ = shown;
        page_->clear();
    });
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        preview_->resize(screen->availableGeometry().size() * 0.8);
    preview_->open();
}

void CalendarPrintMail::printPage(QPrinter* printer) {
    // Without a page header or footer: the page carries its own title and
    // footer line.
    const CalendarPrintLayout layout(*page_, printer, printer->pageRect(QPrinter::DevicePixel).size());
    if (!layout.print(printer))
        ctx_.boxes.warning(ctx_.strings.text(Text::PrintingFailedCaption), ctx_.strings.text(Text::PrintingFailed));
}

void CalendarPrintMail::startMailHelper() {
    // By its full path and with its argument as one word: no shell, and
    // nothing from the page or its title can change what runs. The window
    // does not wait; the helper's answer comes when it ends.
    auto* helper = new MailHelperProcess(ctx_.strings, this);
    connect(helper, &MailHelperProcess::failed, this, &CalendarPrintMail::mailFailed);
    helper->start(mailHelperPath(), mailTitle_);
}

void CalendarPrintMail::mailFailed(const QString& reason) {
    const QString page = exportFile();
    const QString text = ctx_.strings.text(Text::MailNotOpened).arg(reason) + QLatin1String("\n\n") +
                         ctx_.strings.text(Text::CalendarPageKept).arg(QDir::toNativeSeparators(page));
    if (ctx_.boxes.offer(text, ctx_.strings.text(Text::OpenFolder))) openFolder(QFileInfo(page).absolutePath());
}

}  // namespace kirevan
