#pragma once
// The active substances of the demo archive: one source row per substance
// ("sostanze.csv") gives the table row with its sheet texts and the rows of
// the link tables, and the facts that the generator of the fictitious
// products needs (crops, targets, typical content and interval).
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class SqliteDb;
struct CsvSource;

struct SubstanceFact {
  QString code;
  QString name;              // plain name (stored encoded by the builder)
  QStringList types;         // COD_TIPO, first = main type
  QStringList groups;        // COD_GRUPPOCHIMICO
  QStringList moas;          // COD_MOA
  QStringList compTypes;     // COD_TIPO_COMP
  QStringList crops;         // plant-product codes (groups or crops)
  QStringList targets;       // COD_AVVERSITA
  double concentration = 0;  // typical content of a product
  bool gramsPerLitre = false;
  int interval = 0;  // typical pre-harvest interval, days
  bool revoked = false;
  bool stocks = false;
  bool organic = false;
  bool needsLimits = true;         // residue limits set (not an exempt substance)
  bool synthetic = false;          // made up by the generator (full-size archive)
  QHash<QString, QString> record;  // the source fields, by column name
};

// Parses "250 g/l" or "80 %" into the two fields of the fact.
void ParseConcentration(const QString &text, SubstanceFact &fact);

// Writes the substances into the archive and returns their facts.
std::vector<SubstanceFact> LoadSubstances(SqliteDb &db, const CsvSource &csv);

// Inserts one substance given by the fields of a source row (also used for
// the made-up substances of the full-size archive) and returns its facts.
SubstanceFact InsertSubstanceRecord(SqliteDb &db, const QHash<QString, QString> &record);
