// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/media/mantras_window.h"

#include <QAudioOutput>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMediaPlayer>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include "platform/timer.h"
#include "ui/media/calm_background.h"
#include "ui/media/tray_pictures.h"
#include "ui/text/caption_applier.h"

namespace kirevan {
namespace {

struct MovieButton {
    TForm3::Movie movie;
    const char* button;
    int width;  // at least; a translated caption may need more
    const char* file;
};

constexpr MovieButton kMovies[] = {
    {TForm3::Movie::SunriseMantra, "JvTransparentButton1", 133, "Gfx/Movies/kirevan_sunrise.webm"},
    {TForm3::Movie::SunsetMantra, "JvTransparentButton2", 136, "Gfx/Movies/kirevan_sunset.webm"},
    {TForm3::Movie::Mahamrtyunja, "JvTransparentButton4", 168, "Gfx/Movies/mahamritunja.webm"},
    {TForm3::Movie::Tutorial, "JvTransparentButton5", 152, "Gfx/Movies/kirevan_tutorial.webm"},
};

constexpr int kCloseWidth = 104;
constexpr int kBarHeight = 30;
constexpr QSize kDesignSize(765, 497);
constexpr QSize kMinimumSize(640, 480);

// A bar from white to silver; flat bold captions that light up warm under
// the mouse, as transparent buttons do.
constexpr char kStyle[] = R"(
#JvPanel1 {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c0c0c0);
    border-top: 1px solid #9a9a9a;
}
#JvPanel1 QPushButton {
    border: 1px solid transparent;
    border-radius: 3px;
    background: transparent;
    color: #1e1e1e;
    font-weight: bold;
    font-size: 13px;
    padding: 2px 6px;
}
#JvPanel1 QPushButton:hover { color: #b35400; border-color: #d9d9d9; background: rgba(255, 255, 255, 120); }
#JvPanel1 QPushButton:pressed { color: #7a3900; background: rgba(0, 0, 0, 25); }
#JvPanel1 QPushButton:focus { border-color: #cfcfcf; }
#JvPanel2 { background: #808080; border: 1px solid #5a5a5a; }
)";

}  // namespace

TForm3::TForm3(const MantrasContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
    setObjectName(QStringLiteral("TForm3"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    setTexts();

    Timer1 = context_.timers.create(QStringLiteral("Timer1"));
    Timer1->onTimeout = [this] { Timer1Timer(); };
    Timer2 = context_.timers.create(QStringLiteral("Timer2"));
    Timer2->onTimeout = [this] { Timer2Timer(); };
    Timer1->start(kTimer1Ms);

    FormCreate();
}

TForm3::~TForm3() = default;

void TForm3::buildWindow() {
    setWindowIcon(programIcon(context_.programFolder));
    setStyleSheet(QString::fromLatin1(kStyle));
    setMinimumSize(kMinimumSize);
    resize(kDesignSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), kDesignSize);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("JvPanel2"));
    auto* stack = new QGridLayout(panel);
    stack->setContentsMargins(1, 1, 1, 1);
    auto* picture = new CalmBackground(panel);
    picture->setObjectName(QStringLiteral("JvImage1"));
    stack->addWidget(picture, 0, 0);

    video_ = new QVideoWidget(panel);
    video_->setObjectName(QStringLiteral("ShockwaveFlash1"));
    QPalette black = video_->palette();
    black.setColor(QPalette::Window, Qt::black);
    video_->setPalette(black);
    video_->setAutoFillBackground(true);
    stack->addWidget(video_, 0, 0);

    player_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    player_->setAudioOutput(audio_);
    player_->setVideoOutput(video_);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("JvPanel1"));
    bar->setMinimumHeight(kBarHeight);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(20, 0, 1, 0);
    buttons->setSpacing(8);
    for (const MovieButton& m : kMovies) {
        auto* b = new QPushButton(bar);
        b->setObjectName(QString::fromLatin1(m.button));
        b->setMinimumWidth(m.width);
        b->setCursor(Qt::PointingHandCursor);
        const Movie movie = m.movie;
        connect(b, &QPushButton::clicked, this, [this, movie] { play(movie); });
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* close = new QPushButton(bar);
    close->setObjectName(QStringLiteral("JvTransparentButton3"));
    close->setMinimumWidth(kCloseWidth);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, &TForm3::JvTransparentButton3Click);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel, 1);
    layout->addWidget(bar);
}

void TForm3::setTexts() { applyCaptions(CaptionTable::english(), objectName(), {this}); }

void TForm3::FormCreate() {
    video_->hide();
}

QString TForm3::movieFile(Movie movie) const {
    for (const MovieButton& m : kMovies)
        if (m.movie == movie) return QDir(context_.programFolder).filePath(QString::fromLatin1(m.file));
    return {};
}

void TForm3::play(Movie movie) {
    Timer2->stop();
    video_->show();
    video_->raise();
    lastPosition_ = -1;
    stuckTicks_ = 0;
    gaveUp_ = false;
    // A movie started while another plays replaces it, from its beginning.
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(movieFile(movie)));
    player_->setPosition(0);
    player_->play();
}

void TForm3::JvTransparentButton3Click() {
    Timer2->stop();
    close();
}

bool TForm3::movieEnded() const {
    if (gaveUp_) return true;
    const QMediaPlayer::MediaStatus status = player_->mediaStatus();
    if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) return true;
    return player_->playbackState() == QMediaPlayer::StoppedState && player_->error() != QMediaPlayer::NoError;
}

bool TForm3::moviePlaying() const {
    if (movieEnded()) return false;
    switch (player_->mediaStatus()) {
        // Still on its way: the movie has not been seen yet.
        case QMediaPlayer::LoadingMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::StalledMedia:
            return player_->playbackState() != QMediaPlayer::PausedState;
        case QMediaPlayer::NoMedia:
            return false;
        default:
            return player_->playbackState() == QMediaPlayer::PlayingState;
    }
}

bool TForm3::atStart() const {
    return player_->mediaStatus() == QMediaPlayer::NoMedia ||
           (player_->playbackState() == QMediaPlayer::StoppedState && player_->position() == 0);
}

void TForm3::Timer1Timer() {
    if (moviePlaying()) {
        const qint64 position = player_->position();
        stuckTicks_ = position == lastPosition_ ? stuckTicks_ + 1 : 0;
        lastPosition_ = position;
        if (stuckTicks_ < kStuckTicks) return;
        gaveUp_ = true;
        player_->stop();
    }
    // A movie paused in its middle keeps the player on screen.
    if (!movieEnded() && !atStart()) return;
    if (!Timer2->isActive()) Timer2->start(kTimer2Ms);
}

void TForm3::Timer2Timer() {
    video_->hide();
    if (context_.MantraStartedByClock) {
        context_.MantraStartedByClock = false;
        Timer2->stop();
        close();
    }
}

void TForm3::closeEvent(QCloseEvent* event) {
    Timer1->stop();
    Timer2->stop();
    player_->stop();
    // A window opened later from the menu must not close itself.
    context_.MantraStartedByClock = false;
    emit closed();
    QWidget::closeEvent(event);
}

}  // namespace kirevan
