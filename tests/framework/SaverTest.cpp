// Record savers through the sample saver, and the saver host that starts them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/nrbf/Records.h"
#include "framework/saves/RecordFile.h"
#include "framework/saves/SaverManager.h"
#include "framework/saves/Test1Saver.h"
#include "support/LoggedErrors.h"
#include "support/SaveFolder.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::SaveFolder;

namespace {

// Gives the table and its begin record the same kind, so a record started from the table is found
// by the table's own kind.
Test1Table Row(TypeTest1 kind, int level) {
  Test1Table t;
  t.typeTest1 = kind;
  t.test1SaveBegin = {kind, level};
  return t;
}

// Decodes the main file straight from disk, so tests compare what was written and not what the
// saver holds in memory. The result is dereferenced at once: use it only where a readable file is
// expected.
std::vector<Test1Save> Stored(const SaveFolder& folder) {
  return *RecordListCodec<Test1Save>().read(folder.Bytes("Test1Save.bin"));
}

}  // namespace

TEST(Saver, FirstStartSavesOneBeginRecordPerTableAndLookupsFollowTableOrder) {
  SaveFolder folder(false);
  Test1Saver saver;
  saver.xxxTableS = {Row(TypeTest1::qqq, 1), Row(TypeTest1::www, 2), Row(TypeTest1::qqq, 3)};
  // Only the third row gets this name, so the lookup by qqq below shows which of the two qqq
  // tables won.
  saver.xxxTableS[2].name_Test1 = "later";
  saver.Init(folder.settings);

  EXPECT_EQ(saver.FilePath(), folder.File("Test1Save.bin"));
  EXPECT_EQ(Stored(folder), (std::vector<Test1Save>{{TypeTest1::qqq, 1}, {TypeTest1::www, 2}, {TypeTest1::qqq, 3}}));
  EXPECT_EQ(saver.Get_Table(TypeTest1::qqq).name_Test1, "later") << "a later table of a kind replaces the earlier";
  // Records resolve the other way round from tables: of the two qqq records, with levels 1 and 3,
  // the first one is returned.
  EXPECT_EQ(saver.Get_Save(TypeTest1::qqq).nLevel_Test1, 1) << "the first record of a kind";
  EXPECT_THROW(saver.Get_Table(TypeTest1::not_), std::out_of_range);
  // Caught by hand because the message is compared too, not just the exception type.
  try {
    saver.Get_Save(TypeTest1::not_);
    ADD_FAILURE() << "no record of kind not";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), kNoSaveMessage);
  }

  // Get_Save hands out a reference to the live record, so this changes the saver's state in
  // memory; the file follows with Save.
  saver.Get_Save(TypeTest1::www).nLevel_Test1 = 9;
  EXPECT_EQ(saver.xxxTableS[1].test1SaveBegin.nLevel_Test1, 2) << "play never changes a table";
  saver.Save();
  EXPECT_EQ(Stored(folder)[1].nLevel_Test1, 9);
  saver.Reset();
  // Reset both restores the begin records and writes them: the file goes from 9 back to 2 with no
  // Save call in between.
  EXPECT_EQ(Stored(folder)[1].nLevel_Test1, 2);
}

TEST(Saver, ARecordMissingFromTheFileStartsFromItsTable) {
  SaveFolder folder;
  folder.Put("Test1Save.bin", engine::nrbf::WriteList(Test1Save::Shape(), std::vector<Test1Save>{{TypeTest1::qqq, 7}}));
  Test1Saver saver;
  saver.xxxTableS = {Row(TypeTest1::qqq, 1), Row(TypeTest1::www, 2)};
  saver.Init(folder.settings);
  EXPECT_EQ(saver.Get_Save(TypeTest1::qqq).nLevel_Test1, 7);
  EXPECT_EQ(saver.Get_Save(TypeTest1::www).nLevel_Test1, 2) << "the table added after the file was written";
  // The www record was added in memory only. The file still holds the single qqq record until
  // something saves.
  EXPECT_EQ(Stored(folder).size(), 1u) << "a load writes nothing";
}

TEST(Saver, UnreadableCopiesFallBackAndAnotherRecordTypeIsRefused) {
  // Has the same member names as Test1Save but is written under another record name. Its level of
  // 50 would show up below if the copy were accepted.
  struct Other {
    int32_t typeTest1 = 100;
    int32_t nLevel_Test1 = 50;
  };
  auto otherShape = engine::nrbf::RecordShape<Other>("Test2Save")
                        .Field("typeTest1", &Other::typeTest1)
                        .Field("nLevel_Test1", &Other::nLevel_Test1);
  SaveFolder folder;
  folder.Put("Test1Save.bin", engine::nrbf::WriteList(otherShape, std::vector<Other>{{}}));
  folder.Put("Test1Save_old.bin", engine::nrbf::WriteList(Test1Save::Shape(), std::vector<Test1Save>{{TypeTest1::qqq, 4}}));
  Test1Saver saver;
  saver.xxxTableS = {Row(TypeTest1::qqq, 1)};
  engine::LogCapture log;
  saver.Init(folder.settings);
  // 4 can come only from the old copy: the refused main file holds 50 and the table starts at 1.
  EXPECT_EQ(saver.Get_Save(TypeTest1::qqq).nLevel_Test1, 4);
  EXPECT_TRUE(log.Contains("Test1Save.bin skipped", engine::LogLevel::Warning));
}

