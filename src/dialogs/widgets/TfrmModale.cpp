/*
 * Gives derived dialogs a common frame: a title row with OK and Annulla, and below it an empty
 * layout for their own controls. The title label follows the window title, so a derived class only
 * sets the latter. Enter is intercepted while an edit box has the focus, and showing the dialog
 * centres it.
 */
#include "dialogs/widgets/TfrmModale.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Climbs the parent chain because the focus can sit on an inner part of a spin box or a composite
// control. Multi-line editors do not count, and a null widget gives false.
bool isInsideEdit(const QWidget *w) {
  for (; w; w = w->parentWidget())
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
      return true;
  return false;
}

}  // namespace

TfrmModale::TfrmModale(QWidget *owner) : QDialog(owner ? owner : DefaultOwner()) {
  setModal(true);
  auto *layout = new QVBoxLayout(this);
  auto *caption = new QWidget(this);
  caption->setObjectName(QStringLiteral("pnCaption"));
  auto *captionRow = new QHBoxLayout(caption);
  captionRow->setContentsMargins(0, 0, 0, 0);
  lbTitolo = new QLabel(caption);
  lbTitolo->setObjectName(QStringLiteral("lbTitolo"));
  QFont bold = lbTitolo->font();
  bold.setBold(true);
  lbTitolo->setFont(bold);
  btnOk = new QPushButton(QStringLiteral("OK"), caption);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnAnnulla = new QPushButton(QStringLiteral("Annulla"), caption);
  btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
  // Keeps this button from becoming the default one when it gets the focus, so Enter still means
  // OK.
  btnAnnulla->setAutoDefault(false);
  captionRow->addWidget(lbTitolo, 1);
  captionRow->addWidget(btnOk);
  captionRow->addWidget(btnAnnulla);
  layout->addWidget(caption);
  body_ = new QVBoxLayout;
  layout->addLayout(body_, 1);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  // Connected in the constructor, so titles set later by derived constructors or by a load reach
  // the label too.
  connect(this, &QWidget::windowTitleChanged, lbTitolo, &QLabel::setText);
}

QWidget *TfrmModale::DefaultOwner() {
  QWidget *active = QApplication::activeWindow();
  // A hidden, disabled or minimised parent would be a poor anchor for a modal dialog, hence the
  // fallback to the first main window found; with none, the result is null and the dialog has no
  // parent.
  if (active && active->isVisible() && active->isEnabled() && !active->isMinimized()) return active;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow *>(w)) return w;
  return nullptr;
}

void TfrmModale::keyPressEvent(QKeyEvent *event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      isInsideEdit(focusWidget())) {
    // Returning without the base call matters: QDialog would react to Enter by clicking the
    // default button.
    focusNextChild();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfrmModale::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Subtracting half the dialog gives its top left corner: an 800 x 600 dialog on a free area of
  // 1920 x 1080 at the origin goes to 959 - 399 = 560 and 539 - 299 = 240.
  if (const QScreen *s = screen()) move(s->availableGeometry().center() - rect().center());
}
