#include "products/ProductSheet.h"

#include "Common/ArchiveDates.h"
#include "Common/DisplayTexts.h"
#include "Common/VEKUtils.h"
#include "data/QueryParams.h"
#include "data/UseSummary.h"
#include "products/ProductHandOffs.h"
#include "windows/HazardPictograms.h"
#include "windows/HtmlText.h"

namespace ProductSheetStatements {

QStringList Product() {
  return {QStringLiteral("select"),
          QStringLiteral("p.*,"),
          QStringLiteral("f.DECODIFICA as Formulazione,"),
          QStringLiteral("tr.RAGIONE_SOCIALE as SocietaTitolareRegistrazione "),
          QStringLiteral("from"),
          QStringLiteral("PRODOTTI p"),
          QStringLiteral("left join FORMULAZIONE f on"),
          QStringLiteral("f.COD_FORMULAZIONE = p.COD_FORMULAZIONE"),
          QStringLiteral("left join AZIENDE tr on"),
          QStringLiteral("p.TITOLARE_REGISTRAZIONE = tr.COD_AZIENDA"),
          QStringLiteral("where"),
          QStringLiteral("p.COD_PRODOTTO = :COD_PRODOTTO")};
}

QStringList Distributors() {
  return {QStringLiteral("select"),
          QStringLiteral("a.RAGIONE_SOCIALE,"),
          QStringLiteral("a.WEB1"),
          QStringLiteral("from"),
          QStringLiteral("AZIENDE_PER_PRODOTTO ap"),
          QStringLiteral("left join AZIENDE a on"),
          QStringLiteral("a.COD_AZIENDA = ap.COD_AZIENDA"),
          QStringLiteral("where"),
          QStringLiteral("ap.COD_PRODOTTO = :COD_PRODOTTO"),
          QStringLiteral("order by"),
          QStringLiteral("a.RAGIONE_SOCIALE")};
}

QStringList Composition() {
  return {QStringLiteral("select"),
          QStringLiteral("c.*,"),
          QStringLiteral("p.DECODIFICA,"),
          QStringLiteral("p.CORROBORANTI,"),
          QStringLiteral("p.SOST_BASE,"),
          QStringLiteral("p.SOST_BASSO_RISCHIO,"),
          QStringLiteral("p.CANDIDATA_SOST,"),
          QStringLiteral("tc.DECODIFICA as TipoComp,"),
          QStringLiteral("dbo.GET_TIPI_PA(p.CODICE) as Tipologia,"),
          QStringLiteral("dbo.GET_GRUPPICHIMICI_PA(p.CODICE) as GruppoChimico,"),
          QStringLiteral("p.BIOLOGICO,"),
          QStringLiteral("p.ARFD,"),
          QStringLiteral("m.CODICE as CodMoa,"),
          QStringLiteral("RevisioneEu ="),
          QStringLiteral("CASE"),
          QStringLiteral("WHEN p.NO_ISCR_ALLEGATO_I = 1 THEN 2"),
          QStringLiteral("WHEN p.ISCR_ALLEGATO_I = 1 THEN 1"),
          QStringLiteral("ELSE 0"),
          QStringLiteral("END"),
          QStringLiteral("from"),
          QStringLiteral("COMPOSIZIONE c"),
          QStringLiteral("left join PRINCIPI_ATTIVI p on"),
          QStringLiteral("p.CODICE = c.COD_PA"),
          QStringLiteral("left join TIPI_COMP tc on"),
          QStringLiteral("c.COD_TIPO_COMP = tc.COD_TIPO_COMP"),
          QStringLiteral("left join MOA_PER_PRINC_ATT mpp on"),
          QStringLiteral("mpp.COD_PA = p.CODICE"),
          QStringLiteral("left join MOA m"),
          QStringLiteral("on m.COD_MOA = mpp.COD_MOA"),
          QStringLiteral("where"),
          QStringLiteral("c.COD_PR = :COD_PRODOTTO")};
}

QStringList Pictograms() {
  return {QStringLiteral("select"),
          QStringLiteral("ppp.COD_PITTOGRAMMA,"),
          QStringLiteral("p.IMMAGINE"),
          QStringLiteral("from"),
          QStringLiteral("PITTOGRAMMI_PER_PRODOTTO ppp"),
          QStringLiteral("join PITTOGRAMMI p on"),
          QStringLiteral("ppp.COD_PITTOGRAMMA = p.COD_PITTOGRAMMA"),
          QStringLiteral("where"),
          QStringLiteral("ppp.COD_PRODOTTO = :COD_PRODOTTO")};
}

QStringList HPhrases() {
  return {QStringLiteral("select"),
          QStringLiteral("f.COD_FRASE_H,"),
          QStringLiteral("f.DESCRIZIONE"),
          QStringLiteral("from"),
          QStringLiteral("FRASI_H_PER_PRODOTTO fpp"),
          QStringLiteral("join FRASI_H f on"),
          QStringLiteral("fpp.COD_FRASE = f.CODICE"),
          QStringLiteral("where"),
          QStringLiteral("fpp.COD_PRODOTTO = :COD_PRODOTTO")};
}

}  // namespace ProductSheetStatements

