// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stand-ins for what a test machine cannot have: a sound card, a tray host,
// a person answering message boxes.

#include <QStringList>

#include "platform/autostart.h"
#include "platform/message_boxes.h"
#include "platform/tray_icon.h"
#include "platform/wave_player.h"
#include "platform/web_pages.h"

namespace kirevan::testing {

// The fakes stand in for platform interfaces: they record what the code under test asked for in
// public members and answer with values the test set beforehand. No call plays, shows or opens
// anything, or waits for a person. A test therefore sets the answers first, runs the code, then
// reads the lists and counters. Nothing here resets them, so they add up over a fake's lifetime.
class FakeWavePlayer : public WavePlayer {
public:
    void play(const QString& fileName) override { played << fileName; }
    // Each queued repeat is recorded as one play.
    void playRepeated(const QString& fileName, int times) override {
        // Three repeats add three entries to the list but one to the queue count; zero repeats add
        // no entry and still count as a queue.
        for (int i = 0; i < times; ++i) played << fileName;
        ++queues;
    }
    void stop() override { ++stops; }
    QStringList played;
    int stops = 0;
    int queues = 0;
};

class FakeMessageBoxes : public MessageBoxes {
public:
    void plain(const QString& text) override { plains << text; }
    void captioned(const QString& caption, const QString& text) override {
        captions << caption;
        // The text joins those of plain boxes, so a caption and its text share an index only while
        // no plain box has been recorded before them.
        plains << text;
    }
    void error(const QString& text) override { errors << text; }
    bool confirm(const QString& text) override {
        confirmations << text;
        return answer;
    }
    bool offer(const QString& text, const QString& action) override {
        offers << text + QLatin1Char('|') + action;
        return offerTaken;
    }
    QStringList plains, errors, confirmations;
    QStringList captions;  // of captioned boxes
    QStringList offers;    // "text|action"
    bool answer = true;
    bool offerTaken = false;
};

class FakeTrayIcon : public TrayIcon {
public:
    struct Balloon {
        QString title, text;
        int msecs;
    };
    bool isAvailable() const override { return available; }
    void show() override { shown = true; }
    void setIcon(const QIcon& i) override {
        icon = i;
        // Counts calls, so setting the same icon again counts too.
        ++iconChanges;
    }
    void setToolTip(const QString& text) override { tip = text; }
    QString toolTip() const override { return tip; }
    void setContextMenu(QMenu* m) override { menu = m; }
    void presentBalloon(const QString& title, const QString& text, int msecs) override {
        balloons.push_back({title, text, msecs});
    }
    // Leaves the recorded balloons in place; their number is that of balloons presented, not of
    // those still visible.
    void hideBalloon() override { ++balloonHides; }
    QRect geometry() const override { return where; }

    bool available = true;
    QRect where;  // the icon's place on the screen; empty: unknown
    bool shown = false;
    QIcon icon;
    int iconChanges = 0;
    QString tip;
    // Not owned: the fake never deletes it.
    QMenu* menu = nullptr;
    std::vector<Balloon> balloons;
    int balloonHides = 0;
};

class FakeAutostart : public Autostart {
public:
    void RunAtStartupEntry(bool on) override { calls.push_back(on); }
    std::vector<bool> calls;
};

class FakeWebPages : public WebPages {
public:
    void OpenWebPage(const QString& address) override { opened << address; }
    QStringList opened;
};

}  // namespace kirevan::testing
