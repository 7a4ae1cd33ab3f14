// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "calendar_message.h"

namespace calpost {

// `thunderbird -compose <fields>`: the recipient, the subject, an HTML body
// read from `bodyFile`.
QStringList thunderbirdArguments(const CalendarMessage& message, const QString& bodyFile);

// `xdg-email` for any other mail program: xdg-email has no HTML body, so the
// page goes as an attachment.
QStringList xdgEmailArguments(const CalendarMessage& message, const QString& attachment);

}  // namespace calpost
