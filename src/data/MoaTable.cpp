#include "data/MoaTable.h"

#include "Common/VEKUtils.h"
#include "data/QueryParams.h"

QStringList MoaTableStatement() {
  return {QStringLiteral("select"), QStringLiteral("m.COD_MOA,"), QStringLiteral("m.CODICE,"),
          QStringLiteral("m.MECCANISMO_AZIONE,"), QStringLiteral("g.DESCRIZIONE as GruppoMoA,"),
          QStringLiteral("g.COD_CLASS_MOA as ClassMoA,"), QStringLiteral("p.DECODIFICA as DecoPa,"),
          QStringLiteral("RischioResistenza ="), QStringLiteral("Case m.RISCHIO_RESISTENZA"),
          QStringLiteral("when 'A' then 'Alto'"), QStringLiteral("when 'B' then 'Basso'"),
          QStringLiteral("when 'C' then 'Basso-Medio'"), QStringLiteral("when 'D' then 'Medio'"),
          QStringLiteral("when 'E' then 'Medio-Alto'"),
          QStringLiteral("when 'S' then 'Sconosciuto'"),
          QStringLiteral("when 'M' then 'Medio (supposto)'"),
          QStringLiteral("when 'N' then 'Medio-Alto (supposto)'"), QStringLiteral("else ''"),
          QStringLiteral("end"), QStringLiteral("from MOA_PER_PRINC_ATT mppa"),
          QStringLiteral("join PRINCIPI_ATTIVI p on"), QStringLiteral("p.CODICE = mppa.COD_PA"),
          QStringLiteral("left join MOA m on"), QStringLiteral("mppa.COD_MOA = m.COD_MOA"),
          QStringLiteral("left join GRUPPI_MOA g on"),
          QStringLiteral("g.COD_GRUPPO_MOA = m.COD_GRUPPO_MOA"),
          QStringLiteral("where mppa.COD_PA =:COD_PA"),
          // A substance with several modes of action: the table's key
          // orders them, so "the first" is one row everywhere.
          QStringLiteral("order by mppa.COD_MOA")};
}

namespace {

// The block of one MoA row of the substance, under its name: the row whose
// code is moaCode, or the first row when moaCode is blank or none has it;
// false when the substance has no MoA row.
bool appendBlock(SqlQuery &qTabMoa, const QString &substanceCode, const QString *shownName,
                 const QString &moaCode, QStringList &lines) {
  OpenWithParams(qTabMoa, {{QStringLiteral("COD_PA"), substanceCode.trimmed()}});
  if (qTabMoa.isEmpty()) return false;
  int record = 0;
  for (int r = 0; r < qTabMoa.recordCount() && !IsBlank(moaCode); ++r)
    if (qTabMoa.recordValue(r, QStringLiteral("CODICE"))
            .toString()
            .trimmed()
            .compare(moaCode.trimmed(), Qt::CaseInsensitive) == 0) {
      record = r;
      break;
    }
  const auto value = [&](const char *field) {
    return qTabMoa.recordValue(record, QString::fromLatin1(field)).toString();
  };
  if (!lines.isEmpty()) lines << QString();
  const QString stored = value("DecoPa");
  const QString name = shownName ? *shownName : (stored.isEmpty() ? QString() : DecodeText(stored));
  lines << name.toUpper() << QStringLiteral("Class. MoA: ") + value("ClassMoA")
        << QStringLiteral("Codice: ") + value("CODICE")
        << QStringLiteral("Meccanismo d'azione: ") + value("MECCANISMO_AZIONE")
        << QStringLiteral("Gruppo MoA: ") + value("GruppoMoA")
        << QStringLiteral("Rischio Resistenza: ") + value("RischioResistenza");
  return true;
}

}  // namespace

MoaTable BuildMoaTable(const QStringList &substanceSlots, const QString &connectionName) {
  MoaTable table;
  if (substanceSlots.isEmpty() || IsBlank(substanceSlots.first())) return table;
  SqlQuery qTabMoa(QStringLiteral("qTabMoa"), nullptr, connectionName);
  qTabMoa.setSql(MoaTableStatement());
  for (const QString &slot : substanceSlots) {
    if (IsBlank(slot)) continue;
    appendBlock(qTabMoa, slot, nullptr, QString(), table.lines);
    ++table.slotCount;
  }
  qTabMoa.close();
  return table;
}

MoaTable BuildSubstanceMoaTable(const QString &substanceCode, const QString &moaCode,
                                const QString &shownName, const QString &connectionName) {
  MoaTable table;
  if (IsBlank(substanceCode)) return table;
  SqlQuery qTabMoa(QStringLiteral("qTabMoa"), nullptr, connectionName);
  qTabMoa.setSql(MoaTableStatement());
  appendBlock(qTabMoa, substanceCode, &shownName, moaCode, table.lines);
  table.slotCount = 1;
  qTabMoa.close();
  return table;
}

int MoaPanelHeight(int slotCount) {
  return slotCount > 1 ? 110 * slotCount : 130;
}
