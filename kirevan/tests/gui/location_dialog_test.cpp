// SPDX-License-Identifier: GPL-3.0-or-later
// The location dialog, offscreen, driven by clicks and keys: the tabs, the
// map, the lists, Save and Cancel, and the online lookup against a server on
// 127.0.0.1.

#include "ui/location/location_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "core/location/country_list.h"
#include "core/location/custom_list.h"
#include "core/settings/settings_model.h"
#include "core/text/captions.h"
#include "core/text/language_file.h"
#include "core/text/string_tables.h"
#include "core/time/clock.h"
#include "support/fakes.h"
#include "support/local_http_server.h"
#include "support/test_printers.h"
#include "ui/location/internet_page.h"
#include "ui/location/world_map_view.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

// Drives the real dialog through its widgets, found by object name, and compares what the fields,
// the marker, the settings file and the custom list then hold. The base fixture builds the dialog
// on a temporary folder with fake boxes, tray and clock, but leaves it closed: a test first writes
// its settings, then calls openDialog(), which loads them. The lookup fixture adds an HTTP server
// of its own, opens the dialog and goes to the Internet tab. Since answers arrive through the
// event loop, those tests wait for a visible result before they check anything that depends on it.
const QString kBin = QStringLiteral(KIREVAN_BIN_DIR);

// Three places chosen for their differences: one south and east, one north and west with a comma
// in its name, and one at zero degrees both ways whose country is not in the country list.
const QByteArray kSydneyResults =
    "<geonames><totalResultsCount>3</totalResultsCount>"
    "<geoname><name>Sydney</name><lat>-33.8688</lat><lng>151.2093</lng><countryName>Australia</countryName></geoname>"
    "<geoname><name>Sydney, Nova "
    "Scotia</name><lat>46.1351</lat><lng>-60.1831</lng><countryName>Canada</countryName></geoname>"
    "<geoname><name>Sydney Town</name><lat>0</lat><lng>0</lng><countryName>Atlantis</countryName></geoname>"
    "</geonames>";

