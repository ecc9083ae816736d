// The statements of the assistant as the server reads them.
#include <gtest/gtest.h>

#include "Common/VEKUtils.h"
#include "assistant/AssistantQueries.h"

TEST(AssistantQueries, UnitsAndTheAdversitiesOfAProductOnACrop) {
  EXPECT_EQ(UmDosiAssStatement().join('\n'),
            "select \n  COD_UM_DOSE\n  , DECODIFICA\nfrom \n  UM_DOSE\nwhere\n  VIS_ASS = 1");
  const QString base =
      "select \n  distinct\n  a.COD_AVVERSITA,\n  a.NOME_ITA\nfrom \n  DOSI d\n"
      "    join AVVERSITA a on\n      a.COD_AVVERSITA = d.COD_AVVERSITA ";
  EXPECT_EQ(AvvAssBaseStatement().join('\n'), base);
  EXPECT_EQ(AvvAssStatement("10'241", 115, QDate(2026, 6, 10)).join('\n'),
            base +
                "\nwhere d.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(115))"
                "\nand d.COD_PRODOTTO = '10''241'"
                "\n and ((d.SCADENZA_DOSI is null) or (d.SCADENZA_DOSI > " +
                QuotedXsDate(QDate(2026, 6, 10)) + "))\norder by a.NOME_ITA ");
  // Without a treatment day the doses are not restricted by expiry.
  EXPECT_EQ(AvvAssStatement("10241", 115, QDate()).join('\n'),
            base +
                "\nwhere d.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(115))"
                "\nand d.COD_PRODOTTO = '10241'\norder by a.NOME_ITA ");
}

TEST(AssistantQueries, IntervalsInAFixedOrder) {
  EXPECT_EQ(IsProdottoStatement("10014", 107).join('\n'),
            "select distinct i.CARENZA, i.CARENZA_P, pv.LIVELLO\n"
            "from IMPIEGHI_PR i \n"
            "  join PRODOTTI_VEGETALI pv on pv.ID_PV = i.ID_PV\n"
            "where i.COD_PRODOTTO = '10014'\n"
            "and i.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(107))\n"
            "and i.IMPIEGO = 1\n"
            "order by pv.LIVELLO desc, i.CARENZA desc, i.CARENZA_P desc");
}
