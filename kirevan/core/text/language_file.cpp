// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/language_file.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

#include "core/files/whole_file.h"

namespace kirevan {
namespace {

// Turns language files into the program's caption and string tables, and writes those tables back
// out as XML. loadLanguage checks the name, reads the file and has a Reader build a LanguageFile
// from it. Only when that succeeds does applyLanguageFile reset both tables to English and lay the
// entries over them, so a failure at any earlier stage leaves the caller's tables as they were.
// writeLanguageFile goes the other way, and untranslatedEntries compares a parsed file with the
// English tables. Reader and writer share the element names through propertyOf and elementOf,
// which must stay inverses of each other.
const QString kRoot = QStringLiteral("language");

// The top of English.xml: the format, for whoever translates it.
const char* const kFormatComment = R"(
  A Kirevan language file: every text of the program's menus, windows and
  messages in one language. Kirevan offers every file of the Lng folder in
  its program folder under Settings > Language, so a new language is one
  new file, named after the language in plain letters (Lng/Francais.xml);
  the settings keep that name.

  <language name="..." locale="..."> the root; name is the language's own
                               name, its line in the Language menu; locale,
                               its code (de, pt_BR), picks the translation of
                               Qt's own buttons and dialogs
    <form name="FORM">         the texts of one window, by its name (MainForm
                               holds the tray menu and the alerts; TForm1 the
                               calendar, TForm2 the location dialog, TForm3
                               the mantras window, TFormAbout the About window,
                               KirevanWindow the window shown where the
                               desktop has no notification area)
      <text component="NAME">  a caption, button text, label text or tab title
      <hint component="NAME">  the tool tip shown when the pointer rests on it
      <title component="NAME"> a window's title
      <accessible component="NAME">  what a screen reader says for a control
                               that shows a picture or a sign, not words
    </form>
    <strings name="VarStr">    the program's messages, by index
      <item index="N">...</item>
    </strings>
    <strings name="TithiStr">  the names of the 30 lunar days, by index
  </language>

  Components are named as the program names them (their objectName). A text
  the file leaves out stays English; an entry for a component or an index the
  program does not have is ignored. In menu captions "&&" shows as one "&".
  Save the file as UTF-8. scripts/update-language-files.sh lists what a
  translation lacks.
)";

// An unknown element gives no value, which readForm turns into an error. A new TextProperty needs
// a line here and a case in elementOf, or files written with it could not be read back.
std::optional<TextProperty> propertyOf(QStringView element) {
    if (element == u"text") return TextProperty::Text;
    if (element == u"hint") return TextProperty::Hint;
    if (element == u"title") return TextProperty::Title;
    if (element == u"accessible") return TextProperty::AccessibleName;
    return std::nullopt;
}

QString elementOf(TextProperty p) {
    switch (p) {
        case TextProperty::Text: return QStringLiteral("text");
        case TextProperty::Hint: return QStringLiteral("hint");
        case TextProperty::Title: return QStringLiteral("title");
        case TextProperty::AccessibleName: return QStringLiteral("accessible");
    }
    return {};
}

// A pull parser for one pass over one document: the stream only moves forward, so read() works
// once per object. readForm and readStrings are entered on their own start tag and, on success,
// leave the stream on the matching end tag, which is what lets the loop in read() find the next
// sibling.
class Reader {
public:
    explicit Reader(const QByteArray& xml) : xml_(xml) {}

    LanguageFileResult read() {
        LanguageFileResult r;
        // False means the end of the input or an XML error, so an empty file and one that is not
        // XML at all get the same message.
        if (!xml_.readNextStartElement()) return fail(QStringLiteral("no language element"));
        if (xml_.name() != kRoot) return fail(QStringLiteral("the root element is not <language>"));
        r.file.name = xml_.attributes().value(QLatin1String("name")).toString();
        r.file.locale = xml_.attributes().value(QLatin1String("locale")).toString();
        // A code names a file of Qt's; letters and "_" keep it one.
        static const QRegularExpression code(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z]{2,4})?$"));
        // An empty locale is allowed and skips the pattern. "de" and "pt_BR" match; "pt-BR" does
        // not, because only "_" may join the two parts.
        if (!r.file.locale.isEmpty() && !code.match(r.file.locale).hasMatch())
            return fail(QStringLiteral("locale \"%1\" is not a language code").arg(r.file.locale));
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"form") {
                if (!readForm(r.file)) return fail(error_);
            } else if (xml_.name() == u"strings") {
                if (!readStrings(r.file)) return fail(error_);
            } else {
                return fail(QStringLiteral("unknown element <%1>").arg(xml_.name()));
            }
        }
        // The loop ends the same way at </language> and at malformed XML; only the error state
        // tells them apart.
        if (xml_.hasError()) return fail(xml_.errorString());
        // Nothing may follow the root element but comments and space.
        while (!xml_.atEnd()) {
            // The loop over the children stopped at </language>, so a fault behind it shows only
            // when the stream is read to its end.
            xml_.readNext();
            if (xml_.isStartElement() || xml_.hasError())
                return fail(xml_.hasError() ? xml_.errorString() : QStringLiteral("a second root element"));
        }
        r.file.captions = captions_;
        return r;
    }

