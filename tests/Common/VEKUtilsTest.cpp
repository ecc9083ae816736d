#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Common/VEKUtils.h"

TEST(TextRoutines, BlankAppendAndPairs) {
  EXPECT_TRUE(IsBlank(QStringLiteral(" \t\r\n")));
  EXPECT_FALSE(IsBlank(QStringLiteral(" x ")));
  QString list = QStringLiteral("  ");
  AppendWithSep(list, QStringLiteral("a"), QStringLiteral(", "));
  AppendWithSep(list, QStringLiteral("b"), QStringLiteral(", "));
  EXPECT_EQ(list, QStringLiteral("  a, b"));

  EXPECT_EQ(SplitPair(QStringLiteral("A, Anno")).code, QStringLiteral("A"));
  EXPECT_EQ(SplitPair(QStringLiteral("A, Anno")).text, QStringLiteral("Anno"));
  EXPECT_EQ(SplitPair(QStringLiteral("Anno")).code, QString());
  EXPECT_EQ(SplitPair(QStringLiteral("Anno")).text, QStringLiteral("Anno"));
  EXPECT_EQ(SplitPair(QStringLiteral(", ")).text, QString());
  EXPECT_EQ(
      DecodePair(QStringLiteral("a"), {QStringLiteral("C, Ciclo"), QStringLiteral("A, Anno")}),
      QStringLiteral("Anno"));
  EXPECT_EQ(PadLeftTo(QStringLiteral("42"), 7, QLatin1Char('0')), QStringLiteral("0000042"));
  EXPECT_EQ(PadLeftTo(QStringLiteral("123456789"), 7, QLatin1Char('0')), QStringLiteral("1234567"));
  EXPECT_EQ(SplitLines(QStringLiteral("a|b"), QStringLiteral("|")), QStringLiteral("a\r\nb"));
}

TEST(TextRoutines, ReplaceAllNeedsListsOfTheSameLength) {
  EXPECT_EQ(ReplaceAll(QStringLiteral("Aa-aa"), {QStringLiteral("a"), QStringLiteral("-")},
                       {QStringLiteral("b"), QStringLiteral("+")}, rfReplaceAll | rfIgnoreCase),
            QStringLiteral("bb+bb"));
  EXPECT_EQ(ReplaceAll(QStringLiteral("aa"), {QStringLiteral("a")}, {QStringLiteral("b")}, 0),
            QStringLiteral("ba"));
  try {
    ReplaceAll(QStringLiteral("x"), {QStringLiteral("a")}, {});
    FAIL() << "no error";
  } catch (const VekError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("I pattern sono di lunghezza differenti"));
  }
}

