#pragma once
// Text from the archive (names, notes, descriptions) as it goes into an
// HTML page of the information window. Every value read from the archive
// or typed by the user passes through here before it is placed between
// tags, so that a note holding "<" or "&" shows as written instead of
// being read as markup.
#include <QString>

// The characters HTML gives a meaning to ("<", ">", "&", the quotes)
// escaped, and the line breaks of the text ("\r\n", "\n", "\r") written
// "<br>".
QString HtmlText(const QString &text);
