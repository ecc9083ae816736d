// The semicolon-separated text of the exports: header, Italian numbers and
// dates, hidden fields left out, fields that would split a row quoted, the
// byte-order mark, and a file that cannot be written.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Common/MemTable.h"
#include "Common/VekError.h"
#include "reports/CsvWriter.h"

namespace {

struct CsvTable {
  CsvTable() {
    table.addField(QStringLiteral("KEY"), FieldType::String, 8)->setVisible(false);
    table.addField(QStringLiteral("NOME"), FieldType::String, 50)
        ->setDisplayLabel(QStringLiteral("Nome Avversità "));
    table.addField(QStringLiteral("N"), FieldType::Integer);
    table.addField(QStringLiteral("Q"), FieldType::Float);
    table.addField(QStringLiteral("D"), FieldType::Date);
    table.addField(QStringLiteral("T"), FieldType::DateTime);
    table.addField(QStringLiteral("B"), FieldType::Boolean);
    table.open();
  }
  MemTable table{QStringLiteral("k")};
};

TEST(CsvWriter, HeaderNumbersDatesAndQuoting) {
  CsvTable t;
  t.table.appendRow({"1", "Rame; zolfo", 1234567, 1234.5, QDate(2024, 3, 5),
                     QDateTime(QDate(2024, 3, 5), QTime(8, 7)), true});
  t.table.appendRow({"2", "Olio \"bianco\"", 0, 0.125, QVariant(), QVariant(), false});
  t.table.appendRow({"3", "riga\nseconda", QVariant(), 1.5, QVariant(), QVariant(), QVariant()});
  t.table.appendRow({"4", "Àcaro, d'inverno", -12, QVariant(), QVariant(), QVariant(), QVariant()});
  const QStringList lines = CsvTableText(t.table).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[0], QStringLiteral("Nome Avversità ;N;Q;D;T;B"));
  EXPECT_EQ(lines[1],
            QStringLiteral("\"Rame; zolfo\";1.234.567;1.234,50;05/03/2024;05/03/2024 08:07;true"));
  EXPECT_EQ(lines[2], QStringLiteral("\"Olio \"\"bianco\"\"\";0;0,125;;;false"));
  EXPECT_EQ(lines[3], QStringLiteral("\"riga\nseconda\";;1,50;;;"));
  EXPECT_EQ(lines[4], QStringLiteral("Àcaro, d'inverno;-12;;;;"));
  EXPECT_EQ(lines[5], QString());
}

TEST(CsvWriter, FileIsUtf8WithByteOrderMarkAndUnwritableFilesFail) {
  CsvTable t;
  t.table.appendRow({"1", "Pèsca", 1, 1.0, QVariant(), QVariant(), QVariant()});
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("x.csv"));
  QFile::remove(path);
  {
    QFile old(path);  // a longer file before: replaced, not overwritten in part
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(4000, 'x'));
  }
  WriteCsvTable(t.table, path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), CsvTableText(t.table));
  EXPECT_TRUE(QString::fromUtf8(bytes).contains(QStringLiteral("Pèsca;1;1,00")));
  EXPECT_THROW(WriteCsvTable(t.table, QStringLiteral("/nonexistent-folder/x.csv")), VekError);
}

}  // namespace