TEST(TextRoutines, SafeFileName) {
  const std::pair<const char *, const char *> cases[] = {
      {"Prodotti commerciali", "Prodotticommerciali"},
      {"Sostanze Attive", "SostanzeAttive"},
      {"perché.xls", "perchexls"},
      {" a/b\\c:d*e?f\"g<h>i,j ", "abcdefghij"},
      {"l'uso|prova", "luso_prova"},
      {"più città", "piucittà"},
  };
  for (const auto &[in, out] : cases)
    EXPECT_EQ(SafeFileName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(TextRoutines, IsNumber) {
  const std::pair<const char *, bool> cases[] = {
      {"", false},     {"  ", false},  {"1,5", false}, {" 1.5E3", true}, {"-12", true},
      {"+0.25", true}, {"1e-3", true}, {"abc", false}, {"1.5 ", false},  {"12a", false},
  };
  for (const auto &[in, expected] : cases)
    EXPECT_EQ(IsNumber(QString::fromLatin1(in)), expected) << in;
}

TEST(TextRoutines, TextMatchesSearch) {
  EXPECT_TRUE(TextMatchesSearch(QStringLiteral("rame solf"), QStringLiteral("|SOLFATO DI RAME")));
  EXPECT_FALSE(TextMatchesSearch(QStringLiteral("rame zolfo"), QStringLiteral("|SOLFATO DI RAME")));
  EXPECT_TRUE(TextMatchesSearch(QStringLiteral("12345"), QStringLiteral("|Reg. 12.345")));
  EXPECT_TRUE(TextMatchesSearch(QStringLiteral("  "), QStringLiteral("anything")));
  EXPECT_FALSE(TextMatchesSearch(QStringLiteral("rame  solf"), QStringLiteral("|SOLFATO DI RAME")));
}

TEST(TextRoutines, RecordMatchesSearchUsesVisibleTextFields) {
  MemTable t(QStringLiteral("kPa"));
  t.addField(QStringLiteral("COD"), FieldType::Integer);
  t.addField(QStringLiteral("NOME"), FieldType::String);
  t.addField(QStringLiteral("NASCOSTO"), FieldType::String)->setVisible(false);
  t.addField(QStringLiteral("DOSE"), FieldType::Float);
  t.open();
  t.appendRow({12345, QStringLiteral("Solfato di rame"), QStringLiteral("segreto"), 2.5});
  EXPECT_TRUE(RecordMatchesSearch(QStringLiteral("rame 123"), t));
  EXPECT_FALSE(RecordMatchesSearch(QStringLiteral("segreto"), t));
  EXPECT_FALSE(RecordMatchesSearch(QStringLiteral("2.5"), t, 0));
}

TEST(SqlLiterals, QuotingAndDates) {
  EXPECT_EQ(QuotedStr(QStringLiteral("l'uva")), QStringLiteral("'l''uva'"));
  EXPECT_EQ(QuotedDate(QStringLiteral("31/12/2020")), QStringLiteral("'31-12-2020'"));
  EXPECT_EQ(QuotedDate(QStringLiteral("1/2/2021")), QStringLiteral("'01-02-2021'"));
  EXPECT_THROW(QuotedDate(QStringLiteral("31/02/2020")), VekError);
  EXPECT_THROW(QuotedDate(QStringLiteral("domani")), VekError);
  const QString xs = QuotedXsDate(QDateTime(QDate(2020, 12, 31), QTime(15, 30)));
  EXPECT_TRUE(xs.startsWith(QStringLiteral("'2020-12-31T00:00:00.000"))) << xs.toStdString();
  EXPECT_TRUE(xs.endsWith(QLatin1Char('\'')));
}

TEST(VariantRoutines, NullIsZeroAndBadValuesThrow) {
  EXPECT_EQ(VarToIntZ(QVariant()), 0);
  EXPECT_EQ(VarToIntZ(QStringLiteral(" 7 ")), 7);
  EXPECT_DOUBLE_EQ(VarToFloatZ(QStringLiteral("22,5")), 22.5);
  EXPECT_FALSE(VarToBoolZ(QVariant()));
  EXPECT_TRUE(VarToBoolZ(QStringLiteral("True")));
  EXPECT_THROW(VarToIntZ(QStringLiteral("abc")), VekError);
  EXPECT_THROW(VarToFloatZ(QStringLiteral("x")), VekError);
}

namespace {

// A treatment table whose NOTE handlers record what ran.
struct HandledTable {
  MemTable t{QStringLiteral("tmpAssTratt")};
  QStringList calls;
  HandledTable() {
    t.addField(QStringLiteral("ID"), FieldType::AutoInc);
    Field *note = AddStringField(t, QStringLiteral("NOTE"), 50, QString());
    AddFloatField(t, QStringLiteral("DOSE"), QStringLiteral("Dose"), QStringLiteral("0.00"));
    AddStringField(t, QStringLiteral("NASCOSTO"), 10, QString())->setVisible(false);
    note->onValidate = [this](Field &, const QVariant &v) {
      calls << QStringLiteral("validate ") + v.toString();
      if (v.toString() == QLatin1String("rifiuta")) throw VekError(QStringLiteral("rifiutato"));
    };
    note->onChange = [this](Field &f) { calls << QStringLiteral("change ") + f.asString(); };
    t.open();
    t.appendRow({QVariant(), QStringLiteral("prima"), 1.5, QStringLiteral("h")});
  }
  Field *note() { return t.fieldByName(QStringLiteral("NOTE")); }
};

}  // namespace

TEST(DatasetRoutines, AddedFieldsCarryNamesAndLabels) {
  HandledTable x;
  EXPECT_EQ(x.note()->objectName(), QStringLiteral("tmpAssTrattNOTE"));
  EXPECT_EQ(x.note()->displayLabel(), QStringLiteral("NOTE"));
  EXPECT_TRUE(IsField(x.note()));
  EXPECT_FALSE(IsField(&x.t));
  EXPECT_EQ(x.t.fieldByName(QStringLiteral("DOSE"))->displayText(), QStringLiteral("1,50"));
}

TEST(DatasetRoutines, DuplicateRecord) {
  {
    HandledTable x;
    DuplicateRecord(x.t, false, true, true);  // visible fields, with their handlers
    EXPECT_EQ(x.t.state(), MemTable::State::Insert);
    EXPECT_EQ(x.t.recNo(), 1);  // inserted at the current position
    EXPECT_EQ(x.calls,
              (QStringList{QStringLiteral("validate prima"), QStringLiteral("change prima")}));
    EXPECT_TRUE(x.t.fieldByName(QStringLiteral("NASCOSTO"))->isNull());
    x.t.post();
    EXPECT_EQ(x.t.recordCount(), 2);
    EXPECT_EQ(x.t.recordValue(0, QStringLiteral("DOSE")).toDouble(), 1.5);
    EXPECT_EQ(x.t.recordValue(0, QStringLiteral("ID")).toInt(), 2);  // a new key, not the copy's
  }
  {
    HandledTable x;
    DuplicateRecord(x.t, true, false, false);  // every field, quietly
    EXPECT_TRUE(x.calls.isEmpty());
    EXPECT_EQ(x.t.fieldByName(QStringLiteral("NASCOSTO"))->asString(), QStringLiteral("h"));
    EXPECT_EQ(x.note()->asString(), QStringLiteral("prima"));
  }
}

TEST(DatasetRoutines, SetFieldQuietRestoresHandlersAlsoWhenAssignmentThrows) {
  HandledTable x;
  SetFieldQuiet(x.note(), QStringLiteral("quieta"));
  EXPECT_EQ(x.t.state(), MemTable::State::Edit);
  EXPECT_TRUE(x.calls.isEmpty());

  x.t.setReadOnly(false);
  x.note()->setReadOnly(true);
  EXPECT_THROW(SetFieldQuiet(x.note(), QStringLiteral("x")), VekError);
  x.note()->setReadOnly(false);
  ASSERT_TRUE(x.note()->onValidate && x.note()->onChange);

  EXPECT_THROW(SetFieldValue(x.note(), QStringLiteral("rifiuta")), VekError);
  EXPECT_EQ(x.note()->asString(), QStringLiteral("quieta"));
  SetFieldValue(x.note(), QVariant());
  EXPECT_TRUE(x.note()->isNull());
  PostIfEditing(x.t);
  EXPECT_EQ(x.t.state(), MemTable::State::Browse);
  EmptyMemTable(x.t);
  EXPECT_TRUE(x.t.isOpen());
  EXPECT_EQ(x.t.recordCount(), 0);
}

TEST(FileRoutines, SaveQueryIfRequestedWritesOnceAndOpensTheFile) {
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", home.path().toUtf8());
  QStringList opened;
  SetShellOpenHandler([&](const QString &path) {
    opened << path;
    return true;
  });
  SqlQuery qPr(QStringLiteral("qPr"));
  qPr.setSql({QStringLiteral("select *"), QStringLiteral("from PRODOTTI")});
  bool flag = true;
  EXPECT_TRUE(SaveQueryIfRequested(qPr, QStringLiteral("Prodotti commerciali"), flag));
  EXPECT_FALSE(flag);
  EXPECT_FALSE(SaveQueryIfRequested(qPr, QStringLiteral("Prodotti commerciali"), flag));
  SetShellOpenHandler({});
  qputenv("HOME", oldHome);

  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].startsWith(home.path()));
  EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/Prodotticommerciali.sql")));
  QFile f(opened[0]);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("select *\nfrom PRODOTTI\n"));
}
