// The entry panel and the plan toolbar of the assistant: enabling, the
// region panel of farming type I, the number boxes' messages, the product
// check, the information windows, the labels, "Reset Filtro", "Duplica
// Record", "Elimina tutto", "Indietro" and the grid layout.
#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>

#include "Common/widgets/DataGrid.h"
#include "Common/widgets/DataGridParts.h"
#include "assistant/widgets/AssistantPageFixture.h"
#include "assistant/widgets/ColumnOptionsPage.h"
#include "windows/widgets/CodeCombo.h"

using namespace asstest;

TEST_F(AssistantPageTest, EnablingFollowsCropAndProduct) {
  AssistantEntryPanel &p = panel();
  EXPECT_FALSE(p.cxAssProdotto->isEnabled());
  EXPECT_FALSE(p.cxAssAvversita->isEnabled());
  EXPECT_FALSE(p.actAggiungiTratt->isEnabled());
  EXPECT_EQ(ComboCode(p.cbAssTipoAgr), "C");
  EXPECT_TRUE(p.edDataInizioPrev->value().isValid());
  p.cxAssColtura->setEditValue(QString::number(kVite));
  EXPECT_TRUE(p.cxAssProdotto->isEnabled());
  EXPECT_FALSE(p.cxAssAvversita->isEnabled());
  p.cxAssProdotto->setEditValue(ProductCode(*archive, "Vitesana Rame WG"));
  for (QWidget *w :
       {static_cast<QWidget *>(p.cxAssAvversita), static_cast<QWidget *>(p.btnVisIS),
        static_cast<QWidget *>(p.btnVisDosiEtic), static_cast<QWidget *>(p.btnEtichettaAss)})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(p.actAggiungiTratt->isEnabled());
  // Another crop clears the product and the adversity.
  p.cxAssAvversita->setEditValue("AV0001");
  p.cxAssColtura->setEditValue(QString::number(kMelo));
  EXPECT_TRUE(p.cxAssProdotto->editValue().isEmpty());
  EXPECT_TRUE(p.cxAssAvversita->editValue().isEmpty());
  EXPECT_FALSE(p.cxAssAvversita->isEnabled());
  EXPECT_FALSE(p.actAggiungiTratt->isEnabled());
  p.cxAssColtura->clearValue();
  EXPECT_FALSE(p.cxAssProdotto->isEnabled());
  EXPECT_TRUE(messages.empty());
}

TEST_F(AssistantPageTest, RegionPanelOfVoluntaryIntegratedFarming) {
  AssistantEntryPanel &p = panel();
  shell->show();
  EXPECT_FALSE(p.pnAss1Reg->isVisible());
  p.cbAssTipoAgr->setCurrentIndex(p.cbAssTipoAgr->findData("I"));
  EXPECT_TRUE(p.pnAss1Reg->isVisible());
  // Choosing a region opens its regional rules.
  p.cxAssRegioni->setEditValue("01");
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], "https://regione.example/piemonte/disciplinare-2026.pdf");
  p.actOpenLinkReg->trigger();
  EXPECT_EQ(opened.size(), 2);
  // A region without a link opens nothing.
  p.cxAssRegioni->setEditValue("02");
  EXPECT_EQ(opened.size(), 2);
  p.cbAssTipoAgr->setCurrentIndex(p.cbAssTipoAgr->findData("B"));
  EXPECT_FALSE(p.pnAss1Reg->isVisible());
  EXPECT_TRUE(p.cxAssRegioni->editValue().isEmpty());
}

