#pragma once
// The queries of the search dialog's variants and their load rules
// (`Carica`): fertiliser types, adversities (archive and discipline mode),
// fertilisers and label doses. The dialogs (dialogs/widgets/) show them;
// the treatment assistant loads label doses without any window.
#include <QDate>
#include <QHash>
#include <QString>

#include "Common/SqlQuery.h"

// Labels and visibility of the result fields (hidden fields are not
// searched); call after every load.
void SetLookupField(MemTable &table, const QString &field, const QString &label, bool visible);

class FertTipoLookup {
 public:
  explicit FertTipoLookup(const QString &connectionName = SqlQuery::defaultConnectionName());
  SqlQuery qTabella;
  int classificationId = 0;  // 0: none
  int treeKind = 1;          // 1 the normative tree, any other the operative one
  // "Denominazione del Tipo", or "Denom. del Tipo - " and the classification.
  QString caption = QStringLiteral("Denominazione del Tipo");
  void Carica();
};

class AvversitaLookup {
 public:
  enum Mode { Archive = 1, Discipline = 3 };
  explicit AvversitaLookup(const QString &connectionName = SqlQuery::defaultConnectionName());
  SqlQuery qTabella;
  int mode = Archive;
  QString search;
  int plantProductId = 0;  // archive mode
  QString cropCode;        // discipline mode
  QString treatmentType;   // discipline mode
  // "Mostra tutte le Avversità": offered when a plant product is given;
  // taken back (and the whole list shown) when the plant product has none.
  bool showAll = false;
  bool showAllOffered = false;
  void Carica();
  // The EPPO Global Database page of the current row; empty without code.
  QString EppoAddress() const;
};

class FertilizzantiLookup {
 public:
  explicit FertilizzantiLookup(const QString &connectionName = SqlQuery::defaultConnectionName());
  SqlQuery qTabella;
  void Carica();
};

class DosiLookup {
 public:
  explicit DosiLookup(const QString &connectionName = SqlQuery::defaultConnectionName());
  // Read-only, no time-out; calculated NomeCommercialeD, DecoImp,
  // Composizione and Impiego ("Impiego in etichetta": the crop name of the
  // row's plant product).
  SqlQuery qTabella;
  QString productCode;
  int plantProductId = 0;
  QString adversityCode;
  QDate referenceDate;  // invalid: expired doses are kept
  void LoadDosi();
  void Carica() { LoadDosi(); }

 private:
  QString connectionName_;
  QHash<QString, QString> compositions_;  // per product, for one load
  QHash<qlonglong, QString> cropNames_;   // ID_PV → NOME_COLTURA
  bool cropNamesLoaded_ = false;
};
