// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace kirevan {

struct TrayMenu;

// Kirevan's own small window for desktops without a notification area: the
// place with its flag, the next sunrise and sunset and the time left, as the
// tray menu's first lines show them, and a button holding the whole tray
// menu. Closing it asks as Exit does; minimising keeps it in the task bar.
class KirevanWindow : public QWidget {
    Q_OBJECT
public:
    explicit KirevanWindow(const TrayMenu& menu, QWidget* parent = nullptr);

    QToolButton* MenuButton() const { return menuButton_; }
    // The program is ending: a close now closes the window.
    void allowClose() { closable_ = true; }

signals:
    // The user asked to close the window: the program asks whether to end.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* menuButton_;
    bool closable_ = false;
};

}  // namespace kirevan
