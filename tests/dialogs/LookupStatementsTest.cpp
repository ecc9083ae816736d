// The statements of the lookup dialogs, compared with the text they must
// compose (lines joined as the server receives them).
#include <gtest/gtest.h>

#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "dialogs/LookupStatements.h"

namespace {

std::string joined(const QStringList &lines) {
  return lines.join(QString()).toStdString();
}

TEST(LookupStatements, FertiliserTypes) {
  EXPECT_EQ(joined(FertTipoStatement(0, 1)),
            "select distinct ID_FERT_TIPO, DESCRIZIONE, BIO from FERT_TIPO"
            " where coalesce(DESCRIZIONE, '') <> ''  order by DESCRIZIONE");
  EXPECT_EQ(joined(FertTipoStatement(12, 1)),
            "select distinct ID_FERT_TIPO, DESCRIZIONE, BIO from FERT_TIPO"
            " where coalesce(DESCRIZIONE, '') <> '' "
            "and ID_FERT_CLASSIFICAZIONE in (select ID_FERT_CLASSIFICAZIONE from "
            "dbo.GET_LISTA_FERT_FIGLI(12)) order by DESCRIZIONE");
  EXPECT_NE(joined(FertTipoStatement(12, 2)).find("from dbo.GET_LISTA_FERT_FIGLI_2(12))"),
            std::string::npos);
  EXPECT_EQ(FertTipoCaption(QStringLiteral(" Concimi CE ")),
            QStringLiteral("Denom. del Tipo - Concimi CE"));
}

TEST(LookupStatements, AdversitiesOfTheArchive) {
  EXPECT_EQ(joined(AvversitaArchiveStatement(QString(), 0, false)),
            "select a.COD_AVVERSITA, a.NOME_ITA, t.DECODIFICA as DECO_TIPO "
            ", a.EPPO from AVVERSITA a left join TIPI_AVV t on "
            " t.COD_TIPO_AVV = a.COD_TIPO_AVV "
            " where a.VISIBILE = 'S' ");
  EXPECT_EQ(joined(AvversitaArchiveStatement(QStringLiteral(" oidio d'ESTATE "), 3, true)),
            "select a.COD_AVVERSITA, a.NOME_ITA, t.DECODIFICA as DECO_TIPO "
            ", a.EPPO from AVVERSITA a left join TIPI_AVV t on "
            " t.COD_TIPO_AVV = a.COD_TIPO_AVV "
            " left join AVV_PER_COLT ac on "
            "   a.COD_AVVERSITA = ac.COD_AVVERSITA "
            " where a.VISIBILE = 'S' "
            " AND UPPER(a.NOME_ITA) LIKE '%OIDIO D''ESTATE%' escape '\\'"
            " and ac.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(3))"
            " order by a.NOME_ITA");
  // Wildcards typed in the box are taken literally.
  EXPECT_NE(joined(AvversitaArchiveStatement(QStringLiteral("%_%"), 0, false))
                .find(" AND UPPER(a.NOME_ITA) LIKE '%\\%\\_\\%%' escape '\\'"),
            std::string::npos);
  EXPECT_EQ(LikeContaining(QStringLiteral("a[b]\\c")).toStdString(), "'%a\\[b]\\\\c%' escape '\\'");
  EXPECT_EQ(EppoTaxonAddress(QStringLiteral(" VENTIN ")),
            QStringLiteral("https://gd.eppo.int/taxon/VENTIN/"));
}

TEST(LookupStatements, AdversitiesOfTheRegionalRules) {
  const std::string base =
      "select distinct ac.COD_AVV_COLT as COD_AVVERSITA, ac.NOME_ITA, "
      " cast('' as varchar(100)) as DECO_TIPO, "
      " cast('' as varchar(20)) as EPPO "
      " from AVVERSITA_PER_COLTURA ac  "
      " left join COLTURE_DISC cd on "
      "   ac.ID_PV = cd.ID_PV "
      " where ac.DISCIPLINARI = 'S' ";
  // without a crop neither the treatment type nor the order
  EXPECT_EQ(joined(AvversitaDisciplineStatement(QString(), QString(), QStringLiteral("F"))), base);
  EXPECT_EQ(joined(AvversitaDisciplineStatement(QStringLiteral("tic"), QStringLiteral("MELO"),
                                                QStringLiteral("F"))),
            base +
                " and UPPER(ac.NOME_ITA) LIKE '%TIC%' escape '\\'"
                " and cd.COD_COLT_DISC = 'MELO'"
                " and ac.COD_TIPO_INT = 'F'"
                " order by ac.NOME_ITA");
}

TEST(LookupStatements, Fertilisers) {
  EXPECT_EQ(joined(FertilizzantiStatement()),
            "select ID_FERT_PROD, NOME_COMM, NUM_REG  from FERT_PROD  where NON_VIS <> 1  order by "
            "NOME_COMM");
}

TEST(LookupStatements, LabelDoses) {
  const QStringList base = DosiBaseStatement();
  EXPECT_EQ(base.first(), QStringLiteral("select distinct"));
  EXPECT_EQ(base.last(), QStringLiteral("     d.COD_UM_DOSE_2 = ud2.COD_UM_DOSE"));
  const std::string tail =
      " left join IMPIEGHI_PR i on     i.COD_PRODOTTO = d.COD_PRODOTTO and      i.ID_PV in "
      "(select ID_PV from dbo.GET_LISTA_PV_PADRE(3)) and    coalesce(i.IMPIEGO, 'True') = "
      "'True' and    i.TIPO_IMP = d.TIPO_IMP and    i.COD_TIPO = tpp.COD_TIPO"
      " where d.COD_PRODOTTO = 'PR1'"
      " and (d.COD_AVVERSITA = 'AF' or d.COD_AVVERSITA in (select aa.COD_AVV_DETT from "
      "AVVERSITA avv    left join AVVERSITA_PER_AVVERSITA aa on avv.COD_AVVERSITA = "
      "aa.COD_AVV_PADRE    where avv.COD_AVVERSITA = 'AF'))"
      " and d.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(3))"
      " and i.COD_PRODOTTO is not null";
  const QStringList full =
      DosiStatement(QStringLiteral("PR1"), 3, QStringLiteral("AF"), QDate(2024, 5, 31));
  EXPECT_EQ(joined(full.mid(0, base.size())), joined(base));
  const std::string added = joined(full.mid(base.size()));
  EXPECT_EQ(added.substr(0, tail.size()), tail);
  const std::string expiry =
      " and ((d.SCADENZA_DOSI is null) or (d.SCADENZA_DOSI > '2024-05-31T00:00:00";
  EXPECT_EQ(added.substr(tail.size(), expiry.size()), expiry);
  // no adversity, no reference date
  const std::string plain = joined(DosiStatement(QStringLiteral("PR1"), 3, QString(), QDate()));
  EXPECT_EQ(plain.find(" and (d.COD_AVVERSITA"), std::string::npos);
  EXPECT_EQ(plain.find("SCADENZA_DOSI"), std::string::npos);
}

TEST(LookupStatements, MultiSelectionKinds) {
  const SelMultiSetup pictograms = SelMultiStatement(1, QString());
  EXPECT_EQ(pictograms.caption, QStringLiteral("Selezione multipla Pittogrammi"));
  EXPECT_EQ(pictograms.statement,
            QStringLiteral(
                "select COD_PITTOGRAMMA as CODICE, DESCRIZIONE as DECODIFICA from PITTOGRAMMI "));
  EXPECT_FALSE(pictograms.mechanismsOfAction);
  EXPECT_EQ(
      SelMultiStatement(2, QString()).statement,
      QStringLiteral("select COD_FRASE_H as CODICE, DESCRIZIONE as DECODIFICA from FRASI_H "));
  const SelMultiSetup moa = SelMultiStatement(4, QString());
  EXPECT_EQ(moa.caption, QStringLiteral("Selezione multipla Meccanismi d'azione"));
  EXPECT_TRUE(moa.mechanismsOfAction);
  EXPECT_EQ(
      moa.statement.toStdString(),
      "select m.COD_MOA, m.CODICE as CODICE, m.MECCANISMO_AZIONE as DECODIFICA, g.DESCRIZIONE as "
      "DECO2, g.COD_CLASS_MOA as DECO4, case  when m.RISCHIO_RESISTENZA = 'A' and g.COD_CLASS_MOA "
      "= 'FRAC' then 'Alto'  when m.RISCHIO_RESISTENZA = 'B' and g.COD_CLASS_MOA = 'FRAC' then "
      "'Basso'  when m.RISCHIO_RESISTENZA = 'C' and g.COD_CLASS_MOA = 'FRAC' then 'Basso-Medio'  "
      "when m.RISCHIO_RESISTENZA = 'D' and g.COD_CLASS_MOA = 'FRAC' then 'Medio'  when "
      "m.RISCHIO_RESISTENZA = 'E' and g.COD_CLASS_MOA = 'FRAC' then 'Medio-Alto'  when "
      "m.RISCHIO_RESISTENZA = 'S' and g.COD_CLASS_MOA = 'FRAC' then 'Sconosciuto'  when "
      "m.RISCHIO_RESISTENZA = 'M' and g.COD_CLASS_MOA = 'FRAC' then 'Medio (supposto)'  when "
      "coalesce(m.RISCHIO_RESISTENZA, '') = '' and g.COD_CLASS_MOA = 'FRAC' then 'Medio "
      "(supposto)'  else ''  end as DECO3  from MOA m   left join GRUPPI_MOA g on     "
      "m.COD_GRUPPO_MOA = g.COD_GRUPPO_MOA order by m.COD_MOA");
  const SelMultiSetup own = SelMultiStatement(4, QStringLiteral("select 1 as CODICE"));
  EXPECT_EQ(own.caption, QStringLiteral("Selezione multipla "));
  EXPECT_EQ(own.statement, QStringLiteral("select 1 as CODICE"));
  EXPECT_FALSE(own.mechanismsOfAction);
  EXPECT_THROW(SelMultiStatement(3, QString()), VekError);
}

}  // namespace
