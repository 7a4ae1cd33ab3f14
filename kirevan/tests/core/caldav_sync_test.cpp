// SPDX-License-Identifier: GPL-3.0-or-later
// The online calendar against a real CalDAV server (Debian's Radicale) the
// test starts on 127.0.0.1 with a password file, and against a server of
// the test's own for errors and silence.

#include "core/calendar_sync/caldav_sync.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "core/calendar_sync/dav_multistatus.h"
#include "core/calendar_sync/online_calendar.h"
#include "core/settings/settings_model.h"
#include "core/state/app_state.h"
#include "core/time/clock.h"
#include "core/text/string_tables.h"
#include "support/core_application.h"
#include "support/local_http_server.h"
#include "support/test_printers.h"
#include "support/wait.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

// Radicale on a free port of 127.0.0.1, user "alice" with password "secret".
class Radicale {
public:
    // Writes the password and config files into the temporary folder, starts the server and
    // returns once it accepts a connection or the wait gives up. A constructor cannot return a
    // failure, so the result is kept in ready_ and the fixture's SetUp checks it.
    Radicale() {
        // Listening without a port number makes the system pick a free one. The probe has to be
        // closed before the process starts, because Radicale binds the same port itself.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        port_ = probe.serverPort();
        probe.close();
        write("users", "alice:secret\n");
        // The two paths go in with a single arg() call, so a path that happens to contain
        // something like %3 is not taken for a placeholder.
        write("config", QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n[auth]\ntype = htpasswd\n"
                                       "htpasswd_filename = %2\nhtpasswd_encryption = plain\n"
                                       "[storage]\nfilesystem_folder = %3\n[web]\ntype = none\n"
                                       "[logging]\nlevel = warning\n")
                            .arg(port_)
                            .arg(dir_.filePath(QStringLiteral("users")), dir_.filePath(QStringLiteral("collections")))
                            .toUtf8());
        // The server's warnings and errors appear in the test's own output, which is where to look
        // when it does not come up.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-m"), QStringLiteral("radicale"), QStringLiteral("--config"),
                        dir_.filePath(QStringLiteral("config"))});
        // A started process is not yet a listening one. Each round tries a real connection for up
        // to 100 ms, and the port counts as open at the first that succeeds.
        ready_ = static_cast<bool>(waitFor("the server to listen", [this] {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port_);
            return s.waitForConnected(100);
        }));
    }
    // The process must have ended before the members go: dir_ removes the folder with the
    // collections, and the server must not still be writing there.
    ~Radicale() {
        process_.kill();
        process_.waitForFinished();
    }
    // ready_ records only that the port answered once. The state check also catches a server that
    // has exited since, or one that never ran while something else answered on the port.
    bool ready() const { return ready_ && process_.state() == QProcess::Running; }
    QUrl url(const QString& path = QStringLiteral("/")) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
    }
    QString folder() const { return dir_.path(); }

