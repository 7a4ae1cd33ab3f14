// SPDX-License-Identifier: GPL-3.0-or-later
// The location list files: reading rows into records, the country filter,
// the order places are shown in, the custom list's edits and its file, the
// flag picture check.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "core/location/country_flag.h"
#include "core/location/country_list.h"
#include "core/location/csv_file.h"
#include "core/location/custom_list.h"
#include "core/location/place_order.h"
#include "core/location/site_list.h"
#include "core/location/site_record.h"
#include "support/file_size_limit.h"
#include "support/test_printers.h"

using namespace kirevan;
using kirevan::testing::FileSizeLimit;

namespace kirevan {
// GoogleTest finds this by the namespace of its argument, so it has to stand in kirevan beside
// SiteRow. A failed comparison then prints the five fields joined by semicolons, as in
// Auroville;IN;12N0.0;79E48.0;5.5, without the quotes the list file puts round the name.
inline void PrintTo(const SiteRow& r, std::ostream* os) {
    *os << (QStringList{r.name, r.country, r.lat, r.lon, r.timezone}.join(';')).toStdString();
}
}  // namespace kirevan

namespace {

// The numbers of a place in one aggregate, so that a test can write a whole expectation as one
// braced list. A hemisphere is 0 for north or east and 1 for south or west: {33, 52, 0, 1, 151,
// 12, 0, 0, 10} is 33°52' south, 151°12' east, zone +10.
struct Coordinates {
    int latDegrees, latMinutes, latSeconds, latHemisphere;
    int lonDegrees, lonMinutes, lonSeconds, lonHemisphere;
    double zone;
};

// The values are matched to the members by position. Eight of them are plain ints, so two in the
// wrong order would still compile.
Coordinates coordinatesOf(const LocationRecord& r) {
    return {r.latDegrees, r.latMinutes, r.latSeconds,    r.latHemisphere, r.lonDegrees,
            r.lonMinutes, r.lonSeconds, r.lonHemisphere, r.zoneHours};
}

// Compares field by field, so a failure names the field that is off and the remaining ones are
// still checked. The zone is compared with a tolerance of a few units in the last place; a NaN
// zone fails, as NaN equals nothing.
void expectCoordinates(const LocationRecord& r, const Coordinates& want, const std::string& what) {
    const Coordinates got = coordinatesOf(r);
    EXPECT_EQ(got.latDegrees, want.latDegrees) << what;
    EXPECT_EQ(got.latMinutes, want.latMinutes) << what;
    EXPECT_EQ(got.latSeconds, want.latSeconds) << what;
    EXPECT_EQ(got.latHemisphere, want.latHemisphere) << what;
    EXPECT_EQ(got.lonDegrees, want.lonDegrees) << what;
    EXPECT_EQ(got.lonMinutes, want.lonMinutes) << what;
    EXPECT_EQ(got.lonSeconds, want.lonSeconds) << what;
    EXPECT_EQ(got.lonHemisphere, want.lonHemisphere) << what;
    EXPECT_DOUBLE_EQ(got.zone, want.zone) << what;
}

// A file that cannot be opened gives the marker text instead of an empty array, so that a missing
// file is not mistaken for an empty one.
QByteArray fileContent(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

// The last rows of the table show the limits: 75 degrees of latitude, 179 of longitude, 59 minutes
// and 12 hours of zone either way. So "99N99" reads as 75 degrees 59 minutes, and the negative
// numbers in "-5S-10" become 0. A text without a number counts as 0. Without a letter the latitude
// is north and the longitude west, since west is whatever is not E.
TEST(SiteRecord, BuiltInRowsReadDegreesLetterMinutes) {
    const struct {
        SiteRow row;
        Coordinates want;
    } cases[] = {
        {{"Auroville", "IN", "12N0", "79E48", "5.5"}, {12, 0, 0, 0, 79, 48, 0, 0, 5.5}},
        {{"Kathmandu", "NP", "27N42", "85E19", "5.75"}, {27, 42, 0, 0, 85, 19, 0, 0, 5.75}},
        // S or s is south, any other letter north; E or e east, any other west.
        {{"x", "", "33s52", "151e12", "10"}, {33, 52, 0, 1, 151, 12, 0, 0, 10}},
        {{"x", "", "40X42", "74Q0", "-5"}, {40, 42, 0, 0, 74, 0, 0, 1, -5}},
        // Anything after the minutes is ignored, seconds included.
        {{"x", "", "33S52.30", "151E12.45", "10"}, {33, 52, 0, 1, 151, 12, 0, 0, 10}},
        // Rows that do not parse still give values within every range.
        {{"x", "", "", "", ""}, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {{"x", "", "N", "abc", "east"}, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {{"x", "", "99N99", "999E75", "99"}, {75, 59, 0, 0, 179, 59, 0, 0, 12}},
        {{"x", "", "-5S-10", "99999999999999E1", "-13.5"}, {0, 0, 0, 1, 179, 1, 0, 0, -12}},
        {{"x", "", "12N", "79E", "nan"}, {12, 0, 0, 0, 79, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        LocationRecord r;
        // Set before loading, so that the checks at the end of the loop can tell a field left
        // alone from one overwritten with a default.
        r.country = "India";
        r.dstActive = true;
        LoadBuiltInSite(c.row, r);
        expectCoordinates(r, c.want, (c.row.lat + " " + c.row.lon + " " + c.row.timezone).toStdString());
        EXPECT_EQ(r.name, c.row.name);
        EXPECT_EQ(r.country, "India");  // country and daylight saving stay
        EXPECT_TRUE(r.dstActive);
    }
}

TEST(SiteRecord, CustomRowsReadSecondsToo) {
    // One record takes all the rows in turn, so each load must also overwrite what the row before
    // it left, such as the 45 seconds of latitude that the third row has to bring back to 0.
    LocationRecord r;
    LoadCustomSite({"Sydney", "AU", "33S52.0", "151E12.0", "10"}, r);
    expectCoordinates(r, {33, 52, 0, 1, 151, 12, 0, 0, 10}, "Sydney");
    // The dot parts minutes from seconds and is no decimal point: "12N30.45" is 30 minutes 45
    // seconds, not 30.45 minutes.
    LoadCustomSite({"x", "", "12N30.45", "1W2.59", "-0.5"}, r);
    expectCoordinates(r, {12, 30, 45, 0, 1, 2, 59, 1, -0.5}, "seconds");
    LoadCustomSite({"x", "", "12N0", "1W2.", "0"}, r);
    expectCoordinates(r, {12, 0, 0, 0, 1, 2, 0, 1, 0}, "no seconds");
    // Seconds stop at 59, and the name is cut after its thirtieth character, in the middle of a
    // word here.
    LoadCustomSite({"a name longer than thirty characters", "", "1N1.99", "1E1.1", "0"}, r);
    EXPECT_EQ(r.latSeconds, 59);
    EXPECT_EQ(r.name, "a name longer than thirty char");
}

TEST(SiteRecord, RowsAreWrittenInTheListFormat) {
    LocationRecord r;
    r.name = "Auroville";
    r.latDegrees = 12;
    r.lonDegrees = 79;
    r.lonMinutes = 48;
    r.zoneHours = 5.5;
    // The country code comes in as an argument and not from the record, whose country field holds
    // a name such as "India" in the test of the built-in rows.
    EXPECT_EQ(customRowOf(r, "IN"), (SiteRow{"Auroville", "IN", "12N0.0", "79E48.0", "5.5"}));
    r.latHemisphere = 1;
    r.lonHemisphere = 1;
    r.latSeconds = 7;
    r.zoneHours = -6;
    // Seconds are written without a leading zero: 7 goes out as "0.7" after the hemisphere letter,
    // and a whole zone has no decimals.
    EXPECT_EQ(customRowOf(r, "US"), (SiteRow{"Auroville", "US", "12S0.7", "79W48.0", "-6"}));
    // A row written is read back the same.
    LocationRecord back;
    LoadCustomSite(customRowOf(r, "US"), back);
    // Read as a fraction of a minute, ".7" would come back as 42 seconds. Checking the number
    // itself guards against a writer and a reader that drift apart in the same way.
    EXPECT_EQ(coordinatesOf(back).latSeconds, 7);
    expectCoordinates(back, coordinatesOf(r), "round trip");

    // Negative zero must lose its sign, or a zone of nought could be listed as "-0".
    EXPECT_EQ(zoneText(0.0), "0");
    EXPECT_EQ(zoneText(-0.0), "0");
    EXPECT_EQ(zoneText(5.75), "5.75");
    EXPECT_EQ(zoneText(-3.5), "-3.5");
    // A zone is rounded to two decimals and held within 12 hours: 5.754 gives 5.75 and 14 gives
    // 12. The comparison of -0.001 with 0.0 holds for either sign of zero.
    EXPECT_EQ(zoneFieldValue(5.754), 5.75);
    EXPECT_EQ(zoneFieldValue(-0.001), 0.0);
    EXPECT_EQ(zoneFieldValue(14), 12.0);
}

TEST(SiteList, FilterByCountryCodeIgnoresCaseAndNNShowsAll) {
    const QList<SiteRow> rows{{"Aachen", "DE", "", "", ""},
                              {"Bhaktapur", "np", "", "", ""},
                              {"Kathmandu", "NP", "", "", ""},
                              {"Pokhara", "Np", "", "", ""}};
    // The answer is a list of positions in the rows passed in, not copies of rows, so it is valid
    // only as long as that list keeps its order.
    EXPECT_EQ(FilterSites(rows, "NP"), (QList<int>{1, 2, 3}));
    EXPECT_EQ(FilterSites(rows, "de"), (QList<int>{0}));
    EXPECT_EQ(FilterSites(rows, "NN"), (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(FilterSites(rows, "FR").isEmpty());
    EXPECT_TRUE(FilterSites({}, "NN").isEmpty());
}

// The shipped lists belong together: every site names a country of the
// country list and reads as written.
// Shown as a dictionary of the user's language orders names; the files keep
// their own order.
TEST(PlaceOrder, NamesSortAsTheUsersLanguageOrdersThem) {
    // Chosen to part a language's order from code points, by which "aachen" and the names starting
    // with a letter beyond ASCII would all follow "Zurich". "Alwar" stands at both 0 and 8 to test
    // equal names.
    const QStringList names{"Alwar",           "Al\u012bgarh", "\u00c5land Islands",
                            "Albania",         "aachen",       "Zurich",
                            "\u00d6sterreich", "Oslo",         "Alwar"};
    struct Case {
        QLocale locale;
        QStringList expected;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {"aachen", "\u00c5land Islands", "Albania", "Al\u012bgarh", "Alwar", "Alwar", "Oslo", "\u00d6sterreich",
          "Zurich"}},
        {QLocale(QLocale::German, QLocale::Germany),
         {"aachen", "\u00c5land Islands", "Albania", "Al\u012bgarh", "Alwar", "Alwar", "Oslo", "\u00d6sterreich",
          "Zurich"}},
        // Swedish puts \u00c5 and \u00d6 after Z.
        {QLocale(QLocale::Swedish, QLocale::Sweden),
         {"aachen", "Albania", "Al\u012bgarh", "Alwar", "Alwar", "Oslo", "Zurich", "\u00c5land Islands",
          "\u00d6sterreich"}},
        // No language chosen: the common order, not code points.
        {QLocale::c(),
         {"aachen", "\u00c5land Islands", "Albania", "Al\u012bgarh", "Alwar", "Alwar", "Oslo", "\u00d6sterreich",
          "Zurich"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // The sort moves these positions and fetches each name through the callback; the names
        // themselves stay where they are.
        QList<int> rows{0, 1, 2, 3, 4, 5, 6, 7, 8};
        sortByPlaceName(
            rows, [&](int i) { return names[i]; }, c.locale);
        QStringList sorted;
        for (int i : rows) sorted << names[i];
        EXPECT_EQ(sorted, c.expected);
        // The two equal strings look alike in the sorted list, so only their original positions
        // can show that the first one still comes first.
        EXPECT_LT(rows.indexOf(0), rows.indexOf(8)) << "equal names keep their order";
    }
    // Only the rows given are sorted.
    QList<int> some{8, 1, 3};
    sortByPlaceName(
        some, [&](int i) { return names[i]; }, QLocale(QLocale::English));
    EXPECT_EQ(some, (QList<int>{3, 1, 8}));
}

TEST(SiteList, ShippedSitesReadAsWritten) {
    // The macro has to be a string literal, because it is joined to "/data/" at compile time.
    const QString data = QStringLiteral(KIREVAN_SOURCE_DIR "/data/");
    const CountryList countries = CountryList::load(data + "countrylist.csv");
    const QList<SiteRow> sites = readSiteList(data + "sitelist.csv");
    // These are assertions that stop the test, as the loops below would pass without checking
    // anything if a list came back empty.
    ASSERT_GT(sites.size(), 3000);
    ASSERT_EQ(countries.rows().first().code, "NN");
    QSet<QString> codes;
    for (const auto& c : countries.rows()) {
        // Codes are gathered in upper case and looked up in upper case, in keeping with a filter
        // that ignores case.
        codes.insert(c.code.toUpper());
        EXPECT_TRUE(isFlagCode(c.code)) << c.code.toStdString();
    }
    for (const SiteRow& s : sites) {
        EXPECT_TRUE(codes.contains(s.country.toUpper())) << s.name.toStdString();
        LocationRecord r;
        LoadBuiltInSite(s, r);
        // Puts the latitude together again from the parsed numbers and compares it with the text
        // in the file. A row changed by a limit or written with padding shows up here: "12N05"
        // would come back as "12N5".
        const QString written =
            QStringLiteral("%1%2%3").arg(r.latDegrees).arg(r.latHemisphere ? 'S' : 'N').arg(r.latMinutes);
        EXPECT_EQ(written, s.lat) << s.name.toStdString();
    }
    const int kathmandu = static_cast<int>(
        std::find_if(sites.begin(), sites.end(), [](const SiteRow& s) { return s.name == "Kathmandu"; }) -
        sites.begin());
    // When the name is not found the search gives the end, and the position equals the size; this
    // has to be ruled out before the position is used.
    ASSERT_LT(kathmandu, sites.size());
    EXPECT_TRUE(FilterSites(sites, countries.codeOf("Nepal")).contains(kathmandu));
}

// GoogleTest makes a new fixture for each test, so every test starts with an empty temporary
// folder of its own, which is deleted with its contents when the fixture goes. A list opened a
// second time within one test sees only what reached the file.
class CustomListTest : public ::testing::Test {
protected:
    // Neither "data" nor "Kirevan" exists at the start, so opening a list has to make both levels.
    QString folder() const { return dir.filePath("data/Kirevan"); }
    QString file() const { return folder() + "/customlist.csv"; }
    // Fields not given here keep the record's defaults, which are written as longitude "0E0.0".
    static LocationRecord place(const QString& name, int latDegrees, double zone = 0) {
        LocationRecord r;
        r.name = name;
        r.latDegrees = latDegrees;
        r.zoneHours = zone;
        return r;
    }
    QTemporaryDir dir;
};

TEST_F(CustomListTest, OpeningCreatesTheFolderAndAMissingFileIsEmpty) {
    CustomList list(folder());
    // Opening returns the error text, and an empty text means success. A list file that does not
    // exist yet is no error.
    EXPECT_EQ(list.open(), "");
    EXPECT_TRUE(QFileInfo(folder()).isDir());
    EXPECT_TRUE(list.rows().isEmpty());
    // Opening makes the folder only; the file appears with the first change.
    EXPECT_FALSE(QFile::exists(file()));

    // A folder under a plain file cannot be made.
    QFile blocker(dir.filePath("plain"));
    // A plain file in the place of the parent folder stops the creation for any user, which a test
    // built on permissions would not do for root.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    CustomList blocked(dir.filePath("plain/Kirevan"));
    EXPECT_EQ(blocked.open(), "Cannot create " + dir.filePath("plain/Kirevan") + " directory.");
}

TEST_F(CustomListTest, AddingReplacesByExactNameSortsByBytesAndWritesWhole) {
    CustomList list(folder());
    ASSERT_EQ(list.open(), "");
    LocationRecord auroville = place("Auroville", 12, 5.5);
    auroville.lonDegrees = 79;
    auroville.lonMinutes = 48;
    EXPECT_EQ(list.add(auroville, "IN").error, "");
    // The form of a row on disk: the name in quotes, the other fields bare, semicolons between
    // them and a carriage return with line feed at the end.
    EXPECT_EQ(fileContent(file()), "\"Auroville\";IN;12N0.0;79E48.0;5.5\r\n");

    list.add(place("zurich", 47, 1), "CH");
    list.add(place("Zurich", 47, 1), "CH");
    list.add(place("auroville", 1), "IN");  // another name: case matters
    // This name is in the list already, so the row is replaced and the list stays at four.
    const CustomList::Change again = list.add(place("Auroville", 13, 5.5), "IN");
    EXPECT_EQ(again.error, "");
    QStringList names;
    for (const SiteRow& r : list.rows()) names << r.name;
    // By bytes all capitals come before all small letters, so "Zurich" precedes "auroville". This
    // is the order of the file, unlike the language order used for showing places.
    EXPECT_EQ(names, (QStringList{"Auroville", "Zurich", "auroville", "zurich"}));
    // The index is the row's position after sorting.
    EXPECT_EQ(again.index, 0);
    EXPECT_EQ(list.rows()[0].lat, "13N0.0");

    // Names with quotes, semicolons and commas survive the file; a control
    // character cannot split a row.
    list.add(place("Say \"Hi\"; now, then", 1), "XX");
    // The line feed becomes a space. As the reread rows equal the ones in memory, the change is
    // made to the row itself and not just while writing.
    list.add(place("two\nlines", 2), "XX");
    CustomList reread(folder());
    ASSERT_EQ(reread.open(), "");
    EXPECT_EQ(reread.rows(), list.rows());
    EXPECT_GE(reread.indexOfName("Say \"Hi\"; now, then"), 0);
    EXPECT_GE(reread.indexOfName("two lines"), 0);
    EXPECT_EQ(reread.rows().size(), 6);
    // Four rows from before and two new ones give six line ends; a name that broke its row would
    // add to the count.
    EXPECT_EQ(fileContent(file()).count("\r\n"), 6);
}

TEST_F(CustomListTest, DeletingAnAbsentNameWritesNothing) {
    CustomList list(folder());
    ASSERT_EQ(list.open(), "");
    const CustomList::Change none = list.remove("Nowhere");
    // An index of -1 says that no row had the name. That the file still does not exist shows that
    // nothing was written.
    EXPECT_EQ(none.index, -1);
    EXPECT_FALSE(QFile::exists(file()));

    list.add(place("A", 1), "IN");
    list.add(place("B", 2), "IN");
    list.add(place("C", 3), "IN");
    const QByteArray before = fileContent(file());
    // Removing matches case just as adding does, so "b" does not find "B".
    EXPECT_EQ(list.remove("b").index, -1);
    EXPECT_EQ(fileContent(file()), before);

    const CustomList::Change removed = list.remove("B");
    // Here the index is the position the row had before it was taken out.
    EXPECT_EQ(removed.index, 1);
    EXPECT_EQ(removed.error, "");
    EXPECT_EQ(fileContent(file()), "\"A\";IN;1N0.0;0E0.0;0\r\n\"C\";IN;3N0.0;0E0.0;0\r\n");
}

TEST_F(CustomListTest, AListThatCannotBeReadIsNamedAndLeftAlone) {
    CustomList list(folder());
    ASSERT_EQ(list.open(), "");
    // Made after opening, so that the failure strikes at the first change. Permissions would not
    // do, since root passes over them.
    ASSERT_TRUE(QDir().mkpath(file()));  // a folder where the file belongs: no one can read or write it
    // A change reads the file before it writes, which is why the error speaks of reading. The row
    // is still added in memory, so the caller gets both an error and an updated list.
    const CustomList::Change change = list.add(place("Auroville", 12), "IN");
    EXPECT_EQ(change.error, "Unable to read csv file " + file() + ": it is a folder");
    EXPECT_EQ(list.rows().size(), 1);  // kept in memory
    EXPECT_EQ(list.remove("Auroville").error, "Unable to read csv file " + file() + ": it is a folder");
    EXPECT_TRUE(list.rows().isEmpty());
    EXPECT_TRUE(QFileInfo(file()).isDir());

    CustomList again(folder());
    EXPECT_EQ(again.open(), "Unable to read csv file " + file() + ": it is a folder");
    EXPECT_TRUE(again.rows().isEmpty());
}

TEST_F(CustomListTest, AFullDiskKeepsTheListWholeAndNamesTheFileAndTheReason) {
    CustomList list(folder());
    ASSERT_EQ(list.open(), "");
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(list.add(place(QStringLiteral("Place %1").arg(i, 3, 10, QLatin1Char('0')), 10), "IN").error, "");
    const QByteArray before = fileContent(file());
    // A row here takes 31 bytes, so 300 of them make 9300. The file must already be larger than
    // the 8192 allowed below, or writing the list again could succeed.
    ASSERT_GT(before.size(), 8 * 1024);
    CustomList::Change change;
    {
        // The guard lives only in this block, so the checks that follow run after it is gone; the
        // result is declared outside to outlast it.
        const FileSizeLimit limit(8 * 1024);
        change = list.add(place("Zed", 1), "IN");
    }
    EXPECT_EQ(change.error, "Unable to write to csv file " + file() + ": File too large");
    // The old content must survive to the last byte, so a failed write may not have touched the
    // file under its own name.
    EXPECT_EQ(fileContent(file()), before);
    EXPECT_EQ(list.rows().size(), 301);  // kept in memory
    // Only the list and its lock file: no temporary file left.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), (QStringList{"customlist.csv", "customlist.csv.lock"}));
}

TEST_F(CustomListTest, EachChangeIsMadeToTheListOnDiskSoNoWriterLosesAnothersPlace) {
    // Two list objects on one folder stand for two running programs. Neither is told of the
    // other's changes; each add or remove takes up the file's current rows first.
    CustomList dialog(folder());  // opened first, then kept open
    ASSERT_EQ(dialog.open(), "");
    ASSERT_EQ(dialog.add(place("Auroville", 12), "IN").error, "");

    CustomList terminal(folder());
    ASSERT_EQ(terminal.open(), "");
    ASSERT_EQ(terminal.add(place("Zed", 1), "IN").error, "");

    // The dialog's copy does not hold Zed; its next change keeps it all the same.
    const CustomList::Change added = dialog.add(place("Berlin", 52), "DE");
    EXPECT_EQ(added.error, "");
    // Counted in the merged list, where Berlin comes between Auroville and Zed.
    EXPECT_EQ(added.index, 1);
    QStringList names;
    for (const SiteRow& r : dialog.rows()) names << r.name;
    EXPECT_EQ(names, (QStringList{"Auroville", "Berlin", "Zed"}));

    // A delete through the other, stale copy keeps Berlin.
    EXPECT_EQ(terminal.remove("Auroville").index, 0);
    // A third list, opened fresh, shows what is on disk and not what either of the two believes.
    CustomList reread(folder());
    ASSERT_EQ(reread.open(), "");
    names.clear();
    for (const SiteRow& r : reread.rows()) names << r.name;
    EXPECT_EQ(names, (QStringList{"Berlin", "Zed"}));

    // Deleting what another copy already deleted changes nothing, but the
    // rows show the list as it is.
    EXPECT_EQ(dialog.remove("Auroville").index, -1);
    // Until that call the dialog still held Auroville. The answer of -1 comes from the file, and
    // the dialog's rows are replaced by the file's even though nothing was removed.
    EXPECT_EQ(dialog.rows(), reread.rows());
}

TEST_F(CustomListTest, AnOldListInTheWindowsCodePageKeepsItsNames) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    QFile old(file());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Each accented letter is one byte followed by an ASCII letter, which is not valid UTF-8. When
    // changing these names, note that a hex escape takes in every hex digit after it: "\xE8ve"
    // works only because v is not one.
    old.write("\"Gen\xE8ve\";CH;46N12.0;6E9.0;1\r\n\"Z\xFCrich\";CH;47N22.0;8E33.0;1\r\n");
    // Closing writes out the buffered bytes; the list below reads the file by its path.
    old.close();

    CustomList list(folder());
    ASSERT_EQ(list.open(), "");
    ASSERT_EQ(list.rows().size(), 2);
    EXPECT_EQ(list.rows()[0].name, QString::fromUtf8("Gen\u00e8ve"));
    EXPECT_EQ(list.rows()[1].name, QString::fromUtf8("Z\u00fcrich"));

    ASSERT_EQ(list.add(place("Auroville", 12), "IN").error, "");
    // One change rewrites the whole file as UTF-8, so the rows not touched change as well: the
    // single byte E8 becomes C3 A8.
    EXPECT_EQ(fileContent(file()), QByteArray("\"Auroville\";IN;12N0.0;0E0.0;0\r\n"
                                              "\"Gen\xC3\xA8ve\";CH;46N12.0;6E9.0;1\r\n"
                                              "\"Z\xC3\xBCrich\";CH;47N22.0;8E33.0;1\r\n"));

    // The other marks of the code page, and a list that is UTF-8 already.
    EXPECT_EQ(listFileText("\x80 \x93q\x94 \x9F"), QString::fromUtf8("\u20ac \u201cq\u201d \u0178"));
    // The same name as one byte FC or as C3 BC gives the same text, so a file already converted is
    // not converted twice.
    EXPECT_EQ(listFileText("Z\xC3\xBCrich"), QString::fromUtf8("Z\u00fcrich"));
}

TEST(CountryFlag, OnlyLettersAndDigitsNameAPicture) {
    QTemporaryDir dir;
    // Only the Flags folder is made by path; the second picture lies one level above it, where
    // "../secret" would lead. That code therefore has to be turned down for its form, as the file
    // does exist.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Gfx/Flags")));
    for (const char* name : {"Gfx/Flags/NP.bmp", "Gfx/secret.bmp"}) {
        QFile f(dir.filePath(name));
        // Opening for writing creates an empty file, which is enough because the check returns a
        // path and does not need a real picture.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(countryFlagFile(dir.path(), "NP"), dir.filePath("Gfx/Flags/NP.bmp"));
    // A small-letter code finds the file named in capitals, and the path returned has the
    // capitals.
    EXPECT_EQ(countryFlagFile(dir.path(), "np"), dir.filePath("Gfx/Flags/NP.bmp"));
    for (const char* code : {"", "../secret", "..", "N P", "NP/", "FR", "N\u00e9"})
        EXPECT_EQ(countryFlagFile(dir.path(), QString::fromUtf8(code)), "") << code;
}