// The quantity boxes as people slip: what is accepted is shown as the
// program read it (the decimal comma, no thousands dots), so the box shows
// what the plan stores; the rest is refused with the box's name and stays
// to be corrected.
TEST_F(AssistantPageTest, NumberBoxesShowWhatTheyReadOrSayWhyNot) {
  AssistantEntryPanel &p = panel();
  const QString surface = "\"Superficie (Ha)\"";
  const QString dose = "\"Dose impiegata (ha)\"";
  const QString water = "\"Vol. Acqua ad ettaro (l/ha)\"";
  const struct {
    QLineEdit *box;
    QString caption;
    const char *typed;
    const char *shown;    // after leaving the box; null: refused, the text kept
    const char *message;  // the refusal after "Il valore "<typed>" inserito in <caption> "
  } cases[] = {
      {p.edDoseImp, dose, "1.125", nullptr,
       "si può leggere come 1,125 oppure come 1125. Scrivere \"1,125\" con la virgola decimale "
       "oppure \"1125\" senza separatore."},
      {p.edAssSupHa, surface, "2.250", nullptr,
       "si può leggere come 2,250 oppure come 2250. Scrivere \"2,250\" con la virgola decimale "
       "oppure \"2250\" senza separatore."},
      {p.edVolAcqua, water, "1.000", nullptr,
       "si può leggere come 1,000 oppure come 1000. Scrivere \"1,000\" con la virgola decimale "
       "oppure \"1000\" senza separatore."},
      {p.edDoseImp, dose, "1,125", "1,125", nullptr},
      {p.edDoseImp, dose, "1.234,5", "1234,5", nullptr},
      {p.edAssSupHa, surface, "1500", "1500", nullptr},
      {p.edAssSupHa, surface, "1.5", "1,5", nullptr},
      {p.edAssSupHa, surface, "0.125", "0,125", nullptr},
      {p.edVolAcqua, water, "", "", nullptr},
      {p.edDoseImp, dose, "abc", nullptr, "non è un numero."},
      {p.edDoseImp, dose, "1e309", nullptr, "non è un numero."},
      {p.edDoseImp, dose, "-1", nullptr, "non può essere negativo."},
      {p.edVolAcqua, water, "-5", nullptr, "non può essere negativo."},
      {p.edDoseImp, dose, "0", nullptr, "deve essere maggiore di zero."},
      {p.edAssSupHa, surface, "0", nullptr, "deve essere maggiore di zero."},
      {p.edVolAcqua, water, "0", "0", nullptr},
  };
  for (const auto &c : cases) {
    messages.clear();
    c.box->setText(c.typed);
    emit c.box->editingFinished();
    if (c.shown) {
      EXPECT_TRUE(messages.empty()) << c.typed;
      EXPECT_EQ(c.box->text(), c.shown) << c.typed;
    } else {
      ASSERT_EQ(messages.size(), 1u) << c.typed;
      EXPECT_EQ(messages[0].kind, MessageKind::Warning);
      EXPECT_EQ(messages[0].text, QStringLiteral("Il valore \"%1\" inserito in %2 %3")
                                      .arg(c.typed, c.caption, QString::fromUtf8(c.message)));
      EXPECT_EQ(c.box->text(), c.typed);
    }
  }

  // Adding with a box that is not a number, or reads two ways, adds
  // nothing; the same dose with the comma is stored as typed.
  p.cxAssColtura->setEditValue(QString::number(kVite));
  p.cxAssProdotto->setEditValue(ProductCode(*archive, "Vitesana Rame WG"));
  p.edAssSupHa->setText("2");
  p.edVolAcqua->clear();
  for (const char *typed : {"2 kg", "1.125"}) {
    p.edDoseImp->setText(typed);
    messages.clear();
    p.actAggiungiTratt->trigger();
    ASSERT_EQ(messages.size(), 1u) << typed;
    EXPECT_TRUE(messages[0].text.startsWith(
        QStringLiteral("Il valore \"%1\" inserito in %2").arg(typed, dose)))
        << messages[0].text.toStdString();
    EXPECT_EQ(plan().recordCount(), 0);
  }
  p.edDoseImp->setText("1,125");
  messages.clear();
  p.actAggiungiTratt->trigger();
  EXPECT_TRUE(messages.empty()) << messageTexts().join("\n").toStdString();
  ASSERT_EQ(plan().recordCount(), 1);
  EXPECT_DOUBLE_EQ(plan().recordValue(0, "DOSE_HA").toDouble(), 1.125);
  EXPECT_DOUBLE_EQ(plan().recordValue(0, "QUANTITA_TOT").toDouble(), 2.25);
  EXPECT_EQ(p.edDoseImp->text(), "1,125");
}

