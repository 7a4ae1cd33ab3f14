// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/option_commands.h"

#include <gtest/gtest.h>

#include "support/test_printers.h"

#include <QTemporaryDir>

#include "core/settings/setting_table.h"
#include "core/settings/settings_store.h"
#include "core/tray/web_addresses.h"

using namespace kirevan;

namespace {

// The model as LoadSettings leaves it on an empty store.
SettingsModel freshModel() {
    // The folder is removed when the function returns. The file in it was never written, so the
    // model holds nothing but defaults, and callers may change their copy freely.
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("Kirevan.ini"));
    SettingsModel model;
    ReadSettings(store, {}, model);
    return model;
}

}  // namespace

TEST(OptionCommands, TogglesAndRadioGroups) {
    SettingsModel m = freshModel();
    // The command changes only the model. What has to happen outside it, such as restarting the
    // reminder or storing the options, comes back in the returned effects for the caller to carry
    // out.
    OptionCommandEffects e = runOptionCommand(Item::N1hour1, m);
    EXPECT_TRUE(m.ticks.ticked(Item::N1hour1));
    // The two intervals belong to one radio group, so ticking one takes the tick from the other;
    // the interval in the model follows, in minutes.
    EXPECT_FALSE(m.ticks.ticked(Item::N30minutes1));
    EXPECT_EQ(m.main.ReminderInterval, 60);
    EXPECT_TRUE(e.resetReminder);
    EXPECT_TRUE(e.store);

    e = runOptionCommand(Item::N1hour1, m);  // ticked already: unchanged, still stored
    EXPECT_TRUE(m.ticks.ticked(Item::N1hour1));
    EXPECT_TRUE(e.store);

    runOptionCommand(Item::KirevanReminderYes1, m);
    EXPECT_FALSE(m.ticks.ticked(Item::KirevanReminderYes1));
    // The timer's own tick has not changed, as its click further down still finds it set. Whether
    // the countdown is enabled depends on the reminder's tick as well.
    EXPECT_FALSE(m.ticks.countdownTimerEnabled());
    runOptionCommand(Item::KirevanReminderYes1, m);
    EXPECT_TRUE(m.ticks.countdownTimerEnabled());

    e = runOptionCommand(Item::CountdownTimer1, m);
    // Closing is asked for only when the click takes the tick away; the next click sets it again
    // and must not close anything.
    EXPECT_TRUE(e.closeCountdown);
    EXPECT_FALSE(m.ticks.ticked(Item::CountdownTimer1));
    e = runOptionCommand(Item::CountdownTimer1, m);
    EXPECT_FALSE(e.closeCountdown);
    EXPECT_TRUE(m.ticks.ticked(Item::CountdownTimer1));

    e = runOptionCommand(Item::CountdownBeeper, m);
    // The beeper is ticked in a fresh model, so this first click turns it off.
    EXPECT_TRUE(e.disableBeeper);
    EXPECT_FALSE(m.ticks.ticked(Item::CountdownBeeper));

    runOptionCommand(Item::HHMMSS1, m);
    EXPECT_EQ(m.main.TimeAccuracy, 0);
    e = runOptionCommand(Item::N12HOUR, m);
    EXPECT_EQ(m.main.TwelveHourClock, 1);
    EXPECT_TRUE(e.refreshCalendar);

    e = runOptionCommand(Item::RunatWindowsStartup1, m);
    // The optional keeps "turn it off" apart from "this command has nothing to do with startup",
    // so it has to be filled before its value is read.
    ASSERT_TRUE(e.runAtStartup.has_value());
    EXPECT_FALSE(*e.runAtStartup) << "ticked on a fresh installation, so the first click removes it";
}

TEST(OptionCommands, OfficeModeLeavesNoModelessState) {
    SettingsModel m = freshModel();
    // The checks below say something only if another mode is on at the start, which Office then
    // has to clear.
    ASSERT_TRUE(m.ticks.ticked(Item::Training1));
    OptionCommandEffects e = runOptionCommand(Item::Office1, m);
    EXPECT_TRUE(m.ticks.ticked(Item::Office1));
    EXPECT_FALSE(m.ticks.ticked(Item::Training1));
    EXPECT_EQ(e.animate, false);
    // A second click on Office takes its tick away but does not bring back Training, the mode from
    // before; Normal takes over.
    e = runOptionCommand(Item::Office1, m);
    EXPECT_FALSE(m.ticks.ticked(Item::Office1));
    EXPECT_TRUE(m.ticks.ticked(Item::Normal1)) << "without a mode nothing would be announced";
    EXPECT_EQ(e.animate, true);

    // Office is switched on again to test the other way out, a click on another mode.
    runOptionCommand(Item::Office1, m);
    e = runOptionCommand(Item::Training1, m);
    EXPECT_FALSE(m.ticks.ticked(Item::Office1));
    EXPECT_EQ(e.animate, true);
}

