// The lookup dialogs on screen: the delayed search, closing while
// filtered, the Select... entries answered like a user would, the
// multi-selection dialog and the Enter key of the modal base.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "Common/widgets/DataGrid.h"
#include "Common/widgets/DataGridModel.h"
#include "dialogs/LookupFixture.h"
#include "dialogs/widgets/TfrmGetAvversita.h"
#include "dialogs/widgets/TfrmGetDosi.h"
#include "dialogs/widgets/TfrmGetFertilizzanti.h"
#include "dialogs/widgets/TfrmGetSelMulti.h"

namespace {

class LookupDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vektest::OpenLookupArchive(connection);
    previousDefault = SqlQuery::defaultConnectionName();
    SqlQuery::setDefaultConnectionName(connection);
  }
  void TearDown() override {
    SqlQuery::setDefaultConnectionName(previousDefault);
    vektest::CloseLookupArchive(connection);
  }
  // Runs the action on the modal dialog as soon as it shows.
  static void whenModal(std::function<void(QDialog *)> action) {
    QTimer::singleShot(0, [action] {
      auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      action(dialog);
    });
  }
  QString connection = vektest::uniqueConnectionName(QStringLiteral("dialogs"));
  QString previousDefault;
};

TEST_F(LookupDialogsTest, TypingFiltersOnce200MsAfterTheLastKeyAndClearingShowsAll) {
  TfrmGetAvversita dialog(nullptr, connection);
  dialog.Prepare();
  MemTable &t = *dialog.Tabella();
  ASSERT_EQ(t.recordCount(), 5);
  QSignalSpy fired(dialog.TimerRicerca, &QTimer::timeout);
  QTest::keyClicks(dialog.edRicerca, QStringLiteral("peron"));
  EXPECT_EQ(t.recordCount(), 5);  // not yet
  QTest::qWait(350);
  EXPECT_EQ(fired.count(), 1);
  EXPECT_EQ(t.recordCount(), 1);
  EXPECT_EQ(dialog.dbGrid->data().rowCount(), 1);
  dialog.edRicerca->clear();
  QTest::qWait(350);
  EXPECT_EQ(t.recordCount(), 5);
}

TEST_F(LookupDialogsTest, CancellingWhileFilteredLeavesTheQueryUnfilteredOnTheRow) {
  TfrmGetAvversita dialog(nullptr, connection);
  dialog.Prepare();
  dialog.edRicerca->setText(QStringLiteral("del"));
  dialog.ApplySearch();
  MemTable &t = *dialog.Tabella();
  ASSERT_EQ(t.recordCount(), 2);  // Oidio del melo, Funghi del melo
  dialog.actNext->trigger();
  const QString chosen = t.fieldByName(QStringLiteral("NOME_ITA"))->asString();
  dialog.btnAnnulla->click();
  EXPECT_FALSE(t.isFiltered());
  EXPECT_EQ(t.recordCount(), 5);
  EXPECT_EQ(t.fieldByName(QStringLiteral("NOME_ITA"))->asString(), chosen);
}

TEST_F(LookupDialogsTest, SelectAvversitaReturnsTheChosenRow) {
  whenModal([](QDialog *d) {
    auto *dialog = static_cast<TfrmGetAvversita *>(d);
    EXPECT_TRUE(dialog->cbTutte->isVisibleTo(dialog));
    dialog->actLast->trigger();
    dialog->btnOk->click();
  });
  QString code, name;
  ASSERT_TRUE(SelectAvversita(QString(), 3, code, name));
  EXPECT_EQ(code, QStringLiteral("A1"));
  EXPECT_EQ(name, QStringLiteral("Ticchiolatura"));

  // A plant product without adversities opens on the full list without the box.
  whenModal([](QDialog *d) {
    auto *dialog = static_cast<TfrmGetAvversita *>(d);
    EXPECT_FALSE(dialog->cbTutte->isVisibleTo(dialog));
    EXPECT_EQ(dialog->Tabella()->recordCount(), 5);
    dialog->reject();
  });
  EXPECT_FALSE(SelectAvversita(QString(), 5, code, name));
  EXPECT_EQ(code, QStringLiteral("A1"));

  // The typed name is in the Ricerca box and narrows the list there.
  whenModal([](QDialog *d) {
    auto *dialog = static_cast<TfrmGetAvversita *>(d);
    EXPECT_FALSE(dialog->actEppo->isVisible());
    EXPECT_EQ(dialog->edRicerca->text(), QStringLiteral("afide"));
    EXPECT_TRUE(dialog->Tabella()->isFiltered());
    dialog->accept();
  });
  ASSERT_TRUE(
      SelectAvversitaDisc(QStringLiteral("afide"), QString(), QStringLiteral("MELO"), code, name));
  EXPECT_EQ(code, QStringLiteral("D2"));
}