// Before a treatment is added: no date is refused; unlikely figures and a
// date more than a year ahead are asked about, and "No" adds nothing.
TEST_F(AssistantPageTest, AddingRefusesNoDateAndAsksAboutUnlikelyFigures) {
  AssistantEntryPanel &p = panel();
  p.cxAssColtura->setEditValue(QString::number(kVite));
  p.cxAssProdotto->setEditValue(ProductCode(*archive, "Vitesana Rame WG"));
  emit p.adversityListWanted();
  p.cxAssAvversita->setEditValue("AV0001");
  p.cxAssUmDose->setEditValue("KGHA");
  const QDateTime march(QDate(2027, 3, 27), QTime(18, 0));  // "now" is 15/12/2026

  p.edDataInizioPrev->clearValue();
  p.edAssSupHa->setText("1");
  p.edDoseImp->setText("2");
  messages.clear();
  p.actAggiungiTratt->trigger();
  EXPECT_EQ(messageTexts(), QStringList{"Indicare data e ora del trattamento."});
  EXPECT_EQ(plan().recordCount(), 0);

  const struct {
    QDateTime when;
    const char *surface;
    const char *dose;
    const char *water;
    const char *question;  // null: none asked
  } cases[] = {
      {march, "1", "2", "500", nullptr},
      {march, "10000", "2", "5000", nullptr},
      {march, "10000,5", "2", "", "La superficie di 10.000,5 ha supera 10.000 ha."},
      {march, "1", "2", "5001", "Il volume d'acqua di 5.001 l/ha supera 5.000 l/ha."},
      {march, "1", "1000", "",
       "La dose di 1.000 kg/ha supera di oltre dieci volte la dose "
       "massima in etichetta"},
      {QDateTime(QDate(2027, 12, 15), QTime(8, 0)), "1", "2", "", nullptr},
      {QDateTime(QDate(2027, 12, 16), QTime(8, 0)), "1", "2", "",
       "La data del trattamento 16/12/2027 08:00 è più di un anno dopo oggi."},
  };
  int rows = 0;
  for (const auto &c : cases)
    for (const bool yes : {false, true}) {
      p.edDataInizioPrev->setValue(c.when);
      p.edAssSupHa->setText(c.surface);
      p.edDoseImp->setText(c.dose);
      p.edVolAcqua->setText(c.water);
      messages.clear();
      answer = yes;
      p.actAggiungiTratt->trigger();
      if (!c.question) {
        EXPECT_TRUE(messages.empty()) << c.surface << messageTexts().join("\n").toStdString();
        EXPECT_EQ(plan().recordCount(), ++rows);
        break;
      }
      ASSERT_EQ(messages.size(), 1u) << c.question;
      EXPECT_EQ(messages[0].kind, MessageKind::Question);
      EXPECT_TRUE(messages[0].text.startsWith(QString::fromUtf8(c.question)))
          << messages[0].text.toStdString();
      EXPECT_TRUE(messages[0].text.endsWith("Aggiungere comunque il trattamento?"));
      if (yes) ++rows;
      EXPECT_EQ(plan().recordCount(), rows) << c.question << (yes ? " yes" : " no");
    }
  answer = false;
}

// OK in the label-dose dialog gives the treatment the dose of the picked
// record and its unit; Cancel leaves the boxes as they were.
TEST_F(AssistantPageTest, ThePickedLabelDoseFillsTheDoseAndItsUnit) {
  AssistantEntryPanel &p = panel();
  p.edDataInizioPrev->setValue(QDateTime(QDate(2027, 3, 27), QTime(18, 0)));
  p.cxAssColtura->setEditValue(QString::number(kVite));
  p.cxAssProdotto->setEditValue(ProductCode(*archive, "Vitesana Rame WG"));
  emit p.adversityListWanted();
  p.cxAssAvversita->setEditValue("AV0001");
  chooseDose = [](MemTable &) { return false; };
  p.btnVisDosiEtic->click();
  EXPECT_EQ(p.edDoseImp->text(), "");
  EXPECT_EQ(p.cxAssUmDose->editValue(), "");
  chooseDose = [](MemTable &doses) {
    EXPECT_EQ(doses.recordCount(), 1);
    return true;
  };
  p.btnVisDosiEtic->click();
  // The record's "Dose max: 2,5 kg/ha".
  EXPECT_EQ(p.edDoseImp->text(), "2,5");
  EXPECT_EQ(p.cxAssUmDose->editValue(), "KGHA");
  EXPECT_EQ(p.cxAssUmDose->displayText(), "kg/ha");
  EXPECT_TRUE(messages.empty());
}

