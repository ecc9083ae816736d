// The product filter panel on the small test archive: controls set through
// their object names, actions triggered, what the lists, the status text
// and the message boxes show.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "../ProductArchiveFixture.h"
#include "Common/VEKUtils.h"
#include "data/TDM.h"
#include "data/UseTree.h"
#include "products/ProductPageData.h"
#include "products/widgets/ProductFilterPanel.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/OptionalDateEdit.h"
#include "windows/widgets/UseTreeView.h"

namespace {

class ProductFilterPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = productfixture::OpenArchive();
    dm_ = std::make_unique<TDM>(dir_.filePath(QStringLiteral("vekclient.ini")), name_);
    dm_->OpenSharedLookups();
    dm_->RebuildLookupLists(0);
    data_ = std::make_unique<ProductPageData>(name_);
    panel_ = std::make_unique<ProductFilterPanel>(*data_, *dm_);
    panel_->setSaveQueryFlag(&saveFlag_);
    panel_->setDialogs({});  // no modal window in tests
    panel_->show();
    panel_->actAggiornaTvPr->trigger();
    statusSpy_ = std::make_unique<QSignalSpy>(panel_.get(), &ProductFilterPanel::statusTextChanged);
  }
  void TearDown() override {
    statusSpy_.reset();
    panel_.reset();
    data_.reset();
    dm_.reset();
    productfixture::CloseArchive(name_);
  }

  template <typename T>
  T *control(const char *name) {
    T *found = panel_->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QAction *action(const char *name) { return control<QAction>(name); }

  QStringList listedProducts() {
    QStringList codes;
    for (int r = 0; r < data_->qPr.recordCount(); ++r)
      codes << data_->qPr.recordValue(r, QStringLiteral("COD_PRODOTTO")).toString();
    codes.removeDuplicates();
    codes.sort();
    return codes;
  }
  QString lastStatus() const {
    return statusSpy_->isEmpty() ? QStringLiteral("<none>") : statusSpy_->last().first().toString();
  }

  // Records the message boxes; questions are answered "No".
  QList<MessageRequest> messages_;
  ScopedMessageHandler handler_{[this](MessageRequest &request) {
    messages_ << request;
    return false;
  }};
  QTemporaryDir dir_;
  QString name_;
  bool saveFlag_ = false;
  std::unique_ptr<TDM> dm_;
  std::unique_ptr<ProductPageData> data_;
  std::unique_ptr<ProductFilterPanel> panel_;
  std::unique_ptr<QSignalSpy> statusSpy_;
};

}  // namespace

TEST_F(ProductFilterPanelTest, ApplyingWithoutAFilterShowsTheErrorAndKeepsTheStatus) {
  panel_->setConsultationMode(2);  // page-wide conditions are no filter
  action("actApplicaFiltroPr")->trigger();
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0].kind, MessageKind::Error);
  EXPECT_EQ(messages_[0].text, QStringLiteral("Selezionare almeno un filtro."));
  EXPECT_TRUE(statusSpy_->isEmpty());
  EXPECT_FALSE(data_->qPr.isOpen());
}

TEST_F(ProductFilterPanelTest, SubstancesAloneListTheirProductsWithTheStatusText) {
  control<LookupCombo>("cbPrincAtt_Pr")->setEditValue(QStringLiteral("RAME"));
  control<LookupCombo>("cbPrincAtt_Pr2")->setEditValue(QStringLiteral("ZOLFO"));
  control<QRadioButton>("rbSaDaSolo")->setChecked(true);
  QTest::mouseClick(control<QPushButton>("btnApplicaFiltroPr"), Qt::LeftButton);
  EXPECT_TRUE(messages_.isEmpty());
  EXPECT_EQ(listedProducts(), QStringList{QStringLiteral("P2")});
  EXPECT_EQ(lastStatus(), QStringLiteral("Filtro applicato: Rame, Zolfo, da solo/i"));
  EXPECT_TRUE(control<QPushButton>("btnApplicaFiltroPr")->isEnabled());
}

TEST_F(ProductFilterPanelTest, EnterInTheNameBoxAppliesTheFilterOnTheStoredName) {
  LookupCombo *name = control<LookupCombo>("cbNomePr");
  name->setEditValue(QStringLiteral("P3"));
  EXPECT_EQ(name->displayText(), QStringLiteral("Trio"));
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(listedProducts(), QStringList{QStringLiteral("P3")});
}

