#include <gtest/gtest.h>

#include <vector>

#include "windows/FileDialogSeam.h"
#include "windows/MessageSeam.h"

namespace {

struct Recorder {
  std::vector<MessageRequest> seen;
  bool answer = false;
  MessageHandler handler() {
    return [this](MessageRequest &r) {
      seen.push_back(r);
      return answer;
    };
  }
};

}  // namespace

TEST(MessageSeam, PlainBoxesHaveTheirCaptionAndNoQuestion) {
  Recorder rec;
  rec.answer = true;
  ScopedMessageHandler scope(rec.handler());
  MsgAttenzione("a");
  MsgErrore("b");
  MsgInformazione("c");
  ShowDesktopAlert("d");
  ASSERT_EQ(rec.seen.size(), 4u);
  const std::vector<std::pair<MessageKind, QString>> expected = {
      {MessageKind::Warning, "Attenzione"},
      {MessageKind::Error, "Errore"},
      {MessageKind::Information, "Informazione"},
      {MessageKind::Alert, "Info"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(rec.seen[i].kind, expected[i].first);
    EXPECT_EQ(rec.seen[i].caption, expected[i].second);
    EXPECT_FALSE(rec.seen[i].yesNo);
  }
  EXPECT_EQ(rec.seen[1].text, "b");
}

TEST(MessageSeam, ConfirmationKindsCaptionsAndAnswer) {
  Recorder rec;
  ScopedMessageHandler scope(rec.handler());
  const std::vector<std::pair<int, QString>> cases = {{0, "Attenzione"},   {1, "Errore"},
                                                      {2, "Informazione"}, {3, "Conferma"},
                                                      {7, "Conferma"},     {-1, "Conferma"}};
  for (const auto &[kind, caption] : cases) {
    rec.answer = kind % 2 == 0;
    EXPECT_EQ(MsgConferma("domanda", kind), rec.answer) << kind;
    EXPECT_EQ(rec.seen.back().caption, caption) << kind;
    EXPECT_TRUE(rec.seen.back().yesNo);
  }
  EXPECT_EQ(rec.seen[3].kind, MessageKind::Question);
}

TEST(MessageSeam, ScopedHandlerRestoresThePreviousOne) {
  Recorder outer, inner;
  ScopedMessageHandler a(outer.handler());
  {
    ScopedMessageHandler b(inner.handler());
    MsgErrore("x");
  }
  MsgErrore("y");
  ASSERT_EQ(inner.seen.size(), 1u);
  ASSERT_EQ(outer.seen.size(), 1u);
  EXPECT_EQ(outer.seen[0].text, "y");
}

TEST(MessageSeam, WithoutHandlerQuestionsAreAnsweredNo) {
  MessageHandler previous = SetMessageHandler(nullptr);
  EXPECT_FALSE(MsgConferma("Procedere?"));
  SetMessageHandler(previous);
}

TEST(MessageSeam, InputQueryReturnsTheTypedTextOnlyOnOk) {
  bool ok = true;
  ScopedMessageHandler scope([&](MessageRequest &r) {
    EXPECT_EQ(r.kind, MessageKind::Input);
    EXPECT_TRUE(r.hiddenInput);
    r.input = "segreto";
    return ok;
  });
  QString value;
  EXPECT_TRUE(InputQuery("Titolo", "Domanda", value, true));
  EXPECT_EQ(value, "segreto");
  ok = false;
  value = "prima";
  EXPECT_FALSE(InputQuery("Titolo", "Domanda", value, true));
  EXPECT_EQ(value, "prima");
}

TEST(FileDialogSeam, BlankArgumentsAreNotPassedAndOkReturnsTheName) {
  FileDialogRequest seen;
  ScopedFileDialogHandler scope([&](FileDialogRequest &r) {
    seen = r;
    r.fileName = "/tmp/scelto.xls";
    return true;
  });
  QString name = "  ";
  EXPECT_TRUE(AskSaveFileName(name, "/tmp", "File XLS|*.xls", " ", "xls"));
  EXPECT_EQ(name, "/tmp/scelto.xls");
  EXPECT_EQ(seen.kind, FileDialogKind::Save);
  EXPECT_TRUE(seen.fileName.isEmpty());
  EXPECT_TRUE(seen.title.isEmpty());
  EXPECT_EQ(seen.initialFolder, "/tmp");
  EXPECT_EQ(seen.defaultExt, "xls");
}

TEST(FileDialogSeam, CancelLeavesTheNameAndWithoutHandlerEverythingIsCancelled) {
  QString name = "proposto.xls";
  {
    ScopedFileDialogHandler scope([](FileDialogRequest &) { return false; });
    EXPECT_FALSE(AskOpenFileName(name, "", "", "", ""));
  }
  FileDialogHandler previous = SetFileDialogHandler(nullptr);
  EXPECT_FALSE(AskFolderName(name, "Seleziona Percorso"));
  SetFileDialogHandler(previous);
  EXPECT_EQ(name, "proposto.xls");
}

TEST(FileDialogSeam, NameFiltersText) {
  const std::vector<std::pair<QString, QString>> cases = {
      {"File XLS|*.xls", "File XLS (*.xls)"},
      {"DBase files (*.dbf)|*.dbf", "DBase files (*.dbf)"},
      {"Testo|*.txt;*.csv|Tutti|*.*", "Testo (*.txt *.csv);;Tutti (*.*)"},
      {"", ""}};
  for (const auto &[in, out] : cases) EXPECT_EQ(NameFiltersText(in), out) << in.toStdString();
}
