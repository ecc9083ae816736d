#pragma once
// What the limit list shows of its substances, plant products and
// regulations: a few hundred rows of each in the archive, read whole once
// while the archive is open and joined to the limits in memory as they
// load, so that the list's statement reads per row only the limit, its
// plant product's code and name and the modes of action.
//
//   substance (PRINCIPI_ATTIVI by CODICE_PA): BIOLOGICO, CODICE_UE,
//     RevisioneEu, DecoPA, REVOCATO, ISCR_ALLEGATO_I, NoteLMR, and the
//     texts of dbo.GET_TIPI_PA and dbo.GET_GRUPPICHIMICI_PA (Tipologia,
//     GruppoChimico)
//   plant product (PRODOTTI_VEGETALI by ID_PV): DECO_ENG, NOME_SCIENTIFICO,
//     ESEMPI, APPLICAZIONI
//   regulation (NORMATIVA_LMR by ID_NORM_LMR, ID_NORM_LMR_PREC and
//     ID_NORM_LMR_FUTURO): RiferimentoNormativo and FilePDF, FilePDFPrec,
//     FilePDFFuturo
// The values are those the list's composed statement gives (the note of
// the substance whole: no "distinct" needs it cut to a fixed length).
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class MemTable;

class LimitListDetails {
 public:
  // The columns, in the order of their fields.
  static const QStringList &SubstanceColumns();
  static const QStringList &PlantProductColumns();

  // Reads the three tables unless they are read already; VekError with the
  // engine's message when a statement fails (nothing is kept then).
  void load(const QString &connectionName);
  // Forgets what was read (a new connection may be another archive).
  void clear();
  bool isLoaded() const { return loaded_; }
  // Every substance's code, in the order the list's grid shows substances:
  // by decoded name as grids order texts (no name first), equal names by
  // code without regard to case, as the list's statement orders them.
  QStringList substanceCodesByName() const;

  // The statements.
  static QStringList SubstanceStatement();
  static QStringList PlantProductStatement();
  static QStringList RegulationStatement();

 private:
  friend void AddLimitListDetailFields(MemTable &, const std::shared_ptr<LimitListDetails> &);
  static QString codeKey(const QString &code);

  bool loaded_ = false;
  QHash<QString, QList<QVariant>> substances_;  // upper-case code -> values
  QStringList codes_;                           // as the archive writes them
  mutable QStringList codesByName_;
  QHash<int, QList<QVariant>> plantProducts_;
  QHash<int, QPair<QVariant, QVariant>> regulations_;  // DESCRIZIONE, NOMEFILE
};

// Adds to the limit list the fields that come from the details, as fields
// calculated when each row loads (the details must be loaded first).
void AddLimitListDetailFields(MemTable &qLmr, const std::shared_ptr<LimitListDetails> &details);
