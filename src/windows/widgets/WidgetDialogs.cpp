/*
 * Turns message and file requests into Qt windows and writes the user's answer back into the
 * request. InstallWidgetDialogs registers the two Show functions as handlers; they choose the
 * window by the request's kind, run it until it is closed and return whether the user agreed. A
 * desktop alert has no answer, so its call gives false.
 */
#include "windows/widgets/WidgetDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "windows/widgets/DesktopAlert.h"

namespace {

QMessageBox::Icon iconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning:
      return QMessageBox::Warning;
    case MessageKind::Error:
      return QMessageBox::Critical;
    case MessageKind::Question:
      return QMessageBox::Question;
    default:
      return QMessageBox::Information;
  }
}

bool showInputBox(MessageRequest &request) {
  QInputDialog dialog;
  dialog.setWindowTitle(request.caption);
  dialog.setLabelText(request.text);
  dialog.setTextValue(request.input);
  dialog.setTextEchoMode(request.hiddenInput ? QLineEdit::Password : QLineEdit::Normal);
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("Annulla"));
  // On cancel the request keeps the input it came with.
  if (dialog.exec() != QDialog::Accepted) return false;
  request.input = dialog.textValue();
  return true;
}

}  // namespace

QMessageBox *MakeMessageBox(const MessageRequest &request) {
  auto *box = new QMessageBox(iconOf(request.kind), request.caption, request.text);
  box->setWindowModality(Qt::ApplicationModal);
  box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (request.yesNo) {
    // The buttons stay Qt's standard ones with another label, so exec still returns
    // QMessageBox::Yes or No whatever the text says.
    box->addButton(QMessageBox::Yes)->setText(QStringLiteral("Sì"));
    box->addButton(QMessageBox::No)->setText(QStringLiteral("No"));
    // Enter answers Yes.
    box->setDefaultButton(QMessageBox::Yes);
  } else {
    box->addButton(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  }
  return box;
}

bool ShowMessageWindow(MessageRequest &request) {
  if (request.kind == MessageKind::Alert) {
    DesktopAlert::show(request.text);
    return false;
  }
  if (request.kind == MessageKind::Input) return showInputBox(request);
  std::unique_ptr<QMessageBox> box(MakeMessageBox(request));
  // A box with just OK gives false even when OK is pressed, so the result has a meaning for Yes/No
  // requests alone.
  return box->exec() == QMessageBox::Yes;
}

QFileDialog *MakeFileDialog(const FileDialogRequest &request) {
  auto *dialog = new QFileDialog(nullptr, request.title, request.initialFolder);
  switch (request.kind) {
    case FileDialogKind::Open:
      dialog->setAcceptMode(QFileDialog::AcceptOpen);
      dialog->setFileMode(QFileDialog::ExistingFile);
      break;
    case FileDialogKind::Save:
      dialog->setAcceptMode(QFileDialog::AcceptSave);
      dialog->setFileMode(QFileDialog::AnyFile);
      break;
    case FileDialogKind::Folder:
      dialog->setFileMode(QFileDialog::Directory);
      dialog->setOption(QFileDialog::ShowDirsOnly, true);
      break;
  }
  // The filter, suffix and file name are not used for a folder. An empty one is skipped and leaves
  // Qt's default in place; the suffix is added by Qt to a typed name that has none.
  if (request.kind != FileDialogKind::Folder) {
    if (!request.filter.isEmpty()) dialog->setNameFilter(NameFiltersText(request.filter));
    if (!request.defaultExt.isEmpty()) dialog->setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty()) dialog->selectFile(request.fileName);
  }
  return dialog;
}

bool ShowFileDialogWindow(FileDialogRequest &request) {
  std::unique_ptr<QFileDialog> dialog(MakeFileDialog(request));
  // The file name is written after acceptance, so a cancelled dialog leaves the request as it was.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
  request.fileName = dialog->selectedFiles().constFirst();
  return true;
}

void InstallWidgetDialogs() {
  SetMessageHandler(ShowMessageWindow);
  SetFileDialogHandler(ShowFileDialogWindow);
}
