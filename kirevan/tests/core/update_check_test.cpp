// SPDX-License-Identifier: GPL-3.0-or-later
// The update check: how a version file is read, the client against a real
// HTTP server on this machine, and the new-version balloon's bookkeeping.

#include "core/update/update_check.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QTimer>

#include "core/text/string_tables.h"
#include "core/tray/web_addresses.h"
#include "core/update/update_balloon.h"
#include "core/settings/settings_store.h"
#include "core/update/version_answer.h"
#include "support/core_application.h"
#include "support/local_http_server.h"

using namespace kirevan;
using namespace kirevan::testing;
using kirevan::testing::LocalHttpServer;

namespace {

// Network replies need an application's event loop; the core tests have none
// of their own.
struct Outcome {
    // Counts rather than flags, so that a signal sent twice for one check shows up as 2.
    int announced = 0;
    int failed = 0;
    bool finished = false;
};

// Runs one check to its end (or gives up after `limitMs` of real time).
Outcome runCheck(UpdateCheck& check, int limitMs = 20000) {
    // The signals are connected before start() so that one sent from inside start() is counted
    // too. If the time limit ends the loop first, finished stays false, and that is how a caller
    // tells a hung check from a completed one.
    Outcome o;
    QEventLoop loop;
    auto a = QObject::connect(&check, &UpdateCheck::newVersionAvailable, [&] { ++o.announced; });
    auto f = QObject::connect(&check, &UpdateCheck::failed, [&] { ++o.failed; });
    auto d = QObject::connect(&check, &UpdateCheck::finished, [&] {
        o.finished = true;
        loop.quit();
    });
    check.start();
    // With the loop as receiver, a timer still pending when this function returns is dropped
    // together with the loop.
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    // The lambdas hold references to o and loop, which die on return, while the check belongs to
    // the caller and may be run again. A connection left in place would then write to dead locals.
    QObject::disconnect(a);
    QObject::disconnect(f);
    QObject::disconnect(d);
    return o;
}

}  // namespace

TEST(VersionAnswer, ReadsTheVersionFileByTheNumbers) {
    struct Case {
        const char* body;
        // A given size keeps zero bytes inside the body, where -1 would stop at the first one. It
        // has to match the literal: "KIRE2.0.4\0\0\0" is 9 characters and 3 zeros, so 12.
        qsizetype size;  // -1: up to the terminating zero
        VersionAnswer expected;
    };
    const Case cases[] = {
        {"KIRE2.0.4", -1, VersionAnswer::Current},
        {"KIRE2.0.4\n", -1, VersionAnswer::Current},
        {"  KIRE2.0.4\r\n\r\n", -1, VersionAnswer::Current},
        {"KIRE2.0.4\0\0\0", 12, VersionAnswer::Current},
        {"KIRE2.0.4.0", -1, VersionAnswer::Current},
        {"KIRE2.0.04", -1, VersionAnswer::Current},
        {"KIRE2.0.5", -1, VersionAnswer::Newer},
        {"KIRE2.0.10", -1, VersionAnswer::Newer},
        {"KIRE2.1", -1, VersionAnswer::Newer},
        {"KIRE3", -1, VersionAnswer::Newer},
        {"KIRE2.0.4.1", -1, VersionAnswer::Newer},
        {"KIRE100000000000000000000.0", -1, VersionAnswer::Newer},
        {"KIRE1.9", -1, VersionAnswer::Older},
        {"KIRE2.0.3", -1, VersionAnswer::Older},
        {"KIRE2", -1, VersionAnswer::Older},
        {"", -1, VersionAnswer::Empty},
        {" \r\n", -1, VersionAnswer::Empty},
        {"\0KIRE2.0.5", 10, VersionAnswer::Empty},
        {"2.0.5", -1, VersionAnswer::NotOurs},
        {"kire2.0.5", -1, VersionAnswer::NotOurs},
        {"<html>Kirevan</html>", -1, VersionAnswer::NotOurs},
        {"KIRE2.0.4\0KIRE9", 15, VersionAnswer::Current},
        {"KIRE2.0.5-beta", -1, VersionAnswer::Unparsed},
        {"KIRE 2.0.5", -1, VersionAnswer::Unparsed},
        {"KIRE2..5", -1, VersionAnswer::Unparsed},
        {"KIRE", -1, VersionAnswer::Unparsed},
        {"latest: KIRE2.0.5", -1, VersionAnswer::Unparsed},
        {"KIRE2.0.4\nKIRE2.0.5", -1, VersionAnswer::Unparsed},
    };
    for (const Case& c : cases) {
        const QByteArray body = c.size < 0 ? QByteArray(c.body) : QByteArray(c.body, c.size);
        EXPECT_EQ(readVersionAnswer(body), c.expected) << body.toStdString();
    }
}

