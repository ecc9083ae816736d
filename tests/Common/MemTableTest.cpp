/*
 * Drives MemTable through editing, ordering, filtering, searching and bulk loading, and SqlQuery
 * through the same record interface on an in-memory SQLite table. Two structs supply the data:
 * Treatments, whose add() goes through append, setValue and post, and CountedList, which loads its
 * rows in bulk and counts how often its calculated functions run. Both declare their fields before
 * open(). Setting a field needs a state that allows it, entered by edit, insert, append or setKey
 * and left by post, cancel or a search.
 */
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "Common/SqlQuery.h"
#include "Common/VekError.h"
#include "support/TestSupport.h"

namespace {

// A table of treatments with a code, a name and a calculated label.
struct Treatments {
  MemTable t{QStringLiteral("tmpTratt")};
  Treatments() {
    t.addField(QStringLiteral("COD"), FieldType::Integer);
    t.addField(QStringLiteral("NOME"), FieldType::String, 10);
    // The label is field 2 and is built from fields 0 and 1 of the same row, so code 2 with name
    // Zolfo reads 2-Zolfo.
    t.addCalculatedField(QStringLiteral("Etichetta"), FieldType::String,
                         [](const MemTable &m, int row) {
                           return QVariant(m.rowValue(row, 0).toString() + QLatin1Char('-') +
                                           m.rowValue(row, 1).toString());
                         });
    t.open();
  }
  void add(int cod, const QString &nome) {
    t.append();
    // Field names are found whatever their case: cod is the field declared as COD.
    t.fieldByName(QStringLiteral("cod"))->setValue(cod);
    t.fieldByName(QStringLiteral("NOME"))->setValue(nome);
    t.post();
  }
  // recordValue counts records as they are shown, so this list reflects both the order and the
  // filter; the callbacks use rowValue, which also reaches rows that a filter hides.
  QStringList names() const {
    QStringList out;
    for (int r = 0; r < t.recordCount(); ++r) out << t.recordValue(r, 1).toString();
    return out;
  }
};

}  // namespace

TEST(MemTable, EditingStatesPostAndCancel) {
  Treatments x;
  x.add(1, QStringLiteral("Rame"));
  x.add(2, QStringLiteral("Zolfo"));
  EXPECT_EQ(x.t.recordValue(1, QStringLiteral("Etichetta")).toString(), QStringLiteral("2-Zolfo"));

  x.t.first();
  x.t.edit();
  x.t.fieldByName(QStringLiteral("NOME"))->setValue(QStringLiteral("Poltiglia bordolese"));
  // Wider than the declared 10 characters, and kept whole.
  EXPECT_EQ(x.t.fieldByName(QStringLiteral("NOME"))->asString(),
            QStringLiteral("Poltiglia bordolese"));
  x.t.cancel();
  EXPECT_EQ(x.names(), (QStringList{QStringLiteral("Rame"), QStringLiteral("Zolfo")}));

  x.t.insert();  // before the current (first) record
  // The new record counts as soon as it is inserted, before any post, and cancel takes it away
  // again: 2, 3, 2.
  EXPECT_EQ(x.t.recordCount(), 3);
  x.t.cancel();
  EXPECT_EQ(x.t.recordCount(), 2);
  EXPECT_EQ(x.t.state(), MemTable::State::Browse);

  x.t.last();
  // The cursor is on Zolfo, so the new record goes between Rame and Zolfo.
  x.t.insert();
  x.t.fieldByName(QStringLiteral("NOME"))->setValue(QStringLiteral("Mezzo"));
  x.t.next();  // moving posts
  EXPECT_EQ(x.names(), (QStringList{QStringLiteral("Rame"), QStringLiteral("Mezzo"),
                                    QStringLiteral("Zolfo")}));
  // The move has posted the record and the table is browsing, a state in which no field may be
  // set.
  EXPECT_THROW(x.t.fieldByName(QStringLiteral("NOME"))->setValue(QStringLiteral("x")), VekError);
  // Without this the next two calls would throw for the state alone; now one must fail for a text
  // that is not a number, the other because a calculated field cannot be set this way.
  x.t.edit();
  EXPECT_THROW(x.t.fieldByName(QStringLiteral("COD"))->setValue(QStringLiteral("abc")), VekError);
  EXPECT_THROW(x.t.fieldByName(QStringLiteral("Etichetta"))->setValue(QStringLiteral("x")),
               VekError);
  // An unknown name throws instead of giving a null pointer, which is why callers use the result
  // unchecked.
  EXPECT_THROW(x.t.fieldByName(QStringLiteral("manca")), VekError);
}

