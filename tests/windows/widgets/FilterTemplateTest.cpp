// The archive-page template from a new page's side: a control added to a
// small page with one binding in the panel and one entry in the composer
// reads into the state, resets, and gives its condition, description and
// report line; the panel's run refuses an empty filter, restores the
// controls after a failure and shows the error.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>

#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"
#include "data/FilterControls.h"
#include "data/PageFilterRun.h"
#include "support/TestSupport.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/FilterBindings.h"
#include "windows/widgets/FilterPanelBase.h"
#include "windows/widgets/FilterPanelLayout.h"

namespace {

// The filter state of the small page: one member per control.
struct PlantState {
  QString edNome;
  bool cbBio = false;  // the control this test adds
};

struct PlantResult {
  PageFilter filter;
  QStringList statement;
};

using Control = FilterControl<PlantState, PlantResult>;

// The composer: one entry per control.
std::vector<Control> plantControls(bool withOrganic) {
  std::vector<Control> c;
  c.push_back({.filled = [](const PlantState &s) { return !IsBlank(s.edNome); },
               .compose =
                   [](const PlantState &s, PlantResult &r) {
                     AddFiltered(r.filter, "p.NOME = " + QuotedStr(s.edNome.trimmed()),
                                 s.edNome.trimmed());
                   },
               .reportOrder = 2,
               .report = [](const PlantState &s) { return QStringList{"Nome: " + s.edNome}; }});
  if (withOrganic)
    c.push_back({.filled = [](const PlantState &s) { return s.cbBio; },
                 .compose = [](const PlantState &,
                               PlantResult &r) { AddFiltered(r.filter, "p.BIO = 1", "Bio"); },
                 .reportOrder = 1,
                 .report = [](const PlantState &) { return QStringList{"Biologico"}; }});
  return c;
}

PlantResult compose(const PlantState &state, bool withOrganic) {
  const FilterControlTable<PlantState, PlantResult> table(plantControls(withOrganic));
  PlantResult r;
  r.filter.setBaseStatement({"select p.NOME from PIANTE p"});
  table.Compose(state, r);
  r.filter.setReportLines(table.ReportLines(state));
  r.statement = r.filter.statement();
  return r;
}

// The panel: one binding per control.
class PlantPanel : public FilterPanelBase {
 public:
  PlantPanel(SqlQuery &list, bool withOrganic)
      : FilterPanelBase({"PlantPanel", "actApplicaFiltroPt", "actResetFiltroPt",
                         "btnApplicaFiltroPt", "btnResetPt", "pgFiltroPt"}),
        run_(list, {.queryName = "Piante"}),
        withOrganic_(withOrganic) {
    auto *tab = new QWidget;
    edNome = bindings_.bind(NamedLineEdit("edNome"), &PlantState::edNome);
    edNome->setParent(tab);
    if (withOrganic) {
      cbBio = bindings_.bind(NamedCheckBox("cbBio", "Biologico"), &PlantState::cbBio);
      cbBio->setParent(tab);
    }
    addFilterTab(tab, "tsPrincipale", "Principale");
    followStatusText(run_);
  }

  PlantState readState() const {
    PlantState s;
    bindings_.read(s);
    return s;
  }

  QLineEdit *edNome = nullptr;
  QCheckBox *cbBio = nullptr;
  PlantResult last;

 protected:
  FilterRunOutcome runFilter(bool &saveQueryFlag) override {
    last = compose(readState(), withOrganic_);
    return run_.run(last.filter, last.statement, saveQueryFlag);
  }
  void resetFilter() override {
    run_.reset();
    bindings_.reset();
  }

 private:
  FilterBindings<PlantState> bindings_;
  PageFilterRun run_;
  bool withOrganic_;
};

class FilterTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = vektest::uniqueConnectionName("template");
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
    db.setDatabaseName(":memory:");
    ASSERT_TRUE(db.open());
    list = std::make_unique<SqlQuery>("qPiante", nullptr, name_);
    list->setSql({"select 1"});
    SqlQuery create("qCreate", nullptr, name_);
    create.setSql({"create table PIANTE (NOME text, BIO integer)"});
    create.execSql();
    create.setSql({"insert into PIANTE values ('Melo', 1), ('Pero', 0)"});
    create.execSql();
  }
  void TearDown() override {
    list.reset();
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
  }

  QString name_;
  std::unique_ptr<SqlQuery> list;
  std::vector<MessageRequest> messages;
  ScopedMessageHandler handler{[this](MessageRequest &r) {
    messages.push_back(r);
    return false;
  }};
};

}  // namespace

TEST_F(FilterTemplate, AControlAddedWithOneBindingAndOneEntryWorksThroughout) {
  PlantPanel panel(*list, true);
  QStringList status;
  QObject::connect(&panel, &FilterPanelBase::statusTextChanged,
                   [&](const QString &text) { status << text; });
  panel.cbBio->setChecked(true);
  panel.edNome->setText("Melo");
  // Reading the state comes from the binding.
  EXPECT_TRUE(panel.readState().cbBio);
  panel.applyButton()->click();
  ASSERT_TRUE(messages.empty());
  EXPECT_EQ(panel.last.filter.conditions(), (QStringList{"p.NOME = 'Melo'", "p.BIO = 1"}));
  EXPECT_EQ(panel.last.filter.descriptions(), (QStringList{"Melo", "Bio"}));
  // Report lines follow their own order.
  EXPECT_EQ(panel.last.filter.reportLines(), (QStringList{"Biologico", "Nome: Melo"}));
  EXPECT_EQ(status, QStringList{"Filtro applicato: Melo, Bio"});
  EXPECT_EQ(list->recordCount(), 1);

  // Resetting comes from the binding too.
  panel.resetAction()->trigger();
  EXPECT_FALSE(panel.cbBio->isChecked());
  EXPECT_TRUE(panel.edNome->text().isEmpty());
  EXPECT_FALSE(list->isOpen());
  EXPECT_EQ(status.last(), QString());

  // The same page without the new control knows nothing of it.
  EXPECT_EQ(compose({.edNome = "Pero", .cbBio = true}, false).filter.conditions(),
            QStringList{"p.NOME = 'Pero'"});
}

