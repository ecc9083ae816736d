#pragma once
// The authorised uses of an active substance on a plant product, as the
// MRL list and sheets show them (the columns "Tipo Impiego" and
// CarenzaDiversa): the uses of types C, D, O and T of the substance on the
// plant product or on any product above it in the tree, authorised and,
// unless asked, not revoked.
//
// The uses are read in one fixed order, the use table's key
// (IMPIEGHI_PA.ID_IMPIEGO_PA):
//   - the letters are those of the uses in that order, "O" (seed) shown as
//     "S", each once, joined with ",": "S,C";
//   - CarenzaDiversa and NoPFnPE are those of the last use in that order;
//   - DataScadenza and DataDecorrenza are the last dates present in that
//     order (a use without one keeps the date before it).
//
// TImpLMR reads the uses of one row with one statement (the sheet's single
// row). LimitUseIndex gives the same results for a whole list from two
// statements: the plant-product tree and the uses of the listed
// substances, joined to the rows in memory.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "Common/SqlQuery.h"

class MemTable;

struct LimitUse {
  QString tipiImpiego;
  bool conCarenzaDiversa = false;
  QDate dataScadenza;  // null: none
  QDate dataDecorrenza;
  bool noPfnpe = false;

  bool operator==(const LimitUse &other) const = default;
};

// One use as read, in the order of the use table's key.
struct LimitUseRow {
  qint64 key = 0;  // ID_IMPIEGO_PA
  QString type;    // TIPO_IMP
  QDate expiry;    // SCADENZA_IMP
  QDate start;     // DECORRENZA_IMP
  bool differentInterval = false;
  bool noPfnpe = false;
};

// The rule above over uses already in key order.
LimitUse FoldLimitUses(const std::vector<LimitUseRow> &rows);

// The per-row component: created for one substance and plant product,
// Calcola reads their uses.
class TImpLMR {
 public:
  explicit TImpLMR(const QString &connectionName = SqlQuery::defaultConnectionName());

  QString CodicePA;
  int IdPV = 0;
  bool IncludiRevocati = false;

  QString TipiImpiego;
  bool ConCarenzaDiversa = false;
  QDate DataScadenza;
  QDate DataDecorrenza;
  bool NoPFnPE = false;

  // Runs the statement of LimitUseStatement; VekError with the engine's
  // message when it fails.
  void Calcola();
  LimitUse result() const;

 private:
  QString connectionName_;
};

// What a row of the limit list shows of its substance's uses: the uses as
// TImpLMR gives them, and whether the substance has an authorised use on
// the plant product (ImpiegoAutorizzato: a use of any type on the product
// or above it, IMPIEGO 1 and REVOCATO not 1, the rule of
// dbo.IMPIEGO_PA_NEW).
struct LimitRowUses {
  LimitUse use;
  bool authorised = false;
};

// The uses of every row of a list. load() reads nothing yet: the plant-
// product tree and the uses of a substance are read when a row of that
// substance first asks (the rows on screen need a few substances), and the
// uses of every substance still unread at once when many have asked one by
// one (a sort, filter or export by a use column). The answers then come
// from memory, walking up the tree as
// dbo.GET_LISTA_PV_PADRE does (the product itself, then its parents while
// ID_PADRE is neither null nor 0, each product once).
class LimitUseIndex {
 public:
  // Above this many substances the uses of every substance are read,
  // without a list of codes.
  static constexpr int kCodeListLimit = 300;
  // After this many substances read one by one, the rest are read at once.
  static constexpr int kSingleReads = 16;

  // Prepares the index for the given substances of the list on the
  // connection.
  void load(const QString &connectionName, const QStringList &substanceCodes,
            int codeListLimit = kCodeListLimit);
  void clear();
  bool isLoaded() const { return loaded_; }

  // VekError with the engine's message when a statement to read the uses
  // fails; what was read stays.
  LimitRowUses of(const QString &substanceCode, int plantProductId) const;
  // The plant product and those above it, the product first.
  std::vector<int> ancestors(int plantProductId) const;

  // The statement of the uses, in key order: of the given substances, or
  // of every substance when there are more than the limit.
  static QStringList UsesStatement(const QStringList &substanceCodes,
                                   int codeListLimit = kCodeListLimit);

 private:
  struct Use {
    LimitUseRow row;
    bool listed = false;      // the rule of TImpLMR
    bool authorised = false;  // the rule of ImpiegoAutorizzato
  };
  using UsesByPlantProduct = QHash<int, std::vector<int>>;  // ID_PV -> uses_ in key order

  static QString codeKey(const QString &code);
  const UsesByPlantProduct *usesOf(const QString &substanceCode) const;
  // Reads the uses of the substances, given by code key.
  void read(const QStringList &keys) const;
  void readTree() const;

  bool loaded_ = false;
  QString connectionName_;
  int codeListLimit_ = kCodeListLimit;
  // What has been read: the tree, the uses of each substance read (by code
  // key; all of them once every use was read).
  mutable bool treeRead_ = false;
  mutable QHash<int, int> parents_;  // ID_PV -> ID_PADRE (0 for null)
  mutable std::vector<Use> uses_;
  mutable QHash<QString, UsesByPlantProduct> byCode_;
  mutable QHash<QString, QString> unread_;  // code key -> code, of the list
  mutable QSet<QString> read_;              // code keys read
  mutable bool allRead_ = false;
  mutable int singleReads_ = 0;
  mutable QHash<int, std::vector<int>> chains_;
  // The last substance asked for: the rows of a list come by substance.
  mutable QString lastCode_;
  mutable const UsesByPlantProduct *lastUses_ = nullptr;
  mutable bool lastKnown_ = false;
};

// The substance codes of a list (field CODICE_PA), each once, in order of
// first appearance.
QStringList ListedSubstanceCodes(const MemTable &list);
