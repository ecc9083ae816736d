#include "disciplines/DisciplinePageData.h"

#include "Common/FieldSpecs.h"
#include "Common/TextCodec.h"
#include "Common/VEKUtils.h"
#include "data/QueryParams.h"
#include "disciplines/DisciplineListRules.h"
#include "disciplines/DisciplineQueries.h"

namespace {

QVariant decoded(const QVariant &stored) {
  return stored.isNull() ? QVariant() : QVariant(DecodeText(stored.toString()));
}

void addDecodedNames(SqlQuery &counts) {
  for (int i = 1; i <= 3; ++i) {
    const QString stored = QStringLiteral("DecoPA%1").arg(i);
    AddCalculatedText(
        counts, QStringLiteral("SostAtt%1").arg(i), 50, QStringLiteral("Sostanza Attiva %1").arg(i),
        [stored](const MemTable &t, int row) { return decoded(t.rowValue(row, stored)); });
  }
}

// Rows equal in the list's order come in the order they were entered.
QStringList withTieBreak(QStringList statement) {
  if (!statement.isEmpty() && statement.last() == DisciplineListOrderLine())
    statement.last() += QStringLiteral(", d.ID_DISCIPLINARE");
  return statement;
}

}  // namespace

DisciplinePageData::DisciplinePageData(const QString &connectionName, QObject *parent)
    : ArchivePageData(qDisc,
                      {.queryName = QStringLiteral("Disc"),
                       .refuseEmptyFilter = true,
                       .keepSaveQueryFlag = true},
                      parent),
      qDisc(QStringLiteral("qDisc"), this, connectionName),
      kDisc(QStringLiteral("kDisc"), this),
      qDiscNMaxTrattSa(QStringLiteral("qDiscNMaxTrattSa"), this, connectionName),
      qTrattXGrpSa(QStringLiteral("qTrattXGrpSa"), this, connectionName),
      kColtAvv(QStringLiteral("kColtAvv"), this),
      kColt(QStringLiteral("kColt"), this),
      kColtVEK(QStringLiteral("kColtVEK"), this) {
  qDisc.setReadOnly(true);
  qDiscNMaxTrattSa.setReadOnly(true);
  qTrattXGrpSa.setReadOnly(true);
  kDisc.setReadOnly(true);
  defineListFields();
  addDecodedNames(qDiscNMaxTrattSa);
  for (MemTable *table : {&kColtAvv, &kColt, &kColtVEK}) {
    table->setReadOnly(true);
    PrepareComparisonTable(*table, {});
    table->close();
  }
}

void DisciplinePageData::defineListFields() {
  for (const DisciplineListColumn &column : DisciplineListColumns()) {
    Field *f = kDisc.addField(QLatin1String(column.name), column.type, column.size);
    if (*column.label) f->setDisplayLabel(QString::fromUtf8(column.label));
  }
  for (int i = 1; i <= 3; ++i)
    kDisc.addField(QStringLiteral("SostAtt%1").arg(i), FieldType::String, 50)
        ->setDisplayLabel(QStringLiteral("Sost. attiva %1").arg(i));
  for (const char *name : {"ImpiegoRevocatoPA1", "ImpiegoScortePA1", "ImpiegoAutorizPA1"})
    kDisc.addField(QLatin1String(name), FieldType::Boolean);
  kDisc.addField(QStringLiteral("Vincoli"), FieldType::String, 20);
}

FilterRunOutcome DisciplinePageData::applyFilter(const DisciplineFilterState &state,
                                                 const DisciplineCrop &crop, bool &saveQueryFlag,
                                                 const std::function<void()> &started) {
  DisciplineFilterResult result = composer_.compose(state);
  if (result.missingRegion) return FilterRunOutcome::Refused;
  if (!result.filter.hasConditions()) return FilterRunOutcome::NoFilter;
  last_ = result;
  if (started) started();
  DisciplineListShape shape;
  try {
    run().run(result.filter, withTieBreak(result.statement), saveQueryFlag, [&] {
      loadCountsAndComparisons(state, crop, result);
      shape = compileList();
    });
  } catch (...) {
    qDisc.close();
    throw;
  }
  qDisc.close();
  emit filterApplied(shape);
  return FilterRunOutcome::Applied;
}

DisciplineListShape DisciplinePageData::loadList(const DisciplineFilterResult &result) {
  qDisc.close();
  qDisc.setSql(withTieBreak(result.statement));
  qDisc.open();
  const DisciplineListShape shape = compileList();
  qDisc.close();
  return shape;
}

void DisciplinePageData::loadCountsAndComparisons(const DisciplineFilterState &state,
                                                  const DisciplineCrop &crop,
                                                  const DisciplineFilterResult &result) {
  buildComparisons(state, crop);
  loadCounts(result);
}

void DisciplinePageData::loadCounts(const DisciplineFilterResult &result) {
  qDiscNMaxTrattSa.close();
  qDiscNMaxTrattSa.setSql(QStringList(result.treatmentCounts)
                          << QStringLiteral("order by r.DECODIFICA, cd.DECODIFICA, d.ID"));
  qDiscNMaxTrattSa.open();
  qTrattXGrpSa.close();
  qTrattXGrpSa.setSql(QStringList(result.groupTreatmentCounts)
                      << QStringLiteral("order by r.DECODIFICA, cd.DECODIFICA, "
                                        "d.ID_GRUPPO_SA_DISC, d.NUM_MAX_TRATT, d.ANNO"));
  qTrattXGrpSa.open();
}

