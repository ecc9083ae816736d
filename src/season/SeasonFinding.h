#pragma once
// One finding of the season check: a treatment that breaks a rule, comes
// close to it, or could not be checked because the archive lacks the data
// the rule needs. The rules are named by letter:
//   a authorisation      b dose            c number of treatments
//   d interval           e pre-harvest     f yearly quantity
//   g regional rules     h organic         i resistance
//   j residue limits
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

enum class FindingLevel { Breach, Warning, NotChecked };

// "breach", "warning", "not_checked": the names scripts read.
QString FindingLevelName(FindingLevel level);
// "Violazione", "Avviso", "Non verificato": the words a person reads.
QString FindingLevelText(FindingLevel level);

// Where a rule comes from, shown beside its message.
enum class FindingSource { Label, RegionalRules, ResidueLimits, Resistance };
QString FindingSourceText(FindingSource source);

struct SeasonFinding {
  qint64 treatmentId = 0;   // 0: the treatment being proposed, not stored yet
  int treatmentIndex = -1;  // its place in the checked season
  QString parcel;
  QDate treatmentDate;
  QString product;
  QString registrationNumber;
  QChar rule;  // 'a' .. 'j'
  FindingLevel level = FindingLevel::Breach;
  FindingSource source = FindingSource::Label;
  QString message;  // Italian, with the values compared
};

using SeasonFindings = QList<SeasonFinding>;

// The message of a rule that lacks the data it needs.
QString NotCheckedMessage(const QString &missing);

// Breach 3, warning 2, not checked 1: the worse, the larger.
int FindingSeverity(FindingLevel level);

// The worst level among the findings of one treatment (none: nullopt-like
// false in the pair's first member).
struct WorstLevel {
  bool any = false;
  FindingLevel level = FindingLevel::NotChecked;
};
WorstLevel WorstLevelOf(const SeasonFindings &findings, int treatmentIndex);
bool HasBreach(const SeasonFindings &findings);
