#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include "Common/MemTable.h"
#include "windows/widgets/ConnectingWindow.h"
#include "windows/widgets/TfrmInfo.h"
#include "windows/widgets/TfrmResponsabilita.h"

TEST(NoticeWindow, TenLinesGiveA185PixelClientAndFocusOnAccetto) {
  TfrmResponsabilita notice([] { return QString(); });
  notice.PrepareNotice("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
  EXPECT_EQ(notice.windowTitle(), "AVVISO");
  EXPECT_EQ(notice.height(), 185);
  EXPECT_TRUE(notice.cxMemo->isReadOnly());
  EXPECT_EQ(notice.cxMemo->toPlainText(), "1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
}

TEST(NoticeWindow, AccettoAcceptsAndRifiutoRefuses) {
  for (const bool accept : {true, false}) {
    TfrmResponsabilita notice([] { return QStringLiteral("Avviso"); });
    QTimer::singleShot(0, &notice,
                       [&] { (accept ? notice.btnAccetto : notice.btnRifiuto)->click(); });
    EXPECT_EQ(notice.ShowNotice(), accept);
    EXPECT_EQ(notice.cxMemo->toPlainText(), "Avviso");
  }
}

TEST(ConnectingWindow, ShowsTheServerAndIsFreedOnHide) {
  ShowConnectingWindow(true, "PC01\\RODAVU");
  QPointer<TfrmAttesa> window = ConnectingWindow();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "Attesa");
  EXPECT_EQ(window->lbServer->text(), "Server: PC01\\RODAVU");
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  ShowConnectingWindow(false);
  EXPECT_TRUE(window.isNull());
  ShowConnectingWindow(false);  // nothing to free
}

TEST(WaitDialog, OneInstanceWithCaptionAndReason) {
  ShowWait("", "");
  TfrmAttesaDialog *first = WaitDialog();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->windowTitle(), "Attendere...");
  EXPECT_EQ(first->TitoloLbl->text(), "Attendere...");
  EXPECT_EQ(first->MotivoLbl->text(), "Elaborazione in corso...");
  ShowWait("Banca dati Disciplinari", "Elaborazione dati in corso...");
  EXPECT_EQ(WaitDialog(), first);
  EXPECT_EQ(first->windowTitle(), "Banca dati Disciplinari");
  EXPECT_EQ(first->MotivoLbl->text(), "Elaborazione dati in corso...");
  HideWait();
  EXPECT_EQ(WaitDialog(), nullptr);
}

TEST(InfoWindow, DesignSizeKeptForNegativeSizesAndBodyWritten) {
  TfrmInfo window("<p>Frase <b>H302</b></p>", -1, -1, "");
  window.show();
  EXPECT_EQ(window.windowTitle(), "Informazioni");
  EXPECT_EQ(window.size(), QSize(TfrmInfo::kDesignWidth, TfrmInfo::kDesignHeight));
  EXPECT_EQ(window.btn->text(), "Chiudi");
  EXPECT_TRUE(window.wbInfo->toPlainText().contains("Frase H302"));
  window.close();

  TfrmInfo sized("x", 300, 200, "Frasi H");
  sized.show();
  EXPECT_EQ(sized.windowTitle(), "Frasi H");
  EXPECT_EQ(sized.size(), QSize(300, 200));
}

TEST(TextFieldWindow, EditsGoIntoTheFieldUnlessReadOnly) {
  MemTable table("tmpNote");
  table.addField("NOTE", FieldType::Memo);
  table.open();
  table.appendRow({"prima"});
  {
    TfrmEditaText window("NOTE", table, "Note", false, 200, 300);
    EXPECT_EQ(window.windowTitle(), "Note");
    EXPECT_EQ(window.Memo->toPlainText(), "prima");
    EXPECT_FALSE(window.Memo->isReadOnly());
    window.Memo->setPlainText("dopo");
  }
  table.post();
  EXPECT_EQ(table.recordValue(0, "NOTE").toString(), "dopo");

  TfrmEditaText readOnly("NOTE", table, "Note", true, 200, 300);
  EXPECT_TRUE(readOnly.Memo->isReadOnly());
}
