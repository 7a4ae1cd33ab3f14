// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose_arguments.h"

#include <QUrl>

namespace calpost {
namespace {

// Thunderbird reads -compose as key=value pairs split at commas, where a
// quote right after "=" opens a raw value that ends at a quote followed by a
// comma; values without quotes are URI-decoded. A percent-encoded value holds
// no comma, quote or equals sign, so whatever the subject or the folder name
// contains, it stays one value and cannot end early or add a field (such as
// an attachment).
QString encoded(const QString& value, const QByteArray& keep = {}) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value, keep));
}

}  // namespace

QStringList thunderbirdArguments(const CalendarMessage& message, const QString& bodyFile) {
    const QString fields = QStringLiteral("to=") + encoded(message.to) + QStringLiteral(",subject=") +
                           encoded(message.subject) + QStringLiteral(",format=html,message=") + encoded(bodyFile, "/");
    return {QStringLiteral("-compose"), fields};
}

QStringList xdgEmailArguments(const CalendarMessage& message, const QString& attachment) {
    // The placeholder is not an address, so it must go with --to: as a plain
    // argument xdg-email takes only words with an "@" and refuses the rest.
    return {QStringLiteral("--utf8"), QStringLiteral("--to"),     message.to, QStringLiteral("--subject"),
            message.subject,          QStringLiteral("--attach"), attachment};
}

}  // namespace calpost
