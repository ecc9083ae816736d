#pragma once
// Generated rows of the archive: the fictitious commercial products with
// their composition, labels, uses and doses, the uses per substance, the
// residue limits not written by hand, the regional rules spread over the
// regions and the fictitious fertilisers. One seeded generator serves both
// the demo archive and the full-size archive of the benchmarks; the first
// products of the demo archive carry the special cases that the pages must
// show (ProductCases.cpp).
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

#include "CsvSource.h"
#include "Random.h"
#include "SubstanceSource.h"

class SqliteDb;

struct GeneratorSizes {
  int products = 0;
  int extraSubstances = 0;  // made-up substances (full-size archive)
  int extraCrops = 0;       // made-up crops under the existing groups
  int fertilisers = 0;
  int usesPerProduct = 0;       // typical number of crops of a product
  int dosesPerUse = 0;          // most doses of one use
  int limitRows = 0;            // residue limits wanted in total
  bool inventedLimits = false;  // made-up residue limits (full-size archive only)
  int disciplineRows = 0;       // regional rule rows wanted in total (0: the written ones)
  bool cases = true;            // the special-case products

  static GeneratorSizes demo();
  static GeneratorSizes fullScale();
  // The same sizes with another number of products (the demo keeps its
  // other tables; the full size shrinks every table in proportion).
  GeneratorSizes withProducts(int count) const;
  GeneratorSizes scaledTo(int count) const;
};

class ArchiveGenerator {
 public:
  ArchiveGenerator(SqliteDb &db, uint64_t seed, const GeneratorSizes &sizes,
                   std::vector<SubstanceFact> substances, CsvSource disciplineRules);
  void run();

  // A plant product of the tree.
  struct PlantProduct {
    int id = 0;
    int parent = 0;
    int level = 0;
    QString code;
    QString crop;    // NOME_COLTURA
    QString stored;  // NOME_DERRATA
    QString seed;    // NOME_CONCIA
    QString soil;    // NOME_TERRENO
    QString other;   // NOME_ALTRO
    bool isCrop = false, isOther = false, hasLimits = false;
  };

  // One use of a product being generated, with its doses.
  struct Dose {
    QString adversity;  // empty: no adversity (adjuvants)
    double doseMin = 0, doseMax = 0;
    QString unit;
    double dose2Min = 0, dose2Max = 0;
    QString unit2;
    double waterMin = 0, waterMax = 0;
    double quantityMax = 0;
    QString quantityUnit;
    int maxTreatments = 0;
    QString period;
    int maxTreatments2 = 0;
    QString period2;
    int maxPerAdversity = 0;
    int intervalMin = 0, intervalMax = 0;
    QString site, method, pestStage, cropStage;
    int detail = 0;
    QString timing, note;
    bool ms = false, emergency = false;
    QString from, expiry, exInterval;
  };
  struct Use {
    int pv = 0;
    QString useType;  // C D O T A
    QString productType;
    bool authorised = true;  // IMPIEGO
    bool revoked = false;
    int interval = -1;    // CARENZA, -1 = null
    int greenhouse = -1;  // CARENZA_P, -1 = null
    bool differentInterval = false;
    QString from, expiry, reference;
    std::vector<Dose> doses;
  };
  struct Component {
    QString substance;
    QString compType;
    double percent = -1;  // -1 = null
    double gramsPerLitre = -1;
  };
  struct Product {
    QString code, name, regNumber, regDate, holder, formulation;
    bool liquid = false;
    std::vector<Component> components;
    QStringList types;
    bool organic = false, revoked = false, stocks = false, onSale = true;
    QString emergencyCode, emergencyExpiry;
    bool emergencyRunning = false;
    QString revocation, saleEnd, useEnd;
    bool ppo = false, nonProfessional = false, bufferZone = false, parallelImport = false;
    QString warning;  // N A I P or empty
    QStringList pictograms, phrases;
    QStringList distributors;   // COD_AZIENDA
    QStringList catalogueUrls;  // per distributor, may be empty
    QString packaging, productNote, useNote, riskPhrases;
    std::vector<Use> uses;
  };