DisciplineListShape DisciplinePageData::compileList() {
  DisciplineListShape shape;
  const auto &columns = DisciplineListColumns();
  std::vector<int> source;
  for (const DisciplineListColumn &column : columns)
    source.push_back(qDisc.fieldIndex(QLatin1String(column.name)));
  const auto value = [&](int record, const char *name) {
    return qDisc.recordValue(record, qDisc.fieldIndex(QLatin1String(name)));
  };

  std::vector<DisciplineRuleRow> ruleRows;
  ruleRows.reserve(size_t(qDisc.recordCount()));
  for (int r = 0; r < qDisc.recordCount(); ++r)
    ruleRows.push_back({value(r, "COD_REGIONE").toString(), value(r, "COD_COLT_DISC").toString(),
                        value(r, "ID_PV").toInt(), value(r, "CODICE_PA1").toString(),
                        value(r, "CODICE_PA2").toString(), value(r, "CODICE_PA3").toString()});
  const std::vector<DisciplineRowOutcome> outcomes =
      ComputeDisciplineRows(ruleRows, qDisc.connectionName());

  std::vector<MemTable::Row> rows;
  rows.reserve(ruleRows.size());
  const int count = int(columns.size());
  for (int r = 0; r < qDisc.recordCount(); ++r) {
    MemTable::Row row(kDisc.fieldCount());
    for (int c = 0; c < count; ++c)
      if (source[size_t(c)] >= 0) row[c] = qDisc.recordValue(r, source[size_t(c)]);
    for (int i = 0; i < 3; ++i)
      row[count + i] =
          decoded(value(r, QStringLiteral("DecoPa%1").arg(i + 1).toLatin1().constData()));
    const DisciplineRowOutcome &out = outcomes[size_t(r)];
    row[count + 3] = out.revoked;
    row[count + 4] = out.stocks;
    row[count + 5] = out.authorised;
    row[count + 6] = out.limit;
    const DisciplineRuleRow &rule = ruleRows[size_t(r)];
    shape.thirdSubstance = shape.thirdSubstance || !IsBlank(rule.pa3);
    shape.secondSubstance = shape.secondSubstance || !IsBlank(rule.pa2);
    shape.notes = shape.notes || !IsBlank(value(r, "NOTE").toString());
    rows.push_back(std::move(row));
  }
  EmptyMemTable(kDisc);
  if (!kDisc.isOpen()) kDisc.open();
  kDisc.appendRows(rows);
  kDisc.first();
  return shape;
}

void DisciplinePageData::buildComparisons(const DisciplineFilterState &state,
                                          const DisciplineCrop &crop) {
  const QString connection = qDisc.connectionName();
  DisciplineComparisonView view;
  view.diverse = crop.diverse;
  view.cropText = state.cbColtura_Disc.text;
  view.adversityText = state.edAvversitaDisc;
  if (crop.diverse) {
    SqlQuery name(QStringLiteral("qNomeColtura"), nullptr, connection);
    name.setSql({QStringLiteral("select NOME_COLTURA from PRODOTTI_VEGETALI"),
                 QStringLiteral("where CODICE = ") + QuotedStr(crop.plantProductCode)});
    name.open();
    if (!name.isEmpty()) view.archiveCropName = name.recordValue(0, 0).toString();
  }
  view.regions = LoadComparisonRegions(connection);
  for (MemTable *table : {&kColtAvv, &kColt, &kColtVEK})
    PrepareComparisonTable(*table, view.regions);
  const QVariant cropKey = IsBlank(crop.code) ? QVariant() : QVariant(crop.code);
  const QVariant adversity =
      IsBlank(state.CodAvversitaDisc) ? QVariant() : QVariant(state.CodAvversitaDisc);
  const QVariantMap byCrop{{QStringLiteral("COD_COLT_DISC"), cropKey}};
  const QVariantMap byAdversity{{QStringLiteral("COD_COLT_DISC"), cropKey},
                                {QStringLiteral("COD_AVVERSITA"), adversity}};
  view.noAdversity = RegionsOf(RegionsWithoutAdversityStatement(), byAdversity, connection);
  view.noCrop = RegionsOf(RegionsWithoutCropStatement(), byCrop, connection);
  comparison_ = view;

  SqlQuery query(QStringLiteral("qDiscConfronto"), nullptr, connection);
  query.setSql(ComparisonByAdversityStatement());
  if (substanceNames_.isEmpty()) substanceNames_ = LoadComparisonSubstanceNames(connection);
  LoadComparison(kColtAvv, query, byAdversity, ComparisonMatch::Full, substanceNames_);
  query.setSql(ComparisonByCropStatement());
  LoadComparison(kColt, query, byCrop, ComparisonMatch::Full, substanceNames_);
  if (crop.diverse) {
    query.setSql(ComparisonByArchiveCropStatement());
    LoadComparison(kColtVEK, query, {{QStringLiteral("ID_PV"), crop.plantProductId}},
                   ComparisonMatch::Short, substanceNames_);
  }
  emit comparisonsBuilt();
}

void DisciplinePageData::forgetArchive() {
  substanceNames_.clear();
}

void DisciplinePageData::resetFilter() {
  qDisc.close();
  EmptyMemTable(kDisc);
  kDisc.close();
  qDiscNMaxTrattSa.close();
  qTrattXGrpSa.close();
  for (MemTable *table : {&kColtAvv, &kColt, &kColtVEK}) table->close();
  ArchivePageData::resetFilter();
}

DisciplineRowSubstances DisciplinePageData::substancesOf(const MemTable &list) {
  DisciplineRowSubstances row;
  const int record = list.currentRecord();
  if (!list.isOpen() || record < 0) return row;
  row.present = true;
  for (int i = 0; i < 3; ++i) {
    row.codes[i] = list.recordValue(record, QStringLiteral("CODICE_PA%1").arg(i + 1)).toString();
    row.names[i] = list.recordValue(record, QStringLiteral("SostAtt%1").arg(i + 1)).toString();
  }
  return row;
}
