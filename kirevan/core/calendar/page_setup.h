// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

namespace kirevan {

class SettingsStore;

// The page header and footer of printed calendars, kept in the group
// "PageSetup" of the settings file. Printing blanks them for the time of
// the print preview and puts the user's own values back afterwards.
struct PageSetup {
    QString header;
    QString footer;

    // The stored values; the settings table's defaults for what is not stored.
    static PageSetup read(const SettingsStore& store);
};

// A page-setup value that could not be stored; what() is the message.
class PageSetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Stores both values at once; throws PageSetupError when the settings file
// cannot be written.
void writePageSetup(SettingsStore& store, const PageSetup& values);

}  // namespace kirevan