// The model is shared with the dialog, so tests read the values in force from it directly. The
// stored values are read from the settings file, which shows whether a change was only loaded or
// also saved.
class LocationDialogTest : public ::testing::Test {
protected:
    // Builds the dialog without opening it. One test calls this a second time after
    // dialog.reset(), because the custom list is read when the dialog is made; the signals are
    // connected anew to the new dialog.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        dialog = std::make_unique<TForm2>(LocationDialogContext{
            .model = model,
            .countries = countries,
            .strings = strings,
            .boxes = boxes,
            .clock = clock,
            .tray = &tray,
            .programFolder = kBin,
            .settingsFile = settingsFile(),
            .customFolder = dir.filePath("data/Kirevan"),
            .lookupTimeoutMs = 2000,
        });
        // The latitude is noted inside the handler, so a test can tell that the model already held
        // the new place when the signal was sent, and not merely some time later.
        QObject::connect(dialog.get(), &TForm2::saved, [this] {
            ++savedCount;
            savedLatitude = model.main.Latitude;
        });
        QObject::connect(dialog.get(), &TForm2::closed, [this] { ++closedCount; });
    }
    QString settingsFile() const { return dir.filePath("Kirevan.ini"); }
    QString customListFile() const { return dir.filePath("data/Kirevan/customlist.csv"); }
    // Opens the settings file anew for each question. A key that is not there gives an empty
    // string, which differs from a stored "0".
    QString stored(const char* key) const {
        return QSettings(settingsFile(), QSettings::IniFormat).value(QLatin1String(key)).toString();
    }
    // Replaces the whole file, so keys from an earlier call are gone unless they are given again.
    // QSettings treats the keys of the General section as keys without a group, which is why
    // stored() can ask for them by their bare names.
    void writeSettings(const QByteArray& ini) const {
        QFile f(settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\n" + ini);
    }

    // A missing widget is reported with EXPECT, since a function that returns a value cannot use
    // ASSERT. The null pointer still goes back to the caller, so a test that uses the result at
    // once will crash after the message.
    template <typename T = QWidget>
    T* child(const char* name) const {
        T* w = dialog->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Tries the three kinds of field in turn, so that shown() can treat them alike. A name that
    // fits none of them fails the test and reads as empty.
    QString text(const char* name) const {
        if (auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(name))) return edit->text();
        if (auto* spin = dialog->findChild<QAbstractSpinBox*>(QLatin1String(name))) return spin->text();
        if (auto* box = dialog->findChild<QComboBox*>(QLatin1String(name))) return box->currentText();
        ADD_FAILURE() << name;
        return {};
    }
    // The place a tab's fields show, as one readable line.
    QString shown(bool custom) const {
        // Both tables follow the order of the text below: name, country, then degrees, minutes,
        // seconds and hemisphere for latitude and again for longitude, then the zone. A name put
        // in the wrong place would swap two values in the text without any error.
        const char* const builtIn[] = {"JvEdit2",          "JvDBSearchComboBox3", "JvValidateEdit9", "JvValidateEdit10",
                                       "JvValidateEdit11", "JvComboBox4",         "JvValidateEdit8", "JvValidateEdit13",
                                       "JvValidateEdit12", "JvComboBox5",         "JvValidateEdit14"};
        const char* const customNames[] = {"JvEdit1",         "JvDBSearchComboBox1", "JvValidateEdit1",
                                           "JvValidateEdit2", "JvValidateEdit6",     "JvComboBox1",
                                           "JvValidateEdit3", "JvValidateEdit4",     "JvValidateEdit7",
                                           "JvComboBox2",     "JvValidateEdit5"};
        const char* const* names = custom ? customNames : builtIn;
        QStringList parts;
        for (int i = 0; i < 11; ++i) parts << text(names[i]);
        // The first call fills %1 to %9; %10 and %11 are read as two-digit markers and stay for
        // the second call.
        return QStringLiteral("%1, %2: %3 %4 %5 %6, %7 %8 %9 %10, zone %11")
            .arg(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6], parts[7], parts[8])
            .arg(parts[9], parts[10]);
    }

    // Clicks the middle of the tab itself and then checks the dialog's own idea of the active tab,
    // so later steps do not run on the wrong page.
    void clickTab(int index) {
        QTabBar* bar = child<QTabWidget>("JvPageControl1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(dialog->activeTab(), index);
    }
    // The point is in pixels of the map picture. Longitude 0 and latitude 0 lie at 300,150, and
    // one pixel is 0.6 degrees, so 433,130 means 133 x 0.6 = 79.8 E and 20 x 0.6 = 12 N.
    void clickMap(QPoint at) { QTest::mouseClick(child("JvImage1"), Qt::LeftButton, {}, at); }
    void click(const char* name) { QTest::mouseClick(child(name), Qt::LeftButton); }
    // Chooses an entry of a drop-down list with the keyboard, as a user does.
    void choose(const char* comboName, const QString& entry) {
        // Setting the combo box's index from code would not send the activated signal that a
        // user's choice sends. So the popup is opened, the row is made current in its view, and
        // Return confirms it.
        auto* box = child<QComboBox>(comboName);
        const int i = box->findText(entry, Qt::MatchExactly);
        ASSERT_GE(i, 0) << comboName << " " << entry.toStdString();
        box->showPopup();
        QAbstractItemView* view = box->view();
        view->setCurrentIndex(view->model()->index(i, 0));
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_EQ(box->currentIndex(), i);
    }
    // Replaces a field's text by typing, and leaves the field.
    void type(const char* name, const QString& keys) {
        QWidget* w = child(name);
        // Without an active window a widget cannot get the keyboard focus, so the window is
        // activated and waited for first.
        if (!dialog->isActiveWindow()) {
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        }
        w->setFocus();
        ASSERT_TRUE(w->hasFocus()) << name;
        // With the old text selected, the first key replaces it; otherwise the keys would be added
        // to what is there.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) spin->selectAll();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
        QTest::keyClicks(w, keys);
        // Tab takes the focus away, which ends the editing: a zone typed as 13 then reads 12.0. A
        // test about a value still being typed has to send its keys itself.
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // The top left corner of the marker picture, which lies two pixels left of and above the
    // place. For 79 48' E and 12 N the place is at x = 300 + 79.8 x 5/3 = 433 and y = 150 - 12 x
    // 5/3 = 130, so the corner is 431,128. Fractions of a pixel are dropped.
    QPoint marker() const { return dialog->findChild<QLabel*>("JvImage2")->pos(); }
    // isHidden() looks at the marker's own state. isVisible() would also be false when a parent is
    // not shown, and so would not tell the two cases apart.
    bool markerShown() const { return !dialog->findChild<QLabel*>("JvImage2")->isHidden(); }
    bool saveEnabled() const { return dialog->findChild<QPushButton*>("JvTransparentButton1")->isEnabled(); }
    // A file that is not there gives "<missing>", so it cannot be mistaken for an empty list.
    QByteArray customListText() const {
        QFile f(customListFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The order of the members matters. The model is built from the countries and so comes after
    // them, and the dialog comes after the objects it was given, so that it is destroyed before
    // them.
    QTemporaryDir dir;
    const CountryList countries = CountryList::load(kBin + "/countrylist.csv");
    const StringTables strings = StringTables::english();
    SettingsModel model{countries};
    FakeMessageBoxes boxes;
    FakeTrayIcon tray;
    ManualClock clock{EncodeDateTime({2027, 1, 15, 12, 0, 0, 0})};
    std::unique_ptr<TForm2> dialog;
    int savedCount = 0;
    int closedCount = 0;
    double savedLatitude = 0;
};

class LocationLookupTest : public LocationDialogTest {
protected:
    // The base part builds the dialog; the server's address goes into the settings before the
    // dialog opens. The user name written here is the one the requests are later checked for.
    void SetUp() override {
        LocationDialogTest::SetUp();
        ASSERT_TRUE(server.isListening());
        writeSettings("GeoNamesService=" + server.url().toUtf8() + "\nGeoNamesUser=tester\n");
        dialog->openDialog();
        clickTab(InternetTab);
    }
    void serve(QByteArray search, QByteArray zone, int status = 200) {
        // The handler runs after serve() has returned, so it holds its own copies of the two
        // bodies. Requests for /timezone get the zone, any other path gets the search result, and
        // both get the same status.
        server.setHandler([=](const HttpRequest& r) {
            return LocalHttpServer::Answer{status, r.path == "/timezone" ? zone : search};
        });
    }
    void lookUp(const QString& what) {
        // The count is taken before the keys, so that a request from an earlier lookup in the same
        // test does not satisfy the wait.
        const qsizetype before = server.requests.size();
        type("LookupEdit", what);
        // type() left the field with Tab, so the focus has to come back before Return can start
        // the search.
        child("LookupEdit")->setFocus();
        QTest::keyClick(child("LookupEdit"), Qt::Key_Return);
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);  // busy until the answer
        // The arrival of the request alone is too early, as the answer has not been handled then.
        // The busy cursor goes away when it has, so both are waited for.
        EXPECT_TRUE(waitFor("the request and its answer",
                            [&] { return server.requests.size() > before && !QGuiApplication::overrideCursor(); }));
    }
    int gridRows() const { return dialog->findChild<QTableWidget*>("LookupGrid")->rowCount(); }

    LocalHttpServer server;
};

}  // namespace

// The other tests find their widgets by these names. child() reports each missing one and goes on,
// so a single run lists them all.
TEST_F(LocationDialogTest, EveryControlCarriesItsName) {
    for (const char* name : {"JvImage1",
                             "JvImage2",
                             "JvTransparentButton1",
                             "JvTransparentButton2",
                             "JvGroupBox1",
                             "JvPageControl1",
                             "TabSheet1",
                             "TabSheet2",
                             "TabSheet3",
                             "JvDBSearchComboBox1",
                             "JvDBSearchComboBox2",
                             "JvDBSearchComboBox3",
                             "JvDBSearchComboBox4",
                             "JvEdit1",
                             "JvEdit2",
                             "JvValidateEdit1",
                             "JvValidateEdit2",
                             "JvValidateEdit3",
                             "JvValidateEdit4",
                             "JvValidateEdit5",
                             "JvValidateEdit6",
                             "JvValidateEdit7",
                             "JvValidateEdit8",
                             "JvValidateEdit9",
                             "JvValidateEdit10",
                             "JvValidateEdit11",
                             "JvValidateEdit12",
                             "JvValidateEdit13",
                             "JvValidateEdit14",
                             "JvComboBox1",
                             "JvComboBox2",
                             "JvComboBox4",
                             "JvComboBox5",
                             "JvCheckBox1",
                             "DSTCheckBox",
                             "JvTransparentButton3",
                             "JvTransparentButton4",
                             "JvTransparentButton5",
                             "JvTransparentButton6",
                             "JvTransparentButton7",
                             "LookupEdit",
                             "LookupGrid"})
        child(name);
    EXPECT_EQ(dialog->windowTitle(), "Kirevan for Linux - Location Settings");
    auto* tabs = child<QTabWidget>("JvPageControl1");
    EXPECT_EQ(tabs->tabPosition(), QTabWidget::West);
    EXPECT_EQ(tabs->tabText(0), "Built-in");
    EXPECT_EQ(tabs->tabText(1), "Custom");
    EXPECT_EQ(tabs->tabText(2), "Internet");
    // The two spaces before "list" are part of the caption that is expected.
    EXPECT_EQ(child<QPushButton>("JvTransparentButton7")->text(), "Copy to custom  list");
    EXPECT_TRUE(child("JvValidateEdit5")->toolTip().startsWith("Enter your timezone (positive for eastern\n"));
    EXPECT_EQ(child<QLineEdit>("JvEdit1")->maxLength(), 30);
    EXPECT_TRUE(child<QLineEdit>("JvEdit2")->isReadOnly());
    EXPECT_FALSE(child<QLineEdit>("JvEdit1")->isReadOnly());
    EXPECT_TRUE(child<QAbstractSpinBox>("JvValidateEdit9")->isReadOnly());
    EXPECT_FALSE(child<QAbstractSpinBox>("JvValidateEdit14")->isReadOnly());  // the Built-in zone can change
    EXPECT_FALSE(dialog->isModal());
}

// With no settings file the Built-in tab shows a default place and the Custom tab an empty one.
// The two tabs hold separate places, and the one on the active tab is in force: 79 48' E becomes
// 79 + 48/60 = 79.8.
TEST_F(LocationDialogTest, AnEmptyStoreOpensOnAurovilleAndTheMarkerSitsOnIt) {
    dialog->openDialog();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->activeTab(), BuiltInTab);
    EXPECT_EQ(shown(false), "Auroville, India: 12 0 0 N, 79 48 0 E, zone 5.5");
    EXPECT_EQ(shown(true), "<CUSTOM>, Any: 0 0 0 N, 0 0 0 E, zone 0.0");
    EXPECT_TRUE(saveEnabled());
    EXPECT_TRUE(markerShown());
    EXPECT_EQ(marker(), QPoint(431, 128));
    // Opening loads the settings in force too.
    EXPECT_DOUBLE_EQ(model.main.Longitude, 79.8);
    EXPECT_EQ(model.main.LocationName, "Auroville");
    // The Built-in site selector offers India's sites; the custom list is empty.
    auto* sites = child<QComboBox>("JvDBSearchComboBox4");
    EXPECT_GT(sites->count(), 10);
    EXPECT_GE(sites->findText("Auroville"), 0);
    // A missing entry gives -1, so "less than 0" says that another country's site is not offered.
    EXPECT_LT(sites->findText("Kathmandu"), 0);
    EXPECT_EQ(child<QComboBox>("JvDBSearchComboBox2")->count(), 0);
    EXPECT_TRUE(boxes.errors.isEmpty());
}

