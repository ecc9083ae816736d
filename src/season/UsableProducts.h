#pragma once
// "Cosa posso usare?": for a parcel, a day and an adversity, every product
// with a label dose on the crop against that adversity, each either usable
// now (with its dose range, interval, pre-harvest interval, first harvest
// date, the applications it has left under the label and the regional
// caps, its modes of action) or not, with every reason. The reasons are the
// breaches the season check would raise were the product applied that day
// at its label dose: a product is usable exactly when adding it to the
// season raises no breach. Products the user names without any use on the
// crop are answered too, with that reason.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "register/RegisterTypes.h"
#include "season/SeasonCheck.h"

struct UsableReason {
  QChar rule;
  QString message;
};

struct ProductAnswer {
  QString productCode;
  QString product;
  QString registrationNumber;
  bool usable = false;
  bool labelled = true;  // has a label dose on the crop against the adversity
  // The label dose the answer proposes (the most permissive record's).
  double doseMin = 0, doseMax = 0;
  QString doseUnitCode, doseUnit;
  int intervalMin = 0, intervalMax = 0;
  std::optional<int> preHarvestDays;
  QDate firstHarvest;  // the day plus the pre-harvest interval
  // Applications left with this one (none: no limit): under the label's
  // number in its period, and the least under the regional caps.
  std::optional<int> remainingLabel;
  QString labelPeriod;
  std::optional<int> remainingRegional;
  QStringList modesOfAction;
  // A mode of action the parcel used in the last treatments in a row.
  QString resistanceNote;
  QList<UsableReason> reasons;  // empty when usable
};

// The treatment the answer checks for a product: the day at the end of the
// day (after the day's own treatments), the crop and adversity, the label
// dose of the most permissive record (with its water volume where the dose
// is per hectolitre), the parcel's area.
Treatment ProposedTreatment(const Parcel &parcel, const SeasonFacts &facts,
                            const QString &productCode, const QDate &day,
                            const QString &adversityCode);

// The answer, usable products first (those whose mode of action the parcel
// used in a row last), then those not usable, each group by name.
// `namedProducts` are product codes the user asks about ("perché non X?").
QList<ProductAnswer> WhatCanIUse(SeasonChecker &checker, const Parcel &parcel,
                                 const QList<Treatment> &treatments, const QDate &day,
                                 const QString &adversityCode,
                                 const QStringList &namedProducts = {});
