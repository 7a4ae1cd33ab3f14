// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QWidget>
#include <memory>

class QLabel;
class QMenu;
class QToolButton;

namespace kirevan {

class Timer;
class TimerFactory;

// A desktop alert: a frameless window that stays on top, with a thin
// caption strip holding its buttons, a header and a message in bold on a
// gradient, shown for a limited time. Movable by dragging, closed by its
// button or when its time runs out; either way `closed` is emitted.
class AlertWindow : public QWidget {
    Q_OBJECT
    // The header is the alert's caption for the language files.
    Q_PROPERTY(QString text READ headerText WRITE setHeaderText)
public:
    static constexpr int kCaptionHeight = 20;

    AlertWindow(TimerFactory& timers, const QString& name, QWidget* parent = nullptr);
    ~AlertWindow() override;

    void setHeaderText(const QString& text);
    void setMessageText(const QString& text);
    QString headerText() const;
    QString messageText() const;
    void setHeaderFont(const QFont& font);
    void setMessageFont(const QFont& font);
    // The background runs from white at the top to this colour.
    void setColourTo(const QColor& colour);
    QColor colourTo() const { return colourTo_; }
    void setDisplayTime(int msec) { displayTimeMs_ = msec; }
    // A drop-down menu behind a button in the caption strip.
    void setDropDownMenu(QMenu* menu);

    // Shows the alert on top, takes the focus and starts its display time.
    void showAlert();
    // Closes the alert when it is showing.
    void closeAlert();
    // Says `text` to assistive technology without taking the focus: the
    // alert's accessible name becomes it and an alert event goes out, so a
    // screen reader reads it as it comes.
    void announce(const QString& text);

    // A bold face of the wanted family, or of a similar one this machine has.
    static QFont boldFont(const QStringList& families, int pixelSize);

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<Timer> displayTimer_;
    int displayTimeMs_ = 30000;
    QColor colourTo_ = Qt::white;
    QLabel* header_;
    QLabel* message_;
    QToolButton* menuButton_;
    QToolButton* closeButton_;
    QPoint dragOffset_;
    bool dragging_ = false;
};

}  // namespace kirevan