TEST_F(AssistantPageTest, ProductCheckWhenTheProductIsChosen) {
  AssistantEntryPanel &p = panel();
  p.cbAssTipoAgr->setCurrentIndex(p.cbAssTipoAgr->findData("B"));
  p.cxAssColtura->setEditValue(QString::number(kVite));
  p.cxAssProdotto->setEditValue(ProductCode(*archive, "Vitesana Rame WG"));
  EXPECT_TRUE(messages.empty());
  p.cxAssProdotto->setEditValue(ProductCode(*archive, "Botrivin Duo WG"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(messages[0].text,
            "ATTENZIONE. Il prodotto Botrivin Duo WG non è autorizzato in agricoltura biologica");
  // The adversity list follows the product at once.
  EXPECT_EQ(page->data->qAvvAss.recordCount(), 1);
}

TEST_F(AssistantPageTest, IntervalWindowDoseWindowAndLabels) {
  AssistantEntryPanel &p = panel();
  p.cxAssColtura->setEditValue(QString::number(kVite));
  p.cxAssProdotto->setEditValue(ProductCode(*archive, "Vitesana Rame WG"));
  emit p.adversityListWanted();
  p.cxAssAvversita->setEditValue("AV0001");
  p.edDataInizioPrev->setValue(QDateTime(QDate(2027, 3, 27), QTime(18, 0)));
  p.btnVisIS->click();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0][1], "450");
  EXPECT_EQ(infos[0][2], "270");
  EXPECT_EQ(infos[0][3], "IS e prima data utile di raccolta");
  EXPECT_TRUE(infos[0][0].contains("Avversità: Peronospora della vite<br><br>"));
  EXPECT_TRUE(infos[0][0].contains("Data e ora del trattamento: 27-03-2027 18:00"));
  EXPECT_TRUE(infos[0][0].endsWith("<b>Prima data utile di raccolta: 17-04-2027</b><br><br>"));

  chooseDose = [](MemTable &doses) {
    EXPECT_EQ(doses.recordCount(), 1);
    return true;
  };
  p.btnVisDosiEtic->click();
  EXPECT_EQ(doseCaptions, QStringList{"Dosi - Vitesana Rame WG"});

  // The label of the product's registration number, through the label
  // opener (online, latest edition).
  const QString registration = archive->dm().LookupValue("PRODOTTI", "COD_PRODOTTO",
                                                         p.cxAssProdotto->editValue(), "NUM_REG");
  ASSERT_EQ(registration.size(), 5);
  p.btnEtichettaAss->click();
  EXPECT_EQ(opened, QStringList{LabelAddress(registration)});
  EXPECT_FALSE(page->actOpenEticAss->isEnabled());
  p.actAggiungiTratt->trigger();
  ASSERT_TRUE(page->actOpenEticAss->isEnabled());
  page->actOpenEticAss->trigger();
  EXPECT_EQ(opened, QStringList({LabelAddress(registration), LabelAddress(registration)}));

  // The plan row's number as the label names it: trimmed, five digits;
  // a blank number opens nothing.
  const std::pair<const char *, const char *> numbers[] = {{" 987 ", "00987"}, {"12345", "12345"}};
  for (const auto &[stored, label] : numbers) {
    opened.clear();
    plan().edit();
    plan().fieldByName("NUM_REG")->setValue(stored);
    plan().post();
    page->actOpenEticAss->trigger();
    EXPECT_EQ(opened, QStringList{LabelAddress(label)}) << stored;
  }
  opened.clear();
  plan().edit();
  plan().fieldByName("NUM_REG")->setValue("  ");
  plan().post();
  page->actOpenEticAss->trigger();
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(messages.empty());
  // A number that is not a registration number opens nothing and says so.
  plan().edit();
  plan().fieldByName("NUM_REG")->setValue("12A/B");
  plan().post();
  page->actOpenEticAss->trigger();
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Etichetta non disponibile.");
}

