/*
 * Turns stored substance uses into the summary shown for a limit, along two paths that end in the
 * same fold. One component runs a statement for a single substance and plant product. The index
 * answers for a whole list, reading a substance's rows on first demand and keeping them in memory,
 * keyed by normalised code and then by plant product. A lookup gathers the rows of the product and
 * its ancestors, puts them back in key order and folds them. The lookups are const but fill
 * mutable caches, so the first question about a substance can run SQL and throw.
 */
#include "mrl/LimitUses.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>

#include "Common/ArchiveDates.h"
#include "Common/MemTable.h"
#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "mrl/LimitQueries.h"

namespace {

// Runs a composed statement forward-only on the connection.
QSqlQuery runStatement(const QString &connectionName, const QStringList &lines) {
  const QSqlDatabase db = QSqlDatabase::database(connectionName);
  QSqlQuery query(db);
  query.setForwardOnly(true);
  // A failed statement throws here, so callers can loop over the result without checking for an
  // error.
  if (!query.exec(SqlQuery::translate(lines.join(QLatin1Char('\n')), db)))
    throw VekError(query.lastError().text());
  return query;
}

// The use columns of a row, by their positions in the statement.
LimitUseRow useRow(const QSqlQuery &q, int type, int expiry, int different, int start, int noPf) {
  // The positions come from the caller because the two statements place these columns differently:
  // 0 to 4 for the single row, 3 to 7 for the index. The key stays 0 unless the caller sets it.
  LimitUseRow row;
  row.type = q.value(type).toString();
  row.expiry = ArchiveDateOf(q.value(expiry));
  row.differentInterval = VarToBoolZ(q.value(different));
  row.start = ArchiveDateOf(q.value(start));
  row.noPfnpe = VarToBoolZ(q.value(noPf));
  return row;
}

}  // namespace

// The result depends on the order of the rows. Types "o ", "C" and "S" give "S,C": the first
// becomes S, C is added and the last is already there. No rows give a default LimitUse.
LimitUse FoldLimitUses(const std::vector<LimitUseRow> &rows) {
  LimitUse use;
  QStringList letters;
  for (const LimitUseRow &row : rows) {
    QString letter = row.type.trimmed().toUpper();
    if (!letter.isEmpty()) {
      // The replacement comes before the duplicate test, so a substance with both O and S shows a
      // single S.
      if (letter == QLatin1String("O")) letter = QStringLiteral("S");
      if (!letters.contains(letter)) letters << letter;
    }
    // A missing date leaves the earlier one standing, whereas the two flags below are overwritten
    // by every row, so a last row with false clears an earlier true.
    if (row.expiry.isValid()) use.dataScadenza = row.expiry;
    if (row.start.isValid()) use.dataDecorrenza = row.start;
    use.conCarenzaDiversa = row.differentInterval;
    use.noPfnpe = row.noPfnpe;
  }
  use.tipiImpiego = letters.join(QLatin1Char(','));
  return use;
}

TImpLMR::TImpLMR(const QString &connectionName) : connectionName_(connectionName) {}

void TImpLMR::Calcola() {
  TipiImpiego.clear();
  DataScadenza = QDate();
  // The caller sets CodicePA, IdPV and IncludiRevocati before the call, as they are read here to
  // compose the statement.
  QSqlQuery q = runStatement(connectionName_, LimitUseStatement(CodicePA, IdPV, IncludiRevocati));
  std::vector<LimitUseRow> rows;
  while (q.next()) rows.push_back(useRow(q, 0, 1, 2, 3, 4));
  if (rows.empty()) return;
  const LimitUse use = FoldLimitUses(rows);
  TipiImpiego = use.tipiImpiego;
  DataScadenza = use.dataScadenza;
  if (use.dataDecorrenza.isValid()) DataDecorrenza = use.dataDecorrenza;
  ConCarenzaDiversa = use.conCarenzaDiversa;
  NoPFnPE = use.noPfnpe;
}

LimitUse TImpLMR::result() const {
  return {TipiImpiego, ConCarenzaDiversa, DataScadenza, DataDecorrenza, NoPFnPE};
}

// Both the stored codes and the codes asked for pass through here, so "ab1  " and "AB1" meet under
// the key "AB1". Leading blanks are kept and still tell codes apart.
QString LimitUseIndex::codeKey(const QString &code) {
  // The archive compares codes without regard to case (and the server
  // without trailing blanks).
  QString key = code;
  while (key.endsWith(QLatin1Char(' '))) key.chop(1);
  return key.toUpper();
}

