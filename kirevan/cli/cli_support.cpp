// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_support.h"

#include "core/text/language_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/calendar/month_navigation.h"
#include "core/location/country_list.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_store.h"

namespace kirevan::cli {
namespace {

// The first error met while writing standard output.
int outputErrno = 0;
// Set by setCommandName and used in messages and the hint; while it is empty, the hint names plain
// kirevan-cli --help.
QString currentCommand;

void printError(const QString& message) { std::fprintf(stderr, "kirevan-cli: %s\n", message.toUtf8().constData()); }

void printHint() {
    const QString command = currentCommand.isEmpty() ? QString() : QLatin1Char(' ') + currentCommand;
    std::fprintf(stderr, "Try 'kirevan-cli%s --help'.\n", command.toUtf8().constData());
}

// Call this straight after the failed write, before another call can change errno. Only the first
// error is kept, and EIO stands in when errno is 0.
void noteOutputError() {
    if (outputErrno == 0) outputErrno = errno != 0 ? errno : EIO;
}

// Reports a bad value itself, so a caller given nullopt need not print anything more. The limits
// are included: 90 passes as a latitude, 90.5 does not.
std::optional<double> inRange(const char* what, const QString& text, double limit) {
    const std::optional<double> v = number(text);
    if (!v) {
        usageError(QStringLiteral("%1 '%2' is not a number").arg(QLatin1String(what), text));
        return std::nullopt;
    }
    if (std::fabs(*v) > limit) {
        usageError(
            QStringLiteral("%1 %2 is out of range (-%3 to %3)").arg(QLatin1String(what), text, QString::number(limit)));
        return std::nullopt;
    }
    return v;
}

bool looksNegativeNumber(const QString& text) {
    return text.size() > 1 && text[0] == QLatin1Char('-') && (text[1].isDigit() || text[1] == QLatin1Char('.'));
}

// Counts seconds from midnight of Julian day 0, not from 1970; isoUtc turns them back with the
// same base. Zones east of Greenwich are subtracted: 5.75 hours takes off 20700 seconds.
qint64 utcSeconds(DateTime wallClock, double zoneHours) {
    const DateParts p = DecodeDateTime(wallClock);
    const qint64 local = QDate(p.year, p.month, p.day).toJulianDay() * 86400 + p.hour * 3600 + p.minute * 60 + p.second;
    return local - std::llround(zoneHours * 3600);
}

}  // namespace

void setCommandName(const QString& name) { currentCommand = name; }
const QString& commandName() { return currentCommand; }

// For code that returns an exit status itself; refuse reaches the same text by throwing to
// runCommand.
int usageError(const QString& message) {
    printError(message);
    printHint();
    return kUsageError;
}

void refuse(const QString& message) { throw Failure{message, kUsageError}; }

// Turns a Failure into its message and exit code; other exceptions pass through. The output is
// checked last, since buffered text may fail only when it is flushed.
int runCommand(const std::function<int()>& command) {
    int code = 0;
    try {
        code = command();
    } catch (const Failure& f) {
        if (f.exitCode == kUsageError) {
            usageError(f.message);
        } else {
            printError(f.message);
        }
        code = f.exitCode;
    }
    if (std::fflush(stdout) != 0) noteOutputError();
    // A write that failed outside printBytes may leave only the stream's error flag, with its
    // errno long gone, so EIO is reported.
    if (std::ferror(stdout) && outputErrno == 0) outputErrno = EIO;
    if (outputErrno == EPIPE) {
        // The reader went away (a parent that ignores SIGPIPE left it so):
        // end as the signal would have ended us, without a word.
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
    }
    if (outputErrno != 0) {
        printError(
            QStringLiteral("cannot write the output: %1").arg(QString::fromLocal8Bit(std::strerror(outputErrno))));
        // A failure code from the command is kept; only a success turns into 1 when output was
        // lost.
        if (code == 0) code = 1;
    }
    return code;
}

// Names and values are stored as text, so nothing points into optionSets once the constructor
// ends. The sets are searched in order and the first match counts. Positionals are gathered
// without a limit; a command sets its own through allowPositionals.
Arguments::Arguments(const QStringList& args, std::initializer_list<std::initializer_list<CommandOption>> optionSets) {
    const auto find = [&](const QString& name) -> const CommandOption* {
        for (const auto& set : optionSets)
            for (const CommandOption& o : set)
                if (name == QLatin1String(o.name)) return &o;
        return nullptr;
    };
    bool optionsEnded = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-") ||
            looksNegativeNumber(arg)) {
            positionals_ << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const qsizetype equals = arg.startsWith(QLatin1String("--")) ? arg.indexOf(QLatin1Char('=')) : -1;
        const QString name = equals < 0 ? arg : arg.left(equals);
        const CommandOption* option = find(name);
        if (!option) refuse(QStringLiteral("%1 does not take '%2'").arg(currentCommand, name));
        if (has(option->name)) refuse(QStringLiteral("%1 is given twice").arg(name));
        QString value;
        if (option->takesValue) {
            if (equals >= 0) {
                value = arg.mid(equals + 1);
            } else {
                if (i + 1 >= args.size()) refuse(QStringLiteral("%1 needs a value").arg(name));
                value = args[++i];
            }
        } else if (equals >= 0) {
            refuse(QStringLiteral("%1 takes no value").arg(name));
        }
        options_.append({name, value});
    }
}

