#pragma once
// The demo archive beside the programs (rodavu.db, restored by the setup
// tool), opened by the shared data module as the client opens it: embedded
// engine, database functions, dialect adapter, codec of the demo
// installation, name lists of consultation mode 0. One per test program;
// null when the archive is missing (the tests then skip).
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "Common/InstallConfig.h"
#include "data/Database.h"
#include "data/TDM.h"
#include "support/TestSupport.h"

namespace vektest {

class DemoDataModule {
 public:
  // The demo installation and the dialect adapter are installed again on
  // every call: other tests of the program install their own.
  static DemoDataModule *instance() {
    static std::unique_ptr<DemoDataModule> archive = open();
    if (archive) {
      archive->config_.apply();
      Database::installQueryTranslator();
    }
    return archive.get();
  }

  TDM &dm() { return *dm_; }
  QString connectionName() const { return dm_->ConnectionName(); }

 private:
  static std::unique_ptr<DemoDataModule> open() {
    const QString folder = binDir();
    if (!QFileInfo::exists(folder + QStringLiteral("/rodavu.db"))) return nullptr;
    auto archive = std::unique_ptr<DemoDataModule>(new DemoDataModule);
    archive->config_ = InstallConfig::load(sourceDir() + QStringLiteral("/config/vekinstall.conf"));
    archive->config_.apply();
    archive->dm_ = std::make_unique<TDM>(archive->settings_.filePath(QStringLiteral("vek.ini")),
                                         uniqueConnectionName(QStringLiteral("demo")));
    archive->dm_->ProgramFolder = folder;
    archive->dm_->ConnectAndOpen();
    archive->dm_->RebuildLookupLists(0);
    return archive;
  }
  DemoDataModule() = default;

  InstallConfig config_;
  QTemporaryDir settings_;
  std::unique_ptr<TDM> dm_;
};

}  // namespace vektest

#define VEKTEST_REQUIRE_DEMO(archive)                                     \
  vektest::DemoDataModule *archive = vektest::DemoDataModule::instance(); \
  if (!archive) GTEST_SKIP() << "no demo archive in " << vektest::binDir().toStdString()
