#pragma once
// The fields of a sheet as caption and value labels, one pair a row: the
// value labels are named after the page's prefix and the field
// ("dbLbFert" + "NumReg" = dbLbFertNumReg), bold and selectable.
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

class SheetFields : public QWidget {
  Q_OBJECT
 public:
  // fields: each field with its caption, in the order of the rows.
  SheetFields(const QString &prefix, const QList<QPair<QString, QString>> &fields,
              QWidget *parent = nullptr);

  // The value label of a field (null for a field the sheet lacks).
  QLabel *value(const QString &field) const;
  void setText(const QString &field, const QString &text);
  // Empties every value.
  void clearValues();
  // A further row: a caption and any widget.
  void addRow(const QString &caption, QWidget *widget);

 private:
  QString prefix_;
  QGridLayout *grid_;
  QList<QLabel *> values_;
  int rows_ = 0;
};
