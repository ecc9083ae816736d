#pragma once
// The exact-name lookup of the adversity box of the product filter: the
// visible adversities whose Italian name equals the typed text (without
// regard to case), the statement of TDM's qAvversita while it runs.
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// "select a.COD_AVVERSITA, a.NOME_ITA", " from AVVERSITA a", " where 1 = 1 ",
// " and a.VISIBILE = 'S' ", the name condition when the text is not blank,
// " order by a.NOME_ITA".
QStringList AdversityByNameStatement(const QString &text);

// The same search in the mode of the discipline filter: the adversities of
// the rule crop marked for the rules ("select a.COD_AVV_COLT, a.NOME_ITA",
// " from AVVERSITA_PER_COLTURA a", " left join COLTURE_DISC cd on ",
// "   a.ID_PV = cd.ID_PV ", " where 1 = 1 ", " and cd.COD_COLT_DISC = ...",
// " and a.DISCIPLINARI = 'S' ", the name condition, " order by a.NOME_ITA").
// It reads the crop's own adversity code, COD_AVV_COLT, which is what the
// rules name: a match chooses the adversity the rule rows are filtered on.
// With a kind of intervention chosen (COD_TIPO_INT), " and a.COD_TIPO_INT =
// ..." follows the rules mark, as the search dialog narrows its list: a
// name of another kind is no match.
QStringList AdversityOfCropByNameStatement(const QString &text, const QString &cropCode,
                                           const QString &interventionKind = {});

// The search shared by the two filters: with a non-blank text, the code and
// name of the one adversity the exact-name statement finds; nothing when
// it finds none or several (the search dialog then opens). Database errors
// reach the caller.
std::optional<std::pair<QString, QString>> UniqueAdversity(const QString &text,
                                                           const QStringList &statement,
                                                           const QString &connectionName);