TEST_F(FilterTemplate, AnEmptyFilterIsRefusedAndAFailureRestoresTheControls) {
  PlantPanel panel(*list, false);
  panel.applyAction()->trigger();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Error);
  EXPECT_EQ(messages[0].text, "Selezionare almeno un filtro.");
  EXPECT_EQ(compose({}, false).filter.reportLines(), QStringList{"Nessun filtro impostato."});

  // A statement that fails on the first run: the error box, the list
  // closed, the apply button enabled again, no status text claiming a
  // filter that did not run.
  QSqlDatabase::database(name_).exec("alter table PIANTE rename to PIANTE_VIA");
  QStringList status;
  QObject::connect(&panel, &FilterPanelBase::statusTextChanged,
                   [&](const QString &text) { status << text; });
  panel.edNome->setText("Melo");
  panel.applyButton()->click();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].kind, MessageKind::Error);
  EXPECT_FALSE(list->isOpen());
  EXPECT_TRUE(panel.applyButton()->isEnabled());
  EXPECT_TRUE(status.isEmpty());
}

TEST_F(FilterTemplate, AFailedRunKeepsTheListAndTheStatusOfThePreviousFilter) {
  PlantPanel panel(*list, true);
  QStringList status;
  QObject::connect(&panel, &FilterPanelBase::statusTextChanged,
                   [&](const QString &text) { status << text; });
  panel.edNome->setText("Melo");
  panel.applyButton()->click();
  ASSERT_TRUE(messages.empty());
  ASSERT_EQ(list->recordCount(), 1);

  // The next filter names a column the archive no longer has.
  QSqlDatabase::database(name_).exec("alter table PIANTE drop column BIO");
  panel.cbBio->setChecked(true);
  panel.applyButton()->click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Error);
  EXPECT_TRUE(list->isOpen());
  EXPECT_EQ(list->recordCount(), 1);
  EXPECT_EQ(list->recordValue(0, "NOME").toString(), "Melo");
  EXPECT_EQ(status, QStringList{"Filtro applicato: Melo"});
}

namespace {

// A panel with the three tabs of the product filter, nothing to run.
class ThreeTabPanel : public FilterPanelBase {
 public:
  ThreeTabPanel()
      : FilterPanelBase({"ThreeTabPanel", "actApplicaFiltroTt", "actResetFiltroTt",
                         "btnApplicaFiltroTt", "btnResetTt", "pgFiltroTt"}) {
    addFilterTab(new QWidget, "tsUno", "Principale");
    addFilterTab(new QWidget, "tsDue", "CLP e MoA");
    addFilterTab(new QWidget, "tsTre", "Scadenze e altri filtri");
  }

 protected:
  FilterRunOutcome runFilter(bool &) override { return FilterRunOutcome::NoFilter; }
  void resetFilter() override {}
};

}  // namespace

TEST(FilterPanelTabs, EveryTabStaysInSightOfANarrowPanelWithItsWholeCaptionInTheTooltip) {
  ThreeTabPanel panel;
  panel.resize(260, 500);
  panel.show();
  QTabBar *bar = panel.filterTabs()->tabBar();
  ASSERT_EQ(bar->count(), 3);
  EXPECT_LE(panel.minimumSizeHint().width(), 260);
  for (int i = 0; i < bar->count(); ++i) {
    EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << i;
    EXPECT_EQ(bar->tabToolTip(i), bar->tabText(i));
  }
}

TEST(FilterPanelLayout, TheIntervalReadsWholeInTheNarrowestPanel) {
  auto *from = NamedLineEdit("gg1");
  auto *to = NamedLineEdit("gg2");
  std::unique_ptr<QWidget> box(IntervalDaysBox("pnIntervallo", from, to));
  QStringList words;
  for (const QLabel *label : box->findChildren<QLabel *>()) words << label->text();
  EXPECT_EQ(words.join(" ... "), "Intervallo di sicurezza ... da ... gg a ... gg");
  // The dock of a filter panel is 260 pixels wide, its content a little
  // less: the whole text and both boxes fit in it.
  EXPECT_LE(box->minimumSizeHint().width(), 230);
  EXPECT_LE(box->sizeHint().width(), 230);
}

TEST(FilterPanelLayout, ALongCheckBoxCaptionBreaksIntoLinesThatFit) {
  const QFontMetrics metrics(QApplication::font());
  const QString caption =
      "Solo con impiego autorizzato in Italia (non utilizzare per Prodotti baby leaf)  ";
  const QString wrapped = WrappedCaption(caption, metrics, 200);
  EXPECT_GT(wrapped.count('\n'), 0);
  EXPECT_EQ(QString(wrapped).replace('\n', ' '), caption.simplified());
  for (const QString &line : wrapped.split('\n')) EXPECT_LE(metrics.horizontalAdvance(line), 200);
  EXPECT_EQ(WrappedCaption("Solo BIO", metrics, 200), "Solo BIO");
  EXPECT_EQ(WrappedCaption("Supercalifragilistichespiralidoso", metrics, 20),
            "Supercalifragilistichespiralidoso");
}
