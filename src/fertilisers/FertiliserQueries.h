#pragma once
// Design-time statements of the fertiliser page: the fertiliser list qFert
// (its tag "<#NUM_REG>" is where the registration-number column goes) and
// the statements that load the two classification trees.
#include <QString>
#include <QStringList>

inline const QString kFertNumRegTag = QStringLiteral("<#NUM_REG>");

// The template of qFert, line by line.
QStringList FertiliserListTemplate();
// What replaces "<#NUM_REG>": the registration number, "Non presente nel
// Sian" for the number '9999' of fertilisers outside the national register.
QString FertiliserNumRegColumn();

// The classifications of the "Normativa" tree (parent ID_PADRE).
QStringList NormativaClassificationStatement();
// The classifications of the "Operativa" tree (parent ID_PADRE2 as ID_PADRE).
QStringList OperativaClassificationStatement();
