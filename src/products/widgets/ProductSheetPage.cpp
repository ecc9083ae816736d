#include "products/widgets/ProductSheetPage.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include "Common/ArchiveDates.h"
#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "products/ProductDataPages.h"
#include "products/ProductListGrid.h"
#include "products/ProductSheet.h"
#include "products/ProductSheetGrids.h"
#include "products/ProductSheetWindows.h"
#include "windows/MessageSeam.h"
#include "windows/OpenWithShell.h"
#include "windows/widgets/ArchiveIcons.h"
#include "windows/widgets/ElidedLabel.h"
#include "windows/widgets/PageControls.h"
#include "windows/widgets/TfrmInfo.h"
#include "windows/widgets/UseSummaryPanel.h"

namespace {

// The fields of qPrDati shown in labels, with their captions.
const char *const kFieldLabels[][2] = {
    {"Nome", "Nome:"},
    {"NUM_REG", "Reg. n.:"},
    {"Tipologia", "Tipologia:"},
    {"Formulazione", "Formulazione:"},
    {"CONFEZIONE", "Confezione:"},
    {"ClassCLP", "Class. CLP:"},
    {"FrasiH", "Frasi H:"},
    {"SocietaTitolareRegistrazione", "Titolare Reg.:"},
};

}  // namespace

ProductSheetPage::ProductSheetPage(MemTable &qPr, ProductSheet &sheet, QWidget *parent)
    : QWidget(parent), qPr_(qPr), sheet_(sheet) {
  setObjectName(QStringLiteral("ProductSheetPage"));
  const auto action = [this](const char *name, const QString &caption) {
    auto *a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    addAction(a);
    return a;
  };
  actFrasiHPr = action("actFrasiHPr", QStringLiteral("Frasi H"));
  actFrasiHPr->setToolTip(QStringLiteral("Decodifica Frasi H"));
  actShowNoteProd = action("actShowNoteProd", QStringLiteral("Note su Riep.Impieghi"));
  actShowDistSic = action("actShowDistSic", QStringLiteral("Distanze di sicurezza"));
  actShowDistSic->setVisible(false);
  connect(actFrasiHPr, &QAction::triggered, this, &ProductSheetPage::FrasiHPr);
  connect(actShowNoteProd, &QAction::triggered, this, &ProductSheetPage::ShowNoteProd);
  connect(actShowDistSic, &QAction::triggered, this, &ProductSheetPage::ShowDistSic);
  dbgPrScheda =
      CreateGrid(QStringLiteral("dbgPrScheda"), DefineProductSheetListColumns, &qPr, this);

  PanelDettPr = new QWidget(this);
  PanelDettPr->setObjectName(QStringLiteral("PanelDettPr"));

  cxDistributori = CreateGrid(QStringLiteral("cxDistributori"), DefineDistributorColumns,
                              &sheet.qAziende, PanelDettPr);
  connect(cxDistributori, &DataGrid::linkClicked, this,
          [](int, const QString &, const QString &target) {
            if (!target.trimmed().isEmpty()) OpenWithShell(target.trimmed());
          });

  dbgComposizione = new DataGrid(PanelDettPr);
  dbgComposizione->setObjectName(QStringLiteral("dbgComposizione"));
  DefineCompositionColumns(dbgComposizione->data());
  dbgComposizione->setColumnImages(
      QStringLiteral("dbgComposizioneRevisioneEu"),
      {QIcon(ArchiveIcons::EuApproved()), QIcon(ArchiveIcons::EuNotApproved())});
  dbgComposizione->setTable(&sheet.qComposizione);
  // The substance with its percentage and grams per litre shows without
  // scrolling sideways.
  int compositionWidth = 2 * dbgComposizione->view()->frameWidth();
  for (const char *column : {"SostanzaAttiva", "PERCENTUALE", "GRAMMI_LITRO"})
    compositionWidth +=
        dbgComposizione->column(QStringLiteral("dbgComposizione") + QLatin1String(column))->width;
  dbgComposizione->setMinimumWidth(compositionWidth);
  dbgComposizione->setToolTip(CompositionGridHint());
  connect(dbgComposizione, &DataGrid::recordActivated, this, [this](int record) {
    emit substanceActivated(
        sheet_.qComposizione.recordValue(record, QStringLiteral("COD_PA")).toString());
  });

  PanelBottomPr = new QWidget(PanelDettPr);
  PanelBottomPr->setObjectName(QStringLiteral("PanelBottomPr"));
  PanelNotePr = new QGroupBox(QStringLiteral("Note prodotto:"), PanelBottomPr);
  PanelNotePr->setObjectName(QStringLiteral("PanelNotePr"));
  dbMemoNOTE_PRODOTTO = new QPlainTextEdit(PanelNotePr);
  dbMemoNOTE_PRODOTTO->setObjectName(QStringLiteral("dbMemoNOTE_PRODOTTO"));
  dbMemoNOTE_PRODOTTO->setReadOnly(true);
  (new QVBoxLayout(PanelNotePr))->addWidget(dbMemoNOTE_PRODOTTO);
  // The notes take two thirds of the bottom panel, the distributors the rest.
  auto *bottom = new QVBoxLayout(PanelBottomPr);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addWidget(PanelNotePr, 66);
  bottom->addWidget(cxDistributori, 34);

  pnRiepImpPR = new UseSummaryPanel(UseSummaryOf::Product, QStringLiteral("pnRiepImpPR"),
                                    sheet.qRiepilogoImpPR, PanelDettPr);
  dbgRiepilogoImpPr = pnRiepImpPR->grid();
  btnNoteProd = new QPushButton(QStringLiteral("Note su Riep.Impieghi"), pnRiepImpPR);
  btnNoteProd->setObjectName(QStringLiteral("btnNoteProd"));
  btnNoteProd->hide();
  connect(btnNoteProd, &QPushButton::clicked, actShowNoteProd, &QAction::trigger);
  pnRiepImpPR->content()->addWidget(btnNoteProd);

  auto *left = new QVBoxLayout;
  left->addWidget(createFields());
  left->addWidget(dbgComposizione, 1);
  left->addWidget(PanelBottomPr, 1);
  LayOutSheetPage(this, dbgPrScheda, PanelDettPr, left, pnRiepImpPR);

  connect(&sheet_, &ProductSheet::changed, this, &ProductSheetPage::updateSheet);
}

