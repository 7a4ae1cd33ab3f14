// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings_model.h"

#include <gtest/gtest.h>

#include "support/test_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <cmath>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "core/files/whole_file.h"
#include "core/settings/settings_store.h"
#include "support/file_size_limit.h"

using namespace kirevan;

namespace {

// Drives the settings code against a real Kirevan.ini in a temporary folder and checks both the
// loaded model and the bytes on disk. The usual path is writeFile, then load, which opens a new
// SettingsStore and lets LoadSettings fill a SettingsModel from it. Loading can write as well as
// read, since a first run stores FirstRun, so a file that cannot be written already raises
// SettingsWriteError there. Values given to a store are visible in it at once but reach the disk
// at commit, so the saving tests read back through a second store. The country list is short on
// purpose of lookup: a name outside these four rows counts as unknown.
const CountryList kCountries({{"Any", "NN"}, {"Australia", "AU"}, {"India", "IN"}, {"Nepal", "NP"}});

// googletest builds a new fixture for each test, so a test starts with an empty folder of its own,
// which QTemporaryDir removes afterwards.
class SettingsTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("Kirevan.ini")); }
    // Replaces any former content. The file is closed, and so flushed, when f goes out of scope,
    // before a store opens it.
    void writeFile(const QByteArray& content) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A missing file gives empty bytes, on which a negated contains() check passes by itself; pair
    // it with a check for something that must be there.
    QByteArray fileContent() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A new store for each call means that only what is on disk is seen, so a second load in one
    // test stands for the next start of the program.
    SettingsModel load() {
        SettingsStore store(path());
        SettingsModel model(kCountries);
        LoadSettings(store, kCountries, model);
        return model;
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(SettingsTest, EmptyStoreGivesAurovilleAndTheDefaultTicks) {
    const SettingsModel m = load();
    EXPECT_EQ(m.selectedTab, BuiltInTab);
    EXPECT_EQ(m.BuiltInRecord.name, "Auroville");
    EXPECT_EQ(m.BuiltInRecord.country, "India");
    EXPECT_EQ(m.BuiltInRecord.latDegrees, 12);
    EXPECT_EQ(m.BuiltInRecord.lonDegrees, 79);
    EXPECT_EQ(m.BuiltInRecord.lonMinutes, 48);
    EXPECT_EQ(m.BuiltInRecord.zoneHours, 5.5);
    EXPECT_EQ(m.CustomRecord.name, "<CUSTOM>");
    EXPECT_EQ(m.CustomRecord.country, "Any");
    EXPECT_DOUBLE_EQ(m.main.Latitude, 12.0);
    // Degrees plus minutes over 60: 79 + 48 / 60 = 79.8.
    EXPECT_DOUBLE_EQ(m.main.Longitude, 79.8);
    EXPECT_DOUBLE_EQ(m.main.TimeZone, 5.5);
    EXPECT_EQ(m.main.LocationName, "Auroville");
    EXPECT_EQ(m.main.ReminderInterval, 30);
    EXPECT_EQ(m.main.TimeAccuracy, 1);  // HH:MM, though the menu was designed with HH:MM:SS
    EXPECT_EQ(m.main.LanguageName, "English");
    EXPECT_TRUE(m.main.FirstRun);

    const MenuTicks& t = m.ticks;
    // The reminder-time group agrees with the 30-minute interval.
    EXPECT_TRUE(t.ticked(Item::N30minutes1));
    EXPECT_FALSE(t.ticked(Item::N8minutes1));
    EXPECT_TRUE(t.ticked(Item::HHMM1));
    EXPECT_FALSE(t.ticked(Item::HHMMSS1));
    EXPECT_TRUE(t.ticked(Item::Training1));
    EXPECT_FALSE(t.ticked(Item::Normal1));
    EXPECT_TRUE(t.ticked(Item::RunatWindowsStartup1));
    EXPECT_TRUE(t.ticked(Item::Beep1));
    EXPECT_TRUE(t.ticked(Item::ShowSeconds));
    EXPECT_TRUE(t.countdownTimerEnabled());
    EXPECT_TRUE(m.iconAnimates);
}

TEST_F(SettingsTest, FirstRunIsStoredFalseDuringTheFirstLoad) {
    // No file exists yet, so the model gets the default true while the load itself writes the 0
    // that the later load reads. The order of these three checks matters.
    EXPECT_TRUE(load().main.FirstRun);
    EXPECT_TRUE(fileContent().contains("FirstRun=0"));
    EXPECT_FALSE(load().main.FirstRun);
}

// Values earlier versions kept and nothing reads go at the next load; the
// rest of the file stays.
TEST_F(SettingsTest, RetiredKeysAreDroppedWhenLoading) {
    // FirstRun=0 keeps the first-run write out of this test, so the change in the file comes from
    // dropping the retired keys alone.
    writeFile(
        "[General]\nFirstRun=0\nLocationName=Sydney\n"
        "[PageSetup]\nheader=&w&bPage &p of &P\nfooter=&u&b&d\n");
    // Keys without a leading B fill the custom record; BLocationName and its like fill the
    // built-in one.
    EXPECT_EQ(load().CustomRecord.name, "Sydney");
    const QByteArray after = fileContent();
    EXPECT_FALSE(after.contains("PageSetup")) << after.toStdString();
    EXPECT_FALSE(after.contains("header"));
    EXPECT_TRUE(after.contains("LocationName=Sydney"));
    EXPECT_TRUE(after.contains("FirstRun=0"));
}

TEST_F(SettingsTest, SydneyWithDaylightSavingOnTheCustomTab) {
    // LatMin and LonMin hold whole degrees and LatSec and LonSec the minutes, whatever their names
    // say.
    writeFile(
        "[General]\nSelectCustom=2\nLatMin=33\nLatSec=52\nLatArc=0\nLatHem=1\nLonMin=151\n"
        "LonSec=12\nLonArc=0\nLonHem=0\nTmz=10\nDST=1\nLocationName=Sydney\nCountryName=Australia\n");
    const SettingsModel m = load();
    EXPECT_EQ(m.selectedTab, CustomTab);  // the Internet tab comes back as Custom
    // 33 + 52 / 60 = 33.8667, made negative by LatHem=1.
    EXPECT_NEAR(m.main.Latitude, -33.866666666666667, 1e-15);
    // 151 + 12 / 60 = 151.2, left positive by LonHem=0.
    EXPECT_DOUBLE_EQ(m.main.Longitude, 151.2);
    // Tmz=10 plus the one hour of DST=1.
    EXPECT_DOUBLE_EQ(m.main.TimeZone, 11.0);
    EXPECT_EQ(m.main.LocationName, "Sydney");
    EXPECT_EQ(m.main.CountryName, "Australia");
}

TEST_F(SettingsTest, ForgivingReads) {
    // Good and bad values share one file, since a bad value may cost only its own key and must not
    // stop the keys after it from being read.
    writeFile(
        "[General]\nLanguageName=deutsch\nReminderInterval=fifteen\nBLatMin=12.5\n"
        "ShowTithis=false\nShowSpecialDates=true\nCheckUpdates=7\nBTmz=abc\n"
        "BLocationName=\"Bhaktapur, Nepal\"\nBCountryName=Atlantis\nBLonMin=400\n"
        "N1hour=1\nOfficeMode=1\nTrainingMode=1\nTimeAccuracy=0\n24HoursFormat=1\n");
    const SettingsModel m = load();
    EXPECT_EQ(m.main.LanguageName, "deutsch");  // kept as stored (the menu ticks English: language_menu_test)
    EXPECT_EQ(m.main.ReminderInterval, 30);     // text in an integer key
    EXPECT_EQ(m.BuiltInRecord.latDegrees, 12);  // not a whole number: the default
    EXPECT_EQ(m.BuiltInRecord.zoneHours, 5.5);
    EXPECT_EQ(m.BuiltInRecord.lonDegrees, 179);  // clamped as the dialog field does
    EXPECT_EQ(m.BuiltInRecord.name, "Bhaktapur, Nepal");
    EXPECT_EQ(m.BuiltInRecord.country, "Any");  // unknown: the list stays on its row
    // Switches are read from words as well as digits, and a number other than 0 or 1, such as the
    // 7 of CheckUpdates, counts as on.
    EXPECT_FALSE(m.ticks.ticked(Item::ShowTithis));
    EXPECT_TRUE(m.ticks.ticked(Item::ShowSpecialDates));
    EXPECT_TRUE(m.ticks.ticked(Item::CheckUpdates1));
    // The tick follows the N1hour key, although the interval itself stayed at 30.
    EXPECT_TRUE(m.ticks.ticked(Item::N1hour1));
    EXPECT_FALSE(m.ticks.ticked(Item::N30minutes1));
    EXPECT_TRUE(m.ticks.ticked(Item::Office1));  // Office is read after Training
    EXPECT_FALSE(m.ticks.ticked(Item::Training1));
    EXPECT_FALSE(m.ticks.ticked(Item::Normal1));
    EXPECT_FALSE(m.iconAnimates);
    EXPECT_EQ(m.main.TimeAccuracy, 0);
    EXPECT_TRUE(m.ticks.ticked(Item::HHMMSS1));
    // A 1 under 24HoursFormat turns the twelve-hour clock on, the reverse of what the key's name
    // suggests.
    EXPECT_EQ(m.main.TwelveHourClock, 1);
    EXPECT_TRUE(m.ticks.ticked(Item::N12HOUR));
}

TEST_F(SettingsTest, ModeAndRadioGroupsAfterLoad) {
    writeFile("[General]\nTrainingMode=0\nOfficeMode=0\nCountdownSound=0\nShowSeconds=0\nShowReminder=0\n");
    const SettingsModel m = load();
    // No key in the file names this mode: it gets the tick when Training and Office are both off.
    EXPECT_TRUE(m.ticks.ticked(Item::Normal1));
    EXPECT_TRUE(m.ticks.ticked(Item::Chimes1));
    EXPECT_FALSE(m.ticks.ticked(Item::Beep1));
    EXPECT_TRUE(m.ticks.ticked(Item::ShowNoSeconds));
    EXPECT_FALSE(m.ticks.countdownTimerEnabled());
}

TEST_F(SettingsTest, SavedOptionsAndLocationReadBackTheSame) {
    SettingsModel m = load();
    m.ticks.tick(Item::N5minutes1);
    m.main.ReminderInterval = 5;
    // main.TimeAccuracy is not set along with the tick, yet it reads back as 0 below, so the tick
    // is what decides the saved accuracy.
    m.ticks.tick(Item::HHMMSS1);
    m.ticks.untick(Item::CheckUpdates1);
    // The semicolon, the quotes and the non-ASCII letter must survive the file's quoting, and
    // -3.25 its number format.
    m.CustomRecord = {"Zürich; \"Old Town\"", "Any", 47, 22, 36, 0, 8, 32, 24, 0, -3.25, true};
    m.selectedTab = CustomTab;
    {
        // The inner block ends this store before load opens the same path, so the comparison is
        // with the disk and not with values still held in memory.
        SettingsStore store(path());
        SaveLocation(store, m);
    }
    const SettingsModel back = load();
    EXPECT_EQ(back.CustomRecord, m.CustomRecord);
    EXPECT_EQ(back.BuiltInRecord, m.BuiltInRecord);
    EXPECT_EQ(back.ticks, m.ticks);
    EXPECT_EQ(back.main.ReminderInterval, 5);
    EXPECT_EQ(back.main.TimeAccuracy, 0);
    // -3.25 plus the daylight saving hour is -2.25. The file keeps -3.25 and DST=1 apart, so the
    // hour is not added again at each save and load.
    EXPECT_DOUBLE_EQ(back.main.TimeZone, -2.25);
    // Values are stored as text in the forms of their types.
    const QByteArray ini = fileContent();
    EXPECT_TRUE(ini.contains("Tmz=-3.25"));
    EXPECT_TRUE(ini.contains("DST=1"));
    EXPECT_TRUE(ini.contains("CheckUpdates=0"));
    EXPECT_TRUE(ini.contains("24HoursFormat=0"));
}

TEST_F(SettingsTest, FloatsRoundTripInTheShortestForm) {
    const double values[] = {0.1, 5.5, -12, 1.0 / 3, 5.75, 1e-300};
    {
        SettingsStore store(path());
        for (int i = 0; i < 6; ++i) store.writeFloat(QStringLiteral("F%1").arg(i), values[i]);
        store.commit();
    }
    SettingsStore store(path());
    // Compared without a tolerance: the text must give back the very same double, even for 1/3 and
    // 1e-300. The fallback 99 is none of the values, so a key that was lost cannot pass.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(store.readFloat(QStringLiteral("F%1").arg(i), 99), values[i]);
    EXPECT_TRUE(fileContent().contains("F0=0.1\n"));
    EXPECT_TRUE(store.readBool(QStringLiteral("Missing"), true));
}

TEST_F(SettingsTest, CorruptOrTruncatedFilesGiveDefaults) {
    QByteArray junk;
    // 7919 is odd, so the product modulo 256 takes each byte value once in 256 steps, 16 times in
    // all, with zeros, line ends and quotes among them.
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) % 256);
    for (const QByteArray& content : {junk, QByteArray("[General]\nBLocationName=\"Aurov"),
                                      QByteArray("[Gen\nBLatMin\n==\n"), QByteArray("\xff\xfe\x00\x00")}) {
        writeFile(content);
        const SettingsModel m = load();
        // Damaged content may still happen to hold a readable value, so the check is for a usable
        // range and not for the default.
        EXPECT_GE(m.BuiltInRecord.latDegrees, 0);
        EXPECT_LE(m.BuiltInRecord.latDegrees, 75);
        EXPECT_FALSE(std::isnan(m.main.TimeZone));
    }
}

