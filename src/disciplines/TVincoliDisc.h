#pragma once
// The constraints of one rule row ("Vincoli"): every limit of the row's
// region and crop that bears on its substances or adversity, gathered into
// one HTML page: treatments per combination, group of substances,
// adversity, group of adversities, chemical group and type of product;
// the maximum doses and the last dates of use of the substances.
//
// The limits of the row's combination are those of its exact combination
// (a partner the row lacks is lacking in the limit), each written, in the
// order of the key (ID), as for the Vincoli text of the list
// (DisciplineListRules.h); each limit of a group of adversities is its own
// row. Where a statement asks for no order and only its first row counts,
// the limit with the smallest key is the first; the distinct
// chemical-group limits come by group code and count. Every archive value
// goes into the page escaped (HtmlText).
#include <QString>
#include <QStringList>

class MemTable;

class TVincoliDisc {
 public:
  explicit TVincoliDisc(const QString &connectionName);

  // The context, from the current row of kDisc.
  void setContext(const MemTable &kDisc);
  QString Anno, CodRegione, Regione, CodColtDisc, Coltura;
  QString CodicePa[3], SostAtt[3];
  QString CodAvvColt, Avversita;

  // Builds the page; database errors reach the caller.
  void build();
  QStringList Lines;
  int RowCount = 0;
  QString html() const { return Lines.join(QLatin1Char('\n')); }
  // The window: 850 wide, 200 + 50 per table row high, caption "Vincoli".
  int windowHeight() const { return 200 + 50 * RowCount; }

 private:
  QStringList rowFilter() const;
  QStringList substanceCondition() const;
  void row(const QStringList &cells);
  void combination();
  void substanceGroups();
  void adversity();
  void adversityGroups();
  void chemicalGroups();
  void types();
  void doses();
  void lastDates();

  QString connection_;
};