QWidget *ProductSheetPage::createFields() {
  auto *box = new QWidget(PanelDettPr);
  auto *grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  int row = 0;
  for (const auto &[field, caption] : kFieldLabels) {
    grid->addWidget(new QLabel(QString::fromUtf8(caption), box), row, 0);
    // A long value is cut with "…" beside its buttons, whole in its tooltip.
    auto *value = new ElidedLabel(box);
    value->setObjectName(QStringLiteral("dbLbPr") + QString::fromLatin1(field));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    auto *line = new QHBoxLayout;
    line->addWidget(value);
    if (row == 0) {
      const SheetMarks marks = CreateSheetMarks(QStringLiteral("ImgPr"), box);
      ImgPrBio = marks.organic;
      ImgPrSfGiallo = marks.yellowLight;
      ImgPrSfRosso = marks.redLight;
      for (QLabel *image : {ImgPrBio, ImgPrSfGiallo, ImgPrSfRosso}) line->addWidget(image);
      btnDistSic = new QPushButton(actShowDistSic->text(), box);
      btnDistSic->setObjectName(QStringLiteral("btnDistSic"));
      btnDistSic->hide();
      connect(btnDistSic, &QPushButton::clicked, actShowDistSic, &QAction::trigger);
      line->addWidget(btnDistSic);
    } else if (row == 1) {
      lbPrPP = new QLabel(box);
      lbPrPP->setObjectName(QStringLiteral("lbPrPP"));
      auto *date = new QLabel(box);
      date->setObjectName(QStringLiteral("dbLbPrDATA_REG"));
      line->addWidget(lbPrPP);
      line->addWidget(new QLabel(QStringLiteral("del"), box));
      line->addWidget(date);
    }
    if (qstrcmp(field, "FrasiH") == 0) {
      btnFrasiH = new QPushButton(actFrasiHPr->text(), box);
      btnFrasiH->setObjectName(QStringLiteral("btnFrasiH"));
      btnFrasiH->setToolTip(actFrasiHPr->toolTip());
      connect(btnFrasiH, &QPushButton::clicked, actFrasiHPr, &QAction::trigger);
      line->addWidget(btnFrasiH);
    }
    line->addStretch(1);
    grid->addLayout(line, row, 1);
    ++row;
  }
  auto *checks = new QHBoxLayout;
  for (const auto &[field, caption] :
       {std::pair{"IN_VENDITA", "In catalogo"}, std::pair{"PPO", "PFnPO"},
        std::pair{"USO_NON_PROF", "PFnPE"}}) {
    auto *check = new QCheckBox(QString::fromLatin1(caption), box);
    check->setObjectName(QStringLiteral("dbCbPr") + QString::fromLatin1(field));
    // Shows the stored value; the sheet is read-only.
    check->setAttribute(Qt::WA_TransparentForMouseEvents);
    check->setFocusPolicy(Qt::NoFocus);
    checks->addWidget(check);
    checks_ << check;
  }
  checks->addStretch(1);
  grid->addLayout(checks, row++, 1);
  // The origin of a product the public register added or updated, and its
  // state there; hidden for the others.
  auto *origin = new QHBoxLayout;
  lbPrRegistro = new QLabel(box);
  lbPrRegistro->setObjectName(QStringLiteral("lbPrRegistro"));
  lbPrStatoRegistro = new QLabel(box);
  lbPrStatoRegistro->setObjectName(QStringLiteral("lbPrStatoRegistro"));
  for (QLabel *label : {lbPrRegistro, lbPrStatoRegistro}) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->hide();
    origin->addWidget(label);
  }
  origin->addStretch(1);
  grid->addLayout(origin, row++, 1);
  auto *pictures = new QHBoxLayout;
  for (int n = 1; n <= 5; ++n) {
    auto *image = new QLabel(box);
    image->setObjectName(QStringLiteral("imgPitt%1").arg(n));
    image->setFixedSize(48, 48);
    image->setScaledContents(true);
    image->hide();
    pictures->addWidget(image);
    imgPitt << image;
  }
  pictures->addStretch(1);
  grid->addLayout(pictures, row++, 1);
  grid->setColumnStretch(1, 1);
  return box;
}

