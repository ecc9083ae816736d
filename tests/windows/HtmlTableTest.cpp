#include <gtest/gtest.h>

#include "Common/MemTable.h"
#include "windows/HtmlTable.h"

namespace {

// CODICE (label "Codice"), an integer, a float, a hidden note and, when
// asked, FONT_COLOR.
std::unique_ptr<MemTable> makeTable(bool withColour) {
  auto table = std::make_unique<MemTable>("tmpHtml");
  table->addField("CODICE", FieldType::String, 10)->setDisplayLabel("Codice");
  table->addField("QTA", FieldType::Integer);
  table->addField("DOSE", FieldType::Float);
  table->addField("NOTE", FieldType::String, 20)->setVisible(false);
  if (withColour) table->addField("FONT_COLOR", FieldType::String, 1)->setVisible(false);
  table->open();
  return table;
}

}  // namespace

TEST(DataSetToHtmlTable, EmptyDataSetGivesNothing) {
  auto table = makeTable(false);
  EXPECT_TRUE(DataSetToHtmlTable(*table, "Frasi H ", "h5", "PrVEK").isEmpty());
}

TEST(DataSetToHtmlTable, HeadingHeaderAndItalianNumbers) {
  auto table = makeTable(false);
  table->appendRow({"H302", 1234, 1234.5, "nascosta"});
  table->appendRow({QVariant(), QVariant(), QVariant(), QVariant()});
  const QStringList lines =
      DataSetToHtmlTable(*table, "Frasi H PRODOTTO", "h5", " PrVEK ").split('\n');
  const QStringList expected = {"<br>",
                                "<h5 class=\"PrVEK\">Frasi H PRODOTTO</h5>",
                                "<table border=\"1\">",
                                "<tr>",
                                "<th> Codice</th>",
                                "<th> QTA</th>",
                                "<th> DOSE</th>",
                                "</tr>",
                                "<tr>",
                                "<td style=\"\">H302</td>",
                                "<td style=\"text-align: right;\">1.234</td>",
                                "<td style=\"text-align: right;\">1.234,50</td>",
                                "</tr>",
                                "<tr>",
                                "<td style=\"\"></td>",
                                "<td style=\"\"></td>",
                                "<td style=\"\"></td>",
                                "</tr>",
                                "</table>"};
  EXPECT_EQ(lines, expected);
}

TEST(DataSetToHtmlTable, NoTitleNoHeadingAndNoClassAttribute) {
  auto table = makeTable(false);
  table->appendRow({"A", 1, 1.0, ""});
  EXPECT_TRUE(DataSetToHtmlTable(*table, " ", "h5", "").startsWith("<table border=\"1\">"));
  EXPECT_TRUE(DataSetToHtmlTable(*table, "T", "h3", "").startsWith("<br>\n<h3>T</h3>\n"));
}

TEST(DataSetToHtmlTable, FontColourMarksTheRows) {
  auto table = makeTable(true);
  table->appendRow({"R1", QVariant(), QVariant(), "", "R"});
  table->appendRow({"V1", QVariant(), QVariant(), "", "V"});
  table->appendRow({"X1", 7, QVariant(), "", "X"});
  const QString html = DataSetToHtmlTable(*table, "", "h5", "");
  EXPECT_TRUE(html.contains("<td style=\"color:#FF0000;\">R1</td>"));
  EXPECT_TRUE(html.contains("<td style=\"color:#008000;\">V1</td>"));
  EXPECT_TRUE(html.contains("<td style=\"\">X1</td>"));
  EXPECT_TRUE(html.contains("<td style=\"text-align: right;\">7</td>"));
}

TEST(DataSetToHtmlTable, TextsOfTheArchiveAreEscaped) {
  auto table = makeTable(false);
  table->fieldByName("CODICE")->setDisplayLabel("Codice <H>");
  table->appendRow({"H<3&4", QVariant(), QVariant(), ""});
  const QString html = DataSetToHtmlTable(*table, "Frasi H A&B <Bio>", "h5", "");
  EXPECT_TRUE(html.contains("<h5>Frasi H A&amp;B &lt;Bio&gt;</h5>")) << html.toStdString();
  EXPECT_TRUE(html.contains("<th> Codice &lt;H&gt;</th>")) << html.toStdString();
  EXPECT_TRUE(html.contains("<td style=\"\">H&lt;3&amp;4</td>")) << html.toStdString();
}
