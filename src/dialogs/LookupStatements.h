#pragma once
// The statements of the lookup dialogs, composed in the server dialect as
// lines (the query's SQL lines). Values typed by the user go in only
// through QuotedStr; ids are written as numbers.
#include <QDate>
#include <QString>
#include <QStringList>

// Fertiliser types, restricted to the classification and its children when
// the id is greater than 0 (tree kind 1: the normative tree, any other: the
// operative one).
QStringList FertTipoStatement(int classificationId, int treeKind);
QString FertTipoCaption(const QString &classificationDescription);

// Adversities of the archive: the visible ones, whose Italian name contains
// the search text; restricted to those of the plant product (and the ones
// above it) when restrictToPlantProduct, ordered by name only then.
QStringList AvversitaArchiveStatement(const QString &search, int plantProductId,
                                      bool restrictToPlantProduct);
// Adversities of the regional rules, of the discipline crop and treatment
// type when given (the treatment type and the order only with a crop).
QStringList AvversitaDisciplineStatement(const QString &search, const QString &cropCode,
                                         const QString &treatmentType);
// The taxon page of an EPPO code in the EPPO Global Database.
QString EppoTaxonAddress(const QString &eppoCode);

QStringList FertilizzantiStatement();

// The label doses of a product on a plant product (and the ones above
// it), of the adversity and its member adversities when given, of
// authorised uses only, not expired on the reference date when it is valid.
QStringList DosiBaseStatement();
QStringList DosiStatement(const QString &productCode, int plantProductId,
                          const QString &adversityCode, const QDate &referenceDate);
// The crop names of the plant products, for the "Impiego in etichetta" column.
QString VegetaliStatement();

// The multi-selection lists: caption, statement and whether the columns
// DECO2, DECO3, DECO4 show (mechanisms of action only). A statement given
// by the caller replaces the kind's (and the caption gets no suffix).
// Kinds: 1 pictograms, 2 H phrases, 4 mechanisms of action; VekError for
// any other kind without a statement.
struct SelMultiSetup {
  QString caption;
  QString statement;
  bool mechanismsOfAction = false;
};
SelMultiSetup SelMultiStatement(int kind, const QString &statement);