TEST_F(LocationDialogTest, ChoosingNepalAndKathmanduThenSaveStoresTheBuiltInPlace) {
    dialog->openDialog();
    choose("JvDBSearchComboBox3", "Nepal");
    auto* sites = child<QComboBox>("JvDBSearchComboBox4");
    EXPECT_GE(sites->findText("Kathmandu"), 0);
    EXPECT_LT(sites->findText("Auroville"), 0);
    // The country only narrows the list of sites. If it loaded a place as well, the fields would
    // change before the user had picked one.
    EXPECT_EQ(text("JvEdit2"), "Auroville");  // choosing a country alone loads no place
    choose("JvDBSearchComboBox4", "Kathmandu");
    EXPECT_EQ(shown(false), "Kathmandu, Nepal: 27 42 0 N, 85 19 0 E, zone 5.75");
    EXPECT_EQ(marker(), QPoint(440, 101));  // (85 + 19/60) x 5/3 + 300 = 442.2; 150 - 46.17 = 103.8

    click("JvTransparentButton1");
    EXPECT_EQ(savedCount, 1);
    EXPECT_NEAR(savedLatitude, 27.7, 1e-12);  // in force when the main form hears of it
    EXPECT_EQ(closedCount, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(model.main.LocationName, "Kathmandu");
    EXPECT_EQ(model.main.CountryName, "Nepal");
    EXPECT_DOUBLE_EQ(model.main.TimeZone, 5.75);
    EXPECT_EQ(model.selectedTab, BuiltInTab);

    // The stored names do not match the units they hold: BLatMin has the degrees (27) and BLatSec
    // the minutes (42), and longitude is stored the same way. The keys with a leading B belong to
    // the Built-in tab, those without to the Custom tab, and one Save writes both sets.
    EXPECT_EQ(stored("SelectCustom"), "0");
    EXPECT_EQ(stored("BLocationName"), "Kathmandu");
    EXPECT_EQ(stored("BCountryName"), "Nepal");
    EXPECT_EQ(stored("BLatMin"), "27");
    EXPECT_EQ(stored("BLatSec"), "42");
    EXPECT_EQ(stored("BLonMin"), "85");
    EXPECT_EQ(stored("BLonSec"), "19");
    EXPECT_EQ(stored("BTmz"), "5.75");
    EXPECT_EQ(stored("BDST"), "0");
    EXPECT_EQ(stored("LocationName"), "<CUSTOM>");
    EXPECT_EQ(stored("CountryName"), "Any");
    EXPECT_EQ(stored("ShowReminder"), "1");  // the options are stored with the location

    // Saving from the Built-in tab still adds the Custom tab's place.
    EXPECT_EQ(customListText(), "\"<CUSTOM>\";NN;0N0.0;0E0.0;0\r\n");
    ASSERT_EQ(tray.balloons.size(), 1u);
    EXPECT_EQ(tray.balloons[0].text, "Current location was added to your custom list");
    EXPECT_EQ(tray.balloons[0].msecs, 3000);
}

// Follows the marker and the fields on all three tabs. A map click changes a place on the Custom
// tab only, and there it sets the coordinates and the name but leaves zone, daylight saving and
// country alone.
TEST_F(LocationDialogTest, MapClicksFillTheCustomTabOnly) {
    dialog->openDialog();
    const QString builtIn = shown(false);
    const QString custom = shown(true);
    clickMap({433, 130});  // Built-in tab: nothing happens
    EXPECT_EQ(shown(false), builtIn);
    EXPECT_EQ(shown(true), custom);
    EXPECT_EQ(marker(), QPoint(431, 128));

    clickTab(CustomTab);
    type("JvValidateEdit5", "5.5");
    click("DSTCheckBox");
    clickMap({433, 130});
    // The click stands for 79.8 degrees, but the fields show 79 47 and not 79 48: the fraction is
    // cut off, and 79.8 has no exact binary form. The marker is then placed from the fields, one
    // pixel left of the click.
    EXPECT_EQ(shown(true), "<CUSTOM>, Any: 12 0 0 N, 79 47 0 E, zone 5.5");
    EXPECT_TRUE(child<QCheckBox>("DSTCheckBox")->isChecked());  // zone, daylight saving, country stay
    EXPECT_EQ(marker(), QPoint(430, 128));                      // 79 47' is x 432.97
    clickMap({300, 150});
    // Latitude 0 from the map reads as S while longitude 0 reads as E, so the two axes treat zero
    // differently.
    EXPECT_EQ(shown(true), "<CUSTOM>, Any: 0 0 0 S, 0 0 0 E, zone 5.5");
    EXPECT_EQ(marker(), QPoint(298, 148));
    clickMap({433, 0});
    // The top edge would be 150 x 0.6 = 90 degrees, but the latitude field ends at 75, so the
    // click is held at 75.
    EXPECT_EQ(shown(true), "<CUSTOM>, Any: 75 0 0 N, 79 47 0 E, zone 5.5");

    // A click on the marker counts where it lands on the map.
    type("JvEdit1", "Somewhere");
    QTest::mouseClick(child("JvImage2"), Qt::LeftButton, {}, QPoint(2, 2));  // the map's 432,25
    // The map point 432,25 gives 132 x 0.6 = 79.2 degrees, which is 79 12' E, and 125 x 0.6 = 75
    // degrees north.
    EXPECT_EQ(shown(true), "<CUSTOM>, Any: 75 0 0 N, 79 12 0 E, zone 5.5");
    EXPECT_EQ(marker(), QPoint(430, 23));

    clickTab(InternetTab);
    clickMap({100, 100});
    EXPECT_EQ(shown(true), "<CUSTOM>, Any: 75 0 0 N, 79 12 0 E, zone 5.5");
    EXPECT_FALSE(markerShown());  // no lookup results
    EXPECT_FALSE(saveEnabled());
    clickTab(BuiltInTab);
    EXPECT_TRUE(saveEnabled());
    EXPECT_TRUE(markerShown());
}

// Types values beyond each limit and then saves. Degrees of latitude stop at 75, minutes at 59 and
// the zone at 12 either way, while keys that do not fit are dropped: "4x5" leaves 45 and "-120"
// leaves 120.
TEST_F(LocationDialogTest, TypedNumbersAreDigitsClampedAndAZoneOf575SurvivesSaveAndReopening) {
    dialog->openDialog();
    clickTab(CustomTab);
    type("JvValidateEdit1", "80");    // latitude degrees 0..75
    type("JvValidateEdit2", "4x5");   // letters are refused
    type("JvValidateEdit3", "-120");  // no sign either
    type("JvValidateEdit4", "99");
    type("JvEdit1", "Kathmandu, \"old town\"");
    choose("JvDBSearchComboBox1", "Nepal");
    choose("JvComboBox2", "W");
    EXPECT_EQ(shown(true), "Kathmandu, \"old town\", Nepal: 75 45 0 N, 120 59 0 W, zone 0.0");
    type("JvValidateEdit5", "13");
    EXPECT_EQ(text("JvValidateEdit5"), "12.0");
    type("JvValidateEdit5", "-12.5");
    EXPECT_EQ(text("JvValidateEdit5"), "-12.0");
    // The zone still being typed counts when Save is clicked.
    child("JvValidateEdit5")->setFocus();
    child<QAbstractSpinBox>("JvValidateEdit5")->selectAll();
    // No Tab follows, so the field has not been left when Save is clicked. The value must be taken
    // over all the same, or the zone before it, -12.0, would be stored.
    QTest::keyClicks(child("JvValidateEdit5"), "5.75");
    click("JvTransparentButton1");
    EXPECT_EQ(closedCount, 1);
    EXPECT_EQ(stored("SelectCustom"), "1");
    EXPECT_EQ(stored("Tmz"), "5.75");
    EXPECT_EQ(stored("LocationName"), "Kathmandu, \"old town\"");
    EXPECT_EQ(stored("LonHem"), "1");
    EXPECT_DOUBLE_EQ(model.main.TimeZone, 5.75);
    EXPECT_NEAR(model.main.Longitude, -(120 + 59 / 60.0), 1e-12);
    // The list doubles the quotes inside a name and puts the whole name in quotes, so a comma or a
    // quote in it does not break the row. The country is kept as its two-letter code.
    EXPECT_EQ(customListText(), "\"Kathmandu, \"\"old town\"\"\";NP;75N45.0;120W59.0;5.75\r\n");

    // A fresh model takes the place of the old one in the same object, which the dialog still
    // refers to. What the fields show afterwards therefore comes from the files and not from
    // memory.
    model = SettingsModel(countries);
    dialog->openDialog();
    EXPECT_EQ(dialog->activeTab(), CustomTab);
    EXPECT_EQ(shown(true), "Kathmandu, \"old town\", Nepal: 75 45 0 N, 120 59 0 W, zone 5.75");
    EXPECT_DOUBLE_EQ(model.main.TimeZone, 5.75);
    // The custom list offers the saved place under its country.
    EXPECT_EQ(child<QComboBox>("JvDBSearchComboBox2")->count(), 1);
}

TEST_F(LocationDialogTest, OpeningAgainReplacesUnsavedEditsAndCancelStoresNothing) {
    writeSettings(
        "SelectCustom=2\nLatMin=33\nLatSec=52\nLatHem=1\nLonMin=151\nLonSec=12\nTmz=10\nDST=1\n"
        "LocationName=Sydney\nCountryName=Australia\n");
    dialog->openDialog();
    EXPECT_EQ(dialog->activeTab(), CustomTab);  // saved from the Internet tab: back on Custom
    EXPECT_EQ(shown(true), "Sydney, Australia: 33 52 0 S, 151 12 0 E, zone 10.0");
    // The field shows the zone as stored, 10, while the zone in force is 11 because daylight
    // saving (DST=1) adds an hour.
    EXPECT_DOUBLE_EQ(model.main.TimeZone, 11.0);
    type("JvEdit1", "Elsewhere");
    clickMap({10, 10});
    clickTab(BuiltInTab);
    dialog->openDialog();
    EXPECT_EQ(dialog->activeTab(), CustomTab);
    EXPECT_EQ(shown(true), "Sydney, Australia: 33 52 0 S, 151 12 0 E, zone 10.0");

    // The whole file is compared byte by byte, so a Cancel that wrote even the same place back
    // with an added key would be noticed.
    QFile before(settingsFile());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray content = before.readAll();
    type("JvEdit1", "Elsewhere");
    click("JvTransparentButton2");
    EXPECT_EQ(closedCount, 1);
    EXPECT_EQ(savedCount, 0);
    EXPECT_FALSE(dialog->isVisible());
    QFile after(settingsFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), content);
    EXPECT_FALSE(QFile::exists(customListFile()));
    EXPECT_EQ(model.main.LocationName, "Sydney");

    dialog->openDialog();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);  // the close key closes like Cancel
    EXPECT_EQ(closedCount, 2);
}

