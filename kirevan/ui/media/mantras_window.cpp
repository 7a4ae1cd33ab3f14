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

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>
#include <QVideoSink>
#include <QVideoFrame>

#include "core/settings/settings_store.h"
#include "core/text/captions.h"
#include "core/text/string_tables.h"
#include "platform/timer.h"
#include "ui/close_on_escape.h"
#include "ui/media/calm_background.h"
#include "ui/media/tray_pictures.h"
#include "ui/text/caption_applier.h"

namespace kirevan {
namespace {

// Shows and plays the mantra recordings. A button on the bar calls play(), which looks up the
// movie's file and either hands it to the media player or shows a notice. The player's signals
// lead to began() or failed(), and the first of them settles the outcome until the next play().
// Meanwhile watchMovie() polls the player on a timer; once the movie is over or stuck it starts a
// second timer, whose hidePlayer() uncovers the resting picture and closes the window if the clock
// had opened it.
struct MovieButton {
    TForm3::Movie movie;
    const char* button;
    const char* chooser;  // its item in the "Choose Recordings" menu
};

// One row makes both a button on the bar and an item in the recordings menu, in this order. The
// strings are object names, by which the captions are found.
constexpr MovieButton kMovies[] = {
    {Mantra::Sunrise, "JvTransparentButton1", "ChooseSunriseMantra"},
    {Mantra::Sunset, "JvTransparentButton2", "ChooseSunsetMantra"},
    {Mantra::Mahamrtyunja, "JvTransparentButton4", "ChooseMahamrtyunja"},
    {Mantra::Tutorial, "JvTransparentButton5", "ChooseTutorial"},
};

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
#MediaNotice {
    background: rgba(255, 255, 255, 215);
    border: 1px solid #9a9a9a;
    border-radius: 6px;
    color: #1e1e1e;
    font-size: 15px;
    padding: 14px 18px;
}
)";

}  // namespace

TForm3::TForm3(const MantrasContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), strings_(context.strings) {
    setObjectName(QStringLiteral("TForm3"));
    setAttribute(Qt::WA_DeleteOnClose);
    closeOnEscape(this);
    buildWindow();
    setTexts();

    watchTimer_ = context_.timers.create(QStringLiteral("MovieWatch"));
    // The watch runs from opening to closing, whether or not a movie plays, and is what brings the
    // resting picture back after one.
    watchTimer_->onTimeout = [this] { watchMovie(); };
    hideTimer_ = context_.timers.create(QStringLiteral("PlayerHide"));
    hideTimer_->onTimeout = [this] { hidePlayer(); };
    watchTimer_->start(kWatchMs);
    // The resting picture shows until a movie plays.
    video_->hide();
}

TForm3::~TForm3() = default;