// Records of the right name whose stored members differ from ours make the copy unreadable.
TEST(Saver, OnlyTheExactStoredLayoutIsRead) {
  // Holds the members for all the layouts below; each layout writes just the ones it names, so a
  // single struct can produce every mismatch.
  struct Wide {
    TypeTest1 typeTest1 = TypeTest1::qqq;
    int32_t nLevel_Test1 = 50;
    int32_t bonus = 1;
    float nLevelAsFloat = 50;
  };
  using engine::nrbf::RecordShape;
  const RecordShape<Wide> layouts[] = {
      RecordShape<Wide>("Test1Save")  // one member more
          .Enum("typeTest1", &Wide::typeTest1, "TypeTest1")
          .Field("nLevel_Test1", &Wide::nLevel_Test1)
          .Field("bonus", &Wide::bonus),
      RecordShape<Wide>("Test1Save")  // the members in another order
          .Field("nLevel_Test1", &Wide::nLevel_Test1)
          .Enum("typeTest1", &Wide::typeTest1, "TypeTest1"),
      RecordShape<Wide>("Test1Save")  // a member of another kind
          .Enum("typeTest1", &Wide::typeTest1, "TypeTest1")
          .Field("nLevel_Test1", &Wide::nLevelAsFloat),
      RecordShape<Wide>("Test1Save", false, "OtherGame")  // another library's type of that name
          .Enum("typeTest1", &Wide::typeTest1, "TypeTest1")
          .Field("nLevel_Test1", &Wide::nLevel_Test1),
  };
  for (const auto& layout : layouts) {
    SaveFolder folder;
    folder.Put("Test1Save.bin", engine::nrbf::WriteList(layout, std::vector<Wide>{{}}));
    // The good copy sits in the new file, next in the load order. Level 6 differs from the 50 in
    // the refused main file and the 1 in the table, so the result tells which source was used.
    folder.Put("Test1Save_new.bin", engine::nrbf::WriteList(Test1Save::Shape(), std::vector<Test1Save>{{TypeTest1::qqq, 6}}));
    Test1Saver saver;
    saver.xxxTableS = {Row(TypeTest1::qqq, 1)};
    saver.Init(folder.settings);
    EXPECT_EQ(saver.Get_Save(TypeTest1::qqq).nLevel_Test1, 6);
  }
}

TEST(Saver, IsReachedThroughItsContainerAndForgottenWhenDestroyed) {
  testing_support::TestRuntime rt;
  engine::Container& c = rt.EmptyScene().container();
  EXPECT_EQ(c.TryResolve<Test1Saver>(), nullptr);
  Test1Saver* first = nullptr;
  rt.runtime.Build("A", nullptr, [&](engine::Object& o) { first = &o.AddComponent<Test1Saver>(); });
  {
    // Spans only the second build, so the error is expected from that one. The refused saver must
    // not displace the first, which is looked up again afterwards.
    testing_support::ExpectLoggedError refused("Test1Saver is already bound");  // one saver of a kind per container
    rt.runtime.Build("B", nullptr, [&](engine::Object& o) { o.AddComponent<Test1Saver>(); });
  }
  EXPECT_EQ(c.TryResolve<Test1Saver>(), first) << "bound before Init";
  first->object().Destroy();
  // The lookup comes one step after Destroy; what resolves between the two is not pinned down
  // here.
  rt.Step();
  EXPECT_EQ(c.TryResolve<Test1Saver>(), nullptr);
}

TEST(SaverManager, StartsEverySaverOnItsObjectAtInstall) {
  SaveFolder folder(false);
  testing_support::TestRuntime rt;
  rt.runtime.projectContainer().Bind(folder.settings);
  rt.EmptyScene();
  Test1Saver* saver = nullptr;
  // The saver gets its table before SaverManager is added, because installing starts the saver and
  // its first records come from the tables. No step is run afterwards: the level 3 record and the
  // file must exist as soon as Build returns.
  rt.runtime.Build("Savers", nullptr, [&](engine::Object& o) {
    saver = &o.AddComponent<Test1Saver>();
    saver->xxxTableS = {Row(TypeTest1::www, 3)};
    o.AddComponent<SaverManager>();
  });
  EXPECT_NE(rt.runtime.ActiveScene()->container().TryResolve<ISaverManager>(), nullptr);
  EXPECT_EQ(saver->Get_Save(TypeTest1::www).nLevel_Test1, 3);
  EXPECT_TRUE(folder.Exists("Test1Save.bin"));
  EXPECT_EQ(rt.runtime.ActiveScene()->container().TryResolve<Test1Saver>(), saver);
}
