// The discipline filter composes the rule list, its descriptions and the
// two treatment-count statements in the order and the texts of its rules.
#include <gtest/gtest.h>

#include "disciplines/DisciplineFilterComposer.h"
#include "disciplines/DisciplineQueries.h"

namespace {

DisciplineFilterState lombardy() {
  DisciplineFilterState s;
  s.regionCodes = {QStringLiteral("03")};
  s.regionNames = {QStringLiteral("Lombardia")};
  return s;
}

QStringList tail(const QStringList &lines, const QStringList &base) {
  return lines.mid(base.size());
}

struct Case {
  const char *name;
  std::function<void(DisciplineFilterState &)> set;
  QStringList listLines;  // after the base statement
  QString status;
  QStringList countLines;
  QStringList groupLines;
};

}  // namespace

TEST(DisciplineFilterComposer, ComposesTheListAndBothCountsForEachFilter) {
  const QString order =
      QStringLiteral("order by r.DECODIFICA, cd.DECODIFICA, ti.DECODIFICA, a.NOME_ITA");
  const std::vector<Case> cases = {
      {"crop in one region",
       [](DisciplineFilterState &s) {
         s.cbColtura_Disc = {QStringLiteral("CD0001"), QStringLiteral("Melo")};
       },
       {QStringLiteral("where 1=1"), QStringLiteral(" and d.COD_COLT_DISC = 'CD0001'"),
        QStringLiteral(" and d.COD_REGIONE in ('03')"), order},
       QStringLiteral("Filtro applicato: Melo, Lombardia"),
       {QStringLiteral("where d.COD_REGIONE in ('03')"),
        QStringLiteral(" and d.COD_COLT_DISC = 'CD0001'")},
       {QStringLiteral("where d.COD_REGIONE in ('03')"),
        QStringLiteral(" and d.COD_COLT_DISC = 'CD0001'")}},
      {"every control, two regions",
       [](DisciplineFilterState &s) {
         s.cbColtura_Disc = {QStringLiteral("CD0001"), QStringLiteral("Melo")};
         s.cbTipoInt_Disc = {QStringLiteral("DIF"), QStringLiteral("Difesa")};
         s.CodAvversitaDisc = QStringLiteral("AC0003");
         s.edAvversitaDisc = QStringLiteral("Carpocapsa");
         s.cbSostAtt1_Disc = {QStringLiteral("SA0035"), QStringLiteral("Emamectina benzoato")};
         s.cbSostAtt2_Disc = {QStringLiteral("SA0032"), QStringLiteral("Clorantraniliprole")};
         s.cbSostAtt3_Disc = {QStringLiteral("SA'9"), QStringLiteral("Prova")};
         s.regionCodes << QStringLiteral("08");
         s.regionNames << QStringLiteral("Emilia-Romagna");
       },
       {QStringLiteral("where 1=1"), QStringLiteral(" and d.COD_COLT_DISC = 'CD0001'"),
        QStringLiteral(" and a.COD_TIPO_INT = 'DIF'"),
        QStringLiteral(" and d.COD_AVVERSITA = 'AC0003'"),
        QStringLiteral(
            " and (d.CODICE_PA1 = 'SA0035' or d.CODICE_PA2 = 'SA0035' or d.CODICE_PA3 = 'SA0035')"),
        QStringLiteral(
            " and (d.CODICE_PA1 = 'SA0032' or d.CODICE_PA2 = 'SA0032' or d.CODICE_PA3 = 'SA0032')"),
        QStringLiteral(
            " and (d.CODICE_PA1 = 'SA''9' or d.CODICE_PA2 = 'SA''9' or d.CODICE_PA3 = 'SA''9')"),
        QStringLiteral(" and d.COD_REGIONE in ('03','08')"), order},
       QStringLiteral("Filtro applicato: Melo, Difesa, Carpocapsa, Emamectina benzoato, "
                      "Clorantraniliprole, Prova, Lombardia, Emilia-Romagna"),
       {QStringLiteral("where d.COD_REGIONE in ('03','08')"),
        QStringLiteral(" and d.COD_COLT_DISC = 'CD0001'"),
        QStringLiteral(
            "and (d.CODICE_PA1 = 'SA0035' or d.CODICE_PA2 = 'SA0035' or d.CODICE_PA3 = 'SA0035')")},
       {QStringLiteral("where d.COD_REGIONE in ('03','08')"),
        QStringLiteral(" and d.COD_COLT_DISC = 'CD0001'"),
        QStringLiteral(
            "and (((gp.CODICE_PA = 'SA0035') or (gp.CODICE_PA2 = 'SA0035') or (gp.CODICE_PA3 = "
            "'SA0035')) or ((gp.CODICE_PA = 'SA0032') or (gp.CODICE_PA2 = 'SA0032') or "
            "(gp.CODICE_PA3 = 'SA0032')) or ((gp.CODICE_PA = 'SA''9') or (gp.CODICE_PA2 = "
            "'SA''9') or (gp.CODICE_PA3 = 'SA''9')))")}},
      {"substances 2 and 3 over all regions",
       [](DisciplineFilterState &s) {
         s.cbTutteReg = true;
         s.regionCodes << QStringLiteral("05");
         s.cbSostAtt2_Disc = {QStringLiteral("SA0002"), QStringLiteral("Boscalid")};
         s.cbSostAtt3_Disc = {QStringLiteral("SA0009"), QStringLiteral("Pyraclostrobin")};
       },
       {QStringLiteral("where 1=1"),
        QStringLiteral(
            " and (d.CODICE_PA1 = 'SA0002' or d.CODICE_PA2 = 'SA0002' or d.CODICE_PA3 = 'SA0002')"),
        QStringLiteral(
            " and (d.CODICE_PA1 = 'SA0009' or d.CODICE_PA2 = 'SA0009' or d.CODICE_PA3 = 'SA0009')"),
        order},
       QStringLiteral("Filtro applicato: Boscalid, Pyraclostrobin, Tutte le Regioni"),
       {QStringLiteral("where d.COD_REGIONE in ('03','05')")},
       {QStringLiteral("where d.COD_REGIONE in ('03','05')"),
        QStringLiteral(
            "and (((gp.CODICE_PA = 'SA0002') or (gp.CODICE_PA2 = 'SA0002') or (gp.CODICE_PA3 = "
            "'SA0002')) or ((gp.CODICE_PA = 'SA0009') or (gp.CODICE_PA2 = 'SA0009') or "
            "(gp.CODICE_PA3 = 'SA0009')))")}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    DisciplineFilterState s = lombardy();
    c.set(s);
    const DisciplineFilterResult r = DisciplineFilterComposer().compose(s);
    ASSERT_FALSE(r.missingRegion);
    EXPECT_EQ(r.statement.mid(0, DisciplineListBaseStatement().size()),
              DisciplineListBaseStatement());
    EXPECT_EQ(tail(r.statement, DisciplineListBaseStatement()), c.listLines);
    EXPECT_EQ(r.statusText(), c.status);
    EXPECT_EQ(tail(r.treatmentCounts, TreatmentCountsBaseStatement()), c.countLines);
    EXPECT_EQ(tail(r.groupTreatmentCounts, GroupCountsBaseStatement()), c.groupLines);
  }
}

TEST(DisciplineFilterComposer, RefusesAFilterWithoutRegionBeforeOneWithoutCondition) {
  DisciplineFilterState none;
  none.cbColtura_Disc = {QStringLiteral("CD0001"), QStringLiteral("Melo")};
  EXPECT_TRUE(DisciplineFilterComposer().compose(none).missingRegion);
  EXPECT_EQ(NoRegionMessage(), QStringLiteral("Selezionare almeno una regione."));

  // "Seleziona tutti" alone gives no condition.
  DisciplineFilterState all;
  all.cbTutteReg = true;
  all.regionCodes = {QStringLiteral("03"), QStringLiteral("05")};
  const DisciplineFilterResult r = DisciplineFilterComposer().compose(all);
  EXPECT_FALSE(r.missingRegion);
  EXPECT_FALSE(r.filter.hasConditions());
}

TEST(DisciplineFilterComposer, TheBaseStatementSelectsTheColumnsInTheirOrder) {
  const QStringList base = DisciplineListBaseStatement();
  EXPECT_EQ(base.first(), QStringLiteral("SELECT"));
  EXPECT_EQ(base.at(1), QStringLiteral("r.COD_REGIONE,"));
  EXPECT_EQ(base.at(2), QStringLiteral("r.DECODIFICA as Regione,"));
  EXPECT_EQ(base.at(34), QStringLiteral("pv.DECO_ITA"));
  EXPECT_EQ(base.at(35), QStringLiteral("from DISCIPLINARI d"));
  EXPECT_EQ(base.last(),
            QStringLiteral("left join PRINCIPI_ATTIVI pa3 on d.CODICE_PA3 = pa3.CODICE"));
}