TEST_F(AssistantPageTest, ResetDuplicateAndDeleteAll) {
  addVineTreatment("Vitesana Rame WG", "AV0001", QDateTime(QDate(2027, 3, 27), QTime(18, 0)), "2",
                   "1,5", "KGHA", "");
  addVineTreatment("Zolfovite 80 WG", "AV0002", QDateTime(QDate(2027, 5, 2), QTime(6, 0)), "2",
                   "7,5", "KGHA", "");
  ASSERT_EQ(plan().recordCount(), 2);
  // "Reset Filtro" clears the panel and keeps the plan.
  panel().actResetFiltroAss->trigger();
  EXPECT_TRUE(panel().cxAssColtura->editValue().isEmpty());
  EXPECT_TRUE(panel().edDoseImp->text().isEmpty());
  EXPECT_EQ(plan().recordCount(), 2);

  // "Duplica Record" (Shift+F4) copies the current row before it.
  EXPECT_EQ(page->actDuplicaRecord->shortcut(), QKeySequence("Shift+F4"));
  plan().first();
  page->actDuplicaRecord->trigger();
  EXPECT_EQ(plan().state(), MemTable::State::Insert);
  page->plan->btnAssConferma->trigger();
  ASSERT_EQ(plan().recordCount(), 3);
  EXPECT_EQ(cell(0, "NOME_COMMERCIALE"), "Vitesana Rame WG");
  EXPECT_EQ(cell(0, "QUANTITA_TOT"), "3,00");
  EXPECT_EQ(cell(1, "VINCOLI"), cell(0, "VINCOLI"));

  // The delete button removes the current row.
  plan().moveTo(1);
  page->plan->btnAssCancella->trigger();
  EXPECT_EQ(plan().recordCount(), 2);

  // "Elimina tutto" asks; No keeps the rows, Yes empties the plan.
  answer = false;
  page->actAssEliminaTutto->trigger();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Question);
  EXPECT_EQ(messages[0].caption, "Conferma");
  EXPECT_EQ(messages[0].text, "Eliminare tutte le righe inserite?");
  EXPECT_EQ(plan().recordCount(), 2);
  answer = true;
  page->actAssEliminaTutto->trigger();
  EXPECT_EQ(plan().recordCount(), 0);
  for (QAction *a : {page->actAssEliminaTutto, page->actEsportaAssExcel, page->actOpenEticAss,
                     page->actDuplicaRecord})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  // An empty plan is not exported.
  messages.clear();
  page->EsportaAssExcel();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Nessun dato da esportare.");
}

TEST_F(AssistantPageTest, EditingTheDoseInTheGridKeepsTheTotal) {
  addVineTreatment("Vitesana Rame WG", "AV0001", QDateTime(QDate(2027, 3, 27), QTime(18, 0)), "1,5",
                   "2", "KGHA", "");
  DataGrid *g = page->plan->cxGridAssTratt;
  QAbstractItemModel *model = g->view()->model();
  const int column = 1 + grid().columns().indexOf("cxGridAssTrattDOSE_HA");
  const QModelIndex dose = model->index(0, column);
  QWidget *editor = g->view()->itemDelegateForIndex(dose)->createEditor(g->view(), {}, dose);
  auto *line = qobject_cast<QLineEdit *>(editor);
  ASSERT_TRUE(line);
  g->view()->itemDelegateForIndex(dose)->setEditorData(line, dose);
  EXPECT_EQ(line->text(), "2");
  line->setText("3");
  g->view()->itemDelegateForIndex(dose)->setModelData(line, model, dose);
  EXPECT_EQ(cell(0, "QUANTITA_TOT"), "4,50");
  line->setText("tre");
  g->view()->itemDelegateForIndex(dose)->setModelData(line, model, dose);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Il valore \"tre\" inserito in \"Dose utilizzata (ha)\" non è un numero.");
  EXPECT_EQ(cell(0, "DOSE_HA"), "3,00");
  delete editor;
}

