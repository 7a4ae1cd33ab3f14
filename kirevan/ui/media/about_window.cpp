// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/media/about_window.h"

#include "ui/bring_to_front.h"
#include "ui/fit_to_captions.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/files/whole_file.h"
#include "core/text/app_info.h"
#include "platform/wave_player.h"
#include "platform/web_pages.h"
#include "ui/media/link_label.h"
#include "ui/media/tray_pictures.h"
#include "ui/text/caption_applier.h"

namespace kirevan {
namespace {

// Builds the About window, plays its sound and answers its links. The constructor calls
// buildWindow(), which creates the children whose object names the style sheet and the caption
// table refer to; setTexts() then fills them in, and only after that does the intro start. The web
// links hand addresses from the context to its web service, while the notices link reads a file
// from the program's folder into a small dialog. Closing, by Escape too, passes through
// closeEvent(), which stops the sound and emits closed().
constexpr QColor kBackground(237, 170, 128);
constexpr QColor kTitle(234, 117, 0);
constexpr QColor kLink(16, 52, 140);
constexpr char kThirdPartyFile[] = "THIRD-PARTY.md";

// Rules are matched by object name, so renaming a widget in buildWindow() silently drops its look
// here.
constexpr char kStyle[] = R"(
QLabel { background: transparent; color: #2b1a10; }
QLabel#JvLabel5, QLabel#JvLabel6 { font-size: 11px; }
QLabel#TimingsNoteLabel { font-size: 10px; }
QLabel#NoticesLabel, QLabel#TimingsLabel, QLabel#JvLabel7 { color: #10348c; text-decoration: underline; font-size: 11px; }
QLabel#JvLabel8 { color: #10348c; text-decoration: underline; font-weight: bold; font-size: 13px; }
QLabel#JvLabel4 { font-weight: bold; font-size: 13px; }
QLabel#JvLabel3 { font-weight: bold; font-size: 14px; }
#JvImage2 {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffe9a8, stop:1 #f3b33d);
    border: 1px solid #b87a12;
    border-radius: 12px;
    padding: 3px 14px 3px 10px;
    color: #4a2a00;
    font-weight: bold;
    font-size: 12px;
}
#JvImage2:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff3cc, stop:1 #f7c25a); }
#JvImage2:pressed { background: #e9a52c; }
LinkLabel:focus, #JvImage2:focus { outline: 1px dotted #2b1a10; }
)";

// A label face of `family` (or the nearest this machine has) at `pixels`.
QFont face(const char* family, int pixels, bool bold) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The one-pixel shadow under the title lines.
void addShadow(QWidget* w) {
    // A blur radius of 0 keeps the shadow's edge sharp. The widget takes ownership of the effect,
    // so nothing has to delete it.
    auto* shadow = new QGraphicsDropShadowEffect(w);
    shadow->setBlurRadius(0);
    shadow->setOffset(1, 1);
    shadow->setColor(QColor(110, 50, 0, 150));
    w->setGraphicsEffect(shadow);
}

// A small heart for the donation button.
QIcon heart() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The outline starts at the bottom tip, climbs the left lobe to the notch at (16, 9), and
    // returns down the right one. The right half mirrors the left about x = 16, so a change to a
    // left point x needs the same change at 32 - x: 4 pairs with 28, 2 with 30.
    path.moveTo(16, 28);
    path.cubicTo(4, 20, 2, 13, 4, 8);
    path.cubicTo(7, 2, 14, 3, 16, 9);
    path.cubicTo(18, 3, 25, 2, 28, 8);
    path.cubicTo(30, 13, 28, 20, 16, 28);
    p.setPen(QPen(QColor(140, 20, 30), 1.5));
    p.setBrush(QColor(214, 40, 52));
    p.drawPath(path);
    return QIcon(pixmap);
}

// The large picture: the program's picture as large as the space allows,
// never distorted.
class Picture : public QWidget {
public:
    Picture(QPixmap pixmap, QWidget* parent) : QWidget(parent), pixmap_(std::move(pixmap)) {
        setMinimumHeight(40);
        // Expanding both ways, together with the stretch of 1 in buildWindow()'s layout, gives the
        // picture the height the texts leave over; it can shrink to 40 pixels before they have to
        // give way.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Without a picture the widget stays blank but keeps its place in the layout.
        if (pixmap_.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The tighter side decides the scale: a 256 by 256 pixmap in a 368 by 120 widget is drawn
        // 120 by 120, centred, with the background showing at both sides.
        const QSize size = pixmap_.size().scaled(rect().size(), Qt::KeepAspectRatio);
        QRect target(QPoint(), size);
        target.moveCenter(rect().center());
        p.drawPixmap(target, pixmap_);
    }

private:
    QPixmap pixmap_;
};

}  // namespace

TFormAbout::TFormAbout(const AboutContext& context, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("TFormAbout"));
    // Closing deletes the object, so it has to be created with new, never on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    setTexts();
    context_.player.play(QStringLiteral("kireintro.wav"));
}

