// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/lookup_answer.h"

#include <QXmlStreamReader>
#include <cmath>

#include "core/location/site_record.h"

namespace kirevan {
namespace {

// Turns the XML bodies of the online service's answers into rows or a zone offset. Both parsers
// enter the root, walk its children and then drain the document with readToEnd(), so a body must
// be well-formed to its end. An answer is taken whole or refused with nullopt; a search that found
// no places gives an empty list instead.
QString fieldText(const QString& text) { return withoutControlCharacters(text.trimmed()).left(kLookupFieldLength); }

// Moves the reader to the document's root element; false when there is none.
bool enterRoot(QXmlStreamReader& xml) {
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) return true;
    }
    return false;
}

// Reads the rest of the document, so a body broken after the part we need
// is still refused.
bool readToEnd(QXmlStreamReader& xml) {
    while (!xml.atEnd()) xml.readNext();
    return !xml.hasError();
}

}  // namespace

// A text that is not a finite number gives 0.
double LookupRow::latitude() const { return decimalNumber(lat).value_or(0.0); }
double LookupRow::longitude() const { return decimalNumber(lon).value_or(0.0); }

std::optional<QList<LookupRow>> parseSearchAnswer(const QByteArray& body) {
    QXmlStreamReader xml(body);
    if (!enterRoot(xml)) return std::nullopt;
    QList<LookupRow> rows;
    int child = 0;
    while (xml.readNextStartElement()) {                                 // the root's children, and only those
        if (xml.name() == QLatin1String("status")) return std::nullopt;  // the service's error answer
        // The first child is skipped whatever its name, unless it is "status", which is tested
        // before.
        if (child++ == 0) {
            xml.skipCurrentElement();
            continue;
        }
        // The optionals tell a missing element from an empty one: an empty name is accepted, a
        // missing one refuses the whole answer. A repeated element overwrites the earlier value.
        std::optional<QString> name, country, lat, lng;
        while (xml.readNextStartElement()) {
            const auto element = xml.name();
            if (element == QLatin1String("name")) name = xml.readElementText(QXmlStreamReader::SkipChildElements);
            else if (element == QLatin1String("countryName"))
                country = xml.readElementText(QXmlStreamReader::SkipChildElements);
            else if (element == QLatin1String("lat")) lat = xml.readElementText(QXmlStreamReader::SkipChildElements);
            else if (element == QLatin1String("lng")) lng = xml.readElementText(QXmlStreamReader::SkipChildElements);
            else xml.skipCurrentElement();
        }
        // readNextStartElement() returns false both at the end of the element and on an error, so
        // the error has to be asked for.
        if (xml.hasError() || !name || !country || !lat || !lng) return std::nullopt;
        const std::optional<double> latitude = decimalNumber(*lat), longitude = decimalNumber(*lng);
        if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) return std::nullopt;
        // The coordinates were checked on their full texts; only here are the texts trimmed and
        // cut.
        rows.append({fieldText(*name), fieldText(*country), fieldText(*lat), fieldText(*lng)});
    }
    if (!readToEnd(xml)) return std::nullopt;
    return rows;
}

std::optional<double> parseTimeZoneAnswer(const QByteArray& body) {
    QXmlStreamReader xml(body);
    if (!enterRoot(xml)) return std::nullopt;
    std::optional<double> offset;
    if (xml.readNextStartElement()) {  // the root's first child
        while (xml.readNextStartElement()) {
            // Once an offset is read, later ones are skipped; one that does not parse leaves it
            // empty, so a following one is still tried.
            if (xml.name() == QLatin1String("rawOffset") && !offset)
                offset = decimalNumber(xml.readElementText(QXmlStreamReader::SkipChildElements));
            else xml.skipCurrentElement();
        }
        if (!offset) return std::nullopt;
    }
    // A root without children arrives here with no offset and is refused too.
    if (!readToEnd(xml) || !offset) return std::nullopt;
    return offset;
}

}  // namespace kirevan
