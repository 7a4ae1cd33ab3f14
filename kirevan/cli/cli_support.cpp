// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "core/location/country_list.h"
#include "core/settings/settings_store.h"

namespace kirevan::cli {

std::optional<double> number(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

void print(const QString& line) { std::printf("%s\n", line.toUtf8().constData()); }

QString programFolder() { return QCoreApplication::applicationDirPath(); }

SettingsModel storedSettings() {
    const CountryList countries =
        CountryList::load(QDir(programFolder()).absoluteFilePath(QStringLiteral("countrylist.csv")));
    SettingsModel model(countries);
    ReadSettings(SettingsStore(), countries, model);
    return model;
}

LibraryOutputToStderr::LibraryOutputToStderr() {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    if (saved_ >= 0) dup2(STDERR_FILENO, STDOUT_FILENO);
}

LibraryOutputToStderr::~LibraryOutputToStderr() {
    std::fflush(stdout);
    if (saved_ >= 0) {
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    std::fputc('\n', stderr);  // the library ends no line
}

}  // namespace kirevan::cli
