#pragma once
// What the service pages "Informazioni", "Società" and "VEK by" show:
// the dated texts of the archive, the columns of the companies grid and
// the credits of the installation.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class GridData;
class MemTable;

// The texts of the information page from the rows of TDM.Info: the date of
// the first row, and by NOME_SCHEDA the TESTO of "001" (norm), "002"
// (legend), "003" (conditions of use) and "009" (organic farming); other
// codes are ignored ("REG" fills the register fields below), a later row of a code replaces an
// earlier one.
struct InfoTexts {
  QDate date;
  QString normativa;
  QString legenda;
  QString condizioniUso;
  QString agricolturaBiologica;
  // "REG": the public register file the archive was last updated from
  // (TESTO) and the register's date (DATA); empty when never.
  QString registroPubblico;
  QDate registroPubblicoData;
};
// The line of the information page that names that file:
// "PROD_FTS_6_20261125.csv del 25/11/2026"; empty when there is none.
QString RegisterFileText(const InfoTexts &texts);
InfoTexts ReadInfoTexts(const MemTable &info);

// The companies grid over TDM.Aziende (distributors): RAGIONE_SOCIALE,
// INDIRIZZO, CAP, CITTA, TELEFONO, FAX and WEB1 as a link (opened with the
// shell when it is a web address, see WebAddressToOpen); COD_AZIENDA,
// FLAG_DIST and FLAG_TREG hidden; the footer counts the rows ("Record:
// #,0"). Column names begin with "grdSocieta" ("grdSocietaWEB1").
void DefineCompanyColumns(GridData &grid);

// One entry of the credits page: its caption and the lines that follow.
struct CreditEntry {
  QString key;      // key of [Crediti] in the installation configuration
  QString caption;  // "Produttore e distributore:", ...
  QStringList lines;
};
// The five entries "Produttore e distributore:" (Produttore), "Sviluppo
// Software:" (Sviluppo), "Ideato da:" (Ideato), "Sviluppato da:"
// (Sviluppato) and "In redazione:" (Redazione), with the lines of their key
// in [Crediti] of the installation configuration (lines separated by '|');
// an entry whose key is missing has no lines.
QList<CreditEntry> ReadCredits(const QString &installConfigPath);
// The target of a credits line shown as a link: a web address (https://…),
// or "mailto:" and the address for an e-mail address; empty otherwise.
QString CreditLinkTarget(const QString &line);
