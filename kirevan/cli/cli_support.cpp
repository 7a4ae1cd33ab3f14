// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_support.h"

#include "core/text/language_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/location/country_list.h"
#include "core/settings/settings_store.h"

namespace kirevan::cli {
namespace {

// The first error met while writing standard output.
int outputErrno = 0;

void printError(const QString& message) {
    std::fprintf(stderr, "kirevan-cli: %s\n", message.toUtf8().constData());
}

std::optional<double> inRange(const char* what, const QString& text, double limit) {
    const std::optional<double> v = number(text);
    if (!v) {
        usageError(QStringLiteral("%1 '%2' is not a number").arg(QLatin1String(what), text));
        return std::nullopt;
    }
    if (std::fabs(*v) > limit) {
        usageError(QStringLiteral("%1 %2 is out of range (-%3 to %3)")
                       .arg(QLatin1String(what), text, QString::number(limit)));
        return std::nullopt;
    }
    return v;
}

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

int usageError(const QString& message) {
    usage();
    printError(message);
    return kUsageError;
}

int runCommand(const std::function<int()>& command) {
    int code = 0;
    try {
        code = command();
    } catch (const Failure& f) {
        printError(f.message);
        code = f.exitCode;
    }
    if (std::fflush(stdout) != 0 && outputErrno == 0) outputErrno = errno;
    if (std::ferror(stdout) && outputErrno == 0) outputErrno = EIO;
    if (outputErrno != 0) {
        printError(QStringLiteral("cannot write the output: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(outputErrno))));
        if (code == 0) code = 1;
    }
    return code;
}

std::optional<double> number(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> latitude(const QString& text) { return inRange("latitude", text, 90); }
std::optional<double> longitude(const QString& text) { return inRange("longitude", text, 180); }
std::optional<double> zone(const QString& text) { return inRange("time zone", text, 14); }

void print(const QString& line) {
    if (std::printf("%s\n", line.toUtf8().constData()) < 0 && outputErrno == 0) outputErrno = errno;
}

void printField(const QString& key, const QString& value) {
    QString flat = value;
    for (QChar& c : flat) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x85 || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    print(key + QLatin1Char('=') + flat);
}

QString programFolder() { return QCoreApplication::applicationDirPath(); }

SettingsModel storedSettings() {
    const SettingsStore store;
    const QString reason = unreadableBecause(store.filePath());
    if (!reason.isEmpty())
        throw Failure{QStringLiteral("cannot read the settings file %1: %2").arg(store.filePath(), reason)};
    const CountryList countries =
        CountryList::load(QDir(programFolder()).absoluteFilePath(QStringLiteral("countrylist.csv")));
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
