#pragma once
// Page controls used as wizards: the code switches their pages, the user
// sees no tabs.
class QTabWidget;

// Flat look, every page made active in turn, tabs hidden. Afterwards the
// last page is active; callers set the page they want.
void HideTabs(QTabWidget *pageControl);

// Every tab stays in sight, never behind scroll arrows: where the tabs do
// not fit, their captions are cut with "…"; each tab's tooltip gives its
// whole caption. For the tabs the control has when called.
void KeepTabsInSight(QTabWidget *pageControl);

class QWidget;
class QString;
// The page of a data page control by its object name; created (with the
// caption) when the control lacks it.
QWidget *DataPage(QTabWidget *pageControl, const QString &name, const QString &caption);
// Puts the content into a data page, filling it. A grid put there shows
// the errors it meets on its own (errorOccurred) as error messages.
void FillDataPage(QWidget *page, QWidget *content);

class QLayout;
// The page "Scheda" of an archive page: the narrow list at the left of a
// splitter; at its right the detail panel, holding the sheet's fields and
// texts (detailLeft) beside the summary panel.
void LayOutSheetPage(QWidget *page, QWidget *list, QWidget *detail, QLayout *detailLeft,
                     QWidget *summary);