void TFormAbout::buildWindow() {
    setWindowIcon(programIcon(context_.programFolder));
    setFixedSize(kWidth, kHeight);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    setAutoFillBackground(true);
    setStyleSheet(QString::fromLatin1(kStyle));
    // The available area leaves out panels and docks. On one of 1920 by 1040 at the origin, a 392
    // by 426 window lands at (764, 307). Without a primary screen the position is left to the
    // window system.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    // Makes a centred, wrapping text label. Its text stays empty until setTexts() finds it by
    // object name.
    auto label = [this](const char* name, Qt::Alignment align = Qt::AlignCenter) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(align);
        l->setWordWrap(true);
        return l;
    };
    // Same as label(), but a mouse click or a key press on it calls the given member function.
    auto link = [this](const char* name, void (TFormAbout::*click)()) {
        auto* l = new LinkLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        connect(l, &LinkLabel::activated, this, click);
        return l;
    };

    // Top: the small picture, the name and the version.
    auto* small = new QLabel(this);
    small->setObjectName(QStringLiteral("JvImage3"));
    small->setFixedSize(49, 49);
    small->setPixmap(programPicture(context_.programFolder, 49));
    QLabel* name = label("JvLabel1", Qt::AlignLeft | Qt::AlignBottom);
    name->setFont(face("Arial", 43, true));
    // A widget's own style sheet wins over the one inherited from the window, whose QLabel rule
    // would otherwise paint the title dark brown. The size comes from face(), as kStyle sets no
    // font for these two title lines.
    name->setStyleSheet(QStringLiteral("color: %1;").arg(kTitle.name()));
    name->setWordWrap(false);
    addShadow(name);
    QLabel* forLinux = label("JvLabel2", Qt::AlignLeft | Qt::AlignTop);
    forLinux->setFont(face("Arial", 28, false));
    forLinux->setStyleSheet(QStringLiteral("color: %1;").arg(kTitle.name()));
    forLinux->setWordWrap(false);
    addShadow(forLinux);
    QLabel* version = label("JvLabel3", Qt::AlignRight | Qt::AlignBottom);
    version->setWordWrap(false);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(name);
    titles->addWidget(forLinux);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(small, 0, Qt::AlignTop);
    top->addLayout(titles);
    top->addStretch(1);
    top->addWidget(version, 0, Qt::AlignBottom);

    auto* picture = new Picture(programPicture(context_.programFolder, 256), this);
    picture->setObjectName(QStringLiteral("JvImage1"));

    QLabel* credits = label("JvLabel5");
    LinkLabel* notices = link("NoticesLabel", &TFormAbout::showNotices);
    // Looked up once, while the window is built. A hidden label takes no room in the layout, so a
    // folder without the file leaves no gap.
    notices->setVisible(QFile::exists(QDir(context_.programFolder).filePath(QString::fromLatin1(kThirdPartyFile))));
    LinkLabel* timings = link("TimingsLabel", &TFormAbout::openTimingMethodPage);
    QLabel* timingsNote = label("TimingsNoteLabel");
    QLabel* invitation = label("JvLabel6");
    LinkLabel* donate = link("JvLabel7", &TFormAbout::openDonationPage);

    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("JvImage2"));
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(heart());
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button and the JvLabel7 link lead to the same function, so both open the same page.
    connect(button, &QToolButton::clicked, this, &TFormAbout::openDonationPage);

    QLabel* maker = label("JvLabel4");
    LinkLabel* site = link("JvLabel8", &TFormAbout::openMakersSite);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(picture, 1);
    layout->addWidget(credits);
    layout->addWidget(notices);
    layout->addWidget(timings);
    layout->addWidget(timingsNote);
    layout->addSpacing(2);
    layout->addWidget(invitation);
    layout->addWidget(donate);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(maker);
    layout->addWidget(site);
}

void TFormAbout::setTexts() {
    // Captions go in first, so that the site's address set below is not overwritten by one.
    applyCaptions(CaptionTable::english(), objectName(), {this});
    // The maker's site shows its own address.
    if (auto* site = findChild<QLabel*>(QStringLiteral("JvLabel8"))) {
        const QUrl url(context_.sites.main);
        // An address written without a scheme is parsed as a path and has no host; the whole
        // string is then shown instead of an empty link.
        site->setText(url.host().isEmpty() ? context_.sites.main : url.host());
    }
    // Comes last because the fitting has to see the final texts, the site's address included.
    fitToCaptions(this);
}

void TFormAbout::bringForward() { bringToFront(this); }

void TFormAbout::openDonationPage() { context_.web.OpenWebPage(donationPageAddress(context_.sites)); }

void TFormAbout::openMakersSite() { context_.web.OpenWebPage(context_.sites.main); }

void TFormAbout::openTimingMethodPage() { context_.web.OpenWebPage(context_.timingMethodPage); }

// The notices of the libraries shipped along: a few hundred KB at most.
constexpr qint64 kNoticesLimit = 8 * 1024 * 1024;

void TFormAbout::showNotices() {
    const FileRead file =
        readWholeFile(QDir(context_.programFolder).filePath(QString::fromLatin1(kThirdPartyFile)), kNoticesLimit);
    // An unreadable file ends here quietly, with no dialog and no message. This also covers a file
    // removed after the link was made visible.
    if (!file.ok()) return;
    // The dialog is modeless, so it must outlive this function: it lives on the heap, is deleted
    // when closed, and goes with the About window if that goes first.
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("NoticesDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The title repeats the link's current caption, so it follows the window's language. The label
    // exists even when hidden, which is why the result of findChild() is used without a test.
    dialog->setWindowTitle(findChild<QLabel*>(QStringLiteral("NoticesLabel"))->text());
    dialog->resize(560, 460);
    auto* text = new QTextBrowser(dialog);
    // Web links in the notices open in the desktop's browser instead of replacing the text shown
    // here.
    text->setOpenExternalLinks(true);
    text->setMarkdown(QString::fromUtf8(file.data));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    dialog->show();
}

void TFormAbout::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // close() leads to closeEvent(), so Escape stops the sound and emits closed() just as the
        // title bar's button does.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormAbout::closeEvent(QCloseEvent* event) {
    // The player belongs to the main form and outlives this window, so the intro would play on if
    // it were not stopped here. Deletion on close is deferred, so receivers of closed() still find
    // a live object.
    context_.player.stop();
    emit closed();
    QWidget::closeEvent(event);
}

}  // namespace kirevan
