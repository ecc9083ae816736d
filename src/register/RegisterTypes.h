#pragma once
// What a user keeps in the register: farms, their parcels and each
// parcel's treatments. The register is the user's own database, apart from
// the archive (which every update replaces): it refers to archive rows by
// their stable codes and keeps the names it showed, so a record stays
// readable after the archive changes.
//
// Every row carries a version, who changed it last and when. A save names
// the version it read; a row changed meanwhile is not overwritten
// (RegisterConflict).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Who changed a row last, and when (UTC in the database, local on screen).
struct RowStamp {
  qint64 id = 0;      // 0: not stored yet
  int version = 0;    // 0: not stored yet; every save adds one
  QString changedBy;  // user@host of the last save
  QDateTime changedAt;
};

struct Farm {
  RowStamp row;
  QString name;     // unique in the register, compared without regard to case
  QString taxCode;  // CUAA, the farm's code in the agricultural registry
  QString address;
  QString notes;
};

// The farming types of "Agricoltura".
// C "Integrata obbligatoria", B "Biologica", I "Integrata volontaria/SQNPI".
struct Parcel {
  RowStamp row;
  qint64 farmId = 0;
  QString name;              // unique within the farm
  QString parcelIdentifier;  // as in the land-parcel register
  double areaHa = 0;
  QString regionCode;                         // REGIONI.COD_REGIONE (may be empty)
  QString regionName;                         // as shown when saved
  QString farmingType = QStringLiteral("C");  // C B I
  int cropId = 0;                             // PRODOTTI_VEGETALI.ID_PV of the crop (0: none)
  QString cropName;                           // as shown when saved
  QString eppoCode;                           // the crop's EPPO code (may be empty)
  QString variety;
  QDate plannedHarvest;  // invalid: none planned
};

// One treatment: the plan row of the assistant, with its parcel, the crop's
// EPPO code, the BBCH stage, the start time and the operator.
struct Treatment {
  RowStamp row;
  qint64 parcelId = 0;
  QDateTime start;             // date and time of the treatment (local)
  QString productCode;         // PRODOTTI.COD_PRODOTTO
  QString registrationNumber;  // NUM_REG
  QString productName;         // as shown
  QString composition;         // as shown
  int cropId = 0;              // ID_PV
  QString cropName;
  QString eppoCode;
  QString variety;
  QString adversityCode;  // COD_AVVERSITA (may be empty)
  QString adversityName;
  QString bbchCode;          // principal stage, two digits ("00".."99"), may be empty
  QString cropStage;         // free text beside the stage ("Stadio Coltura")
  QString justification;     // "Giustificativo intervento"
  QString plots;             // "Appezzamenti"
  double surfaceHa = 0;      // area treated
  double doseHa = 0;         // dose per ha, in doseUnit
  QString doseUnitCode;      // UM_DOSE.COD_UM_DOSE (may be empty)
  QString doseUnit;          // its description as shown ("l/ha", "kg/ha", ...)
  double waterHa = 0;        // l/ha
  double quantityTotal = 0;  // doseHa × surfaceHa
  QString notes;
  QString operatorName;
  QString interval;             // the pre-harvest interval text shown (IS)
  QDate firstHarvest;           // invalid: none
  QString limits;               // the label-limits text (VINCOLI)
  bool multipleLimits = false;  // limits not computed yet (several label records)
  QString farmingTypeText;      // TIPO_AGR as shown
};