TEST_F(LookupDialogsTest, AdversityDialogShowsTheTypedNameAndClearingItShowsAll) {
  whenModal([](QDialog *d) {
    auto *dialog = static_cast<TfrmGetAvversita *>(d);
    MemTable &t = *dialog->Tabella();
    EXPECT_EQ(dialog->edRicerca->text(), QStringLiteral("nessuna"));
    EXPECT_EQ(t.recordCount(), 0);  // the reason is in sight
    dialog->edRicerca->clear();
    dialog->ApplySearch();
    EXPECT_EQ(t.recordCount(), 5);
    dialog->reject();
  });
  QString code, name;
  EXPECT_FALSE(SelectAvversita(QStringLiteral(" nessuna "), 5, code, name));
}

TEST_F(LookupDialogsTest, FertiliserDialogStartsOnTheTypedName) {
  TfrmGetFertilizzanti dialog(nullptr, connection);
  dialog.InitialSearch = QStringLiteral("  humus ");
  dialog.Prepare();
  EXPECT_EQ(dialog.edRicerca->text(), QStringLiteral("humus"));
  EXPECT_EQ(dialog.Tabella()->recordCount(), 1);
  EXPECT_EQ(dialog.dbGrid->data().caption(
                dialog.dbGrid->data().columns().indexOf(QStringLiteral("dbGridID_FERT_PROD"))),
            QStringLiteral("Codice"));
  EXPECT_GE(dialog.width(), 300);
}

TEST_F(LookupDialogsTest, LabelDoseDialogShowsReferencePeriodsAsTexts) {
  TfrmGetDosi dialog(nullptr, connection);
  dialog.Lookup.productCode = QStringLiteral("PR1");
  dialog.Lookup.plantProductId = 3;
  dialog.Lookup.adversityCode = QStringLiteral("A1");
  dialog.Prepare();
  const GridData &data = dialog.dbGrid->data();
  ASSERT_EQ(data.rowCount(), 1);
  const int rif = data.columns().indexOf(QStringLiteral("dbGridRIF_MAX_TRATT"));
  EXPECT_EQ(data.displayText(data.recordAt(0), rif), QStringLiteral("Anno"));
  EXPECT_EQ(data.caption(data.columns().indexOf(QStringLiteral("dbGridImpiego"))),
            QStringLiteral("Impiego in etichetta"));
  // Every column a person reads has its Italian caption, no field name.
  for (int i = 0; i < data.columnCount(); ++i) {
    if (!data.columns().at(i).visible) continue;
    const QString caption = data.caption(i);
    EXPECT_FALSE(caption.isEmpty()) << data.columns().at(i).name.toStdString();
    EXPECT_EQ(caption, caption.trimmed());
    EXPECT_FALSE(caption.contains(QLatin1Char('_'))) << caption.toStdString();
  }
  EXPECT_EQ(data.caption(data.columns().indexOf(QStringLiteral("dbGridDOSE_MAX_2"))),
            QStringLiteral("Dose max. 2"));
}

TEST_F(LookupDialogsTest, MultiSelectionReturnsTicksOfHiddenRowsOnOk) {
  whenModal([](QDialog *d) {
    auto *dialog = static_cast<TfrmGetSelMulti *>(d);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Selezione multipla Pittogrammi"));
    QTest::keyClicks(dialog->edRicerca, QStringLiteral("corr"));  // at once, no delay
    GridData &data = dialog->dbGrid->data();
    ASSERT_EQ(data.rowCount(), 1);
    // Include the shown row (it was excluded): its exclude tick goes.
    const QModelIndex include = dialog->dbGrid->model()->indexOfRow(
        0, DataGridModel::modelColumn(data.columns().indexOf(QStringLiteral("dbGridINCLUDI"))));
    EXPECT_TRUE(dialog->dbGrid->model()->setData(include, Qt::Checked, Qt::CheckStateRole));
    dialog->btnOk->click();
  });
  QString include = QStringLiteral("'GHS09','GHS99'");
  QString exclude = QStringLiteral("'GHS05'");
  ASSERT_TRUE(SelectCodiciMulti(1, include, exclude));
  EXPECT_EQ(include, QStringLiteral("'GHS05','GHS09'"));
  EXPECT_EQ(exclude, QString());
}

TEST_F(LookupDialogsTest, CancelLeavesTheListsAsTheyWere) {
  whenModal([](QDialog *d) {
    auto *dialog = static_cast<TfrmGetSelMulti *>(d);
    EXPECT_TRUE(dialog->dbGrid->data().column(QStringLiteral("dbGridDECO2"))->visible);
    dialog->Sel.Tick(QStringLiteral("'3'"), QStringLiteral("INCLUDI"));
    dialog->btnAnnulla->click();
  });
  QString include = QStringLiteral("'7'");
  QString exclude;
  EXPECT_FALSE(SelectCodiciMulti(4, include, exclude));
  EXPECT_EQ(include, QStringLiteral("'7'"));
  EXPECT_TRUE(exclude.isEmpty());
}

TEST_F(LookupDialogsTest, EnterInAnEditMovesOnInsteadOfClosing) {
  TfrmGetSelMulti dialog(nullptr, connection);
  dialog.Prepare();
  dialog.show();
  dialog.edRicerca->setFocus();
  QSignalSpy accepted(&dialog, &QDialog::accepted);
  QTest::keyClick(dialog.edRicerca, Qt::Key_Return);
  EXPECT_EQ(accepted.count(), 0);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(QApplication::focusWidget(), dialog.edRicerca);
}

}  // namespace
