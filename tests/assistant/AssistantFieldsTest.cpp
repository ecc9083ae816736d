// The 19 field flags of [ASSISTENTE]: captions, defaults, the columns each
// shows, and their way through the settings file.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Common/IniFile.h"
#include "assistant/AssistantFields.h"

TEST(AssistantFields, NineteenFlagsWithDefaultsRoundTrip) {
  ASSERT_EQ(AssistantFieldList().size(), 19u);
  EXPECT_EQ(AssistantFieldList().front().key, "FlDataTratt");
  EXPECT_EQ(AssistantFieldList().back().caption, "Tipo di Agricoltura");
  const AssistantFlags defaults = DefaultAssistantFlags();
  EXPECT_FALSE(defaults[18]);
  EXPECT_TRUE(defaults[0]);

  QTemporaryDir dir;
  const QString path = dir.filePath("vekclient.ini");
  EXPECT_EQ(ReadAssistantFlags(IniFile(path)), defaults);
  AssistantFlags changed = defaults;
  changed[0] = false;
  changed[18] = true;
  IniFile settings(path);
  ASSERT_TRUE(WriteAssistantFlags(settings, changed));
  EXPECT_EQ(ReadAssistantFlags(IniFile(path)), changed);
  EXPECT_EQ(IniFile(path).value("ASSISTENTE", "FlTipoAgr"), "1");
}

TEST(AssistantFields, EachFlagShowsItsColumns) {
  AssistantFlags flags = DefaultAssistantFlags();
  EXPECT_FALSE(AssistantColumnShown(flags, "TIPO_AGR"));
  EXPECT_TRUE(AssistantColumnShown(flags, "UM_DOSE"));
  flags[11] = false;  // FlDose
  EXPECT_EQ(AssistantFieldList()[11].key, "FlDose");
  EXPECT_FALSE(AssistantColumnShown(flags, "DOSE_HA"));
  EXPECT_FALSE(AssistantColumnShown(flags, "UM_DOSE"));
  EXPECT_TRUE(AssistantColumnShown(flags, "QUANTITA_TOT"));
}
