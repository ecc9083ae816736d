#pragma once
// The statements of the treatment assistant, composed in the server
// dialect as lines. Product codes go in only through QuotedStr, crop keys
// as numbers, dates as QuotedXsDate literals.
#include <QDate>
#include <QString>
#include <QStringList>

// The dose units the assistant offers (qUmDosiAss).
QStringList UmDosiAssStatement();

// The base text of qAvvAss, kept and restored before each composition.
QStringList AvvAssBaseStatement();
// The adversities against which the product has a label dose on the crop
// or a group above it (LoadAvversitaAss), not expired after the treatment
// day when there is one, by name.
QStringList AvvAssStatement(const QString &productCode, int cropId, const QDate &treatmentDay);

// The adversities against which any product has a label dose on the crop
// or a group above it, not expired after the day when there is one
// ("Cosa posso usare?").
QStringList AvvColturaStatement(int cropId, const QDate &day);

// The pre-harvest intervals of the product's authorised uses on the crop
// or a group above it (GetISProdotto). The first row is the one that
// counts, so the rows come in a fixed order: the deepest plant-product
// level first (the crop's own registration before its group's), then the
// longest open-field interval, then the longest greenhouse value.
QStringList IsProdottoStatement(const QString &productCode, int cropId);
