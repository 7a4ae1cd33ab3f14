// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

// The message boxes the program shows, behind an interface so that tests can
// answer them.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A plain box with an empty caption and an OK button (the program's own errors).
    virtual void plain(const QString& text) = 0;
    // The application's error box (errors raised by the platform).
    virtual void error(const QString& text) = 0;
    // A Yes/No confirmation; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // A box like plain() with a caption of its own, such as the program's
    // name on a message about the connection.
    virtual void captioned(const QString& caption, const QString& text) = 0;
    // A warning box with a caption of its own. Stand-ins that do not tell
    // the kinds apart see it as an error.
    virtual void warning(const QString& caption, const QString& text) {
        (void)caption;
        error(text);
    }
    // A plain box with OK and a second button `action`; true when the user
    // chose `action`. Stand-ins without the second button show it plain.
    virtual bool offer(const QString& text, const QString& action) {
        (void)action;
        plain(text);
        return false;
    }
};

class QtMessageBoxes : public MessageBoxes {
public:
    void plain(const QString& text) override;
    void captioned(const QString& caption, const QString& text) override;
    void error(const QString& text) override;
    bool confirm(const QString& text) override;
    void warning(const QString& caption, const QString& text) override;
    bool offer(const QString& text, const QString& action) override;
};

}  // namespace kirevan
