// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kirevan {

// Opens a web address in the user's browser.
class WebPages {
public:
    virtual ~WebPages() = default;
    virtual void OpenWebPage(const QString& address) = 0;
};

// The desktop's default browser for the address; never through a shell.
class QtWebPages : public WebPages {
public:
    void OpenWebPage(const QString& address) override;
};

}  // namespace kirevan
