// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace kirevan {

// Which text of a component a caption sets.
enum class TextProperty {
    Text,            // a menu item's or button's caption, a label's text, a tab's title
    Hint,            // the tool tip
    Title,           // a window's title
    AccessibleName,  // what a screen reader says for a control that shows no words
};

// One user-visible text of a window: the window (form) and the component by
// objectName, the property, and the text.
struct Caption {
    QString form;
    QString component;
    TextProperty property = TextProperty::Text;
    QString text;

    friend bool operator==(const Caption&, const Caption&) = default;
};

// Every user-visible caption of the menus and windows that is fixed at
// design time. Windows take their texts from here when they are created; a
// language file replaces entries one by one, and the windows that exist
// then take them again. Texts built at run time come from the string tables.
class CaptionTable {
public:
    // The built-in English captions.
    static CaptionTable english();

    // The text for a component, or a null QString when the table has none.
    QString text(const QString& form, const QString& component, TextProperty property = TextProperty::Text) const;
    // Replaces the entry's text; false (nothing changed) for an entry the
    // table does not have, so a language file cannot invent components.
    bool replace(const QString& form, const QString& component, TextProperty property, const QString& text);

    const QList<Caption>& rows() const { return rows_; }
    QList<Caption> rowsOf(const QString& form) const;

private:
    void add(const char* form, const char* component, TextProperty property, QString text);
    QList<Caption> rows_;
};

}  // namespace kirevan
