// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

#include "core/calendar/ics_export.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace kirevan {

struct StringTables;

// What the user chose for a calendar file.
struct IcsChoice {
    IcsPeriod period;
    IcsOptions options;
};

// Asks for the period (the month or year shown, two dates, or a number of
// days from today) and the file's options; the reminder starts at the
// tray's own (`trayReminder`, 0 when it is off).
class IcsOptionsDialog : public QDialog {
    Q_OBJECT
public:
    IcsOptionsDialog(const StringTables& strings, const QDate& shownMonth, const QDate& today, int trayReminder,
                     const QString& place, QWidget* parent = nullptr);

    IcsChoice choice() const;

private:
    QDate shownMonth_, today_;
    QRadioButton* month_;
    QRadioButton* year_;
    QRadioButton* range_;
    QRadioButton* days_;
    QDateEdit* from_;
    QDateEdit* to_;
    QSpinBox* dayCount_;
    QSpinBox* alarm_;
    QSpinBox* duration_;
    QComboBox* ceremonies_;
    QLineEdit* name_;
};

}  // namespace kirevan
