// SPDX-License-Identifier: GPL-3.0-or-later
// The online atlas's answers, as the service writes them.

#include <gtest/gtest.h>

#include "core/location/lookup_answer.h"
#include "support/test_printers.h"

using namespace kirevan;

namespace {

// The three places differ on purpose: one with extra elements, one with a second name nested
// inside its time zone, one with its elements in another order. The text starts right after the
// opening bracket, because an XML declaration must be the very first thing in a document.
const QByteArray kSydneyAndMore = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<geonames style="MEDIUM">
<totalResultsCount>3</totalResultsCount>
<geoname>
<toponymName>Sydney</toponymName>
<name>Sydney</name>
<lat>-33.8688</lat>
<lng>151.2093</lng>
<geonameId>2147714</geonameId>
<countryCode>AU</countryCode>
<countryName>Australia</countryName>
<fcl>P</fcl>
<fcode>PPLA</fcode>
</geoname>
<geoname>
<name>Washington, D.C.</name>
<countryName>United States</countryName>
<timezone dstOffset="-4.0" gmtOffset="-5.0"><name>nested, not ours</name>America/New_York</timezone>
<lat>38.89511</lat>
<lng>-77.03637</lng>
</geoname>
<geoname>
<lng>-46.63611</lng>
<lat>-23.5475</lat>
<countryName>Brazil</countryName>
<name>São Paulo</name>
</geoname>
</geonames>
)";

}  // namespace

TEST(LookupAnswer, SearchRowsComeFromTheRootsChildrenAfterTheFirst) {
    const auto rows = parseSearchAnswer(kSydneyAndMore);
    // The rows are reached through the optional below, so an empty one has to end the test here.
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 3);
    EXPECT_EQ((*rows)[0], (LookupRow{"Sydney", "Australia", "-33.8688", "151.2093"}));
    // The name inside the time zone element comes after the right one, and would replace it if
    // elements were taken at any depth.
    EXPECT_EQ((*rows)[1], (LookupRow{"Washington, D.C.", "United States", "38.89511", "-77.03637"}));
    EXPECT_EQ((*rows)[2], (LookupRow{QString::fromUtf8("São Paulo"), "Brazil", "-23.5475", "-46.63611"}));
    // A row keeps coordinates as the text of the answer; these calls turn them into numbers.
    EXPECT_DOUBLE_EQ((*rows)[0].latitude(), -33.8688);
    EXPECT_DOUBLE_EQ((*rows)[0].longitude(), 151.2093);
}

TEST(LookupAnswer, EmptySearchIsAnEmptyListAndBadAnswersAreNone) {
    const auto none =
        parseSearchAnswer("<geonames style=\"MEDIUM\">\n<totalResultsCount>0</totalResultsCount>\n</geonames>");
    // An answer has two kinds of nothing: a list without rows when the search found no place, and
    // no value at all when the answer cannot be used.
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
    // Only the root's own children count: the first one's inner elements do not.
    const auto nested = parseSearchAnswer(
        "<g><total><geoname><name>x</name><countryName>y</countryName><lat>1</lat><lng>2</lng></geoname></total></g>");
    // The first child is passed over for its position, whatever its name, and the complete place
    // inside it is not picked up.
    ASSERT_TRUE(nested.has_value());
    EXPECT_TRUE(nested->isEmpty());

    // One bad row or a break anywhere spoils the whole answer, even when a complete row was read
    // before it. The service's error needs care: its status element is the root's first child, so
    // merely skipping that child would turn an error into an empty result.
    const struct {
        const char* what;
        QByteArray body;
    } bad[] = {
        {"empty", ""},
        {"blank", "  \n"},
        {"not XML", "Sorry, the service is down"},
        {"broken", "<geonames><totalResultsCount>1</totalResultsCount><geoname><name>Sydney</geoname></geonames>"},
        {"broken after the rows",
         "<g><n>1</n><r><name>a</name><countryName>b</countryName><lat>1</lat><lng>2</lng></r><x></g>"},
        {"no lat", "<g><n>1</n><r><name>a</name><countryName>b</countryName><lng>2</lng></r></g>"},
        {"no name", "<g><n>1</n><r><countryName>b</countryName><lat>1</lat><lng>2</lng></r></g>"},
        {"lat not a number",
         "<g><n>1</n><r><name>a</name><countryName>b</countryName><lat>north</lat><lng>2</lng></r></g>"},
        {"lat beyond a pole",
         "<g><n>1</n><r><name>a</name><countryName>b</countryName><lat>91</lat><lng>2</lng></r></g>"},
        {"the service's error",
         "<geonames><status message=\"user account not enabled to use the free webservice.\" "
         "value=\"10\"/></geonames>"},
    };
    for (const auto& c : bad) EXPECT_FALSE(parseSearchAnswer(c.body).has_value()) << c.what;
}

