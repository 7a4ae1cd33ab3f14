// SPDX-License-Identifier: GPL-3.0-or-later
// The Language menu lists the files of Lng/: a third language is one file.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "support/form_harness.h"
#include "support/test_printers.h"
#include "ui/main_form.h"
#include "ui/tray/tray_menu.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

// Checks which languages the menu offers, which one it ticks and what a choice changes, against a
// program folder the tests may write to. The fixture links the built folder's entries and copies
// two language files. A test then adds files or writes settings before it calls start(), and reads
// the menu back as lines such as English1 "English" [x]. One test follows a choice on into the
// settings file and through a second start.
QStringList itemsOf(const TrayMenu& menu) {
    QStringList out;
    for (QAction* a : menu.languages)
        out << QStringLiteral("%1 \"%2\"%3").arg(a->objectName(), a->text(), a->isChecked() ? " [x]" : "");
    return out;
}

// A program folder that is the built one but for a Lng folder of its own.
class LanguageMenuTest : public ::testing::Test, protected FormHarness {
protected:
    void SetUp() override {
        const QDir built(QStringLiteral(KIREVAN_BIN_DIR));
        for (const QString& entry : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            // A link to the built Lng folder would make addLanguage() write into the build itself,
            // so this one folder is made afresh and its two files are copied.
            if (entry != u"Lng") {
                ASSERT_TRUE(QFile::link(built.filePath(entry), folder_.filePath(entry)));
            }
        }
        QDir().mkpath(folder_.filePath("Lng"));
        for (const char* shipped : {"English.xml", "Deutsch.xml"})
            ASSERT_TRUE(QFile::copy(built.filePath(QStringLiteral("Lng/") + shipped),
                                    folder_.filePath(QStringLiteral("Lng/") + shipped)));
        programFolder = folder_.path();
    }

    void addLanguage(const QString& file, const QByteArray& xml) const {
        QFile f(folder_.filePath("Lng/" + file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }

    // A file that cannot be opened reads as an empty string, so the caller's contains() check
    // fails and the test goes on.
    QString stored() const {
        QFile f(settingsFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir folder_;
};

}  // namespace

TEST_F(LanguageMenuTest, AThirdLanguageIsOneFile) {
    addLanguage("Francais.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
        <language name="Français" locale="fr">
          <form name="MainForm"><text component="Exit1">Quitter</text></form>
          <strings name="VarStr"><item index="20">Fermer Kirevan pour Linux ?</item></strings>
        </language>)");
    writeSettings("FirstRun=0\n");
    auto form = start(EncodeDateTime({2027, 3, 1, 10, 0, 0, 0}));
    // No LanguageName is stored yet, so English carries the tick. The added file comes after the
    // two shipped ones.
    EXPECT_EQ(itemsOf(form->menu()), QStringList({"English1 \"English\" [x]", "Deutsch1 \"Deutsch\"",
                                                  QString::fromUtf8("Francais1 \"Français\"")}));

    form->menu().language("Francais")->trigger();
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join("; ").toStdString();
    EXPECT_EQ(form->menu().Exit1->text(), "Quitter");
    EXPECT_EQ(form->appState().strings().text(Text::ExitQuestion), QString::fromUtf8("Fermer Kirevan pour Linux ?"));
    EXPECT_EQ(form->menu().About1->text(), "About") << "what the file leaves out stays English";
    EXPECT_TRUE(stored().contains("LanguageName=Francais")) << stored().toStdString();

    // The first form is gone before the second starts, so the tick below comes from the settings
    // file and not from a form still alive.
    form.reset();
    auto restarted = start(EncodeDateTime({2027, 3, 1, 10, 5, 0, 0}));
    EXPECT_EQ(itemsOf(restarted->menu()), QStringList({"English1 \"English\"", "Deutsch1 \"Deutsch\"",
                                                       QString::fromUtf8("Francais1 \"Français\" [x]")}));
    EXPECT_EQ(restarted->menu().Exit1->text(), "Quitter");
}

// The setting names a file: what users stored before ("Deutsch") still
// chooses it; a name no file has ticks English, and the texts stay English.
TEST_F(LanguageMenuTest, TheStoredNameChoosesItsFile) {
    struct Case {
        QByteArray stored;
        QString ticked;
        QString exit;
        QStringList errors;
    };
    // Names count as written: deutsch differs from Deutsch in case alone, and ../Lng/Deutsch would
    // lead to an existing file if taken as a path, yet both fall back to English with one error
    // each.
    const Case cases[] = {
        {"Deutsch", "Deutsch1", "Beenden", {}},
        {"English", "English1", "Exit", {}},
        {"deutsch", "English1", "Exit", {"File not found: Lng/deutsch.xml"}},
        {"../Lng/Deutsch", "English1", "Exit", {"File not found: Lng/../Lng/Deutsch.xml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // The boxes outlive each round's form, so an error from the round before would otherwise
        // be counted again.
        boxes.errors.clear();
        writeSettings("FirstRun=0\nLanguageName=" + c.stored + "\n");
        auto form = start(EncodeDateTime({2027, 3, 1, 10, 0, 0, 0}));
        // Collecting the ticked items in a list makes a second tick fail the comparison as well as
        // a missing one.
        QStringList ticked;
        for (QAction* a : form->menu().languages)
            if (a->isChecked()) ticked << a->objectName();
        EXPECT_EQ(ticked, QStringList{c.ticked});
        EXPECT_EQ(form->menu().Exit1->text(), c.exit);
        EXPECT_EQ(boxes.errors, c.errors);
    }
}

TEST_F(LanguageMenuTest, ACaptionWithAnAmpersandShowsIt) {
    addLanguage("Kauderwelsch.xml", "<language name=\"Rock &amp; Roll\"/>");
    auto form = start(EncodeDateTime({2027, 3, 1, 10, 0, 0, 0}));
    QAction* item = form->menu().language("Kauderwelsch");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Rock && Roll") << "a menu shows \"&&\" as one \"&\"";
}
