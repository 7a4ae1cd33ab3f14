// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar as it is drawn, in the design's palette and in a
// high-contrast one: today, a Sunday and a special day keep their text
// readable on their cells (the contrast ratio of the Web Content
// Accessibility Guidelines, measured on the rendered window) and apart from
// a plain day. The ratios are printed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <cmath>
#include <cstdio>

#include "support/form_harness.h"
#include "support/test_printers.h"
#include "support/wait.h"
#include "ui/calendar/calendar_labels.h"
#include "ui/calendar/calendar_window.h"
#include "ui/main_form.h"
#include "ui/windows.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

// Each sRGB channel is made linear before weighting. The weights add up to 1, so black gives 0 and
// white gives 1.
double luminance(const QColor& c) {
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The lighter colour is put on top, so the order of the arguments does not matter. The result runs
// from 1 for equal colours to 1.05 / 0.05 = 21 for black on white.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ratio starts at 0, below the smallest contrast of 1, so the first pixel examined is always
// taken. An empty text area leaves it at 0, which fails the 4.5 limit.
struct Sample {
    QColor background, text;
    double ratio = 0;
};

// The cell's background is its most common colour; the text's colour is the
// pixel of `textArea` that stands out from it most (the core of a glyph,
// where anti-aliasing does not mix in the background).
Sample sample(const QImage& image, const QRect& cell, const QRect& textArea) {
    QHash<QRgb, int> counts;
    // Four pixels are cut from each side so that frames and the neighbouring cells' edges do not
    // count towards the background. QRect's bottom() and right() are inside the rectangle, hence
    // the <= in the loops.
    const QRect inner = cell.adjusted(4, 4, -4, -4);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb mode = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), mode = it.key();
    Sample s;
    s.background = QColor::fromRgb(mode);
    for (int y = textArea.top(); y <= textArea.bottom(); ++y)
        for (int x = textArea.left(); x <= textArea.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (const double r = contrast(c, s.background); r > s.ratio) s.ratio = r, s.text = c;
        }
    return s;
}

// Roles are set for all colour groups at once, so the palette is the same whether the window is
// active or not, which an offscreen run need not settle.
QPalette highContrast() {
    QPalette p;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button})
        p.setColor(role, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Highlight, QColor(255, 255, 0));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

class CalendarContrastTest : public ::testing::Test, protected FormHarness {};

}  // namespace

TEST_F(CalendarContrastTest, TodayASundayAndASpecialDayStayReadableAndApartInAHighContrastPalette) {
    writeSettings("FirstRun=0\nShowSpecialDates=1\n");
    auto form = start(EncodeDateTime({2027, 3, 16, 10, 0, 0, 0}));  // a Tuesday
    form->windows().calendarCommand();
    TForm1* calendar = form->windows().calendar();
    ASSERT_NE(calendar, nullptr);
    calendar->resize(960, 700);
    calendar->show();
    // March 2027 begins on a Monday, so day d is cell d + 6.
    const auto cellOf = [&](int day) {
        // The 16th, for example, is looked up as "DayLabel22".
        return calendar->findChild<DayCellLabel*>(QStringLiteral("DayLabel%1").arg(day + 6));
    };
    PictureLinesLabel* special = nullptr;
    // The marks appear once the year has been computed, so the labels are searched again until one
    // is visible. If several are, the last one in the list is measured.
    ASSERT_TRUE(waitFor("a special day shown", [&] {
        for (auto* l : calendar->findChildren<PictureLinesLabel*>())
            if (l->objectName().startsWith(QLatin1String("SpecialLabel")) && l->isVisible()) special = l;
        return special != nullptr;
    })) << "no special day shown in March 2027 (is the almanac library beside the tests?)";
    // "SpecialLabel" is 12 characters long, so what follows is the cell's number, and the day
    // label of the same cell carries that number too.
    DayCellLabel* specialCell =
        calendar->findChild<DayCellLabel*>(QStringLiteral("DayLabel") + special->objectName().mid(12));

    struct Case {
        const char* what;
        DayCellLabel* cell;
        bool special;
    };
    const Case cases[] = {
        {"today (16th)", cellOf(16), false},
        {"a Sunday (21st)", cellOf(21), false},
        {"a special day", specialCell, true},
        {"a plain day (17th)", cellOf(17), false},
    };
    // Draws the window as it stands and returns one sample for each case, keyed by its
    // description. It is run once per palette on the same widgets, so the two results differ only
    // by the palette.
    const auto measure = [&](const char* palette) {
        QApplication::processEvents();
        const QImage image = calendar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = image.devicePixelRatio();
        QMap<QString, Sample> found;
        for (const Case& c : cases) {
            // The picture is of the whole window, so label positions are first mapped into window
            // coordinates.
            QRect cell(c.cell->mapTo(calendar, QPoint(0, 0)), c.cell->size());
            QRect text;
            if (c.special) {
                // The caption right of the mark's picture.
                const QRect label(special->mapTo(calendar, QPoint(0, 0)), special->size());
                const int width = special->fontMetrics().horizontalAdvance(special->text());
                text = QRect(label.right() - width, label.top(), width, label.height());
            } else {
                const QFontMetrics fm(c.cell->font());
                // The day number is painted 8 right and 5 down from the cell's corner. The ascent
                // is height enough, as digits have nothing below the baseline.
                text = QRect(cell.topLeft() + QPoint(8, 5), QSize(fm.horizontalAdvance(c.cell->text()), fm.ascent()));
            }
            const auto scaled = [&](const QRect& r) {
                // Widget coordinates are logical and the picture's are device pixels: at a ratio
                // of 2 the offset (8, 5) becomes (16, 10). Clipping to the picture keeps pixel()
                // inside its bounds.
                return QRect(r.topLeft() * dpr, r.size() * dpr).intersected(image.rect());
            };
            const Sample s = sample(image, scaled(cell), scaled(text));
            std::printf("%s palette, %-18s text %s on %s: contrast %.2f:1\n", palette, c.what,
                        qPrintable(s.text.name()), qPrintable(s.background.name()), s.ratio);
            found.insert(QLatin1String(c.what), s);
        }
        return found;
    };

    // 4.5:1 is the guidelines' AA minimum for text of normal size.
    const QMap<QString, Sample> design = measure("design");
    for (const Case& c : cases) EXPECT_GE(design[QLatin1String(c.what)].ratio, 4.5) << c.what;
    calendar->setPalette(highContrast());
    const QMap<QString, Sample> hc = measure("high-contrast");
    for (const Case& c : cases) EXPECT_GE(hc[QLatin1String(c.what)].ratio, 4.5) << c.what;
    // Subscripting a const QMap returns a copy, and binding it to a const reference keeps that
    // copy alive to the end of the test.
    const Sample& plain = hc[QStringLiteral("a plain day (17th)")];
    // Today is told apart by its cell's fill, the Sunday and the special day by the colour of
    // their text, so different members are compared.
    EXPECT_NE(hc[QStringLiteral("today (16th)")].background, plain.background) << "today must stand out";
    EXPECT_NE(hc[QStringLiteral("a Sunday (21st)")].text, plain.text) << "Sundays must stand out";
    EXPECT_NE(hc[QStringLiteral("a special day")].text, plain.text) << "the special day's mark must stand out";
}
