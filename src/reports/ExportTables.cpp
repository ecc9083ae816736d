#include "reports/ExportTables.h"

#include "Common/MemTable.h"

namespace {

struct ExportColumn {
  const char *name;
  FieldType type;
  int size;
  const char *header;  // UTF-8; nullptr: the field name
};

void defineFields(MemTable &table, const char *hiddenKey,
                  std::initializer_list<ExportColumn> columns) {
  Field *key = table.addField(QString::fromLatin1(hiddenKey), FieldType::String, 8);
  key->setVisible(false);
  for (const ExportColumn &c : columns) {
    Field *f = table.addField(QString::fromLatin1(c.name), c.type, c.size);
    f->setObjectName(table.objectName() + f->fieldName());
    if (c.header) f->setDisplayLabel(QString::fromUtf8(c.header));
  }
}

constexpr auto S = FieldType::String;
constexpr auto I = FieldType::Integer;
constexpr auto F = FieldType::Float;
constexpr auto D = FieldType::Date;

}  // namespace

void DefineProductExportFields(MemTable &kPrExp) {
  defineFields(kPrExp, "COD_PROD",
               {
                   {"NOME_COMM", S, 50, nullptr},
                   {"BIO", S, 1, "Bio"},
                   {"Composizione", S, 500, nullptr},
                   {"CodMoa", S, 200, nullptr},
                   {"SIGLA_FORM", S, 2, nullptr},
                   {"TIPOLOGIA", S, 255, nullptr},
                   {"IMPIEGO", S, 50, nullptr},
                   {"TIPO_IMPIEGO", S, 100, nullptr},
                   {"IS", S, 20, "I.S."},
                   {"NOME_SCI", S, 100, "Nome Avversità in etichetta "},
                   {"NUM_REG", S, 20, nullptr},
                   {"DATA_REG", D, 0, nullptr},
                   {"ClassCLP", S, 30, nullptr},
                   {"Pittogrammi", S, 50, nullptr},
                   {"FrasiH", S, 100, nullptr},
                   {"TIT_REG", S, 50, nullptr},
                   {"IN_VENDITA", I, 0, nullptr},
                   {"DISTRIBUTORI", S, 200, "Distributori"},
                   {"REVOCATO", I, 0, "Revocato"},
                   {"DATA_REVOCA", D, 0, "Data Revoca"},
                   {"SCAD_COMM", D, 0, nullptr},
                   {"SCAD_UTIL", D, 0, nullptr},
               });
}

void DefineDoseExportFields(MemTable &kPrExpDosi) {
  defineFields(kPrExpDosi, "COD_PRODOTTO",
               {
                   {"NomeCommercialeD", S, 50, "Prodotto"},
                   {"BIO", S, 1, "BIO"},
                   {"Composizione", S, 100, nullptr},
                   {"CodMoa", S, 200, nullptr},
                   {"Formulaz", S, 2, "Form."},
                   {"DISTRIBUTORI", S, 255, "Distributori"},
                   {"Impiego", S, 100, "Impiego in etichetta"},
                   {"DecoImp", S, 50, nullptr},
                   {"I.S.", S, 100, nullptr},
                   {"NOME_SCI", S, 100, "Nome Avversità in etichetta "},
                   {"MS", S, 1, nullptr},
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
