/*
 * Builds a grid of captions and value widgets and finds a value label again by its object name,
 * prefix plus field. The constructor and later callers both append through addRow, which counts in
 * rows_, so extra rows follow the fields.
 */
#include "windows/widgets/SheetFields.h"

#include <QGridLayout>
#include <QLabel>

#include "windows/widgets/ElidedLabel.h"

SheetFields::SheetFields(const QString &prefix, const QList<QPair<QString, QString>> &fields,
                         QWidget *parent)
    : QWidget(parent), prefix_(prefix), grid_(new QGridLayout(this)) {
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setColumnStretch(1, 1);
  for (const auto &[field, caption] : fields) {
    // A long value is cut with "…" at the sheet's edge, whole in its
    // tooltip, and never widens the sheet.
    auto *label = new ElidedLabel(this);
    label->setObjectName(prefix + field);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    values_ << label;
    addRow(caption, label);
  }
}

QLabel *SheetFields::value(const QString &field) const {
  return findChild<QLabel *>(prefix_ + field);
}

void SheetFields::setText(const QString &field, const QString &text) {
  // A field the sheet lacks is passed over silently.
  if (QLabel *label = value(field)) label->setText(text);
}

// values_ holds the constructor's labels only, so widgets handed to addRow keep their content.
void SheetFields::clearValues() {
  for (QLabel *label : values_) label->clear();
}

void SheetFields::addRow(const QString &caption, QWidget *widget) {
  grid_->addWidget(new QLabel(caption, this), rows_, 0, Qt::AlignLeft | Qt::AlignTop);
  grid_->addWidget(widget, rows_, 1);
  ++rows_;
}