private:
    // A void function because ASSERT_TRUE needs one; a failed open is recorded and ends only this
    // call. The file is closed, and so flushed, on return, before the server reads it.
    void write(const char* name, const QByteArray& text) {
        QFile f(dir_.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Declared before process_, so it is destroyed after it.
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    bool ready_ = false;
};

// Sets no time zone, so two places made here differ only in name, country and coordinates.
SettingsModel place(const char* name, const char* country, double lat, double lon) {
    SettingsModel m;
    m.main.Latitude = lat;
    m.main.Longitude = lon;
    m.main.LocationName = QLatin1String(name);
    m.main.CountryName = QLatin1String(country);
    m.main.TimeAccuracy = 1;
    m.main.ReminderInterval = 30;
    m.ticks.tick(Item::KirevanReminderYes1);
    return m;
}

// A fixed day keeps the expected counts independent of the date on which the test runs.
const QDate kToday(2027, 3, 10);
// Radicale reads the whole collection at each request: 800 of them take a
// minute or two on a busy machine.
constexpr int kSyncWaitMs = 15 * 60 * 1000;

// The range is inclusive at both ends: with days = 5 and 10 March as today it ends on 14 March. It
// starts kOnlinePastDays earlier so that recent events stay in the calendar; the counts below show
// that a first sync creates none for those past days.
IcsRequest requestFor(const SettingsModel& m, const QDate& today, int days = kOnlineDays) {
    return icsRequest(m, StringTables::english(), today.addDays(-kOnlinePastDays), today.addDays(days - 1),
                      QDateTime(today, QTime(6, 0), Qt::UTC));
}

// Turns the callback calls into blocking ones. Each helper lets the callback fill its local
// variables and set a flag, and waits for that flag before it returns, since the callback refers
// to those locals. All helpers share one transport, so the requests of raw() and names() add to
// sentCount() as well.
class CalDav : public ::testing::Test {
protected:
    // The application object must exist before the fixture is constructed, because the server
    // member already uses sockets and a process in its constructor. SetUp would be too late.
    static void SetUpTestSuite() { ensureApplication(); }
    void SetUp() override {
        // A fatal failure here makes the framework skip the test body, so no test runs against a
        // server that is not there.
        ASSERT_TRUE(server.ready());
        transport.setCredentials(QStringLiteral("alice"), QStringLiteral("secret"));
        // Two delays allow three tries in all, and short ones keep the failing cases quick.
        transport.setRetryDelays({50, 100});
    }

    // Without an error pointer any error fails the test; with one, the error is handed to the
    // caller to judge.
    CalDavAccount discover(const QUrl& start, CalDavError* error = nullptr) {
        bool finished = false;
        CalDavAccount account;
        discoverCalendars(transport, start, [&](const CalDavAccount& a, const CalDavError& e) {
            account = a;
            if (error) *error = e;
            else EXPECT_FALSE(e) << e.detail.toStdString();
            finished = true;
        });
        EXPECT_TRUE(waitFor("the sync to finish", [&] { return finished; }));
        return account;
    }
    // The new calendar goes under the user's home collection, so its address has to be discovered
    // first.
    QUrl newCalendar(const QString& name) {
        const CalDavAccount a = discover(server.url());
        QUrl made;
        bool finished = false;
        makeCalendar(transport, a.home, name, [&](const QUrl& url, const CalDavError& e) {
            EXPECT_FALSE(e) << e.detail.toStdString();
            made = url;
            finished = true;
        });
        EXPECT_TRUE(waitFor("the sync to finish", [&] { return finished; }));
        return made;
    }
    // An empty state stands for a first sync. Later runs must pass the state of the previous
    // outcome, or the events already sent are not known as Kirevan's.
    SyncOutcome sync(const QUrl& calendar, const IcsRequest& request, const SyncState& state) {
        SyncOutcome out;
        bool finished = false;
        syncCalendar(transport, calendar, request, state, [&](const SyncOutcome& o) {
            out = o;
            finished = true;
        });
        EXPECT_TRUE(waitFor(
            "the sync to finish", [&] { return finished; }, true, kSyncWaitMs));
        return out;
    }
    DavResponse raw(const QByteArray& method, const QUrl& url, const QByteArray& body = {},
                    DavTransport::Headers headers = {}) {
        DavResponse out;
        bool finished = false;
        transport.send(method, url, headers, body, [&](const DavResponse& r) {
            out = r;
            finished = true;
        });
        EXPECT_TRUE(waitFor("the sync to finish", [&] { return finished; }));
        return out;
    }
    // The resource names in the calendar.
    QStringList names(const QUrl& calendar) {
        // Depth 1 returns the collection itself along with its direct members, hence the
        // comparison with the calendar's own path below.
        const DavResponse r = raw("PROPFIND", calendar,
                                  "<?xml version=\"1.0\"?><d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/>"
                                  "</d:prop></d:propfind>",
                                  {{"Depth", "1"}});
        QStringList out;
        for (const DavResource& res : parseMultistatus(r.body, r.url).value_or(QList<DavResource>()))
            if (res.href.path() != calendar.path()) out << res.href.path(QUrl::FullyDecoded).section('/', -1);
        // Sorted so that the result does not depend on the order in which the server lists them.
        out.sort();
        return out;
    }

    Radicale server;
    DavTransport transport;
};

}  // namespace

TEST(DavTransportRules, PlainHttpOnlyToThisComputer) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://cloud.example.org/remote.php/dav", true},
        {"http://cloud.example.org/dav", false},
        {"http://127.0.0.1:5232/", true},
        {"http://127.8.9.1/", true},
        {"http://localhost:5232/", true},
        {"http://[::1]:5232/", true},
        {"ftp://127.0.0.1/", false},
        {"https:///nohost", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DavTransport::allowed(QUrl(QLatin1String(c.url))), c.allowed) << c.url;
}

