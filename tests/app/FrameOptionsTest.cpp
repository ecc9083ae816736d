#include <gtest/gtest.h>

#include <QDir>

#include "Common/IniFile.h"
#include "app/FrameTexts.h"
#include "app/MainOptions.h"

TEST(MainOptions, DefaultsAndStoredValues) {
  IniFile empty;
  empty.loadFromText("");
  const MainOptions defaults = ReadMainOptions(empty, false);
  EXPECT_EQ(defaults.pathArchivi, QDir::homePath() + "/VEKData/");
  EXPECT_EQ(defaults, MainOptions{});

  IniFile stored;
  stored.loadFromText(
      "[Opzioni]\nPathArchivi=D:\\Archivi VEK\\\nArchiviConsulta=1\nTipoEtic=1\n"
      "TipoConsulta=2\nFiltroAutoHide=1\nDiscDef=VEN\n");
  const MainOptions read = ReadMainOptions(stored, false);
  EXPECT_EQ(read.pathArchivi, "D:\\Archivi VEK\\");
  EXPECT_EQ(read.archiviConsulta, 1);
  EXPECT_EQ(read.tipoEtic, 1);
  EXPECT_EQ(read.tipoConsulta, 2);
  EXPECT_EQ(read.filtroAutoHide, 1);
  EXPECT_EQ(read.discDef, "VEN");

  // Cloud mode: the four groups start on item 0 whatever the file says.
  const MainOptions cloud = ReadMainOptions(stored, true);
  EXPECT_EQ(cloud.archiviConsulta, 0);
  EXPECT_EQ(cloud.tipoEtic, 0);
  EXPECT_EQ(cloud.tipoConsulta, 0);
  EXPECT_EQ(cloud.filtroAutoHide, 0);
  EXPECT_EQ(cloud.pathArchivi, "D:\\Archivi VEK\\");
  EXPECT_EQ(cloud.discDef, "VEN");
}

TEST(MainOptions, IndexesOutsideTheGroupFallBackToTheFirstItem) {
  IniFile stored;
  stored.loadFromText(
      "[Opzioni]\nArchiviConsulta=5\nTipoConsulta=3\nTipoEtic=-1\n"
      "FiltroAutoHide=abc\n");
  EXPECT_EQ(ReadMainOptions(stored, false), MainOptions{});
}

TEST(MainOptions, WrittenOptionsReadBackAndOtherSectionsStay) {
  IniFile settings;
  settings.loadFromText("[Server]\nNomeServer=PC\\RODAVU\n");
  MainOptions options;
  options.pathArchivi = "/srv/vek,dati=1/";
  options.archiviConsulta = 1;
  options.tipoConsulta = 2;
  options.discDef = "ABR";
  WriteMainOptions(settings, options);
  EXPECT_EQ(ReadMainOptions(settings, false), options);
  EXPECT_EQ(settings.value("Server", "NomeServer"), "PC\\RODAVU");
  EXPECT_EQ(settings.keys("Opzioni"), (QStringList{"ArchiviConsulta", "PathArchivi", "TipoConsulta",
                                                   "FiltroAutoHide", "DiscDef", "TipoEtic"}));
}

TEST(FrameTexts, CaptionWithTheArchiveDate) {
  EXPECT_EQ(ApplicationTitle(), "VEK banca dati agrofarmaci");
  EXPECT_EQ(MainWindowCaption(QDate(2024, 3, 5)),
            "VEK banca dati agrofarmaci e fertilizzanti - versione 2.9.9 - 05/03/2024");
  EXPECT_EQ(MainWindowCaption(QDate()),
            "VEK banca dati agrofarmaci e fertilizzanti - versione 2.9.9 - ");
}

TEST(FrameTexts, RegistrationNumberOfTheCommandLine) {
  const std::vector<std::pair<QStringList, QString>> cases = {{{}, ""},
                                                              {{"0"}, ""},
                                                              {{"abc"}, ""},
                                                              {{"  "}, ""},
                                                              {{"12345"}, "12345"},
                                                              {{" 12345 "}, "12345"},
                                                              {{"12345", "x"}, "12345"},
                                                              {{"12a"}, ""}};
  for (const auto &[args, number] : cases)
    EXPECT_EQ(RegistrationNumberArgument(args), number) << args.join(' ').toStdString();
}

TEST(FrameTexts, DisciplineDocumentsAndTutorials) {
  EXPECT_EQ(DisciplineDocumentsTarget(1, "C:\\VEKData", "https://editore.example"),
            "C:\\VEKData\\disciplinari");
  EXPECT_EQ(DisciplineDocumentsTarget(1, "/home/vek/archivi/", "https://editore.example"),
            "/home/vek/archivi/disciplinari");
  EXPECT_EQ(DisciplineDocumentsTarget(0, "/home/vek/archivi/", "https://editore.example/"),
            "https://editore.example/disciplinari-di-produzione-integrata");
  EXPECT_EQ(TutorialAddress("tsLmr", "https://vek.example"),
            "https://vek.example/downloads/TUTORIALLMR.pdf");
  EXPECT_EQ(TutorialAddress("tsOpzioni", "https://vek.example"), "");
}
