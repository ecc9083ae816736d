// The filter mechanism shared by the archive pages: composition of the
// statement from the kept base statement, status text, the empty-filter
// rule, and the run that saves the statement when asked.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "Common/VEKUtils.h"
#include "data/PageFilter.h"
#include "support/TestSupport.h"

namespace {

const QStringList kBase{QStringLiteral("select"), QStringLiteral("x.A"),
                        QStringLiteral("/*CAMPI_PV*/"), QStringLiteral("from X x")};

}  // namespace

TEST(PageFilter, ComposesBaseJoinsConditionsPageConditionsAndClosing) {
  PageFilter filter(kBase);
  filter.addCondition(QStringLiteral("x.A = 'a'"));
  filter.addCondition(QStringLiteral("exists (select * from Y where Y.A = x.A"));
  filter.addCondition(QStringLiteral(" Y.B = 1 )"));
  filter.addPageCondition(QStringLiteral("Coalesce(x.R, 0) = 0"));
  const QStringList statement =
      filter.statement({{QStringLiteral("/*CAMPI_PV*/"), QStringLiteral(", 1 as N")}},
                       {QStringLiteral("left join Z z on"), QStringLiteral("  z.A = x.A")},
                       {QStringLiteral("order by x.A")});
  const QStringList expected{QStringLiteral("select"),
                             QStringLiteral("x.A"),
                             QStringLiteral(", 1 as N"),
                             QStringLiteral("from X x"),
                             QStringLiteral("left join Z z on"),
                             QStringLiteral("  z.A = x.A"),
                             QStringLiteral("where 1 = 1"),
                             QStringLiteral(" and x.A = 'a'"),
                             QStringLiteral(" and exists (select * from Y where Y.A = x.A"),
                             QStringLiteral(" and  Y.B = 1 )"),
                             QStringLiteral(" and Coalesce(x.R, 0) = 0"),
                             QStringLiteral("order by x.A")};
  EXPECT_EQ(statement, expected);
  // The base statement is kept unchanged for the next run.
  EXPECT_EQ(filter.baseStatement(), kBase);
}

TEST(PageFilter, PageConditionsDoNotCountAsAFilter) {
  PageFilter filter(kBase);
  filter.addPageCondition(QStringLiteral("Pr.IN_VENDITA = 1"));
  EXPECT_FALSE(filter.hasConditions());
  EXPECT_EQ(PageFilter::NoFilterMessage(), QStringLiteral("Selezionare almeno un filtro."));
  filter.addCondition(QStringLiteral("x.A = 1"));
  EXPECT_TRUE(filter.hasConditions());
  filter.clear();
  EXPECT_FALSE(filter.hasConditions());
  EXPECT_TRUE(filter.pageConditions().isEmpty());
}

TEST(PageFilter, StatusTextJoinsDescriptionsInOrder) {
  PageFilter filter;
  filter.addDescription(QStringLiteral("Vite"));
  filter.addDescription(QStringLiteral("in serra"));
  EXPECT_EQ(filter.statusText(), QStringLiteral("Filtro applicato: Vite, in serra"));
}

TEST(PageFilter, OnlyTheFirstOccurrenceOfAMarkerIsReplaced) {
  const QStringList lines = PageFilter::ReplaceMarkers(
      {QStringLiteral("a /*M*/ b"), QStringLiteral("/*M*/")}, {{QStringLiteral("/*M*/"), "X"}});
  EXPECT_EQ(lines, (QStringList{QStringLiteral("a X b"), QStringLiteral("/*M*/")}));
}

class OpenFilteredQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = vektest::uniqueConnectionName(QStringLiteral("pagefilter"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    SetShellOpenHandler([this](const QString &path) {
      opened_ << path;
      return true;
    });
  }
  void TearDown() override {
    SetShellOpenHandler({});
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
  }
  QString name_;
  QStringList opened_;
};

TEST_F(OpenFilteredQueryTest, SavesTheStatementOnceWhenAskedAndOpens) {
  SqlQuery query(QStringLiteral("qX"), nullptr, name_);
  bool saveFlag = true;
  const QStringList statement{QStringLiteral("select 1 as N"), QStringLiteral("where 1 = 1")};
  OpenFilteredQuery(query, statement, QStringLiteral("Prodotti"), saveFlag);
  EXPECT_FALSE(saveFlag);
  EXPECT_TRUE(query.isOpen());
  EXPECT_EQ(query.recordCount(), 1);
  ASSERT_EQ(opened_.size(), 1);
  QFile saved(opened_.first());
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(saved.readAll()).contains(QStringLiteral("select 1 as N")));
  saved.remove();

  OpenFilteredQuery(query, statement, QStringLiteral("Prodotti"), saveFlag);
  EXPECT_EQ(opened_.size(), 1);  // the flag was cleared by the first run
}

TEST(DiagnosticSqlLines, TheComposedStatementIsACommentAboveTheOneThatRuns) {
  const QStringList runs{QStringLiteral("select 1 as N"), QStringLiteral("where 2 = 2")};
  EXPECT_EQ(DiagnosticSqlLines({}, runs), runs);
  EXPECT_EQ(DiagnosticSqlLines(runs, runs), runs);
  EXPECT_EQ(DiagnosticSqlLines({QStringLiteral("select dbo.F(x)"),
                                QStringLiteral("where a = 'riga\nseconda' and b = 'True'")},
                               runs),
            (QStringList{QStringLiteral("-- Istruzione composta dal filtro:"),
                         QStringLiteral("-- select dbo.F(x)"), QStringLiteral("-- where a = 'riga"),
                         QStringLiteral("-- seconda' and b = 'True'"),
                         QStringLiteral("-- Istruzione eseguita:"), QStringLiteral("select 1 as N"),
                         QStringLiteral("where 2 = 2")}));
}

TEST_F(OpenFilteredQueryTest, TheSavedFileShowsTheComposedStatementAndRuns) {
  SqlQuery query(QStringLiteral("qX"), nullptr, name_);
  bool saveFlag = true;
  const QStringList runs{QStringLiteral("select 1 as N")};
  OpenFilteredQuery(query, runs, QStringLiteral("PrincipiAttivi"), saveFlag, true,
                    {QStringLiteral("select dbo.UNO() as N")});
  EXPECT_TRUE(saveFlag);  // kept
  EXPECT_EQ(query.recordCount(), 1);
  ASSERT_EQ(opened_.size(), 1);
  QFile saved(opened_.first());
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(saved.readAll()),
            QStringLiteral("-- Istruzione composta dal filtro:\n-- select dbo.UNO() as N\n"
                           "-- Istruzione eseguita:\nselect 1 as N\n"));
  saved.remove();
  // The file runs as it is.
  QSqlQuery again(QSqlDatabase::database(name_));
  EXPECT_TRUE(again.exec(
      DiagnosticSqlLines({QStringLiteral("select dbo.UNO() as N")}, runs).join(QLatin1Char('\n'))));
}

TEST_F(OpenFilteredQueryTest, AFailingStatementLeavesTheQueryClosed) {
  SqlQuery query(QStringLiteral("qX"), nullptr, name_);
  bool saveFlag = false;
  OpenFilteredQuery(query, {QStringLiteral("select 1 as N")}, QStringLiteral("Prodotti"), saveFlag);
  EXPECT_THROW(OpenFilteredQuery(query, {QStringLiteral("select * from MISSING")},
                                 QStringLiteral("Prodotti"), saveFlag),
               VekError);
  EXPECT_FALSE(query.isOpen());
}
