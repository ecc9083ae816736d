#include "windows/HtmlTable.h"

#include "Common/MemTable.h"
#include "Common/NumberText.h"
#include "Common/VEKUtils.h"
#include "windows/HtmlText.h"

namespace {

const QString kQuote = QStringLiteral("\"");

bool isFloat(FieldType type) {
  return type == FieldType::Float;
}
bool isInteger(FieldType type) {
  return type == FieldType::Integer;
}

}  // namespace

void THtmlTab::AddVisibleFields() {
  for (int i = 0; i < dataSet_.fieldCount(); ++i) {
    Field *field = dataSet_.field(i);
    if (field->isVisible()) Items.push_back({field});
  }
}

QString THtmlTab::titleLine() const {
  QString classAttribute;
  if (!IsBlank(TitleClass))
    classAttribute = QStringLiteral(" class=") + kQuote + TitleClass.trimmed() + kQuote;
  return QStringLiteral("<") + TitleTag + classAttribute + QStringLiteral(">") + HtmlText(Title) +
         QStringLiteral("</") + TitleTag + QStringLiteral(">");
}

QString THtmlTab::rowColourStyle(int record) const {
  const int colourField = dataSet_.fieldIndex(QStringLiteral("FONT_COLOR"));
  if (colourField < 0) return QString();
  const QString colour = dataSet_.recordValue(record, colourField).toString();
  if (colour == QLatin1String("R")) return QStringLiteral("color:#FF0000;");
  if (colour == QLatin1String("V")) return QStringLiteral("color:#008000;");
  return QString();
}

QString THtmlTab::cellLine(const Field &field, int record, const QString &colourStyle) const {
  const QVariant value = dataSet_.recordValue(record, field.index());
  QString text;
  QString style;
  if (!value.isNull() && isFloat(field.type())) {
    text = FormatNumber(QStringLiteral("#,0.00"), value.toDouble());
    style = QStringLiteral("text-align: right;");
  } else if (!value.isNull() && isInteger(field.type())) {
    text = FormatNumber(QStringLiteral("#,0"), value.toDouble());
    style = QStringLiteral("text-align: right;");
  } else if (!value.isNull()) {
    text = HtmlText(field.textOf(value));
  }
  style += colourStyle;
  return QStringLiteral("<td style=") + kQuote + style + kQuote + QStringLiteral(">") + text +
         QStringLiteral("</td>");
}

QStringList THtmlTab::Html() const {
  QStringList lines;
  if (dataSet_.isEmpty()) return lines;
  if (!IsBlank(Title)) {
    lines << QStringLiteral("<br>") << titleLine();
  }
  lines << QStringLiteral("<table border=\"1\">") << QStringLiteral("<tr>");
  for (const THtmlItem &item : Items)
    lines << QStringLiteral("<th> ") + HtmlText(item.field->displayLabel()) +
                 QStringLiteral("</th>");
  lines << QStringLiteral("</tr>");
  for (int record = 0; record < dataSet_.recordCount(); ++record) {
    const QString colourStyle = rowColourStyle(record);
    lines << QStringLiteral("<tr>");
    for (const THtmlItem &item : Items) lines << cellLine(*item.field, record, colourStyle);
    lines << QStringLiteral("</tr>");
  }
  lines << QStringLiteral("</table>");
  return lines;
}

QString DataSetToHtmlTable(const MemTable &dataSet, const QString &title, const QString &titleTag,
                           const QString &titleClass) {
  if (dataSet.isEmpty()) return QString();
  THtmlTab table(dataSet);
  table.Title = title;
  table.TitleTag = titleTag;
  table.TitleClass = titleClass;
  table.AddVisibleFields();
  return table.Html().join(QStringLiteral("\n"));
}
