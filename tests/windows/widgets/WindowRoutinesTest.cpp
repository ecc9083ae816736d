#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

#include "windows/widgets/CodeCombo.h"
#include "windows/widgets/DesktopAlert.h"
#include "windows/widgets/OptionCheckTree.h"
#include "windows/widgets/PageControls.h"
#include "windows/widgets/WidgetDialogs.h"

TEST(WidgetDialogs, MessageBoxesHaveIconButtonsAndCaption) {
  struct Case {
    MessageKind kind;
    bool yesNo;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
  };
  const Case cases[] = {
      {MessageKind::Warning, false, QMessageBox::Warning, QMessageBox::Ok},
      {MessageKind::Error, false, QMessageBox::Critical, QMessageBox::Ok},
      {MessageKind::Information, false, QMessageBox::Information, QMessageBox::Ok},
      {MessageKind::Question, true, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
      {MessageKind::Error, true, QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No},
  };
  for (const Case &c : cases) {
    MessageRequest r;
    r.kind = c.kind;
    r.caption = MessageCaption(c.kind);
    r.text = "testo";
    r.yesNo = c.yesNo;
    std::unique_ptr<QMessageBox> box(MakeMessageBox(r));
    EXPECT_EQ(box->icon(), c.icon);
    EXPECT_EQ(box->standardButtons(), c.buttons);
    EXPECT_EQ(box->windowTitle(), r.caption);
    EXPECT_EQ(box->text(), "testo");
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(box->parentWidget(), nullptr);
  }
}

TEST(WidgetDialogs, SaveDialogTakesFilterNameAndExtension) {
  FileDialogRequest r;
  r.kind = FileDialogKind::Save;
  r.filter = "File XLS|*.xls";
  r.title = "Elenco";
  r.defaultExt = "xls";
  std::unique_ptr<QFileDialog> dialog(MakeFileDialog(r));
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog->nameFilters(), QStringList{"File XLS (*.xls)"});
  EXPECT_EQ(dialog->defaultSuffix(), "xls");
  EXPECT_EQ(dialog->windowTitle(), "Elenco");
}

TEST(DesktopAlert, DarkPanelWithInfoHeaderThatFreesItselfOnClose) {
  QPointer<DesktopAlert> alert = DesktopAlert::show("Salva query attivato.");
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->header(), "Info");
  EXPECT_EQ(alert->text(), "Salva query attivato.");
  EXPECT_EQ(alert->palette().color(QPalette::Window), QColor(48, 48, 48));
  EXPECT_TRUE(alert->isVisible());
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  EXPECT_GT(alert->geometry().center().x(), screen.center().x());
  EXPECT_GT(alert->geometry().center().y(), screen.center().y());
  alert->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alert.isNull());
}

TEST(PageControls, HideTabsLeavesTheLastPageActiveAndNoTabs) {
  QTabWidget pc;
  pc.addTab(new QWidget, "Uno");
  pc.addTab(new QWidget, "Due");
  pc.addTab(new QWidget, "Tre");
  HideTabs(&pc);
  EXPECT_EQ(pc.currentIndex(), 2);
  EXPECT_TRUE(pc.tabBar()->isHidden());
  pc.setCurrentIndex(0);
  EXPECT_EQ(pc.currentIndex(), 0);
}

TEST(OptionCheckTree, BoolItemsAreCheckBoxesBoundToTheVariables) {
  bool on = true, off = false;
  QTreeWidget tree;
  BeginInspector(&tree);
  QTreeWidgetItem *category = AddInspectorCategory(&tree, "Campi da visualizzare");
  QTreeWidgetItem *a = AddInspectorBool(category, "Data trattamento", &on);
  QTreeWidgetItem *b = AddInspectorBool(category, "Tipo di Agricoltura", &off);
  EndInspector(&tree);

  EXPECT_TRUE(category->isExpanded());
  EXPECT_EQ(category->text(0), "Campi da visualizzare");
  EXPECT_EQ(InspectorBoolOf(category), nullptr);
  EXPECT_EQ(a->checkState(0), Qt::Checked);
  EXPECT_EQ(b->checkState(0), Qt::Unchecked);
  EXPECT_TRUE(a->flags() & Qt::ItemIsUserCheckable);

  a->setCheckState(0, Qt::Unchecked);
  b->setCheckState(0, Qt::Checked);
  EXPECT_FALSE(on);
  EXPECT_TRUE(off);
}

TEST(CodeCombo, ShowsTextsAndKeepsCodes) {
  QComboBox combo;
  FillCodeCombo(&combo, {", ", "A, Anno", "null, Nessuno"});
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.itemText(1), "Anno");
  combo.setCurrentIndex(1);
  EXPECT_EQ(ComboCode(&combo), "A");
  combo.setCurrentIndex(2);
  EXPECT_EQ(ComboCode(&combo), "");
}