TEST_F(ProductFilterPanelTest, TheUseTreeFollowsTheSearchAndFiltersOnItsNode) {
  QCheckBox *tree = control<QCheckBox>("cbFiltroProdVegePr");
  UseTreeView *view = control<UseTreeView>("TvPr");
  EXPECT_FALSE(view->isEnabled());
  EXPECT_TRUE(control<QCheckBox>("cbEscludiSerraPr")->isHidden());
  tree->setChecked(true);
  EXPECT_TRUE(view->isEnabled());
  EXPECT_FALSE(control<QCheckBox>("cbEscludiSerraPr")->isHidden());
  EXPECT_FALSE(control<QWidget>("pnIntSicur")->isHidden());

  control<QLineEdit>("edRicercaTvPr")->setText(QStringLiteral("mel"));
  EXPECT_EQ(CurrentUseTreeNode(data_->TmpTvPr).text, QStringLiteral("Melo"));
  EXPECT_EQ(view->currentNodeId(), 3);
  action("actApplicaFiltroPr")->trigger();
  EXPECT_EQ(listedProducts(), (QStringList{"P1", "P2", "P4"}));
  EXPECT_EQ(lastStatus(), QStringLiteral("Filtro applicato: Melo"));
}

TEST_F(ProductFilterPanelTest, ResetClearsTheControlsAndClosesTheLists) {
  control<QCheckBox>("cbFiltroProdVegePr")->setChecked(true);
  control<QCheckBox>("cbPrScad")->setChecked(true);
  control<OptionalDateEdit>("edPrDataScad1")->setValue(QDate(2019, 1, 1));
  control<QLineEdit>("edRegPr")->setText(QStringLiteral("123"));
  control<OptionalDateEdit>("edDataReg1")->setValue(QDate(2020, 1, 1));
  control<QRadioButton>("rbSaInMiscela")->setChecked(true);
  control<QComboBox>("cbPrTipoScad")->setCurrentIndex(2);
  control<QComboBox>("cbAvvertPrInc")->setCurrentIndex(2);
  control<LookupCombo>("cbResistenza")->setEditValue(QStringLiteral("P1"));
  action("actApplicaFiltroPr")->trigger();
  ASSERT_TRUE(data_->qPr.isOpen());

  QTest::mouseClick(control<QPushButton>("btnResetPR"), Qt::LeftButton);
  EXPECT_FALSE(data_->qPr.isOpen());
  EXPECT_EQ(lastStatus(), QString());
  EXPECT_TRUE(control<QLineEdit>("edRegPr")->text().isEmpty());
  EXPECT_FALSE(control<OptionalDateEdit>("edDataReg1")->value().isValid());
  EXPECT_TRUE(control<QRadioButton>("rbSaTutti")->isChecked());
  EXPECT_EQ(control<QComboBox>("cbPrTipoScad")->currentIndex(), 0);
  EXPECT_EQ(control<QComboBox>("cbAvvertPrInc")->currentText(), QString());
  EXPECT_TRUE(control<LookupCombo>("cbResistenza")->editValue().isEmpty());
  EXPECT_TRUE(control<QPlainTextEdit>("edMoAEsc")->toPlainText().isEmpty());
  EXPECT_FALSE(control<UseTreeView>("TvPr")->isEnabled());
  EXPECT_TRUE(control<QLabel>("lbEscludiNnAmm")->isHidden());
  EXPECT_FALSE(control<QComboBox>("cbPrTipoScad")->isEnabled());
  EXPECT_FALSE(control<OptionalDateEdit>("edPrDataScad1")->isEnabled());
  EXPECT_FALSE(control<OptionalDateEdit>("edPrDataScad1")->value().isValid());
  // The tree keeps its node.
  EXPECT_TRUE(CurrentUseTreeNode(data_->TmpTvPr).present);
}

TEST_F(ProductFilterPanelTest, ComponentTypesNeedASubstanceWithTypes) {
  LookupCombo *types = control<LookupCombo>("cbTipoComp");
  types->showPopup();
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0].kind, MessageKind::Warning);
  EXPECT_EQ(messages_[0].text, QStringLiteral("Nessuna sostanza attiva indicata."));
  control<LookupCombo>("cbPrincAtt_Pr")->setEditValue(QStringLiteral("RAME"));
  types->showPopup();
  ASSERT_EQ(messages_.size(), 2);
  EXPECT_EQ(messages_[1].text,
            QStringLiteral("Nessun tipo presente per la sostanza attiva indicata."));
}

