#include "app/ServicePages.h"

#include <QRegularExpression>

#include "Common/ArchiveDates.h"
#include "Common/GridColumnFactory.h"
#include "Common/GridData.h"
#include "Common/IniFile.h"
#include "Common/MemTable.h"
#include "archives/DocumentSource.h"

InfoTexts ReadInfoTexts(const MemTable &info) {
  InfoTexts texts;
  if (info.isEmpty()) return texts;
  texts.date = ArchiveDateOf(info.recordValue(0, QStringLiteral("DATA")));
  for (int r = 0; r < info.recordCount(); ++r) {
    const QString sheet = info.recordValue(r, QStringLiteral("NOME_SCHEDA")).toString().trimmed();
    const QString text = info.recordValue(r, QStringLiteral("TESTO")).toString();
    if (sheet == QLatin1String("001"))
      texts.normativa = text;
    else if (sheet == QLatin1String("002"))
      texts.legenda = text;
    else if (sheet == QLatin1String("003"))
      texts.condizioniUso = text;
    else if (sheet == QLatin1String("009"))
      texts.agricolturaBiologica = text;
    else if (sheet == QLatin1String("REG")) {
      texts.registroPubblico = text.trimmed();
      texts.registroPubblicoData = ArchiveDateOf(info.recordValue(r, QStringLiteral("DATA")));
    }
  }
  return texts;
}

QString RegisterFileText(const InfoTexts &texts) {
  if (texts.registroPubblico.isEmpty()) return QString();
  if (!texts.registroPubblicoData.isValid()) return texts.registroPubblico;
  return QStringLiteral("%1 del %2")
      .arg(texts.registroPubblico, ArchiveDateText(texts.registroPubblicoData));
}

void DefineCompanyColumns(GridData &grid) {
  const QString p = QStringLiteral("grdSocieta");
  GridColumn name =
      TextColumn(p, QStringLiteral("RAGIONE_SOCIALE"), QStringLiteral("Ragione sociale"), 260);
  name.footerSummary = {SummaryKind::Count, QStringLiteral("Record: #,0")};
  grid.addColumn(name);
  grid.addColumn(TextColumn(p, QStringLiteral("INDIRIZZO"), QStringLiteral("Indirizzo"), 220));
  grid.addColumn(TextColumn(p, QStringLiteral("CAP"), QStringLiteral("CAP"), 60));
  grid.addColumn(TextColumn(p, QStringLiteral("CITTA"), QStringLiteral("Città"), 140));
  grid.addColumn(TextColumn(p, QStringLiteral("TELEFONO"), QStringLiteral("Telefono"), 110));
  grid.addColumn(TextColumn(p, QStringLiteral("FAX"), QStringLiteral("Fax"), 110));
  grid.addColumn(LinkColumn(p, QStringLiteral("WEB1"), QStringLiteral("Sito web"), 220,
                            [](const MemTable &table, int record) {
                              return WebAddressToOpen(
                                  table.recordValue(record, QStringLiteral("WEB1")).toString());
                            }));
  // The page opens the link, telling when it cannot (OpenWithShell).
  grid.column(p + QStringLiteral("WEB1"))->openLinks = false;
  for (const char *hidden : {"COD_AZIENDA", "FLAG_DIST", "FLAG_TREG"})
    grid.addColumn(HiddenColumn(p, QString::fromLatin1(hidden)));
}

QList<CreditEntry> ReadCredits(const QString &installConfigPath) {
  QList<CreditEntry> entries = {
      {QStringLiteral("Produttore"), QStringLiteral("Produttore e distributore:"), {}},
      {QStringLiteral("Sviluppo"), QStringLiteral("Sviluppo Software:"), {}},
      {QStringLiteral("Ideato"), QStringLiteral("Ideato da:"), {}},
      {QStringLiteral("Sviluppato"), QStringLiteral("Sviluppato da:"), {}},
      {QStringLiteral("Redazione"), QStringLiteral("In redazione:"), {}},
  };
  IniFile ini;
  if (installConfigPath.isEmpty() || !ini.load(installConfigPath)) return entries;
  for (CreditEntry &entry : entries)
    for (const QString &line : ini.value(QStringLiteral("Crediti"), entry.key).split(u'|'))
      if (!line.trimmed().isEmpty()) entry.lines << line.trimmed();
  return entries;
}

QString CreditLinkTarget(const QString &line) {
  const QString text = line.trimmed();
  static const QRegularExpression mail(QStringLiteral("^[^@\\s:/]+@[^@\\s:/]+\\.[^@\\s:/]+$"));
  if (mail.match(text).hasMatch()) return QStringLiteral("mailto:") + text;
  if (text.startsWith(QStringLiteral("http"), Qt::CaseInsensitive) ||
      text.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
    return WebAddressToOpen(text);
  return QString();
}
