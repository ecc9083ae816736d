#include "RegisterImport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Common/InstallConfig.h"
#include "Common/TextCodec.h"
#include "Common/VekError.h"
#include "RegisterFile.h"
#include "RegisterMatching.h"
#include "SqliteDb.h"
#include "ValueChecks.h"

namespace {

// The tables an import writes: their references are checked and their
// statistics gathered again. Rows are only added or changed, never deleted,
// so references from the other tables into these stay resolved.
const QStringList kWrittenTables = {
    QStringLiteral("PRODOTTI"),     QStringLiteral("COMPOSIZIONE"),
    QStringLiteral("TIPI_PER_PR"),  QStringLiteral("PRINCIPI_ATTIVI"),
    QStringLiteral("TIPI_PER_PA"),  QStringLiteral("AZIENDE"),
    QStringLiteral("FORMULAZIONE"), QStringLiteral("INFORMAZIONI"),
};

// Register descriptions of formulations that name an archive formulation
// otherwise than its description does, by the formulation's code (SIGLA).
const char *const kFormulationCodes[][2] = {
    {"granulare idrodispersibile", "WG"},
    {"microgranulare idrodispersibile", "WG"},
    {"emulsione olio/acqua", "EW"},
    {"liquido (senza diluizione)", "AL"},
    {"prodotto con s.a. evaporabile", "VP"},
    {"polvere", "DP"},
    {"olio dispersibile", "OD"},
    {"granulare", "GR"},
    {"granulare idrosolubile", "SG"},
    {"polvere secca", "DP"},
};

// Register categories that name an archive type otherwise.
const char *const kCategoryNames[][2] = {
    {"diserbante", "erbicida"},
};

QString iso(const QDate &date) {
  return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
QString shown(const QDate &date) {
  return date.toString(QStringLiteral("dd/MM/yyyy"));
}
QString shownIso(const QString &isoDate) {
  const QDate d = QDate::fromString(isoDate.left(10), QStringLiteral("yyyy-MM-dd"));
  return d.isValid() ? shown(d) : isoDate;
}

bool sameNumber(const QVariant &a, double b) {
  if (b < 0) return a.isNull();
  return !a.isNull() && std::abs(a.toDouble() - b) < 1e-9;
}

// Largest number among the codes that are a prefix followed by digits.
int largestNumber(SqliteDb &db, const QString &table, const QString &column,
                  const QString &prefix) {
  SqliteStatement q(db.handle(), QStringLiteral("select %1 from %2").arg(column, table));
  const QRegularExpression pattern(
      QStringLiteral("^%1(\\d+)$").arg(QRegularExpression::escape(prefix)));
  int largest = 0;
  while (q.next()) {
    const QRegularExpressionMatch m = pattern.match(q.textColumn(0).trimmed());
    if (m.hasMatch()) largest = std::max(largest, m.captured(1).toInt());
  }
  return largest;
}

// A component with the archive's substance code.
struct Part {
  QString code;
  QString name;  // plain name shown in SA1..SA6
  const RegisterComponent *content = nullptr;
};

// The product columns the register carries, as they are or are to be.
struct ProductState {
  QString code, storedName, holder, formulation, registerDate, stateText, stateDate;
  QString revocation;
  bool revoked = false, stocks = false, indoor = false, outdoor = false;
};

class Importer {
 public:
  Importer(SqliteDb &db, const RegisterFile &file, const QString &alphabet,
           RegisterImportReport &report)
      : db_(db), file_(file), alphabet_(alphabet), report_(report) {}

  void run() {
    loadArchive();
    QSet<int> seen;
    QHash<int, int> firstLine;
    for (const RegisterRow &row : file_.rows) {
      if (firstLine.contains(row.numberValue)) {
        skip(row.line, QStringLiteral("colonna num_registrazione: numero %1 già alla riga %2")
                           .arg(row.number)
                           .arg(firstLine.value(row.numberValue)));
        continue;
      }
      firstLine.insert(row.numberValue, row.line);
      importRow(row);
    }
    writeRegisterInfo();
    listProductsNotInRegister(firstLine);
  }

  bool changed() const { return changed_; }

 private:
  void skip(int line, const QString &reason) {
    report_.skipped << QStringLiteral("%1, riga %2: %3").arg(file_.fileName).arg(line).arg(reason);
  }

  void exec(SqliteStatement &s) {
    s.execute();
    changed_ = true;
  }

  void loadArchive() {
    {
      SqliteStatement q(db_.handle(), QStringLiteral("select CODICE, DECODIFICA, NOME_ISO from "
                                                     "PRINCIPI_ATTIVI order by CODICE"));
      while (q.next()) {
        const QString code = q.textColumn(0);
        const QString name = q.isNullColumn(1) ? QString() : DecodeText(q.textColumn(1), alphabet_);
        substanceNames_.insert(code, name);
        substances_.add(q.textColumn(2), code);
        substances_.add(name, code);
      }
    }
    {
      SqliteStatement q(db_.handle(), QStringLiteral("select COD_AZIENDA, RAGIONE_SOCIALE from "
                                                     "AZIENDE order by COD_AZIENDA"));
      while (q.next()) {
        const QString key = MatchKey(q.textColumn(1));
        if (!companies_.contains(key)) companies_.insert(key, q.textColumn(0));
      }
    }
    {
      SqliteStatement q(db_.handle(),
                        QStringLiteral("select COD_FORMULAZIONE, DECODIFICA, SIGLA "
                                       "from FORMULAZIONE order by COD_FORMULAZIONE"));
      QHash<QString, QString> bySigla;
      while (q.next()) {
        const QString key = MatchKey(q.textColumn(1));
        if (!formulations_.contains(key)) formulations_.insert(key, q.textColumn(0));
        const QString sigla = q.textColumn(2).trimmed().toUpper();
        if (!sigla.isEmpty() && !bySigla.contains(sigla)) bySigla.insert(sigla, q.textColumn(0));
      }
      for (const auto &[description, sigla] : kFormulationCodes) {
        const QString code = bySigla.value(QString::fromLatin1(sigla));
        const QString key = MatchKey(QString::fromLatin1(description));
        if (!code.isEmpty() && !formulations_.contains(key)) formulations_.insert(key, code);
      }
    }
    {
      SqliteStatement q(
          db_.handle(),
          QStringLiteral("select COD_TIPO, DECODIFICA from TIPOLOGIE order by COD_TIPO"));
      while (q.next()) {
        const QString key = MatchKey(q.textColumn(1));
        if (!types_.contains(key)) types_.insert(key, q.textColumn(0));
      }
      for (const auto &[name, archiveName] : kCategoryNames)
        types_.insert(QString::fromLatin1(name), types_.value(QString::fromLatin1(archiveName)));
    }
    {
      SqliteStatement q(db_.handle(),
                        QStringLiteral("select COD_PRODOTTO, NUM_REG from PRODOTTI "
                                       "where NUM_REG is not null order by COD_PRODOTTO"));
      static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
      while (q.next()) {
        const QString number = q.textColumn(1).trimmed();
        if (digits.match(number).hasMatch()) productsByNumber_[number.toInt()] << q.textColumn(0);
      }
    }
    nextProduct_ =
        largestNumber(db_, QStringLiteral("PRODOTTI"), QStringLiteral("COD_PRODOTTO"), {});
    nextSubstance_ = largestNumber(db_, QStringLiteral("PRINCIPI_ATTIVI"), QStringLiteral("CODICE"),
                                   QStringLiteral("SA"));
    nextCompany_ = largestNumber(db_, QStringLiteral("AZIENDE"), QStringLiteral("COD_AZIENDA"), {});
    nextFormulation_ = largestNumber(db_, QStringLiteral("FORMULAZIONE"),
                                     QStringLiteral("COD_FORMULAZIONE"), QStringLiteral("F"));
  }

  // The archive's codes of the product's categories; a category without one
  // is listed once.
  QStringList typeCodes(const RegisterRow &row) {
    QStringList codes;
    for (const QString &category : row.categories) {
      const QString code = types_.value(MatchKey(category));
      if (code.isEmpty()) {
        noteUnknown(QStringLiteral("categoria \"%1\"").arg(category));
      } else if (!codes.contains(code)) {
        codes << code;
      }
    }
    std::sort(codes.begin(), codes.end());
    return codes;
  }

  void noteUnknown(const QString &what) {
    const QString line = what + QStringLiteral(": nessun codice nell'archivio");
    if (!report_.unknownNames.contains(line)) report_.unknownNames << line;
  }

  QString companyCode(const QString &name) {
    if (name.isEmpty()) return {};
    const QString key = MatchKey(name);
    if (const QString code = companies_.value(key); !code.isEmpty()) return code;
    const QString code = QString::number(++nextCompany_);
    SqliteStatement insert(db_.handle(), QStringLiteral("insert into AZIENDE (COD_AZIENDA, "
                                                        "RAGIONE_SOCIALE, FLAG_DIST, FLAG_TREG) "
                                                        "values (?, ?, 0, 1)"));
    insert.bindText(1, code);
    insert.bindText(2, name);
    exec(insert);
    companies_.insert(key, code);
    report_.companiesAdded << QStringLiteral("%1 %2").arg(code, name);
    return code;
  }

  QString formulationCode(const QString &description) {
    if (description.isEmpty()) return {};
    const QString key = MatchKey(description);
    if (const QString code = formulations_.value(key); !code.isEmpty()) return code;
    const QString code = QStringLiteral("F%1").arg(++nextFormulation_, 2, 10, QLatin1Char('0'));
    // Sentence case, as the archive writes its descriptions.
    const QString text = description.left(1).toUpper() + description.mid(1).toLower();
    SqliteStatement insert(db_.handle(),
                           QStringLiteral("insert into FORMULAZIONE "
                                          "(COD_FORMULAZIONE, DECODIFICA) values (?, ?)"));
    insert.bindText(1, code);
    insert.bindText(2, text);
    exec(insert);
    formulations_.insert(key, code);
    report_.formulationsAdded << QStringLiteral("%1 %2").arg(code, text);
    return code;
  }

  QString addSubstance(const QString &name, const QStringList &types) {
    const QString code = QStringLiteral("SA%1").arg(++nextSubstance_, 4, 10, QLatin1Char('0'));
    const QString stored = EncodeText(name, alphabet_);
    const QString readBack = DecodeText(stored, alphabet_);
    if (readBack != name)
      report_.codecChanges.append({QStringLiteral("PRINCIPI_ATTIVI"),
                                   QStringLiteral("CODICE=") + code, QStringLiteral("DECODIFICA"),
                                   name, readBack});
    SqliteStatement insert(db_.handle(),
                           QStringLiteral("insert into PRINCIPI_ATTIVI (CODICE, "
                                          "DECODIFICA, NOME_ISO, SCHEDA) values (?, ?, ?, 0)"));
    insert.bindText(1, code);
    insert.bindText(2, stored);
    insert.bindText(3, IsoNameOf(name).toLower());
    exec(insert);
    SqliteStatement type(
        db_.handle(), QStringLiteral("insert into TIPI_PER_PA (COD_PA, COD_TIPO) values (?, ?)"));
    for (const QString &t : types) {
      type.bindText(1, code);
      type.bindText(2, t);
      exec(type);
    }
    substances_.add(name, code);
    substanceNames_.insert(code, readBack);
    report_.substancesAdded << QStringLiteral("%1 %2").arg(code, name);
    return code;
  }

  // The substances of a row with their archive codes (new ones added);
  // false, with nothing written, when two of them are one archive substance.
  bool resolveParts(const RegisterRow &row, const QStringList &types, std::vector<Part> &parts) {
    QStringList keys;
    for (const RegisterComponent &c : row.components) {
      const QString code = substances_.find(c.substance);
      const QString key =
          code.isEmpty() ? QStringLiteral("+") + MatchKeyWithoutBrackets(c.substance) : code;
      if (keys.contains(key)) {
        skip(row.line,
             QStringLiteral("colonna sostanze_attive: \"%1\" ripete una sostanza del prodotto")
                 .arg(c.substance));
        return false;
      }
      keys << key;
    }
    for (const RegisterComponent &c : row.components) {
      QString code = substances_.find(c.substance);
      if (code.isEmpty()) code = addSubstance(c.substance, types);
      parts.push_back({code, substanceNames_.value(code), &c});
    }
    return true;
  }

  void importRow(const RegisterRow &row) {
    const QStringList types = typeCodes(row);
    std::vector<Part> parts;
    if (!resolveParts(row, types, parts)) return;
    for (const Part &p : parts)
      if (p.content->unconverted)
        report_.unconverted << QStringLiteral("%1 %2: %3 %4")
                                   .arg(row.number, row.name, p.content->substance,
                                        p.content->contentText);
    if (row.state == RegisterState::Unknown && !row.stateText.isEmpty())
      noteUnknown(QStringLiteral("stato \"%1\"").arg(row.stateText));

    const QStringList existing = productsByNumber_.value(row.numberValue);
    if (existing.isEmpty()) {
      addProduct(row, types, parts);
      return;
    }
    for (const QString &code : existing) updateProduct(code, row, types, parts);
  }

  QString storedName(const QString &code, const QString &name) {
    const QString stored = EncodeText(name, alphabet_);
    const QString readBack = DecodeText(stored, alphabet_);
    if (readBack != name)
      report_.codecChanges.append({QStringLiteral("PRODOTTI"),
                                   QStringLiteral("COD_PRODOTTO=") + code,
                                   QStringLiteral("NOME_COMMERCIALE"), name, readBack});
    return stored;
  }

  // Revoked, expired and suspended products are revoked in the archive (red
  // in the lists); the register's state and date are kept beside.
  void applyState(const RegisterRow &row, ProductState &s) {
    s.stateText = row.stateText;
    s.stateDate = iso(row.stateDate);
    switch (row.state) {
      case RegisterState::Authorised:
        if (s.revoked) s.revocation.clear();
        s.revoked = false;
        s.stocks = false;
        break;
      case RegisterState::Revoked:
      case RegisterState::Expired:
        if (!s.revoked) s.stocks = false;
        s.revoked = true;
        if (row.stateDate.isValid()) s.revocation = iso(row.stateDate);
        break;
      case RegisterState::Suspended:
        if (!s.revoked) s.stocks = false;
        s.revoked = true;
        break;
      case RegisterState::Unknown:
        break;
    }
  }

  static QString stateLine(const RegisterRow &row) {
    QString text = row.stateText;
    if (row.stateDate.isValid()) text += QStringLiteral(" (%1)").arg(shown(row.stateDate));
    return text;
  }

  void writeComposition(const QString &code, const std::vector<Part> &parts,
                        const QHash<QString, QString> &formsKept) {
    SqliteStatement remove(db_.handle(),
                           QStringLiteral("delete from COMPOSIZIONE where COD_PR = ?"));
    remove.bindText(1, code);
    exec(remove);
    SqliteStatement insert(db_.handle(),
                           QStringLiteral("insert into COMPOSIZIONE (COD_PR, COD_PA, "
                                          "COD_TIPO_COMP, PERCENTUALE, GRAMMI_LITRO, "
                                          "CONTENUTO_REGISTRO) values (?,?,?,?,?,?)"));
    for (const Part &p : parts) {
      insert.bindText(1, code);
      insert.bindText(2, p.code);
      insert.bindText(3, formsKept.value(p.code));
      if (p.content->percent >= 0)
        insert.bindDouble(4, p.content->percent);
      else
        insert.bindNull(4);
      if (p.content->gramsPerLitre >= 0)
        insert.bindDouble(5, p.content->gramsPerLitre);
      else
        insert.bindNull(5);
      insert.bindText(6, p.content->contentText);
      exec(insert);
    }
  }

  void writeSlots(const QString &code, const std::vector<Part> &parts) {
    SqliteStatement update(db_.handle(),
                           QStringLiteral("update PRODOTTI set PA1=?, PA2=?, PA3=?, PA4=?, "
                                          "PA5=?, PA6=?, SA1=?, SA2=?, SA3=?, SA4=?, SA5=?, "
                                          "SA6=?, P_SA1=?, P_SA2=?, P_SA3=?, P_SA4=?, "
                                          "P_SA5=?, P_SA6=? where COD_PRODOTTO = ?"));
    for (int k = 0; k < 6; ++k) {
      const bool has = size_t(k) < parts.size();
      update.bindText(1 + k, has ? parts[size_t(k)].code : QString());
      update.bindText(7 + k, has ? parts[size_t(k)].name : QString());
      if (has && parts[size_t(k)].content->percent >= 0)
        update.bindDouble(13 + k, parts[size_t(k)].content->percent);
      else
        update.bindNull(13 + k);
    }
    update.bindText(19, code);
    exec(update);
  }

  void writeTypes(const QString &code, const QStringList &types) {
    SqliteStatement remove(db_.handle(),
                           QStringLiteral("delete from TIPI_PER_PR where COD_PRODOTTO = ?"));
    remove.bindText(1, code);
    exec(remove);
    SqliteStatement insert(
        db_.handle(),
        QStringLiteral("insert into TIPI_PER_PR (COD_PRODOTTO, COD_TIPO) values (?, ?)"));
    for (const QString &t : types) {
      insert.bindText(1, code);
      insert.bindText(2, t);
      exec(insert);
    }
  }

  void writeProduct(const ProductState &s, bool added) {
    SqliteStatement update(
        db_.handle(),
        QStringLiteral("update PRODOTTI set NOME_COMMERCIALE=?, TITOLARE_REGISTRAZIONE=?, "
                       "COD_FORMULAZIONE=?, REVOCATO=?, SCORTE=?, REVOCA_AUTORIZZAZIONE=?, PPO=?, "
                       "USO_NON_PROF=?, DATA_REGISTRO_PUBBLICO=?, STATO_REGISTRO=?, "
                       "DATA_STATO_REGISTRO=?, AGGIUNTO_DA_REGISTRO = AGGIUNTO_DA_REGISTRO or ? "
                       "where COD_PRODOTTO = ?"));
    int i = 1;
    update.bindText(i++, s.storedName);
    update.bindText(i++, s.holder);
    update.bindText(i++, s.formulation);
    update.bindInt(i++, s.revoked);
    update.bindInt(i++, s.stocks);
    update.bindText(i++, s.revocation);
    update.bindInt(i++, s.indoor);
    update.bindInt(i++, s.outdoor);
    update.bindText(i++, s.registerDate);
    update.bindText(i++, s.stateText);
    update.bindText(i++, s.stateDate);
    update.bindInt(i++, added);
    update.bindText(i++, s.code);
    exec(update);
  }

  void addProduct(const RegisterRow &row, const QStringList &types,
                  const std::vector<Part> &parts) {
    ProductState s;
    s.code = QString::number(++nextProduct_);
    SqliteStatement insert(db_.handle(),
                           QStringLiteral("insert into PRODOTTI (COD_PRODOTTO, NUM_REG, "
                                          "IN_VENDITA) values (?, ?, 0)"));
    insert.bindText(1, s.code);
    insert.bindText(2, row.number);
    exec(insert);
    s.storedName = storedName(s.code, row.name);
    s.holder = companyCode(row.holder);
    s.formulation = formulationCode(row.formulation);
    s.indoor = row.nonProfessionalIndoor;
    s.outdoor = row.nonProfessionalOutdoor;
    s.registerDate = iso(file_.date);
    applyState(row, s);
    writeProduct(s, true);
    writeSlots(s.code, parts);
    writeComposition(s.code, parts, {});
    writeTypes(s.code, types);
    productsByNumber_[row.numberValue] << s.code;
    report_.added << QStringLiteral("%1 %2 (reg. %3), %4, %5")
                         .arg(s.code, row.name, row.number, row.holder, stateLine(row));
  }

  void updateProduct(const QString &code, const RegisterRow &row, const QStringList &types,
                     const std::vector<Part> &parts) {
    SqliteStatement q(
        db_.handle(),
        QStringLiteral("select p.NOME_COMMERCIALE, p.TITOLARE_REGISTRAZIONE, "
                       "p.COD_FORMULAZIONE, p.REVOCATO, p.SCORTE, "
                       "p.REVOCA_AUTORIZZAZIONE, p.PPO, p.USO_NON_PROF, "
                       "p.DATA_REGISTRO_PUBBLICO, p.STATO_REGISTRO, "
                       "p.DATA_STATO_REGISTRO, a.RAGIONE_SOCIALE, "
                       "p.PA1, p.PA2, p.PA3, p.PA4, p.PA5, p.PA6, p.SA1, p.SA2, "
                       "p.SA3, p.SA4, p.SA5, p.SA6, p.P_SA1, p.P_SA2, p.P_SA3, "
                       "p.P_SA4, p.P_SA5, p.P_SA6 from PRODOTTI p left join AZIENDE a "
                       "on a.COD_AZIENDA = p.TITOLARE_REGISTRAZIONE "
                       "where p.COD_PRODOTTO = ?"));
    q.bindText(1, code);
    if (!q.next()) return;
    ProductState old;
    old.code = code;
    old.storedName = q.textColumn(0);
    old.holder = q.textColumn(1);
    old.formulation = q.textColumn(2);
    old.revoked = q.intColumn(3) != 0;
    old.stocks = q.intColumn(4) != 0;
    old.revocation = q.textColumn(5);
    old.indoor = q.intColumn(6) != 0;
    old.outdoor = q.intColumn(7) != 0;
    old.registerDate = q.textColumn(8);
    old.stateText = q.textColumn(9);
    old.stateDate = q.textColumn(10);
    const QString oldHolderName = q.textColumn(11);
    bool slotsDiffer = false;
    for (int k = 0; k < 6; ++k) {
      const bool has = size_t(k) < parts.size();
      if (q.textColumn(12 + k) != (has ? parts[size_t(k)].code : QString()) ||
          q.textColumn(18 + k) != (has ? parts[size_t(k)].name : QString()))
        slotsDiffer = true;
      const double percent = has ? parts[size_t(k)].content->percent : -1;
      const QVariant stored =
          q.isNullColumn(24 + k) ? QVariant() : QVariant(q.textColumn(24 + k).toDouble());
      if (!sameNumber(stored, percent)) slotsDiffer = true;
    }

    ProductState s = old;
    const QString oldName = DecodeText(old.storedName, alphabet_);
    s.storedName = EncodeText(row.name, alphabet_);
    if (!row.holder.isEmpty()) s.holder = companyCode(row.holder);
    if (!row.formulation.isEmpty()) s.formulation = formulationCode(row.formulation);
    s.indoor = row.nonProfessionalIndoor;
    s.outdoor = row.nonProfessionalOutdoor;
    s.registerDate = iso(file_.date);
    applyState(row, s);

    QStringList other;
    if (s.storedName != old.storedName) {
      storedName(code, row.name);
      report_.nameChanges << QStringLiteral("%1 (reg. %2): \"%3\" → \"%4\"")
                                 .arg(code, row.number, oldName, row.name);
    }
    if (s.holder != old.holder)
      report_.holderChanges << QStringLiteral("%1 %2 (reg. %3): \"%4\" → \"%5\"")
                                   .arg(code, row.name, row.number, oldHolderName, row.holder);
    if (s.formulation != old.formulation) other << QStringLiteral("formulazione");
    if (s.indoor != old.indoor || s.outdoor != old.outdoor) other << QStringLiteral("PFnPO/PFnPE");
    if (s.revoked != old.revoked || s.stateText != old.stateText || s.stateDate != old.stateDate ||
        s.revocation != old.revocation)
      report_.stateChanges << stateChangeLine(code, row, old, s);

    // Composition: the component forms of the archive stay with their
    // substances.
    QHash<QString, QString> forms;
    bool compositionDiffers = false;
    {
      SqliteStatement c(db_.handle(), QStringLiteral("select COD_PA, COD_TIPO_COMP, PERCENTUALE, "
                                                     "GRAMMI_LITRO, CONTENUTO_REGISTRO from "
                                                     "COMPOSIZIONE where COD_PR = ?"));
      c.bindText(1, code);
      int rows = 0;
      while (c.next()) {
        ++rows;
        const QString pa = c.textColumn(0);
        forms.insert(pa, c.textColumn(1));
        const auto it = std::find_if(parts.begin(), parts.end(), [&](const Part &p) {
          return p.code.compare(pa, Qt::CaseInsensitive) == 0;
        });
        const auto number = [&](int col) {
          return c.isNullColumn(col) ? QVariant() : QVariant(c.textColumn(col).toDouble());
        };
        if (it == parts.end() || !sameNumber(number(2), it->content->percent) ||
            !sameNumber(number(3), it->content->gramsPerLitre) ||
            c.textColumn(4) != it->content->contentText)
          compositionDiffers = true;
      }
      if (rows != int(parts.size())) compositionDiffers = true;
    }
    if (compositionDiffers) other << QStringLiteral("composizione");
    QStringList oldTypes;
    {
      SqliteStatement t(db_.handle(), QStringLiteral("select COD_TIPO from TIPI_PER_PR where "
                                                     "COD_PRODOTTO = ? order by COD_TIPO"));
      t.bindText(1, code);
      while (t.next()) oldTypes << t.textColumn(0);
    }
    const bool typesDiffer = !types.isEmpty() && types != oldTypes;
    if (typesDiffer) other << QStringLiteral("categorie");
    if (!other.isEmpty())
      report_.otherChanges << QStringLiteral("%1 %2 (reg. %3): %4")
                                  .arg(code, row.name, row.number,
                                       other.join(QStringLiteral(", ")));

    const bool productDiffers = s.storedName != old.storedName || s.holder != old.holder ||
                                s.formulation != old.formulation || s.revoked != old.revoked ||
                                s.stocks != old.stocks || s.revocation != old.revocation ||
                                s.indoor != old.indoor || s.outdoor != old.outdoor ||
                                s.registerDate != old.registerDate ||
                                s.stateText != old.stateText || s.stateDate != old.stateDate;
    if (!productDiffers && !slotsDiffer && !compositionDiffers && !typesDiffer) {
      ++report_.unchanged;
      return;
    }
    ++report_.updated;
    if (productDiffers) writeProduct(s, false);
    if (slotsDiffer) writeSlots(code, parts);
    if (compositionDiffers) writeComposition(code, parts, forms);
    if (typesDiffer) writeTypes(code, types);
  }

  QString stateChangeLine(const QString &code, const RegisterRow &row, const ProductState &old,
                          const ProductState &now) const {
    QString what;
    if (old.revoked && !now.revoked)
      what = QStringLiteral("riautorizzato");
    else if (row.state == RegisterState::Revoked)
      what = QStringLiteral("revocato");
    else if (row.state == RegisterState::Expired)
      what = QStringLiteral("scaduto");
    else if (row.state == RegisterState::Suspended)
      what = QStringLiteral("sospeso");
    else
      what = QStringLiteral("stato");
    if (old.revoked == now.revoked && old.stateText != now.stateText && !old.stateText.isEmpty())
      what += QStringLiteral(" (prima: %1)").arg(old.stateText);
    QString line = QStringLiteral("%1 %2 (reg. %3): %4, %5")
                       .arg(code, row.name, row.number, what, row.stateText);
    if (row.stateDate.isValid()) line += QStringLiteral(" del %1").arg(shown(row.stateDate));
    if (!old.revocation.isEmpty() && old.revocation != now.revocation)
      line += QStringLiteral(" (revoca nell'archivio: %1)").arg(shownIso(old.revocation));
    return line;
  }

  // The register file the archive was last brought up to: the row "REG" of
  // INFORMAZIONI (TESTO the file name, DATA its date), after the others so
  // that the archive's own date stays on the first row.
  void writeRegisterInfo() {
    SqliteStatement q(db_.handle(), QStringLiteral("select ID_INFORMAZIONE, DATA, TESTO from "
                                                   "INFORMAZIONI where NOME_SCHEDA = 'REG'"));
    if (q.next()) {
      if (q.textColumn(1) == iso(file_.date) && q.textColumn(2) == file_.fileName) return;
      SqliteStatement update(db_.handle(),
                             QStringLiteral("update INFORMAZIONI set DATA = ?, TESTO = ? "
                                            "where ID_INFORMAZIONE = ?"));
      update.bindText(1, iso(file_.date));
      update.bindText(2, file_.fileName);
      update.bindInt(3, q.intColumn(0));
      exec(update);
      return;
    }
    SqliteStatement insert(
        db_.handle(),
        QStringLiteral("insert into INFORMAZIONI (ID_INFORMAZIONE, DATA, NOME_SCHEDA, "
                       "TESTO, AVVISO) values ((select coalesce(max(ID_INFORMAZIONE), "
                       "0) + 1 from INFORMAZIONI), ?, 'REG', ?, 0)"));
    insert.bindText(1, iso(file_.date));
    insert.bindText(2, file_.fileName);
    exec(insert);
  }

  void listProductsNotInRegister(const QHash<int, int> &numbers) {
    QSet<int> known(numbers.keyBegin(), numbers.keyEnd());
    for (const RegisterSkip &s : file_.skipped)
      if (s.numberValue > 0) known.insert(s.numberValue);
    SqliteStatement q(db_.handle(), QStringLiteral("select COD_PRODOTTO, NUM_REG, NOME_COMMERCIALE "
                                                   "from PRODOTTI order by COD_PRODOTTO"));
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    while (q.next()) {
      const QString number = q.textColumn(1).trimmed();
      if (digits.match(number).hasMatch() && known.contains(number.toInt())) continue;
      report_.notInRegister << QStringLiteral("%1 %2 (reg. %3)")
                                   .arg(q.textColumn(0), DecodeText(q.textColumn(2), alphabet_),
                                        number.isEmpty() ? QStringLiteral("-") : number);
    }
  }

  SqliteDb &db_;
  const RegisterFile &file_;
  QString alphabet_;
  RegisterImportReport &report_;
  bool changed_ = false;
  NameIndex substances_;
  QHash<QString, QString> substanceNames_;  // code → plain name
  QHash<QString, QString> companies_;       // match key → code
  QHash<QString, QString> formulations_;    // match key → code
  QHash<QString, QString> types_;           // match key → code
  QHash<int, QStringList> productsByNumber_;
  int nextProduct_ = 0, nextSubstance_ = 0, nextCompany_ = 0, nextFormulation_ = 0;
};

QString reportPathFor(const QFileInfo &archive, const RegisterFile &file) {
  return archive.absoluteDir().filePath(
      QStringLiteral("%1-registro-%2.txt")
          .arg(archive.completeBaseName(), file.date.toString(QStringLiteral("yyyyMMdd"))));
}

void writeReport(const RegisterImportReport &report) {
  QFile out(report.reportPath);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    throw VekError(QStringLiteral("Impossibile scrivere il resoconto %1: %2")
                       .arg(report.reportPath, out.errorString()));
  QTextStream stream(&out);
  stream.setEncoding(QStringConverter::Utf8);
  for (const QString &line : RegisterReportLines(report)) stream << line << '\n';
}

}  // namespace

RegisterImportReport ImportRegister(const RegisterImportOptions &options) {
  QElapsedTimer timer;
  timer.start();
  const QString alphabet = InstallConfig::load(options.configPath).codecAlphabet;
  const RegisterFile file = RegisterFile::read(options.registerPath);

  const QFileInfo archive(options.archivePath);
  if (!archive.isFile())
    throw VekError(QStringLiteral("Archivio non trovato: %1").arg(options.archivePath));
  RegisterImportReport report;
  report.registerFile = file.fileName;
  report.registerDate = file.date;
  report.dateFromName = file.dateFromName;
  report.archivePath = archive.absoluteFilePath();
  report.reportPath = reportPathFor(archive, file);
  report.rowsRead = int(file.rows.size() + file.skipped.size());
  for (const RegisterSkip &s : file.skipped)
    report.skipped
        << QStringLiteral("%1, riga %2: %3").arg(file.fileName).arg(s.line).arg(s.reason);

  const QString temporary = archive.absoluteFilePath() + QStringLiteral(".tmp");
  QFile::remove(temporary);
  if (!QFile::copy(archive.absoluteFilePath(), temporary))
    throw VekError(
        QStringLiteral("Impossibile copiare l'archivio %1").arg(archive.absoluteFilePath()));
  try {
    SqliteDb db(temporary);
    db.exec(
        QStringLiteral("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF; "
                       "PRAGMA temp_store = MEMORY; PRAGMA cache_size = -200000"));
    db.exec(QStringLiteral("BEGIN"));
    Importer importer(db, file, alphabet, report);
    importer.run();
    report.changed = importer.changed();
    if (!report.changed) {
      db.exec(QStringLiteral("ROLLBACK"));
      db.close();
      QFile::remove(temporary);
    } else {
      db.exec(QStringLiteral("COMMIT"));
      CheckArchiveReferences(db, kWrittenTables);
      CheckValueRanges(db, kWrittenTables);
      for (const QString &table : kWrittenTables) db.exec(QStringLiteral("ANALYZE %1").arg(table));
      // The written tables are checked whole (rows against their indexes);
      // the pages of the others are those of the checked archive.
      QStringList problems;
      for (const QString &table : kWrittenTables) {
        const QString result =
            db.scalar(QStringLiteral("PRAGMA integrity_check(%1)").arg(table)).toString();
        if (result != QLatin1String("ok")) problems << table + QStringLiteral(": ") + result;
      }
      const QString integrity = problems.isEmpty() ? QStringLiteral("ok") : problems.join(u'\n');
      if (integrity != QLatin1String("ok"))
        throw VekError(QStringLiteral("Verifica di integrità fallita: %1").arg(integrity));
      db.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
      db.close();
      std::error_code error;
      std::filesystem::rename(std::filesystem::path(temporary.toStdString()),
                              std::filesystem::path(archive.absoluteFilePath().toStdString()),
                              error);
      if (error)
        throw VekError(
            QStringLiteral("Impossibile scrivere %1: %2")
                .arg(archive.absoluteFilePath(), QString::fromStdString(error.message())));
    }
  } catch (...) {
    QFile::remove(temporary);
    throw;
  }
  report.milliseconds = timer.elapsed();
  writeReport(report);
  return report;
}

QStringList RegisterSummaryLines(const RegisterImportReport &report) {
  if (!report.changed)
    return {QStringLiteral("Nessuna modifica: l'archivio è già aggiornato al registro %1.")
                .arg(report.registerFile)};
  return {QStringLiteral("Righe lette: %1; prodotti aggiunti: %2; aggiornati: %3; invariati: %4; "
                         "cambi di stato: %5; sostanze aggiunte: %6; righe scartate: %7; "
                         "prodotti assenti dal registro: %8.")
              .arg(report.rowsRead)
              .arg(report.added.size())
              .arg(report.updated)
              .arg(report.unchanged)
              .arg(report.stateChanges.size())
              .arg(report.substancesAdded.size())
              .arg(report.skipped.size())
              .arg(report.notInRegister.size())};
}

QStringList RegisterReportLines(const RegisterImportReport &report) {
  QStringList lines;
  lines << QStringLiteral("Registro pubblico dei prodotti fitosanitari: %1 (registro del %2%3)")
               .arg(report.registerFile, shown(report.registerDate),
                    report.dateFromName ? QString() : QStringLiteral(", data del file"));
  lines << QStringLiteral("Archivio: %1").arg(report.archivePath);
  const auto section = [&lines](const QString &title, const QStringList &entries) {
    if (entries.isEmpty()) return;
    lines << QString() << QStringLiteral("%1 (%2):").arg(title).arg(entries.size());
    for (const QString &e : entries) lines << QStringLiteral("  ") + e;
  };
  section(QStringLiteral("Prodotti aggiunti"), report.added);
  section(QStringLiteral("Cambi di stato"), report.stateChanges);
  section(QStringLiteral("Nomi cambiati"), report.nameChanges);
  section(QStringLiteral("Titolari cambiati"), report.holderChanges);
  section(QStringLiteral("Altri dati aggiornati"), report.otherChanges);
  section(QStringLiteral("Sostanze attive aggiunte"), report.substancesAdded);
  section(QStringLiteral("Aziende aggiunte"), report.companiesAdded);
  section(QStringLiteral("Formulazioni aggiunte"), report.formulationsAdded);
  section(QStringLiteral("Contenuti non convertiti in percentuale (tenuti come testo)"),
          report.unconverted);
  section(QStringLiteral("Categorie e stati senza codice nell'archivio"), report.unknownNames);
  if (!report.codecChanges.isEmpty()) {
    lines << QString() << QStringLiteral("Nomi fuori dall'alfabeto del codec:");
    for (const QString &line : CodecChangeLines(report.codecChanges))
      lines << QStringLiteral("  ") + line;
  }
  section(QStringLiteral("Righe scartate"), report.skipped);
  section(QStringLiteral("Prodotti dell'archivio assenti dal registro (lasciati invariati)"),
          report.notInRegister);
  lines << QString() << RegisterSummaryLines(report);
  return lines;
}