TEST_F(ProductFilterPanelTest, ValidatorsRefuseAndClear) {
  QLineEdit *days = control<QLineEdit>("gg1_Pr");
  days->setText(QStringLiteral("abc"));
  emit days->editingFinished();
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0].kind, MessageKind::Warning);
  EXPECT_EQ(messages_[0].text, QStringLiteral("Inserire un valore numerico positivo."));
  EXPECT_TRUE(days->text().isEmpty());

  control<QCheckBox>("cbPrScadImp")->setChecked(true);
  OptionalDateEdit *crop = control<OptionalDateEdit>("edPrDataScadImpColt1");
  crop->setDate(QDate(2017, 6, 1));
  emit crop->editingFinished();
  ASSERT_EQ(messages_.size(), 2);
  EXPECT_EQ(messages_[1].kind, MessageKind::Error);
  EXPECT_EQ(messages_[1].text, QStringLiteral("Data minima 01/01/2018"));
  EXPECT_FALSE(crop->value().isValid());
}

// The day boxes as people slip: whole days are shown as their digits; a
// dot that reads two ways names both readings; other texts the usual
// warning; a refused text leaves the box empty, as the filter's rule wants.
TEST_F(ProductFilterPanelTest, DayBoxesShowTheDaysOrRefuseWithTheReason) {
  const QString ambiguous = QStringLiteral(
      "Il valore \"1.125\" inserito in \"Intervallo di sicurezza\" si può leggere come 1,125 "
      "oppure come 1125. Scrivere \"1,125\" con la virgola decimale oppure \"1125\" senza "
      "separatore.");
  const QString notDays = QStringLiteral("Inserire un valore numerico positivo.");
  const struct {
    const char *box;
    const char *typed;
    const char *shown;
    const QString *message;  // null: accepted
  } cases[] = {
      {"gg1_Pr", "1.125", "", &ambiguous}, {"gg2_Pr", "1.125", "", &ambiguous},
      {"gg1_Pr", "1,125", "", &notDays},   {"gg1_Pr", "abc", "", &notDays},
      {"gg1_Pr", "-1", "", &notDays},      {"gg1_Pr", "1e309", "", &notDays},
      {"gg1_Pr", " 012 ", "12", nullptr},  {"gg2_Pr", "0", "0", nullptr},
      {"gg2_Pr", "", "", nullptr},
  };
  for (const auto &c : cases) {
    messages_.clear();
    QLineEdit *days = control<QLineEdit>(c.box);
    days->setText(QString::fromUtf8(c.typed));
    emit days->editingFinished();
    EXPECT_EQ(days->text(), QString::fromUtf8(c.shown)) << c.typed;
    if (!c.message) {
      EXPECT_TRUE(messages_.isEmpty()) << c.typed;
      continue;
    }
    ASSERT_EQ(messages_.size(), 1) << c.typed;
    EXPECT_EQ(messages_[0].kind, MessageKind::Warning);
    EXPECT_EQ(messages_[0].text, *c.message) << c.typed;
  }
}

TEST_F(ProductFilterPanelTest, CharacteristicAndBufferZoneBoxesExcludeEachOther) {
  control<QCheckBox>("cbCorrobPR")->click();
  control<QCheckBox>("cbCSPR")->click();
  EXPECT_FALSE(control<QCheckBox>("cbCorrobPR")->isChecked());
  EXPECT_TRUE(control<QCheckBox>("cbCSPR")->isChecked());
  // "Assenti" is for the staff workstation only.
  EXPECT_FALSE(control<QCheckBox>("cbBufferzonePRN")->isEnabled());
  control<QCheckBox>("cbBufferzonePRN")->setChecked(true);
  control<QCheckBox>("cbBufferzonePRS")->click();
  EXPECT_FALSE(control<QCheckBox>("cbBufferzonePRN")->isChecked());
}

