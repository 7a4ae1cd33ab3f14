// kirevan-cli: the tray program's ceremony times on the console, from the
// same code and the same settings file.

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QStringList>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/country_list.h"
#include "core/clock.h"
#include "core/next_ceremony.h"
#include "core/settings_model.h"
#include "core/settings_store.h"
#include "core/string_tables.h"
#include "core/sun_time_text.h"
#include "core/sun_times.h"
#include "core/tray_captions.h"

using namespace kirevan;

namespace {

constexpr int kUsageError = 2;

int usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  kirevan-cli sun DATE LAT LON TZ [ACCURACY]\n"
                 "      DATE as YYYY-MM-DD; LAT, LON in degrees (north, east positive);\n"
                 "      TZ in hours east of UT; ACCURACY 0 (seconds, default) or 1 (minutes)\n"
                 "  kirevan-cli next [--at \"YYYY-MM-DD HH:MM:SS\"]\n"
                 "      the next ceremony for the stored location, now or at the given local time\n");
    return kUsageError;
}

std::optional<double> number(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString encoded(double v) {
    return std::isnan(v) ? QStringLiteral("nan") : QString::asprintf("%.17g", v);
}

void print(const QString& line) { std::printf("%s\n", line.toUtf8().constData()); }

int sunCommand(const QStringList& args) {
    if (args.size() != 4 && args.size() != 5) return usage();
    const QDate date = QDate::fromString(args[0], QStringLiteral("yyyy-MM-dd"));
    const auto lat = number(args[1]);
    const auto lon = number(args[2]);
    const auto zone = number(args[3]);
    int accuracy = 0;
    if (args.size() == 5) {
        if (args[4] != QLatin1String("0") && args[4] != QLatin1String("1")) return usage();
        accuracy = args[4].toInt();
    }
    if (!date.isValid() || !lat || !lon || !zone) return usage();

    const SunTimes t = ComputeSunTimes(date.day(), date.month(), date.year(), *zone, *lon, *lat, accuracy);
    print(QStringLiteral("sunrise=%1 sunset=%2").arg(encoded(t.sunrise), encoded(t.sunset)));
    print(QStringLiteral("sunrise %1 sunset %2")
              .arg(sunTimeText(t.sunrise, accuracy, 0), sunTimeText(t.sunset, accuracy, 0)));
    return 0;
}

QString dateTimeText(DateTime dt) {
    if (dt.isNull()) return QStringLiteral("none");
    const DateParts p = DecodeDateTime(dt);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                             p.minute, p.second);
}

int nextCommand(const QStringList& args) {
    DateTime now = SystemClock().now();
    if (args.size() == 2 && args[0] == QLatin1String("--at")) {
        const QDateTime at = QDateTime::fromString(args[1], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!at.isValid()) return usage();
        now = EncodeDateTime({at.date().year(), at.date().month(), at.date().day(), at.time().hour(),
                              at.time().minute(), at.time().second(), 0});
    } else if (!args.isEmpty()) {
        return usage();
    }

    const QString folder = QCoreApplication::applicationDirPath();
    const CountryList countries = CountryList::load(QDir(folder).absoluteFilePath(QStringLiteral("countrylist.csv")));
    SettingsModel model(countries);
    ReadSettings(SettingsStore(), countries, model);

    const NextCeremonyState s = computeNextCeremony(now, model.observer());
    const TrayCaptions c = buildTrayCaptions(s, StringTables::english(), model.main.LocationName,
                                             model.main.TimeAccuracy, QLocale::system());
    print(QStringLiteral("NextCeremony=") + dateTimeText(s.NextCeremony));
    print(QStringLiteral("NextIsSunrise=") + (s.NextIsSunrise ? QStringLiteral("true") : QStringLiteral("false")));
    print(QStringLiteral("SecondsToNext=") + (s.found() ? QString::number(s.SecondsToNext) : QStringLiteral("none")));
    print(QStringLiteral("MYCITY=") + c.MYCITY);
    print(QStringLiteral("SUNRISE=") + c.SUNRISE);
    print(QStringLiteral("SUNSET=") + c.SUNSET);
    print(QStringLiteral("NEXTKIREVAN=") + c.NEXTKIREVAN);
    print(QStringLiteral("hint=") + c.hint);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvanel"));
    QCoreApplication::setApplicationName(QStringLiteral("Kirevan"));
    std::setlocale(LC_NUMERIC, "C");  // "%.17g" writes a point in every locale

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("sun")) return sunCommand(args);
    if (command == QLatin1String("next")) return nextCommand(args);
    return usage();
}
