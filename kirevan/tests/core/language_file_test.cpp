// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/language_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "support/test_printers.h"

using namespace kirevan;

namespace {

const QString kLanguages = QStringLiteral(KIREVAN_SOURCE_DIR "/data/Lng");

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

LanguageFile parsed(const QString& name) {
    const LanguageFileResult r = parseLanguageFile(readFile(kLanguages + "/" + name + ".xml"));
    EXPECT_EQ(r.error, "") << name.toStdString();
    return r.file;
}

const char* const kFormatComment = R"(
  A Kirevan language file: every text of the program's menus, windows and
  messages in one language. Kirevan reads Lng/<language>.xml from its
  program folder; the language is the one chosen under Settings > Language.

  <language name="..." locale="..."> the root; name is the language's own
                               name; locale, its code (de, pt_BR), picks the
                               translation of Qt's own buttons and dialogs
    <form name="FORM">         the texts of one window, by its name (MainForm
                               holds the tray menu and the alerts; TForm1 the
                               calendar, TForm2 the location dialog, TForm3
                               the mantras window, TFormAbout the About window)
      <text component="NAME">  a caption, button text, label text or tab title
      <hint component="NAME">  the tool tip shown when the pointer rests on it
      <title component="NAME"> a window's title
    </form>
    <strings name="VarStr">    the program's messages, by index
      <item index="N">...</item>
    </strings>
    <strings name="TithiStr">  the names of the 30 lunar days, by index
  </language>

  Components are named as the program names them (their objectName). A text
  the file leaves out stays English; an entry for a component or an index the
  program does not have is ignored. In menu captions "&&" shows as one "&".
  Save the file as UTF-8.
)";

}  // namespace

