// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli export against the pages of an independent rendering of the
// same calendar (tools/calendar_reference), byte for byte. The manifest
// lists each page with the arguments it was rendered with; when the page
// changes on purpose, scripts/update-calendar-pages.sh writes them again.

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>

#include "support/process_harness.h"
#include "support/test_printers.h"

using namespace kirevan::testing;

namespace {

// Renders each page of the manifest again with kirevan-cli and compares the result with the stored
// page. manifest() turns a line into a Fixture, and the test splits its options in two: display
// choices go into a settings file, period and place onto the command line. Each fixture gets its
// own TestHome, so neither settings nor output carry over to the next. A failed run or a page that
// can't be opened ends the whole test, while differing bytes are recorded and the loop goes on.
const QString kFixtures = QStringLiteral(KIREVAN_TEST_DATA "/calendar");

struct Fixture {
    QString file;
    QHash<QString, QString> options;  // "--lat" -> "12.0"; flags map to ""
};

// If the file can't be opened, the check here records a failure without returning. The list then
// stays empty and the caller's size check ends the test.
QList<Fixture> manifest() {
    QList<Fixture> out;
    QFile f(kFixtures + "/manifest.tsv");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList fields = QString::fromUtf8(line).split('\t');
        Fixture fx{fields[0], {}};
        for (int i = 1; i < fields.size(); ++i) {
            // An option is a flag when it is the last field or another "--" field follows. A
            // negative number such as "-33.9" has one dash and still counts as a value.
            const bool flag = i + 1 >= fields.size() || fields[i + 1].startsWith("--");
            fx.options.insert(fields[i], flag ? QString() : fields[i + 1]);
            // Steps over the value just taken, which would otherwise be read as an option name.
            if (!flag) ++i;
        }
        out << fx;
    }
    return out;
}

}  // namespace

TEST(ExportReference, PagesEqualTheIndependentRenderingByteForByte) {
    const QList<Fixture> fixtures = manifest();
    ASSERT_GE(fixtures.size(), 10);
    for (const Fixture& fx : fixtures) {
        SCOPED_TRACE(fx.file.toStdString());
        TestHome home;
        home.env.insert("LC_ALL", "C.UTF-8");
        // Being const, the hash gives an empty string for an absent option and inserts nothing.
        const auto& o = fx.options;
        // The display options are the stored ones, as the window reads them.
        home.writeSettings(
            "[General]\nCheckUpdates=0\nTimeAccuracy=" + o["--accuracy"].toUtf8() +
            "\n24HoursFormat=" + o["--twelve"].toUtf8() + "\nShowTithis=" + o["--tithis"].toUtf8() +
            "\nShowSpecialDates=" + o["--specials"].toUtf8() + "\nSoftwareSite=" +
            (o.contains("--site") ? o["--site"] : QStringLiteral("https://software.orvanel.org")).toUtf8() + "\n");
        const QString out = home.filePath("page.html");
        QStringList args{"export",
                         o.contains("--month") ? "--month" : "--year",
                         o.contains("--month") ? o["--month"] : o["--year"],
                         "--out",
                         out,
                         "--lat",
                         o["--lat"],
                         "--lon",
                         o["--lon"],
                         "--tz",
                         o["--zone"],
                         "--name",
                         o["--name"],
                         "--country",
                         o["--country"]};
        if (o.contains("--mail")) args << "--mail";
        const ProcessResult r = runProcess(kBinDir + "/kirevan-cli", args, home.env);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QFile expected(kFixtures + "/" + fx.file), actual(out);
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
        ASSERT_TRUE(actual.open(QIODevice::ReadOnly));
        const QByteArray want = expected.readAll(), got = actual.readAll();
        if (want != got) {
            // If one page is the beginning of the other, this stops at the shorter length.
            qsizetype at = 0;
            while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
            ADD_FAILURE() << "first difference at byte " << at
                          << "\nreference: " << want.mid(std::max<qsizetype>(0, at - 80), 200).toStdString()
                          << "\nkirevan-cli: " << got.mid(std::max<qsizetype>(0, at - 80), 200).toStdString()
                          << "\n(a change on purpose: change the reference too and run "
                             "scripts/update-calendar-pages.sh)";
        }
    }
}
