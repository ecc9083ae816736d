#pragma once
// The fertiliser filter as data: the state of the filter controls goes in;
// the statement of the fertiliser list qFert, its descriptions and the
// conditions that choose the title groups of the titles table come out.
// Every statement has a condition of its own (fp.NON_VIS <> 1), so an empty
// filter lists every visible fertiliser, with an empty status text.
#include <QString>
#include <QStringList>

#include "data/PageFilter.h"
#include "fertilisers/FertiliserFilterState.h"

struct FertiliserFilterResult {
  PageFilter filter;
  // FFiltroFertTitoli: the conditions on the fertilisers whose title groups
  // become columns of the titles table: all the conditions of the list, so
  // that the columns are the groups of the listed fertilisers (see
  // TitleGroupsStatement).
  QStringList titleConditions;
  QStringList statement;

  QString statusText() const;
};

class FertiliserFilterComposer {
 public:
  FertiliserFilterComposer();
  explicit FertiliserFilterComposer(QStringList listTemplate);

  FertiliserFilterResult compose(const FertiliserFilterState &state) const;

 private:
  QStringList listTemplate_;
};

// The error text of a filter that found no fertiliser, with the status
// text of the filter.
QString NoFertiliserFoundMessage(const QString &statusText);
