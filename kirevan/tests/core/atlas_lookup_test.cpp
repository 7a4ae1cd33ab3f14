// SPDX-License-Identifier: GPL-3.0-or-later
// The online atlas client against a real HTTP server on 127.0.0.1.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <QTemporaryDir>

#include "core/location/atlas_lookup.h"
#include "core/settings/settings_store.h"
#include "support/local_http_server.h"
#include "support/core_application.h"
#include "support/test_printers.h"

using namespace kirevan;
using namespace kirevan::testing;
using Outcome = LookupAnswer::Outcome;
using Request = LookupAnswer::Request;
using Answer = LocalHttpServer::Answer;

namespace {

// Drives the atlas client against a local HTTP server, then checks both the answers the client
// reports and the requests the server recorded. The fixture points the service at the server and
// collects what the answered signal delivers in one list; its helpers set the server's answer,
// start a request and wait until that list grows. The server's answer has to be set before the
// request starts. The last test sends no request: it checks how address and account are read from
// a settings file and turned into URLs.
const QByteArray kTwoPlaces =
    "<geonames><totalResultsCount>2</totalResultsCount>"
    "<geoname><name>Sydney</name><lat>-33.8688</lat><lng>151.2093</lng><countryName>Australia</countryName></geoname>"
    "<geoname><name>Sydney "
    "Mines</name><lat>46.23669</lat><lng>-60.21767</lng><countryName>Canada</countryName></geoname>"
    "</geonames>";
// Well-formed with a count of zero: the client must report this as Found, not as a failure.
const QByteArray kNoPlaces = "<geonames><totalResultsCount>0</totalResultsCount></geonames>";
// The two offsets differ, so a client that took dstOffset would report 11 where the time zone test
// expects 10.
const QByteArray kSydneyZone =
    "<geonames><timezone><dstOffset>11.0</dstOffset><rawOffset>10.0</rawOffset></timezone></geonames>";
// Parses as XML but lacks the one value a zone answer is read for, so it counts as Unreadable.
const QByteArray kZoneWithoutOffset = "<geonames><timezone><timezoneId>Etc/Unknown</timezoneId></timezone></geonames>";

class AtlasLookupTest : public ::testing::Test {
protected:
    // Before the fixture's members, which need the application.
    static void SetUpTestSuite() { ensureApplication(); }

    void SetUp() override {
        // An ASSERT, because without a listening server the address set next would be useless to
        // the tests.
        ASSERT_TRUE(server.isListening());
        service.address = server.url();
        service.user = "tester";
        QObject::connect(&lookup, &AtlasLookup::answered, [this](const LookupAnswer& a) { answers.push_back(a); });
    }

    // Serves `status` and `body` for every request and waits for the answer.
    LookupAnswer searchWith(int status, const QByteArray& body, const QString& text = "Sydney") {
        server.setAnswer({status, body});
        lookup.search(service, text);
        return awaitAnswer();
    }
    LookupAnswer zoneWith(int status, const QByteArray& body) {
        server.setAnswer({status, body});
        lookup.requestTimeZone(service, -33.8688, 151.2093);
        return awaitAnswer();
    }
    // The count is taken after the caller has started its request, so this relies on the answer
    // arriving later, while waitFor runs. An answer emitted inside search() itself would already
    // be counted, and the wait would fail.
    LookupAnswer awaitAnswer() {
        const size_t before = answers.size();
        EXPECT_TRUE(waitFor(
            "the answers", [&] { return answers.size(); }, ::testing::Gt(before)));
        EXPECT_FALSE(lookup.busy());
        // A failed wait does not end the test: the caller then gets the last earlier answer, or a
        // default one if there was none.
        return answers.empty() ? LookupAnswer{} : answers.back();
    }

    // Declared before lookup, so it is destroyed after it and outlives the client's connections.
    LocalHttpServer server;
    LookupService service;
    AtlasLookup lookup;
    std::vector<LookupAnswer> answers;
};

}  // namespace

