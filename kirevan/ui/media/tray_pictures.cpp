// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/media/tray_pictures.h"

#include <QDir>

namespace kirevan {
namespace {

// Looks up the tray drawings on disk size by size, either to gather those present into one icon or
// to pick a single pixmap. The sizes must stay in ascending order, because programPicture stops at
// the first drawing that is large enough.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QString pictureFile(const QString& programFolder, int size) {
    return QDir(programFolder).filePath(QStringLiteral("Gfx/Icons/tray/tray-%1.png").arg(size));
}

}  // namespace

QIcon programIcon(const QString& programFolder) {
    QIcon icon;
    for (int size : kSizes) {
        const QString file = pictureFile(programFolder, size);
        if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
    }
    return icon;
}

QPixmap programPicture(const QString& programFolder, int size) {
    QPixmap best;
    for (int s : kSizes) {
        QPixmap p(pictureFile(programFolder, s));
        if (p.isNull()) continue;
        // Kept even when too small: with only 16 and 32 installed, a request for 64 scales the 32
        // up.
        best = p;
        if (s >= size) break;
    }
    if (best.isNull() || best.width() == size) return best;
    return best.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace kirevan