// KIREVAN_WRITE_LANGUAGE_FILES=1 rewrites English.xml from the built-in
// tables (after a text was added or changed); Deutsch.xml is translated by
// hand from it.
TEST(LanguageFile, EnglishHoldsExactlyTheBuiltInTexts) {
    const CaptionTable captions = CaptionTable::english();
    const StringTables strings = StringTables::english();
    if (qEnvironmentVariableIsSet("KIREVAN_WRITE_LANGUAGE_FILES")) {
        QFile f(kLanguages + "/English.xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(writeLanguageFile("English", captions, strings, QString::fromUtf8(kFormatComment)));
    }
    const LanguageFile english = parsed("English");
    EXPECT_EQ(english.captions, captions.rows());
    EXPECT_EQ(english.VarStr.values(), strings.VarStr);
    EXPECT_EQ(english.TithiStr.values(), strings.TithiStr);
    EXPECT_EQ(english.VarStr.size(), kTextCount);
    EXPECT_EQ(english.TithiStr.size(), kTithiCount);
}

TEST(LanguageFile, GermanTranslatesEveryText) {
    const LanguageFile english = parsed("English");
    const LanguageFile german = parsed("Deutsch");
    EXPECT_EQ(german.name, "Deutsch");
    ASSERT_EQ(german.captions.size(), english.captions.size());
    for (int i = 0; i < english.captions.size(); ++i) {
        const Caption& e = english.captions[i];
        const Caption& g = german.captions[i];
        EXPECT_EQ(std::tie(g.form, g.component, g.property), std::tie(e.form, e.component, e.property))
            << "entry " << i;
        EXPECT_FALSE(g.text.isEmpty()) << e.component.toStdString();
    }
    EXPECT_EQ(german.VarStr.keys(), english.VarStr.keys());
    EXPECT_EQ(german.TithiStr.keys(), english.TithiStr.keys());
    // The lunar days keep their Sanskrit names.
    EXPECT_EQ(german.TithiStr, english.TithiStr);
}

TEST(LanguageFile, TheLocaleNamesQtsOwnTranslationAndNothingElse) {
    EXPECT_EQ(parsed("Deutsch").locale, "de");
    EXPECT_EQ(parsed("English").locale, "");
    for (const char* bad : {"../de", "de/..", "d", "de_DE_x", "de.qm"}) {
        const LanguageFileResult r =
            parseLanguageFile(QByteArray("<language name=\"X\" locale=\"") + bad + "\"></language>");
        EXPECT_FALSE(r.error.isEmpty()) << bad;
    }
}

TEST(LanguageFile, AppliedEntriesReplaceTextsAndTheRestStaysEnglish) {
    CaptionTable captions = CaptionTable::english();
    StringTables strings = StringTables::english();
    const LanguageFileResult r = parseLanguageFile(R"(<?xml version="1.0"?>
        <language name="Short">
          <form name="MainForm"><text component="Exit1">Beenden</text>
                                <text component="NoSuchComponent">ignored</text></form>
          <strings name="VarStr"><item index="7">Nächstes in </item><item index="99">ignored</item></strings>
        </language>)");
    ASSERT_EQ(r.error, "");
    applyLanguageFile(r.file, captions, strings);
    EXPECT_EQ(captions.text("MainForm", "Exit1"), "Beenden");
    EXPECT_EQ(captions.text("MainForm", "About1"), "About");
    EXPECT_EQ(strings.text(Text::NextIn), QString::fromUtf8("Nächstes in "));
    EXPECT_EQ(strings.VarStr.size(), kTextCount) << "a short file never shortens the table";
    EXPECT_EQ(strings.text(Text::CeremonyTime), "Kirevan Time:");

    // Applying English again brings back every text.
    applyLanguageFile(LanguageFile{}, captions, strings);
    EXPECT_EQ(captions.text("MainForm", "Exit1"), "Exit");
    EXPECT_EQ(strings.text(Text::NextIn), "Next Kirevan in ");
}

TEST(LanguageFile, BrokenFilesAreRefusedWhole) {
    for (const char* xml : {
             "",
             "not xml at all",
             "<language><form name=\"MainForm\"><text component=\"Exit1\">Exit</form></language>",
             "<dictionary/>",
             "<language><form><text component=\"Exit1\">x</text></form></language>",
             "<language><form name=\"F\"><text>x</text></form></language>",
             "<language><form name=\"F\"><caption component=\"C\">x</caption></form></language>",
             "<language><strings name=\"Other\"/></language>",
             "<language><strings name=\"VarStr\"><item index=\"-1\">x</item></strings></language>",
             "<language><strings name=\"VarStr\"><item index=\"seven\">x</item></strings></language>",
             "<language/><language/>",
         }) {
        EXPECT_NE(parseLanguageFile(xml).error, "") << xml;
    }
}

TEST(LanguageFile, LoadingByNameReportsMissingAndBrokenFilesAndChangesNothing) {
    QTemporaryDir folder;
    QDir().mkpath(folder.filePath("Lng"));
    QFile broken(folder.filePath("Lng/Broken.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<language><form name=\"MainForm\">");
    broken.close();
    QDir().mkpath(folder.filePath("Lng/Folder.xml"));

    struct Case {
        QString name;
        QString message;
    };
    const Case cases[] = {
        {"Klingon", "File not found: Lng/Klingon.xml"},
        {"../English", "File not found: Lng/../English.xml"},  // never a path
        {"", "File not found: Lng/.xml"},
        {"Folder", "File not found: Lng/Folder.xml"},
        {"Broken", "Error in the language file: Lng/Broken.xml"},
    };
    for (const Case& c : cases) {
        CaptionTable captions = CaptionTable::english();
        StringTables strings = StringTables::english();
        strings.VarStr[1] = "before";
        const LanguageLoad load = loadLanguage(folder.path(), c.name, captions, strings);
        EXPECT_EQ(load.message, c.message);
        EXPECT_EQ(strings.VarStr[1], "before") << "texts stay as they were";
    }
}

// Thousands of damaged copies of a real file: each is read whole or refused,
// never crashes and never leaves a table short (the sanitizer build watches
// every byte).
TEST(LanguageFile, DamagedFilesNeverCrashTheReader) {
    const QByteArray original = readFile(kLanguages + "/Deutsch.xml");
    ASSERT_FALSE(original.isEmpty());
    QRandomGenerator random(20261215);
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        QByteArray damaged = original;
        const int edits = 1 + random.bounded(8);
        for (int e = 0; e < edits && !damaged.isEmpty(); ++e) {
            const int at = random.bounded(damaged.size());
            switch (random.bounded(4)) {
                case 0: damaged[at] = static_cast<char>(random.bounded(256)); break;
                case 1: damaged.remove(at, 1 + random.bounded(40)); break;
                case 2: damaged.insert(at, damaged.mid(random.bounded(damaged.size()), random.bounded(60))); break;
                case 3: damaged.truncate(at); break;
            }
        }
        const LanguageFileResult r = parseLanguageFile(damaged);
        CaptionTable captions = CaptionTable::english();
        StringTables strings = StringTables::english();
        if (r.error.isEmpty()) {
            ++accepted;
            applyLanguageFile(r.file, captions, strings);
        }
        ASSERT_EQ(strings.VarStr.size(), kTextCount);
        ASSERT_EQ(strings.TithiStr.size(), kTithiCount);
    }
    std::printf("damaged language files read whole: %d of 3000\n", accepted);
}
