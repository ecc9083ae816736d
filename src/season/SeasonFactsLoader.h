#pragma once
// Reads the season facts of a parcel from the archive with a few
// set-based statements: the plant-product tree, the adversity groups and
// the dose units once per loader; the products, their uses and label doses,
// the substances and the regional rules once per crop (and region), so a
// farm of many parcels on few crops reads each of them once.
#include <QHash>
#include <QSet>
#include <QString>

#include "register/RegisterTypes.h"
#include "season/SeasonFacts.h"

class SeasonFactsLoader {
 public:
  explicit SeasonFactsLoader(const QString &archiveConnection);

  // The facts for a parcel's checks: its crop, the products named (those of
  // its treatments and any proposed one), their substances, and the rules
  // of its region for the season's year. Database errors reach the caller.
  SeasonFacts load(const Parcel &parcel, const QSet<QString> &productCodes, int season);

  // Every product with a label dose on the crop (or a plant product above
  // it) against the adversity or one of its members.
  QStringList productsWithDoseAgainst(int cropId, const QString &adversityCode);
  // The adversity code whose Italian name is the text (without regard to
  // case), or empty.
  QString adversityCodeByName(const QString &name);
  // The codes of the products listed under that commercial name (the name
  // as the lists show it, compared in its stored form), by code.
  QStringList productCodesByName(const QString &name);

 private:
  struct TreeNode {
    int parent = 0;
    int residueParent = 0;
    int level = 0;
    QString name;
  };
  void loadShared();
  QList<int> ancestorsOf(int cropId) const;
  QList<int> residueChainOf(int cropId) const;
  void loadProducts(SeasonFacts &facts, const QStringList &codes);
  void loadSubstances(SeasonFacts &facts, const QStringList &codes);
  RegionalFacts loadRegional(const QString &regionCode, int cropId, int season);

  QString connection_;
  bool sharedLoaded_ = false;
  QHash<int, TreeNode> tree_;
  QHash<QString, QSet<QString>> adversityMembers_;
  QHash<QString, QString> adversityNames_;
  QHash<QString, QString> unitNames_;
  // Per crop: products and substances already read.
  QHash<int, QHash<QString, ProductFact>> productsByCrop_;
  QHash<int, QHash<QString, SubstanceFact>> substancesByCrop_;
  QHash<QString, RegionalFacts> regionalByKey_;
};