TEST_F(AtlasLookupTest, SearchSendsTheTextAsTypedAndReturnsThePlaces) {
    // Holds characters that mean something in a URL: left unescaped, "&" would start another query
    // item and "#" would cut the rest off as a fragment.
    const QString text = QString::fromUtf8("São Paulo + 100% & more=yes #1 a+b");
    const LookupAnswer a = searchWith(200, kTwoPlaces, text);
    EXPECT_EQ(a.request, Request::Search);
    EXPECT_EQ(a.outcome, Outcome::Found);
    ASSERT_EQ(a.rows.size(), 2);
    EXPECT_EQ(a.rows[1].city, "Sydney Mines");
    EXPECT_EQ(a.rows[1].country, "Canada");

    ASSERT_EQ(server.requests.size(), 1);
    const HttpRequest& r = server.requests[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/search");
    EXPECT_EQ(r.header("User-Agent"), "Mozilla 4.0");
    // Just username and q; an unescaped "&more=yes" would make a third item.
    EXPECT_EQ(r.query.queryItems(QUrl::FullyDecoded).size(), 2);
    EXPECT_EQ(r.queryValue("username"), "tester");
    EXPECT_EQ(r.queryValue("q"), text);
    // Spaces are %20 and the plus sign is %2B: no server reads a "+" as a blank.
    EXPECT_FALSE(r.rawTarget.contains('+')) << r.rawTarget.toStdString();
    EXPECT_TRUE(r.rawTarget.startsWith("/search?username=tester&q=")) << r.rawTarget.toStdString();
}

TEST_F(AtlasLookupTest, TimeZoneAnswersAreToldApartByTheRequestNotTheAddress) {
    service.address = server.url("/geo/search/");  // an address that contains "search"
    const LookupAnswer a = zoneWith(200, kSydneyZone);
    EXPECT_EQ(a.request, Request::TimeZone);
    EXPECT_EQ(a.outcome, Outcome::Found);
    EXPECT_EQ(a.zoneHours, 10.0);
    ASSERT_EQ(server.requests.size(), 1);
    // The address ends in a slash, and the path still has a single one before "timezone".
    EXPECT_EQ(server.requests[0].path, "/geo/search/timezone");
    EXPECT_EQ(server.requests[0].queryValue("lat"), "-33.8688");
    EXPECT_EQ(server.requests[0].queryValue("lng"), "151.2093");
    EXPECT_EQ(server.requests[0].queryValue("username"), "tester");
}

TEST_F(AtlasLookupTest, EveryKindOfAnswerHasItsOutcome) {
    // The HTTP status outranks the body: two readable places under status 500 are still Failed.
    // Under 200 an empty body means NoConnection, and a body that is broken or lacks what was
    // asked for is Unreadable.
    const struct {
        const char* what;
        bool zone;
        int status;
        QByteArray body;
        Outcome want;
    } cases[] = {
        {"empty search", false, 200, kNoPlaces, Outcome::Found},
        {"server error with XML", false, 500, kTwoPlaces, Outcome::Failed},
        {"not found", false, 404, "<html>no</html>", Outcome::Failed},
        {"account error as a search answer", false, 200,
         "<geonames><status message=\"user does not exist.\" value=\"10\"/></geonames>", Outcome::Unreadable},
        {"broken XML", false, 200, "<geonames><geoname><name>Sydney</geonames>", Outcome::Unreadable},
        {"empty body", false, 200, "", Outcome::NoConnection},
        {"zone without rawOffset", true, 200, kZoneWithoutOffset, Outcome::Unreadable},
        {"zone error status", true, 503, kSydneyZone, Outcome::Failed},
        {"zone empty body", true, 200, "", Outcome::NoConnection},
        {"zone broken", true, 200, "<geonames><timezone>", Outcome::Unreadable},
    };
    // One client serves all the cases in turn, so each also shows that the outcome before it left
    // nothing behind.
    for (const auto& c : cases) {
        const LookupAnswer a = c.zone ? zoneWith(c.status, c.body) : searchWith(c.status, c.body);
        EXPECT_EQ(a.outcome, c.want) << c.what;
        EXPECT_EQ(a.request, c.zone ? Request::TimeZone : Request::Search) << c.what;
        // The 500 case has two valid places in its body, so rows taken from a refused answer would
        // show here.
        if (c.want != Outcome::Found) {
            EXPECT_TRUE(a.rows.isEmpty()) << c.what;
        }
    }
}

TEST_F(AtlasLookupTest, NoServerAndASilentServerMeanNoConnection) {
    service.address = LocalHttpServer::refusingUrl();
    lookup.search(service, "Sydney");
    EXPECT_EQ(awaitAnswer().outcome, Outcome::NoConnection);

    service.address = server.url();
    // With the third field true the server takes the request but sends nothing, so the transfer
    // timeout has to end it.
    server.setAnswer({200, {}, true});
    lookup.setTransferTimeout(300);
    lookup.search(service, "Sydney");
    EXPECT_TRUE(lookup.busy());
    EXPECT_EQ(awaitAnswer().outcome, Outcome::NoConnection);
}

TEST_F(AtlasLookupTest, AServerThatTricklesIsGivenUpAtTheDeadline) {
    // A byte every 50 ms never lets the transfer timeout run out.
    server.setAnswer({200, kTwoPlaces, false, {}, 50});
    lookup.setTransferTimeout(300);
    // At 50 ms a byte the body of nearly 300 bytes would need some 14 seconds, so the 800 ms
    // deadline is what ends this request.
    lookup.setDeadline(800);
    QElapsedTimer clock;
    clock.start();
    lookup.search(service, "Sydney");
    const LookupAnswer a = awaitAnswer();
    EXPECT_EQ(a.outcome, Outcome::NoConnection);
    EXPECT_TRUE(a.rows.isEmpty());
    // The elapsed time is only printed, not checked, since it varies with the machine's load.
    std::printf("gave up after %lld ms (deadline 800 ms)\n", static_cast<long long>(clock.elapsed()));

    // The next request has a deadline of its own.
    server.setAnswer({200, kTwoPlaces});
    lookup.search(service, "Sydney");
    EXPECT_EQ(awaitAnswer().outcome, Outcome::Found);
}

TEST_F(AtlasLookupTest, ANewRequestAbandonsTheRunningOne) {
    // Chooses by the text searched for; a time zone request has no q and so gets the places.
    server.setHandler([](const HttpRequest& r) {
        if (r.queryValue("q") == "slow") return Answer{200, {}, true};
        return Answer{200, kTwoPlaces};
    });
    lookup.search(service, "slow");
    // Waits until the server holds the search, so that the next request abandons one truly under
    // way.
    ASSERT_TRUE(waitFor(
        "the requests the server had", [&] { return server.requests.size(); }, 1));
    lookup.requestTimeZone(service, 1, 2);  // answered with places: not a zone, so unreadable
    const LookupAnswer a = awaitAnswer();
    EXPECT_EQ(a.request, Request::TimeZone);
    EXPECT_EQ(a.outcome, Outcome::Unreadable);
    // The abandoned search never reports: its connection is closed unanswered.
    ASSERT_TRUE(waitFor(
        "the requests closed unanswered", [&] { return server.closedWithoutAnswer(); }, 1));
    EXPECT_EQ(answers.size(), 1u);

    // Abandoned at once, or once the server has it.
    lookup.search(service, "slow");
    // No wait comes between, so this search is dropped before it reaches the server.
    lookup.abandon();
    EXPECT_FALSE(lookup.busy());
    lookup.search(service, "slow");
    // Three are the first search, the time zone request and this search; the one abandoned at once
    // is not among them.
    ASSERT_TRUE(waitFor(
        "the requests the server had", [&] { return server.requests.size(); }, 3));
    lookup.abandon();
    EXPECT_FALSE(lookup.busy());
    ASSERT_TRUE(waitFor(
        "the requests closed unanswered", [&] { return server.closedWithoutAnswer(); }, 2));
    // Still the time zone answer alone: abandon() reports nothing.
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AtlasLookupTest, RedirectsAreFollowedAndNothingIsCached) {
    server.setHandler([](const HttpRequest& r) {
        if (r.path == "/search") return Answer{302, {}, false, "/moved/search"};
        return Answer{200, kTwoPlaces};
    });
    lookup.search(service, "Sydney");
    EXPECT_EQ(awaitAnswer().rows.size(), 2);
    lookup.search(service, "Sydney");
    EXPECT_EQ(awaitAnswer().rows.size(), 2);
    // Two searches of two requests each, the original and the redirected one; a cached answer or
    // redirect would make fewer.
    ASSERT_EQ(server.requests.size(), 4);
    EXPECT_EQ(server.requests[1].path, "/moved/search");
    EXPECT_EQ(server.requests[1].queryValue("q"), "");  // the new address is taken as given
}

TEST_F(AtlasLookupTest, AnOversizedAnswerIsRefused) {
    QByteArray huge = "<geonames><totalResultsCount>1</totalResultsCount>";
    // Blanks between elements keep the XML well formed, so size alone is what gets it refused.
    huge += QByteArray(AtlasLookup::kMaxAnswerBytes + 100, ' ');
    huge += "</geonames>";
    EXPECT_EQ(searchWith(200, huge).outcome, Outcome::Unreadable);
}

TEST(LookupServiceSettings, AddressAndAccountComeFromTheSettings) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Kirevan.ini");
    {
        // The file does not exist yet, so these are the defaults.
        const LookupService s = LookupService::read(SettingsStore(file));
        EXPECT_EQ(s.address, "https://secure.geonames.org");
        EXPECT_EQ(s.user, "kirevan");
        EXPECT_EQ(s.searchUrl("Auroville India").toString(QUrl::FullyEncoded),
                  "https://secure.geonames.org/search?username=kirevan&q=Auroville%20India");
        EXPECT_EQ(s.timeZoneUrl(12, 79.8).toString(QUrl::FullyEncoded),
                  "https://secure.geonames.org/timezone?username=kirevan&lat=12&lng=79.8");
    }
    // An http or https address with a host is used as stored, trailing slash included. Another
    // scheme, a missing host, a query or an empty string brings back the default address.
    const struct {
        const char* stored;
        const char* used;
    } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"https://api.example.org/geo/", "https://api.example.org/geo/"},
        {"file:///etc/passwd", "https://secure.geonames.org"},
        {"ftp://example.org", "https://secure.geonames.org"},
        {"https://", "https://secure.geonames.org"},
        {"https://example.org/?user=x", "https://secure.geonames.org"},
        {"", "https://secure.geonames.org"},
    };
    for (const auto& c : cases) {
        SettingsStore store(file);
        store.writeString("GeoNamesService", c.stored);
        store.writeString("GeoNamesUser", "my account");
        store.commit();
        // Read through a new store, so the values have gone through the file and not just the
        // first store's memory.
        const LookupService s = LookupService::read(SettingsStore(file));
        EXPECT_EQ(s.address, c.used) << c.stored;
        // The account is kept even where the address beside it was replaced by the default.
        EXPECT_EQ(s.user, "my account");
    }
}
