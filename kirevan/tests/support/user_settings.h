// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The settings file that in-process tests share; the test main points
// XDG_CONFIG_HOME at a folder of its own.

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace kirevan::testing {

inline QString settingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Orvanel/Kirevan.ini");
}

}  // namespace kirevan::testing
