// vekdemoregister: writes the demo register beside the demo archive.
//   vekdemoregister --archive rodavu.bak --config vekinstall.conf --out registro-demo.db
#include <QCoreApplication>
#include <QTextStream>

#include "Common/InstallConfig.h"
#include "Common/VekError.h"
#include "DemoRegister.h"
#include "data/Database.h"

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  QString archive, config, out;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args.at(i) == QLatin1String("--archive"))
      archive = args.at(i + 1);
    else if (args.at(i) == QLatin1String("--config"))
      config = args.at(i + 1);
    else if (args.at(i) == QLatin1String("--out"))
      out = args.at(i + 1);
  }
  if (archive.isEmpty() || config.isEmpty() || out.isEmpty()) {
    err << "Uso: vekdemoregister --archive FILE --config vekinstall.conf --out FILE\n";
    return 2;
  }
  try {
    InstallConfig::load(config).apply();
    Database db(QStringLiteral("demo-register-archive"));
    ConnectionTarget target;
    target.engine = DatabaseEngine::Embedded;
    target.databaseFile = archive;
    target.description = archive;
    db.open(target);
    WriteDemoRegister(db.connectionName(), out);
  } catch (const std::exception &e) {
    err << ErrorText(e) << '\n';
    return 1;
  }
  return 0;
}
