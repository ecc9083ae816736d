#pragma once
// The setup tool's one window, "VEK Setup": empty, with a dialog border,
// centred on the screen. Creating it runs the setup work; a 1 ms timer then
// closes it, which ends the program.
#include <QDialog>
#include <functional>

class SetupWindow : public QDialog {
  Q_OBJECT
 public:
  // work: what the window runs when created; by default the restore of the
  // archive beside the program.
  explicit SetupWindow(std::function<bool()> work = {}, QWidget *parent = nullptr);

  // The result of the work (false when it failed).
  bool succeeded() const { return succeeded_; }

 private:
  bool succeeded_ = false;
};