// Goes through the life of a custom list entry: copied from the Built-in tab, added, added again,
// renamed and added, then deleted. A name is what identifies a row, and rows are kept in
// alphabetical order whatever the order of adding.
TEST_F(LocationDialogTest, AddDeleteAndCopyEditTheCustomList) {
    dialog->openDialog();
    choose("JvDBSearchComboBox3", "Australia");
    choose("JvDBSearchComboBox4", "Sydney");
    click("JvTransparentButton6");  // copy to the Custom tab
    EXPECT_EQ(dialog->activeTab(), CustomTab);
    EXPECT_EQ(shown(true), "Sydney, Australia: 33 52 0 S, 151 12 0 E, zone 10.0");
    EXPECT_FALSE(QFile::exists(customListFile()));  // a copy is not yet a list entry

    click("JvTransparentButton4");
    click("JvTransparentButton4");  // the same name again: replaced, one row
    type("JvEdit1", "Adelaide");
    click("JvTransparentButton4");
    type("JvEdit1", "Zeehan");
    click("JvTransparentButton4");
    EXPECT_EQ(customListText(),
              "\"Adelaide\";AU;33S52.0;151E12.0;10\r\n"
              "\"Sydney\";AU;33S52.0;151E12.0;10\r\n"
              "\"Zeehan\";AU;33S52.0;151E12.0;10\r\n");
    // Four clicks on Add give four balloons although there are three rows, since replacing a row
    // is reported like adding one.
    EXPECT_EQ(tray.balloons.size(), 4u);
    EXPECT_EQ(child<QComboBox>("JvDBSearchComboBox2")->count(), 3);

    // Deleting a name that is not in the list shows and writes nothing.
    type("JvEdit1", "Nowhere");
    const QByteArray list = customListText();
    click("JvTransparentButton5");
    EXPECT_EQ(customListText(), list);
    EXPECT_EQ(tray.balloons.size(), 4u);

    // Deleting loads the neighbour.
    choose("JvDBSearchComboBox2", "Sydney");
    // The map click changes the coordinates and the name, and then the name alone is typed back.
    // The row is still deleted, so the coordinates do not have to match it.
    clickMap({433, 130});
    type("JvEdit1", "Sydney");
    click("JvTransparentButton5");
    EXPECT_EQ(customListText(), "\"Adelaide\";AU;33S52.0;151E12.0;10\r\n\"Zeehan\";AU;33S52.0;151E12.0;10\r\n");
    // Sydney stood between Adelaide and Zeehan; the row after it is the one that is loaded.
    EXPECT_EQ(text("JvEdit1"), "Zeehan");
    EXPECT_EQ(shown(true), "Zeehan, Australia: 33 52 0 S, 151 12 0 E, zone 10.0");
    ASSERT_EQ(tray.balloons.size(), 5u);
    EXPECT_EQ(tray.balloons.back().text, "Current location was deleted from your custom list");
    EXPECT_EQ(tray.balloons.back().title, "Kirevan for Linux");
}

