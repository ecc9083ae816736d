#pragma once
// The principal growth stages of the BBCH scale, as a treatment records
// them: the two-digit code of the stage's start ("00" .. "90") and its
// Italian description. The secondary stage, when the user knows it, goes in
// the free text beside.
#include <QList>
#include <QString>

struct BbchStage {
  QString code;
  QString description;
};

const QList<BbchStage> &BbchPrincipalStages();
// Two digits: a principal stage ("60") or a secondary one ("65").
bool IsBbchCode(const QString &code);
// The description of a code's principal stage, empty for a code that is
// not two digits.
QString BbchDescription(const QString &code);
// "61 - Fioritura" style text of a code, or the code alone when unknown.
QString BbchText(const QString &code);