TEST_F(SettingsTest, ReadOnlyFileRaisesTheWriteError) {
    // FirstRun=1 makes the load want to store a 0; without a value to write, the read-only file
    // would not be noticed here.
    writeFile("[General]\nFirstRun=1\n");
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadUser);
    if (QFileInfo(path()).isWritable()) GTEST_SKIP() << "running as a user who may write anyway";
    SettingsStore store(path());
    SettingsModel m(kCountries);
    try {
        LoadSettings(store, kCountries, m);
        FAIL() << "no error raised";
    } catch (const SettingsWriteError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to create key '%1': permission denied").arg(path()));
    }
    // Everything was loaded before the write failed.
    EXPECT_DOUBLE_EQ(m.main.Longitude, 79.8);
}

TEST_F(SettingsTest, AFullDiskLeavesTheFormerSettingsAndSaysWhy) {
    QByteArray old = "[General]\n";
    // The lines are 46 to 48 bytes long, about 9,500 bytes together, more than twice the 4 KB
    // limit set below, so a complete rewrite cannot fit.
    for (int i = 0; i < 200; ++i) old += "Key" + QByteArray::number(i) + "=" + QByteArray(40, 'v') + "\n";
    writeFile(old);
    {
        SettingsStore store(path());
        store.writeString(QStringLiteral("LocationName"), QStringLiteral("Zed"));
        // Set after the file and the store exist, and confined to this block so that the later
        // commit has room again.
        const kirevan::testing::FileSizeLimit limit(4 * 1024);
        try {
            store.commit();
            ADD_FAILURE() << "no error raised";
        } catch (const SettingsWriteError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Unable to create key '%1': file too large").arg(path()));
        }
    }
    EXPECT_EQ(fileContent(), old);
    // Hidden files are listed too, so a temporary file left by the failed write would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Kirevan.ini"});

    // With room, the same values are stored, and the file is replaced whole.
    SettingsStore store(path());
    store.writeString(QStringLiteral("LocationName"), QStringLiteral("Zed"));
    EXPECT_EQ(store.readString(QStringLiteral("LocationName"), {}), "Zed");  // seen before it is stored
    store.commit();
    SettingsStore back(path());
    EXPECT_EQ(back.readString(QStringLiteral("LocationName"), {}), "Zed");
    EXPECT_EQ(back.readString(QStringLiteral("Key199"), {}), QString(40, 'v'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Kirevan.ini"});
}

TEST_F(SettingsTest, WriteErrorsSayWhy) {
    // These fail even for root: a folder that cannot exist because its parent
    // is a plain file, and a settings "file" that is a folder.
    writeFile("not a folder");
    struct Case {
        QString file;
        QString reason;
    };
    const Case cases[] = {
        {path() + QStringLiteral("/Orvanel/Kirevan.ini"), path() + QStringLiteral(" is not a folder")},
        {dir.path(), QStringLiteral("it is a folder")},
    };
    for (const Case& c : cases) {
        // Opening a store on such a path must not throw, as it stands outside the try; the error
        // is due at commit.
        SettingsStore store(c.file);
        store.writeInteger(QStringLiteral("ReminderInterval"), 5);
        try {
            store.commit();
            ADD_FAILURE() << "no error raised for " << c.file.toStdString();
        } catch (const SettingsWriteError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Unable to create key '%1': %2").arg(c.file, c.reason));
        }
    }
}

TEST_F(SettingsTest, AReminderIntervalTheMenuCannotShowReadsAsThirtyMinutes) {
    // 7 lies between 1 and 60 and is still refused, so a plain range check would not be enough:
    // the value must be one of the menu's choices.
    for (const char* value : {"100000", "-5", "0", "7", "2147483647", "fifteen"}) {
        writeFile(QByteArray("[General]\nReminderInterval=") + value + "\n");
        EXPECT_EQ(load().main.ReminderInterval, 30) << value;
    }
    // 30 is also the fallback and proves little by itself; the other five show that a valid choice
    // is kept.
    for (int minutes : {1, 5, 8, 15, 30, 60}) {
        writeFile(QByteArray("[General]\nReminderInterval=") + QByteArray::number(minutes) + "\n");
        EXPECT_EQ(load().main.ReminderInterval, minutes);
    }
}

TEST_F(SettingsTest, EverySettingReadsItsDefaultAndWhatWasWritten) {
    // Goes through the table by index, so a new row is tested without a change here, as long as
    // the values of Setting count the rows from 0.
    for (int i = 0; i < static_cast<int>(std::size(kSettings)); ++i) {
        const Setting s = static_cast<Setting>(i);
        SCOPED_TRACE(settingKey(s).toStdString());
        // The default can only show when the key is absent, so no file may be left from a former
        // round.
        QFile::remove(path());
        // The type held by the row's default picks the branch, and with it the reader that fits
        // the setting.
        std::visit(
            [&](auto def) {
                using T = decltype(def);
                SettingsStore store(path());
                if constexpr (std::is_same_v<T, bool>) {
                    EXPECT_EQ(readBoolSetting(store, s), def);
                    writeSetting(store, s, !def);
                    EXPECT_EQ(readBoolSetting(store, s), !def);
                } else if constexpr (std::is_same_v<T, int>) {
                    // Rows with numbers are checked for their default only; the bool and text
                    // branches also write a value and read it back.
                    EXPECT_EQ(readIntegerSetting(store, s), def);
                } else if constexpr (std::is_same_v<T, double>) {
                    EXPECT_EQ(readFloatSetting(store, s), def);
                } else {
                    EXPECT_EQ(readStringSetting(store, s), QString::fromUtf8(def));
                    // A web address must be one to be used.
                    const QString written =
                        holdsWebAddress(s) ? QStringLiteral("https://written.example") : QStringLiteral("written");
                    writeSetting(store, s, written);
                    EXPECT_EQ(readStringSetting(store, s), written);
                }
            },
            settingRow(s).defaultValue);
    }
}

TEST_F(SettingsTest, WhatIsNotARegularFileIsNeitherWaitedOnNorReplaced) {
    // A link to a settings file of its own (a managed dotfile) is followed:
    // the file is replaced, the link kept.
    const QString real = dir.filePath(QStringLiteral("dotfiles.ini"));
    // The target does not exist yet, so the link dangles, and the commit has to create the file at
    // the far end.
    ASSERT_TRUE(QFile::link(real, path()));
    {
        SettingsStore store(path());
        store.writeString(QStringLiteral("LocationName"), QStringLiteral("Zed"));
        store.commit();
    }
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(SettingsStore(real).readString(QStringLiteral("LocationName"), {}), "Zed");
    ASSERT_TRUE(QFile::remove(path()));

    // A FIFO, or a link to one or to a device: the store opens at once with
    // the defaults, says why, and never writes there.
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The empty string stands for a FIFO at the settings path itself; the other entries are
    // reached through a link.
    QStringList targets{QString(), fifo};
    const QString zero = dir.filePath(QStringLiteral("zero"));
    // Making a device node takes privileges, so this case joins the list only where mknod
    // succeeds.
    if (::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0) targets << zero;
    for (const QString& target : targets) {
        QFile::remove(path());
        if (target.isEmpty()) ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
        else ASSERT_TRUE(QFile::link(target, path()));
        const QString kind = target.isEmpty() ? QStringLiteral("a FIFO") : QStringLiteral("a link to ") + target;
        // A plain open of a FIFO for reading waits until a writer comes, so a store that did not
        // look at the file type first would hang the test here.
        SettingsStore store(path());
        EXPECT_EQ(store.readError(), "it is not a regular file") << kind.toStdString();
        SettingsModel m(kCountries);
        try {
            LoadSettings(store, kCountries, m);  // a first start stores FirstRun
            ADD_FAILURE() << "no error raised for " << kind.toStdString();
        } catch (const SettingsWriteError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Unable to create key '%1': it is not a regular file").arg(path()));
        }
        EXPECT_EQ(m.BuiltInRecord.name, "Auroville");
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &st), 0);
        // stat follows links, so this looks at the target. Had the save put an ordinary file in
        // place of the FIFO or the link, S_ISREG would be true.
        EXPECT_FALSE(S_ISREG(st.st_mode)) << kind.toStdString();
    }

    // A file larger than any settings file: left as it is.
    QFile::remove(path());
    writeFile("[General]\n");
    // Growing the file by truncate sets its size to one byte over the limit without writing that
    // much data.
    ASSERT_EQ(::truncate(QFile::encodeName(path()).constData(), kListFileLimit + 1), 0);
    SettingsStore big(path());
    EXPECT_EQ(big.readError(), "it is larger than 64 MB");
    big.writeInteger(QStringLiteral("ReminderInterval"), 5);
    EXPECT_THROW(big.commit(), SettingsWriteError);
    // The refused commit must not have cut the file down to the few values the store knows.
    EXPECT_EQ(QFileInfo(path()).size(), kListFileLimit + 1);
}

