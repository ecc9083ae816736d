#include "season/VekCheckCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include "Common/InstallConfig.h"
#include "Common/VekError.h"
#include "data/ConnectionRule.h"
#include "data/Database.h"
#include "register/RegisterStore.h"
#include "season/ElectronicRecord.h"
#include "season/FindingOutput.h"
#include "season/SeasonCheck.h"
#include "season/UsableOutput.h"

namespace {

// A bad argument or an unknown farm: exit status 2 with the reason.
class BadInput : public VekError {
 public:
  using VekError::VekError;
};

struct Options {
  QString registerFile;
  QString pgConnInfo;
  QString farm;
  QString parcel;
  int season = 0;
  QString format = QStringLiteral("text");
  QString archive;
  QString record;
  // "Cosa posso usare?"
  bool whatCanIUse = false;
  QDate date;
  QString adversity;
  QStringList products;
  SeasonCheckSettings settings;
};

Options ParseOptions(const QStringList &arguments) {
  Options o;
  const QHash<QString, QString *> texts = {{QStringLiteral("--register"), &o.registerFile},
                                           {QStringLiteral("--pg"), &o.pgConnInfo},
                                           {QStringLiteral("--farm"), &o.farm},
                                           {QStringLiteral("--parcel"), &o.parcel},
                                           {QStringLiteral("--format"), &o.format},
                                           {QStringLiteral("--archive"), &o.archive},
                                           {QStringLiteral("--record"), &o.record}};
  for (int i = 0; i < arguments.size(); ++i) {
    const QString &name = arguments.at(i);
    if (name == QLatin1String("--cosa-posso-usare")) {
      o.whatCanIUse = true;
      continue;
    }
    const bool isSeason = name == QLatin1String("--season");
    const bool isRun = name == QLatin1String("--resistance");
    const bool isDate = name == QLatin1String("--date");
    const bool isProduct = name == QLatin1String("--product");
    const bool isAdversity = name == QLatin1String("--adversity");
    if (!texts.contains(name) && !isSeason && !isDate && !isProduct && !isAdversity && !isRun)
      throw BadInput(QStringLiteral("Argomento sconosciuto: ") + name);
    if (i + 1 >= arguments.size()) throw BadInput(QStringLiteral("Manca il valore di ") + name);
    const QString value = arguments.at(++i);
    if (isRun) {
      bool ok = false;
      o.settings.resistanceRun = value.toInt(&ok);
      if (!ok || o.settings.resistanceRun < 1 || o.settings.resistanceRun > 99)
        throw BadInput(QStringLiteral("Numero non valido per --resistance (da 1 a 99): ") + value);
    } else if (isDate) {
      o.date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
      if (!o.date.isValid())
        throw BadInput(QStringLiteral("Data non valida per --date (AAAA-MM-GG): ") + value);
    } else if (isProduct) {
      o.products << value;
    } else if (isAdversity) {
      o.adversity = value;
    } else if (isSeason) {
      bool ok = false;
      o.season = value.toInt(&ok);
      if (!ok || value.size() != 4 || o.season < 1900 || o.season > 2999)
        throw BadInput(QStringLiteral("Anno non valido per --season: ") + value);
    } else {
      *texts.value(name) = value;
    }
  }
  if (o.registerFile.isEmpty() == o.pgConnInfo.isEmpty())
    throw BadInput(QStringLiteral("Indicare il registro con --register FILE oppure --pg CONNINFO"));
  if (o.farm.trimmed().isEmpty()) throw BadInput(QStringLiteral("Indicare l'azienda con --farm"));
  if (o.whatCanIUse) {
    if (o.parcel.trimmed().isEmpty())
      throw BadInput(QStringLiteral("--cosa-posso-usare richiede la particella (--parcel)"));
    if (!o.date.isValid())
      throw BadInput(QStringLiteral("--cosa-posso-usare richiede la data (--date AAAA-MM-GG)"));
    if (o.adversity.trimmed().isEmpty())
      throw BadInput(QStringLiteral("--cosa-posso-usare richiede l'avversità (--adversity)"));
    if (o.season == 0) o.season = o.date.year();
  } else if (!o.date.isValid() && !o.adversity.isEmpty()) {
    throw BadInput(QStringLiteral("--adversity vale solo con --cosa-posso-usare"));
  }
  if (o.season == 0) throw BadInput(QStringLiteral("Indicare l'anno con --season"));
  if (o.format != QLatin1String("text") && o.format != QLatin1String("json") &&
      o.format != QLatin1String("csv"))
    throw BadInput(QStringLiteral("Formato non valido: ") + o.format +
                   QStringLiteral(" (text, json o csv)"));
  return o;
}

RegisterLocation LocationOf(const Options &o) {
  RegisterLocation location;
  if (!o.registerFile.isEmpty()) {
    // vekcheck reads an existing register; it never creates one.
    if (!QFileInfo(o.registerFile).isFile())
      throw BadInput(QStringLiteral("Registro non trovato: ") + o.registerFile);
    location.sqliteFile = o.registerFile;
    return location;
  }
  for (const QString &pair : o.pgConnInfo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const int eq = pair.indexOf(QLatin1Char('='));
    const QString key = pair.left(eq), value = pair.mid(eq + 1);
    if (eq <= 0) throw BadInput(QStringLiteral("Parametro di connessione non valido: ") + pair);
    if (key == QLatin1String("host"))
      location.host = value;
    else if (key == QLatin1String("dbname"))
      location.database = value;
    else if (key == QLatin1String("user"))
      location.user = value;
    else if (key == QLatin1String("port")) {
      bool ok = false;
      location.port = value.toInt(&ok);
      if (!ok || location.port < 1 || location.port > 65535)
        throw BadInput(QStringLiteral("Porta non valida: ") + value);
    } else if (key == QLatin1String("password")) {
      throw BadInput(
          QStringLiteral("La password non si passa sulla riga di comando: usare PGPASSWORD o "
                         "~/.pgpass"));
    } else {
      throw BadInput(QStringLiteral("Parametro di connessione sconosciuto: ") + key);
    }
  }
  if (location.host.isEmpty() || location.database.isEmpty())
    throw BadInput(QStringLiteral("--pg richiede almeno host e dbname"));
  return location;
}

// The archive: the file given, else the embedded archive beside the
// programs, as the client opens it.
QString ArchiveFileOf(const Options &o) {
  const QString file =
      o.archive.isEmpty()
          ? QDir(QCoreApplication::applicationDirPath()).filePath(ConnectionRule::kEmbeddedFileName)
          : o.archive;
  if (!QFileInfo(file).isFile()) throw BadInput(QStringLiteral("Archivio non trovato: ") + file);
  return file;
}

// The parcel's treatments of the date's season and the two before.
QList<Treatment> TreatmentsAround(RegisterStore &store, const Parcel &parcel, int season) {
  QList<Treatment> treatments;
  for (int year = season - 2; year <= season; ++year)
    treatments << store.treatments(parcel.row.id, year);
  return treatments;
}

int AnswerWhatCanIUse(const Options &o, RegisterStore &store, const Parcel &parcel,
                      SeasonChecker &checker, QTextStream &out) {
  const QString adversity = checker.loader().adversityCodeByName(o.adversity);
  if (adversity.isEmpty()) throw BadInput(QStringLiteral("Avversità sconosciuta: ") + o.adversity);
  QStringList named;
  for (const QString &name : o.products) {
    const QStringList codes = checker.loader().productCodesByName(name);
    if (codes.isEmpty()) throw BadInput(QStringLiteral("Prodotto sconosciuto: ") + name);
    named << codes;
  }
  const QList<ProductAnswer> answers = WhatCanIUse(
      checker, parcel, TreatmentsAround(store, parcel, o.date.year()), o.date, adversity, named);
  if (o.format == QLatin1String("json"))
    out << QString::fromUtf8(UsableJson(answers));
  else if (o.format == QLatin1String("csv"))
    out << QString::fromUtf8(UsableCsv(answers));
  else
    out << UsableText(answers);
  return 0;
}

int Run(const Options &o, QTextStream &out, QTextStream &err) {
  RegisterStore store(LocationOf(o));
  const std::optional<Farm> farm = store.farmByName(o.farm);
  if (!farm) throw BadInput(QStringLiteral("Azienda sconosciuta: ") + o.farm);
  QList<Parcel> parcels = store.parcels(farm->row.id);
  if (!o.parcel.isEmpty()) {
    const std::optional<Parcel> one = store.parcelByName(farm->row.id, o.parcel);
    if (!one)
      throw BadInput(QStringLiteral("Particella sconosciuta nell'azienda ") + farm->name +
                     QStringLiteral(": ") + o.parcel);
    parcels = {*one};
  }

  if (!o.record.isEmpty()) {
    ElectronicRecord record;
    record.farm = *farm;
    record.season = o.season;
    for (const Parcel &p : parcels)
      record.parcels << ParcelSeason{p, store.treatments(p.row.id, o.season)};
    record.write(o.record);
    for (const QString &w : record.warnings()) err << QStringLiteral("Avviso: ") << w << '\n';
    return 0;
  }

  const InstallConfig config = InstallConfig::load();
  config.apply();
  Database archive(QStringLiteral("vekcheck-archive-") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces));
  ConnectionTarget target;
  target.engine = DatabaseEngine::Embedded;
  target.databaseFile = ArchiveFileOf(o);
  target.description = target.databaseFile;
  archive.open(target);

