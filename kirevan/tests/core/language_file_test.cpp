// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/language_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "core/text/language_list.h"
#include "support/test_printers.h"

using namespace kirevan;

namespace {

// Exercises the path of a language file from bytes to texts in force. parseLanguageFile gives
// either a LanguageFile or an error, applyLanguageFile lays its entries over a caption table and
// the string tables, and loadLanguage does both by name from a Lng folder that availableLanguages
// lists. The tests build their own English tables, so they share no state and can run in any
// order. Some read the files of the source tree, others small or damaged ones made on the spot.
const QString kLanguages = QStringLiteral(KIREVAN_SOURCE_DIR "/data/Lng");

// A file that can't be opened gives empty bytes. The parser refuses those, so a missing file shows
// up as a failed check in the caller.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file closes when f goes out of scope, so the bytes are written out before a test lists or
// loads the folder.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

LanguageFile parsed(const QString& name) {
    const LanguageFileResult r = parseLanguageFile(readFile(kLanguages + "/" + name + ".xml"));
    EXPECT_EQ(r.error, "") << name.toStdString();
    return r.file;
}

}  // namespace

// scripts/update-language-files.sh writes English.xml from the built-in
// tables (after a text was added or changed); Deutsch.xml is translated by
// hand from it.
TEST(LanguageFile, EnglishHoldsExactlyTheBuiltInTexts) {
    const CaptionTable captions = CaptionTable::english();
    const StringTables strings = StringTables::english();
    // Compared byte for byte, so a change in layout or order fails as well as a change of text.
    // The checks below then read the file back and compare its entries with the tables.
    EXPECT_EQ(readFile(kLanguages + "/English.xml"), englishLanguageFile()) << "run scripts/update-language-files.sh";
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
    // Must stop the test here, since the loop uses one index for both lists.
    ASSERT_EQ(german.captions.size(), english.captions.size());
    for (int i = 0; i < english.captions.size(); ++i) {
        const Caption& e = english.captions[i];
        const Caption& g = german.captions[i];
        // Captions are matched by position, so the German file must keep the English order as well
        // as the same form, component and property.
        EXPECT_EQ(std::tie(g.form, g.component, g.property), std::tie(e.form, e.component, e.property))
            << "entry " << i;
        EXPECT_FALSE(g.text.isEmpty()) << e.component.toStdString();
    }
    // Every message has its German text; numbers the tables keep free have none.
    QList<int> messages;
    for (auto it = english.VarStr.cbegin(); it != english.VarStr.cend(); ++it)
        if (!it.value().isEmpty()) messages << it.key();
    // Both lists of keys run in rising order, so this finds a missing message as well as an extra
    // one.
    EXPECT_EQ(german.VarStr.keys(), messages);
    EXPECT_EQ(german.TithiStr.keys(), english.TithiStr.keys());
    EXPECT_EQ(untranslatedEntries(german), QStringList());
    // The lunar days keep their Sanskrit names.
    EXPECT_EQ(german.TithiStr, english.TithiStr);
}

TEST(LanguageFile, TheLocaleNamesQtsOwnTranslationAndNothingElse) {
    EXPECT_EQ(parsed("Deutsch").locale, "de");
    EXPECT_EQ(parsed("English").locale, "");
    // Path parts, a single letter, a third part and a file suffix. One bad locale refuses the
    // whole file; it is not just dropped.
    for (const char* bad : {"../de", "de/..", "d", "de_DE_x", "de.qm"}) {
        const LanguageFileResult r =
            parseLanguageFile(QByteArray("<language name=\"X\" locale=\"") + bad + "\"></language>");
        EXPECT_FALSE(r.error.isEmpty()) << bad;
    }
}

TEST(LanguageFile, AppliedEntriesReplaceTextsAndTheRestStaysEnglish) {
    CaptionTable captions = CaptionTable::english();
    StringTables strings = StringTables::english();
    // The unknown component and index 99 parse without error and are skipped only when applied.
    // Item 7 is the text read as Text::NextIn, and its trailing space must survive.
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
    // An empty LanguageFile has no entry for Exit1, so "Exit" can come back only if applying
    // starts from the English texts and not from those in the tables. Changing to a shorter
    // language thus leaves nothing of the last one behind.
    EXPECT_EQ(captions.text("MainForm", "Exit1"), "Exit");
    EXPECT_EQ(strings.text(Text::NextIn), "Next Kirevan in ");
}

TEST(LanguageFile, BrokenFilesAreRefusedWhole) {
    // Covers input that is no XML, crossed tags, a wrong or second root, missing names, unknown
    // elements and tables, and bad indexes. An index of -1 or "seven" refuses the file, unlike 99
    // above, which is well formed and merely skipped.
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
    // A folder with the name of a language file exists on disk but must be reported as not found.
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
        // A marker that differs from the English text, so a failed load that reset the table to
        // English would be noticed too.
        strings.VarStr[1] = "before";
        const LanguageLoad load = loadLanguage(folder.path(), c.name, captions, strings);
        EXPECT_EQ(load.message, c.message);
        EXPECT_EQ(strings.VarStr[1], "before") << "texts stay as they were";
    }
}