// Countries and places read as a dictionary orders them ("Any" first), and
// the dialog opens on the place in force: its country, and its row in the
// site list or the custom list (none when the list lacks it).
TEST_F(LocationDialogTest, ListsAreAlphabeticalAndOpenOnTheCurrentPlace) {
    writeSettings(
        "SelectCustom=0\nBLocationName=Kathmandu\nBCountryName=Nepal\nBLatMin=27\nBLatSec=42\n"
        "BLonMin=85\nBLonSec=19\nBTmz=5.75\n"
        "LocationName=Sydney\nCountryName=Australia\nLatMin=33\nLatSec=52\nLatHem=1\n"
        "LonMin=151\nLonSec=12\nTmz=10\n");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("data/Kirevan")));
    {
        QFile list(customListFile());
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(
            "\"Adelaide\";AU;34S55.0;138E36.0;9.5\r\n\"Sydney\";AU;33S52.0;151E12.0;10\r\n"
            "\"Zeehan\";AU;41S53.0;145E20.0;10\r\n");
    }
    dialog.reset();
    SetUp();  // a dialog made now reads the list
    dialog->openDialog();

    auto* countriesBox = child<QComboBox>("JvDBSearchComboBox3");
    EXPECT_EQ(countriesBox->itemText(0), "Any");
    // By character code the first letter here would sort after Z. Read as a plain A, the name
    // comes before Albania, because its third letter is an a and not a b.
    EXPECT_LT(countriesBox->findText(QString::fromUtf8("\u00c5land Islands")), countriesBox->findText("Albania"));
    EXPECT_LT(countriesBox->findText("Albania"), countriesBox->findText("Algeria"));

    EXPECT_EQ(text("JvDBSearchComboBox3"), "Nepal");
    auto* sites = child<QComboBox>("JvDBSearchComboBox4");
    // If the site were missing, findText() and currentIndex() could both be -1 and the next check
    // would pass for the wrong reason, so the row must exist first.
    ASSERT_GE(sites->findText("Kathmandu"), 0);
    EXPECT_EQ(sites->currentIndex(), sites->findText("Kathmandu"));
    EXPECT_EQ(text("JvEdit2"), "Kathmandu");
    EXPECT_EQ(text("JvDBSearchComboBox1"), "Australia");
    auto* custom = child<QComboBox>("JvDBSearchComboBox2");
    EXPECT_EQ(custom->count(), 3);
    EXPECT_EQ(custom->currentIndex(), custom->findText("Sydney"));
    EXPECT_EQ(text("JvEdit1"), "Sydney");

    choose("JvDBSearchComboBox3", "India");
    const int aligarh = sites->findText(QString::fromUtf8("Al\u012bgarh"));
    ASSERT_GE(aligarh, 0);
    EXPECT_LT(aligarh, sites->findText("Alwar"));

    // A place its list does not hold: nothing is selected, the name stays.
    writeSettings("SelectCustom=1\nLocationName=Elsewhere\nCountryName=Australia\n");
    dialog->openDialog();
    EXPECT_EQ(custom->currentIndex(), -1);
    EXPECT_EQ(text("JvEdit1"), "Elsewhere");
}

