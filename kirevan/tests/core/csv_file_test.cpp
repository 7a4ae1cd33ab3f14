// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/csv_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/test_printers.h"

using namespace kirevan;

// Checks how semicolon-separated text becomes rows of fields, first from strings in memory and
// then through a file on disk. The table compares whole lists of rows, so a lost empty field or an
// extra row fails just as a wrong character does.
TEST(CsvFile, FieldsQuotesAndLineEnds) {
    struct Case {
        const char* text;
        QList<QStringList> rows;
    };
    const Case cases[] = {
        {"a;b;c\r\n", {{"a", "b", "c"}}},
        {"a;b\nc;d", {{"a", "b"}, {"c", "d"}}},                     // LF alone, no final line end
        {"\r\n\r\nx\r\n\r\n", {{"x"}}},                             // empty lines are skipped
        {"\"Bhaktapur; Nepal\";NP", {{"Bhaktapur; Nepal", "NP"}}},  // ";" inside quotes
        {"\"Say \"\"hi\"\"\";2", {{"Say \"hi\"", "2"}}},            // doubled quote
        {"a;;\r\n", {{"a", "", ""}}},                               // empty fields kept
        {"\"\";\"\"", {{"", ""}}},
        {"Reykjav\xc3\xadk;IS", {{QString::fromUtf8("Reykjav\xc3\xadk"), "IS"}}},
        {"\"unterminated;x", {{"unterminated;x"}}},  // a broken quote ends with the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseCsv(QString::fromUtf8(c.text)), c.rows);
    }
}

TEST(CsvFile, AMissingOrUnreadableFileIsAnEmptyList) {
    QTemporaryDir dir;
    EXPECT_TRUE(readCsvFile(dir.filePath("missing.csv")).isEmpty());
    EXPECT_TRUE(readCsvFile(dir.path()).isEmpty());  // a folder

    // Written with a CR LF end and read back as one row: the line end must neither stay in the
    // last field nor add an empty row after it.
    QFile f(dir.filePath("list.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Auroville;IN;12N0;79E48\r\n");
    f.close();
    EXPECT_EQ(readCsvFile(f.fileName()), (QList<QStringList>{{"Auroville", "IN", "12N0", "79E48"}}));
}