 private:
  // Reference data read back from the archive.
  void readReference();
  void addSyntheticSubstances();
  void addSyntheticCrops();
  QList<int> leavesBelow(const QString &code) const;
  QList<int> cropsOfSubstance(const SubstanceFact &s) const;
  QStringList adversitiesOn(const SubstanceFact &s, int pv) const;
  // True when a dose on plant product pv may carry the use detail: details
  // that belong to a crop fit only the plant products on its line of the
  // tree (the crop, those below it and the groups above it).
  bool detailFitsCrop(int detail, int pv) const;

  // Products.
  void generateProducts();
  Product makeProduct(int index, Random &r);
  void makeUses(Product &p, Random &r);
  Dose makeDose(const Product &p, const Use &u, const QString &adversity, Random &r);
  // The special cases of the demo archive (ProductCases.cpp): the
  // substances of case product `index` (empty: not a case) and the changes
  // made to it once generated.
  static int caseCount();
  static QStringList caseComposition(int index);
  void applyCase(int index, Product &p, Random &r);
  // The products written for the treatment assistant (AssistantCases.cpp):
  // label doses on the wine grapes with every limit the plan's "Vincoli"
  // text shows, two records for one adversity, organic and not. They come
  // after the generated products, with the next codes.
  static int assistantCaseCount();
  Product assistantCase(int index, const QString &code);
  void recordSubstanceUses(const Product &p);
  void writeSubstanceUses();

  void generateLimits();
  void generateDisciplines();
  void generateFertilisers();

  const SubstanceFact *substance(const QString &code) const;
  QString uniqueName(QString name);
  const std::vector<const SubstanceFact *> &partnersOf(const SubstanceFact &main);
  QString uniqueRegNumber(Random &r);
  QHash<QString, QList<int>> substanceCrops_;
  QHash<QString, size_t> substanceIndex_;  // CODICE -> position in substances_
  QHash<QString, std::vector<const SubstanceFact *>> partners_;  // mixture partners by substance
  std::vector<const SubstanceFact *> usable_;  // substances with at least one crop

  SqliteDb &db_;
  uint64_t seed_;
  GeneratorSizes sizes_;
  std::vector<SubstanceFact> substances_;
  CsvSource disciplineRules_;

  std::map<int, PlantProduct> pv_;
  QHash<QString, int> pvByCode_;
  QHash<int, QList<int>> children_;
  QHash<int, QList<int>> ancestors_;  // self first, then parents up to the top
  QHash<QString, QSet<int>> hosts_;   // adversity -> plant products it attacks (as written)
  QHash<QString, QString> adversityType_;
  QList<int> otherUses_;                // leaves of the "other uses" branch
  QHash<int, QList<int>> detailCrops_;  // use detail -> the crops it belongs to
  QStringList holders_, distributors_;
  QHash<QString, QString> companyName_;
  QHash<QString, QString> companySite_;
  QHash<QString, QString> formulationCode_;  // SIGLA -> COD_FORMULAZIONE
  QHash<QString, QString> phraseCode_;       // COD_FRASE_H -> CODICE
  QStringList emergencyCodes_;

  // Substance uses gathered from the product uses: key "code|pv|type".
  struct SubstanceUse {
    QString substance, useType, productType;
    int pv = 0;
    int minInterval = -1, minGreenhouse = -1;
    bool differs = false, allRevoked = true, noNonProfessional = false;
    QString from, expiry, reference;
    QSet<int> intervals;
  };
  QHash<QString, SubstanceUse> substanceUses_;
  QSet<QString> usedNames_;
  QSet<QString> usedRegNumbers_;
  qint64 doseId_ = 0;
};
