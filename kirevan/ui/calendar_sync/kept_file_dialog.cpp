// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendar_sync/kept_file_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/calendar_sync/kept_calendar_file.h"
#include "core/files/user_folders.h"
#include "core/text/string_tables.h"

namespace kirevan {

// Shows the settings of the kept calendar file and hands each change on at once. A changed field,
// a chosen file or the stop button leads to apply(), which builds complete settings from the
// fields and gives them to kept_; showState() then fills the fields again from what kept_ holds.
// The dialog has no copy of the settings, and it holds kept_ and the strings by reference, so both
// must outlive it. A status change in kept_ also runs showState(), which keeps an open dialog
// current.
KeptFileDialog::KeptFileDialog(KeptCalendarFile& kept, const StringTables& strings, AskFile askFile, QWidget* parent)
    : QDialog(parent), kept_(kept), strings_(strings), askFile_(std::move(askFile)) {
    setObjectName(QStringLiteral("KeptFileDialog"));
    // The dialog deletes itself when closed, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(strings.text(Text::KeptFileTitle));
    auto* layout = new QVBoxLayout(this);
    auto* explained = new QLabel(strings.text(Text::KeptFileExplained), this);
    explained->setWordWrap(true);
    layout->addWidget(explained);

    path_ = new QLabel(this);
    path_->setObjectName(QStringLiteral("KeptFilePath"));
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path_->setWordWrap(true);
    auto* choose = new QPushButton(strings.text(Text::KeptFileChoose), this);
    choose->setObjectName(QStringLiteral("KeptFileChoose"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(path_, 1);
    fileRow->addWidget(choose);
    layout->addLayout(fileRow);

    auto* form = new QFormLayout;
    alarm_ = new QSpinBox(this);
    alarm_->setObjectName(QStringLiteral("AlarmMinutes"));
    // Below 0: the tray's own reminder, as the file's default.
    alarm_->setRange(-1, kIcsMaxAlarmMinutes);
    // A spin box shows this text in place of its minimum, here -1.
    alarm_->setSpecialValueText(strings.text(Text::AsTheTraysReminder));
    duration_ = new QSpinBox(this);
    duration_->setObjectName(QStringLiteral("EventMinutes"));
    duration_->setRange(1, kIcsMaxDurationMinutes);
    ceremonies_ = new QComboBox(this);
    ceremonies_->setObjectName(QStringLiteral("Ceremonies"));
    // Each item carries its enum value, so apply() and showState() do not depend on the items'
    // order.
    ceremonies_->addItem(strings.text(Text::BothCeremonies), static_cast<int>(IcsCeremonies::Both));
    ceremonies_->addItem(strings.text(Text::SunriseOnly), static_cast<int>(IcsCeremonies::Sunrise));
    ceremonies_->addItem(strings.text(Text::SunsetOnly), static_cast<int>(IcsCeremonies::Sunset));
    form->addRow(strings.text(Text::AlarmMinutesBefore), alarm_);
    form->addRow(strings.text(Text::EventMinutes), duration_);
    form->addRow(strings.text(Text::WhichCeremonies), ceremonies_);
    layout->addLayout(form);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("KeptFileStatus"));
    status_->setWordWrap(true);
    layout->addWidget(status_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A button of the reset role does not close the dialog, so the user sees the new state.
    stop_ = buttons->addButton(strings.text(Text::KeptFileStop), QDialogButtonBox::ResetRole);
    stop_->setObjectName(QStringLiteral("KeptFileStop"));
    layout->addWidget(buttons);

    connect(choose, &QPushButton::clicked, this, &KeptFileDialog::chooseFile);
    connect(stop_, &QPushButton::clicked, this, &KeptFileDialog::stopKeeping);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The path is read when a field changes, not when the dialog opens, so an option goes with the
    // file chosen last.
    const auto applyOptions = [this] { apply(kept_.settings().path); };
    connect(alarm_, &QSpinBox::valueChanged, this, applyOptions);
    connect(duration_, &QSpinBox::valueChanged, this, applyOptions);
    connect(ceremonies_, &QComboBox::currentIndexChanged, this, applyOptions);
    connect(&kept_, &KeptCalendarFile::statusChanged, this, &KeptFileDialog::showState);
    // Needs all the widgets above, since it fills every field and the status line.
    showState();
}

void KeptFileDialog::chooseFile() {
    const QString now = kept_.settings().path;
    const QString suggested = now.isEmpty() ? QDir(documentsFolder()).filePath(QStringLiteral("Kirevan.ics")) : now;
    const QString file = askFile_(this, strings_.text(Text::KeptFileTitle), suggested);
    // An empty answer means the user cancelled; passed on to apply(), it would stop the keeping
    // instead.
    if (!file.isEmpty()) apply(file);
}

// An empty path stands for no file; the options in the fields are still handed over with it.
void KeptFileDialog::stopKeeping() { apply(QString()); }

void KeptFileDialog::apply(const QString& path) {
    KeptFileSettings s;
    s.path = path;
    // At -1 the option stays unset, which showState() turns back into -1. A 0 is a real value and
    // is stored.
    if (alarm_->value() >= 0) s.options.alarmMinutes = alarm_->value();
    s.options.durationMinutes = duration_->value();
    s.options.ceremonies = static_cast<IcsCeremonies>(ceremonies_->currentData().toInt());
    const QString failure = kept_.setSettings(s);
    showState();
    // Comes after showState(), which writes the status line itself and would replace the failure's
    // text.
    if (!failure.isEmpty()) status_->setText(failure);
}

void KeptFileDialog::showState() {
    const KeptFileSettings s = kept_.settings();
    {
        // Without the blockers, setting the first field would call apply() while the others still
        // show old values, and those would overwrite the settings being shown.
        const QSignalBlocker a(alarm_), d(duration_), c(ceremonies_);
        alarm_->setValue(s.options.alarmMinutes.value_or(-1));
        duration_->setValue(s.options.durationMinutes);
        ceremonies_->setCurrentIndex(ceremonies_->findData(static_cast<int>(s.options.ceremonies)));
    }
    path_->setText(QDir::toNativeSeparators(s.path));
    stop_->setEnabled(!s.path.isEmpty());
    const KeptFileStatus& st = kept_.status();
    const QLocale locale;
    QString text;
    // The order decides: without a file, an old error or time is not shown, and an error goes
    // before the time of an earlier successful writing.
    if (s.path.isEmpty()) text = strings_.text(Text::KeptFileNone);
    else if (!st.error.isEmpty())
        text = strings_.text(Text::KeptFileFailed).arg(locale.toString(st.failed, QLocale::ShortFormat), st.error);
    else if (st.written.isValid())
        text = strings_.text(Text::KeptFileWritten).arg(locale.toString(st.written, QLocale::ShortFormat));
    else text = strings_.text(Text::KeptFileNotYet);
    status_->setText(text);
}

}  // namespace kirevan
