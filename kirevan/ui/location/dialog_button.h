// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

namespace kirevan {

// A button of the location dialog. Enter belongs to the field it is typed
// in, so no button is the default one.
inline QPushButton* dialogButton(const char* objectName, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(objectName));
    b->setAutoDefault(false);
    return b;
}

}  // namespace kirevan
