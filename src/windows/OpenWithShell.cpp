#include "windows/OpenWithShell.h"

#include "Common/VEKUtils.h"
#include "windows/MessageSeam.h"

QString OpenFileErrorText() {
  return QStringLiteral("Errore nell'apertura del file.");
}

bool OpenWithShell(const QString &target) {
  if (ShellOpen(target)) return true;
  MsgErrore(OpenFileErrorText());
  return false;
}
