#pragma once
// The shared data module: the settings file, the server settings, the one
// database connection, the lookup queries behind the combo boxes of every
// filter panel, the substance and product name lists, the pictogram and
// hazard-phrase lists of the products, the region lists of the discipline
// filter and the single-value lookup.
//
// The entry creates one TDM before the main window and hands it to the
// windows that use it; it lives for the whole run.
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "Common/GridStyle.h"
#include "Common/IniFile.h"
#include "Common/MemTable.h"
#include "Common/SqlQuery.h"
#include "data/Database.h"

class TDM : public QObject {
  Q_OBJECT
 public:
  // Opens the settings file and reads the server settings. The queries run
  // on the named connection.
  explicit TDM(const QString &settingsPath = SettingsFilePath(),
               const QString &connectionName = QStringLiteral("dbMain"), QObject *parent = nullptr);
  ~TDM() override;

  // --- settings
  // The settings file, kept for the whole run (the one reader and writer).
  IniFile &Settings() { return settings_; }
  const IniFile &Settings() const { return settings_; }
  int TipoServer = 0;  // 0 local server, 1 custom
  QString NomeServer;  // instance name; blank: the local one
  bool Cloud = false;  // [Server] Cloud = 1
  bool VekPc = false;  // [Server] VEKPC = 1: staff workstation
  // Stores the server settings in memory and under [Server]; a file that
  // cannot be written is ignored (false), the values stay for this run.
  bool SaveServerSettings(int tipoServer, const QString &nomeServer);

  QString ConnectionName() const { return connectionName_; }

  // --- connection and shared lookups
  // The one connection of the client.
  Database dbMain;
  // The folder of the programs, where the data link file and the embedded
  // archive lie (the executable's folder unless set).
  QString ProgramFolder;
  // Connects by the connection rule with the installation's passwords
  // (primary, then fallback), sets the connection's language and opens
  // every shared lookup and list. VekError with the engine's message on
  // failure.
  void ConnectAndOpen();
  // Steps after the connection: the lookups in their order, the fertiliser
  // lookups (the pictogram and hazard-phrase codes are read on first use).
  void OpenSharedLookups();

  // The query of a shared lookup by component name (ProdVegeLmr, Tipologie,
  // GruppiChimici, qRegioni, Info, ...); VekError for an unknown name.
  SqlQuery &Lookup(const QString &name);
  // Opens a lookup with a parameter (GruppiChimici: COD_TIPO, qAvvColt:
  // COD_COLT_DISC, TipiComp: COD_PA).
  void OpenLookup(const QString &name, const QVariantMap &params = {});

  // --- name lists
  SqlQuery qPrincAtt;
  SqlQuery qProdotti;
  SqlQuery qPittogrammi;
  SqlQuery qFrasiH;
  MemTable kPrincAtt;     // CODICE, DecodificaD, SCHEDA, REVOCATO by DecodificaD
  MemTable kProdotti;     // COD_PRODOTTO, NomeCommercialeD by NomeCommercialeD
  MemTable kPittogrammi;  // COD_PITTOGRAMMA, COD_PRODOTTO
  MemTable kFrasiH;       // COD_FRASE_H, DESCRIZIONE, COD_PRODOTTO
  // The base statements kept at creation.
  QStringList BasePrincAtt() const { return basePrincAtt_; }
  QStringList BaseProdotti() const { return baseProdotti_; }
  QStringList BaseAvvColt() const { return baseAvvColt_; }

  // Reloads kPrincAtt and kProdotti for a consultation mode: 0 all,
  // 1 without revoked ones, 2 also without products not on sale. A product
  // whose name decodes to a blank text is reported through onWarning with
  // its code; the list is still loaded.
  void RebuildLookupLists(int mode);
  // The product's pictogram codes ("GHS02,GHS07") and H-phrase codes, in
  // load order; empty for a blank code or a product without any. The codes
  // of every product are read on the first question after a connection
  // (the first product list), not at start-up.
  QString ProductPictograms(const QString &productCode);
  QString ProductHPhrases(const QString &productCode);
  // Reads kPittogrammi and kFrasiH, and the codes of every product, now.
  void LoadProductCodeLists();

  // --- single values
  // The result column of the first row of table whose key column equals the
  // key value (a bound parameter); empty for a blank key, no row or any
  // error. Table and column names come from the code, never from the user.
  QString LookupValue(const QString &table, const QString &keyColumn, const QString &keyValue,
                      const QString &resultColumn);
  // Text of the notice that the user accepts before connecting.
  QString NoticeText();
  // Date of the archive: DATA of the first row of Info (null when none).
  QDate ArchiveDate();

  // --- regions
  MemTable kRegioni;     // Sel, COD_REGIONE, DECODIFICA, LINK_PDF by DECODIFICA
  MemTable kRegioniAtt;  // the same: active regions for the default-region lists
  // Refills both lists from qRegioni (active regions only), ticking the
  // default region ([Opzioni] DiscDef).
  void BuildRegionLists();
  // Commits a tick in kRegioni shortly after it is made (10 ms).
  QTimer tmrValidaSelReg;

  // --- named display styles of the grids (the pages say which state uses
  // which): red text for revoked or expired, orange (255, 128, 0) for
  // revoked with stocks, a different interval or expiring, bold black for
  // group rows, grey (185, 185, 185) for cancelled.
  const GridStyle cxStyleTesto_Rosso = GridStyle::named(GridStyle::TestoRosso);
  const GridStyle cxStyleTesto_Arancione = GridStyle::named(GridStyle::TestoArancione);
  const GridStyle cxStyleGrass = GridStyle::named(GridStyle::Grass);
  const GridStyle cxStyleAnnullato = GridStyle::named(GridStyle::Annullato);

  // Warnings while the lists load (the entry shows them in a warning box).
  std::function<void(const QString &text)> onWarning;

 private:
  void createLookups();
  void createNameLists();
  void createRegionLists();
  void warn(const QString &text);
  static void copyRows(const MemTable &from, MemTable &to);
  void loadCodesByProduct();
  QString codesOf(const QHash<QString, QString> &index, const QString &productCode);

  IniFile settings_;
  QString connectionName_;
  std::map<QString, std::unique_ptr<SqlQuery>> lookups_;
  QStringList basePrincAtt_;
  QStringList baseProdotti_;
  QStringList baseAvvColt_;
  QHash<QString, QString> pictogramsByProduct_;  // "GHS02,GHS07"
  QHash<QString, QString> hPhrasesByProduct_;
  bool codesByProductLoaded_ = false;
};
