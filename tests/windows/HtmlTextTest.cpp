#include <gtest/gtest.h>

#include "windows/HtmlText.h"

TEST(HtmlText, MarkupCharactersAreEscapedAndLineBreaksKept) {
  const struct {
    const char *text, *html;
  } cases[] = {
      {"", ""},
      {"Rame < 4 kg/ha & non in fioritura", "Rame &lt; 4 kg/ha &amp; non in fioritura"},
      {"<b>nota</b>", "&lt;b&gt;nota&lt;/b&gt;"},
      {"\"Bio\" 'SB'", "&quot;Bio&quot; 'SB'"},
      {"riga 1\r\nriga 2\nriga 3\rriga 4", "riga 1<br>riga 2<br>riga 3<br>riga 4"},
      {"Avversità", "Avversità"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(HtmlText(QString::fromUtf8(c.text)), QString::fromUtf8(c.html)) << c.text;
}