TEST(MemTable, SortOrderIsKeptOnInsertAndFilterHidesRows) {
  Treatments x;
  // The order is set while the table is empty, so each post has to put its record in the right
  // place.
  x.t.setSortOrder({QStringLiteral("NOME")});
  x.add(1, QStringLiteral("zolfo"));
  x.add(2, QStringLiteral("Acido"));
  x.add(3, QStringLiteral("Rame"));
  EXPECT_EQ(x.names(), (QStringList{QStringLiteral("Acido"), QStringLiteral("Rame"),
                                    QStringLiteral("zolfo")}));
  EXPECT_EQ(x.t.fieldByName(QStringLiteral("COD"))->asInteger(), 3);  // cursor follows the row

  // The filter returns true for the rows to show; this one hides Acido, code 2.
  x.t.setFilter([](const MemTable &m, int row) { return m.rowValue(row, 0).toInt() != 2; });
  EXPECT_EQ(x.names(), (QStringList{QStringLiteral("Rame"), QStringLiteral("zolfo")}));
  // The third argument makes the search ignore case, so ZOLFO finds zolfo.
  EXPECT_TRUE(x.t.locate(QStringLiteral("NOME"), QStringLiteral("ZOLFO"), true));
  // recNo counts from 1 among the shown records: Rame is 1 and zolfo 2, with Acido left out.
  EXPECT_EQ(x.t.recNo(), 2);
  x.t.remove();
  EXPECT_EQ(x.names(), QStringList{QStringLiteral("Rame")});
  // The hidden Acido comes back, while zolfo, the current record when remove() ran, is gone for
  // good.
  x.t.clearFilter();
  EXPECT_EQ(x.names(), (QStringList{QStringLiteral("Acido"), QStringLiteral("Rame")}));

  // After setKey() the values set are what to search for and change no record; gotoKey() then
  // moves the cursor to the match, here code 3.
  x.t.setKey();
  x.t.fieldByName(QStringLiteral("COD"))->setValue(3);
  EXPECT_TRUE(x.t.gotoKey());
  EXPECT_EQ(x.t.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Rame"));
}

TEST(MemTable, CursorWalk) {
  Treatments x;
  x.t.first();
  // On an empty table eof() is true straight after first(), so a loop like the one below does not
  // run at all.
  EXPECT_TRUE(x.t.eof());
  x.add(1, QStringLiteral("a"));
  x.add(2, QStringLiteral("b"));
  QStringList seen;
  // eof() turns true only when next() goes past the last record, so b is still visited.
  for (x.t.first(); !x.t.eof(); x.t.next()) seen << x.t.field(1)->asString();
  EXPECT_EQ(seen, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(SqlQuery, LoadsRowsAndKeepsCalculatedFieldsAcrossStatements) {
  // Qt keeps connections by name for the whole process, so each test takes a name of its own.
  const QString conn = vektest::uniqueConnectionName(QStringLiteral("memtable"));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("create table P (COD text, NOME text, DOSE real)")));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into P values ('01', 'Uno', 1.5), ('02', null, 2)")));

    SqlQuery qPr(QStringLiteral("qPr"), nullptr, conn);
    // This field is added before any statement has run, so its function looks NOME up by name: the
    // position is not known yet.
    qPr.addCalculatedField(
        QStringLiteral("NomeD"), FieldType::String, [](const MemTable &m, int row) {
          return QVariant(m.rowValue(row, QStringLiteral("NOME")).toString() + QStringLiteral("!"));
        });
    // The translator is static and serves every SqlQuery. It strips the dbo. prefix, which SQLite
    // would take for the name of an attached database.
    SqlQuery::setTranslator([](const QString &sql, const QSqlDatabase &) {
      return QString(sql).replace(QStringLiteral("dbo."), QString());
    });
    qPr.setSqlText(QStringLiteral("select COD, NOME, DOSE\nfrom dbo.P\norder by COD"));
    qPr.open();
    // Cleared at once, or the statements of later queries and tests would be rewritten too.
    SqlQuery::setTranslator({});
    ASSERT_EQ(qPr.recordCount(), 2);
    EXPECT_EQ(qPr.fieldByName(QStringLiteral("NomeD"))->asString(), QStringLiteral("Uno!"));
    // The display text has a decimal comma, so 1.5 shows as 1,5.
    EXPECT_EQ(qPr.fieldByName(QStringLiteral("DOSE"))->displayText(), QStringLiteral("1,5"));
    // A database null stays null and does not turn into an empty text.
    EXPECT_TRUE(qPr.recordValue(1, QStringLiteral("NOME")).isNull());

    qPr.setSqlText(QStringLiteral("select NOME, COD from P"));
    qPr.open();
    // The second statement has no DOSE, so that field goes; COD and NOME keep their earlier places
    // although the select names them the other way round.
    EXPECT_EQ(qPr.fieldNames(), (QStringList{QStringLiteral("NomeD"), QStringLiteral("COD"),
                                             QStringLiteral("NOME")}));

    qPr.setSqlText(QStringLiteral("select nothing from nowhere"));
    EXPECT_THROW(qPr.open(), VekError);
  }
  // Called after the inner block, when the query objects and the database handle are gone; Qt
  // warns about a connection still in use otherwise.
  QSqlDatabase::removeDatabase(conn);
}