TEST_F(AssistantPageTest, LimitsOnOneLineWithTheirButtonAndTooltip) {
  addVineTreatment("Vitesana Rame WG", "AV0001", QDateTime(QDate(2027, 3, 27), QTime(18, 0)), "1",
                   "2", "KGHA", "");
  shell->resize(1200, 800);
  shell->show();
  QTreeView *view = page->plan->cxGridAssTratt->view();
  const QModelIndex limits =
      view->model()->index(0, 1 + grid().columns().indexOf("cxGridAssTrattVINCOLI"));
  // The row stays one line high although the limits have eight.
  ASSERT_TRUE(limits.data().toString().contains("\r\n"));
  const QRect cell = view->visualRect(limits);
  EXPECT_LT(cell.height(), 2 * view->fontMetrics().height());

  // The whole text in the tooltip, line by line.
  const QPoint inside = cell.topLeft() + QPoint(5, cell.height() / 2);
  QHelpEvent help(QEvent::ToolTip, inside, view->viewport()->mapToGlobal(inside));
  QApplication::sendEvent(view->viewport(), &help);
  EXPECT_TRUE(QToolTip::text().startsWith("Dose max: 2,5 kg/ha<br>Dose max2: 250 g/hl<br>"))
      << QToolTip::text().toStdString();
  QToolTip::hideText();

  // A click on the button opens the limits.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    DataGridDelegate::buttonRect(cell).center());
  EXPECT_EQ(limitWindows, 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(AssistantPageTest, CorrectingTheDateInTheGridMovesTheHarvestDate) {
  addVineTreatment("Vitesana Rame WG", "AV0001", QDateTime(QDate(2027, 3, 27), QTime(18, 0)), "1",
                   "2", "KGHA", "");
  ASSERT_EQ(cell(0, "DATA_PRIMA_RACC"), "17/04/2027");
  DataGrid *g = page->plan->cxGridAssTratt;
  QAbstractItemModel *model = g->view()->model();
  const auto index = [&](const char *field) {
    return model->index(0, 1 + grid().columns().indexOf(QStringLiteral("cxGridAssTratt") + field));
  };
  const auto editCell = [&](const char *field,
                            const std::function<void(OptionalDateTimeEdit &)> &set) {
    const QModelIndex at = index(field);
    QAbstractItemDelegate *delegate = g->view()->itemDelegateForIndex(at);
    std::unique_ptr<QWidget> editor(delegate->createEditor(g->view(), {}, at));
    auto *box = qobject_cast<OptionalDateTimeEdit *>(editor.get());
    ASSERT_TRUE(box) << field;
    delegate->setEditorData(box, at);
    set(*box);
    delegate->setModelData(box, model, at);
  };

  editCell("DATA_TRATT", [](OptionalDateTimeEdit &box) {
    EXPECT_EQ(box.value(), QDateTime(QDate(2027, 3, 27), QTime(18, 0)));
    box.setValue(QDateTime(QDate(2027, 4, 2), QTime(6, 45)));
  });
  EXPECT_EQ(cell(0, "DATA_TRATT"), "02/04/2027 06:45");
  EXPECT_EQ(cell(0, "DATA_PRIMA_RACC"), "23/04/2027");
  // The harvest day itself may be corrected; it is kept as a day.
  editCell("DATA_PRIMA_RACC", [](OptionalDateTimeEdit &box) {
    EXPECT_EQ(box.displayFormat(), "dd/MM/yyyy");
    box.setValue(QDateTime(QDate(2027, 4, 30), QTime(9, 0)));
  });
  EXPECT_EQ(plan().recordValue(0, "DATA_PRIMA_RACC").toDateTime(), QDate(2027, 4, 30).startOfDay());
  // A date taken away (Delete) leaves no harvest date.
  editCell("DATA_TRATT", [](OptionalDateTimeEdit &box) {
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_FALSE(box.value().isValid());
  });
  EXPECT_EQ(cell(0, "DATA_TRATT"), "");
  EXPECT_EQ(cell(0, "DATA_PRIMA_RACC"), "");
  EXPECT_TRUE(messages.empty());
}

TEST_F(AssistantPageTest, BackDoesNotUndoTheTicksSaveAppliesThem) {
  page->btnOpzioni->trigger();
  QTreeWidgetItem *fields = page->options->InsOptAss->topLevelItem(0);
  fields->child(0)->setCheckState(0, Qt::Unchecked);  // Data trattamento
  page->options->btnIndietroAss->click();
  EXPECT_EQ(page->pgCtrlAss->currentWidget()->objectName(), "tsSelAss");
  EXPECT_FALSE(page->flags()[0]);
  EXPECT_TRUE(grid().column("cxGridAssTrattDATA_TRATT")->visible);
  EXPECT_FALSE(archive->dm().Settings().contains("ASSISTENTE", "FlDataTratt"));
  page->btnOpzioni->trigger();
  EXPECT_EQ(fields->child(0)->checkState(0), Qt::Unchecked);
  page->options->btnSalvaAss->click();
  EXPECT_FALSE(grid().column("cxGridAssTrattDATA_TRATT")->visible);
  EXPECT_EQ(archive->dm().Settings().value("ASSISTENTE", "FlDataTratt"), "0");
}

TEST_F(AssistantPageTest, GridLayoutKeptOutsideCloudMode) {
  grid().setColumnWidth("cxGridAssTrattNOTE", 321);
  page->pageLeft();
  IniFile &settings = archive->dm().Settings();
  EXPECT_TRUE(settings.value("ASSISTENTE", "Colonne_width").contains("cxGridAssTrattNOTE=321;"));
  EXPECT_TRUE(settings.value("ASSISTENTE", "Colonne").startsWith("cxGridAssTrattVINCOLI=0,-1;"));

  // In cloud mode the layout is neither stored nor read.
  settings.removeKey("ASSISTENTE", "Colonne");
  settings.removeKey("ASSISTENTE", "Colonne_width");
  archive->dm().Cloud = true;
  page->pageLeft();
  page->windowClosing(true);
  archive->dm().Cloud = false;
  EXPECT_FALSE(settings.contains("ASSISTENTE", "Colonne"));
  EXPECT_FALSE(settings.contains("ASSISTENTE", "Colonne_width"));
}
