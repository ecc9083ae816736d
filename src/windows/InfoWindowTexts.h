#pragma once
// Texts and sizes of the small information windows: the notice, the wait
// dialog and the HTML information window.
#include <QString>

// Number of lines of a memo text: line breaks (CR LF, LF or CR) separate
// lines; a final line break does not start another one; an empty text has
// no line.
int MemoLineCount(const QString &text);

// Client height of the notice window: 15 pixels per line of the notice text
// plus the 35-pixel button bar.
int NoticeClientHeight(const QString &text);

// The connecting window's server line: "Server: " followed by the name.
QString ConnectingServerText(const QString &serverName);

// Wait dialog: the window caption is the caption, or "Attendere..." when it
// is blank; the reason is the reason, else "Elaborazione in corso..." when
// the caption is blank too, else the caption.
QString WaitTitleText();
QString WaitCaptionText(const QString &caption);
QString WaitReasonText(const QString &caption, const QString &reason);

// Page head of the HTML information window: the style sheet of tables,
// headings and coloured cells, with the base font in place.
QString InfoPageHead(const QString &baseFont = QStringLiteral("Segoe UI"));
// The whole document: page head, "<body>", the body text, "</body></html>".
QString InfoHtmlDocument(const QString &body);
