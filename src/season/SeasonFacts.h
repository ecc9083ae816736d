#pragma once
// What the season rules read from the archive for one parcel: its crop and
// the plant products above it, the products its treatments used (states,
// substances, uses, label doses), the substances (modes of action, chemical
// groups, types, residue limits on the crop) and the regional rules of the
// parcel's region for its crop. Loaded once per check (SeasonFactsLoader),
// so each rule is a plain function of these facts and the treatments.
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// A use of a product on the crop or a plant product above it (IMPIEGHI_PR).
struct ProductUseFact {
  int plantProductId = 0;
  int level = 0;                  // LIVELLO of that plant product (4: the crop itself)
  QString useType;                // TIPO_IMP: C D O T A
  bool authorised = true;         // IMPIEGO
  bool revoked = false;           // REVOCATO
  QDate validFrom;                // DECORRENZA_IMP
  QDate validUntil;               // SCADENZA_IMP
  std::optional<int> interval;    // CARENZA, open-field days
  std::optional<int> greenhouse;  // CARENZA_P
};

// A label-dose record of a product on the crop or a plant product above it.
struct LabelDoseFact {
  qint64 id = 0;  // ID_DOSE
  int plantProductId = 0;
  QString adversityCode;
  QString adversityName;
  double doseMin = 0, doseMax = 0;
  QString doseUnitCode, doseUnit;
  double dose2Max = 0;
  QString dose2UnitCode, dose2Unit;
  double waterMin = 0, waterMax = 0;
  double quantityMax = 0;
  QString quantityUnitCode, quantityUnit;
  int maxTreatments = 0;
  QString period;  // RIF_MAX_TRATT: C A S D T
  int intervalMin = 0, intervalMax = 0;
  QDate validFrom;  // DECORRENZA
  QDate expiry;     // SCADENZA_DOSI
  bool emergency = false;
};

struct ProductFact {
  QString code;
  bool found = false;  // in the archive
  QString name;        // decoded
  QString registrationNumber;
  bool organic = false;
  bool revoked = false;
  bool stocks = false;     // revoked, stocks may still be used
  QDate revocation;        // REVOCA_AUTORIZZAZIONE
  QDate sellOff;           // SCADENZA_COMMERCIO
  QDate useUp;             // SCADENZA_UTILIZZO
  QString emergencyCode;   // COD_AUT_STR
  QDate emergencyUntil;    // SCADENZA_AUT_STR
  QDate registered;        // DATA_REG
  QStringList substances;  // codes, in composition order
  QList<ProductUseFact> uses;
  QList<LabelDoseFact> doses;
};

// A residue limit of a substance on the crop's residue product.
struct ResidueLimitFact {
  int plantProductId = 0;
  QString plantProductName;
  double limit = 0;
  bool atDetermination = false;  // "*": at the limit of determination
  std::optional<double> futureLimit;
  bool futureAtDetermination = false;
  QDate futureFrom;
};

struct SubstanceFact {
  QString code;
  QString name;  // decoded
  bool revoked = false;
  QStringList modesOfAction;  // MOA.CODICE ("FRAC 3"), sorted
  QStringList chemicalGroups;
  QStringList types;
  bool limitsKnown = false;                      // the substance has residue limits in the archive
  std::optional<ResidueLimitFact> residueLimit;  // on the crop (or its residue parents)
};

// A rule row of the region for the crop (DISCIPLINARI).
struct RegionalRuleFact {
  qint64 id = 0;
  QString adversityCode;         // AVVERSITA_PER_COLTURA.COD_AVV_COLT
  QString archiveAdversityCode;  // its COD_AVVERSITA in the archive
  QString adversityName;
  QString pa1, pa2, pa3;
  int maxTreatments = 0;
  QString period;
  bool derogation = false;
  QString limitations;
  QString notes;
  int year = 0;
};

// A treatment limit of the region for the crop, in any of the DISC_
// tables. kind names what it counts.
struct RegionalLimitFact {
  enum class Kind { Substances, SubstanceGroup, Adversity, AdversityGroup, ChemicalGroup, Type };
  Kind kind = Kind::Substances;
  qint64 id = 0;
  QString pa1, pa2, pa3;  // Substances
  QSet<QString>
      members;    // groups: substance codes, adversity codes (COD_AVV_COLT), chemical group, type
  QString label;  // what it limits, as a person reads it
  int maxTreatments = 0;
  QString period;
  QString notes;
  int year = 0;
};

struct RegionalLastDateFact {
  qint64 id = 0;
  QString pa1, pa2, pa3;
  QDate lastDate;
  QString notes;
  int year = 0;
};

struct RegionalFacts {
  QString regionCode;
  QString regionName;
  bool regionFound = false;
  QString cropCode;  // COD_COLT_DISC; empty: the region has no rules for the crop
  QString cropName;
  int year = 0;  // the year of the rules read (the season's, else the latest before it)
  QList<RegionalRuleFact> rules;
  QList<RegionalLimitFact> limits;
  QList<RegionalLastDateFact> lastDates;
  // COD_AVVERSITA of the archive -> COD_AVV_COLT of the crop's rules.
  QHash<QString, QString> adversityOfArchive;
};

struct SeasonFacts {
  int cropId = 0;
  QString cropName;
  bool cropFound = false;
  QList<int> cropAndAncestors;               // the crop first, then up the tree
  QList<int> residueProducts;                // the crop and the residue parents (ID_PADRE_LMR)
  QHash<QString, ProductFact> products;      // by COD_PRODOTTO
  QHash<QString, SubstanceFact> substances;  // by CODICE
  // Adversity -> itself and its member adversities (AVVERSITA_PER_AVVERSITA).
  QHash<QString, QSet<QString>> adversityMembers;
  QHash<QString, QString> adversityNames;
  RegionalFacts regional;
  // Dose unit descriptions by code (UM_DOSE).
  QHash<QString, QString> unitNames;

  const ProductFact *product(const QString &code) const {
    auto it = products.constFind(code);
    return it == products.constEnd() ? nullptr : &*it;
  }
  const SubstanceFact *substance(const QString &code) const {
    auto it = substances.constFind(code);
    return it == substances.constEnd() ? nullptr : &*it;
  }
};
