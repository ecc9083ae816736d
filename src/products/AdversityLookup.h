#pragma once
// The exact-name lookup of the adversity box of the product filter: the
// visible adversities whose Italian name equals the typed text (without
// regard to case), the statement of TDM's qAvversita while it runs.
#include <QString>
#include <QStringList>

// "select a.COD_AVVERSITA, a.NOME_ITA", " from AVVERSITA a", " where 1 = 1 ",
// " and a.VISIBILE = 'S' ", the name condition when the text is not blank,
// " order by a.NOME_ITA".
QStringList AdversityByNameStatement(const QString &text);