QLabel *ProductSheetPage::fieldLabel(const QString &field) const {
  return findChild<QLabel *>(QStringLiteral("dbLbPr") + field);
}

void ProductSheetPage::setField(const QString &field, const QString &text) {
  if (QLabel *label = fieldLabel(field)) label->setText(text);
}

void ProductSheetPage::hidePictograms() {
  for (QLabel *image : imgPitt) image->hide();
}

void ProductSheetPage::updateSheet() {
  setUpdatesEnabled(false);
  const bool present = sheet_.qPrDati.isOpen() && !sheet_.qPrDati.isEmpty();
  const auto value = [&](const char *field) {
    return present ? sheet_.qPrDati.recordValue(0, QString::fromLatin1(field)) : QVariant();
  };
  const int current = qPr_.currentRecord();
  setField(QStringLiteral("Nome"),
           present && current >= 0
               ? qPr_.recordValue(current, QStringLiteral("NomeCommercialeD")).toString()
               : QString());
  for (const char *field : {"NUM_REG", "Tipologia", "Formulazione", "CONFEZIONE", "ClassCLP",
                            "FrasiH", "SocietaTitolareRegistrazione"})
    setField(QString::fromLatin1(field), value(field).toString());
  setField(QStringLiteral("DATA_REG"), ArchiveDateText(value("DATA_REG")));
  QStringList phrases;
  for (int r = 0; sheet_.qFrasiH.isOpen() && r < sheet_.qFrasiH.recordCount(); ++r)
    phrases << sheet_.qFrasiH.recordValue(r, QStringLiteral("COD_FRASE_H")).toString() +
                   QStringLiteral(": ") +
                   sheet_.qFrasiH.recordValue(r, QStringLiteral("DESCRIZIONE")).toString();
  fieldLabel(QStringLiteral("FrasiH"))->setToolTip(phrases.join(QLatin1Char('\n')));
  for (QCheckBox *check : checks_)
    check->setChecked(VarToBoolZ(value(check->objectName().mid(6).toLatin1().constData())));
  dbMemoNOTE_PRODOTTO->setPlainText(value("NOTE_PRODOTTO").toString());

  const ProductSheetView view = sheet_.view();
  lbPrPP->setText(view.parallelImportMark);
  lbPrRegistro->setText(view.registerOrigin.source);
  lbPrRegistro->setVisible(!view.registerOrigin.source.isEmpty());
  lbPrStatoRegistro->setText(view.registerOrigin.state);
  lbPrStatoRegistro->setVisible(!view.registerOrigin.state.isEmpty());
  SheetMarks{ImgPrBio, ImgPrSfGiallo, ImgPrSfRosso}.show(view.organic, view.yellowLight,
                                                         view.redLight);
  btnNoteProd->setVisible(view.noteButton);
  const bool bufferZone = present && VarToBoolZ(value("BUFFERZONE"));
  actShowDistSic->setVisible(bufferZone);
  btnDistSic->setVisible(bufferZone);
  hidePictograms();
  for (int n = 0; n < int(view.pictograms.size()) && n < imgPitt.size(); ++n) {
    QPixmap picture;
    if (!view.pictograms[size_t(n)].isEmpty() && picture.loadFromData(view.pictograms[size_t(n)])) {
      imgPitt[n]->setPixmap(picture);
      imgPitt[n]->show();
    }
  }
  pnRiepImpPR->showUses();
  setUpdatesEnabled(true);
}

QString ProductSheetPage::productName() const {
  const int current = qPr_.currentRecord();
  return current >= 0 ? qPr_.recordValue(current, QStringLiteral("NomeCommercialeD")).toString()
                      : QString();
}

void ProductSheetPage::FrasiHPr() {
  const InfoWindowContent window = HPhrasesWindow(sheet_.qFrasiH, productName());
  if (window.body.isEmpty()) {
    MsgAttenzione(NoHPhrasesText());
    return;
  }
  ShowHtmlInfo(window.body, window.width, window.height);
}

void ProductSheetPage::ShowNoteProd() {
  if (btnNoteProd->isHidden()) return;
  const QString notes =
      sheet_.qPrDati.isOpen() && !sheet_.qPrDati.isEmpty()
          ? sheet_.qPrDati.recordValue(0, QStringLiteral("NOTE_IMPIEGO")).toString()
          : QString();
  const InfoWindowContent window = UseNotesWindow(productName(), notes);
  ShowHtmlInfo(window.body, window.width, window.height);
  emit useNotesRequested();
}

void ProductSheetPage::ShowDistSic() {
  if (!actShowDistSic->isVisible()) return;
  const InfoWindowContent window = BufferZoneWindow();
  ShowHtmlInfo(window.body, window.width, window.height);
}
