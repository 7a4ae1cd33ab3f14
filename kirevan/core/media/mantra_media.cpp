// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/media/mantra_media.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <optional>

#include "core/settings/setting_table.h"
#include "core/settings/settings_store.h"

namespace kirevan {
namespace {

struct MantraRow {
    Mantra mantra;
    Setting setting;
    const char* movie;  // shipped, relative to the program folder
};

constexpr MantraRow kRows[] = {
    {Mantra::Sunrise, Setting::SunriseMantraFile, "Gfx/Movies/kirevan_sunrise.webm"},
    {Mantra::Sunset, Setting::SunsetMantraFile, "Gfx/Movies/kirevan_sunset.webm"},
    {Mantra::Mahamrtyunja, Setting::MahamrtyunjaFile, "Gfx/Movies/mahamritunja.webm"},
    {Mantra::Tutorial, Setting::TutorialFile, "Gfx/Movies/kirevan_tutorial.webm"},
};

const MantraRow& rowOf(Mantra m) {
    for (const MantraRow& r : kRows)
        if (r.mantra == m) return r;
    // Reached only by a value outside the enum, since each of its four values has a row.
    return kRows[0];
}

// The stand-ins' digests by relative name, read once per program folder.
QHash<QString, QByteArray> placeholderDigests(const QString& programFolder) {
    static QMutex mutex;
    static QHash<QString, QHash<QString, QByteArray>> known;
    const QMutexLocker lock(&mutex);
    auto it = known.find(programFolder);
    if (it != known.end()) return *it;
    QHash<QString, QByteArray> digests;
    QFile list(QDir(programFolder).filePath(QStringLiteral("placeholders.sha256")));
    if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!list.atEnd()) {
            const QByteArray line = list.readLine(4096).trimmed();
            if (line.isEmpty() || line.startsWith('#')) continue;
            const qsizetype gap = line.indexOf("  ");
            // A SHA-256 is 64 hex digits, so the two spaces must start at index 64; a line without
            // them gives -1 and is skipped too.
            if (gap != 64) continue;
            digests.insert(QString::fromUtf8(line.mid(gap + 2)), line.left(gap).toLower());
        }
    }
    known.insert(programFolder, digests);
    return digests;
}

QByteArray sha256Of(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f)) return {};
    return hash.result().toHex();
}

// A file's digest, hashed again only when its size or time of change moved:
// the ceremony's second then asks the file system, not a whole recording.
QByteArray cachedSha256Of(const QString& path) {
    struct Known {
        qint64 size;
        QDateTime changed;
        QByteArray digest;
    };
    static QMutex mutex;
    static QHash<QString, Known> known;
    const QFileInfo info(path);
    const qint64 size = info.size();
    const QDateTime changed = info.lastModified();
    {
        // Released before the hashing below, so a long recording does not hold up other threads.
        // Two of them may then hash the same file, and the later insert wins. Size and time were
        // read before the hash, so a file changed meanwhile is hashed again at the next question.
        const QMutexLocker lock(&mutex);
        const auto it = known.constFind(path);
        if (it != known.constEnd() && it->size == size && it->changed == changed) return it->digest;
    }
    const QByteArray digest = sha256Of(path);
    const QMutexLocker lock(&mutex);
    known.insert(path, {size, changed, digest});
    return digest;
}

bool isRegularFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

MantraMedium shipped(const QString& programFolder, const QString& relative) {
    MantraMedium m;
    m.file = QDir(programFolder).absoluteFilePath(relative);
    m.exists = isRegularFile(m.file);
    m.placeholder = m.exists && isShippedPlaceholder(programFolder, relative);
    return m;
}

// The user's file, when one is chosen and still there.
std::optional<MantraMedium> userFile(const QString& chosen) {
    // A relative path is refused, as its meaning would shift with the working directory.
    if (chosen.isEmpty() || !QFileInfo(chosen).isAbsolute() || !isRegularFile(chosen)) return std::nullopt;
    MantraMedium medium;
    medium.file = QFileInfo(chosen).absoluteFilePath();
    medium.userChosen = true;
    medium.exists = true;
    return medium;
}

}  // namespace

bool isShippedPlaceholder(const QString& programFolder, const QString& relative) {
    const QHash<QString, QByteArray> digests = placeholderDigests(programFolder);
    const auto it = digests.find(relative);
    // A name not in the list is answered without hashing the file.
    if (it == digests.end()) return false;
    return cachedSha256Of(QDir(programFolder).filePath(relative)) == *it;
}

void learnShippedPlaceholders(const QString& programFolder) {
    const QHash<QString, QByteArray> digests = placeholderDigests(programFolder);
    // The digest is dropped here; the call matters for what it leaves in the cache, under the same
    // path that isShippedPlaceholder builds.
    for (auto it = digests.begin(); it != digests.end(); ++it) cachedSha256Of(QDir(programFolder).filePath(it.key()));
}

QString chosenMantraFile(const SettingsStore& store, Mantra m) { return readStringSetting(store, rowOf(m).setting); }

MantraMedium mantraMovie(const QString& chosen, const QString& programFolder, Mantra m) {
    if (auto own = userFile(chosen)) return *own;
    return shipped(programFolder, QString::fromLatin1(rowOf(m).movie));
}

MantraMedium mantraMovieFor(const QString& settingsFile, const QString& programFolder, Mantra m) {
    const QString chosen = settingsFile.isEmpty() ? QString() : chosenMantraFile(SettingsStore(settingsFile), m);
    return mantraMovie(chosen, programFolder, m);
}

MantraMedium ceremonySound(const SettingsStore& store, const QString& programFolder, bool sunrise) {
    if (auto own = userFile(chosenMantraFile(store, sunrise ? Mantra::Sunrise : Mantra::Sunset))) return *own;
    return shipped(programFolder, sunrise ? QStringLiteral("sunrisemantra.wav") : QStringLiteral("sunsetmantra.wav"));
}

void chooseMantraFile(SettingsStore& store, Mantra m, const QString& file) {
    // Made absolute because userFile turns relative names down; an empty name stays empty, which
    // userFile reads as no choice.
    writeSetting(store, rowOf(m).setting, file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath());
    store.commit();
}

QString mediaFileFilter() {
    return QStringLiteral(
        "*.webm *.mkv *.mp4 *.m4v *.ogv *.avi *.mov *.mpg *.mpeg *.ogg *.oga *.opus *.mp3 *.m4a *.wav *.flac");
}

}  // namespace kirevan