// Each coordinate moves the marker as soon as its field is left. Changing the hemisphere mirrors
// it about the middle of the map: 433 becomes 300 - 133 = 167, so the corner goes to 165, and 130
// becomes 170, so the corner goes to 168.
TEST_F(LocationDialogTest, TypedCoordinatesMoveTheMarker) {
    dialog->openDialog();
    clickTab(CustomTab);
    EXPECT_EQ(marker(), QPoint(298, 148));  // 0 N, 0 E
    type("JvValidateEdit1", "12");
    EXPECT_EQ(marker(), QPoint(298, 128));  // 12 N: y = 150 - 20
    type("JvValidateEdit3", "79");
    type("JvValidateEdit4", "48");
    EXPECT_EQ(marker(), QPoint(431, 128));  // 79 48' E: x = 433, as Auroville's
    choose("JvComboBox2", "W");
    EXPECT_EQ(marker(), QPoint(165, 128));
    choose("JvComboBox1", "S");
    EXPECT_EQ(marker(), QPoint(165, 168));
    // The other tab's fields move nothing while it is not shown.
    const QPoint before = marker();
    clickTab(BuiltInTab);
    EXPECT_EQ(marker(), QPoint(431, 128));  // Auroville
    clickTab(CustomTab);
    EXPECT_EQ(marker(), before);
}

TEST_F(LocationDialogTest, APlaceAnotherProgramAddedWhileTheDialogIsOpenIsKept) {
    dialog->openDialog();
    clickTab(CustomTab);
    // kirevan-cli adds a place the dialog's list has not read.
    CustomList other(dir.filePath("data/Kirevan"));
    ASSERT_EQ(other.open(), "");
    LocationRecord zed;
    zed.name = "Zed";
    ASSERT_EQ(other.add(zed, "IN").error, "");

    type("JvEdit1", "Adelaide");
    click("JvTransparentButton1");  // Save: the place joins the list
    EXPECT_TRUE(boxes.errors.isEmpty());
    const QByteArray list = customListText();
    EXPECT_TRUE(list.contains("\"Adelaide\";")) << list.toStdString();
    EXPECT_TRUE(list.contains("\"Zed\";IN;")) << list.toStdString();
}

