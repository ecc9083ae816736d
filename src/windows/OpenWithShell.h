#pragma once
// Opening a document or a web address with the desktop, for every action
// of the user that opens one (labels, catalogues, regulation documents,
// web pages, the rules' documents, links in grids): when nothing on the
// machine can open it, the user is told so in one way everywhere, the
// error box "Errore nell'apertura del file.", instead of nothing happening.
#include <QString>

// "Errore nell'apertura del file."
QString OpenFileErrorText();

// ShellOpen of the target; false, after the error box, when it could not
// be opened.
bool OpenWithShell(const QString &target);