void TForm3::buildWindow() {
    setWindowIcon(programIcon(context_.programFolder));
    setStyleSheet(QString::fromLatin1(kStyle));
    resize(kDesignSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), kDesignSize);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("JvPanel2"));
    // The window's least size, but wider where the buttons' captions need it.
    panel->setMinimumSize(kMinimumSize.width(), kMinimumSize.height() - kBarHeight);
    auto* stack = new QGridLayout(panel);
    // One pixel on each side keeps the children off the border that the style sheet draws.
    stack->setContentsMargins(1, 1, 1, 1);
    auto* picture = new CalmBackground(panel);
    picture->setObjectName(QStringLiteral("JvImage1"));
    // The picture, the video and the notice share this one cell, so they overlap; hiding the video
    // is enough to uncover the picture.
    stack->addWidget(picture, 0, 0);

    video_ = new QVideoWidget(panel);
    video_->setObjectName(QStringLiteral("ShockwaveFlash1"));
    QPalette black = video_->palette();
    black.setColor(QPalette::Window, Qt::black);
    video_->setPalette(black);
    video_->setAutoFillBackground(true);
    stack->addWidget(video_, 0, 0);

    // Over the picture: what to do when there is no recording to play.
    notice_ = new QLabel(panel);
    notice_->setObjectName(QStringLiteral("MediaNotice"));
    notice_->setWordWrap(true);
    // The notice also shows file names, and plain text keeps a name with angle brackets from being
    // read as markup.
    notice_->setTextFormat(Qt::PlainText);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setMaximumWidth(560);
    notice_->hide();
    stack->addWidget(notice_, 0, 0, Qt::AlignCenter);

    player_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    player_->setAudioOutput(audio_);
    player_->setVideoOutput(video_);
    // A frame on the screen, or a sound that moves on, is a movie that plays.
    connect(video_->videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        // An invalid frame carries no picture, so it does not count as a start.
        if (frame.isValid()) began();
    });
    connect(player_, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        // The position also changes when it is set back to 0, which must not pass for a start.
        if (ms > 0 && player_->playbackState() == QMediaPlayer::PlayingState) began();
    });
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] { failed(); });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        // A bad file may be reported here and through errorOccurred as well; failed() lets only
        // the first through.
        if (status == QMediaPlayer::InvalidMedia) failed();
        // Whether there is a picture is known only once the file is loaded, so the question waits
        // for these states.
        if ((status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) && !player_->hasVideo())
            showSoundOnly();
    });
    connect(player_, &QMediaPlayer::hasVideoChanged, this, [this](bool video) {
        // While a file is loading, "no video" is not yet an answer.
        if (!video && player_->mediaStatus() != QMediaPlayer::LoadingMedia) showSoundOnly();
    });

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("JvPanel1"));
    bar->setMinimumHeight(kBarHeight);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(20, 0, 1, 0);
    buttons->setSpacing(8);
    // The buttons take the width their captions need, in any language.
    auto* choices = new QMenu(this);
    choices->setObjectName(QStringLiteral("MediaMenu"));
    for (const MovieButton& m : kMovies) {
        auto* b = new QPushButton(bar);
        b->setObjectName(QString::fromLatin1(m.button));
        b->setCursor(Qt::PointingHandCursor);
        // Never narrower than its caption: a longer translation widens the
        // window instead of cutting the text.
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        const Movie movie = m.movie;
        connect(b, &QPushButton::clicked, this, [this, movie] { play(movie); });
        buttons->addWidget(b);
        QAction* choose = choices->addAction(QString());
        choose->setObjectName(QString::fromLatin1(m.chooser));
        connect(choose, &QAction::triggered, this, [this, movie] { chooseRecording(movie); });
    }
    choices->addSeparator();
    QAction* forget = choices->addAction(QString());
    forget->setObjectName(QStringLiteral("UseShippedMedia"));
    connect(forget, &QAction::triggered, this, [this] {
        // An empty file name is passed for each movie. Stopping at the first failure shows one
        // error message instead of four.
        for (const MovieButton& m : kMovies)
            if (!useRecording(m.movie, QString())) return;
    });
    buttons->addStretch(1);
    auto* choose = new QPushButton(bar);
    choose->setObjectName(QStringLiteral("ChooseMedia"));
    choose->setCursor(Qt::PointingHandCursor);
    choose->setMenu(choices);
    choose->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    buttons->addWidget(choose);
    auto* close = new QPushButton(bar);
    close->setObjectName(QStringLiteral("JvTransparentButton3"));
    close->setCursor(Qt::PointingHandCursor);
    close->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    connect(close, &QPushButton::clicked, this, &TForm3::closeWindow);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel, 1);
    layout->addWidget(bar);
}

void TForm3::setTexts() { applyCaptions(CaptionTable::english(), objectName(), {this}); }

void TForm3::setStrings(const StringTables& strings) {
    // Only the address is kept, so the tables must outlive their use here. A notice on screen is
    // rewritten unless it holds a recording's name, which has no translation.
    strings_ = &strings;
    if (notice_->isVisible() && !nameShown_) notice_->setText(noRecordingText());
}

void TForm3::showSoundOnly() {
    // A recording without pictures plays over the resting picture, with its
    // name, not in a black frame.
    if (!video_->isVisible()) return;
    // Two signals can lead here for one recording; once the video is hidden, the test above makes
    // the second call do nothing.
    video_->hide();
    showNotice(QFileInfo(player_->source().toLocalFile()).fileName());
    // Set after showNotice(), which clears it.
    nameShown_ = true;
}

QString TForm3::noRecordingText() const {
    return (strings_ ? *strings_ : StringTables::english()).text(Text::NoMantraRecording);
}

MantraMedium TForm3::medium(Movie movie) const {
    // Looked up afresh on each call, so a newly saved choice counts at the next play() with
    // nothing to refresh.
    return mantraMovieFor(context_.settingsFile, context_.programFolder, movie);
}

QString TForm3::movieFile(Movie movie) const { return medium(movie).file; }

bool TForm3::hasRecording(Movie movie) const { return medium(movie).isRecording(); }

void TForm3::showNotice(const QString& text) {
    nameShown_ = false;
    notice_->setText(text);
    notice_->show();
    // The notice shares its cell with the video and has to be lifted above it.
    notice_->raise();
}

bool TForm3::play(Movie movie) {
    // A countdown left from the previous movie would otherwise hide the new one.
    hideTimer_->stop();
    // No real position is -1, so the first watch tick never counts as stuck.
    lastPosition_ = -1;
    stuckTicks_ = 0;
    gaveUp_ = false;
    started_ = false;
    failed_ = false;
    // A movie started while another plays replaces it, from its beginning.
    player_->stop();
    const MantraMedium m = medium(movie);
    if (!m.isRecording()) {
        // A stand-in played as the mantra would teach nothing: say so.
        player_->setSource(QUrl());
        video_->hide();
        showNotice(noRecordingText());
        // movieFailed() is emitted before play() returns false, so a caller that connects to it
        // has to do so beforehand.
        failed();
        return false;
    }
    notice_->hide();
    nameShown_ = false;
    // Shown before the source is set, because showSoundOnly() does nothing while the video is
    // hidden, and a recording without pictures would then play without its name.
    video_->show();
    video_->raise();
    player_->setSource(QUrl::fromLocalFile(m.file));
    player_->setPosition(0);
    player_->play();
    return true;
}

