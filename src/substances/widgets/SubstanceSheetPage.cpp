#include "substances/widgets/SubstanceSheetPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Common/widgets/DataGrid.h"
#include "data/UseSummary.h"
#include "substances/SubstanceListGrid.h"
#include "substances/SubstanceSheet.h"
#include "windows/widgets/ArchiveIcons.h"

namespace {

// The monograph pages: object name, caption, field.
const char *const kMonograph[][3] = {
    {"cxTabSheet3", "Scheda Generale", "SC_GENERALE"},
    {"cxTabSheet6", "Proprietà chimico-fisiche", "PROP_CHIMICO_FISICHE"},
    {"cxTabSheet4", "Aspetti Applicativi", "SC_ASP_APP"},
    {"cxTabSheet7", "Meccanismo d'azione", "MECCANISMO_AZIONE"},
    {"tsPAAspettiLeg", "Aspetti Legislativi", "SC_ASP_LEG"},
    {"tsINFORMAZIONI_SANITARIE", "Informazioni sanitarie", "INFORMAZIONI_SANITARIE"},
};

QLabel *imageLabel(const QString &name, const QPixmap &pixmap, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setObjectName(name);
  label->setPixmap(pixmap);
  label->hide();
  return label;
}

}  // namespace

SubstanceSheetPage::SubstanceSheetPage(MemTable &qPa, SubstanceSheet &sheet, QWidget *parent)
    : QWidget(parent), qPa_(qPa), sheet_(sheet) {
  setObjectName(QStringLiteral("SubstanceSheetPage"));
  dbgPaScheda = new DataGrid(this);
  dbgPaScheda->setObjectName(QStringLiteral("dbgPaScheda"));
  DefineSubstanceSheetListColumns(dbgPaScheda->data());
  dbgPaScheda->setTable(&qPa);

  PanelDettPa = new QWidget(this);
  PanelDettPa->setObjectName(QStringLiteral("PanelDettPa"));
  dbLbPaNome = new QLabel(PanelDettPa);
  dbLbPaNome->setObjectName(QStringLiteral("dbLbPaNome"));
  QFont bold = dbLbPaNome->font();
  bold.setBold(true);
  dbLbPaNome->setFont(bold);
  dbLbPaNome->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ImgPaBio = imageLabel(QStringLiteral("ImgPaBio"), ArchiveIcons::Organic(20), PanelDettPa);
  ImgPaSfGiallo =
      imageLabel(QStringLiteral("ImgPaSfGiallo"), ArchiveIcons::YellowLight(20), PanelDettPa);
  ImgPaSfRosso =
      imageLabel(QStringLiteral("ImgPaSfRosso"), ArchiveIcons::RedLight(20), PanelDettPa);
  auto *nameLine = new QHBoxLayout;
  nameLine->addWidget(new QLabel(QStringLiteral("Nome:"), PanelDettPa));
  nameLine->addWidget(dbLbPaNome);
  for (QLabel *image : {ImgPaBio, ImgPaSfGiallo, ImgPaSfRosso}) nameLine->addWidget(image);
  nameLine->addStretch(1);

  pgDatiSchedaPa = new QTabWidget(PanelDettPa);
  pgDatiSchedaPa->setObjectName(QStringLiteral("pgDatiSchedaPa"));
  for (const auto &[name, caption, field] : kMonograph) {
    auto *page = new QWidget(pgDatiSchedaPa);
    page->setObjectName(QLatin1String(name));
    auto *text = new QPlainTextEdit(page);
    text->setObjectName(QStringLiteral("dbMemo") + QLatin1String(field));
    text->setReadOnly(true);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(text);
    const int index = pgDatiSchedaPa->addTab(page, QString::fromUtf8(caption));
    memos_.append({QLatin1String(field), text});
    // The health information is kept in the archive but not shown.
    if (QLatin1String(name) == QLatin1String("tsINFORMAZIONI_SANITARIE"))
      pgDatiSchedaPa->setTabVisible(index, false);
  }
  tsPAAspettiLeg = pgDatiSchedaPa->findChild<QWidget *>(QStringLiteral("tsPAAspettiLeg"));

  pnRiepImpPA = new QGroupBox(QStringLiteral(" Riepilogo Impieghi"), PanelDettPa);
  pnRiepImpPA->setObjectName(QStringLiteral("pnRiepImpPA"));
  dbgRiepilogoImpPa = new DataGrid(pnRiepImpPA);
  dbgRiepilogoImpPa->setObjectName(QStringLiteral("dbgRiepilogoImpPa"));
  DefineUseSummaryColumns(dbgRiepilogoImpPa->data(), UseSummaryOf::Substance);
  dbgRiepilogoImpPa->setTable(&sheet.qRiepilogoImpPa);
  connect(&dbgRiepilogoImpPa->data(), &GridData::rebuilt, dbgRiepilogoImpPa, &DataGrid::expandAll);
  (new QVBoxLayout(pnRiepImpPA))->addWidget(dbgRiepilogoImpPa);
  pnRiepImpPA->setFixedWidth(280);

  auto *left = new QVBoxLayout;
  left->addLayout(nameLine);
  left->addWidget(pgDatiSchedaPa, 1);
  auto *detail = new QHBoxLayout(PanelDettPa);
  detail->setContentsMargins(4, 4, 4, 4);
  detail->addLayout(left, 1);
  detail->addWidget(pnRiepImpPA);

  auto *splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(dbgPaScheda);
  splitter->addWidget(PanelDettPa);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 800});
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);

  connect(&sheet_, &SheetQueries::changed, this, &SubstanceSheetPage::updateSheet);
}

QPlainTextEdit *SubstanceSheetPage::memo(const QString &field) const {
  for (const auto &[name, text] : memos_)
    if (name == field) return text;
  return nullptr;
}

void SubstanceSheetPage::updateSheet() {
  setUpdatesEnabled(false);
  const bool present = sheet_.qPaDati.isOpen() && !sheet_.qPaDati.isEmpty();
  const int current = qPa_.currentRecord();
  dbLbPaNome->setText(present && current >= 0
                          ? qPa_.recordValue(current, QStringLiteral("DecodificaD")).toString()
                          : QString());
  for (const auto &[field, text] : memos_)
    text->setPlainText(present ? sheet_.qPaDati.recordValue(0, field).toString() : QString());
  const SubstanceSheetView view = sheet_.view();
  ImgPaBio->setVisible(view.organic);
  ImgPaSfGiallo->setVisible(view.yellowLight);
  ImgPaSfRosso->setVisible(view.redLight);
  dbgRiepilogoImpPa->expandAll();
  dbgRiepilogoImpPa->data().setColumnVisible(UseSummaryReferenceColumn(UseSummaryOf::Substance),
                                             view.uses.referenceColumn);
  pnRiepImpPA->setFixedWidth(view.uses.panelWidth);
  if (sheet_.qRiepilogoImpPa.isOpen()) sheet_.qRiepilogoImpPa.first();
  setUpdatesEnabled(true);
}
