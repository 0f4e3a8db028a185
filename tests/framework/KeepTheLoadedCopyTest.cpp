// On the real disk: a save after a load that did not come from the main file keeps the copy that
// loaded as the old file and the unreadable main file aside; a main file from a newer build (a
// record with a member this build does not know) survives any number of saves.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/nrbf/Records.h"
#include "framework/saves/DataMainFile.h"
#include "framework/saves/DataMainManager.h"
#include "support/SaveFolder.h"

using namespace zonehold;
using testing_support::SaveFolder;
using K = DataMainPeremen;

namespace {

std::vector<uint8_t> MainFile(int gems, bool newerBuild = false) {
  std::vector<std::pair<K, DataMainStored>> entries = {{K::Meta_Gem, *DataMain::Accept(K::Meta_Gem, int32_t{gems})}};
  auto shape = engine::nrbf::RecordShape<DataMainStored>("DataMainManager+ST", true)
                   .Field("v", &DataMainStored::v)
                   .Field("s", &DataMainStored::s);
  if (newerBuild) shape.Field("addedLater", &DataMainStored::s);
  return engine::nrbf::WriteDictionary<K, DataMainStored>("DataMainPeremen", shape, entries);
}

int Gems(const std::vector<uint8_t>& b) {
  auto t = ReadDataMainFile(b);
  return std::get<int32_t>(t->at(K::Meta_Gem).v);
}

}  // namespace

TEST(KeepTheLoadedCopy, TheNextSavesKeepWhatLoadedAndWhatCouldNotBeRead) {
  struct Case {
    const char* what;
    std::vector<uint8_t> main;
    std::optional<std::vector<uint8_t>> old;
    int loads;
  };
  std::vector<uint8_t> truncated = MainFile(7);
  truncated.resize(truncated.size() / 2);
  const Case cases[] = {
      {"a truncated main file beside a good old one", truncated, MainFile(1), 1},
      {"a newer build's main file beside a good old one", MainFile(7, true), MainFile(1), 1},
      {"a newer build's main file alone", MainFile(7, true), std::nullopt, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveFolder folder;
    folder.Put("DataMain.bin", c.main);
    if (c.old) folder.Put("DataMain_old.bin", *c.old);
    engine::LogCapture log;
    DataMainManager store;
    store.InstallBindings(folder.container);
    EXPECT_EQ(store.Get<int32_t>(K::Meta_Gem), c.loads);
    store.SetDataMain(K::Meta_Gem, int32_t{10}, true);
    if (c.old) {
      EXPECT_EQ(Gems(folder.Bytes("DataMain_old.bin")), 1) << "the copy that loaded is the old file";
    }
    store.SetDataMain(K::Meta_Gem, int32_t{11}, true);
    EXPECT_EQ(Gems(folder.Bytes("DataMain.bin")), 11);
    EXPECT_EQ(Gems(folder.Bytes("DataMain_old.bin")), 10);
    EXPECT_EQ(folder.Bytes("DataMain.bad"), c.main) << "the unreadable main file is kept aside";
  }
}