TEST(MemTable, BulkAppendKeepsTheOrderOfOneByOneInserts) {
  const std::vector<MemTable::Row> rows = {{3, "c"}, {1, "a1"}, {2, "b"}, {1, "a2"}, {3, "c2"}};
  Treatments single, bulk;
  for (Treatments *x : {&single, &bulk}) {
    x->t.setSortOrder({QStringLiteral("COD")});
    // One row is there before the others, so the bulk load has to merge with existing rows and not
    // just sort its own.
    x->t.appendRow({2, "first"});
  }
  for (const auto &row : rows) single.t.appendRow(row);
  bulk.t.appendRows(rows);
  EXPECT_EQ(bulk.names(), single.names());
  // Rows with equal codes stay in order of arrival: a1 before a2, first before b, c before c2.
  EXPECT_EQ(bulk.names(), (QStringList{"a1", "a2", "first", "b", "c", "c2"}));
  // The rows were given without their label, field 2, which is still calculated for bulk rows.
  EXPECT_EQ(bulk.t.recordValue(0, 2).toString(), QStringLiteral("1-a1"));
}

// A declared width is a display hint: every way a value enters a table
// keeps it whole, so a name wider than its field is still found.
TEST(MemTable, ValuesWiderThanTheDeclaredSizeAreKeptWhole) {
  const QString conn = vektest::uniqueConnectionName(QStringLiteral("widths"));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("create table P (NOME varchar(50))")));
    // Exactly the declared width, one character more, and far more.
    for (const int length : {50, 51, 120}) {
      // Five characters of prefix, length - 6 times x and a closing Z: for 50 that is 5 + 44 + 1.
      // A shortened value would lose the Z.
      const QString name = QStringLiteral("Nome ") + QString(length - 6, u'x') + u'Z';
      ASSERT_EQ(name.size(), length);
      // Emptied on each turn, so record 0 of the query is the name of the current length.
      ASSERT_TRUE(q.exec(QStringLiteral("delete from P")));
      ASSERT_TRUE(q.exec(QStringLiteral("insert into P values ('%1')").arg(name)));

      MemTable edited(QStringLiteral("kEdit"));
      edited.addField(QStringLiteral("NOME"), FieldType::String, 50);
      edited.open();
      edited.append();
      edited.fieldByName(QStringLiteral("NOME"))->setValue(name);
      edited.post();
      MemTable appended(QStringLiteral("kRow"));
      appended.addField(QStringLiteral("NOME"), FieldType::String, 50);
      appended.open();
      appended.appendRow({name});
      MemTable bulk(QStringLiteral("kBulk"));
      bulk.addField(QStringLiteral("NOME"), FieldType::String, 50);
      bulk.open();
      bulk.appendRows({{name}, {QStringLiteral("altro")}});
      SqlQuery loaded(QStringLiteral("qNomi"), nullptr, conn);
      // Declared before the open, so the column of the statement is loaded into a field that
      // already has a size of 50.
      loaded.addField(QStringLiteral("NOME"), FieldType::String, 50);
      loaded.setSqlText(QStringLiteral("select NOME from P"));
      loaded.open();

      // The cast gives the list a single element type; a SqlQuery is used here as the MemTable it
      // derives from.
      for (MemTable *t : {&edited, &appended, &bulk, static_cast<MemTable *>(&loaded)}) {
        const std::string where = t->objectName().toStdString() + " " + std::to_string(length);
        ASSERT_GE(t->recordCount(), 1) << where;
        EXPECT_EQ(t->recordValue(0, QStringLiteral("NOME")).toString(), name) << where;
        EXPECT_TRUE(t->locate(QStringLiteral("NOME"), name)) << where;
        t->setKey();
        // The search value goes through setValue as well, so it too must stay whole or gotoKey()
        // would not match the stored name.
        t->fieldByName(QStringLiteral("NOME"))->setValue(name);
        EXPECT_TRUE(t->gotoKey()) << where;
        EXPECT_EQ(t->fieldByName(QStringLiteral("NOME"))->asString(), name) << where;
      }
    }
  }
  QSqlDatabase::removeDatabase(conn);
}

