// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace kirevan {

class BarMenu;

// Builds the tray menu tree with the design-time captions, icons, radio
// groups and ticks. Every item carries its name as objectName; a submenu's
// QMenu and its QAction both carry the submenu's name.
BarMenu* buildTrayMenu(const QString& iconFolder, QWidget* parent = nullptr);

}  // namespace kirevan