namespace {

// The codes as an in-list condition on a column, or nothing when every
// substance is read.
QString codeCondition(const QString &column, const QStringList &codes, int limit) {
  // An empty result means no restriction at all, so an empty list reads every substance rather
  // than none. A list of exactly the limit still gets its condition.
  if (codes.isEmpty() || codes.size() > limit) return QString();
  QStringList quoted;
  for (const QString &code : codes) quoted << QuotedStr(code);
  return column + QStringLiteral(" in (") + quoted.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Null is tested apart because toInt() turns a null into 0. A null is therefore not one here,
// while the next function accepts it as zero; a value such as 2 satisfies neither.
bool isOne(const QVariant &value) {
  return !value.isNull() && value.toInt() == 1;
}

bool isZeroOrNull(const QVariant &value) {
  return value.isNull() || value.toInt() == 0;
}

}  // namespace

QStringList LimitUseIndex::UsesStatement(const QStringList &substanceCodes, int codeListLimit) {
  // read() takes these columns by position, 0 to 9 in this order, so a column added or moved here
  // changes the numbers there.
  QStringList lines{
      QStringLiteral("select i.ID_IMPIEGO_PA, i.CODICE_PA, i.ID_PV, i.TIPO_IMP, i.SCADENZA_IMP,"),
      QStringLiteral(" i.CARENZA_DIVERSA, i.DECORRENZA_IMP, i.NO_PFNPE, i.IMPIEGO, i.REVOCATO"),
      QStringLiteral(" from IMPIEGHI_PA i")};
  const QString codes = codeCondition(QStringLiteral("i.CODICE_PA"), substanceCodes, codeListLimit);
  if (!codes.isEmpty()) lines << QStringLiteral(" where ") + codes;
  // The order is part of the result: read() stores the rows as they come, and of() relies on that
  // for its last-use rule.
  lines << QStringLiteral(" order by i.ID_IMPIEGO_PA");
  return lines;
}

void LimitUseIndex::clear() {
  loaded_ = false;
  connectionName_.clear();
  treeRead_ = false;
  parents_.clear();
  uses_.clear();
  byCode_.clear();
  unread_.clear();
  read_.clear();
  allRead_ = false;
  singleReads_ = 0;
  chains_.clear();
  lastCode_.clear();
  // This points into byCode_, which has just been emptied, so it must be dropped together with the
  // table.
  lastUses_ = nullptr;
  lastKnown_ = false;
}

void LimitUseIndex::load(const QString &connectionName, const QStringList &substanceCodes,
                         int codeListLimit) {
  clear();
  connectionName_ = connectionName;
  codeListLimit_ = codeListLimit;
  // Codes that differ only in case or trailing blanks share one entry, and the last spelling given
  // is the one sent to the database.
  for (const QString &code : substanceCodes) unread_.insert(codeKey(code), code);
  loaded_ = true;
}

void LimitUseIndex::readTree() const {
  if (treeRead_) return;
  QSqlQuery tree = runStatement(connectionName_,
                                {QStringLiteral("select ID_PV, ID_PADRE from PRODOTTI_VEGETALI")});
  while (tree.next()) parents_.insert(tree.value(0).toInt(), tree.value(1).toInt());
  // Set only after the rows are in, so a statement that throws leaves the tree unread and the next
  // call tries again.
  treeRead_ = true;
}

void LimitUseIndex::read(const QStringList &keys) const {
  QStringList codes;
  // A code outside the loaded list has no entry here, so its key itself is used in the statement.
  for (const QString &key : keys) codes << unread_.value(key, key);
  static const QSet<QString> listedTypes{QStringLiteral("C"), QStringLiteral("D"),
                                         QStringLiteral("O"), QStringLiteral("T")};
  // Without a list of codes the statement reads every use: those of the
  // substances read before are skipped.
  const bool everyUse = codes.size() > codeListLimit_;
  // Kept apart until every row is read: a failed read leaves the index as
  // it was.
  std::vector<std::pair<QString, int>> places;  // code key, ID_PV
  std::vector<Use> found;
  QSqlQuery q = runStatement(connectionName_, UsesStatement(codes, codeListLimit_));
  while (q.next()) {
    const QString key = codeKey(q.value(1).toString());
    // Adding the rows of a substance read earlier would double its uses. Only the unrestricted
    // statement can return them, since a list of codes holds unread ones only.
    if (everyUse && read_.contains(key)) continue;
    Use use;
    use.row = useRow(q, 3, 4, 5, 6, 7);
    use.row.key = q.value(0).toLongLong();
    const QVariant impiego = q.value(8);
    const QVariant revocato = q.value(9);
    // The rule of TImpLMR's statement: types C, D, O, T; coalesce(IMPIEGO,
    // 'True') = 'True'; coalesce(REVOCATO, 'False') = 'False'.
    use.listed = listedTypes.contains(use.row.type.trimmed().toUpper()) &&
                 (impiego.isNull() || isOne(impiego)) && isZeroOrNull(revocato);
    // The rule of dbo.IMPIEGO_PA_NEW: any type, IMPIEGO = 1, REVOCATO not 1.
    use.authorised = isOne(impiego) && !isOne(revocato);
    // A row that meets neither rule can affect no answer, so it is not kept.
    if (!use.listed && !use.authorised) continue;
    places.emplace_back(key, q.value(2).toInt());
    found.push_back(std::move(use));
  }
  for (size_t i = 0; i < found.size(); ++i) {
    // The index is taken before the push below, so it is the place the use is about to get. All
    // uses of one substance come from one read, which makes a lower index mean a lower key within
    // that substance.
    byCode_[places[i].first][places[i].second].push_back(int(uses_.size()));
    uses_.push_back(std::move(found[i]));
  }
  // Keys without a single row are marked too; otherwise each lookup of a substance with no uses
  // would query again.
  for (const QString &key : keys) {
    read_.insert(key);
    unread_.remove(key);
  }
  // From here on even a code outside the list is answered from memory.
  if (everyUse) allRead_ = true;
  // A lookup remembered before the read may point into a moved table.
  lastKnown_ = false;
}

std::vector<int> LimitUseIndex::ancestors(int plantProductId) const {
  readTree();
  const auto known = chains_.constFind(plantProductId);
  if (known != chains_.constEnd()) return known.value();
  std::vector<int> chain{plantProductId};
  int current = plantProductId;
  for (;;) {
    // With parents 5 to 3, 3 to 1 and 1 to 0, product 5 gives 5, 3, 1. If 3 pointed back to 5, the
    // walk would stop at 5, 3 instead of looping. A product missing from the tree gives just
    // itself.
    const auto parent = parents_.constFind(current);
    if (parent == parents_.constEnd() || parent.value() == 0 ||
        std::find(chain.begin(), chain.end(), parent.value()) != chain.end())
      break;
    current = parent.value();
    chain.push_back(current);
  }
  chains_.insert(plantProductId, chain);
  return chain;
}

const LimitUseIndex::UsesByPlantProduct *LimitUseIndex::usesOf(const QString &code) const {
  // Compares the text as given, without building the key, so neighbouring rows of one substance
  // skip the normalising and both hash lookups.
  if (lastKnown_ && code == lastCode_) return lastUses_;
  const QString key = codeKey(code);
  if (loaded_ && !allRead_ && !read_.contains(key)) {
    // One substance at a time while few are asked for, then every one
    // still unread (with this one) in one statement.
    QStringList keys{key};
    // The count rises only for substances not yet read. With a limit of 16, the first 16 get a
    // statement each and the 17th takes along all that remain.
    if (++singleReads_ > kSingleReads)
      for (auto it = unread_.constBegin(); it != unread_.constEnd(); ++it)
        if (it.key() != key) keys << it.key();
    read(keys);
  }
  const auto found = byCode_.constFind(key);
  lastCode_ = code;
  lastKnown_ = true;
  // A null pointer is remembered as a valid answer, which is why lastKnown_ is a separate flag.
  // The pointer holds until the next read() or clear().
  lastUses_ = found == byCode_.constEnd() ? nullptr : &found.value();
  return lastUses_;
}

LimitRowUses LimitUseIndex::of(const QString &substanceCode, int plantProductId) const {
  LimitRowUses result;
  const UsesByPlantProduct *uses = usesOf(substanceCode);
  if (!uses) return result;
  std::vector<int> found;
  // Walking the tree may run its statement, but it leaves byCode_ alone, so the pointer in uses
  // stays good.
  for (int id : ancestors(plantProductId)) {
    const auto here = uses->constFind(id);
    if (here != uses->constEnd()) found.insert(found.end(), here->begin(), here->end());
  }
  if (found.empty()) return result;
  // Indexes into uses_ follow the key order of the statement.
  std::sort(found.begin(), found.end());
  std::vector<LimitUseRow> listed;
  for (int index : found) {
    const Use &use = uses_[size_t(index)];
    // A use of a type outside the listed four can make the row authorised without adding a letter,
    // so the two results are gathered separately.
    result.authorised = result.authorised || use.authorised;
    if (use.listed) listed.push_back(use.row);
  }
  result.use = FoldLimitUses(listed);
  return result;
}

QStringList ListedSubstanceCodes(const MemTable &list) {
  QStringList codes;
  QSet<QString> seen;
  const int field = list.fieldIndex(QStringLiteral("CODICE_PA"));
  // A list without the field gives no codes instead of reading at a negative position.
  if (field < 0) return codes;
  for (int row = 0; row < list.rowCount(); ++row) {
    const QString code = list.rowValue(row, field).toString();
    // Codes are compared as written here; spellings that differ in case are merged later by
    // load().
    if (!seen.contains(code)) {
      seen.insert(code);
      codes << code;
    }
  }
  return codes;
}
