#include "season/SeasonFactsLoader.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "Common/ArchiveDates.h"
#include "Common/SqlQuery.h"
#include "Common/TextCodec.h"
#include "Common/VEKUtils.h"

namespace {

// An SQL in-list of quoted codes: ('a','b'); never empty (('') matches
// nothing), so a statement stays valid without codes.
QString QuotedInList(const QStringList &codes) {
  QStringList quoted;
  for (const QString &code : codes) quoted << QuotedStr(code);
  if (quoted.isEmpty()) quoted << QStringLiteral("''");
  return QLatin1Char('(') + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString NumberInList(const QList<int> &ids) {
  QStringList numbers;
  for (int id : ids) numbers << QString::number(id);
  if (numbers.isEmpty()) numbers << QStringLiteral("0");
  return QLatin1Char('(') + numbers.join(QLatin1Char(',')) + QLatin1Char(')');
}

void ForEach(const QString &connection, const QStringList &sql,
             const std::function<void(const QSqlQuery &)> &visit) {
  SqlQuery query(QStringLiteral("qSeason"), nullptr, connection);
  query.setSql(sql);
  query.forEachRow(visit);
}

QString Text(const QSqlQuery &r, const char *field) {
  return r.value(QString::fromLatin1(field)).toString().trimmed();
}
int Int(const QSqlQuery &r, const char *field) {
  return VarToIntZ(r.value(QString::fromLatin1(field)));
}
double Number(const QSqlQuery &r, const char *field) {
  return VarToFloatZ(r.value(QString::fromLatin1(field)));
}
bool Flag(const QSqlQuery &r, const char *field) {
  return VarToBoolZ(r.value(QString::fromLatin1(field)));
}
QDate Date(const QSqlQuery &r, const char *field) {
  return ArchiveDateOf(r.value(QString::fromLatin1(field)));
}
std::optional<int> OptionalInt(const QSqlQuery &r, const char *field) {
  const QVariant v = r.value(QString::fromLatin1(field));
  if (v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
  return v.toInt();
}

}  // namespace

SeasonFactsLoader::SeasonFactsLoader(const QString &archiveConnection)
    : connection_(archiveConnection) {}

void SeasonFactsLoader::loadShared() {
  if (sharedLoaded_) return;
  ForEach(connection_,
          {QStringLiteral("select ID_PV, ID_PADRE, ID_PADRE_LMR, LIVELLO, NOME_COLTURA, DECO_ITA"),
           QStringLiteral("from PRODOTTI_VEGETALI")},
          [this](const QSqlQuery &r) {
            TreeNode node;
            node.parent = Int(r, "ID_PADRE");
            node.residueParent = Int(r, "ID_PADRE_LMR");
            node.level = Int(r, "LIVELLO");
            node.name = Text(r, "NOME_COLTURA");
            if (node.name.isEmpty()) node.name = Text(r, "DECO_ITA");
            tree_.insert(Int(r, "ID_PV"), node);
          });
  ForEach(connection_, {QStringLiteral("select COD_AVVERSITA, NOME_ITA from AVVERSITA")},
          [this](const QSqlQuery &r) {
            const QString code = Text(r, "COD_AVVERSITA");
            adversityNames_.insert(code, Text(r, "NOME_ITA"));
            adversityMembers_[code].insert(code);
          });
  ForEach(connection_,
          {QStringLiteral("select COD_AVV_PADRE, COD_AVV_DETT from AVVERSITA_PER_AVVERSITA")},
          [this](const QSqlQuery &r) {
            const QString parent = Text(r, "COD_AVV_PADRE");
            adversityMembers_[parent].insert(parent);
            adversityMembers_[parent].insert(Text(r, "COD_AVV_DETT"));
          });
  ForEach(connection_, {QStringLiteral("select COD_UM_DOSE, DECODIFICA from UM_DOSE")},
          [this](const QSqlQuery &r) {
            unitNames_.insert(Text(r, "COD_UM_DOSE"), Text(r, "DECODIFICA"));
          });
  sharedLoaded_ = true;
}

QList<int> SeasonFactsLoader::ancestorsOf(int cropId) const {
  QList<int> chain;
  for (int id = cropId; id > 0 && tree_.contains(id) && !chain.contains(id);
       id = tree_.value(id).parent)
    chain << id;
  return chain;
}

QList<int> SeasonFactsLoader::residueChainOf(int cropId) const {
  QList<int> chain;
  for (int id = cropId; id > 0 && tree_.contains(id) && !chain.contains(id);
       id = tree_.value(id).residueParent)
    chain << id;
  return chain;
}

SeasonFacts SeasonFactsLoader::load(const Parcel &parcel, const QSet<QString> &productCodes,
                                    int season) {
  loadShared();
  SeasonFacts facts;
  facts.cropId = parcel.cropId;
  facts.cropFound = tree_.contains(parcel.cropId);
  facts.cropName = facts.cropFound ? tree_.value(parcel.cropId).name : parcel.cropName;
  facts.cropAndAncestors = ancestorsOf(parcel.cropId);
  facts.residueProducts = residueChainOf(parcel.cropId);
  facts.adversityMembers = adversityMembers_;
  facts.adversityNames = adversityNames_;
  facts.unitNames = unitNames_;

  QStringList missing;
  QHash<QString, ProductFact> &known = productsByCrop_[parcel.cropId];
  for (const QString &code : productCodes)
    if (!known.contains(code)) missing << code;
  if (!missing.isEmpty()) {
    std::sort(missing.begin(), missing.end());
    loadProducts(facts, missing);
    for (const ProductFact &p : std::as_const(facts.products)) known.insert(p.code, p);
  }
  facts.products.clear();
  QSet<QString> substanceCodes;
  for (const QString &code : productCodes) {
    const ProductFact p = known.value(code);
    facts.products.insert(code, p);
    for (const QString &s : p.substances) substanceCodes.insert(s);
  }

  QHash<QString, SubstanceFact> &knownSubstances = substancesByCrop_[parcel.cropId];
  QStringList missingSubstances;
  for (const QString &code : std::as_const(substanceCodes))
    if (!knownSubstances.contains(code)) missingSubstances << code;
  if (!missingSubstances.isEmpty()) {
    std::sort(missingSubstances.begin(), missingSubstances.end());
    loadSubstances(facts, missingSubstances);
    for (const SubstanceFact &s : std::as_const(facts.substances))
      knownSubstances.insert(s.code, s);
  }
  facts.substances.clear();
  for (const QString &code : std::as_const(substanceCodes))
    facts.substances.insert(code, knownSubstances.value(code));

  const QString key = parcel.regionCode + QLatin1Char('|') + QString::number(parcel.cropId) +
                      QLatin1Char('|') + QString::number(season);
  if (!regionalByKey_.contains(key))
    regionalByKey_.insert(key, loadRegional(parcel.regionCode, parcel.cropId, season));
  facts.regional = regionalByKey_.value(key);
  return facts;
}

void SeasonFactsLoader::loadProducts(SeasonFacts &facts, const QStringList &codes) {
  const QString inCodes = QuotedInList(codes);
  const QList<int> plantProducts = facts.cropAndAncestors;
  for (const QString &code : codes) facts.products.insert(code, ProductFact{code});

  ForEach(connection_,
          {QStringLiteral("select p.COD_PRODOTTO, p.NOME_COMMERCIALE, p.NUM_REG, p.BIO, "
                          "p.REVOCATO, p.SCORTE, p.REVOCA_AUTORIZZAZIONE, p.SCADENZA_COMMERCIO,"),
           QStringLiteral("  p.SCADENZA_UTILIZZO, p.COD_AUT_STR, p.SCADENZA_AUT_STR, p.DATA_REG,"),
           QStringLiteral("  p.PA1, p.PA2, p.PA3, p.PA4, p.PA5, p.PA6"),
           QStringLiteral("from PRODOTTI p"), QStringLiteral("where p.COD_PRODOTTO in ") + inCodes},
          [&facts](const QSqlQuery &r) {
            ProductFact &p = facts.products[Text(r, "COD_PRODOTTO")];
            p.found = true;
            p.name = DecodeText(r.value(QStringLiteral("NOME_COMMERCIALE")).toString()).trimmed();
            p.registrationNumber = Text(r, "NUM_REG");
            p.organic = Flag(r, "BIO");
            p.revoked = Flag(r, "REVOCATO");
            p.stocks = Flag(r, "SCORTE");
            p.revocation = Date(r, "REVOCA_AUTORIZZAZIONE");
            p.sellOff = Date(r, "SCADENZA_COMMERCIO");
            p.useUp = Date(r, "SCADENZA_UTILIZZO");
            p.emergencyCode = Text(r, "COD_AUT_STR");
            p.emergencyUntil = Date(r, "SCADENZA_AUT_STR");
            p.registered = Date(r, "DATA_REG");
            for (const char *slot : {"PA1", "PA2", "PA3", "PA4", "PA5", "PA6"}) {
              const QString s = Text(r, slot);
              if (!s.isEmpty() && !p.substances.contains(s)) p.substances << s;
            }
          });

  // The crop uses (TIPO_IMP 'C') on the crop and the plant products above
  // it, by key so the order is always the same.
  ForEach(connection_,
          {QStringLiteral("select i.COD_PRODOTTO, i.ID_PV, pv.LIVELLO, i.TIPO_IMP, i.IMPIEGO, "
                          "i.REVOCATO, i.DECORRENZA_IMP, i.SCADENZA_IMP, i.CARENZA, i.CARENZA_P"),
           QStringLiteral("from IMPIEGHI_PR i"),
           QStringLiteral("  join PRODOTTI_VEGETALI pv on pv.ID_PV = i.ID_PV"),
           QStringLiteral("where i.COD_PRODOTTO in ") + inCodes,
           QStringLiteral("and i.ID_PV in ") + NumberInList(plantProducts),
           QStringLiteral("and i.TIPO_IMP = 'C'"), QStringLiteral("order by i.ID_IMPIEGO_PR")},
          [&facts](const QSqlQuery &r) {
            ProductUseFact u;
            u.plantProductId = Int(r, "ID_PV");
            u.level = Int(r, "LIVELLO");
            u.useType = Text(r, "TIPO_IMP");
            u.authorised = Flag(r, "IMPIEGO");
            u.revoked = Flag(r, "REVOCATO");
            u.validFrom = Date(r, "DECORRENZA_IMP");
            u.validUntil = Date(r, "SCADENZA_IMP");
            u.interval = OptionalInt(r, "CARENZA");
            u.greenhouse = OptionalInt(r, "CARENZA_P");
            facts.products[Text(r, "COD_PRODOTTO")].uses << u;
          });

  ForEach(
      connection_,
      {QStringLiteral("select d.ID_DOSE, d.COD_PRODOTTO, d.ID_PV, d.COD_AVVERSITA, a.NOME_ITA,"),
       QStringLiteral("  d.DOSE_MIN, d.DOSE_MAX, d.COD_UM_DOSE, d.DOSE_MAX_2, d.COD_UM_DOSE_2,"),
       QStringLiteral("  d.ACQUA_HA_MIN, d.ACQUA_HA_MAX, d.QTA_MAX, d.COD_UM_QTA_MAX,"),
       QStringLiteral("  d.NUM_MAX_INT, d.RIF_MAX_TRATT, d.INTERV_TRATT, d.INTERV_TRATT_MAX,"),
       QStringLiteral("  d.DECORRENZA, d.SCADENZA_DOSI, d.AUT_EMERGENZA"),
       QStringLiteral("from DOSI d"),
       QStringLiteral("  left join AVVERSITA a on a.COD_AVVERSITA = d.COD_AVVERSITA"),
       QStringLiteral("where d.COD_PRODOTTO in ") + inCodes,
       QStringLiteral("and d.ID_PV in ") + NumberInList(plantProducts),
       QStringLiteral("and d.TIPO_IMP = 'C'"), QStringLiteral("order by d.ID_DOSE")},
      [&facts, this](const QSqlQuery &r) {
        LabelDoseFact d;
        d.id = r.value(QStringLiteral("ID_DOSE")).toLongLong();
        d.plantProductId = Int(r, "ID_PV");
        d.adversityCode = Text(r, "COD_AVVERSITA");
        d.adversityName = Text(r, "NOME_ITA");
        d.doseMin = Number(r, "DOSE_MIN");
        d.doseMax = Number(r, "DOSE_MAX");
        d.doseUnitCode = Text(r, "COD_UM_DOSE");
        d.doseUnit = unitNames_.value(d.doseUnitCode);
        d.dose2Max = Number(r, "DOSE_MAX_2");
        d.dose2UnitCode = Text(r, "COD_UM_DOSE_2");
        d.dose2Unit = unitNames_.value(d.dose2UnitCode);
        d.waterMin = Number(r, "ACQUA_HA_MIN");
        d.waterMax = Number(r, "ACQUA_HA_MAX");
        d.quantityMax = Number(r, "QTA_MAX");
        d.quantityUnitCode = Text(r, "COD_UM_QTA_MAX");
        d.quantityUnit = unitNames_.value(d.quantityUnitCode);
        d.maxTreatments = Int(r, "NUM_MAX_INT");
        d.period = Text(r, "RIF_MAX_TRATT").toUpper();
        d.intervalMin = Int(r, "INTERV_TRATT");
        d.intervalMax = Int(r, "INTERV_TRATT_MAX");
        d.validFrom = Date(r, "DECORRENZA");
        d.expiry = Date(r, "SCADENZA_DOSI");
        d.emergency = Flag(r, "AUT_EMERGENZA");
        facts.products[Text(r, "COD_PRODOTTO")].doses << d;
      });
}

void SeasonFactsLoader::loadSubstances(SeasonFacts &facts, const QStringList &codes) {
  const QString inCodes = QuotedInList(codes);
  for (const QString &code : codes) facts.substances.insert(code, SubstanceFact{code});
  ForEach(connection_,
          {QStringLiteral("select CODICE, DECODIFICA, REVOCATO from PRINCIPI_ATTIVI"),
           QStringLiteral("where CODICE in ") + inCodes},
          [&facts](const QSqlQuery &r) {
            SubstanceFact &s = facts.substances[Text(r, "CODICE")];
            s.name = DecodeText(r.value(QStringLiteral("DECODIFICA")).toString()).trimmed();
            s.revoked = Flag(r, "REVOCATO");
          });
  ForEach(connection_,
          {QStringLiteral("select mp.COD_PA, m.CODICE from MOA_PER_PRINC_ATT mp"),
           QStringLiteral("  join MOA m on m.COD_MOA = mp.COD_MOA"),
           QStringLiteral("where mp.COD_PA in ") + inCodes,
           QStringLiteral("order by mp.COD_PA, m.CODICE")},
          [&facts](const QSqlQuery &r) {
            QStringList &modes = facts.substances[Text(r, "COD_PA")].modesOfAction;
            const QString mode = Text(r, "CODICE");
            if (!mode.isEmpty() && !modes.contains(mode)) modes << mode;
          });
  ForEach(connection_,
          {QStringLiteral("select COD_PA, COD_GRUPPOCHIMICO from GRUPPICHIMICI_PER_PA"),
           QStringLiteral("where COD_PA in ") + inCodes},
          [&facts](const QSqlQuery &r) {
            facts.substances[Text(r, "COD_PA")].chemicalGroups << Text(r, "COD_GRUPPOCHIMICO");
          });
  ForEach(connection_,
          {QStringLiteral("select COD_PA, COD_TIPO from TIPI_PER_PA"),
           QStringLiteral("where COD_PA in ") + inCodes},
          [&facts](const QSqlQuery &r) {
            facts.substances[Text(r, "COD_PA")].types << Text(r, "COD_TIPO");
          });
  ForEach(
      connection_,
      {QStringLiteral("select distinct CODICE_PA from LMR"),
       QStringLiteral("where CODICE_PA in ") + inCodes},
      [&facts](const QSqlQuery &r) { facts.substances[Text(r, "CODICE_PA")].limitsKnown = true; });

  // The limit of the nearest residue product: the crop's own, else that of
  // the plant product whose limits it takes (ID_PADRE_LMR), and so on.
  QHash<QString, QHash<int, ResidueLimitFact>> limits;
  ForEach(connection_,
          {QStringLiteral("select CODICE_PA, ID_PV, LMR, DET_ANA, LMR_FUTURO, LOD_FUTURO, "
                          "DATA_FUTURO from LMR"),
           QStringLiteral("where CODICE_PA in ") + inCodes,
           QStringLiteral("and ID_PV in ") + NumberInList(facts.residueProducts)},
          [&limits, this](const QSqlQuery &r) {
            ResidueLimitFact l;
            l.plantProductId = Int(r, "ID_PV");
            l.plantProductName = tree_.value(l.plantProductId).name;
            l.limit = Number(r, "LMR");
            l.atDetermination = Flag(r, "DET_ANA");
            if (!r.value(QStringLiteral("LMR_FUTURO")).isNull()) {
              l.futureLimit = Number(r, "LMR_FUTURO");
              l.futureAtDetermination = Flag(r, "LOD_FUTURO");
              l.futureFrom = Date(r, "DATA_FUTURO");
            }
            limits[Text(r, "CODICE_PA")].insert(l.plantProductId, l);
          });
  for (auto it = limits.cbegin(); it != limits.cend(); ++it)
    for (int id : std::as_const(facts.residueProducts))
      if (it->contains(id)) {
        facts.substances[it.key()].residueLimit = it->value(id);
        break;
      }
}

RegionalFacts SeasonFactsLoader::loadRegional(const QString &regionCode, int cropId, int season) {
  RegionalFacts rf;
  rf.regionCode = regionCode;
  if (IsBlank(regionCode)) return rf;
  const QString region = QuotedStr(regionCode);
  ForEach(connection_,
          {QStringLiteral("select DECODIFICA from REGIONI where COD_REGIONE = ") + region},
          [&rf](const QSqlQuery &r) {
            rf.regionFound = true;
            rf.regionName = Text(r, "DECODIFICA");
          });
  if (!rf.regionFound) return rf;

  // The rule crop of the archive's crop: the complete one that does not
  // differ from it (open field), the first by code.
  ForEach(connection_,
          {QStringLiteral("select COD_COLT_DISC, DECODIFICA from COLTURE_DISC"),
           QStringLiteral("where ID_PV = ") + QString::number(cropId),
           QStringLiteral("order by DIVERSA, SERRA, COD_COLT_DISC")},
          [&rf](const QSqlQuery &r) {
            if (!rf.cropCode.isEmpty()) return;
            rf.cropCode = Text(r, "COD_COLT_DISC");
            rf.cropName = Text(r, "DECODIFICA");
          });
  if (rf.cropCode.isEmpty()) return rf;
  const QString crop = QuotedStr(rf.cropCode);
  const QString where = QStringLiteral("where d.COD_REGIONE = ") + region +
                        QStringLiteral(" and d.COD_COLT_DISC = ") + crop;

  // The rules of the season's year, else the latest year before it (a
  // region's rules stay in force until it publishes the next ones).
  ForEach(connection_,
          {QStringLiteral("select max(d.ANNO) as ANNO from DISCIPLINARI d"), where,
           QStringLiteral("and d.ANNO <= ") + QString::number(season)},
          [&rf](const QSqlQuery &r) { rf.year = Int(r, "ANNO"); });
  if (rf.year == 0) return rf;
  const QString year = QString::number(rf.year);
  const QString yearCondition =
      QStringLiteral(" and (d.ANNO is null or d.ANNO = ") + year + QLatin1Char(')');

  ForEach(connection_,
          {QStringLiteral("select COD_AVV_COLT, COD_AVVERSITA from AVVERSITA_PER_COLTURA"),
           QStringLiteral("where ID_PV = ") + QString::number(cropId),
           QStringLiteral("order by COD_AVV_COLT")},
          [&rf](const QSqlQuery &r) {
            const QString archive = Text(r, "COD_AVVERSITA");
            if (!archive.isEmpty() && !rf.adversityOfArchive.contains(archive))
              rf.adversityOfArchive.insert(archive, Text(r, "COD_AVV_COLT"));
          });

  ForEach(
      connection_,
      {QStringLiteral("select d.ID_DISCIPLINARE, d.COD_AVVERSITA, ac.COD_AVVERSITA as "
                      "COD_AVV_ARCHIVIO, ac.NOME_ITA,"),
       QStringLiteral("  d.CODICE_PA1, d.CODICE_PA2, d.CODICE_PA3, d.NUM_MAX_TRATT, "
                      "d.MAX_TRATT_PER, d.MAX, d.LIMITAZIONI_USO, d.NOTE, d.ANNO"),
       QStringLiteral("from DISCIPLINARI d"),
       QStringLiteral("  left join AVVERSITA_PER_COLTURA ac on ac.COD_AVV_COLT = d.COD_AVVERSITA"),
       where + QStringLiteral(" and d.ANNO = ") + year,
       QStringLiteral("order by d.ID_DISCIPLINARE")},
      [&rf](const QSqlQuery &r) {
        RegionalRuleFact rule;
        rule.id = r.value(QStringLiteral("ID_DISCIPLINARE")).toLongLong();
        rule.adversityCode = Text(r, "COD_AVVERSITA");
        rule.archiveAdversityCode = Text(r, "COD_AVV_ARCHIVIO");
        rule.adversityName = Text(r, "NOME_ITA");
        rule.pa1 = Text(r, "CODICE_PA1");
        rule.pa2 = Text(r, "CODICE_PA2");
        rule.pa3 = Text(r, "CODICE_PA3");
        rule.maxTreatments = Int(r, "NUM_MAX_TRATT");
        rule.period = Text(r, "MAX_TRATT_PER");
        rule.derogation = Flag(r, "MAX");
        rule.limitations = Text(r, "LIMITAZIONI_USO");
        rule.notes = Text(r, "NOTE");
        rule.year = Int(r, "ANNO");
        rf.rules << rule;
      });

  using Kind = RegionalLimitFact::Kind;
  const auto limitOf = [&](Kind kind, const QSqlQuery &r) {
    RegionalLimitFact l;
    l.kind = kind;
    l.id = r.value(QStringLiteral("ID")).toLongLong();
    l.maxTreatments = Int(r, "NUM_MAX_TRATT");
    l.period = Text(r, "MAX_TRATT_PER");
    l.notes = Text(r, "NOTE");
    l.year = Int(r, "ANNO");
    return l;
  };
  ForEach(connection_,
          {QStringLiteral("select d.* from DISC_N_MAX_TRATT_X_SA d"), where + yearCondition,
           QStringLiteral("order by d.ID")},
          [&](const QSqlQuery &r) {
            RegionalLimitFact l = limitOf(Kind::Substances, r);
            l.pa1 = Text(r, "CODICE_PA1");
            l.pa2 = Text(r, "CODICE_PA2");
            l.pa3 = Text(r, "CODICE_PA3");
            rf.limits << l;
          });
  // A group's limit with its members, read in one statement: one row per
  // member, folded into the limit by its key.
  const auto groupLimits = [&](Kind kind, const QStringList &sql, const char *member) {
    qint64 last = -1;
    ForEach(connection_, sql, [&](const QSqlQuery &r) {
      const qint64 id = r.value(QStringLiteral("ID")).toLongLong();
      if (id != last) {
        RegionalLimitFact l = limitOf(kind, r);
        l.label = Text(r, "DESCRIZIONE");
        if (l.label.isEmpty()) l.label = Text(r, "NOME");
        rf.limits << l;
        last = id;
      }
      const QString code = Text(r, member);
      if (!code.isEmpty()) rf.limits.last().members.insert(code);
    });
  };
  groupLimits(Kind::SubstanceGroup,
              {QStringLiteral("select d.*, g.NOME, g.DESCRIZIONE, m.CODICE_PA as MEMBRO"),
               QStringLiteral("from DISC_N_MAX_TRATT_X_GRUPPO_SA d"),
               QStringLiteral("  left join GRUPPI_SA_DISCIPLINARI g on g.ID_GRUPPO_SA_DISC = "
                              "d.ID_GRUPPO_SA_DISC"),
               QStringLiteral("  left join GRUPPI_SA_DISC_PER_PRINC_ATT m on m.ID_GRUPPO_SA_DISC = "
                              "d.ID_GRUPPO_SA_DISC"),
               where + yearCondition, QStringLiteral("order by d.ID")},
              "MEMBRO");
  ForEach(
      connection_,
      {QStringLiteral("select d.*, ac.NOME_ITA from DISC_N_MAX_TRATT_X_AVV d"),
       QStringLiteral("  left join AVVERSITA_PER_COLTURA ac on ac.COD_AVV_COLT = d.COD_AVVERSITA"),
       where + yearCondition, QStringLiteral("order by d.ID")},
      [&](const QSqlQuery &r) {
        RegionalLimitFact l = limitOf(Kind::Adversity, r);
        l.members.insert(Text(r, "COD_AVVERSITA"));
        l.label = Text(r, "NOME_ITA");
        rf.limits << l;
      });
  groupLimits(
      Kind::AdversityGroup,
      {QStringLiteral("select d.*, g.DESCRIZIONE, m.CODICE_AVV_COLT as MEMBRO"),
       QStringLiteral("from DISC_N_MAX_TRATT_X_GRUPPO_AVV d"),
       QStringLiteral("  left join GRUPPI_AVVERSITA_DISCIPLINARI g on g.ID_GRUPPO_AVV_DISC = "
                      "d.ID_GRUPPO_AVV_DISC"),
       QStringLiteral("  left join GRUPPI_AVV_DISC_PER_AVV_COLT m on m.ID_GRUPPO_AVV_DISC = "
                      "d.ID_GRUPPO_AVV_DISC"),
       where + yearCondition, QStringLiteral("order by d.ID")},
      "MEMBRO");
  ForEach(
      connection_,
      {QStringLiteral("select d.*, g.DECODIFICA from DISC_N_MAX_TRATT_X_GRUPPOCHIMICO d"),
       QStringLiteral("  left join GRUPPICHIMICI g on g.COD_GRUPPOCHIMICO = d.COD_GRUPPOCHIMICO"),
       where + yearCondition, QStringLiteral("order by d.ID")},
      [&](const QSqlQuery &r) {
        RegionalLimitFact l = limitOf(Kind::ChemicalGroup, r);
        l.members.insert(Text(r, "COD_GRUPPOCHIMICO"));
        l.label = Text(r, "DECODIFICA");
        rf.limits << l;
      });
  ForEach(connection_,
          {QStringLiteral("select d.*, t.DECODIFICA from DISC_N_MAX_TRATT_X_TIPOLOGIA d"),
           QStringLiteral("  left join TIPOLOGIE t on t.COD_TIPO = d.COD_TIPO"),
           where + yearCondition, QStringLiteral("order by d.ID")},
          [&](const QSqlQuery &r) {
            RegionalLimitFact l = limitOf(Kind::Type, r);
            l.members.insert(Text(r, "COD_TIPO"));
            l.label = Text(r, "DECODIFICA");
            rf.limits << l;
          });
  ForEach(connection_,
          {QStringLiteral("select d.* from DISC_SCADENZA_SA d"), where + yearCondition,
           QStringLiteral("order by d.ID")},
          [&rf](const QSqlQuery &r) {
            RegionalLastDateFact l;
            l.id = r.value(QStringLiteral("ID")).toLongLong();
            l.pa1 = Text(r, "CODICE_PA1");
            l.pa2 = Text(r, "CODICE_PA2");
            l.pa3 = Text(r, "CODICE_PA3");
            l.lastDate = Date(r, "SCADENZA");
            l.notes = Text(r, "NOTE");
            l.year = Int(r, "ANNO");
            rf.lastDates << l;
          });
  return rf;
}

QStringList SeasonFactsLoader::productsWithDoseAgainst(int cropId, const QString &adversityCode) {
  loadShared();
  QStringList adversities = adversityMembers_.value(adversityCode).values();
  if (adversities.isEmpty()) adversities << adversityCode;
  std::sort(adversities.begin(), adversities.end());
  QStringList codes;
  ForEach(connection_,
          {QStringLiteral("select distinct d.COD_PRODOTTO from DOSI d"),
           QStringLiteral("where d.ID_PV in ") + NumberInList(ancestorsOf(cropId)),
           QStringLiteral("and d.TIPO_IMP = 'C'"),
           QStringLiteral("and d.COD_AVVERSITA in ") + QuotedInList(adversities),
           QStringLiteral("order by d.COD_PRODOTTO")},
          [&codes](const QSqlQuery &r) { codes << Text(r, "COD_PRODOTTO"); });
  return codes;
}

QString SeasonFactsLoader::adversityCodeByName(const QString &name) {
  loadShared();
  const QString wanted = name.trimmed();
  QStringList codes = adversityNames_.keys();
  std::sort(codes.begin(), codes.end());
  for (const QString &code : codes)
    if (adversityNames_.value(code).compare(wanted, Qt::CaseInsensitive) == 0) return code;
  return QString();
}

QStringList SeasonFactsLoader::productCodesByName(const QString &name) {
  QStringList codes;
  ForEach(connection_,
          {QStringLiteral("select COD_PRODOTTO from PRODOTTI"),
           QStringLiteral("where NOME_COMMERCIALE = ") + QuotedStr(EncodeText(name.trimmed())),
           QStringLiteral("order by COD_PRODOTTO")},
          [&codes](const QSqlQuery &r) { codes << Text(r, "COD_PRODOTTO"); });
  return codes;
}