TEST(LookupAnswer, LongAndControlTextsAreKeptInBounds) {
    // Longer than the limit for a field, so a size equal to the limit shows that the name was cut
    // and not refused.
    const QByteArray longName(200, 'a');
    const auto rows = parseSearchAnswer(
        "<g><n>1</n><r><name>" + longName +
        "</name><countryName>Line&#10;break&#9;tab</countryName><lat> 1.5 </lat><lng>2</lng></r></g>");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ((*rows)[0].city.size(), kLookupFieldLength);
    // The XML reader turns the two character references into a real line feed and tab; each then
    // becomes a space.
    EXPECT_EQ((*rows)[0].country, "Line break tab");
    // The blanks round the number are taken off before it is stored.
    EXPECT_EQ((*rows)[0].lat, "1.5");
}

TEST(LookupAnswer, TimeZoneIsTheRawOffsetOfTheFirstChild) {
    // A place with daylight saving, where dstOffset is 11.0 and rawOffset 10.0, so taking the
    // wrong one shows. gmtOffset equals rawOffset here; the row "no rawOffset" below is what
    // proves that it is not taken instead.
    const QByteArray sydney = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<geonames>
<timezone tzversion="tzdata2024a">
<countryCode>AU</countryCode>
<countryName>Australia</countryName>
<lat>-33.8688</lat>
<lng>151.2093</lng>
<timezoneId>Australia/Sydney</timezoneId>
<dstOffset>11.0</dstOffset>
<gmtOffset>10.0</gmtOffset>
<rawOffset>10.0</rawOffset>
<time>2024-03-01 10:00</time>
</timezone>
</geonames>
)";
    // An empty optional equals no number, so the comparison also fails when nothing was parsed.
    EXPECT_EQ(parseTimeZoneAnswer(sydney), 10.0);
    EXPECT_EQ(parseTimeZoneAnswer("<g><timezone><rawOffset>5.75</rawOffset></timezone></g>"), 5.75);
    EXPECT_EQ(parseTimeZoneAnswer("<g><timezone><rawOffset>-3.5</rawOffset></timezone><x/></g>"), -3.5);

    // Unlike a search answer, where the first child is skipped, here only the first child is
    // looked at; an offset in the second gives nothing. The "broken" row holds a complete offset,
    // but its root is never closed, and that voids the answer.
    const struct {
        const char* what;
        QByteArray body;
    } bad[] = {
        {"no rawOffset", "<geonames><timezone><gmtOffset>10.0</gmtOffset></timezone></geonames>"},
        {"rawOffset in the second child", "<g><a/><timezone><rawOffset>1</rawOffset></timezone></g>"},
        {"the service's error", "<geonames><status message=\"invalid lat/lng\" value=\"14\"/></geonames>"},
        {"not a number", "<g><timezone><rawOffset>ten</rawOffset></timezone></g>"},
        {"empty root", "<geonames/>"},
        {"broken", "<g><timezone><rawOffset>1</rawOffset></timezone>"},
        {"empty", ""},
    };
    for (const auto& c : bad) EXPECT_FALSE(parseTimeZoneAnswer(c.body).has_value()) << c.what;
}
