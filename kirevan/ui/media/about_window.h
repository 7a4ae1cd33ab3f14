// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/tray/web_addresses.h"

namespace kirevan {

class WavePlayer;
class WebPages;

// What the About window is given by the main form, which outlives it.
struct AboutContext {
    WavePlayer& player;  // the main form's one sound player
    WebPages& web;
    WebSites sites;            // the donation page and the maker's site
    QString timingMethodPage;  // the page that explains how the sun times are computed
    QString programFolder;     // pictures, kireintro.wav, THIRD-PARTY.md
};

// "About Kirevan": name, version, credits, an invitation to donate and the
// maker's site, on a warm window of fixed size (the design's, or larger where
// a language's texts need more); plays the intro sound when it
// opens and stops it when it closes. Deletes itself when closed (keep a
// QPointer); closed() tells the main form to clear AboutOpen.
class TFormAbout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 392;
    static constexpr int kHeight = 426;

    explicit TFormAbout(const AboutContext& context, QWidget* parent = nullptr);

    // Sets every text of the window; language files replace them by objectName.
    void setTexts();

    // A second "About" while the window is open: forward, without the sound.
    void bringForward();

    // The links: the donation page (its label and its picture), the maker's
    // site, the page on how the times are computed.
    void openDonationPage();
    void openMakersSite();
    void openTimingMethodPage();
    // The full third-party notices of the shipped data, in a small window.
    void showNotices();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes it, as a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildWindow();

    AboutContext context_;
};

}  // namespace kirevan
