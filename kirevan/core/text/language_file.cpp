// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/language_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace kirevan {
namespace {

const QString kRoot = QStringLiteral("language");

std::optional<TextProperty> propertyOf(QStringView element) {
    if (element == u"text") return TextProperty::Text;
    if (element == u"hint") return TextProperty::Hint;
    if (element == u"title") return TextProperty::Title;
    return std::nullopt;
}

QString elementOf(TextProperty p) {
    switch (p) {
        case TextProperty::Text: return QStringLiteral("text");
        case TextProperty::Hint: return QStringLiteral("hint");
        case TextProperty::Title: return QStringLiteral("title");
    }
    return {};
}

class Reader {
public:
    explicit Reader(const QByteArray& xml) : xml_(xml) {}

    LanguageFileResult read() {
        LanguageFileResult r;
        if (!xml_.readNextStartElement()) return fail(QStringLiteral("no language element"));
        if (xml_.name() != kRoot) return fail(QStringLiteral("the root element is not <language>"));
        r.file.name = xml_.attributes().value(QLatin1String("name")).toString();
        r.file.locale = xml_.attributes().value(QLatin1String("locale")).toString();
        // A code names a file of Qt's; letters and "_" keep it one.
        static const QRegularExpression code(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z]{2,4})?$"));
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
        if (xml_.hasError()) return fail(xml_.errorString());
        // Nothing may follow the root element but comments and space.
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement() || xml_.hasError())
                return fail(xml_.hasError() ? xml_.errorString() : QStringLiteral("a second root element"));
        }
        r.file.captions = captions_;
        return r;
    }

private:
    LanguageFileResult fail(const QString& why) {
        LanguageFileResult r;
        r.error = QStringLiteral("line %1: %2").arg(xml_.lineNumber()).arg(why);
        return r;
    }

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
            const QString text = xml_.readElementText();
            if (xml_.hasError()) return setError(xml_.errorString());
            captions_.append({form, component, *property, text});
        }
        return !xml_.hasError() || setError(xml_.errorString());
    }

    bool readStrings(LanguageFile& file) {
        const QStringView table = xml_.attributes().value(QLatin1String("name"));
        QMap<int, QString>* target = table == u"VarStr" ? &file.VarStr : table == u"TithiStr" ? &file.TithiStr : nullptr;
        if (!target) return setError(QStringLiteral("unknown string table \"%1\"").arg(table));
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"item") return setError(QStringLiteral("unknown element <%1> in strings").arg(xml_.name()));
            bool ok = false;
            const int index = xml_.attributes().value(QLatin1String("index")).toInt(&ok);
            if (!ok || index < 0) return setError(QStringLiteral("an item without a valid index"));
            const QString text = xml_.readElementText();
            if (xml_.hasError()) return setError(xml_.errorString());
            target->insert(index, text);
        }
        return !xml_.hasError() || setError(xml_.errorString());
    }

    QXmlStreamReader xml_;
    QList<Caption> captions_;
    QString error_;
};

void put(QStringList& table, const QMap<int, QString>& entries) {
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (it.key() < table.size()) table[it.key()] = it.value();
}

}  // namespace

LanguageFileResult parseLanguageFile(const QByteArray& xml) { return Reader(xml).read(); }

void applyLanguageFile(const LanguageFile& file, CaptionTable& captions, StringTables& strings) {
    captions = CaptionTable::english();
    strings = StringTables::english();
    for (const Caption& c : file.captions) captions.replace(c.form, c.component, c.property, c.text);
    put(strings.VarStr, file.VarStr);
    put(strings.TithiStr, file.TithiStr);
}

QByteArray writeLanguageFile(const QString& name, const CaptionTable& captions, const StringTables& strings,
                             const QString& headerComment) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeComment(headerComment);
    xml.writeStartElement(kRoot);
    xml.writeAttribute(QStringLiteral("name"), name);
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
        xml.writeCharacters(c.text);
        xml.writeEndElement();
    }
    if (!form.isEmpty()) xml.writeEndElement();
    const auto table = [&](const char* tableName, const QStringList& items) {
        xml.writeStartElement(QStringLiteral("strings"));
        xml.writeAttribute(QStringLiteral("name"), QLatin1String(tableName));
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

LanguageLoad loadLanguage(const QString& programFolder, const QString& languageName, CaptionTable& captions,
                          StringTables& strings) {
    const QString path = languageFilePath(languageName);
    QFile file(QDir(programFolder).filePath(path));
    if (!isLanguageName(languageName) || !QFileInfo(file).isFile())
        return {QStringLiteral("File not found: ") + path, {}, {}};
    const LanguageFileResult r =
        file.open(QIODevice::ReadOnly) ? parseLanguageFile(file.readAll()) : LanguageFileResult{{}, file.errorString()};
    if (!r.error.isEmpty()) return {QStringLiteral("Error in the language file: ") + path, r.error, {}};
    applyLanguageFile(r.file, captions, strings);
    return {{}, {}, r.file.locale};
}

bool isLanguageName(const QString& languageName) {
    if (languageName.isEmpty()) return false;
    for (const QChar c : languageName)
        if (!c.isLetter()) return false;
    return true;
}

QString languageFilePath(const QString& languageName) {
    return QStringLiteral("Lng/") + languageName + QStringLiteral(".xml");
}

}  // namespace kirevan