namespace {

// A bulk-loaded list whose calculated label counts how many rows it was
// computed for, and reads a suffix that the test changes.
struct CountedList {
  MemTable t{QStringLiteral("tmpLista")};
  int computed = 0;
  int doubled = 0;
  QString suffix = QStringLiteral("!");
  explicit CountedList(int rows) {
    t.addField(QStringLiteral("COD"), FieldType::Integer);
    // The function holds this and reads the suffix when it runs, so a label shows the suffix of
    // the moment it was computed, not of the load.
    t.addCalculatedField(QStringLiteral("Etichetta"), FieldType::String,
                         [this](const MemTable &m, int row) {
                           ++computed;
                           return QVariant(m.rowValue(row, 0).toString() + suffix);
                         });
    // Reads the label computed before it in the same row.
    t.addCalculatedField(QStringLiteral("Doppia"), FieldType::String,
                         [this](const MemTable &m, int row) {
                           ++doubled;
                           return QVariant(m.rowValue(row, 1).toString().repeated(2));
                         });
    t.open();
    std::vector<MemTable::Row> values;
    // Codes run downwards: with 1000 rows, record 0 has code 1000 and record 2 has 998. Only COD
    // is given, so both labels are left to be calculated.
    for (int i = 0; i < rows; ++i) values.push_back({rows - i});
    t.appendRows(values);
  }
};

}  // namespace