// A language is a file: every language file of the folder is offered by its
// own name, whatever its encoding, and nothing else is.
TEST(LanguageFile, TheLanguagesAreTheFilesOfTheLngFolder) {
    QTemporaryDir program;
    const QString lng = program.filePath("Lng");
    QDir().mkpath(lng);
    writeFile(lng + "/Deutsch.xml", "<language name=\"Deutsch\" locale=\"de\"/>");
    writeFile(lng + "/English.xml", "<language name=\"English\"/>");
    // The literal is split after \xa7 because a hex escape takes every hex digit that follows, and
    // the "a" of "ais" is one.
    writeFile(lng + "/Francais.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><language name=\"Fran\xc3\xa7"
              "ais\"/>");
    // A file made on Windows, as users have them: the declaration names its code page.
    writeFile(lng + "/Espanol.xml",
              "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
              "<language name=\"Espa\xf1ol\"><form name=\"MainForm\">"
              "<text component=\"Exit1\">Salir \x80</text></form></language>");
    writeFile(lng + "/Plain.xml", "<language/>");  // no name: the file's
    writeFile(lng + "/notes.xml", "<dictionary/>");
    writeFile(lng + "/Bad name.xml", "<language name=\"Bad\"/>");
    writeFile(lng + "/readme.txt", "<language name=\"Text\"/>");
    QDir().mkpath(lng + "/Folder.xml");
    // Opening a pipe to read waits until someone writes to it, so a listing that opened every .xml
    // entry in the plain way would hang here.
    ASSERT_EQ(mkfifo(QFile::encodeName(lng + "/Pipe.xml").constData(), 0600), 0);

    // English leads although Deutsch sorts before it; the others follow by alphabet. The first
    // value is the file's base name, which loadLanguage takes, and the second the name given
    // inside the file.
    const QList<LanguageChoice> expected = {
        {"English", "English"},
        {"Deutsch", "Deutsch"},
        {"Espanol", QString::fromUtf8("Espa\xc3\xb1ol")},
        {"Francais", QString::fromUtf8("Fran\xc3\xa7"
                                       "ais")},
        {"Plain", "Plain"},
    };
    EXPECT_EQ(availableLanguages(program.path()), expected);

    CaptionTable captions = CaptionTable::english();
    StringTables strings = StringTables::english();
    EXPECT_TRUE(loadLanguage(program.path(), "Espanol", captions, strings).ok());
    // Byte 0x80 is the euro sign in windows-1252, or e2 82 ac in UTF-8, so this passes only if the
    // declared code page was used.
    EXPECT_EQ(captions.text("MainForm", "Exit1"), QString::fromUtf8("Salir \xe2\x82\xac"));
    EXPECT_EQ(availableLanguages(program.filePath("nowhere")), QList<LanguageChoice>());
}

TEST(LanguageFile, ItsOwnMessagesComeInTheLanguageInForce) {
    CaptionTable captions = CaptionTable::english();
    StringTables strings = StringTables::english();
    ASSERT_TRUE(loadLanguage(KIREVAN_SOURCE_DIR "/data", "Deutsch", captions, strings).ok());
    // The failed load takes its message from the tables passed in, which hold German since the
    // load before.
    EXPECT_EQ(loadLanguage(KIREVAN_SOURCE_DIR "/data", "Klingon", captions, strings).message,
              "Datei nicht gefunden: Lng/Klingon.xml");
    EXPECT_EQ(strings.text(Text::ExitQuestion), QString::fromUtf8("Kirevan f\xc3\xbcr Linux beenden?"))
        << "the German texts stay in force";
}

// Thousands of damaged copies of a real file: each is read whole or refused,
// never crashes and never leaves a table short (the sanitizer build watches
// every byte).
TEST(LanguageFile, DamagedFilesNeverCrashTheReader) {
    const QByteArray original = readFile(kLanguages + "/Deutsch.xml");
    ASSERT_FALSE(original.isEmpty());
    // A fixed seed repeats the same damage on each run, so a failure can be brought back.
    QRandomGenerator random(20261215);
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        QByteArray damaged = original;
        const int edits = 1 + random.bounded(8);
        // One to eight edits. Cutting at position 0 leaves nothing, and then there is no position
        // left to draw, so the edits end.
        for (int e = 0; e < edits && !damaged.isEmpty(); ++e) {
            const int at = random.bounded(damaged.size());
            switch (random.bounded(4)) {
                case 0: damaged[at] = static_cast<char>(random.bounded(256)); break;
                case 1: damaged.remove(at, 1 + random.bounded(40)); break;
                // Copies up to 59 bytes from elsewhere in the file, which can double tags or nest
                // them wrongly while each piece still looks like real content.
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
        // Holds for refused copies, whose tables were not touched, and for accepted ones, where
        // missing entries must leave the table at full length.
        ASSERT_EQ(strings.VarStr.size(), kTextCount);
        ASSERT_EQ(strings.TithiStr.size(), kTithiCount);
    }
    // The count is printed and not checked; it shows how many copies got as far as being applied.
    std::printf("damaged language files read whole: %d of 3000\n", accepted);
}