private:
    // Builds a fresh result, so entries gathered before the fault never reach the caller. The line
    // number is where the stream stands now, so call this before reading on. The reason is filled
    // in last, which keeps a "%1" inside it from being taken for a place marker.
    LanguageFileResult fail(const QString& why) {
        LanguageFileResult r;
        r.error = QStringLiteral("line %1: %2").arg(xml_.lineNumber()).arg(why);
        return r;
    }

    // Returns false so that a failing reader can store its reason and leave in one statement;
    // read() then passes error_ to fail().
    bool setError(const QString& why) {
        error_ = why;
        return false;
    }

    bool readForm(LanguageFile&) {
        const QString form = xml_.attributes().value(QLatin1String("name")).toString();
        if (form.isEmpty()) return setError(QStringLiteral("<form> without a name"));
        while (xml_.readNextStartElement()) {
            const std::optional<TextProperty> property = propertyOf(xml_.name());
            if (!property) return setError(QStringLiteral("unknown element <%1> in a form").arg(xml_.name()));
            const QString component = xml_.attributes().value(QLatin1String("component")).toString();
            if (component.isEmpty()) return setError(QStringLiteral("<%1> without a component").arg(xml_.name()));
            // Moves the stream to the element's end tag, so the attributes must be read before it.
            // A child element inside the text raises an error and the whole file is refused. An
            // empty element gives an empty text, which is kept as an entry.
            const QString text = xml_.readElementText();
            if (xml_.hasError()) return setError(xml_.errorString());
            captions_.append({form, component, *property, text});
        }
        return !xml_.hasError() || setError(xml_.errorString());
    }

    bool readStrings(LanguageFile& file) {
        const QStringView table = xml_.attributes().value(QLatin1String("name"));
        // Picks the map the items go to. An unknown table name refuses the file, unlike an unknown
        // index, which is dropped later by put().
        QMap<int, QString>* target = table == u"VarStr"     ? &file.VarStr
                                     : table == u"TithiStr" ? &file.TithiStr
                                                            : nullptr;
        if (!target) return setError(QStringLiteral("unknown string table \"%1\"").arg(table));
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"item")
                return setError(QStringLiteral("unknown element <%1> in strings").arg(xml_.name()));
            bool ok = false;
            const int index = xml_.attributes().value(QLatin1String("index")).toInt(&ok);
            // toInt clears ok for a missing, non-numeric or overflowing index. put() tests only
            // the upper bound, so negative numbers have to be stopped here.
            if (!ok || index < 0) return setError(QStringLiteral("an item without a valid index"));
            const QString text = xml_.readElementText();
            if (xml_.hasError()) return setError(xml_.errorString());
            // An index given twice keeps the later text.
            target->insert(index, text);
        }
        return !xml_.hasError() || setError(xml_.errorString());
    }

    QXmlStreamReader xml_;
    QList<Caption> captions_;
    QString error_;
};

// Relies on keys being 0 or more, as readStrings ensures. Keys past the end are skipped: TithiStr
// has 30 entries, so 29 is replaced and 30 ignored.
void put(QStringList& table, const QMap<int, QString>& entries) {
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (it.key() < table.size()) table[it.key()] = it.value();
}

}  // namespace

LanguageFileResult parseLanguageFile(const QByteArray& xml) { return Reader(xml).read(); }

// Both tables start again from English, so nothing of the language in force before shows through
// where the new file has no entry.
void applyLanguageFile(const LanguageFile& file, CaptionTable& captions, StringTables& strings) {
    captions = CaptionTable::english();
    strings = StringTables::english();
    for (const Caption& c : file.captions) captions.replace(c.form, c.component, c.property, c.text);
    put(strings.VarStr, file.VarStr);
    put(strings.TithiStr, file.TithiStr);
}