TEST(VersionAnswer, OnlyANewerOrUnreadableTagIsAnnounced) {
    EXPECT_TRUE(announcesNewVersion(VersionAnswer::Newer));
    // A tag that is there but can't be read counts as news, so a future change in the version
    // format still reaches the user.
    EXPECT_TRUE(announcesNewVersion(VersionAnswer::Unparsed));
    for (VersionAnswer a : {VersionAnswer::Empty, VersionAnswer::NotOurs, VersionAnswer::Current, VersionAnswer::Older})
        EXPECT_FALSE(announcesNewVersion(a));
}

TEST(UpdateCheck, AnswersOfTheServer) {
    ensureApplication();
    struct Case {
        const char* name;
        LocalHttpServer::Answer answer;
        int announced;
        int failed;
    };
    // The status is judged before the body: the 404 and the 500 carry newer tags, yet they count
    // as failures and announce nothing. The last body is 5 + 102400 bytes with a newer tag in
    // front; its length alone keeps it from being announced, and it is not a failure either.
    const Case cases[] = {
        {"exactly the tag", {200, "KIRE2.0.4"}, 0, 0},
        {"the tag and a line feed", {200, "KIRE2.0.4\n"}, 0, 0},
        {"a newer version", {200, "KIRE2.0.5\r\n"}, 1, 0},
        {"an older version", {200, "KIRE1.9"}, 0, 0},
        {"two digits", {200, "KIRE2.0.10"}, 1, 0},
        {"no tag", {200, "Hello"}, 0, 0},
        {"empty", {200, ""}, 0, 0},
        {"not found, naming the program", {404, "<html>KIREVAN KIRE2.0.5 not found</html>"}, 0, 1},
        {"server error", {500, "KIRE9"}, 0, 1},
        {"too long to be a version file", {200, QByteArray("KIRE9") + QByteArray(100 * 1024, ' ')}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case starts with an empty request list, so the size of 1 checked
        // at the end also shows that a failed check isn't retried.
        LocalHttpServer server;
        ASSERT_TRUE(server.isListening());
        server.setAnswer(c.answer);
        UpdateCheck check(server.url(QStringLiteral("/software/kirevan/download/version")));
        const Outcome o = runCheck(check);
        EXPECT_TRUE(o.finished);
        EXPECT_EQ(o.announced, c.announced);
        EXPECT_EQ(o.failed, c.failed);
        EXPECT_FALSE(check.isRunning());
        ASSERT_EQ(server.requests.size(), 1);
    }
}

TEST(UpdateCheck, AsksWithoutCachesUnderItsOwnName) {
    ensureApplication();
    LocalHttpServer server;
    server.setAnswer({200, "KIRE2.0.4"});
    UpdateCheck check(server.url(QStringLiteral("/software/kirevan/download/version")));
    runCheck(check);
    ASSERT_EQ(server.requests.size(), 1);
    // 41 characters reach just past the space after the path, which proves that no query follows
    // it and leaves the HTTP version open.
    EXPECT_EQ(server.requestLine().left(41), "GET /software/kirevan/download/version HT");
    EXPECT_EQ(server.header("User-Agent"), "KIRE4W");
    EXPECT_EQ(server.header("Cache-Control"), "no-cache");
    EXPECT_EQ(server.header("Pragma"), "no-cache");

    // A second check asks the server again.
    runCheck(check);
    // The count would stay at 1 if the second answer came from a cache or if a finished check
    // could not be started again.
    EXPECT_EQ(server.requests.size(), 2);
}

TEST(UpdateCheck, AnUnreachableServerIsAFailure) {
    ensureApplication();
    UpdateCheck refused(LocalHttpServer::refusingUrl());
    Outcome o = runCheck(refused);
    EXPECT_TRUE(o.finished);
    EXPECT_EQ(o.failed, 1);
    EXPECT_EQ(o.announced, 0);

    // Only web addresses are asked.
    for (const char* address : {"file:///etc/hostname", "ftp://127.0.0.1/version", "not an address", ""}) {
        UpdateCheck other{QString::fromLatin1(address)};
        o = runCheck(other, 5000);
        // An address that is turned down must still send finished, or a caller waiting for the end
        // of the check would wait for good.
        EXPECT_TRUE(o.finished) << address;
        EXPECT_EQ(o.failed, 1) << address;
    }
}

TEST(UpdateCheck, AServerThatNeverAnswersEndsInAFailureAfterTheTimeout) {
    ensureApplication();
    LocalHttpServer server;
    // The third field makes the difference here: the same status and empty body without it give no
    // failure in AnswersOfTheServer.
    server.setAnswer({200, "", true});
    UpdateCheck check(server.url(QStringLiteral("/version")));
    // Far below the 20000 ms limit of runCheck, so the end seen here comes from the check's own
    // timeout and not from the helper giving up.
    check.setTimeout(300);
    const Outcome o = runCheck(check);
    EXPECT_TRUE(o.finished);
    EXPECT_EQ(o.failed, 1);
    EXPECT_EQ(o.announced, 0);
    // The request did arrive, so this failure is a missing answer and not a refused connection.
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_FALSE(check.isRunning());
}

TEST(UpdateCheck, AStartWhileCheckingAsksOnce) {
    ensureApplication();
    LocalHttpServer server;
    server.setAnswer({200, "KIRE2.0.5"});
    UpdateCheck check(server.url(QStringLiteral("/version")));
    // No event loop runs between this start and runCheck, so the answer can only come in after
    // runCheck has connected its signals, and the one announcement is counted there.
    check.start();
    EXPECT_TRUE(check.isRunning());
    const Outcome o = runCheck(check);  // its start() is ignored
    EXPECT_EQ(o.announced, 1);
    EXPECT_EQ(server.requests.size(), 1);
}

TEST(UpdateBalloon, OnlyTheUpdateBalloonOpensTheHomePage) {
    const StringTables strings = StringTables::english();
    const WebSites sites{QStringLiteral("https://soft.example"), QStringLiteral("https://main.example"),
                         QStringLiteral("https://books.example")};
    UpdateBalloon balloon;

    // A reminder balloon's click before any update balloon.
    EXPECT_EQ(balloon.clicked(sites), QString());

    // announce() returns what to display and also sets UpdateBalloonShown, the flag that decides
    // whether the next click leads anywhere.
    const UpdateBalloon::Balloon b = balloon.announce(strings);
    EXPECT_EQ(b.title, strings.text(Text::BalloonTitle));
    EXPECT_EQ(b.text, strings.text(Text::NewVersion));
    EXPECT_EQ(b.msecs, 50000);
    EXPECT_TRUE(balloon.UpdateBalloonShown);
    EXPECT_EQ(balloon.clicked(sites), QStringLiteral("https://soft.example/kirevan/home/"));
    // A click uses the flag up, so each announcement opens the page once at most.
    EXPECT_FALSE(balloon.UpdateBalloonShown);
    EXPECT_EQ(balloon.clicked(sites), QString()) << "a second click on a later balloon";

    balloon.announce(strings);
    balloon.timedOut();
    EXPECT_EQ(balloon.clicked(sites), QString()) << "after its display time";

    balloon.announce(strings);
    // Any other balloon must be reported this way; if it weren't, a click on a reminder would open
    // the home page.
    balloon.otherBalloonShown();
    EXPECT_EQ(balloon.clicked(sites), QString()) << "a reminder replaced it";
}

TEST(WebAddresses, PagesOfTheMediaWindows) {
    // The first address ends in a slash here and has none in the balloon test, yet both must give
    // the same home page, without a double slash.
    const WebSites sites{QStringLiteral("https://soft.example/"), QStringLiteral("https://main.example"),
                         QStringLiteral("https://books.example")};
    EXPECT_EQ(homePageAddress(sites), QStringLiteral("https://soft.example/kirevan/home/"));
    EXPECT_EQ(donationPageAddress(sites), QStringLiteral("https://soft.example/kirevan/donate/"));
    EXPECT_EQ(codecsPageAddress(sites),
              QStringLiteral("https://soft.example/shockwave/download/download.cgi?P1_Prod_Version=ShockwaveFlash"));
}
