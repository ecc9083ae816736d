#include "substances/widgets/SubstanceSheetPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Common/widgets/DataGrid.h"
#include "substances/SubstanceListGrid.h"
#include "substances/SubstanceSheet.h"
#include "windows/widgets/ArchiveIcons.h"
#include "windows/widgets/PageControls.h"
#include "windows/widgets/UseSummaryPanel.h"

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

}  // namespace

SubstanceSheetPage::SubstanceSheetPage(MemTable &qPa, SubstanceSheet &sheet, QWidget *parent)
    : QWidget(parent), qPa_(qPa), sheet_(sheet) {
  setObjectName(QStringLiteral("SubstanceSheetPage"));
  dbgPaScheda =
      CreateGrid(QStringLiteral("dbgPaScheda"), DefineSubstanceSheetListColumns, &qPa, this);

  PanelDettPa = new QWidget(this);
  PanelDettPa->setObjectName(QStringLiteral("PanelDettPa"));
  dbLbPaNome = new QLabel(PanelDettPa);
  dbLbPaNome->setObjectName(QStringLiteral("dbLbPaNome"));
  QFont bold = dbLbPaNome->font();
  bold.setBold(true);
  dbLbPaNome->setFont(bold);
  dbLbPaNome->setTextInteractionFlags(Qt::TextSelectableByMouse);
  const SheetMarks marks = CreateSheetMarks(QStringLiteral("ImgPa"), PanelDettPa);
  ImgPaBio = marks.organic;
  ImgPaSfGiallo = marks.yellowLight;
  ImgPaSfRosso = marks.redLight;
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

  pnRiepImpPA = new UseSummaryPanel(UseSummaryOf::Substance, QStringLiteral("pnRiepImpPA"),
                                    sheet.qRiepilogoImpPa, PanelDettPa);
  dbgRiepilogoImpPa = pnRiepImpPA->grid();

  auto *left = new QVBoxLayout;
  left->addLayout(nameLine);
  left->addWidget(pgDatiSchedaPa, 1);
  LayOutSheetPage(this, dbgPaScheda, PanelDettPa, left, pnRiepImpPA);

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
  SheetMarks{ImgPaBio, ImgPaSfGiallo, ImgPaSfRosso}.show(view.organic, view.yellowLight,
                                                         view.redLight);
  pnRiepImpPA->showUses();
  setUpdatesEnabled(true);
}