bool Arguments::has(const char* name) const {
    for (const auto& o : options_)
        if (o.first == QLatin1String(name)) return true;
    return false;
}

std::optional<QString> Arguments::value(const char* name) const {
    for (const auto& o : options_)
        if (o.first == QLatin1String(name)) return o.second;
    return std::nullopt;
}

// The first word too many is the one named: with most at 1 and three words given, that is
// positionals_[1].
void Arguments::allowPositionals(int most) const {
    if (positionals_.size() > most) refuse(QStringLiteral("unexpected argument '%1'").arg(positionals_[most]));
}

Format outputFormat(const Arguments& args) {
    const std::optional<QString> format = args.value("--format");
    if (format && args.has("--json")) refuse(QStringLiteral("give --format or --json, not both"));
    // An empty optional compares unequal to any text, so a missing --format falls through to the
    // next line and means text.
    if (args.has("--json") || format == QLatin1String("json")) return Format::Json;
    if (!format || *format == QLatin1String("text")) return Format::Text;
    if (*format == QLatin1String("tsv")) return Format::Tsv;
    refuse(QStringLiteral("--format '%1' is none of text, tsv, json").arg(*format));
}

std::optional<double> number(const QString& text) {
    bool ok = false;
    // The C locale keeps the point as the decimal mark whatever the user's language. Qt also reads
    // inf and nan as numbers, hence the isfinite check.
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> latitude(const QString& text) { return inRange("latitude", text, 90); }
std::optional<double> longitude(const QString& text) { return inRange("longitude", text, 180); }
std::optional<double> zone(const QString& text) { return inRange("time zone", text, 14); }

void printBytes(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    // Fewer bytes written than asked means an error. It is noted, not thrown, and runCommand
    // reports it at the end.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size())) noteOutputError();
}

void print(const QString& line) { printBytes(line.toUtf8() + '\n'); }

// Line breaks of several kinds become spaces, so one field stays on one line; a CR LF pair leaves
// two spaces. Tabs are kept.
void printField(const QString& key, const QString& value) {
    QString flat = value;
    for (QChar& c : flat) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x85 || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    print(key + QLatin1Char('=') + flat);
}

// Indented JSON from Qt already ends in a newline, so this goes around print, which would add
// another.
void printJson(const QJsonObject& object) { printBytes(QJsonDocument(object).toJson(QJsonDocument::Indented)); }
void printJson(const QJsonArray& array) { printBytes(QJsonDocument(array).toJson(QJsonDocument::Indented)); }

// Each tab, control character or line separator becomes one space, so a value can start neither a
// new column nor a new row.
QString tsvField(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    return text;
}

// The zone is rounded to whole minutes first and the sign taken from that total: -0.5 is -30
// minutes and gives -00:30, a sign the hour part alone would lose.
QString offsetText(double zoneHours) {
    const long minutes = std::lround(zoneHours * 60);
    const long a = std::labs(minutes);
    return QString::asprintf("%c%02ld:%02ld", minutes < 0 ? '-' : '+', a / 60, a % 60);
}

QString isoLocal(DateTime wallClock, double zoneHours) {
    const DateParts p = DecodeDateTime(wallClock);
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second) +
           offsetText(zoneHours);
}

