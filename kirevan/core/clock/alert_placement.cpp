// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock/alert_placement.h"

#include <cstdlib>
#include <limits>
#include <tuple>

namespace kirevan {

AlertCorner alertCorner(const QRect& screen, const QRect& trayIcon) {
    if (trayIcon.isEmpty() || screen.isEmpty()) return AlertCorner::TopRight;
    return trayIcon.center().y() < screen.center().y() ? AlertCorner::BottomRight : AlertCorner::TopRight;
}

QRect placeAlert(const QRect& screen, AlertCorner corner, const QSize& size, const QList<QRect>& taken) {
    // The corner's place, the screen's edges, and the places that just
    // clear one of the others on any side: the best place is one of them.
    const QPoint home(screen.left() + screen.width() - kAlertMargin - size.width(),
                      corner == AlertCorner::TopRight ? screen.top() + kAlertMargin
                                                      : screen.top() + screen.height() - kAlertMargin - size.height());
    QList<int> xs{home.x(), screen.left(), screen.left() + screen.width() - size.width()};
    QList<int> ys{home.y(), screen.top(), screen.top() + screen.height() - size.height()};
    for (const QRect& r : taken) {
        xs << r.left() - kAlertGap - size.width() << r.left() + r.width() + kAlertGap;
        ys << r.top() - kAlertGap - size.height() << r.top() + r.height() + kAlertGap;
    }
    const auto covered = [&taken](const QRect& place) {
        long long area = 0;
        for (const QRect& r : taken) {
            const QRect both = place.intersected(r);
            area += static_cast<long long>(both.width()) * both.height();
        }
        return area;
    };
    // Least covered, then nearest the corner, then in the corner's column.
    using Rank = std::tuple<long long, int, int>;
    Rank best{std::numeric_limits<long long>::max(), 0, 0};
    QRect chosen(home, size);
    for (int x : xs) {
        for (int y : ys) {
            const QRect place(QPoint(x, y), size);
            if (!screen.contains(place)) continue;
            const int dx = std::abs(x - home.x());
            const Rank rank{covered(place), dx + std::abs(y - home.y()), dx};
            if (rank < best) {
                best = rank;
                chosen = place;
            }
        }
    }
    return chosen;
}

}  // namespace kirevan
