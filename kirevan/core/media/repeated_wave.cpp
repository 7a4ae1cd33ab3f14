// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/media/repeated_wave.h"

#include <QtEndian>

namespace kirevan {
namespace {

// Builds one longer wave file in memory from a short one. The chunks are walked to find the format
// and the samples, both are checked, and a fresh 44-byte header is written before the repeated
// samples and silences; other chunks are dropped.
quint32 le32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

void put32(QByteArray& b, quint32 v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    b.append(bytes, 4);
}

}  // namespace

std::optional<QByteArray> repeatedWave(const QByteArray& wave, int times, int gapMs) {
    if (times < 1 || gapMs < 0 || wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return std::nullopt;
    QByteArray format, samples;
    for (qsizetype at = 12; at + 8 <= wave.size();) {
        const QByteArray id = wave.mid(at, 4);
        const qsizetype size = le32(wave, at + 4);
        // Compared with the bytes left, so a cut-off file is refused.
        if (size > wave.size() - at - 8) return std::nullopt;
        if (id == "fmt ") format = wave.mid(at + 8, size);
        else if (id == "data") samples = wave.mid(at + 8, size);
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    // PCM only: silence is zero bytes (8-bit PCM's silence is 128, but no
    // sound of ours is 8-bit).
    if (format.size() < 16 || le16(format, 0) != 1 || le16(format, 14) < 16 || samples.isEmpty()) return std::nullopt;
    const quint32 bytesPerSecond = le32(format, 8);
    const quint16 blockAlign = le16(format, 12);
    if (blockAlign == 0) return std::nullopt;
    samples.truncate(samples.size() - samples.size() % blockAlign);
    // Rounded down to whole sample frames, or the channels and bytes after the gap would shift:
    // 88200 bytes per second, 25 ms and 2-byte frames give 2205, then 2204.
    const qint64 gap = qint64(bytesPerSecond) * gapMs / 1000 / blockAlign * blockAlign;
    const qint64 total = qint64(samples.size()) * times + gap * (times - 1);
    // The cap also keeps both 32-bit sizes below from overflowing.
    if (total > 64 * 1024 * 1024) return std::nullopt;

    QByteArray out;
    out.reserve(44 + total);
    out.append("RIFF");
    // Counts everything after this field: "WAVE", two chunk headers, 16 format bytes and the
    // samples.
    put32(out, quint32(4 + 8 + 16 + 8 + total));
    out.append("WAVEfmt ");
    put32(out, 16);
    out.append(format.left(16));
    out.append("data");
    put32(out, quint32(total));
    for (int i = 0; i < times; ++i) {
        if (i > 0) out.append(QByteArray(gap, '\0'));
        out.append(samples);
    }
    return out;
}

}  // namespace kirevan
