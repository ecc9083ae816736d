/*
 * Runs a small dialog whose grid and query are joined from the start but filled late. The
 * constructor binds the grid to a query that is still closed, the first show has Carica compose
 * and open the statement, and the destructor takes the two apart again.
 */
#include "fertilisers/widgets/TfrmDettTitolo.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "Common/VekError.h"
#include "Common/widgets/DataGrid.h"
#include "fertilisers/FertiliserSheetGrids.h"
#include "fertilisers/FertiliserTitleStatements.h"
#include "windows/MessageSeam.h"

TfrmDettTitolo::TfrmDettTitolo(int fertiliserId, int groupId, const QString &caption,
                               const QString &connectionName, QWidget *parent)
    : QDialog(parent),
      qDettTitolo(QStringLiteral("qDettTitolo"), this, connectionName),
      fertiliserId_(fertiliserId),
      groupId_(groupId) {
  setObjectName(QStringLiteral("TfrmDettTitolo"));
  setWindowTitle(caption);
  qDettTitolo.setReadOnly(true);
  dbGridDettTitolo =
      CreateGrid(QStringLiteral("dbGridDettTitolo"), DefineTitleDetailColumns, &qDettTitolo, this);
  dbGridDettTitolo->setHeaderMenuEnabled(false);
  btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
  btnChiudi->setDefault(true);
  connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnChiudi);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(dbGridDettTitolo, 1);
  layout->addLayout(buttons);
  resize(620, height());
}

TfrmDettTitolo::~TfrmDettTitolo() {
  // Child widgets are deleted after the members, so the grid would outlive the query it shows; it
  // lets go of it here first.
  dbGridDettTitolo->setTable(nullptr);
  qDettTitolo.close();
}

void TfrmDettTitolo::Carica() {
  if (loaded_) return;
  // Set before the open, so a statement that failed is not run again by a later show.
  loaded_ = true;
  qDettTitolo.setSql(TitleDetailStatement(fertiliserId_, groupId_));
  qDettTitolo.open();
  resize(width(), TitleDetailHeight(qDettTitolo.recordCount()));
}

void TfrmDettTitolo::showEvent(QShowEvent *event) {
  try {
    Carica();
  } catch (const std::exception &error) {
    // Exceptions must not pass through a Qt event handler: a failed load becomes a message and the
    // window still shows.
    MsgErrore(ErrorText(error));
  }
  QDialog::showEvent(event);
}