TEST(OptionCommands, EveryOptionSurvivesARestart) {
    // Running over the numbers takes in a new menu item by itself, as long as the enum's values
    // run from 0 to kItemCount without gaps.
    for (int i = 0; i < kItemCount; ++i) {
        const Item item = static_cast<Item>(i);
        SCOPED_TRACE(std::string(itemName(item)));
        // Ticked already on an empty file: a click changes nothing to store.
        if (MenuTicks().ticked(item) && !(optionItem(item).effects & kToggle)) continue;
        // Each item gets its own empty file, so what an earlier item stored cannot help this one
        // to pass.
        QTemporaryDir dir;
        const QString file = dir.filePath("Kirevan.ini");
        SettingsModel m = freshModel();
        const MenuTicks before = m.ticks;
        runOptionCommand(item, m);
        // Without a change the comparison after the restart would pass even if nothing had been
        // stored.
        EXPECT_NE(m.ticks, before) << "the click changes a tick";
        {
            // This store is gone before the next one opens the file, so the restarted model can
            // get its values only from disk.
            SettingsStore store(file);
            SaveOptions(store, m);
        }
        SettingsStore store(file);
        SettingsModel restarted;
        ReadSettings(store, {}, restarted);
        // All ticks are compared, not just the clicked one, so a partner in a radio group that
        // lost its tick must be restored too.
        EXPECT_EQ(restarted.ticks, m.ticks);
        EXPECT_EQ(restarted.main.ReminderInterval, m.main.ReminderInterval);
        EXPECT_EQ(restarted.main.TimeAccuracy, m.main.TimeAccuracy);
        EXPECT_EQ(restarted.main.TwelveHourClock, m.main.TwelveHourClock);
        EXPECT_EQ(restarted.main.LanguageName, m.main.LanguageName);
    }
}

TEST(WebAddresses, HelpPagesOnTheirSites) {
    // One site ends in a slash and the others do not, yet each address below has exactly one slash
    // where site and path meet.
    WebSites sites{"https://soft.example/", "https://main.example", "https://books.example"};
    EXPECT_EQ(webAddressOf("TellAFriend1", sites), "https://soft.example/kirevan/share/");
    EXPECT_EQ(webAddressOf("ProgramUserGuide1", sites), "https://soft.example/kirevan/usersguide/1.5/");
    EXPECT_EQ(webAddressOf("KirevanBooks1", sites), "https://books.example/kirevan-c-48.html");
    EXPECT_EQ(webAddressOf("iKirevanfoiPhone1", sites), "https://main.example/ikirevan");
    // An item without a page gives an empty text.
    EXPECT_EQ(webAddressOf("About1", sites), "");

    QTemporaryDir dir;
    SettingsStore store(dir.filePath("Kirevan.ini"));
    store.writeString("BookShopSite", "http://shop.example");
    const WebSites read = WebSites::read(store);
    EXPECT_EQ(read.bookShop, "http://shop.example");
    // Sites not in the file come from their defaults, so one stored site does not leave the others
    // empty.
    EXPECT_TRUE(read.software.startsWith("https://"));
}

TEST(WebAddresses, OnlyWebAddressesFromTheSettingsFileAreUsed) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Kirevan.ini");
    const Setting addresses[] = {Setting::SoftwareSite,   Setting::MainSite,         Setting::BookShopSite,
                                 Setting::VersionAddress, Setting::TimingMethodPage, Setting::GeoNamesService};
    // Other schemes, a bare path, an address without a host and texts that are no address at all.
    // The empty text is included, so a setting that is present but blank counts as refused as
    // well.
    const char* refused[] = {"file:///etc/passwd#",
                             "javascript:alert(1)",
                             "ftp://files.example",
                             "/usr/bin/xterm",
                             "https://",
                             "mailto:a@example.org",
                             "not an address",
                             ""};
    for (const Setting s : addresses) {
        // The default is held in a variant, and asking for the text throws if it holds another
        // type, so only settings with a text default may be added to the list above.
        const QString fallback = QString::fromUtf8(std::get<const char*>(settingRow(s).defaultValue));
        for (const char* value : refused) {
            {
                SettingsStore store(file);
                store.writeString(settingKey(s), QString::fromUtf8(value));
                // Committed and then read through a new store, so the value takes the same way
                // through the file as one typed in by hand.
                store.commit();
            }
            EXPECT_EQ(readStringSetting(SettingsStore(file), s), fallback)
                << settingKey(s).toStdString() << " " << value;
        }
        {
            SettingsStore store(file);
            // Blanks at both ends are removed, and plain http is accepted beside https.
            store.writeString(settingKey(s), QStringLiteral(" http://moved.example/path "));
            store.commit();
        }
        EXPECT_EQ(readStringSetting(SettingsStore(file), s), "http://moved.example/path")
            << settingKey(s).toStdString();
    }
    // What reaches the Help menu and the new-version balloon.
    SettingsStore store(file);
    // Replaces the good address that the loop left in the file, so the default found below is a
    // real fallback and not an unset value.
    store.writeString("SoftwareSite", "file:///etc/passwd#");
    EXPECT_EQ(webAddressOf("TellAFriend1", WebSites::read(store)), "https://software.orvanel.org/kirevan/share/");
    // Other texts are read as they are.
    store.writeString("GeoNamesUser", "file:///etc/passwd#");
    // The very text refused for the addresses above comes back unchanged here: the check depends
    // on which setting is read, not on what the text looks like.
    EXPECT_EQ(readStringSetting(store, Setting::GeoNamesUser), "file:///etc/passwd#");
}