bool TForm3::movieStarted() const {
    // The second half reads the player directly, so a movie already moving counts even if no
    // signal has reported it yet.
    return started_ || (!failed_ && !player_->source().isEmpty() && player_->position() > 0 &&
                        player_->playbackState() == QMediaPlayer::PlayingState);
}

void TForm3::began() {
    if (started_ || failed_) return;
    started_ = true;
    emit movieBegan();
}

void TForm3::failed() {
    // A movie that breaks off after it began does not emit movieFailed(); watchMovie() notices its
    // end instead.
    if (started_ || failed_) return;
    failed_ = true;
    emit movieFailed();
}

void TForm3::chooseRecording(Movie movie) {
    const MantraMedium current = medium(movie);
    // The dialog opens beside the user's present choice, else in the music folder, else in the
    // home folder. A file the user did not choose does not set the folder.
    QString folder = current.userChosen ? QFileInfo(current.file).absolutePath() : QString();
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const StringTables& texts = strings_ ? *strings_ : StringTables::english();
    const QString filter = texts.text(Text::RecordingFiles).arg(mediaFileFilter());
    const QString file = QFileDialog::getOpenFileName(this, texts.text(Text::ChooseRecording), folder, filter);
    // Empty means the dialog was cancelled; the earlier choice stays.
    if (file.isEmpty()) return;
    if (useRecording(movie, file)) play(movie);
}

bool TForm3::useRecording(Movie movie, const QString& file) {
    // With no settings file there is nowhere to keep the choice, and the caller gets false without
    // a message.
    if (context_.settingsFile.isEmpty()) return false;
    try {
        SettingsStore store(context_.settingsFile);
        chooseMantraFile(store, movie, file);
    } catch (const SettingsWriteError& e) {
        // A failed write is reported here, so callers only need to stop on false.
        QMessageBox::critical(this, windowTitle(), e.message());
        return false;
    }
    if (notice_->isVisible() && hasRecording(movie)) notice_->hide();
    return true;
}

void TForm3::closeWindow() {
    hideTimer_->stop();
    close();
}

bool TForm3::movieEnded() const {
    // After giving up, the player is merely stopped, with neither an end nor an error to show for
    // it, so the flag has to say so.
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
        // Loading counts as playing unless paused, so a slow file is not taken for a finished one;
        // watchMovie() limits how long that may last.
        case QMediaPlayer::StalledMedia: return player_->playbackState() != QMediaPlayer::PausedState;
        case QMediaPlayer::NoMedia: return false;
        default: return player_->playbackState() == QMediaPlayer::PlayingState;
    }
}

bool TForm3::atStart() const {
    return player_->mediaStatus() == QMediaPlayer::NoMedia ||
           (player_->playbackState() == QMediaPlayer::StoppedState && player_->position() == 0);
}

void TForm3::watchMovie() {
    if (moviePlaying()) {
        const qint64 position = player_->position();
        // Counts ticks in a row without movement: positions 0, 0, 0 after a fresh play() give 0,
        // 1, 2, and any movement returns it to 0. A file that never finishes loading is caught
        // this way too.
        stuckTicks_ = position == lastPosition_ ? stuckTicks_ + 1 : 0;
        lastPosition_ = position;
        if (stuckTicks_ < kStuckTicks) return;
        // From here movieEnded() is true, so this same tick goes on to start the hiding below.
        gaveUp_ = true;
        player_->stop();
    }
    // A movie paused in its middle keeps the player on screen.
    if (!movieEnded() && !atStart()) return;
    // Ticks keep coming while the countdown runs, and each would start it over without this test.
    // An idle window gets here too, which is how one opened by the clock closes when there was
    // nothing to play.
    if (!hideTimer_->isActive()) hideTimer_->start(kHideAfterMs);
}

void TForm3::hidePlayer() {
    video_->hide();
    // Only a recording's name goes away with its movie; the advice about a missing recording
    // stays.
    if (nameShown_) notice_->hide();
    nameShown_ = false;
    if (context_.MantraStartedByClock) {
        context_.MantraStartedByClock = false;
        hideTimer_->stop();
        close();
    }
}

void TForm3::closeEvent(QCloseEvent* event) {
    // Deletion comes later, after this event, so the timers are stopped now to keep their
    // callbacks from acting on a closed window.
    watchTimer_->stop();
    hideTimer_->stop();
    // Ends the sound at once instead of when the player is destroyed.
    player_->stop();
    // A window opened later from the menu must not close itself.
    context_.MantraStartedByClock = false;
    emit closed();
    QWidget::closeEvent(event);
}

}  // namespace kirevan
