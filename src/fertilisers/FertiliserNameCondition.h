#pragma once
// The condition of the commercial-name box of the fertiliser filter
// (BuildFiltroNomeFert): every word of the box must occur in the name, as
// typed or in a spelling variant, so that "calcio" also finds "kalkio" and
// "calcyo", "12.12" finds "12,12" and "NP-K" finds "NP K".
#include <QString>
#include <QStringList>

// The spelling variants of a word, in this order, each made from the word
// as typed when it holds the searched character (case-sensitive): k→c,
// c→k, .→, ,→. -→blank, i→y, y→i (every occurrence replaced).
QStringList FertiliserNameVariants(const QString &word);

// The text split at every blank (consecutive blanks give empty words,
// which match every name); per word "((fp.NOME_COMM like '%W%' escape
// '\')" followed by " or (fp.NOME_COMM like '%V%' escape '\')" per variant
// and ")"; the words joined with " and ". Quotes, percent signs,
// underscores, brackets and backslashes typed in a word are matched as
// text.
QString BuildFiltroNomeFert(const QString &text);