QString DistributorLinksHtml(const MemTable &distributors) {
  QString text;
  const int name = distributors.fieldIndex(QStringLiteral("RAGIONE_SOCIALE"));
  const int web = distributors.fieldIndex(QStringLiteral("WEB1"));
  if (name < 0) return text;
  for (int r = 0; r < distributors.recordCount(); ++r) {
    if (!IsBlank(text)) text += QStringLiteral(", ");
    const QString company = HtmlText(distributors.recordValue(r, name).toString().trimmed());
    const QString address =
        web < 0 ? QString() : distributors.recordValue(r, web).toString().trimmed();
    if (IsBlank(address))
      text += company;
    else
      text +=
          QStringLiteral("<a href=\"%1\" target=\"_blank\">%2</a>").arg(HtmlText(address), company);
  }
  return text;
}

ProductRegisterOrigin RegisterOriginOf(const QVariant &registerDate, const QVariant &stateText,
                                       const QVariant &stateDate) {
  ProductRegisterOrigin origin;
  const QString date = ArchiveDateText(registerDate);
  if (date.isEmpty()) return origin;
  origin.source = QStringLiteral("Registro pubblico del ") + date;
  const QString state = stateText.toString().trimmed();
  if (!state.isEmpty()) {
    origin.state = QStringLiteral("Stato nel registro: ") + state;
    const QString since = ArchiveDateText(stateDate);
    if (!since.isEmpty()) origin.state += QStringLiteral(" (%1)").arg(since);
  }
  return origin;
}

ProductSheet::ProductSheet(const QString &connectionName, CodeList pictograms, CodeList hPhrases,
                           QObject *parent)
    : SheetQueries(QStringLiteral("COD_PRODOTTO"), parent),
      qPrDati(QStringLiteral("qPrDati"), nullptr, connectionName),
      qAziende(QStringLiteral("qAziende"), nullptr, connectionName),
      qComposizione(QStringLiteral("qComposizione"), nullptr, connectionName),
      qPittogrammi(QStringLiteral("qPittogrammi"), nullptr, connectionName),
      qFrasiH(QStringLiteral("qFrasiH"), nullptr, connectionName),
      qRiepilogoImpPR(QStringLiteral("qRiepilogoImpPR"), nullptr, connectionName),
      connectionName_(connectionName),
      pictograms_(std::move(pictograms)),
      hPhrases_(std::move(hPhrases)) {
  for (SqlQuery *q :
       {&qPrDati, &qAziende, &qComposizione, &qPittogrammi, &qFrasiH, &qRiepilogoImpPR})
    q->setReadOnly(true);
  qPrDati.setSql(ProductSheetStatements::Product());
  qAziende.setSql(ProductSheetStatements::Distributors());
  qComposizione.setSql(ProductSheetStatements::Composition());
  qPittogrammi.setSql(ProductSheetStatements::Pictograms());
  qFrasiH.setSql(ProductSheetStatements::HPhrases());
  qRiepilogoImpPR.setSql(UseSummaryStatement(UseSummaryOf::Product, 0));
  // The distributors first: the product record's AziDistr reads them.
  setQueries({&qAziende, &qComposizione, &qPittogrammi, &qFrasiH, &qRiepilogoImpPR, &qPrDati});
  defineFields();
}

void ProductSheet::defineFields() {
  const auto calculated = [](SqlQuery &q, const QString &name, Field::CalcFunction calc) {
    Field *f = q.addField(name, FieldType::String, 0, true);
    f->setObjectName(q.objectName() + name);
    f->setCalcFunction(std::move(calc));
  };
  calculated(qPrDati, QStringLiteral("Tipologia"), [this](const MemTable &t, int row) -> QVariant {
    return productTypes(t.rowValue(row, QStringLiteral("COD_PRODOTTO")).toString());
  });
  calculated(qPrDati, QStringLiteral("AziDistr"), [this](const MemTable &t, int row) -> QVariant {
    const QString code = t.rowValue(row, QStringLiteral("COD_PRODOTTO")).toString();
    if (!qAziende.isOpen()) OpenWithParams(qAziende, {{QStringLiteral("COD_PRODOTTO"), code}});
    return DistributorLinksHtml(qAziende);
  });
  calculated(qPrDati, QStringLiteral("ClassCLP"), [](const MemTable &t, int row) -> QVariant {
    return HazardWarningText(t.rowValue(row, QStringLiteral("COD_AVVERTENZA_CLP")).toString(),
                             VarToBoolZ(t.rowValue(row, QStringLiteral("REVOCATO"))));
  });
  calculated(
      qPrDati, QStringLiteral("Pittogrammi"), [this](const MemTable &t, int row) -> QVariant {
        return pictograms_ ? pictograms_(t.rowValue(row, QStringLiteral("COD_PRODOTTO")).toString())
                           : QString();
      });
  calculated(qPrDati, QStringLiteral("FrasiH"), [this](const MemTable &t, int row) -> QVariant {
    return hPhrases_ ? hPhrases_(t.rowValue(row, QStringLiteral("COD_PRODOTTO")).toString())
                     : QString();
  });
  defineCompositionFields(qComposizione);
}