TEST_F(CalDav, DiscoveryFromTheServerRootAndFromACalendarsOwnAddress) {
    const CalDavAccount empty = discover(server.url());
    EXPECT_TRUE(empty.calendars.isEmpty());
    // The home collection is found even while it holds no calendar, which newCalendar() depends
    // on.
    EXPECT_EQ(empty.home.path(), "/alice/");
    // The ampersand has to survive XML escaping on the way out and unescaping on the way back.
    const QUrl made = newCalendar(QStringLiteral("Kirevan & Co"));
    const CalDavAccount one = discover(server.url());
    ASSERT_EQ(one.calendars.size(), 1);
    EXPECT_EQ(one.calendars[0].name, "Kirevan & Co");
    EXPECT_EQ(one.calendars[0].url.path(), made.path());
    const CalDavAccount direct = discover(made);
    ASSERT_EQ(direct.calendars.size(), 1);
    EXPECT_EQ(direct.calendars[0].url.path(), made.path());
}

// The figures the report gives: requests of a first sync of 400 days and
// of a daily run when nothing changed.
TEST_F(CalDav, TheFirstSyncPutsEveryEventAndADailyRunSendsNoneAgain) {
    const QUrl calendar = newCalendar(QStringLiteral("Kirevan"));
    const SettingsModel accra = place("Accra", "Ghana", 5.55, 0);
    const int before = transport.sentCount();
    const SyncOutcome first = sync(calendar, requestFor(accra, kToday), {});
    ASSERT_FALSE(first.error) << first.error.detail.toStdString();
    // Two events a day, a sunrise and a sunset: 800 for 400 days.
    EXPECT_EQ(first.created, 2 * kOnlineDays);
    EXPECT_EQ(first.deleted, 0);
    std::printf("[ figure ] first sync of %d days: %d requests\n", kOnlineDays, transport.sentCount() - before);
    EXPECT_EQ(names(calendar).size(), 2 * kOnlineDays);

    // A copy of the counts per method, taken after names() because its PROPFIND is counted too.
    QMap<QByteArray, int> sent = transport.sent();
    const SyncOutcome again = sync(calendar, requestFor(accra, kToday), first.state);
    ASSERT_FALSE(again.error);
    EXPECT_EQ(again.unchanged, 2 * kOnlineDays);
    EXPECT_EQ(again.created + again.changed + again.deleted, 0);
    EXPECT_EQ(transport.sent()["PUT"], sent["PUT"]) << "nothing sent again";
    // The lambda adds up the earlier counts of all methods. The difference of 1 means that a run
    // with nothing to change costs a single request.
    EXPECT_EQ(
        transport.sentCount() -
            [&] {
                int n = 0;
                for (int c : sent) n += c;
                return n;
            }(),
        1);

    // A week later: that week's new days are sent, the days older than a
    // week deleted, the rest left alone.
    const int beforeWeek = transport.sentCount();
    // Today is now 18 March. The far end moves on by eight days, giving 8 * 2 = 16 new events,
    // while the kept past reaches back to 11 March, so only the two of 10 March go.
    const SyncOutcome week = sync(calendar, requestFor(accra, kToday.addDays(8)), again.state);
    ASSERT_FALSE(week.error);
    EXPECT_EQ(week.created, 16);
    EXPECT_EQ(week.deleted, 2);
    std::printf("[ figure ] run eight days later: %d requests\n", transport.sentCount() - beforeWeek);
    const int beforeDay = transport.sentCount();
    // One more day: two events are added at the far end and the two of 11 March drop out.
    const SyncOutcome day = sync(calendar, requestFor(accra, kToday.addDays(9)), week.state);
    ASSERT_FALSE(day.error);
    EXPECT_EQ(day.created, 2);
    EXPECT_EQ(day.deleted, 2);
    std::printf("[ figure ] daily run of an unchanged year: %d requests\n", transport.sentCount() - beforeDay);
}