// Expects the rows of one form to stand together and each to have a form name, since an empty one
// would count as no open form. A form that came up again later would get a second <form> element,
// which the reader accepts.
QByteArray writeLanguageFile(const QString& name, const CaptionTable& captions, const StringTables& strings,
                             const QString& headerComment) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    // XML does not allow "--" within a comment, so headerComment must not contain it.
    xml.writeComment(headerComment);
    xml.writeStartElement(kRoot);
    xml.writeAttribute(QStringLiteral("name"), name);
    // The name of the <form> element now open, empty while there is none. Rows of MainForm,
    // MainForm and TForm1 open one form, add to it, then close it and open the next.
    QString form;
    for (const Caption& c : captions.rows()) {
        if (c.form != form) {
            if (!form.isEmpty()) xml.writeEndElement();
            form = c.form;
            xml.writeStartElement(QStringLiteral("form"));
            xml.writeAttribute(QStringLiteral("name"), form);
        }
        xml.writeStartElement(elementOf(c.property));
        xml.writeAttribute(QStringLiteral("component"), c.component);
        // Escapes what XML reserves: a caption "&Exit" is written as "&amp;Exit" and read back
        // unchanged.
        xml.writeCharacters(c.text);
        xml.writeEndElement();
    }
    if (!form.isEmpty()) xml.writeEndElement();
    const auto table = [&](const char* tableName, const QStringList& items) {
        xml.writeStartElement(QStringLiteral("strings"));
        xml.writeAttribute(QStringLiteral("name"), QLatin1String(tableName));
        // Writes empty texts too, so the item numbers run without gaps.
        for (int i = 0; i < items.size(); ++i) {
            xml.writeStartElement(QStringLiteral("item"));
            xml.writeAttribute(QStringLiteral("index"), QString::number(i));
            xml.writeCharacters(items[i]);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    };
    table("VarStr", strings.VarStr);
    table("TithiStr", strings.TithiStr);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

QByteArray englishLanguageFile() {
    return writeLanguageFile(QStringLiteral("English"), CaptionTable::english(), StringTables::english(),
                             QString::fromUtf8(kFormatComment));
}

// An entry counts as translated when the file has it at all, even if its text is empty or the same
// as the English one.
QStringList untranslatedEntries(const LanguageFile& file) {
    QStringList out;
    const auto has = [&file](const Caption& row) {
        return std::any_of(file.captions.cbegin(), file.captions.cend(), [&row](const Caption& c) {
            return c.form == row.form && c.component == row.component && c.property == row.property;
        });
    };
    const CaptionTable captions = CaptionTable::english();
    for (const Caption& row : captions.rows())
        if (!has(row))
            out << QStringLiteral("%1 %2 %3: %4").arg(row.form, row.component, elementOf(row.property), row.text);
    const auto strings = [&out](const char* table, const QStringList& english, const QMap<int, QString>& entries) {
        // The text goes in last, so its own markers survive: row 55 gives "VarStr 55: File not
        // found: %1".
        for (int i = 0; i < english.size(); ++i)
            if (!english[i].isEmpty() && !entries.contains(i))
                out << QStringLiteral("%1 %2: %3").arg(QLatin1String(table)).arg(i).arg(english[i]);
    };
    const StringTables english = StringTables::english();
    strings("VarStr", english.VarStr, file.VarStr);
    strings("TithiStr", english.TithiStr, file.TithiStr);
    return out;
}

LanguageLoad loadLanguage(const QString& programFolder, const QString& languageName, CaptionTable& captions,
                          StringTables& strings) {
    // Built even for a name that is then refused, because the message shows it; nothing is opened
    // until the name has passed.
    const QString path = languageFilePath(languageName);
    // Told in the language in force until now.
    if (!isLanguageName(languageName)) return {strings.text(Text::LanguageFileNotFound).arg(path), {}, {}};
    const FileRead file = readWholeFile(QDir(programFolder).filePath(path), kLanguageFileLimit);
    // A folder, FIFO or device at the name is no language file either.
    if (file.missing || file.notAFile) return {strings.text(Text::LanguageFileNotFound).arg(path), {}, {}};
    // A read error and a parse error take the same way out: one message for the user, with the
    // cause in detail.
    const LanguageFileResult r = file.ok() ? parseLanguageFile(file.data) : LanguageFileResult{{}, file.error};
    if (!r.error.isEmpty()) return {strings.text(Text::LanguageFileBroken).arg(path), r.error, {}};
    applyLanguageFile(r.file, captions, strings);
    return {{}, {}, r.file.locale};
}

// Letters are Unicode letters, so "Français" passes, while a dot, slash or space fails and "../x"
// cannot leave the folder. The test goes by UTF-16 units, so letters stored as surrogate pairs are
// refused.
bool isLanguageName(const QString& languageName) {
    if (languageName.isEmpty()) return false;
    for (const QChar c : languageName)
        if (!c.isLetterOrNumber() && c != u'_' && c != u'-') return false;
    return true;
}

// Does not check the name; call isLanguageName before opening the path.
QString languageFilePath(const QString& languageName) {
    return QStringLiteral("Lng/") + languageName + QStringLiteral(".xml");
}

}  // namespace kirevan