void ProductSheet::defineCompositionFields(SqlQuery &composition) {
  Field *f = composition.addField(QStringLiteral("SostanzaAttiva"), FieldType::String, 0, true);
  f->setObjectName(composition.objectName() + QStringLiteral("SostanzaAttiva"));
  f->setCalcFunction([](const MemTable &t, int row) -> QVariant {
    const QVariant stored = t.rowValue(row, QStringLiteral("DECODIFICA"));
    QString name = stored.isNull() ? QString() : DecodeText(stored.toString());
    const QString type = t.rowValue(row, QStringLiteral("TipoComp")).toString();
    if (!IsBlank(type)) name += QStringLiteral(" - ") + type;
    return name;
  });
}

SubstancesOfProduct ProductSheet::substancesOf(const QString &productCode) const {
  if (isActive() && key() == productCode && qComposizione.isOpen())
    return SubstancesOfProductHandOff(qComposizione);
  SqlQuery composition(QStringLiteral("qComposizione"), nullptr, connectionName_);
  composition.setReadOnly(true);
  composition.setSql(ProductSheetStatements::Composition());
  defineCompositionFields(composition);
  OpenWithParams(composition, {{QStringLiteral("COD_PRODOTTO"), productCode}});
  return SubstancesOfProductHandOff(composition);
}

void ProductSheet::refresh(int consultationMode) {
  qRiepilogoImpPR.setSql(UseSummaryStatement(UseSummaryOf::Product, consultationMode));
  if (!isActive()) return;
  reopen(qRiepilogoImpPR);
  reopen(qPittogrammi);
  emit changed();
}

QString ProductSheet::productTypes(const QString &productCode) const {
  SqlQuery q(QStringLiteral("qTipiPr"), nullptr, connectionName_);
  q.setSql({QStringLiteral("select t.DECODIFICA from TIPI_PER_PR tp"),
            QStringLiteral("join TIPOLOGIE t on t.COD_TIPO = tp.COD_TIPO"),
            QStringLiteral("where tp.COD_PRODOTTO = ") + QuotedStr(productCode)});
  q.open();
  QString types;
  for (int r = 0; r < q.recordCount(); ++r)
    AppendWithSep(types, q.recordValue(r, 0).toString(), QStringLiteral(", "));
  return types;
}

ProductSheetView ProductSheet::view() const {
  ProductSheetView view;
  if (qPrDati.isOpen() && !qPrDati.isEmpty()) {
    const auto flag = [this](const char *field) {
      return VarToBoolZ(qPrDati.recordValue(0, QString::fromLatin1(field)));
    };
    view.parallelImportMark = flag("IMPORTAZIONE_PARALLELA") ? QStringLiteral(" /IP") : QString();
    view.organic = flag("BIO");
    view.yellowLight = flag("SCORTE");
    view.redLight = flag("REVOCATO") && !flag("SCORTE");
    view.noteButton = !IsBlank(qPrDati.recordValue(0, QStringLiteral("NOTE_IMPIEGO")).toString());
    // Archives built before the register columns existed have none of them.
    const auto optional = [this](const char *field) {
      const QString name = QString::fromLatin1(field);
      return qPrDati.fieldIndex(name) >= 0 ? qPrDati.recordValue(0, name) : QVariant();
    };
    view.registerOrigin =
        RegisterOriginOf(optional("DATA_REGISTRO_PUBBLICO"), optional("STATO_REGISTRO"),
                         optional("DATA_STATO_REGISTRO"));
  }
  if (qPittogrammi.isOpen()) {
    const int code = qPittogrammi.fieldIndex(QStringLiteral("COD_PITTOGRAMMA"));
    const int picture = qPittogrammi.fieldIndex(QStringLiteral("IMMAGINE"));
    for (int r = 0; r < qPittogrammi.recordCount() && r < 5; ++r)
      view.pictograms.push_back(PictogramPicture(
          qPittogrammi.recordValue(r, code).toString(),
          picture < 0 ? QByteArray() : qPittogrammi.recordValue(r, picture).toByteArray()));
  }
  const UseSummaryLayout uses = UseSummaryLayoutOf(qRiepilogoImpPR);
  view.referenceColumn = uses.referenceColumn;
  view.summaryPanelWidth = uses.panelWidth;
  return view;
}
