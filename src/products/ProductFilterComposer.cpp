#include "products/ProductFilterComposer.h"

#include <QRegularExpression>
#include <QSet>

#include "Common/VEKUtils.h"
#include "products/ProductQueries.h"

namespace {

const QString kDateText = QStringLiteral("dd/MM/yyyy");

QString dateText(const QDate &date) {
  return date.isValid() ? date.toString(kDateText) : QString();
}

// A number typed in a text box, as the digits the statement gets; VekError
// with the validator's message when it is not a number.
QString numberText(const QString &text) {
  if (!IsNumber(text)) throw VekError(QStringLiteral("Inserire un valore numerico positivo."));
  return QString::number(text.trimmed().toDouble(), 'g', 15);
}

int plantProductId(const ComboChoice &crop) {
  bool ok = false;
  const int id = crop.key.trimmed().toInt(&ok);
  if (!ok) throw VekError(QStringLiteral("Coltura non valida: %1").arg(crop.text));
  return id;
}

// Registration number left-padded with zeros to five digits.
QString registrationNumber(const QString &text) {
  bool ok = false;
  const qulonglong n = text.trimmed().toULongLong(&ok);
  if (!ok) throw VekError(QStringLiteral("Numero di registrazione non valido: %1").arg(text));
  return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

// Today in the short date format, quoted (dose expiries are compared with it).
QString quotedToday(const ProductFilterState &state) {
  const QDate today = state.today.isValid() ? state.today : QDate::currentDate();
  return QuotedStr(today.toString(kDateText));
}

QString adversityCondition(const QString &code) {
  const QString q = QuotedStr(code);
  return QStringLiteral("(d.COD_AVVERSITA = ") + q +
         QStringLiteral(
             " or d.COD_AVVERSITA in (select aa.COD_AVV_DETT from AVVERSITA avv "
             "   left join AVVERSITA_PER_AVVERSITA aa on avv.COD_AVVERSITA = aa.COD_AVV_PADRE "
             "   where avv.COD_AVVERSITA = ") +
         q + QStringLiteral("))");
}

QString doseNotExpiredCondition(const ProductFilterState &state) {
  return QStringLiteral("((coalesce(d.SCADENZA_DOSI, '') = '') or (d.SCADENZA_DOSI > ") +
         quotedToday(state) + QStringLiteral("))");
}

// The select-list text of the use columns with the tree on: every row shows
// the node's text as its use.
QString treeUseColumns(const QString &nodeText) {
  const QString q = QuotedStr(nodeText);
  QString text;
  for (const char *column : {"NOME_COLTURA", "NOME_DERRATA", "NOME_CONCIA", "NOME_ALTRO"})
    text += QStringLiteral(",Cast(") + q + QStringLiteral(" as varchar(100)) as ") +
            QLatin1String(column);
  return text + QStringLiteral(",i.CARENZA, i.CARENZA_P, i.CARENZA_DIVERSA, i.SCADENZA_IMP");
}

QString plainUseColumns(bool cropExpiry) {
  return QStringLiteral(
             ",cast('' as varchar(50)) as NOME_COLTURA, cast('' as varchar(50)) as NOME_DERRATA,  "
             "cast('' as varchar(50)) as NOME_CONCIA, cast('' as varchar(50)) as NOME_ALTRO,  "
             "cast(0 as float) as LMR, cast(0 as int) as CARENZA, cast(0 as int) as CARENZA_P, "
             "cast(0 as Bit) as CARENZA_DIVERSA, ") +
         (cropExpiry ? QStringLiteral(" i.SCADENZA_IMP")
                     : QStringLiteral(" cast(null as dateTime) as SCADENZA_IMP"));
}

QString adversityColumns(bool adversity, bool tree) {
  if (adversity)
    return tree ? QStringLiteral(", d.COD_AVVERSITA, av.NOME_ITA, av.NOME_SCI, d.TIPO_IMP")
                : QStringLiteral(
                      ", d.COD_AVVERSITA, av.NOME_ITA, av.NOME_SCI, cast('' as char(1)) as "
                      "TIPO_IMP");
  return QStringLiteral(
             ", cast('' as varchar(10)) as COD_AVVERSITA, cast('' as varchar(100)) as NOME_ITA, "
             "cast('' as varchar(100)) as NOME_SCI, ") +
         (tree ? QStringLiteral("i.TIPO_IMP") : QStringLiteral("cast('' as char(1)) as TIPO_IMP"));
}

QStringList joinLines(bool adversity, int nodeId) {
  if (!adversity)
    return {QStringLiteral("left join IMPIEGHI_PR i on"),
            QStringLiteral("  pr.COD_PRODOTTO = i.COD_PRODOTTO and"),
            QStringLiteral("  i.IMPIEGO = 1 and"),
            QStringLiteral("  Coalesce(i.REVOCATO, 0) <> 1"),
            QStringLiteral("left join PRODOTTI_VEGETALI pv on"),
            QStringLiteral("   pv.ID_PV = i.ID_PV")};
  return {QStringLiteral("left join DOSI d on"),
          QStringLiteral("  d.COD_PRODOTTO = pr.COD_PRODOTTO"),
          QStringLiteral("  left join AVVERSITA av on"),
          QStringLiteral("    av.COD_AVVERSITA = d.COD_AVVERSITA"),
          QStringLiteral("left join IMPIEGHI_PR i on"),
          QStringLiteral("  pr.COD_PRODOTTO = i.COD_PRODOTTO and"),
          QStringLiteral("  i.IMPIEGO = 1 and"),
          QStringLiteral("  ") + PlantProductAncestorsCondition(QStringLiteral("i.ID_PV"), nodeId) +
              QStringLiteral(" and"),
          QStringLiteral("  i.TIPO_IMP = d.TIPO_IMP")};
}

// Of the uses a product has within the chosen part of the tree, only those
// on the deepest plant-product level (per use type) produce rows.
QStringList mostSpecificLevelLines(const QString &useCondition) {
  QString inner = useCondition;
  inner.replace(QStringLiteral("PV.ID_PV"), QStringLiteral("i2.ID_PV"));
  return {QStringLiteral("and coalesce(pv.livello, 0) = (select MAX(coalesce(pv2.livello, 0))"),
          QStringLiteral("from IMPIEGHI_PR i2 join PRODOTTI_VEGETALI pv2 on i2.ID_PV = pv2.ID_PV"),
          QStringLiteral("where i2.IMPIEGO = 1 and pr.COD_PRODOTTO = i2.COD_PRODOTTO and "
                         "i2.TIPO_IMP = i.TIPO_IMP and"),
          inner + QStringLiteral(")")};
}

const QString kMoaSubquery = QStringLiteral(
    "in (select mxp.COD_PA from MOA mo left join MOA_PER_PRINC_ATT  mxp on mxp.COD_MOA = "
    "mo.COD_MOA where mo.CODICE in (");

// A product qualifies when any of its six substance slots has one of the
// mechanisms.
QString moaInclusion(const QString &codes) {
  QString text = QStringLiteral("((pr.PA1 ") + kMoaSubquery + codes + QStringLiteral(")))");
  for (int slot = 2; slot <= 6; ++slot)
    text += QStringLiteral("or (pr.PA%1 ").arg(slot) + kMoaSubquery + codes +
            (slot == 6 ? QStringLiteral("))))") : QStringLiteral(")))"));
  return text;
}

// A product qualifies when none of its substances has one of the
// mechanisms: a mixture that contains a single excluded mechanism is
// excluded too, and a mechanism without substances excludes nothing.
QString moaExclusion(const QString &codes) {
  return QStringLiteral(
             "not exists (select * from MOA mo join MOA_PER_PRINC_ATT mxp on mxp.COD_MOA = "
             "mo.COD_MOA where mo.CODICE in (") +
         codes +
         QStringLiteral(") and mxp.COD_PA in (pr.PA1, pr.PA2, pr.PA3, pr.PA4, pr.PA5, pr.PA6))");
}

struct Characteristic {
  bool ProductFilterState::*box;
  const char *column;
  const char *caption;
};

const Characteristic kCharacteristics[] = {
    {&ProductFilterState::cbCorrobPR, "CORROBORANTI", "Corroboranti (CRB)"},
    {&ProductFilterState::cbSBPR, "SOST_BASE", "Sostanza di base (SB)"},
    {&ProductFilterState::cbSBRPR, "SOST_BASSO_RISCHIO", "Sostanza a basso rischio (SBR)"},
    {&ProductFilterState::cbCSPR, "CANDIDATA_SOST", "Candidata alla sostituzione (CS)"},
};

QString compositionCondition(const QString &substanceKey, const QString &typeCondition = {}) {
  return QStringLiteral(
             "exists (select * from COMPOSIZIONE where COMPOSIZIONE.COD_PR = pr.COD_PRODOTTO and "
             "COMPOSIZIONE.COD_PA = ") +
         QuotedStr(substanceKey) + typeCondition + QStringLiteral(")");
}

// Builds one run; the steps follow the order in which the controls are
// visited, which is the order of the conditions and descriptions.
class Run {
 public:
  Run(const ProductFilterState &s, ProductFilterResult &r) : s_(s), r_(r) {}

  void controls() {
    prepareColumns();
    const bool adversity = !IsBlank(s_.selectedAdversityCode);
    if (s_.cbNomePr.Filled())
      add(QStringLiteral("pr.NOME_COMMERCIALE = ") + QuotedStr(EncodeText(s_.cbNomePr.text)),
          s_.cbNomePr.text);
    if (s_.cbTipologiaPr.Filled())
      add(QStringLiteral("tp.COD_TIPO = ") + QuotedStr(s_.cbTipologiaPr.key),
          s_.cbTipologiaPr.text);
    if (s_.cbGruppiChimiciPr.Filled())
      add(QStringLiteral("exists (select * from COMPOSIZIONE c join GRUPPICHIMICI_PER_PA g on "
                         "g.COD_PA = c.COD_PA where c.COD_PR = pr.COD_PRODOTTO    and "
                         "g.COD_GRUPPOCHIMICO = ") +
              QuotedStr(s_.cbGruppiChimiciPr.key) + QStringLiteral(")"),
          s_.cbGruppiChimiciPr.text);
    useTree(adversity);
    r_.useColumns += adversityColumns(adversity, s_.cbFiltroProdVegePr);
    r_.columnVisibility[QStringLiteral("dbGridPrNOME_SCI")] = adversity;
    interval();
    substances();
    characteristics();
    if (s_.cbBufferzonePRS)
      add(QStringLiteral("pr.BUFFERZONE = 1 "),
          QStringLiteral("Distanze di sicurezza in etichetta Presenti"));
    else if (s_.cbBufferzonePRN)
      add(QStringLiteral("coalesce(pr.BUFFERZONE, 0) = 0 "),
          QStringLiteral("Distanze di sicurezza in etichetta Assenti"));
    if (s_.cbPrAutStr.Filled())
      add(QStringLiteral("pr.COD_AUT_STR = ") + QuotedStr(s_.cbPrAutStr.key), s_.cbPrAutStr.text);
    if (s_.cbPrAzienda.Filled())
      add(QStringLiteral("pr.TITOLARE_REGISTRAZIONE = ") + QuotedStr(s_.cbPrAzienda.key),
          s_.cbPrAzienda.text);
    if (s_.cbPrInCorso)
      add(QStringLiteral("pr.IN_CORSO = 1"), QStringLiteral("Solo quelle in corso"));
    if (s_.cbFormulazPr.Filled())
      add(QStringLiteral("exists (select * from FORMULAZIONE where FORMULAZIONE.COD_FORMULAZIONE = "
                         "pr.COD_FORMULAZIONE and FORMULAZIONE.COD_GRUPPO_FRM = ") +
              QuotedStr(s_.cbFormulazPr.key) + QStringLiteral(")"),
          s_.cbFormulazPr.text);
    if (s_.cbDistribPr.Filled())
      add(QStringLiteral("exists (select * from AZIENDE_PER_PRODOTTO where "
                         "AZIENDE_PER_PRODOTTO.COD_PRODOTTO = pr.COD_PRODOTTO and "
                         "AZIENDE_PER_PRODOTTO.COD_AZIENDA = ") +
              QuotedStr(s_.cbDistribPr.key) + QStringLiteral(")"),
          s_.cbDistribPr.text);
    if (!IsBlank(s_.edRegPr))
      add(QStringLiteral("pr.NUM_REG = ") + QuotedStr(registrationNumber(s_.edRegPr)),
          QStringLiteral("Reg. N. ") + s_.edRegPr);
    registrationDates();
    if (s_.cbPrBio)
      add(QStringLiteral("Pr.BIO = 1"), QStringLiteral("Ammessi in agricoltura Biologica"));
    if (s_.cbPrRevocato)
      add(QStringLiteral("Pr.REVOCATO = 1"), QStringLiteral("Solo i prodotti revocati"));
    if (s_.cbPFnPO) add(QStringLiteral("Pr.PPO = 1"), QStringLiteral("PFnPO"));
    if (s_.cbPFnPE) add(QStringLiteral("Pr.USO_NON_PROF = 1"), QStringLiteral("PFnPE"));
    productExpiries();
    cropUseExpiries();
    if (s_.cbAvvertPrInc.Filled())
      add(QStringLiteral("pr.COD_AVVERTENZA_CLP in (") + QuotedStr(s_.cbAvvertPrInc.key.trimmed()) +
              QStringLiteral(")"),
          QStringLiteral("Avvertenze incluse ") + s_.cbAvvertPrInc.text);
    if (s_.cbAvvertPrEsc.Filled())
      add(QStringLiteral("pr.COD_AVVERTENZA_CLP not in (") +
              QuotedStr(s_.cbAvvertPrEsc.key.trimmed()) + QStringLiteral(")"),
          QStringLiteral("Avvertenze escluse ") + s_.cbAvvertPrEsc.text);
    codeList(s_.edPittInc,
             "pr.COD_PRODOTTO in (select COD_PRODOTTO from PITTOGRAMMI_PER_PRODOTTO where "
             "COD_PITTOGRAMMA in (",
             "Pittogrammi inclusi ");
    codeList(s_.edPittEsc,
             "pr.COD_PRODOTTO not in (select COD_PRODOTTO from PITTOGRAMMI_PER_PRODOTTO where "
             "COD_PITTOGRAMMA in (",
             "Pittogrammi esclusi ");
    codeList(s_.edFrasiHInc,
             "pr.COD_PRODOTTO in (select fxp.COD_PRODOTTO from FRASI_H_PER_PRODOTTO fxp join "
             "FRASI_H f on fxp.COD_FRASE = f.CODICE where f.COD_FRASE_H in (",
             "Frasi H incluse ");
    codeList(s_.edFrasiHEsc,
             "pr.COD_PRODOTTO not in (select fxp.COD_PRODOTTO from FRASI_H_PER_PRODOTTO fxp join "
             "FRASI_H f on fxp.COD_FRASE = f.CODICE where f.COD_FRASE_H in (",
             "Frasi H escluse ");
    if (!IsBlank(s_.edMoAInc) && !QuotedCodeList(s_.edMoAInc).isEmpty())
      add(moaInclusion(QuotedCodeList(s_.edMoAInc)), QStringLiteral("MoA inclusi ") + s_.edMoAInc);
    if (!IsBlank(s_.edMoAEsc) && !QuotedCodeList(s_.edMoAEsc).isEmpty())
      add(moaExclusion(QuotedCodeList(s_.edMoAEsc)), QStringLiteral("MoA esclusi ") + s_.edMoAEsc);
    if (adversity) {
      const QString code = s_.selectedAdversityCode.trimmed();
      r_.filter.AddCondition(QStringLiteral("Coalesce(i.REVOCATO, 0) <> 1 and ") +
                             adversityCondition(code));
      r_.filter.AddCondition(doseNotExpiredCondition(s_));
      r_.filter.AddDescription(QStringLiteral("Avversità ") + s_.edAvversita.trimmed());
    }
  }

  void reportLines() {
    PageFilter &f = r_.filter;
    const auto line = [&f](bool when, const QString &text) {
      if (when) f.AddReportLine(text);
    };
    line(!IsBlank(s_.cbNomePr.text), QStringLiteral("Nome Prodotto: ") + s_.cbNomePr.text);
    line(!IsBlank(s_.cbTipologiaPr.text), QStringLiteral("Tipologia: ") + s_.cbTipologiaPr.text);
    line(!IsBlank(s_.cbGruppiChimiciPr.text),
         QStringLiteral("Gruppo Chimico: ") + s_.cbGruppiChimiciPr.text);
    if (!(IsBlank(s_.gg1_Pr) && IsBlank(s_.gg2_Pr)) &&
        !(wholeDays(s_.gg1_Pr) == 1 && wholeDays(s_.gg2_Pr) == 0))
      f.AddReportLine(QStringLiteral("Intervallo di Sicurezza: da ") + s_.gg1_Pr +
                      QStringLiteral(" a ") + s_.gg2_Pr + QStringLiteral(" giorni."));
    if (!IsBlank(s_.cbPrincAtt_Pr.text)) {
      QString text = QStringLiteral("Sostanza Attiva: ") + s_.cbPrincAtt_Pr.text;
      if (s_.cbTipoComp.Filled()) text += QStringLiteral(" ") + s_.cbTipoComp.text;
      if (!IsBlank(s_.cbPrincAtt_Pr2.text)) text += QStringLiteral(" + ") + s_.cbPrincAtt_Pr2.text;
      if (!IsBlank(s_.cbPrincAtt_Pr3.text)) text += QStringLiteral(" + ") + s_.cbPrincAtt_Pr3.text;
      f.AddReportLine(text);
    }
    line(!IsBlank(s_.cbFormulazPr.text), QStringLiteral("Formulazione: ") + s_.cbFormulazPr.text);
    line(!IsBlank(s_.cbDistribPr.text), QStringLiteral("Distributore: ") + s_.cbDistribPr.text);
    line(s_.edDataReg1.isValid(), QStringLiteral("Data da ") + dateText(s_.edDataReg1));
    line(s_.edDataReg2.isValid(), QStringLiteral("Data fino a ") + dateText(s_.edDataReg2));
    line(s_.cbPrRevocato, QStringLiteral("Revocato o non autorizzato in Italia"));
    line(s_.cbPFnPO, QStringLiteral("PFnPO"));
    line(s_.cbPFnPE, QStringLiteral("PFnPE"));
    // The greenhouse exclusion applies only with the tree on, and so is
    // reported only then.
    line(s_.cbFiltroProdVegePr && s_.cbEscludiSerraPr, QStringLiteral("in serra"));
    line(s_.cbPrBio, QStringLiteral("Ammessi in agricoltura Biologica"));
    line(!IsBlank(cropExpiryDates_), cropExpiryDates_);
    line(!IsBlank(s_.cbPrAutStr.text),
         QStringLiteral("Aut.str.: ") + QuotedStr(s_.cbPrAutStr.text));
    line(!IsBlank(s_.cbPrAzienda.text),
         QStringLiteral("Soc.Reg.: ") + QuotedStr(s_.cbPrAzienda.text));
    line(s_.cbPrInCorso, QStringLiteral("Solo aut. str. in corso"));
    line(s_.cbFiltroProdVegePr, QStringLiteral("Impiego: ") + s_.TvPr.text);
    line(!IsBlank(s_.selectedAdversityCode),
         QStringLiteral("Avversità: ") + s_.edAvversita.trimmed());
    if (f.ReportLines().isEmpty()) f.AddReportLine(QStringLiteral("Nessun filtro impostato."));
  }

  void consultationMode() {
    if (s_.tipoConsulta == 2) r_.filter.AddPageCondition(QStringLiteral("Pr.IN_VENDITA = 1"));
    if (s_.tipoConsulta == 1 || s_.tipoConsulta == 2)
      r_.filter.AddPageCondition(QStringLiteral("Coalesce(pr.REVOCATO, 0) = 0"));
  }

  QStringList closingLines() const {
    if (s_.cbFiltroProdVegePr && IsBlank(s_.selectedAdversityCode) && !r_.useCondition.isEmpty())
      return mostSpecificLevelLines(r_.useCondition);
    return {};
  }

 private:
  void add(const QString &condition, const QString &description) {
    r_.filter.AddCondition(condition);
    r_.filter.AddDescription(description);
  }

  void prepareColumns() {
    for (const char *name : {"dbGridPrCARENZA", "dbGridPrCARENZA_P", "dbGridPrSCADENZA_IMP",
                             "dbGridPrDosiCARENZA_P", "dbGridPrDosiCARENZA"})
      r_.columnVisibility[QLatin1String(name)] = false;
  }

  void useTree(bool adversity) {
    const bool tree = s_.cbFiltroProdVegePr;
    r_.columnVisibility[QStringLiteral("dbGridPrNOME_COLTURA")] = tree;
    r_.columnVisibility[QStringLiteral("dbGridPrDecoImp")] = tree;
    if (!tree) {
      r_.useColumns = plainUseColumns(s_.cbPrScadImp && !IsBlank(s_.cbPrScadImpColtura.text));
      return;
    }
    const UseTreeNode &node = s_.TvPr;
    if (node.present) r_.filter.AddDescription(node.text);
    r_.useColumns = treeUseColumns(node.text);
    if (node.present && node.id > 0) {
      r_.useCondition = PlantProductAncestorsCondition(
          adversity ? QStringLiteral("d.ID_PV") : QStringLiteral("PV.ID_PV"), node.id);
      r_.filter.AddCondition(r_.useCondition);
    }
    if (node.level == 4) {
      for (const char *name : {"dbGridPrCARENZA", "dbGridPrDosiCARENZA", "dbGridPrSCADENZA_IMP"})
        r_.columnVisibility[QLatin1String(name)] = true;
    }
    if (s_.cbTipologiaPr.Filled())
      r_.filter.AddCondition(QStringLiteral("i.COD_TIPO = ") + QuotedStr(s_.cbTipologiaPr.key));
    if (s_.cbEscludiCampoPr)
      add(QStringLiteral("Coalesce(i.CARENZA_P, 0) <> 888"), QStringLiteral("in campo"));
    if (s_.cbEscludiSerraPr)
      add(QStringLiteral("Coalesce(i.CARENZA_P, 0) <> 999"), QStringLiteral("in serra"));
  }

  // A missing lower bound counts as 0 days.
  void interval() {
    if (IsBlank(s_.gg2_Pr)) return;
    const QString from = IsBlank(s_.gg1_Pr) ? QStringLiteral("0") : numberText(s_.gg1_Pr);
    const QString to = numberText(s_.gg2_Pr);
    r_.filter.AddCondition(QStringLiteral("i.CARENZA >= ") + from);
    r_.filter.AddCondition(QStringLiteral("i.CARENZA <= ") + to);
    r_.filter.AddDescription(QStringLiteral("Intervallo di sicurezza da ") + from +
                             QStringLiteral(" a ") + to + QStringLiteral(" giorni"));
  }

  static int wholeDays(const QString &text) {
    return IsNumber(text) ? int(text.trimmed().toDouble()) : 0;
  }

  void substances() {
    if (!s_.cbPrincAtt_Pr.Filled()) return;
    int n = 1;
    if (s_.cbTipoComp.Filled())
      add(compositionCondition(
              s_.cbPrincAtt_Pr.key,
              QStringLiteral(" and COMPOSIZIONE.COD_TIPO_COMP = ") + QuotedStr(s_.cbTipoComp.key)),
          s_.cbPrincAtt_Pr.text + QStringLiteral(" ") + s_.cbTipoComp.text);
    else
      add(compositionCondition(s_.cbPrincAtt_Pr.key), s_.cbPrincAtt_Pr.text);
    for (const ComboChoice *other : {&s_.cbPrincAtt_Pr2, &s_.cbPrincAtt_Pr3}) {
      if (!other->Filled()) continue;
      ++n;
      add(compositionCondition(other->key), other->text);
    }
    const QString count = QStringLiteral(
        "(select count(*) from COMPOSIZIONE where COMPOSIZIONE.COD_PR = pr.COD_PRODOTTO)");
    switch (s_.saMix) {
      case SubstanceMix::DaSolo:
        add(count + QStringLiteral(" = ") + QString::number(n), QStringLiteral("da solo/i"));
        break;
      case SubstanceMix::InMiscela:
        add(count + QStringLiteral(" > ") + QString::number(n), QStringLiteral("in miscela"));
        r_.groupByMixture = true;
        break;
      case SubstanceMix::Tutti:
        r_.filter.AddDescription(QStringLiteral("tutti"));
        break;
    }
  }

  // Two adjacent entries: the first opens an exists whose inner where the
  // " and " of the next line completes; the second closes it.
  void characteristics() {
    for (const Characteristic &c : kCharacteristics) {
      if (!(s_.*(c.box))) continue;
      r_.filter.AddCondition(QStringLiteral(
          "exists (select * from COMPOSIZIONE  join PRINCIPI_ATTIVI on COMPOSIZIONE.COD_PA = "
          "PRINCIPI_ATTIVI.CODICE    where COMPOSIZIONE.COD_PR = pr.COD_PRODOTTO"));
      r_.filter.AddCondition(
          QStringLiteral(" PRINCIPI_ATTIVI.%1 =  1 )").arg(QLatin1String(c.column)));
      r_.filter.AddDescription(QString::fromUtf8(c.caption));
      return;
    }
  }

  void registrationDates() {
    const QDate &from = s_.edDataReg1;
    const QDate &to = s_.edDataReg2;
    if (from.isValid())
      r_.filter.AddCondition(QStringLiteral("pr.DATA_REG >= ") + QuotedDate(from));
    if (to.isValid()) r_.filter.AddCondition(QStringLiteral("pr.DATA_REG <= ") + QuotedDate(to));
    if (from.isValid() || to.isValid())
      r_.filter.AddDescription(QStringLiteral("Data Reg. dal ") + dateText(from) +
                               QStringLiteral(" al ") + dateText(to));
  }

  void productExpiries() {
    if (!s_.cbPrScad) return;
    static const char *const columns[] = {"pr.REVOCA_AUTORIZZAZIONE", "pr.SCADENZA_COMMERCIO",
                                          "pr.SCADENZA_UTILIZZO"};
    static const char *const labels[] = {"Revoca autorizzazioni", "Scadenza commercio",
                                         "Scadenza utilizzo"};
    const int kind = qBound(0, s_.cbPrTipoScad, 2);
    const QString column = QLatin1String(columns[kind]);
    QString label = QLatin1String(labels[kind]);
    if (s_.edPrDataScad1.isValid()) {
      r_.filter.AddCondition(column + QStringLiteral(" >= ") + QuotedDate(s_.edPrDataScad1));
      label += QStringLiteral(" dal ") + dateText(s_.edPrDataScad1);
    }
    if (s_.edPrDataScad2.isValid()) {
      r_.filter.AddCondition(column + QStringLiteral(" <= ") + QuotedDate(s_.edPrDataScad2));
      label += QStringLiteral(" al ") + dateText(s_.edPrDataScad2);
    }
    r_.filter.AddDescription(label);
  }

  void cropUseExpiries() {
    if (!s_.cbPrScadImp || IsBlank(s_.cbPrScadImpColtura.text)) return;
    r_.filter.AddCondition(PlantProductAncestorsCondition(QStringLiteral("i.ID_PV"),
                                                          plantProductId(s_.cbPrScadImpColtura)));
    if (s_.edPrDataScadImpColt1.isValid()) {
      r_.filter.AddCondition(QStringLiteral("i.SCADENZA_IMP >= ") +
                             QuotedDate(s_.edPrDataScadImpColt1));
      cropExpiryDates_ += QStringLiteral(" dal ") + dateText(s_.edPrDataScadImpColt1);
    }
    if (s_.edPrDataScadImpColt2.isValid()) {
      r_.filter.AddCondition(QStringLiteral("i.SCADENZA_IMP <= ") +
                             QuotedDate(s_.edPrDataScadImpColt2));
      cropExpiryDates_ += QStringLiteral(" al ") + dateText(s_.edPrDataScadImpColt2);
    }
    r_.filter.AddDescription(QStringLiteral("Scadenza Impiego ") + s_.cbPrScadImpColtura.text +
                             cropExpiryDates_);
    r_.columnVisibility[QStringLiteral("dbGridPrSCADENZA_IMP")] = true;
  }

  void codeList(const QString &memo, const char *opening, const char *label) {
    if (IsBlank(memo)) return;
    const QString codes = QuotedCodeList(memo);
    if (codes.isEmpty()) return;
    add(QLatin1String(opening) + codes + QStringLiteral("))"), QLatin1String(label) + memo);
  }

  const ProductFilterState &s_;
  ProductFilterResult &r_;
  QString cropExpiryDates_;
};

}  // namespace

QString PlantProductAncestorsCondition(const QString &column, int plantProductId) {
  return column + QStringLiteral(" in (select ID_PV from dbo.GET_LISTA_PV_PADRE(") +
         QString::number(plantProductId) + QStringLiteral("))");
}

QString QuotedCodeList(const QString &codes) {
  QString plain = codes;
  plain.remove(QLatin1Char('\''));
  QString list;
  for (QString code : plain.split(QRegularExpression(QStringLiteral("[,\\r\\n]")))) {
    code = code.trimmed();
    if (!code.isEmpty()) AppendWithSep(list, QuotedStr(code), QStringLiteral(","));
  }
  return list;
}

QString CollectProductCodes(const MemTable &productList) {
  QString list;
  QSet<QString> seen;
  const int field = productList.fieldIndex(QStringLiteral("COD_PRODOTTO"));
  if (field < 0) return list;
  for (int record = 0; record < productList.recordCount(); ++record) {
    const QString code = QuotedStr(productList.recordValue(record, field).toString());
    if (seen.contains(code)) continue;
    seen.insert(code);
    AppendWithSep(list, code, QStringLiteral(","));
  }
  return list;
}

ProductFilterComposer::ProductFilterComposer()
    : ProductFilterComposer(ProductListBaseStatement(), ProductDoseBaseStatement()) {}

ProductFilterComposer::ProductFilterComposer(QStringList listBase, QStringList doseBase)
    : listBase_(std::move(listBase)), doseBase_(std::move(doseBase)) {}

ProductFilterResult ProductFilterComposer::Compose(const ProductFilterState &state) const {
  ProductFilterResult result;
  result.filter.SetBaseStatement(listBase_);
  Run run(state, result);
  run.controls();
  if (!result.HasFilter()) return result;
  run.reportLines();
  run.consultationMode();
  const bool adversity = !IsBlank(state.selectedAdversityCode);
  // With an adversity the use join follows the current tree node even when
  // the tree filter is off.
  result.statement =
      result.filter.Statement({{kUseColumnsMarker, result.useColumns}},
                              joinLines(adversity, state.TvPr.id), run.closingLines());
  return result;
}

QStringList ProductFilterComposer::DoseStatement(const ProductFilterState &state,
                                                 const QString &productCodes) const {
  if (IsBlank(productCodes)) return {};
  const bool tree = state.cbFiltroProdVegePr;
  const int nodeId = state.TvPr.id;
  QStringList lines = doseBase_;
  lines << (tree ? QStringLiteral("i.CARENZA, i.CARENZA_P")
                 : QStringLiteral("cast(0 as int) as CARENZA, cast(0 as int) as CARENZA_P"));
  lines << QStringLiteral(
      "from DOSI d left join PRODOTTI p on    p.COD_PRODOTTO = d.COD_PRODOTTO   join TIPI_PER_PR "
      "tpp on      tpp.COD_PRODOTTO = p.COD_PRODOTTO  left join FORMULAZIONE f on   "
      "f.COD_FORMULAZIONE = p.COD_FORMULAZIONE left join AVVERSITA a on   a.COD_AVVERSITA = "
      "d.COD_AVVERSITA left join SITI s on   s.COD_SITO = d.COD_SITO left join METODI_DIST md on "
      "  md.COD_METODO_DIST = d.COD_METODO_DIST left join STADI_AVV sa on   sa.COD_STADIO_AVV = "
      "d.COD_STADIO_AVV left join STADI_COLT sc on   sc.COD_STADIO_COLT = d.COD_STADIO_COLT left "
      "join DETTAGLIO_IMPIEGHI di on   di.ID_DETTAGLIO_IMP = d.ID_DETTAGLIO_IMP left join UM_DOSE "
      "ud on   d.COD_UM_DOSE = ud.COD_UM_DOSE left join UM_DOSE ud3 on   d.COD_UM_QTA_MAX = "
      "ud3.COD_UM_DOSE left join UM_DOSE ud2 on   d.COD_UM_DOSE_2 = ud2.COD_UM_DOSE");
  if (tree)
    lines << QStringLiteral(
                 " left join IMPIEGHI_PR i on     i.COD_PRODOTTO = d.COD_PRODOTTO and      ") +
                 PlantProductAncestorsCondition(QStringLiteral("i.ID_PV"), nodeId) +
                 QStringLiteral(
                     " and    coalesce(i.IMPIEGO, 'True') = 'True' and    i.TIPO_IMP = "
                     "d.TIPO_IMP and    i.COD_TIPO = tpp.COD_TIPO");
  lines << QStringLiteral(" where d.COD_PRODOTTO in (") + productCodes + QStringLiteral(")");
  if (!IsBlank(state.selectedAdversityCode))
    lines << QStringLiteral(" and ") + adversityCondition(state.selectedAdversityCode.trimmed());
  if (tree) {
    lines << QStringLiteral(" and ") +
                 PlantProductAncestorsCondition(QStringLiteral("d.ID_PV"), nodeId);
    lines << QStringLiteral(" and i.COD_PRODOTTO is not null");
  }
  if (state.tipoConsulta == 1 || state.tipoConsulta == 2)
    lines << QStringLiteral(" and ") + doseNotExpiredCondition(state);
  return lines;
}
