// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/alerts/alert_window.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/timer.h"
#include "ui/accessible_factory.h"
#include "ui/colours.h"

namespace kirevan {
namespace {

// Shows a translucent, frameless window that stays on top, with a header and a message over
// painted gradients. Showing it starts the display timer; the timer and the close button both end
// in closeAlert(), and closeEvent() then stops the timer and reports the end once. With no title
// bar from the desktop, the window paints its own caption and moves itself from the mouse events.
const QColor kFrame = Qt::black;
// The high byte is blue and the low byte red: 0x800000 is blue 128 with no green or red.
const QColor kCaptionFrom = windowsColour(0x800000);  // navy
const QColor kCaptionTo = windowsColour(0xF0CAA6);    // sky blue
constexpr double kOpacity = 220.0 / 255.0;

QToolButton* captionButton(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(AlertWindow::kCaptionHeight - 2, AlertWindow::kCaptionHeight - 2);
    b->setStyleSheet(
        QStringLiteral("QToolButton { color: white; font-weight: bold; border: none; }"
                       "QToolButton:hover { background: rgba(255,255,255,60); }"
                       "QToolButton::menu-indicator { image: none; width: 0; }"));
    return b;
}

}  // namespace

AlertWindow::AlertWindow(TimerFactory& timers, const QString& name, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      displayTimer_(timers.create(name + QStringLiteral("DisplayTime"))) {
    setObjectName(name);
    setWindowOpacity(kOpacity);
    // Must come before anything asks for this window's accessible interface, since Qt keeps the
    // one it made first.
    installAccessibleFactory();  // an alert's role

    header_ = new QLabel(this);
    header_->setObjectName(QStringLiteral("Header"));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Message"));
    for (QLabel* l : {header_, message_}) {
        l->setWordWrap(true);
        // Presses on the texts go to the window itself, so it can be dragged by them too.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette p = l->palette();
        // The background starts white whatever the desktop theme, so a light theme text colour
        // would be unreadable here.
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
    }
    message_->setAlignment(Qt::AlignCenter);

    menuButton_ = captionButton(this, QStringLiteral("MenuButton"), QStringLiteral("\u25BE"));
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->hide();
    closeButton_ = captionButton(this, QStringLiteral("CloseButton"), QStringLiteral("\u2715"));
    connect(closeButton_, &QToolButton::clicked, this, &AlertWindow::closeAlert);

    auto* caption = new QHBoxLayout;
    // One pixel above and below a button of kCaptionHeight - 2 makes this row exactly as high as
    // the caption band paintEvent() fills.
    caption->setContentsMargins(0, 1, 1, 1);
    caption->setSpacing(1);
    caption->addStretch();
    caption->addWidget(menuButton_);
    caption->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 1, 1);
    layout->setSpacing(0);
    layout->addLayout(caption);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 4, 10, 4);
    body->setSpacing(0);
    body->addWidget(header_);
    body->addWidget(message_, 1);
    layout->addLayout(body, 1);

    displayTimer_->onTimeout = [this] { closeAlert(); };
}

AlertWindow::~AlertWindow() = default;

QFont AlertWindow::boldFont(const QStringList& families, int pixelSize) {
    QFont font;
    // The first family this machine has; the sans face every desktop has last.
    QStringList available = families;
    available << QStringLiteral("DejaVu Sans") << QStringLiteral("Sans Serif");
    font.setFamilies(available);
    // Pixels, not points, so the size does not follow the screen's DPI; Qt needs a value above
    // zero.
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

void AlertWindow::setHeaderText(const QString& text) { header_->setText(text); }
void AlertWindow::setMessageText(const QString& text) { message_->setText(text); }
QString AlertWindow::headerText() const { return header_->text(); }
QString AlertWindow::messageText() const { return message_->text(); }
void AlertWindow::setHeaderFont(const QFont& font) { header_->setFont(font); }
void AlertWindow::setMessageFont(const QFont& font) { message_->setFont(font); }

void AlertWindow::setColourTo(const QColor& colour) {
    if (colour == colourTo_) return;
    colourTo_ = colour;
    update();
}

// A null menu hides the button again. The button does not take ownership, so the caller keeps the
// menu alive.
void AlertWindow::setDropDownMenu(QMenu* menu) {
    menuButton_->setMenu(menu);
    menuButton_->setVisible(menu != nullptr);
}

void AlertWindow::showAlert() {
    show();
    raise();
    activateWindow();
    // Calling this on an alert already showing starts the timer again with the full display time.
    displayTimer_->start(displayTimeMs_);
}

void AlertWindow::announce(const QString& text) {
    setAccessibleName(text);  // a name change is itself an event readers follow
    // The texts say it too, and from now on they keep that name: the
    // countdown's digits change ten times a second, which no reader should
    // hear each time.
    header_->setAccessibleName(text);
    message_->setAccessibleName(text);
    // Sent after the names are set, so a reader that reacts to it finds the new text.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void AlertWindow::closeAlert() {
    // close() on a hidden widget would still deliver a close event.
    if (isVisible()) close();
}

void AlertWindow::closeEvent(QCloseEvent* event) {
    displayTimer_->stop();
    dragging_ = false;
    // Qt hides the window only after this handler accepts, so isVisible() still tells whether it
    // was showing; closed() therefore also goes out before the window is hidden.
    const bool wasShowing = isVisible();
    event->accept();
    if (wasShowing) emit closed();
}

void AlertWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect all = rect();
    // Above its start the gradient stays white, and the caption is painted over that part.
    QLinearGradient body(0, kCaptionHeight, 0, height());
    body.setColorAt(0, Qt::white);
    body.setColorAt(1, colourTo_);
    p.fillRect(all, body);
    QLinearGradient caption(0, 0, width(), 0);
    caption.setColorAt(0, kCaptionFrom);
    caption.setColorAt(1, kCaptionTo);
    p.fillRect(QRect(0, 0, width(), kCaptionHeight), caption);
    p.setPen(kFrame);
    // A one pixel pen draws one pixel beyond the rectangle's size: for a width of 100, a rectangle
    // of 99 covers columns 0 to 99.
    p.drawRect(all.adjusted(0, 0, -1, -1));
}

void AlertWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    // Keeps the grabbed point under the pointer: a press at 510,305 on a window at 500,300 stores
    // 10,5, and a move to 530,305 puts the window at 520,300.
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void AlertWindow::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) move(event->globalPosition().toPoint() - dragOffset_);
}

void AlertWindow::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

}  // namespace kirevan
