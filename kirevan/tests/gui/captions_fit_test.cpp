// SPDX-License-Identifier: GPL-3.0-or-later
// Every button and one-line label of every window shows its whole caption,
// in every language file of Lng/ (the tests run once more at scale 2).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>

#include "core/text/language_list.h"
#include "support/form_harness.h"
#include "support/test_printers.h"
#include "ui/main_form.h"
#include "ui/tray/kirevan_window.h"
#include "ui/windows.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

class CaptionsFitTest : public ::testing::TestWithParam<std::string>, protected FormHarness {};

// The widgets of `window` whose caption does not fit them.
QStringList cutCaptions(QWidget* window) {
    QStringList cut;
    // A window manager shrinks a window to its least size; that must hold
    // every caption too (a fixed least size smaller than the layout's lets
    // the buttons be squeezed).
    if (QLayout* layout = window->layout(); layout && window->minimumWidth() < layout->minimumSize().width())
        cut << QStringLiteral("least width %1 < %2").arg(window->minimumWidth()).arg(layout->minimumSize().width());
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().isEmpty()) continue;
        // The caption, its icon and a menu's arrow, within a small frame.
        QString text = b->text();
        text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
        int need = b->fontMetrics().horizontalAdvance(text) + 6;
        if (!b->icon().isNull()) need += b->iconSize().width() + 4;
        if (auto* push = qobject_cast<QPushButton*>(b); push && push->menu()) need += 12;
        if (b->width() < need)
            cut << QStringLiteral("%1 \"%2\": %3 < %4").arg(b->objectName(), b->text()).arg(b->width()).arg(need);
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty() || !l->pixmap().isNull()) continue;
        // A one-line text its width and its line's height; a wrapped one the
        // height its lines take at its width.
        const QSize need = l->wordWrap() ? QSize(0, l->heightForWidth(l->width())) : l->minimumSizeHint();
        if (l->width() < need.width() || l->height() < need.height())
            cut << QStringLiteral("%1 \"%2\": %3x%4 < %5x%6")
                       .arg(l->objectName(), l->text())
                       .arg(l->width())
                       .arg(l->height())
                       .arg(need.width())
                       .arg(need.height());
    }
    return cut;
}

}  // namespace

TEST_P(CaptionsFitTest, NoWindowCutsACaption) {
    writeSettings(QByteArray("FirstRun=0\nLanguageName=") + GetParam().c_str() + "\n");
    flash = true;
    tray.available = false;
    auto form = start(EncodeDateTime({2027, 3, 1, 10, 0, 0, 0}));
    time.advance(10000);  // no notification area: Kirevan's own window
    form->windows().calendarCommand();
    form->windows().locationCommand();
    form->windows().mantrasCommand(false);
    form->windows().aboutCommand();
    QList<QWidget*> windows = form->windows().existing();
    ASSERT_EQ(windows.size(), 4);
    ASSERT_NE(form->kirevanWindow(), nullptr);
    windows << form->kirevanWindow();
    QApplication::processEvents();
    for (QWidget* window : windows) {
        ASSERT_TRUE(window->isVisible()) << window->objectName().toStdString();
        EXPECT_EQ(cutCaptions(window), QStringList()) << window->objectName().toStdString();
    }
}

// Every language file shipped: a new one is tested as it is added.
std::vector<std::string> shippedLanguages() {
    std::vector<std::string> ids;
    for (const LanguageChoice& l : availableLanguages(QStringLiteral(KIREVAN_BIN_DIR)))
        ids.push_back(l.id.toStdString());
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionsFitTest, ::testing::ValuesIn(shippedLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The desktop's font made larger (a user's font scaling): every caption
// still fits, in the language with the longest captions.
class FontScaleFitTest : public ::testing::TestWithParam<double>, protected FormHarness {};

TEST_P(FontScaleFitTest, NoWindowCutsACaptionWithLargerFonts) {
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * GetParam());
    QApplication::setFont(large);
    const auto restore = qScopeGuard([&] { QApplication::setFont(normal); });
    writeSettings("FirstRun=0\nLanguageName=Deutsch\n");
    flash = true;
    tray.available = false;
    auto form = start(EncodeDateTime({2027, 3, 1, 10, 0, 0, 0}));
    time.advance(10000);
    form->windows().calendarCommand();
    form->windows().locationCommand();
    form->windows().mantrasCommand(false);
    form->windows().aboutCommand();
    QList<QWidget*> windows = form->windows().existing();
    windows << form->kirevanWindow();
    QApplication::processEvents();
    for (QWidget* window : windows) {
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(cutCaptions(window), QStringList()) << window->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(FontScales, FontScaleFitTest, ::testing::Values(1.5, 2.0));