TEST_F(CalDav, ANewPlaceReplacesExactlyKirevansEvents) {
    const QUrl calendar = newCalendar(QStringLiteral("Mixed"));
    // Someone else's event, and one named like Kirevan's that it did not make.
    const QByteArray foreign =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\nUID:dentist@example.org\r\n"
        "DTSTAMP:20270301T000000Z\r\nDTSTART:20270312T090000Z\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // Has a UID and a resource name in Kirevan's own form but is not in the sync state, so it
    // shows that the name alone does not make an event Kirevan's to delete.
    QByteArray lookalike = foreign;
    lookalike.replace("dentist@example.org", "20270312-sunrise-0000000000000000@kirevan");
    const DavTransport::Headers ics{{"Content-Type", "text/calendar"}};
    // resolved() puts the name inside the calendar only because the calendar's address ends in a
    // slash; otherwise it would replace the last path segment.
    ASSERT_TRUE(raw("PUT", calendar.resolved(QUrl("dentist.ics")), foreign, ics).ok());
    ASSERT_TRUE(
        raw("PUT", calendar.resolved(QUrl("20270312-sunrise-0000000000000000%40kirevan.ics")), lookalike, ics).ok());

    const SyncOutcome accra = sync(calendar, requestFor(place("Accra", "Ghana", 5.55, 0), kToday, 5), {});
    ASSERT_FALSE(accra.error);
    EXPECT_EQ(accra.created, 10);
    // The days are the same, yet all ten events are created and deleted rather than changed:
    // events of another place get other resource names.
    const SyncOutcome oslo = sync(calendar, requestFor(place("Oslo", "Norway", 59.9, 10.75), kToday, 5), accra.state);
    ASSERT_FALSE(oslo.error) << oslo.error.detail.toStdString();
    EXPECT_EQ(oslo.created, 10);
    EXPECT_EQ(oslo.deleted, 10);
    const QStringList left = names(calendar);
    // Oslo's ten and the two foreign ones.
    EXPECT_EQ(left.size(), 12);
    EXPECT_TRUE(left.contains("dentist.ics"));
    EXPECT_TRUE(left.contains("20270312-sunrise-0000000000000000@kirevan.ics"));
    for (const auto& [name, synced] : oslo.state.asKeyValueRange()) EXPECT_TRUE(left.contains(name));
    EXPECT_EQ(oslo.state.size(), 10);
}

TEST_F(CalDav, AWrongPasswordIsOneRequestAndOneClearError) {
    transport.setCredentials(QStringLiteral("alice"), QStringLiteral("wrong"));
    CalDavError error;
    discover(server.url(), &error);
    EXPECT_EQ(error.kind, CalDavError::Kind::Unauthorized);
    // A refused password is not retried, unlike server errors and silence, and discovery does not
    // go on to another address.
    EXPECT_EQ(transport.sentCount(), 1);
}

TEST_F(CalDav, ACalendarDeletedOnTheServerIsSaid) {
    const QUrl calendar = newCalendar(QStringLiteral("Gone"));
    ASSERT_TRUE(raw("DELETE", calendar).ok());
    const SyncOutcome out = sync(calendar, requestFor(place("Accra", "Ghana", 5.55, 0), kToday, 2), {});
    EXPECT_EQ(out.error.kind, CalDavError::Kind::CalendarGone);
}