TEST(MemTable, CalculatedFieldsOfALoadedListAreComputedForTheRowsRead) {
  CountedList list(1000);
  EXPECT_EQ(list.computed, 0);
  // Rows are counted here, not fields: there are two calculated fields but 1000 pending.
  EXPECT_EQ(list.t.pendingCalculations(), 1000);
  // Plain fields need no calculation.
  for (int r = 0; r < 1000; ++r) list.t.recordValue(r, 0);
  EXPECT_EQ(list.computed, 0);
  // Doppia reads Etichetta, so asking for it computes both: 998! first, then its double.
  EXPECT_EQ(list.t.recordValue(2, QStringLiteral("Doppia")).toString(), QStringLiteral("998!998!"));
  EXPECT_EQ(list.t.recordValue(2, QStringLiteral("Etichetta")).toString(), QStringLiteral("998!"));
  // The label computed for Doppia was kept, so the direct read ran nothing again.
  EXPECT_EQ(list.computed, 1);
  EXPECT_EQ(list.t.pendingCalculations(), 999);
}

TEST(MemTable, AnOrderFilterOrSearchByACalculatedFieldComputesThatFieldOnEveryRow) {
  const std::vector<std::function<void(MemTable &)>> uses = {
      [](MemTable &t) { t.setSortOrder({QStringLiteral("Etichetta")}); },
      [](MemTable &t) {
        t.setFilter([](const MemTable &m, int row) {
          return m.rowValue(row, QStringLiteral("Etichetta")).toString().startsWith('1');
        });
      },
      [](MemTable &t) { t.locate(QStringLiteral("Etichetta"), QStringLiteral("nessuna")); },
  };
  for (size_t i = 0; i < uses.size(); ++i) {
    // A new list for each use, so the counters start from zero.
    CountedList list(50);
    uses[i](list.t);
    // All three uses need the label of every row; the search does because it looks for a text that
    // no row has.
    EXPECT_EQ(list.computed, 50) << "use " << i;
    // The other calculated field waits for its own first read.
    EXPECT_EQ(list.doubled, 0) << "use " << i;
    EXPECT_EQ(list.t.recordValue(0, QStringLiteral("Doppia")).toString().size(),
              2 * list.t.recordValue(0, QStringLiteral("Etichetta")).toString().size())
        << "use " << i;
    // Reading Doppia used the labels already computed and did not run their function again.
    EXPECT_EQ(list.computed, 50) << "use " << i;
  }
  CountedList sorted(50);
  sorted.t.setSortOrder({QStringLiteral("Etichetta")});
  EXPECT_EQ(sorted.t.recordValue(0, QStringLiteral("Etichetta")).toString(), QStringLiteral("1!"));
  // The labels sort as text, so 10! follows 1! and comes before 2!.
  EXPECT_EQ(sorted.t.recordValue(1, QStringLiteral("Etichetta")).toString(), QStringLiteral("10!"));
}

TEST(MemTable, ValuesSetOrComputedStayUntilTheFieldsAreRefreshed) {
  // The codes are 3, 2 and 1 for rows 0, 1 and 2.
  CountedList list(3);
  // A value set on a row not computed yet is not overwritten by its
  // computation.
  list.t.setCalcValue(0, QStringLiteral("Doppia"), QStringLiteral("fissa"));
  EXPECT_EQ(list.t.rowValue(0, QStringLiteral("Doppia")).toString(), QStringLiteral("fissa"));
  // Rows computed before a change keep their values; calculateAll computes
  // the rest before it.
  list.t.rowValue(1, QStringLiteral("Etichetta"));
  list.t.calculateAll();
  list.suffix = QStringLiteral("?");
  // Row 2 was computed by calculateAll() while the suffix was still an exclamation mark; left
  // pending, it would read 1? here.
  EXPECT_EQ(list.t.rowValue(2, QStringLiteral("Etichetta")).toString(), QStringLiteral("1!"));
  // A refresh computes every row again with what its functions read now.
  list.t.refreshCalculated();
  EXPECT_EQ(list.t.rowValue(2, QStringLiteral("Etichetta")).toString(), QStringLiteral("1?"));
  // The refresh also replaces the value set by hand: fissa in row 0 gives way to the computed
  // 3?3?.
  EXPECT_EQ(list.t.rowValues(0).at(2).toString(), QStringLiteral("3?3?"));
}