  SeasonChecker checker(archive.connectionName(), o.settings);
  if (o.whatCanIUse) return AnswerWhatCanIUse(o, store, parcels.first(), checker, out);
  SeasonFindings findings;
  for (const Parcel &p : std::as_const(parcels)) {
    // The two seasons before count for the label's longer periods.
    findings << checker.check(p, TreatmentsAround(store, p, o.season), o.season);
  }
  if (o.format == QLatin1String("json"))
    out << QString::fromUtf8(FindingsJson(findings));
  else if (o.format == QLatin1String("csv"))
    out << QString::fromUtf8(FindingsCsv(findings));
  else
    out << FindingsText(findings);
  return HasBreach(findings) ? 1 : 0;
}

}  // namespace

QString VekCheckUsage() {
  return QStringLiteral(
      "Uso: vekcheck --register FILE | --pg \"host=H port=P dbname=D user=U\"\n"
      "              --farm NOME [--parcel NOME] --season ANNO\n"
      "              [--format text|json|csv] [--archive FILE] [--record FILE.json|FILE.csv]\n"
      "       vekcheck --register FILE --farm NOME --parcel NOME --cosa-posso-usare\n"
      "              --date AAAA-MM-GG --adversity NOME [--product NOME ...] [--format ...]\n"
      "--resistance N: avviso oltre N trattamenti consecutivi con lo stesso gruppo di "
      "azione (2)\n"
      "Esito: 0 nessuna violazione, 1 violazioni, 2 dati non validi.\n");
}

int RunVekCheck(const QStringList &arguments, QTextStream &out, QTextStream &err) {
  try {
    return Run(ParseOptions(arguments), out, err);
  } catch (const BadInput &e) {
    err << e.message() << '\n' << VekCheckUsage();
    return 2;
  } catch (const std::exception &e) {
    // The register or the archive could not be read.
    err << ErrorText(e) << '\n';
    return 2;
  }
}
