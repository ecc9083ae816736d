#include "windows/InfoWindowTexts.h"

#include <QRegularExpression>
#include <QStringList>

#include "Common/VEKUtils.h"

int MemoLineCount(const QString &text) {
  if (text.isEmpty()) return 0;
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  QStringList lines = text.split(lineBreak);
  if (lines.last().isEmpty()) lines.removeLast();
  return int(lines.size());
}

int NoticeClientHeight(const QString &text) {
  constexpr int kLineHeight = 15;
  constexpr int kButtonBar = 35;
  return kLineHeight * MemoLineCount(text) + kButtonBar;
}

QString ConnectingServerText(const QString &serverName) {
  return QStringLiteral("Server: ") + serverName;
}

QString WaitTitleText() {
  return QStringLiteral("Attendere...");
}

QString WaitCaptionText(const QString &caption) {
  return IsBlank(caption) ? WaitTitleText() : caption;
}

QString WaitReasonText(const QString &caption, const QString &reason) {
  if (!IsBlank(reason)) return reason;
  return IsBlank(caption) ? QStringLiteral("Elaborazione in corso...") : caption;
}

QString InfoPageHead(const QString &baseFont) {
  QString head = QStringLiteral(
      "<html><head>\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
      "<style type=\"text/css\">\n"
      "td.red { color: red; background-color: white; }\n"
      "td.green { color: green; background-color: white; }\n"
      "body { font-family: <#K_FONT_BASE>; margin-top: 0; margin-bottom: 0;"
      " padding-bottom: 15px; line-height: 18px; font-size: 0.80em; }\n"
      "h3 { color: rgb(219, 113, 0); font-size: 1.3em; font-weight: normal; }\n"
      "h5.PrVEK { background-color: rgb(187, 187, 255); }\n"
      "table { border-collapse: collapse; }\n"
      "table, td, th { border: 1px solid rgb(200, 200, 200); }\n"
      "th { background-color: rgb(219, 113, 0); color: white; }\n"
      "</style>\n"
      "</head>\n");
  head.replace(QStringLiteral("<#K_FONT_BASE>"), baseFont);
  return head;
}

QString InfoHtmlDocument(const QString &body) {
  return InfoPageHead() + QStringLiteral("<body>") + body + QStringLiteral("</body></html>");
}
