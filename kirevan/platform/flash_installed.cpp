// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/flash_installed.h"

#include <QList>
#include <QMediaFormat>

namespace kirevan {

// Asks Qt Multimedia whether it can decode both the WebM container and the VP8 codec; the static
// keeps the first answer for later calls.
bool FlashInstalled() {
    static const bool installed = [] {
        QMediaFormat format;
        return format.supportedFileFormats(QMediaFormat::Decode).contains(QMediaFormat::WebM) &&
               format.supportedVideoCodecs(QMediaFormat::Decode).contains(QMediaFormat::VideoCodec::VP8);
    }();
    return installed;
}

}  // namespace kirevan