// With the program's state: a new place is sent at once, a daily run only
// when the day changed, and forgetting the calendar takes Kirevan's events
// away. The password is in no file.
TEST_F(CalDav, TheOnlineCalendarFollowsThePlaceAndForgetsItsEvents) {
    const QUrl calendar = newCalendar(QStringLiteral("Kirevan"));
    QTemporaryDir dir;
    // The day changes only when the test sets the clock, so syncIfDue() cannot fall due by itself
    // around midnight.
    ManualClock clock(EncodeDateTime({2027, 3, 10, 12, 0, 0, 0}));
    AppState state(clock, dir.path(), dir.filePath(QStringLiteral("Kirevan.ini")), QTimeZone::utc());
    state.loadSettings();
    OnlineCalendar online(state, clock, dir.filePath(QStringLiteral("online-calendar.json")));
    online.transport().setRetryDelays({50, 100});
    // Takes the request count read before the trigger. Checking only that nothing is running could
    // succeed before the run has begun, and checking only the count could succeed in the middle of
    // it.
    const auto runs = [&](int before) {
        EXPECT_TRUE(waitFor(
            "the sync to finish", [&] { return !online.status().running && online.transport().sentCount() > before; },
            true, kSyncWaitMs));
    };
    OnlineCalendarSettings s;
    s.server = server.url();
    s.user = QStringLiteral("alice");
    s.calendar = calendar;
    s.options.ceremonies = IcsCeremonies::Sunrise;
    // An empty text means the settings were accepted.
    ASSERT_EQ(online.setSettings(s), "");
    EXPECT_EQ(online.transport().sentCount(), 0) << "no password yet";
    online.setPassword(QStringLiteral("secret"));
    runs(0);
    ASSERT_FALSE(online.status().error) << online.status().error.detail.toStdString();
    // With sunrises only there is one event a day, half the count of the tests above.
    EXPECT_EQ(online.status().created, kOnlineDays);

    int before = online.transport().sentCount();
    SettingsModel& m = state.settings();
    m.main.LocationName = QStringLiteral("Oslo");
    m.main.CountryName = QStringLiteral("Norway");
    m.main.Latitude = 59.9;
    // The fields were changed in place through the reference; this call announces the new place,
    // and the run follows without a call to syncIfDue().
    state.announceLocationChanged();
    runs(before);
    EXPECT_EQ(online.status().created, kOnlineDays);
    EXPECT_EQ(online.status().deleted, kOnlineDays);
    EXPECT_EQ(names(calendar).size(), kOnlineDays);

    before = online.transport().sentCount();
    online.syncIfDue();
    EXPECT_EQ(online.transport().sentCount(), before) << "done today";
    // One minute past midnight in the state's zone, UTC, is enough to make a new run due.
    clock.set(EncodeDateTime({2027, 3, 11, 0, 1, 0, 0}));
    online.syncIfDue();
    runs(before);
    EXPECT_EQ(online.status().created, 1);
    // Of the 400 days now ahead, 399 were sent before and only the last is new.
    EXPECT_EQ(online.status().unchanged, kOnlineDays - 1);
    // The one request of an unchanged run plus the PUT of the new event.
    EXPECT_EQ(online.status().requests, 2);

    // Searched before forget(), while the settings and the sync state are still in use. Radicale's
    // password file does contain the word, but it lies in the server's own temporary folder.
    QDirIterator files(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("secret")) << f.fileName().toStdString();
    }

    bool forgotten = false;
    online.forget([&](const CalDavError& e) {
        EXPECT_FALSE(e) << e.detail.toStdString();
        forgotten = true;
    });
    ASSERT_TRUE(waitFor(
        "the events forgotten", [&] { return forgotten; }, true, kSyncWaitMs));
    // Empty also means that the event of 10 March, by now in the past, was removed along with the
    // coming ones.
    EXPECT_TRUE(names(calendar).isEmpty());
    // Only the choice of calendar is cleared; the user name stays for setting up again.
    EXPECT_TRUE(online.settings().calendar.isEmpty());
    EXPECT_EQ(online.settings().user, "alice");
}

TEST(CalDavFailures, ServerErrorsAndSilenceAreTriedAgainAFewTimesThenSaid) {
    ensureApplication();
    LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    DavTransport transport;
    transport.setRetryDelays({50, 100});
    // Limits the silent case: three tries of 300 ms and the two delays make about a second for an
    // address.
    transport.setTimeout(300);
    const struct {
        const char* what;
        LocalHttpServer::Answer answer;
        CalDavError::Kind kind;
    } cases[] = {
        {"500", {500, "broken"}, CalDavError::Kind::ServerError},
        {"silence", {200, {}, true}, CalDavError::Kind::NoAnswer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.setAnswer(c.answer);
        // One transport serves both cases and its count keeps growing, so each case measures from
        // its own start.
        const int before = transport.sentCount();
        CalDavError error;
        bool finished = false;
        discoverCalendars(transport, QUrl(server.url()), [&](const CalDavAccount&, const CalDavError& e) {
            error = e;
            finished = true;
        });
        ASSERT_TRUE(waitFor("the sync to finish", [&] { return finished; }));
        EXPECT_EQ(error.kind, c.kind);
        // The address itself, then the well-known one after a server
        // error; each tried three times.
        EXPECT_LE(transport.sentCount() - before, 6);
        // Three is one address with its first try and both retries; fewer would mean that the
        // error was reported before the retries were used up.
        EXPECT_GE(transport.sentCount() - before, 3);
    }
}
