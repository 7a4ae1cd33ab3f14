// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: its looks, the intro sound on opening and its end on
// closing, a second "About" without the sound, and the links.

#include "ui/media/about_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QToolButton>

#include "support/fakes.h"

using namespace kirevan;
using namespace kirevan::testing;

namespace {

// Sends press and release at the widget's middle, (50, 10) for one of 100 by 20. sendEvent
// delivers them directly, so the effects are there on return. The buttons argument is the state
// after each event, hence NoButton on release.
void click(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// Each test gets a freshly shown window wired to fakes that record sounds and opened pages instead
// of playing or showing them. The window has no owner here: closing it is what gets it deleted.
class AboutWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = new TFormAbout(
            {player, web, sites, QStringLiteral("https://timing.example/method"), QStringLiteral(KIREVAN_BIN_DIR)});
        QObject::connect(window, &TFormAbout::closed, [this] { ++closings; });
        window->show();
    }
    void TearDown() override {
        // A test may have closed and released the window already, and then the pointer is null.
        if (window) window->close();
        // Deletion on closing is deferred, and no event loop runs here to carry it out. Sending
        // these events releases the window while the fakes it was given still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The label must exist, since findChild gives null for an unknown name and the result is used
    // unchecked.
    QString text(const char* name) const { return window->findChild<QLabel*>(QLatin1String(name))->text(); }

    FakeWavePlayer player;
    FakeWebPages web;
    WebSites sites{QStringLiteral("https://soft.example"), QStringLiteral("https://www.maker.example"),
                   QStringLiteral("https://books.example")};
    // Turns null by itself when the window is deleted, which the closing test relies on.
    QPointer<TFormAbout> window;
    int closings = 0;
};

}  // namespace

TEST_F(AboutWindowTest, LooksAsDesigned) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("About Kirevan"));
    EXPECT_EQ(window->size(), QSize(392, 426));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(237, 170, 128));
    EXPECT_EQ(text("JvLabel1"), QStringLiteral("Kirevan"));
    EXPECT_EQ(text("JvLabel2"), QStringLiteral("For Linux"));
    EXPECT_EQ(text("JvLabel3"), QStringLiteral("Version: 2.0.4"));
    EXPECT_EQ(text("JvLabel8"), QStringLiteral("www.maker.example"));
    EXPECT_TRUE(text("JvLabel5").contains(QStringLiteral("GeoNames")));
    EXPECT_TRUE(text("TimingsNoteLabel").contains(QStringLiteral("without refraction")))
        << "says which sunrise the ceremony times are";
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("JvImage3"))->pixmap().isNull())
        << "the tray icon's picture";
    // Everything fits: no label is squeezed below what its text needs.
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty()) continue;
        // A label whose text needs 48 pixels at its present width must be at least 48 high. Where
        // heightForWidth gives no height (-1 or 0), the size hint is the measure.
        EXPECT_GE(l->height(),
                  l->heightForWidth(l->width()) > 0 ? l->heightForWidth(l->width()) : l->sizeHint().height())
            << l->objectName().toStdString();
    }
}

// SetUp has already shown the window, so the intro is expected before the test does anything.
TEST_F(AboutWindowTest, PlaysTheIntroOnceAndStopsItOnClosing) {
    EXPECT_EQ(player.played, QStringList{QStringLiteral("kireintro.wav")});
    window->bringForward();
    EXPECT_EQ(player.played.size(), 1) << "a second About brings the window forward without the sound";
    EXPECT_TRUE(window->isVisible());
    // Compared with a count taken just before closing, so that earlier stops do not matter.
    const int stopsBefore = player.stops;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &escape);
    EXPECT_EQ(player.stops, stopsBefore + 1);
    EXPECT_EQ(closings, 1);
    // The window still exists after closing until its deferred deletion is delivered, so this must
    // come before the check for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "released when closed";
}

// JvLabel7 and JvImage2 lead to the same page, so its address is expected twice. Comparing the
// whole list also checks the order and that no click opened a second page.
TEST_F(AboutWindowTest, LinksOpenTheirPages) {
    click(window->findChild<QLabel*>(QStringLiteral("JvLabel7")));
    window->findChild<QToolButton*>(QStringLiteral("JvImage2"))->click();
    click(window->findChild<QLabel*>(QStringLiteral("JvLabel8")));
    click(window->findChild<QLabel*>(QStringLiteral("TimingsLabel")));
    EXPECT_EQ(web.opened, (QStringList{QStringLiteral("https://soft.example/kirevan/donate/"),
                                       QStringLiteral("https://soft.example/kirevan/donate/"),
                                       QStringLiteral("https://www.maker.example"),
                                       QStringLiteral("https://timing.example/method")}));
}

TEST_F(AboutWindowTest, ShowsTheThirdPartyNoticesOfTheShippedData) {
    QLabel* notices = window->findChild<QLabel*>(QStringLiteral("NoticesLabel"));
    ASSERT_TRUE(notices->isVisible());
    click(notices);
    // The dialog is looked for among the window's children, so it must be parented to the window.
    // It must also open without blocking, as the click has to return before the test can go on.
    auto* dialog = window->findChild<QDialog*>(QStringLiteral("NoticesDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    const QString shown = dialog->findChild<QTextBrowser*>()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Panayiotis Lipiridis")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Natural Earth")));
    // The notices are shown in the program itself, not by opening a web page.
    EXPECT_TRUE(web.opened.isEmpty());
}
