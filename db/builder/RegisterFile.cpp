#include "RegisterFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include "Common/VekError.h"
#include "Common/Windows1252.h"

namespace {

// The columns the importer reads; every one must be in the header.
const char *const kRequiredColumns[] = {
    "num_registrazione",
    "denominazione_prodotto",
    "ragione_sociale",
    "descrizione_formulazione",
    "attivita",
    "sostanze_attive",
    "contenuto_per_100g_di_prodotto",
    "stato_amministrativo",
    "data_scadenza_autorizzazione",
    "PFnPO",
    "PFnPE",
};

struct Record {
  int line = 0;
  QStringList fields;
};

// RFC 4180 with ';': a quoted field may hold ';', line breaks and doubled
// quotes; CRLF and LF both end a record; blank lines are skipped. A quote
// inside an unquoted field is an ordinary character.
std::vector<Record> splitRecords(const QString &text, const QString &fileName) {
  std::vector<Record> records;
  Record current;
  QString field;
  bool quoted = false;
  bool fieldStarted = false;  // the current field has had a character
  int line = 1;
  current.line = 1;
  const auto endField = [&] {
    current.fields << field;
    field.clear();
    fieldStarted = false;
  };
  const auto endRecord = [&] {
    endField();
    const bool blank = current.fields.size() == 1 && current.fields.front().trimmed().isEmpty();
    if (!blank) records.push_back(current);
    current = Record();
    current.line = line;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (quoted) {
      if (c == u'"') {
        if (i + 1 < text.size() && text.at(i + 1) == u'"') {
          field += u'"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == u'\n') ++line;
        if (c != u'\r') field += c;
      }
      continue;
    }
    if (c == u'\r') continue;
    if (c == u'\n') {
      ++line;
      endRecord();
      continue;
    }
    if (c == u'"' && !fieldStarted) {
      quoted = true;
      fieldStarted = true;
    } else if (c == u';') {
      endField();
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  if (quoted)
    throw VekError(
        QStringLiteral("%1, riga %2: virgolette non chiuse").arg(fileName).arg(current.line));
  if (fieldStarted || !field.isEmpty() || !current.fields.isEmpty()) endRecord();
  return records;
}

// Invisible format characters (a soft hyphen, zero-width spaces) carry no
// meaning in a name and would only turn into blanks in the archive.
QString clean(const QString &field) {
  QString text = field;
  text.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
  return RepairDoubleEncoding(text.trimmed());
}

bool parseFlag(const QString &text, bool *value) {
  const QString t = text.trimmed().toUpper();
  if (t == QLatin1String("SI") || t == QLatin1String("SÌ") || t == QLatin1String("S")) {
    *value = true;
    return true;
  }
  if (t.isEmpty() || t == QLatin1String("NO") || t == QLatin1String("N") || t == u'-') {
    *value = false;
    return true;
  }
  return false;
}

RegisterState stateOf(const QString &text) {
  const QString t = text.trimmed().toLower();
  if (t.startsWith(QLatin1String("autorizzat"))) return RegisterState::Authorised;
  if (t.startsWith(QLatin1String("revocat"))) return RegisterState::Revoked;
  if (t.startsWith(QLatin1String("scadut"))) return RegisterState::Expired;
  if (t.startsWith(QLatin1String("sospes"))) return RegisterState::Suspended;
  return RegisterState::Unknown;
}

// A list of the register ("A|B"); "-" or an empty text is an empty list.
QStringList splitList(const QString &text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t == u'-') return {};
  return t.split(u'|');
}

}  // namespace

QString DecodeRegisterBytes(const QByteArray &bytes) {
  QByteArrayView view(bytes);
  if (view.startsWith("\xEF\xBB\xBF")) view = view.sliced(3);
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(view);
  if (!utf8.hasError()) return text;
  return DecodeWindows1252(view.toByteArray());
}

QString RepairDoubleEncoding(const QString &text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  bool high = false;
  for (const QChar c : text) {
    // Latin-1 reads every byte as the character of its code; Windows-1252
    // puts typographic characters at 0x80-0x9F. Either may have been used.
    int byte = c.unicode() <= 0xFF ? int(c.unicode()) : Windows1252Byte(c);
    if (byte < 0) return text;
    if (byte >= 0x80) high = true;
    bytes += char(byte);
  }
  if (!high) return text;
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const QString repaired = utf8.decode(bytes);
  if (utf8.hasError()) return text;
  for (const QChar c : repaired)
    if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter) return text;
  return repaired;
}

QDate RegisterDateFromName(const QString &fileName) {
  static const QRegularExpression pattern(QStringLiteral("(\\d{4})(\\d{2})(\\d{2})(?!\\d)"));
  const QRegularExpressionMatch m = pattern.match(QFileInfo(fileName).fileName());
  if (!m.hasMatch()) return {};
  return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

RegisterComponent ParseRegisterContent(const QString &text, bool *ok, QString *problem) {
  RegisterComponent c;
  c.contentText = text.trimmed();
  *ok = true;
  if (c.contentText.isEmpty() || c.contentText == u'-') {
    c.contentText.clear();
    return c;
  }
  static const QRegularExpression pattern(QStringLiteral("^([0-9]+(?:[.,][0-9]+)?)\\s*(\\S.*)?$"));
  const QRegularExpressionMatch m = pattern.match(c.contentText);
  if (!m.hasMatch()) {
    *ok = false;
    *problem = QStringLiteral("quantità non numerica \"%1\"").arg(c.contentText);
    return c;
  }
  QString number = m.captured(1);
  number.replace(u',', u'.');
  const double value = QLocale::c().toDouble(number);
  const QString unit = m.captured(2).trimmed().toLower();
  if (unit == QLatin1String("g") || unit == QLatin1String("%"))
    c.percent = value;
  else if (unit == QLatin1String("g/kg"))
    c.percent = value / 10;
  else if (unit == QLatin1String("mg"))
    c.percent = value / 1000;
  else if (unit == QLatin1String("mg/kg"))
    c.percent = value / 10000;
  else if (unit == QLatin1String("g/l")) {
    c.gramsPerLitre = value;
    c.unconverted = true;
  } else
    c.unconverted = true;
  if (c.percent > 100) {
    *ok = false;
    *problem = QStringLiteral("contenuto oltre il 100% \"%1\"").arg(c.contentText);
  }
  return c;
}

RegisterFile RegisterFile::read(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw VekError(QStringLiteral("%1: file non leggibile (%2)").arg(path, file.errorString()));
  RegisterFile result = parse(file.readAll(), path);
  if (!result.dateFromName) result.date = QFileInfo(path).lastModified().date();
  return result;
}

RegisterFile RegisterFile::parse(const QByteArray &bytes, const QString &path) {
  RegisterFile file;
  file.path = path;
  file.fileName = QFileInfo(path).fileName();
  file.date = RegisterDateFromName(file.fileName);
  file.dateFromName = file.date.isValid();

  const std::vector<Record> records = splitRecords(DecodeRegisterBytes(bytes), file.fileName);
  if (records.empty())
    throw VekError(
        QStringLiteral("%1, riga 1: il file è vuoto, manca l'intestazione").arg(file.fileName));
  const Record &header = records.front();
  QHash<QString, int> columns;  // lower-case name → 0-based field
  for (int i = 0; i < header.fields.size(); ++i)
    columns.insert(header.fields[i].trimmed().toLower(), i);
  QStringList missing;
  for (const char *name : kRequiredColumns)
    if (!columns.contains(QString::fromLatin1(name).toLower()))
      missing << QString::fromLatin1(name);
  if (!missing.isEmpty())
    throw VekError(QStringLiteral("%1, riga %2: mancano le colonne %3")
                       .arg(file.fileName)
                       .arg(header.line)
                       .arg(missing.join(QStringLiteral(", "))));
  const auto index = [&](const char *name) {
    return columns.value(QString::fromLatin1(name).toLower());
  };
  int width = 0;
  for (const char *name : kRequiredColumns) width = std::max(width, index(name) + 1);

  for (size_t r = 1; r < records.size(); ++r) {
    const Record &record = records[r];
    QString problem;
    const auto fail = [&](const char *column, const QString &what) {
      problem = QStringLiteral("colonna %1 (%2): %3")
                    .arg(index(column) + 1)
                    .arg(QString::fromLatin1(column), what);
    };
    const auto field = [&](const char *column) {
      return clean(record.fields.value(index(column)));
    };
    if (record.fields.size() < width) {
      file.skipped.push_back({record.line, 0,
                              QStringLiteral("%1 campi invece di %2")
                                  .arg(record.fields.size())
                                  .arg(header.fields.size())});
      continue;
    }
    RegisterRow row;
    row.line = record.line;
    row.number = field("num_registrazione");
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(row.number).hasMatch())
      fail("num_registrazione",
           QStringLiteral("numero di registrazione non valido \"%1\"").arg(row.number));
    row.numberValue = row.number.toInt();
    row.name = field("denominazione_prodotto");
    if (problem.isEmpty() && row.name.isEmpty())
      fail("denominazione_prodotto", QStringLiteral("nome del prodotto mancante"));
    row.holder = field("ragione_sociale");
    row.formulation = field("descrizione_formulazione");
    for (const QString &category : field("attivita").split(u'-', Qt::SkipEmptyParts))
      row.categories << category.trimmed();
    row.stateText = field("stato_amministrativo");
    row.state = stateOf(row.stateText);
    const QString date = field("data_scadenza_autorizzazione");
    if (problem.isEmpty() && !date.isEmpty() && date != u'-') {
      static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
      const QRegularExpressionMatch m = pattern.match(date);
      if (m.hasMatch())
        row.stateDate = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
      if (!row.stateDate.isValid())
        fail("data_scadenza_autorizzazione", QStringLiteral("data non valida \"%1\"").arg(date));
    }
    if (problem.isEmpty() && !parseFlag(field("PFnPO"), &row.nonProfessionalIndoor))
      fail("PFnPO", QStringLiteral("atteso SI o NO, trovato \"%1\"").arg(field("PFnPO")));
    if (problem.isEmpty() && !parseFlag(field("PFnPE"), &row.nonProfessionalOutdoor))
      fail("PFnPE", QStringLiteral("atteso SI o NO, trovato \"%1\"").arg(field("PFnPE")));

    const QStringList substances = splitList(field("sostanze_attive"));
    QStringList contents = splitList(field("contenuto_per_100g_di_prodotto"));
    if (contents.isEmpty()) contents = QStringList(substances.size(), QString());
    if (problem.isEmpty() && contents.size() != substances.size())
      fail("contenuto_per_100g_di_prodotto", QStringLiteral("%1 contenuti per %2 sostanze")
                                                 .arg(contents.size())
                                                 .arg(substances.size()));
    double total = 0;
    for (int k = 0; problem.isEmpty() && k < substances.size(); ++k) {
      bool ok = true;
      QString what;
      RegisterComponent c = ParseRegisterContent(contents[k], &ok, &what);
      if (!ok) {
        fail("contenuto_per_100g_di_prodotto", what);
        break;
      }
      c.substance = clean(substances[k]);
      if (c.substance.isEmpty()) {
        fail("sostanze_attive", QStringLiteral("sostanza %1 senza nome").arg(k + 1));
        break;
      }
      if (c.percent > 0) total += c.percent;
      row.components.push_back(c);
    }
    if (problem.isEmpty() && total > 100.0001)
      fail("contenuto_per_100g_di_prodotto",
           QStringLiteral("composizione oltre il 100% (%1)").arg(total, 0, 'f', 2));
    if (!problem.isEmpty()) {
      file.skipped.push_back(
          {record.line, digits.match(row.number).hasMatch() ? row.numberValue : 0, problem});
      continue;
    }
    file.rows.push_back(std::move(row));
  }
  return file;
}
