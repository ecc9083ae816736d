#pragma once
// The statements of the titles table of the fertiliser page: every value
// of every fertiliser that the page reads once while the archive is open,
// the title groups and their values for the conditions of one filter (what
// the titles built in memory agree with), and the detail of one group of
// one fertiliser (TfrmDettTitolo).
#include <QList>
#include <QStringList>

// The value of each (fertiliser, group) of the main titles, meso and micro
// elements, with the group's name (groups of FERT_TIT_RAGGR1 with a key
// above 0 only) and the rank of its table (1 main titles, 2 meso, 3 micro
// elements), by fertiliser, group and rank: the first row of a pair is the
// one that counts.
QStringList AllTitleValuesStatement();

// The title groups (ID_FERT_TIT_RAGGR1, DESCRIZIONE) that the main titles,
// meso and micro elements of the fertilisers give, one row each, by
// ascending group key. The fertilisers: "select fp.ID_FERT_PROD from
// FERT_PROD fp left join FERT_TIPO ft on ... where 1 = 1" and " and "
// followed by each condition.
QStringList TitleGroupsStatement(const QStringList &conditions);

// The value of each (fertiliser, group) of the three tables for the groups,
// with the rank of its table (1 main titles, 2 meso, 3 micro elements), by
// fertiliser, group and rank: the first row of a pair is the one that
// counts. No group gives the list "('')".
QStringList TitleValuesStatement(const QList<int> &groups);

// The main titles, micro and meso elements of one fertiliser in one group,
// as the detail window lists them.
QStringList TitleDetailStatement(int fertiliserId, int groupId);