TEST_F(LocationDialogTest, ACustomListThatCannotBeWrittenIsReportedAndSaveStops) {
    // A folder of that name can be neither read nor written as a file, so the failure is certain
    // and does not depend on file permissions.
    ASSERT_TRUE(QDir().mkpath(customListFile()));  // a folder where the file belongs
    dialog->openDialog();
    clickTab(CustomTab);
    click("JvTransparentButton4");
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_EQ(boxes.errors[0], "Unable to read csv file " + customListFile() + ": it is a folder");
    EXPECT_TRUE(tray.balloons.empty());
    EXPECT_EQ(child<QComboBox>("JvDBSearchComboBox2")->count(), 1);  // kept in memory

    // Save stores the settings and sends its signal even though the list fails, then keeps the
    // dialog open. The new row stays in memory, so a later try can still write it.
    click("JvTransparentButton1");
    EXPECT_EQ(boxes.errors.size(), 2);
    EXPECT_EQ(savedCount, 1);
    EXPECT_EQ(stored("SelectCustom"), "1");  // the location itself is stored
    EXPECT_EQ(closedCount, 0);               // the dialog stays for another try
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(LocationLookupTest, EnterSearchesAndTheGridShowsThePlacesWithTheMarker) {
    serve(kSydneyResults, "");
    EXPECT_FALSE(saveEnabled());
    EXPECT_FALSE(markerShown());
    lookUp("Sydney");
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, "/search");
    EXPECT_EQ(server.requests[0].queryValue("q"), "Sydney");
    EXPECT_EQ(server.requests[0].queryValue("username"), "tester");
    ASSERT_EQ(gridRows(), 3);
    auto* grid = child<QTableWidget>("LookupGrid");
    EXPECT_EQ(grid->item(1, 0)->text(), "Sydney, Nova Scotia");
    EXPECT_EQ(grid->item(1, 1)->text(), "Canada");
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_TRUE(markerShown());
    // 151.2093 x 5/3 + 300 = 552.0 and 150 + 33.8688 x 5/3 = 206.4, less two pixels each way. The
    // second row, north and west, gives 199.7 and 73.1 and so the corner 197,71.
    EXPECT_EQ(marker(), QPoint(550, 204));
    // Moving through the rows moves the marker.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(marker(), QPoint(197, 71));
    EXPECT_FALSE(saveEnabled());

    // The button sends the same request; an empty answer empties the grid.
    serve("<geonames><totalResultsCount>0</totalResultsCount></geonames>", "");
    // The search field still holds its text, so a click on the button is enough. The rows going
    // from three to none is the sign that the answer has been handled.
    click("JvTransparentButton3");
    ASSERT_TRUE(waitFor(
        "the grid's rows", [&] { return gridRows(); }, 0));
    EXPECT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[1].queryValue("q"), "Sydney");
    EXPECT_FALSE(markerShown());
    EXPECT_FALSE(child("JvTransparentButton7")->isEnabled());
    EXPECT_TRUE(boxes.plains.isEmpty());
    EXPECT_TRUE(boxes.errors.isEmpty());
}

TEST_F(LocationLookupTest, CopyToCustomTakesThePlaceAndWaitsForItsZone) {
    serve(kSydneyResults, "<geonames><timezone><rawOffset>10.0</rawOffset></timezone></geonames>");
    lookUp("Sydney");
    click("JvTransparentButton7");
    EXPECT_EQ(dialog->activeTab(), CustomTab);
    // Decimal degrees are cut down to whole seconds: 0.8688 x 60 = 52.128 minutes, and 0.128 x 60
    // = 7.68 seconds, which shows as 7.
    EXPECT_EQ(shown(true), "Sydney, Australia: 33 52 7 S, 151 12 33 E, zone 0.0");
    EXPECT_TRUE(dialog->awaitingTimeZone());
    // The place is filled in at once but its zone needs a second request. Save stays off in
    // between, so a place cannot be stored with a zone that is not its own.
    EXPECT_FALSE(saveEnabled());  // never the previous place's zone
    ASSERT_TRUE(waitFor(
        "the time zone's answer", [&] { return dialog->awaitingTimeZone(); }, false));
    EXPECT_EQ(server.requests.back().path, "/timezone");
    // The request carries the coordinates as the search gave them, not the ones cut to seconds in
    // the fields.
    EXPECT_EQ(server.requests.back().queryValue("lat"), "-33.8688");
    EXPECT_EQ(server.requests.back().queryValue("lng"), "151.2093");
    EXPECT_EQ(text("JvValidateEdit5"), "10.0");
    EXPECT_EQ(gridRows(), 0);  // the time-zone answer empties the result list
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(marker(), QPoint(550, 204));
    click("JvTransparentButton1");
    EXPECT_EQ(stored("SelectCustom"), "1");
    EXPECT_EQ(stored("Tmz"), "10");
    EXPECT_EQ(stored("LatArc"), "7");
    EXPECT_EQ(stored("CountryName"), "Australia");
}

TEST_F(LocationLookupTest, AnUnknownCountryAndTheEquatorAndAMissingOffset) {
    clickTab(CustomTab);
    // A zone other than the default is set first, so that the last checks can tell a zone that was
    // kept from one that was reset to 0.
    type("JvValidateEdit5", "3");
    clickTab(InternetTab);
    serve(kSydneyResults, "<geonames><timezone><timezoneId>Etc/GMT</timezoneId></timezone></geonames>");
    lookUp("Sydney");
    auto* grid = child<QTableWidget>("LookupGrid");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 0)).center());
    EXPECT_EQ(grid->currentRow(), 2);
    click("JvTransparentButton7");
    // A country the list does not know becomes Any. Zero reads as S and W here, unlike after a map
    // click, where longitude 0 reads as E.
    EXPECT_EQ(shown(true), "Sydney Town, Any: 0 0 0 S, 0 0 0 W, zone 3.0");
    ASSERT_TRUE(waitFor(
        "the time zone's answer", [&] { return dialog->awaitingTimeZone(); }, false));
    // No offset: an error, and the zone stays as it was.
    EXPECT_EQ(boxes.plains, QStringList{"Connection Error"});
    EXPECT_EQ(text("JvValidateEdit5"), "3.0");
    EXPECT_TRUE(saveEnabled());
}