// A byte order mark an editor saved is no unreadable line: nothing is set aside.
TEST_F(SettingsTest, AFileSavedWithAByteOrderMarkIsReadAsItIs) {
    // The bracket also ends the escape \xBF; a hexadecimal digit in its place would be taken as
    // part of it.
    writeFile("\xEF\xBB\xBF[General]\nBLocationName=Kathmandu\n");
    SettingsStore store(path());
    EXPECT_FALSE(store.wasRepaired());
    EXPECT_EQ(store.readString(QStringLiteral("BLocationName"), {}), "Kathmandu");
    EXPECT_EQ(QDir(dir.path()).entryList({"Kirevan.ini.broken-*"}, QDir::Files), QStringList());
}

TEST_F(SettingsTest, UnreadableLinesAreSetAsideAndTheRestIsKeptAndSaved) {
    QByteArray garbage = "[General]\nBLocationName=Kathmandu\n";
    // The readable lines stand before the garbage, so the name read below shows that what follows
    // cannot spoil them.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    const QByteArray cases[] = {"[General]\nBLocationName=Kathmandu\n=x\n", garbage};
    for (const QByteArray& content : cases) {
        // Clears the former case's settings file and its copy, or the count at the end would find
        // two copies.
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) QFile::remove(dir.filePath(f));
        writeFile(content);
        {
            SettingsStore store(path());
            EXPECT_TRUE(store.readError().isEmpty());
            EXPECT_TRUE(store.wasRepaired());
            EXPECT_EQ(store.readString(QStringLiteral("BLocationName"), {}), "Kathmandu");
            // The file as it was, beside it.
            ASSERT_FALSE(store.brokenCopy().isEmpty());
            EXPECT_TRUE(QFileInfo(store.brokenCopy()).fileName().startsWith("Kirevan.ini.broken-"));
            QFile aside(store.brokenCopy());
            ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
            EXPECT_EQ(aside.readAll(), content);
            // And saving works from now on.
            store.writeString(QStringLiteral("BCountryName"), QStringLiteral("Nepal"));
            EXPECT_NO_THROW(store.commit());
        }
        SettingsStore again(path());
        // The first repair and commit left a file that reads in full, so a later start sets
        // nothing aside and the number of copies stays at one.
        EXPECT_FALSE(again.wasRepaired());
        EXPECT_EQ(again.readString(QStringLiteral("BLocationName"), {}), "Kathmandu");
        EXPECT_EQ(again.readString(QStringLiteral("BCountryName"), {}), "Nepal");
        EXPECT_EQ(QDir(dir.path()).entryList({"Kirevan.ini.broken-*"}, QDir::Files).size(), 1);
    }
}
