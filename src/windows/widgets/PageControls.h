#pragma once
// Page controls used as wizards: the code switches their pages, the user
// sees no tabs.
class QTabWidget;

// Flat look, every page made active in turn, tabs hidden. Afterwards the
// last page is active; callers set the page they want.
void HideTabs(QTabWidget *pageControl);
