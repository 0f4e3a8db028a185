// Our reader and writer against files made by the runtime's own formatter (golden/Generator.cs),
// through the game's own records, stored layouts and store codecs.
// Set ZH_NRBF_OUT_DIR to a folder to keep what our writer made, for the generator's verify mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <fstream>

#include "SaveRecords.h"
#include "engine/nrbf/Stream.h"
#include "engine/nrbf/StreamCheck.h"
#include "framework/saves/DataMainFile.h"
#include "framework/saves/RecordFile.h"

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

void KeepForVerify(const std::string& name, const std::vector<uint8_t>& bytes) {
  const char* dir = std::getenv("ZH_NRBF_OUT_DIR");
  if (!dir) return;
  std::ofstream(std::string(dir) + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads the fixture to `expected`, and writes `expected` to the fixture's bytes.
template <class T>
void ExpectListFixture(const char* file, const RecordShape<T>& shape, const std::vector<T>& expected,
                       int32_t capacity = 0) {
  SCOPED_TRACE(file);
  std::vector<uint8_t> golden = Golden(file);
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(ReadList(shape, golden), expected);
  std::vector<uint8_t> ours = WriteList(shape, expected, capacity);
  EXPECT_EQ(FirstDifference(ours, golden), "") << "our bytes differ from the runtime's";
  // A store's file carries its check after the end record: the runtime's formatter must read it
  // as it stands (the generator's verify), so that is what is kept for it.
  std::vector<uint8_t> checked = ours;
  AppendStreamCheck(checked);
  KeepForVerify(file, checked);
  if constexpr (requires { T::Shape(); }) {
    // The codec the game's stores load and save with.
    auto codec = zonehold::RecordListCodec<T>();
    std::optional<std::vector<T>> loaded = codec.read(golden);
    ASSERT_TRUE(loaded.has_value()) << "the store cannot read the runtime's file";
    EXPECT_EQ(*loaded, expected);
    EXPECT_EQ(codec.checkFault(golden), "") << "a file without a check reads as it stands";
    EXPECT_EQ(codec.read(checked), expected);
    EXPECT_EQ(codec.checkFault(checked), "");
    if (capacity == 0) {
      std::vector<uint8_t> written = codec.write(expected);
      EXPECT_EQ(written, checked) << "the store writes the runtime's stream, then its check";
      CheckedStream split = SplitStreamCheck(written);
      EXPECT_EQ(split.check, CheckedStream::Check::Holds);
      EXPECT_EQ(FirstDifference(std::vector<uint8_t>(split.stream.begin(), split.stream.end()), golden), "")
          << "the store writes other bytes up to the end record";
    }
  }
}

using MainData = std::vector<std::pair<DataMainPeremen, ST>>;

void ExpectDictionaryFixture(const char* file, const MainData& expected) {
  SCOPED_TRACE(file);
  std::vector<uint8_t> golden = Golden(file);
  ASSERT_FALSE(golden.empty());
  auto read = ReadDictionary<DataMainPeremen, ST>("DataMainPeremen", StShape(), golden);
  EXPECT_EQ(read, expected);
  std::vector<uint8_t> ours = WriteDictionary("DataMainPeremen", StShape(), expected);
  EXPECT_EQ(FirstDifference(ours, golden), "") << "our bytes differ from the runtime's";
  // The store's file carries its check after the end record; the runtime must read it as it stands.
  std::vector<uint8_t> checked = ours;
  AppendStreamCheck(checked);
  KeepForVerify(file, checked);

  // The main data store's own codec; it keeps the table by key, and writes it in key order.
  const zonehold::SaveCodec<zonehold::DataMainTable> codec = zonehold::DataMainFileCodec();
  const zonehold::DataMainTable want(expected.begin(), expected.end());
  std::optional<zonehold::DataMainTable> table = codec.read(golden);
  ASSERT_TRUE(table.has_value()) << "the store cannot read the runtime's file";
  EXPECT_EQ(*table, want);
  EXPECT_EQ(codec.checkFault(golden), "") << "a file without a check reads as it stands";
  EXPECT_EQ(codec.read(checked), want);
  EXPECT_EQ(codec.checkFault(checked), "");
  bool keyOrder = std::is_sorted(expected.begin(), expected.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
  if (keyOrder) {
    std::vector<uint8_t> written = codec.write(*table);
    EXPECT_EQ(written, checked) << "the store writes the runtime's stream, then its check";
    CheckedStream split = SplitStreamCheck(written);
    EXPECT_EQ(split.check, CheckedStream::Check::Holds);
    EXPECT_EQ(FirstDifference(std::vector<uint8_t>(split.stream.begin(), split.stream.end()), golden), "")
        << "the store writes other bytes up to the end record";
  }
}

}  // namespace

TEST(GoldenFiles, MainDataTableWithEveryValueKindAndANull) {
  ExpectDictionaryFixture("DataMain.bin", {
      {DataMainPeremen::nLevel, {int32_t{7}, 4660}},
      {DataMainPeremen::isTutorialNeed, {false, 0}},
      {DataMainPeremen::Meta_namePL, {std::string("Kestrel"), -2}},
      {DataMainPeremen::countGameRes_Wood_float, {70.5f, 0}},
      {DataMainPeremen::countCoinLong, {int64_t{1234567890123}, 0}},
      {DataMainPeremen::GAME_numberArena, {std::monostate{}, 0}},
      {DataMainPeremen::BUF_Enemy_name, {std::string("Kestrel"), 31}},  // a second use of one text
  });
  ExpectDictionaryFixture("DataMainInKeyOrder.bin", {
      {DataMainPeremen::nLevel, {int32_t{7}, 4660}},
      {DataMainPeremen::countCoinLong, {int64_t{1234567890123}, 0}},
      {DataMainPeremen::isTutorialNeed, {false, 0}},
      {DataMainPeremen::countGameRes_Wood_float, {70.5f, 0}},
      {DataMainPeremen::Meta_namePL, {std::string("Kestrel"), -2}},
      {DataMainPeremen::BUF_Enemy_name, {std::string("Kestrel"), 31}},
      {DataMainPeremen::GAME_numberArena, {std::monostate{}, 0}},
  });
  ExpectDictionaryFixture("DataMainEmpty.bin", {});
}

TEST(GoldenFiles, EveryRecordListOfTheSaveFiles) {
  ExpectListFixture("CardSave.bin", CardShape(),
                    {{TypeCard::Sklad},
                     {TypeCard::Tower, 3, 17, 1, 1, 2},
                     {TypeCard::Barrack, 2, 0, 4, 5, 0},
                     {TypeCard::Beacon}},
                    8);  // four records in a list made with room for eight
  ExpectListFixture("HeroSave.bin", HeroShape(),
                    {{TypeHero::Simple_Sword}, {TypeHero::Simple_Archer}, {TypeHero::Epic_Sword, 3},
                     {TypeHero::Epic_Archer}});
  ExpectListFixture("HouseSave.bin", HouseShape(),
                    {{TypeHouse::Base}, {TypeHouse::Sklad}, {TypeHouse::Tower}, {TypeHouse::Barrack},
                     {TypeHouse::Beacon}});
  ExpectListFixture("ResSave.bin", ResShape(),
                    {{TypeRes::Wood}, {TypeRes::Stone}, {TypeRes::Food}, {TypeRes::Gold}, {TypeRes::Silk}});
  ExpectListFixture("ArenaSave.bin", ArenaShape(), {{1, true, true, 120, 9}, {2, true, false, 35, 2}, {3}});
  ExpectListFixture("ChestPlaceSave.bin", ChestShape(),
                    {{0, true, 2, StatusChest::processOpen, 638412345678901234},
                     {1},
                     {2, true, 1, StatusChest::closed, 0},
                     {3}});
  ExpectListFixture("LiderSave.bin", LiderShape(),
                    {{false, 4, "NightOwl", 480}, {false, 0, "Грифон", 311}, {false, 2, "NightOwl", 196},
                     {false, 1, "", 0}});
  ExpectListFixture("LiderSaveEmpty.bin", LiderShape(), {});
}

// Every primitive kind, boxed values, arrays of primitives, strings and objects with null runs,
// shared strings and a record referred to twice: read through the object model, then written back.
TEST(GoldenFiles, EveryPrimitiveKindAndArrayThroughTheObjectModel) {
  std::vector<uint8_t> golden = Golden("AllKinds.bin");
  Document doc = Read(golden);
  ASSERT_EQ(doc.Root().kind(), Value::Kind::Object);
  NodeId root = doc.Root().index();
  EXPECT_EQ(doc.Type(doc.TypeOf(root)).name, "AllKinds");
  auto f = [&](const char* name) {
    const Value* v = doc.Field(root, name);
    EXPECT_NE(v, nullptr) << name;
    return v ? *v : Value();
  };
  EXPECT_EQ(f("b"), Value::Bool(true));
  EXPECT_EQ(f("u8"), Value::Byte(200));
  EXPECT_EQ(f("c"), Value::Char(u'Ж'));
  EXPECT_EQ(doc.Text(f("d").index()), "12.345");
  EXPECT_EQ(f("f64"), Value::Double(-2.5e-3));
  EXPECT_EQ(f("i16"), Value::Int16(-12345));
  EXPECT_EQ(f("i32"), Value::Int32(-123456789));
  EXPECT_EQ(f("i64"), Value::Int64(-1234567890123456789LL));
  EXPECT_EQ(f("i8"), Value::SByte(-100));
  EXPECT_EQ(f("f32"), Value::Single(3.25f));
  EXPECT_EQ(f("span"), Value::TimeSpan(123456789));
  EXPECT_EQ(f("when"), Value::DateTime(638000000000000000ULL | (1ULL << 62)));  // kind: UTC
  EXPECT_EQ(f("u16"), Value::UInt16(65000));
  EXPECT_EQ(f("u32"), Value::UInt32(4000000000u));
  EXPECT_EQ(f("u64"), Value::UInt64(18000000000000000000ULL));
  EXPECT_EQ(doc.Text(f("text")), "zonehold");
  EXPECT_EQ(doc.Text(f("same")), "zonehold");
  EXPECT_TRUE(f("none").IsNull());
  EXPECT_EQ(f("boxed"), Value::Int32(42));

  Value ints = f("ints");
  ASSERT_EQ(ints.kind(), Value::Kind::Array);
  EXPECT_EQ(std::vector<Value>(doc.Items(ints.index()).begin(), doc.Items(ints.index()).end()),
            (std::vector<Value>{Value::Int32(1), Value::Int32(-2), Value::Int32(3)}));
  Value texts = f("texts");
  ASSERT_EQ(doc.Length(texts.index()), 4u);
  auto t = doc.Items(texts.index());
  EXPECT_EQ(doc.Text(t[0]), "a");
  EXPECT_TRUE(t[1].IsNull() && t[2].IsNull());
  EXPECT_EQ(doc.Text(t[3]), "zonehold");
  Value things = f("things");
  auto th = doc.Items(things.index());
  ASSERT_EQ(th.size(), 6u);
  EXPECT_EQ(th[0], Value::Int64(7));
  EXPECT_EQ(doc.Text(th[1]), "b");
  EXPECT_TRUE(th[2].IsNull() && th[3].IsNull() && th[4].IsNull());
  EXPECT_EQ(th[5], Value::Single(1.5f));
  EXPECT_EQ(f("child"), f("again")) << "one record referred to twice stays one record";

  std::vector<uint8_t> ours = Write(doc);
  KeepForVerify("AllKinds.bin", ours);
  EXPECT_EQ(FirstDifference(ours, golden), "");
}

// Records built by hand, not read: the writer's ids for strings met again after other strings,
// and a root that is an array.
TEST(GoldenFiles, BuiltDocumentsReadBackToThemselves) {
  Document doc;
  TypeId person = doc.AddType({"Person", std::string(kGameLibrary),
                               {{"a", MemberType::String()}, {"b", MemberType::String()},
                                {"next", MemberType::Game("Person")}}});
  NodeId one = doc.NewObject(person), two = doc.NewObject(person);
  doc.Set(one, 0, doc.NewString("x"));
  doc.Set(one, 1, doc.NewString("y"));
  doc.Set(one, 2, Value::OfNode(Value::Kind::Object, two));
  doc.Set(two, 0, doc.NewString("y"));
  doc.Set(two, 1, doc.NewString("x"));
  NodeId arr = doc.NewArray(MemberType::AnyObject(), 300);
  doc.Set(arr, 0, Value::OfNode(Value::Kind::Object, one));
  doc.Set(arr, 299, Value::OfNode(Value::Kind::Object, two));
  doc.SetRoot(Value::OfNode(Value::Kind::Array, arr));
  std::vector<uint8_t> bytes = Write(doc);
  Document back = Read(bytes);
  EXPECT_EQ(FirstDifference(Write(back), bytes), "");
  auto items = back.Items(back.Root().index());
  ASSERT_EQ(items.size(), 300u);
  EXPECT_EQ(items[0].kind(), Value::Kind::Object);
  EXPECT_EQ(items[299], *back.Field(items[0].index(), "next"));
  EXPECT_EQ(back.Text(*back.Field(items[299].index(), "a")), "y");
}

// Members are matched by name: a build that stores them in another order still reads, and reading
// it does not disturb the next file read with the usual order.
TEST(GoldenFiles, RecordMembersAreFoundByName) {
  const auto& reordered = ReorderedArenaShape();
  std::vector<ArenaSave> arenas = {{4, true, false, 12, 3}, {5, false, true, 0, 7}};
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(ReadList(ArenaShape(), WriteList(reordered, arenas)), arenas);
    EXPECT_EQ(ReadList(ArenaShape(), Golden("ArenaSave.bin")).size(), 3u);
  }
}
