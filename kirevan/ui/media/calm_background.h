// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace kirevan {

// The mantras window's resting picture: a quiet sky at dawn over soft
// hills, drawn for whatever size the window has, so it is never blurred by
// stretching.
class CalmBackground : public QWidget {
    Q_OBJECT
public:
    explicit CalmBackground(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kirevan