TEST_F(ProductFilterPanelTest, AdversityComesFromTheDialogOnceAtATime) {
  QLineEdit *adversity = control<QLineEdit>("edAvversita");
  QStringList searches;
  panel_->setDialogs({[&](const QString &search, int plantProduct, QString &code, QString &name) {
                        searches << QStringLiteral("%1|%2").arg(search).arg(plantProduct);
                        emit adversity->editingFinished();  // the box loses the focus
                        code = QStringLiteral("COMPL");
                        name = QStringLiteral("Complesso");
                        return true;
                      },
                      {}});
  control<QCheckBox>("cbFiltroProdVegePr")->setChecked(true);
  control<QLineEdit>("edRicercaTvPr")->setText(QStringLiteral("Melo"));
  // One adversity has exactly that name: it is chosen, without the dialog.
  adversity->setText(QStringLiteral("oidio"));
  emit adversity->editingFinished();
  EXPECT_TRUE(searches.isEmpty());
  EXPECT_EQ(data_->SelectedAdversityCode, QStringLiteral("OIDIO"));
  EXPECT_EQ(adversity->text(), QStringLiteral("Oidio"));
  // Any other text is the dialog's search; its choice is the pest shown.
  adversity->setText(QStringLiteral("compl"));
  emit adversity->editingFinished();
  EXPECT_EQ(searches, QStringList{QStringLiteral("compl|3")});
  EXPECT_EQ(data_->SelectedAdversityCode, QStringLiteral("COMPL"));
  EXPECT_EQ(adversity->text(), QStringLiteral("Complesso"));

  action("actApplicaFiltroPr")->trigger();
  EXPECT_EQ(listedProducts(), QStringList{QStringLiteral("P1")});
  EXPECT_EQ(lastStatus(), QStringLiteral("Filtro applicato: Melo, Avversità Complesso"));

  // Cancelling leaves no adversity.
  panel_->setDialogs({[](const QString &, int, QString &, QString &) { return false; }, {}});
  adversity->setText(QStringLiteral("Peronospora"));
  emit adversity->editingFinished();
  EXPECT_TRUE(data_->SelectedAdversityCode.isEmpty());
  EXPECT_TRUE(adversity->text().isEmpty());
}

TEST_F(ProductFilterPanelTest, AResistantProductExcludesTheMechanismsOfItsSubstances) {
  control<LookupCombo>("cbResistenza")->setEditValue(QStringLiteral("P2"));
  EXPECT_EQ(control<QPlainTextEdit>("edMoAEsc")->toPlainText(), QStringLiteral("'M01','M02'"));
  action("actApplicaFiltroPr")->trigger();
  EXPECT_EQ(listedProducts(), QStringList{QStringLiteral("P4")});
}

TEST_F(ProductFilterPanelTest, MultiSelectionFillsTheMemosOnOkOnly) {
  EXPECT_FALSE(action("actSelMultiPitt")->isEnabled());  // no dialog, no action
  int kindAsked = 0;
  bool accept = true;
  panel_->setDialogs({{}, [&](int kind, QString &include, QString &exclude) {
                        kindAsked = kind;
                        include = QStringLiteral("'GHS02'");
                        exclude = QStringLiteral("'GHS07'");
                        return accept;
                      }});
  action("actSelMultiPitt")->trigger();
  EXPECT_EQ(kindAsked, 1);
  EXPECT_EQ(control<QPlainTextEdit>("edPittInc")->toPlainText(), QStringLiteral("'GHS02'"));
  EXPECT_EQ(control<QPlainTextEdit>("edPittEsc")->toPlainText(), QStringLiteral("'GHS07'"));
  accept = false;
  action("actSelMultiMoA")->trigger();
  EXPECT_EQ(kindAsked, 4);
  EXPECT_TRUE(control<QPlainTextEdit>("edMoAInc")->toPlainText().isEmpty());
}

TEST_F(ProductFilterPanelTest, SwitchingTheDoseDisplayRerunsAndOffResets) {
  control<LookupCombo>("cbPrincAtt_Pr")->setEditValue(QStringLiteral("RAME"));
  action("actApplicaFiltroPr")->trigger();
  EXPECT_FALSE(data_->qPrDosi.isOpen());
  panel_->doseDisplayChanged(true);
  EXPECT_TRUE(data_->qPrDosi.isOpen());
  EXPECT_EQ(data_->qPrDosi.recordCount(), 2);
  panel_->doseDisplayChanged(false);
  EXPECT_FALSE(data_->qPr.isOpen());
  EXPECT_FALSE(data_->qPrDosi.isOpen());
  EXPECT_TRUE(control<LookupCombo>("cbPrincAtt_Pr")->editValue().isEmpty());
}

TEST_F(ProductFilterPanelTest, TheSaveQueryFlagSavesTheStatementOnce) {
  QStringList opened;
  SetShellOpenHandler([&](const QString &path) {
    opened << path;
    return true;
  });
  saveFlag_ = true;
  control<QLineEdit>("edRegPr")->setText(QStringLiteral("123"));
  action("actApplicaFiltroPr")->trigger();
  SetShellOpenHandler({});
  EXPECT_FALSE(saveFlag_);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].endsWith(QStringLiteral("Prodotti.sql")));
  QFile::remove(opened[0]);
  EXPECT_EQ(listedProducts(), QStringList{QStringLiteral("P1")});
}

