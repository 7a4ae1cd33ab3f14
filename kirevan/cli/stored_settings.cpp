// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stored_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/run_command.h"
#include "core/settings/settings_store.h"
#include "core/text/language_file.h"

namespace kirevan::cli {
namespace {

// Why a settings file that is there cannot be read; empty when it can be,
// or when there is none (its defaults are then the settings).
QString unreadableBecause(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return errno == ENOENT ? QString() : QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return QString::fromLocal8Bit(std::strerror(EISDIR));
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return QString::fromLocal8Bit(std::strerror(errno));
    char byte;
    const bool failed = ::read(fd, &byte, 1) < 0;
    const int readErrno = errno;
    ::close(fd);
    return failed ? QString::fromLocal8Bit(std::strerror(readErrno)) : QString();
}

}  // namespace

QString programFolder() {
    // The running program's own file, also when it was started by a link.
    static const QString folder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    return folder;
}

CountryList shippedCountries() {
    return CountryList::load(QDir(programFolder()).filePath(QStringLiteral("countrylist.csv")));
}

SettingsModel storedSettings() {
    const SettingsStore store;
    const QString reason = unreadableBecause(store.filePath());
    if (!reason.isEmpty())
        throw Failure{QStringLiteral("cannot read the settings file %1: %2").arg(store.filePath(), reason)};
    const CountryList countries = shippedCountries();
    SettingsModel model(countries);
    ReadSettings(store, countries, model);
    return model;
}

StringTables storedStrings(const SettingsModel& model) {
    StringTables strings = StringTables::english();
    CaptionTable captions = CaptionTable::english();
    const LanguageLoad language = loadLanguage(programFolder(), model.main.LanguageName, captions, strings);
    if (!language.ok()) {
        const QString detail = language.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(language.detail);
        std::fprintf(stderr, "kirevan-cli: %s%s\n", qPrintable(language.message), qPrintable(detail));
    }
    return strings;
}

}  // namespace kirevan::cli
