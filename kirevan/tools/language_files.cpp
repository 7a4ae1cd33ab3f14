// SPDX-License-Identifier: GPL-3.0-or-later
// Writes Lng/English.xml from the program's text tables and lists what each
// other language file lacks. scripts/update-language-files.sh runs it.
//
//   kirevan-language-files [--check] LNG_FOLDER
//
// Without --check English.xml is rewritten when it differs. With --check
// nothing is written and the exit status is 1 when English.xml is not what
// the tables make. A translation that lacks entries is reported either way;
// it shows those texts in English, so it does not fail the check.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "core/files/whole_file.h"
#include "core/text/language_file.h"

using namespace kirevan;

namespace {

int usage() {
    std::fprintf(stderr, "usage: kirevan-language-files [--check] LNG_FOLDER\n");
    return 2;
}

QByteArray readAll(const QString& path, bool& ok) {
    QFile f(path);
    ok = f.open(QIODevice::ReadOnly);
    return ok ? f.readAll() : QByteArray();
}

// Lists the entries a translation leaves out; false when it cannot be read.
bool reportTranslation(const QFileInfo& file) {
    bool ok = false;
    const QByteArray xml = readAll(file.filePath(), ok);
    const LanguageFileResult r = ok ? parseLanguageFile(xml) : LanguageFileResult{{}, QStringLiteral("cannot be read")};
    if (!r.error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file.fileName()), qPrintable(r.error));
        return false;
    }
    const QStringList missing = untranslatedEntries(r.file);
    if (missing.isEmpty()) {
        std::printf("%s: every text translated\n", qPrintable(file.fileName()));
        return true;
    }
    std::printf("%s: %lld %s not translated (shown in English):\n", qPrintable(file.fileName()),
                static_cast<long long>(missing.size()), missing.size() == 1 ? "text" : "texts");
    for (const QString& line : missing) std::printf("  %s\n", qPrintable(line));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool check = args.removeAll(QStringLiteral("--check")) > 0;
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-'))) return usage();
    const QDir folder(args.first());
    if (!folder.exists()) {
        std::fprintf(stderr, "%s: no such folder\n", qPrintable(args.first()));
        return 2;
    }

    int status = 0;
    const QString englishPath = folder.filePath(QStringLiteral("English.xml"));
    bool read = false;
    const QByteArray current = readAll(englishPath, read);
    const QByteArray wanted = englishLanguageFile();
    if (current == wanted) {
        std::printf("English.xml: up to date\n");
    } else if (check) {
        std::fprintf(stderr, "English.xml: differs from the program's tables; run scripts/update-language-files.sh\n");
        status = 1;
    } else if (const FileWrite w = writeWholeFile(englishPath, wanted); !w.ok()) {
        std::fprintf(stderr, "English.xml: %s\n", qPrintable(w.error));
        return 1;
    } else {
        std::printf("English.xml: written\n");
    }

    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        if (file.fileName() != QLatin1String("English.xml") && !reportTranslation(file)) status = 1;
    return status;
}
