// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendar/ics_options_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text/string_tables.h"

namespace kirevan {

// Builds the form that asks which days go into a calendar file and with what options, then reads
// the answers back as one IcsChoice. The constructor gives each input its limits and a starting
// value, so choice() finds an answer even when the user touches nothing. The four period buttons
// share the dialog as parent and therefore exclude one another; choice() tests three of them and
// takes the year for what remains. The shown month and today are kept from construction, so the
// periods do not shift while the dialog is open.
IcsOptionsDialog::IcsOptionsDialog(const StringTables& strings, const QDate& shownMonth, const QDate& today,
                                   int trayReminder, const QString& place, QWidget* parent)
    : QDialog(parent), shownMonth_(shownMonth), today_(today) {
    setObjectName(QStringLiteral("IcsOptionsDialog"));
    setWindowTitle(strings.text(Text::CalendarFileOptions));
    auto* layout = new QVBoxLayout(this);

    auto* periods = new QGridLayout;
    const QString monthName = QLocale().standaloneMonthName(shownMonth.month(), QLocale::LongFormat) +
                              QLatin1Char(' ') + QString::number(shownMonth.year());
    month_ = new QRadioButton(strings.text(Text::PeriodMonthShown).arg(monthName), this);
    year_ = new QRadioButton(strings.text(Text::PeriodYearShown).arg(shownMonth.year()), this);
    range_ = new QRadioButton(strings.text(Text::PeriodFromTo), this);
    days_ = new QRadioButton(strings.text(Text::PeriodNextDays), this);
    from_ = new QDateEdit(shownMonth, this);
    // One month on and one day back: a shownMonth of 1 February 2024 becomes 1 March, then 29
    // February.
    to_ = new QDateEdit(shownMonth.addMonths(1).addDays(-1), this);
    for (QDateEdit* e : {from_, to_}) e->setCalendarPopup(true);
    dayCount_ = new QSpinBox(this);
    // The range must be set before the value: a spin box starts with a maximum of 99 and would cut
    // 400 down to it. The lower limit of 1 keeps the period from being empty.
    dayCount_->setRange(1, kIcsMaxDays);
    dayCount_->setValue(400);
    // Named for tests, which fill the dialog.
    month_->setObjectName(QStringLiteral("PeriodMonth"));
    range_->setObjectName(QStringLiteral("PeriodRange"));
    days_->setObjectName(QStringLiteral("PeriodDays"));
    from_->setObjectName(QStringLiteral("PeriodFrom"));
    to_->setObjectName(QStringLiteral("PeriodTo"));
    dayCount_->setObjectName(QStringLiteral("DayCount"));
    periods->addWidget(month_, 0, 0, 1, 4);
    periods->addWidget(year_, 1, 0, 1, 4);
    periods->addWidget(range_, 2, 0);
    periods->addWidget(from_, 2, 1);
    periods->addWidget(new QLabel(strings.text(Text::PeriodTo), this), 2, 2);
    periods->addWidget(to_, 2, 3);
    periods->addWidget(days_, 3, 0);
    periods->addWidget(dayCount_, 3, 1);
    year_->setChecked(true);
    layout->addLayout(periods);

    auto* form = new QFormLayout;
    alarm_ = new QSpinBox(this);
    // 0 is allowed here, as it is what arrives when the tray reminder is off; a reminder above the
    // maximum is cut to it.
    alarm_->setRange(0, kIcsMaxAlarmMinutes);
    alarm_->setValue(trayReminder);
    duration_ = new QSpinBox(this);
    duration_->setRange(1, kIcsMaxDurationMinutes);
    duration_->setValue(IcsOptions().durationMinutes);
    ceremonies_ = new QComboBox(this);
    // The enum value travels as item data, so choice() depends neither on the order of the entries
    // nor on their translated text.
    ceremonies_->addItem(strings.text(Text::BothCeremonies), static_cast<int>(IcsCeremonies::Both));
    ceremonies_->addItem(strings.text(Text::SunriseOnly), static_cast<int>(IcsCeremonies::Sunrise));
    ceremonies_->addItem(strings.text(Text::SunsetOnly), static_cast<int>(IcsCeremonies::Sunset));
    name_ = new QLineEdit(this);
    // A placeholder is only displayed, text() does not return it. Trimming drops the space left at
    // the end when the place is empty.
    name_->setPlaceholderText((QStringLiteral("Kirevan ") + place).trimmed());
    alarm_->setObjectName(QStringLiteral("AlarmMinutes"));
    duration_->setObjectName(QStringLiteral("EventMinutes"));
    ceremonies_->setObjectName(QStringLiteral("Ceremonies"));
    name_->setObjectName(QStringLiteral("CalendarName"));
    form->addRow(strings.text(Text::AlarmMinutesBefore), alarm_);
    form->addRow(strings.text(Text::EventMinutes), duration_);
    form->addRow(strings.text(Text::WhichCeremonies), ceremonies_);
    form->addRow(strings.text(Text::CalendarNameLabel), name_);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

IcsChoice IcsOptionsDialog::choice() const {
    IcsChoice c;
    if (month_->isChecked()) {
        // Rebuilt from year and month, so a shownMonth of 15 March still gives 1 to 31 March.
        const QDate first(shownMonth_.year(), shownMonth_.month(), 1);
        c.period = {first, first.addMonths(1).addDays(-1)};
    } else if (range_->isChecked()) {
        // Dates given the wrong way round still mean the days between them.
        const QDate first = std::min(from_->date(), to_->date());
        // Both ends count, hence the minus one: with a limit of 10 days, a period from 1 March
        // ends on 10 March at the latest. Two equal dates give a period of one day.
        c.period = {first, std::min(std::max(from_->date(), to_->date()), first.addDays(kIcsMaxDays - 1))};
    } else if (days_->isChecked()) {
        c.period = rollingPeriod(today_, dayCount_->value());
    } else {
        c.period = {QDate(shownMonth_.year(), 1, 1), QDate(shownMonth_.year(), 12, 31)};
    }
    c.options.alarmMinutes = alarm_->value();
    c.options.durationMinutes = duration_->value();
    c.options.ceremonies = static_cast<IcsCeremonies>(ceremonies_->currentData().toInt());
    // A name of blanks only comes out empty, the same as a field left untouched.
    c.options.calendarName = name_->text().trimmed();
    return c;
}

}  // namespace kirevan
