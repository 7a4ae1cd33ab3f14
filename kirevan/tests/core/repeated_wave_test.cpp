// SPDX-License-Identifier: GPL-3.0-or-later
// A sound repeated as one wave file: the shipped beep with gaps of silence,
// and files that are not plain PCM waves refused.

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include "core/media/repeated_wave.h"

using namespace kirevan;

namespace {

QByteArray shipped(const char* name) {
    QFile f(QStringLiteral(KIREVAN_SOURCE_DIR "/data/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The data chunk's bytes of a wave this code wrote (header of 44 bytes).
QByteArray samplesOf(const QByteArray& wave) { return wave.mid(44, qFromLittleEndian<quint32>(wave.constData() + 40)); }

}  // namespace

TEST(RepeatedWave, TheBeepThreeTimesWithGapsOfSilence) {
    const QByteArray beep = shipped("beep.wav");
    ASSERT_FALSE(beep.isEmpty());
    const std::optional<QByteArray> once = repeatedWave(beep, 1, 150);
    const std::optional<QByteArray> thrice = repeatedWave(beep, 3, 150);
    ASSERT_TRUE(once && thrice);
    const QByteArray one = samplesOf(*once);
    const qsizetype gap = 22050 * 150 / 1000 * 2;  // whole 16-bit mono samples at 22,050 Hz
    ASSERT_EQ(samplesOf(*thrice).size(), 3 * one.size() + 2 * gap);
    EXPECT_EQ(samplesOf(*thrice), one + QByteArray(gap, '\0') + one + QByteArray(gap, '\0') + one);
    // RIFF's size counts everything after its own eight bytes.
    EXPECT_EQ(qFromLittleEndian<quint32>(thrice->constData() + 4), quint32(thrice->size() - 8));
    EXPECT_EQ(thrice->mid(20, 16), once->mid(20, 16)) << "the same format";
}

TEST(RepeatedWave, OnlyAPlainPcmWaveIsRepeated) {
    QByteArray beep = shipped("beep.wav");
    QByteArray compressed = beep;
    compressed[20] = 2;                           // ADPCM
    QByteArray cut = beep.left(beep.size() / 2);  // the data chunk says more than there is
    for (const QByteArray& bad :
         {QByteArray(), QByteArray("RIFF\0\0\0\0WAVE", 12), QByteArray("not a wave at all"), compressed, cut})
        EXPECT_FALSE(repeatedWave(bad, 2, 150)) << bad.left(16).toHex().toStdString();
    EXPECT_FALSE(repeatedWave(beep, 0, 150));
}
