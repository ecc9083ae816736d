#pragma once
// A name search of a filter: the text cut into words at each blank, every
// word to be found in the name. Each word becomes a condition of its own,
// and an engine takes only so many conditions in one statement, so a search
// takes at most kMaxNameSearchWords words; beyond that it is refused with a
// message that says so, before anything runs.
#include <QStringList>

inline constexpr int kMaxNameSearchWords = 20;

// The words of the search as typed. Two blanks in a row give an empty word;
// a second empty word would only repeat the first one's condition, so only
// the first is kept, and empty words do not count towards the limit.
// VekError with NameSearchTooLongMessage beyond the limit.
QStringList NameSearchWords(const QString &text);
QString NameSearchTooLongMessage(int words);