QString isoUtc(DateTime wallClock, double zoneHours) {
    const qint64 s = utcSeconds(wallClock, zoneHours);
    // Integer division truncates toward zero, so negative counts are shifted to round down: -1
    // gives day -1 with 86399 seconds left, 23:59:59 of the day before.
    const qint64 day = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    const qint64 rest = s - day * 86400;
    const QDate date = QDate::fromJulianDay(day);
    return QString::asprintf("%04d-%02d-%02dT%02lld:%02lld:%02lldZ", date.year(), date.month(), date.day(), rest / 3600,
                             rest / 60 % 60, rest % 60);
}

QString plainDateTime(DateTime wallClock) {
    const DateParts p = DecodeDateTime(wallClock);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

QDate calendarPeriod(const Arguments& args, bool& wholeYear) {
    const std::optional<QString> month = args.value("--month"), year = args.value("--year");
    if (month && year) refuse(QStringLiteral("give one of --month and --year, not both"));
    if (!month && !year) refuse(QStringLiteral("give --month YYYY-MM or --year YYYY"));
    wholeYear = year.has_value();
    const std::optional<QDate> first = wholeYear ? yearFromText(*year) : monthFromText(*month);
    if (!first)
        refuse(wholeYear ? QStringLiteral("--year '%1' is not a year within 1900 to 2100").arg(*year)
                         : QStringLiteral("--month '%1' is not of the form YYYY-MM within 1900 to 2100").arg(*month));
    return *first;
}

QString programFolder() {
    // The running program's own file, also when it was started by a link.
    static const QString folder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    return folder;
}

// The countries are loaded before the model because both its construction and ReadSettings use
// them. A repair of the file is told on stderr, which keeps standard output for results.
SettingsModel storedSettings() {
    const SettingsStore store;
    if (!store.readError().isEmpty())
        throw Failure{QStringLiteral("cannot read the settings file %1: %2").arg(store.filePath(), store.readError())};
    if (const std::optional<QString> repair = SettingsStore::takeRepair(store.filePath())) {
        const SettingsLoad told{store.filePath(), {}, true, *repair, {}};
        std::fprintf(stderr, "kirevan-cli: %s\n", qPrintable(told.message(StringTables::english())));
    }
    const CountryList countries =
        CountryList::load(QDir(programFolder()).absoluteFilePath(QStringLiteral("countrylist.csv")));
    SettingsModel model(countries);
    ReadSettings(store, countries, model);
    return model;
}

// A language that fails to load is only a warning, and the strings are returned as they then
// stand. The captions are there because loadLanguage takes both tables; they are dropped on
// return.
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

// Descriptor 1 itself is redirected, which also catches writes that bypass this program's stdout
// buffer. The flush comes first so that text already buffered still goes to the real output.
LibraryOutputToStderr::LibraryOutputToStderr() {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    // Without a saved copy the output could not be restored, so nothing is redirected.
    if (saved_ < 0) return;
    // Progress is shown only when stderr is a terminal; with a log or a pipe it is discarded.
    shown_ = isatty(STDERR_FILENO) == 1;
    if (shown_) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
    } else {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            ::close(null);
        }
    }
}

LibraryOutputToStderr::~LibraryOutputToStderr() {
    // Flushed before restoring, or library text still in the buffer would land in the real output.
    std::fflush(stdout);
    if (saved_ >= 0) {
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    if (shown_) std::fputc('\n', stderr);  // the library ends no line
}

}  // namespace kirevan::cli
