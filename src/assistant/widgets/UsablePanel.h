#pragma once
// "Cosa posso usare?": for the chosen parcel, the day of the date box and
// an adversity, the products that may be used now (first) and those that
// may not, with their reasons; a box "Perché non..." asks about a product
// by name. A double-click on a usable product hands it to the entry panel.
#include <QList>
#include <QWidget>

#include "season/UsableProducts.h"

class LookupCombo;
class MemTable;
class QLabel;
class QLineEdit;
class QTreeWidget;

class UsablePanel : public QWidget {
  Q_OBJECT
 public:
  // adversities: the page data's list of the crop's adversities.
  explicit UsablePanel(MemTable &adversities, QWidget *parent = nullptr);

  LookupCombo *cxAvversita;
  QLineEdit *edPercheNon;
  QLabel *lbStato;
  QTreeWidget *lvProdotti;

  void setAnswers(const QList<ProductAnswer> &answers);
  const QList<ProductAnswer> &answers() const { return answers_; }
  void setStatus(const QString &text);
  // Double-click on the answer's row (tests call it with the row).
  void pick(int row);

 signals:
  // The adversity or the named product changed: the answer is wanted.
  void answerWanted();
  // The adversity list is about to open.
  void adversityListWanted();
  void productPicked(const ProductAnswer &answer);

 private:
  QList<ProductAnswer> answers_;
};
