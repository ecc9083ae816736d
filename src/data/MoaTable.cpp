#include "data/MoaTable.h"

#include "Common/VEKUtils.h"
#include "data/QueryParams.h"

QStringList MoaTableStatement() {
  return {QStringLiteral("select"),
          QStringLiteral("m.COD_MOA,"),
          QStringLiteral("m.CODICE,"),
          QStringLiteral("m.MECCANISMO_AZIONE,"),
          QStringLiteral("g.DESCRIZIONE as GruppoMoA,"),
          QStringLiteral("g.COD_CLASS_MOA as ClassMoA,"),
          QStringLiteral("p.DECODIFICA as DecoPa,"),
          QStringLiteral("RischioResistenza ="),
          QStringLiteral("Case m.RISCHIO_RESISTENZA"),
          QStringLiteral("when 'A' then 'Alto'"),
          QStringLiteral("when 'B' then 'Basso'"),
          QStringLiteral("when 'C' then 'Basso-Medio'"),
          QStringLiteral("when 'D' then 'Medio'"),
          QStringLiteral("when 'E' then 'Medio-Alto'"),
          QStringLiteral("when 'S' then 'Sconosciuto'"),
          QStringLiteral("when 'M' then 'Medio (supposto)'"),
          QStringLiteral("when 'N' then 'Medio-Alto (supposto)'"),
          QStringLiteral("else ''"),
          QStringLiteral("end"),
          QStringLiteral("from MOA_PER_PRINC_ATT mppa"),
          QStringLiteral("join PRINCIPI_ATTIVI p on"),
          QStringLiteral("p.CODICE = mppa.COD_PA"),
          QStringLiteral("left join MOA m on"),
          QStringLiteral("mppa.COD_MOA = m.COD_MOA"),
          QStringLiteral("left join GRUPPI_MOA g on"),
          QStringLiteral("g.COD_GRUPPO_MOA = m.COD_GRUPPO_MOA"),
          QStringLiteral("where mppa.COD_PA =:COD_PA")};
}

namespace {

// The block of the substance's first MoA row, under its name; false when
// the substance has no MoA row.
bool appendBlock(SqlQuery &qTabMoa, const QString &substanceCode, const QString *shownName,
                 QStringList &lines) {
  OpenWithParams(qTabMoa, {{QStringLiteral("COD_PA"), substanceCode.trimmed()}});
  if (qTabMoa.isEmpty()) return false;
  const auto value = [&](const char *field) {
    return qTabMoa.recordValue(0, QString::fromLatin1(field)).toString();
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
    appendBlock(qTabMoa, slot, nullptr, table.lines);
    ++table.slotCount;
  }
  qTabMoa.close();
  return table;
}

MoaTable BuildSubstanceMoaTable(const QString &substanceCode, const QString &shownName,
                                const QString &connectionName) {
  MoaTable table;
  if (IsBlank(substanceCode)) return table;
  SqlQuery qTabMoa(QStringLiteral("qTabMoa"), nullptr, connectionName);
  qTabMoa.setSql(MoaTableStatement());
  appendBlock(qTabMoa, substanceCode, &shownName, table.lines);
  table.slotCount = 1;
  qTabMoa.close();
  return table;
}

int MoaPanelHeight(int slotCount) {
  return slotCount > 1 ? 110 * slotCount : 130;
}
