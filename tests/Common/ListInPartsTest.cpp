// A long list read in parts: the first part shows in its grid at once, the
// rest follows after the rows shown, and whatever needs the whole list reads
// the rest first. Fixture: an SQLite table of names under a few codes, read
// by code in the order of the names.
#include <gtest/gtest.h>

#include <QCollator>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "Common/GridData.h"
#include "Common/SqlQuery.h"
#include "Common/VekError.h"
#include "support/TestSupport.h"

namespace {

class PartsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = vektest::uniqueConnectionName(QStringLiteral("parts"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("create table T (CODICE text, NOME text, N integer)")));
    // 20 codes, 15 rows each; each code's rows share a name (accents and
    // case as people write them), the codes' order is not the names'.
    const QStringList names{"Zolfo",      "àcaro",    "Rame",         "abamectina",
                            "Boscalid",   "captano",  "Ciflufenamid", "Deltametrina",
                            "Èmamectina", "fosetil",  "Glifosate",    "imazalil",
                            "Lambda",     "mancozeb", "Olio",         "Penconazolo",
                            "quassia",    "spinosad", "Tebuconazolo", "Urea"};
    for (int c = 0; c < names.size(); ++c)
      for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(q.exec(QStringLiteral("insert into T values ('C%1', '%2', %3)")
                               .arg(c, 2, 10, QLatin1Char('0'))
                               .arg(names[c])
                               .arg(i)));
    codes_.clear();
    QSqlQuery order(db);
    ASSERT_TRUE(order.exec(QStringLiteral("select CODICE from T group by CODICE")));
    QList<QPair<QString, QString>> byName;
    for (int c = 0; c < names.size(); ++c)
      byName.append({names[c], QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0'))});
    std::sort(byName.begin(), byName.end(), [](const auto &a, const auto &b) {
      return GridTextCollator().compare(a.first, b.first) < 0;
    });
    for (const auto &entry : byName) codes_ << entry.second;
  }
  void TearDown() override {
    QSqlDatabase::database(name_).close();
    QSqlDatabase::removeDatabase(name_);
  }

  // The list of the codes in `keys`, in parts of those codes.
  void openInParts(SqlQuery &list, const QStringList &keys) {
    list.setSqlText(QStringLiteral("select CODICE, NOME, N from T order by CODICE, N"));
    list.setFirstPartRows(40);
    list.setPartsOfNextOpen({[](const QStringList &codes) {
                               QStringList quoted;
                               for (const QString &code : codes) quoted << "'" + code + "'";
                               return QStringList{
                                   "select CODICE, NOME, N from T where CODICE in (" +
                                   quoted.join(',') + ") order by CODICE, N"};
                             },
                             keys, QStringLiteral("NOME")});
    list.open();
  }

  static QStringList names(const GridData &grid, int rows) {
    QStringList texts;
    for (int row = 0; row < rows; ++row)
      texts << grid.displayText(grid.recordAt(row), 0) + QString::number(row);
    return texts;
  }

  QString name_;
  QStringList codes_;  // by name
};

TEST_F(PartsFixture, TheFirstPartShowsAtOnceAndTheRestFollowsAfterIt) {
  SqlQuery list(QStringLiteral("qParts"), nullptr, name_);
  GridData grid;
  grid.setTable(&list);
  grid.addColumn({.name = "cNOME",
                  .fieldName = "NOME",
                  .footerSummary = {SummaryKind::Count, QStringLiteral("#,0")}});
  grid.addColumn({.name = "cN", .fieldName = "N"});
  grid.sortBy(QStringLiteral("cNOME"), Qt::AscendingOrder);
  openInParts(list, codes_);

  // The first 4 codes (60 rows, past the 40 of a first part): shown at once.
  ASSERT_TRUE(list.isLoading());
  EXPECT_EQ(grid.shownRowCount(), 60);
  EXPECT_EQ(grid.footerText(0), QStringLiteral("60"));
  QList<int> first;
  for (int row = 0; row < 60; ++row) first << grid.recordAt(row);
  // A record read does not need the rest.
  EXPECT_TRUE(codes_.mid(0, 4).contains(list.recordValue(0, QStringLiteral("CODICE")).toString()));
  EXPECT_TRUE(list.isLoading());

  // The event loop reads the rest, part by part, after the rows shown.
  QList<int> appended;
  QObject::connect(&grid, &GridData::rowsAppended,
                   [&appended](int first, int count) { appended << first << count; });
  while (list.isLoading()) QCoreApplication::processEvents();
  EXPECT_EQ(appended, (QList<int>{60, 120, 180, 120}));
  EXPECT_EQ(grid.shownRowCount(), 300);
  EXPECT_EQ(grid.footerText(0), QStringLiteral("300"));
  for (int row = 0; row < 60; ++row) EXPECT_EQ(grid.recordAt(row), first[row]);

  // The order a grid gives the whole list, equal rows in the list's order.
  const QStringList asCome = names(grid, 300);
  grid.sortBy(QStringLiteral("cN"), Qt::AscendingOrder);
  grid.sortBy(QStringLiteral("cNOME"), Qt::AscendingOrder);
  EXPECT_EQ(names(grid, 300), asCome);
  EXPECT_TRUE(asCome.first().startsWith(QStringLiteral("abamectina")));
  EXPECT_TRUE(asCome.last().startsWith(QStringLiteral("Zolfo")));
}

TEST_F(PartsFixture, WhatNeedsTheWholeListReadsTheRestFirst) {
  SqlQuery list(QStringLiteral("qParts"), nullptr, name_);
  const std::vector<std::function<void()>> needsAll{
      [&] { EXPECT_EQ(list.recordCount(), 300); },
      [&] { EXPECT_EQ(list.recordValue(299, QStringLiteral("N")).toInt(), 14); },
      [&] {
        list.last();
        EXPECT_EQ(list.currentRecord(), 299);
      },
      [&] { EXPECT_TRUE(list.locate(QStringLiteral("NOME"), QStringLiteral("Zolfo"))); },
      [&] {
        list.setFilter([](const MemTable &t, int row) { return t.rowValue(row, 2).toInt() == 0; });
        EXPECT_EQ(list.recordCount(), 20);
      },
      [&] {
        // A grid in another order than the parts' orders the whole list.
        GridData grid;
        grid.setTable(&list);
        grid.addColumn({.name = "cN", .fieldName = "N"});
        grid.sortBy(QStringLiteral("cN"), Qt::DescendingOrder);
        EXPECT_EQ(grid.shownRowCount(), 300);
      },
  };
  for (size_t i = 0; i < needsAll.size(); ++i) {
    SCOPED_TRACE(i);
    list.clearFilter();
    openInParts(list, codes_);
    ASSERT_TRUE(list.isLoading());
    needsAll[i]();
    EXPECT_FALSE(list.isLoading());
  }
  // Closing drops what was still to be read.
  openInParts(list, codes_);
  list.close();
  EXPECT_FALSE(list.isLoading());
  EXPECT_EQ(list.recordCount(), 0);
}

TEST_F(PartsFixture, PartsThatComeOutOfTheGridsOrderAreOrderedWhole) {
  SqlQuery list(QStringLiteral("qParts"), nullptr, name_);
  GridData grid;
  grid.setTable(&list);
  grid.addColumn({.name = "cNOME", .fieldName = "NOME"});
  grid.sortBy(QStringLiteral("cNOME"), Qt::AscendingOrder);
  QStringList reversed = codes_;
  std::reverse(reversed.begin(), reversed.end());
  openInParts(list, reversed);
  EXPECT_EQ(grid.shownRowCount(), 60);
  list.completeLoad();
  const QStringList asCome = names(grid, 300);
  EXPECT_TRUE(asCome.first().startsWith(QStringLiteral("abamectina")));
  grid.sortBy(QStringLiteral("cNOME"), Qt::DescendingOrder);
  grid.sortBy(QStringLiteral("cNOME"), Qt::AscendingOrder);
  EXPECT_EQ(names(grid, 300), asCome);
}

TEST_F(PartsFixture, ALaterPartThatFailsKeepsWhatWasReadAndSaysSo) {
  SqlQuery list(QStringLiteral("qParts"), nullptr, name_);
  list.setSqlText(QStringLiteral("select CODICE, NOME, N from T"));
  list.setFirstPartRows(40);
  list.setPartsOfNextOpen({[](const QStringList &codes) {
                             if (codes.size() == 4)
                               return QStringList{"select CODICE, NOME, N from T where 0"};
                             return QStringList{"select CODICE, NOME, N, from T"};
                           },
                           codes_, QStringLiteral("NOME")});
  // The first part has no rows: the next one is read at once, and fails.
  EXPECT_THROW(list.open(), VekError);

  list.setPartsOfNextOpen({[](const QStringList &codes) {
                             if (codes.size() == 4)
                               return QStringList{"select CODICE, NOME, N from T"};
                             return QStringList{"select CODICE, NOME, N, from T"};
                           },
                           codes_, QStringLiteral("NOME")});
  list.open();
  ASSERT_TRUE(list.isLoading());
  QString failure;
  QObject::connect(&list, &MemTable::loadFailed,
                   [&failure](const QString &message) { failure = message; });
  while (list.isLoading()) QCoreApplication::processEvents();
  EXPECT_TRUE(failure.contains(QStringLiteral("errore nella query")));
  EXPECT_EQ(list.recordCount(), 300);
}

TEST_F(PartsFixture, AListReadLaterRunsAfterTheFirstScreenAndReadsTurnByTurn) {
  SqlQuery list(QStringLiteral("qLater"), nullptr, name_);
  list.setSqlText(QStringLiteral("select CODICE, NOME, N from T order by CODICE, N"));
  list.setReadLaterOfNextOpen(100);
  list.open();
  // Open, nothing read yet; the event loop reads 100 rows a turn.
  EXPECT_TRUE(list.isOpen());
  EXPECT_TRUE(list.isLoading());
  EXPECT_EQ(list.loadedRecordCount(), 0);
  QList<int> appended;
  QObject::connect(&list, &MemTable::rowsAppended,
                   [&appended](int first, int count) { appended << first << count; });
  while (list.isLoading()) QCoreApplication::processEvents();
  EXPECT_EQ(appended, (QList<int>{0, 100, 100, 100, 200, 100}));
  EXPECT_EQ(list.recordValue(0, QStringLiteral("CODICE")).toString(), QStringLiteral("C00"));

  // What a part sets off may need the whole list while the part is read.
  list.setReadLaterOfNextOpen(100);
  list.open();
  int counted = -1;
  const auto connection = QObject::connect(&list, &MemTable::rowsAppended, [&] {
    if (counted < 0) counted = list.recordCount();
  });
  EXPECT_EQ(list.recordValue(150, QStringLiteral("N")).toInt(), 0);
  EXPECT_EQ(counted, 300);
  EXPECT_FALSE(list.isLoading());
  QObject::disconnect(connection);

  // Only the next open reads later; a statement that cannot run fails the
  // open, as a list read at once does.
  list.open();
  EXPECT_FALSE(list.isLoading());
  EXPECT_EQ(list.loadedRecordCount(), 300);
  list.setSqlText(QStringLiteral("select CODICE, from T"));
  list.setReadLaterOfNextOpen(100);
  EXPECT_THROW(list.open(), VekError);
}

}  // namespace