// Runs one kind of failure after another on the same dialog, so the box texts add up and each step
// checks the list so far. An error status or an empty body leaves the rows alone; a body that
// cannot be parsed empties them.
TEST_F(LocationLookupTest, FailuresKeepOrEmptyTheListAsTheyShould) {
    serve(kSydneyResults, "");
    lookUp("Sydney");
    ASSERT_EQ(gridRows(), 3);

    serve(kSydneyResults, "", 500);  // an error status: the list stays
    lookUp("Sydney");
    EXPECT_EQ(boxes.plains, QStringList{"Connection Error"});
    EXPECT_EQ(gridRows(), 3);

    serve("", "");  // no body at all
    lookUp("Sydney");
    EXPECT_EQ(boxes.plains, (QStringList{"Connection Error", "Sorry, there is a problem with Internet connection"}));
    // Two boxes have been shown but one caption is recorded: "Connection Error" adds none here,
    // while the message about the Internet connection does. The last step counts on this when it
    // waits for a second caption.
    EXPECT_EQ(boxes.captions, QStringList{"Kirevan for Linux"});
    EXPECT_EQ(gridRows(), 3);

    serve("<geonames><geoname>", "");  // not XML: the list is emptied
    lookUp("Sydney");
    EXPECT_EQ(boxes.plains.last(), "Connection Error");
    EXPECT_EQ(boxes.plains.size(), 3);
    EXPECT_EQ(gridRows(), 0);
    EXPECT_FALSE(markerShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Nobody listening.
    writeSettings("GeoNamesService=" + LocalHttpServer::refusingUrl().toUtf8() + "\n");
    type("LookupEdit", "Sydney");
    QTest::keyClick(child("LookupEdit"), Qt::Key_Return);
    ASSERT_TRUE(waitFor(
        "the boxes' captions", [&] { return boxes.captions; }, ::testing::SizeIs(2)));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LocationLookupTest, ClosingDropsARunningLookup) {
    server.setAnswer({200, {}, true});
    type("LookupEdit", "Sydney");
    QTest::keyClick(child("LookupEdit"), Qt::Key_Return);
    // Once the server has the request and the busy cursor is still set, the lookup is known to be
    // running when Cancel is clicked.
    ASSERT_TRUE(waitFor(
        "the requests the server had", [&] { return server.requests.size(); }, 1));
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    click("JvTransparentButton2");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The server sees the dropped request's connection closed; whatever the
    // client had to report of it came before that.
    ASSERT_TRUE(waitFor("every connection to close", [&] {
        const QList<QTcpSocket*> sockets = server.findChildren<QTcpSocket*>();
        // all_of() is true for an empty list, so at least one socket must be there before "all
        // closed" means anything.
        return !sockets.isEmpty() && std::all_of(sockets.begin(), sockets.end(), [](QTcpSocket* s) {
            return s->state() == QAbstractSocket::UnconnectedState;
        });
    }));
    EXPECT_TRUE(boxes.plains.isEmpty());
    EXPECT_TRUE(boxes.errors.isEmpty());
}

// The Internet tab on its own, in German: the atlas's failures are told in
// the language in force.
TEST(InternetPageTest, FailuresAreToldInTheLanguageInForce) {
    CaptionTable captions = CaptionTable::english();
    StringTables strings = StringTables::english();
    ASSERT_TRUE(loadLanguage(kBin, "Deutsch", captions, strings).ok());
    LocalHttpServer server;
    FakeMessageBoxes boxes;
    // The page asks a function for its service at lookup time and takes its texts from the string
    // tables, which loadLanguage() has already changed to German.
    InternetPage page([&] { return LookupService{server.url(QString()), "tester"}; }, boxes, strings, 2000);
    page.findChild<QLineEdit*>("LookupEdit")->setText("Sydney");

    server.setAnswer({500, "no"});
    page.StartLookup();
    // The first box has to be there before the server's answer is changed, or the first lookup
    // might get the second answer.
    ASSERT_TRUE(waitFor(
        "the boxes", [&] { return boxes.plains; }, ::testing::SizeIs(1)));
    server.setAnswer({200, {}});  // an empty body counts as no connection
    page.StartLookup();
    ASSERT_TRUE(waitFor(
        "the boxes", [&] { return boxes.plains; }, ::testing::SizeIs(2)));
    EXPECT_EQ(boxes.plains,
              (QStringList{"Verbindungsfehler", "Leider gibt es ein Problem mit der Internetverbindung"}));
    EXPECT_EQ(boxes.captions, QStringList{QString::fromUtf8("Kirevan f\u00fcr Linux")});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Pictures of the three tabs for a person to look at: run with
// KIREVAN_SCREENSHOT_DIR set (under Xvfb with a DISPLAY, the whole screen is
// taken with ImageMagick's import as well).
TEST_F(LocationLookupTest, Screenshots) {
    // Without the variable the test is skipped, so an ordinary run writes no pictures.
    const QString folder = qEnvironmentVariable("KIREVAN_SCREENSHOT_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "KIREVAN_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    const auto take = [&](const QString& name) {
        QTest::qWait(300);
        // grab() draws the dialog itself, without a window frame. The second picture is cut from
        // the whole screen by the frame's position and size, and so shows the frame as well.
        dialog->grab().save(folder + "/location-" + name + ".png");
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            const QRect frame = dialog->frameGeometry();
            QProcess::execute(
                "import",
                {"-window", "root", "-crop",
                 QStringLiteral("%1x%2+%3+%4").arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y()),
                 folder + "/location-" + name + "-screen.png"});
        }
    };
    serve(kSydneyResults, "");
    lookUp("Sydney");
    take("internet");
    clickTab(BuiltInTab);
    choose("JvDBSearchComboBox3", "Nepal");
    choose("JvDBSearchComboBox4", "Kathmandu");
    take("builtin");
    clickTab(CustomTab);
    choose("JvDBSearchComboBox1", "Australia");
    type("JvEdit1", "Sydney Harbour");
    type("JvValidateEdit5", "10");
    clickMap({552, 206});
    // The map click has put <CUSTOM> in place of the name, so it is typed again before the place
    // is added. The zone typed above survives the click.
    type("JvEdit1", "Sydney Harbour");
    click("JvTransparentButton4");
    take("custom");
}
