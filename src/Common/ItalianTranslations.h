#pragma once
// Qt's own texts in Italian: the standard buttons of message boxes, the
// file dialogs, the print preview's controls and the calendar of date boxes,
// like the rest of the interface. The programs call this once, at start.
#include <QString>

class QCoreApplication;
class QTranslator;

// Loads Qt's Italian translation (qtbase_it, from Qt's translations folder)
// into the application and makes Italian the default locale, so calendars
// name months and days in Italian. The translator installed (owned by the
// application), or null when the translation file is missing (the texts
// then stay in English; nothing else changes).
QTranslator *InstallItalianTranslations(QCoreApplication &app);
