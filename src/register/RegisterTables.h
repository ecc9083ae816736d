#pragma once
// The register's tables seen from the program: for each row type, its table,
// the columns it writes and reads (besides ID and the stamp columns VERSIONE,
// MODIFICATO_DA, MODIFICATO_IL that every table has) and the texts a refused
// change shows. The statements are composed from these names, which come
// only from here; values are always bound.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "register/RegisterTypes.h"

template <typename Row>
struct RegisterColumn {
  QString name;
  std::function<QVariant(const Row &)> write;
  // Empty for a column the program derives (a name key) and never reads.
  std::function<void(Row &, const QVariant &)> read;
};

// The texts of a table's rows, in Italian with the noun's gender.
struct RegisterRowTexts {
  QString
      changedBy;    // "Il trattamento è stato modificato da %1 il %2 alle %3 dopo la lettura: ..."
  QString removed;  // "Il trattamento è stato eliminato da un altro utente."
};

template <typename Row>
struct RegisterTable {
  QString name;
  QList<RegisterColumn<Row>> columns;
  RegisterRowTexts texts;
};

const RegisterTable<Farm> &FarmTable();
const RegisterTable<Parcel> &ParcelTable();
const RegisterTable<Treatment> &TreatmentTable();