TEST_F(ProductFilterPanelTest, LongNamesAndANameEndingInABlankAreFoundFromTheListOrTyped) {
  // 51 and 120 characters (wider than the list's declared 50), and a name
  // whose last character the codec stored as a blank (a "®" outside its
  // alphabet).
  const QString long51 = QStringLiteral("Fungicida sistemico per pomacee e drupacee in sosp.");
  const QString long120 = QStringLiteral("Nome lungo ").repeated(11).left(120);
  const QString blankEnded = QStringLiteral("Protettore ");
  ASSERT_EQ(long51.size(), 51);
  ASSERT_EQ(long120.size(), 120);
  QSqlQuery q(QSqlDatabase::database(name_));
  const QList<QPair<QString, QString>> products{
      {"P7", long51}, {"P8", long120}, {"P9", blankEnded}};
  for (const auto &[code, name] : products) {
    q.prepare(
        QStringLiteral("insert into PRODOTTI (COD_PRODOTTO, NOME_COMMERCIALE) values (?, ?)"));
    q.addBindValue(code);
    q.addBindValue(EncodeText(name));
    ASSERT_TRUE(q.exec());
  }
  dm_->RebuildLookupLists(0);
  LookupCombo *names = control<LookupCombo>("cbNomePr");
  for (const auto &[code, name] : products) {
    // Picked from the list.
    names->setEditValue(code);
    action("actApplicaFiltroPr")->trigger();
    EXPECT_EQ(listedProducts(), QStringList{code}) << code.toStdString();
    // Typed as the list shows it (a trailing blank cannot be seen).
    names->clearValue();
    names->lineEdit()->setText(name.trimmed());
    QTest::keyClick(names, Qt::Key_Return);
    EXPECT_EQ(names->editValue(), code) << code.toStdString();
    EXPECT_EQ(listedProducts(), QStringList{code}) << code.toStdString();
  }
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(ProductFilterPanelTest, DayBoxesTakeWholeDaysAndALowerBoundAloneFilters) {
  QLineEdit *from = control<QLineEdit>("gg1_Pr");
  const char *const refused[] = {"1e309", "-5", "1,5", "2.5", "999999", "abc", "7 giorni"};
  for (const char *text : refused) {
    messages_.clear();
    from->setText(QString::fromLatin1(text));
    emit from->editingFinished();
    ASSERT_EQ(messages_.size(), 1) << text;
    EXPECT_EQ(messages_[0].text, QStringLiteral("Inserire un valore numerico positivo.")) << text;
    EXPECT_TRUE(from->text().isEmpty()) << text;
  }
  messages_.clear();
  from->setText(QStringLiteral(" 10 "));  // blanks around a number are trimmed
  emit from->editingFinished();
  EXPECT_TRUE(messages_.isEmpty());
  action("actApplicaFiltroPr")->trigger();
  EXPECT_TRUE(messages_.isEmpty());
  // P1 (uses of 30 and 10 days) and P2 (20 days) have an interval of at
  // least 10 days.
  EXPECT_EQ(listedProducts(), (QStringList{"P1", "P2"}));
  EXPECT_EQ(lastStatus(),
            QStringLiteral("Filtro applicato: Intervallo di sicurezza da 10 giorni in su"));
}

TEST_F(ProductFilterPanelTest, ADateThatDoesNotExistIsRefusedInEveryDateBox) {
  for (const char *name : {"edDataReg1", "edDataReg2", "edPrDataScad2", "edPrDataScadImpColt2"}) {
    auto *date = control<OptionalDateEdit>(name);
    control<QCheckBox>("cbPrScad")->setChecked(true);
    control<QCheckBox>("cbPrScadImp")->setChecked(true);
    struct Case {
      const char *typed;
      QDate value;
      bool refused;
    };
    const Case cases[] = {{"29/02/2025", {}, true},
                          {"31/04/2024", {}, true},
                          {"12/03/2024", QDate(2024, 3, 12), false},
                          {"29/02/2024", QDate(2024, 2, 29), false},
                          {"1/2/2024", QDate(2024, 2, 1), false},
                          {"12/3", {}, true}};
    for (const Case &c : cases) {
      messages_.clear();
      date->clearValue();
      date->setFocus();
      QTest::keyClicks(date, QString::fromLatin1(c.typed));
      QTest::keyClick(date, Qt::Key_Return);
      EXPECT_EQ(date->value(), c.value) << name << " " << c.typed;
      EXPECT_EQ(messages_.size(), c.refused ? 1 : 0) << name << " " << c.typed;
      if (c.refused) EXPECT_TRUE(date->text().isEmpty()) << name << " " << c.typed;
    }
  }
}
