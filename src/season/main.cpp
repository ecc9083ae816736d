// vekcheck: the season check and the electronic record from the command
// line (season/VekCheckCommand.h).
#include <QCoreApplication>
#include <QTextStream>

#include "season/VekCheckCommand.h"

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QStringList arguments = app.arguments();
  arguments.removeFirst();
  const int status = RunVekCheck(arguments, out, err);
  out.flush();
  err.flush();
  return status;
}
