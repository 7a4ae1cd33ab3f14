// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QTimeZone>
#include <optional>

namespace kirevan::cli {

// Every zone name of the system's time-zone database, the links among them
// (Asia/Calcutta, US/Eastern, GMT+0) included, sorted, each once.
const QStringList& systemZoneNames();

// The zone of that name, when the system's database has it; only a name of
// the database is opened, never another path.
std::optional<QTimeZone> systemZone(const QString& name);

}  // namespace kirevan::cli
