#pragma once
// The public register of plant-protection products as the Ministry publishes
// it ("PROD_FTS_6_YYYYMMDD.csv"): ';' between fields, the first row names the
// columns, fields quoted as RFC 4180 has it, an optional byte-order mark,
// UTF-8 text (Windows-1252 when the bytes are not UTF-8). Columns are found
// by their header name, in any order; the others are ignored.
//
// A file that cannot be read, lacks a required column or has an unclosed
// quote is refused as a whole (VekError with file, line and column). A row
// with a bad registration number, date, flag or content is skipped and
// noted with the same coordinates; the other rows are read.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// One substance of a product with its content as the register writes it
// ("25.0 g", "9.5 g/l", "230.0 mg/Kg", "-" or empty for none).
struct RegisterComponent {
  QString substance;
  QString contentText;  // trimmed; empty when the register gives none
  double percent = -1;  // per cent of the product's weight; -1 when unknown
  double gramsPerLitre = -1;
  // The content has an amount that no rule turns into a percentage (g/l
  // needs the density, other units have no rule): kept as text, listed.
  bool unconverted = false;
};

// Administrative states of the register, as the archive marks them.
enum class RegisterState { Authorised, Revoked, Expired, Suspended, Unknown };

struct RegisterRow {
  int line = 0;         // line of the file where the row begins
  QString number;       // num_registrazione as written ("000013")
  int numberValue = 0;  // its value, the key the archive is matched on
  QString name;
  QString holder;
  QString formulation;
  QStringList categories;  // attivita split on "-"
  std::vector<RegisterComponent> components;
  QString stateText;  // stato_amministrativo
  RegisterState state = RegisterState::Unknown;
  QDate stateDate;                      // data_scadenza_autorizzazione; null for "-"
  bool nonProfessionalIndoor = false;   // PFnPO
  bool nonProfessionalOutdoor = false;  // PFnPE
};

// A row left out, with where and why.
struct RegisterSkip {
  int line = 0;
  int numberValue = 0;  // its registration number when readable, else 0
  QString reason;       // "colonna 9 (data_scadenza_autorizzazione): ..."
};

struct RegisterFile {
  QString path;
  QString fileName;
  // The date of the register: the one in the file's name
  // (PROD_FTS_6_20261125.csv), else the file's last change.
  QDate date;
  bool dateFromName = false;
  std::vector<RegisterRow> rows;
  std::vector<RegisterSkip> skipped;

  // Reads and checks the file; VekError when it cannot be used at all.
  static RegisterFile read(const QString &path);
  // The same on text already in memory (the bytes of the file).
  static RegisterFile parse(const QByteArray &bytes, const QString &path);
};

// The register's bytes as text: UTF-8 when they are valid UTF-8 (a leading
// byte-order mark dropped), Windows-1252 otherwise.
QString DecodeRegisterBytes(const QByteArray &bytes);

// A name that arrived UTF-8-encoded twice ("COÃ\u0096PERATIEF") read back as
// it was meant ("COÖPERATIEF"); any other text unchanged. The repair is made
// only when every character is a single byte of Windows-1252 or Latin-1,
// those bytes are valid UTF-8 and the result holds no control character.
QString RepairDoubleEncoding(const QString &text);

// The date in a register file name ("PROD_FTS_6_20261125.csv" gives
// 25/11/2026); a null date when the name has none or it does not exist.
QDate RegisterDateFromName(const QString &fileName);

// A content of the register in the archive's terms. "-" and an empty text
// have no amount. g (per 100 g) and % are per cent; g/kg is divided by 10,
// mg (per 100 g) by 1000, mg/kg by 10000; g/l goes to grams per litre; any
// other unit is kept as text. ok is false when the amount is not a number
// (problem then says what is wrong).
RegisterComponent ParseRegisterContent(const QString &text, bool *ok, QString *problem);
