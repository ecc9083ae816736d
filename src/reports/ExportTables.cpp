#include "reports/ExportTables.h"

#include "Common/MemTable.h"

namespace {

struct ExportColumn {
  const char *name;
  FieldType type;
  int size;
  const char *header;  // UTF-8
};

void defineFields(MemTable &table, const char *hiddenKey,
                  std::initializer_list<ExportColumn> columns) {
  Field *key = table.addField(QString::fromLatin1(hiddenKey), FieldType::String, 8);
  key->setVisible(false);
  for (const ExportColumn &c : columns) {
    Field *f = table.addField(QString::fromLatin1(c.name), c.type, c.size);
    f->setObjectName(table.objectName() + f->fieldName());
    f->setDisplayLabel(QString::fromUtf8(c.header));
  }
}

constexpr auto S = FieldType::String;
constexpr auto I = FieldType::Integer;
constexpr auto F = FieldType::Float;
constexpr auto D = FieldType::Date;

}  // namespace

// The headers are the captions the product list shows for the same data,
// so the file reads as the grid does.
void DefineProductExportFields(MemTable &kPrExp, bool cropExpiry) {
  defineFields(kPrExp, "COD_PROD",
               {
                   {"NOME_COMM", S, 50, "Prodotto"},
                   {"BIO", S, 1, "Bio"},
                   {"Composizione", S, 500, "Composizione"},
                   {"CodMoa", S, 200, "Codice MoA"},
                   {"SIGLA_FORM", S, 2, "Form."},
                   {"TIPOLOGIA", S, 255, "Tipologia"},
                   {"IMPIEGO", S, 50, "Impiego"},
                   {"TIPO_IMPIEGO", S, 100, "Tipo Impiego"},
                   {"IS", S, 20, "I.S."},
                   {"NOME_SCI", S, 100, "Avversità"},
                   {"NUM_REG", S, 20, "Num. Reg."},
                   {"DATA_REG", D, 0, "Data Reg."},
                   {"ClassCLP", S, 30, "Avvertenza"},
                   {"Pittogrammi", S, 50, "Pittogrammi"},
                   {"FrasiH", S, 100, "Frasi H"},
                   {"TIT_REG", S, 50, "Titolare registrazione"},
                   {"IN_VENDITA", I, 0, "In catalogo"},
                   {"DISTRIBUTORI", S, 200, "Distributori"},
                   {"REVOCATO", I, 0, "Revocato"},
                   {"DATA_REVOCA", D, 0, "Revoca autorizzazioni"},
                   {"SCAD_COMM", D, 0, "Scadenza commercio"},
                   {"SCAD_UTIL", D, 0, "Scadenza utilizzo"},
               });
  if (cropExpiry) {
    Field *f = kPrExp.addField(QStringLiteral("SCAD_IMP"), D, 0);
    f->setObjectName(kPrExp.objectName() + f->fieldName());
    f->setDisplayLabel(QStringLiteral("Scadenza coltura"));
  }
}

void DefineDoseExportFields(MemTable &kPrExpDosi) {
  defineFields(kPrExpDosi, "COD_PRODOTTO",
               {
                   {"NomeCommercialeD", S, 50, "Prodotto"},
                   {"BIO", S, 1, "BIO"},
                   {"Composizione", S, 100, "Composizione"},
                   {"CodMoa", S, 200, "Codice MoA"},
                   {"Formulaz", S, 2, "Form."},
                   {"DISTRIBUTORI", S, 255, "Distributori"},
                   {"Impiego", S, 100, "Impiego in etichetta"},
                   {"DecoImp", S, 50, "Tipo Impiego"},
                   {"I.S.", S, 100, "I.S."},
                   {"NOME_SCI", S, 100, "Nome Avversità in etichetta"},
                   {"MS", S, 1, "MS/AC"},
                   {"DOSE_MIN", F, 0, "Dose min."},
                   {"DOSE_MAX", F, 0, "Dose max."},
                   {"DECO_UM_DOSE", S, 100, "Unità Dose"},
                   {"DOSE_MIN_2", F, 0, "Dose min. 2"},
                   {"DOSE_MAX_2", F, 0, "Dose max. 2"},
                   {"DECO_UM_DOSE_2", S, 100, "Unità Dose 2"},
                   {"ACQUA_HA_MIN", F, 0, "Acqua l/ha min."},
                   {"ACQUA_HA_MAX", F, 0, "Acqua l/ha max."},
                   {"QTA_MAX", F, 0, "Q.tà max."},
                   {"DECO_UM_QTA_MAX", S, 100, "Unità Q.tà max."},
                   {"RIF_MAX_TRATT", S, 1, "Rif. max."},
                   {"NUM_MAX_INT", I, 0, "N. max tratt. Colt."},
                   {"NUM_MAX_INT_AVV", I, 0, "N. max. tratt. Avv."},
                   {"INTERV_TRATT", I, 0, "Intervallo tratt. min."},
                   {"INTERV_TRATT_MAX", I, 0, "Intervallo tratt. max."},
                   {"DECO_SITO", S, 100, "Sito"},
                   {"DECO_METODO_DIST", S, 100, "Metodo tratt."},
                   {"DECO_STADIO_AVV", S, 100, "Stadio avversità"},
                   {"DECO_STADIO_COLT", S, 100, "Stadio coltura"},
                   {"SCADENZA_DOSI", D, 0, "Scadenza Dosi"},
                   {"EPOCA_INTERVENTO", S, 200, "Epoca intervento"},
               });
}

QString ProductExportFileName() {
  return QStringLiteral("ElencoProdotti.csv");
}

QString DoseExportFileName() {
  return QStringLiteral("DosiProdotti.csv");
}
