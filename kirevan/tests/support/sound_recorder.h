// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kirevan::testing {

// What the sound server's default sink played, recorded from its monitor
// with parec (16-bit mono at 8 kHz), measured in 10 ms windows: a window is
// loud when a sample in it reaches `threshold`.
class SoundRecorder {
public:
    static constexpr int kRate = 8000;
    static constexpr int kWindow = kRate / 100;

    // Whether a sound server answers here (the virtual desktop's silent one).
    static bool available() {
        if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) return false;
        QProcess info;
        info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        return info.waitForFinished(5000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
    }

    SoundRecorder() {
        parec_.setProcessChannelMode(QProcess::SeparateChannels);
        parec_.start(QStringLiteral("parec"),
                     {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--format=s16le"),
                      QStringLiteral("--channels=1"), QStringLiteral("--rate=%1").arg(kRate),
                      QStringLiteral("--latency-msec=20")});
        parec_.waitForStarted(5000);
    }
    ~SoundRecorder() { finish(); }

    // Ends the recording; what it heard stays.
    const QByteArray& finish() {
        if (parec_.state() != QProcess::NotRunning) {
            data_ += parec_.readAllStandardOutput();
            parec_.terminate();
            parec_.waitForFinished(5000);
            data_ += parec_.readAllStandardOutput();
        }
        return data_;
    }
    // Where the recording is now (its bytes so far), to measure from there.
    qsizetype mark() {
        data_ += parec_.readAllStandardOutput();
        return data_.size() & ~qsizetype(1);
    }

    // Loud or quiet, per 10 ms window, from the mark `from` on.
    std::vector<bool> loudWindows(int threshold = 1000, qsizetype from = 0) const {
        std::vector<bool> loud;
        const qsizetype samples = data_.size() / 2;
        for (qsizetype start = from / 2; start + kWindow <= samples; start += kWindow) {
            int peak = 0;
            for (qsizetype i = start; i < start + kWindow; ++i) {
                qint16 s;
                std::memcpy(&s, data_.constData() + 2 * i, 2);
                peak = std::max(peak, std::abs(int(s)));
            }
            loud.push_back(peak >= threshold);
        }
        return loud;
    }
    // Runs of loud windows, runs closer than `gapMs` counted as one.
    int bursts(qsizetype from = 0, int gapMs = 60, int threshold = 1000) const {
        const std::vector<bool> loud = loudWindows(threshold, from);
        int count = 0;
        int quiet = gapMs;
        for (bool l : loud) {
            if (l) {
                if (quiet >= gapMs) ++count;
                quiet = 0;
            } else {
                quiet += 10;
            }
        }
        return count;
    }
    // Seconds of loud windows.
    double loudSeconds(qsizetype from = 0, int threshold = 1000) const {
        const std::vector<bool> loud = loudWindows(threshold, from);
        return std::count(loud.begin(), loud.end(), true) / 100.0;
    }

private:
    QProcess parec_;
    QByteArray data_;
};

}  // namespace kirevan::testing
