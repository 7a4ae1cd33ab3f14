// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_platform.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace kirevan {
namespace {

// The plugin file each platform name loads.
QString pluginFile(const QString& platform) {
    if (platform == QLatin1String("xcb")) return QStringLiteral("libqxcb.so");
    if (platform == QLatin1String("wayland")) return QStringLiteral("libqwayland-generic.so");
    if (platform == QLatin1String("wayland-egl")) return QStringLiteral("libqwayland-egl.so");
    return QStringLiteral("libq%1.so").arg(platform);
}

bool pluginInstalled(const QString& platform) {
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    const QString file = pluginFile(platform);
    for (const QString& folder : folders)
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("platforms/") + file))) return true;
    return false;
}

}  // namespace

QString chooseDisplayPlatform(const QString& asked, bool hasX11, bool hasWayland,
                              const std::function<bool(const QString&)>& installed) {
    QStringList list, names;
    // The user's own choice (QT_QPA_PLATFORM) comes first, as far as it is installed;
    // a name with options ("wayland:foo") or one we do not know is kept as it is.
    for (const QString& part : asked.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.section(QLatin1Char(':'), 0, 0).trimmed();
        const bool known = name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland"));
        if (known && !installed(name)) continue;
        list << part.trimmed();
        names << name;
    }
    const bool userChose = !asked.trimmed().isEmpty();
    const bool userKeptOne = !list.isEmpty();
    if (userChose && userKeptOne) {
        // Behind the user's list, what this session can show, so that a
        // platform the user named but cannot start is no abort.
        for (const QString& fallback : {QStringLiteral("xcb"), QStringLiteral("wayland")}) {
            const bool usable = fallback == QLatin1String("xcb") ? hasX11 : hasWayland;
            if (usable && installed(fallback) && !names.contains(fallback)) list << fallback;
        }
        return list.join(QLatin1Char(';'));
    }
    list.clear();
    if (hasX11 && installed(QStringLiteral("xcb"))) list << QStringLiteral("xcb");
    if (hasWayland && installed(QStringLiteral("wayland"))) list << QStringLiteral("wayland");
    return list.join(QLatin1Char(';'));
}

bool useDisplayPlatform() {
    const QString chosen =
        chooseDisplayPlatform(qEnvironmentVariable("QT_QPA_PLATFORM"), !qEnvironmentVariableIsEmpty("DISPLAY"),
                              !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"), pluginInstalled);
    if (chosen.isEmpty()) return false;
    qputenv("QT_QPA_PLATFORM", chosen.toUtf8());
    return true;
}

}  // namespace kirevan
