// One damaged byte in the runtime's own files: every type name and member the reader relies on is
// checked whole, so a damaged copy is refused (and the next copy tried) instead of reading as an
// empty or altered table; a damaged text reads as the runtime reads it.
#include <gtest/gtest.h>

#include <algorithm>

#include "SaveRecords.h"
#include "engine/nrbf/Stream.h"
#include "engine/nrbf/Utf8.h"

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

// `bytes` with bit `mask` flipped at `offset` into occurrence `nth` of `needle` (-1: the last).
std::vector<uint8_t> Flip(std::vector<uint8_t> bytes, const std::string& needle, int nth, size_t offset,
                          uint8_t mask = 0x01) {
  std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::vector<size_t> at;
  for (size_t p = all.find(needle); p != std::string_view::npos; p = all.find(needle, p + 1)) at.push_back(p);
  if (at.empty()) throw std::logic_error("no " + needle + " in the fixture");
  size_t where = nth < 0 ? at.back() : at.at(static_cast<size_t>(nth));
  bytes.at(where + offset) ^= mask;
  return bytes;
}

std::vector<std::pair<DataMainPeremen, ST>> ReadMain(const std::vector<uint8_t>& b) {
  return ReadDictionary<DataMainPeremen, ST>("DataMainPeremen", StShape(), b);
}

const std::string kLibrary = "\x3FZonehold, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace

TEST(StrictReader, DamagedNamesInTheMainDataTableAreRefused) {
  const std::vector<uint8_t> golden = Golden("DataMain.bin");
  ASSERT_EQ(ReadMain(golden).size(), 7u);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"the pairs member's name", Flip(golden, "KeyValuePairs", 0, 3)},
      {"the pairs member's declared type", Flip(golden, "KeyValuePair`2", 0, 40)},
      {"the comparer's type", Flip(golden, "EnumEqualityComparer", -1, 2)},
      {"the pairs array's element type", Flip(golden, "KeyValuePair`2", 1, 18)},
      {"a pair's type, past its generic name", Flip(golden, "KeyValuePair`2", -1, 18)},
      {"a key's enum type", Flip(golden, "\x0F" "DataMainPeremen", -1, 5)},
      {"the library record, past its simple name", Flip(golden, kLibrary, 0, 30)},
      {"the dictionary type's library, past its simple name", Flip(golden, "Culture=neutral", 0, 2)},
      {"the hash size's member name", Flip(golden, "HashSize", 0, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(ReadMain(c.bytes), ReadError) << c.what;
    try {
      Read(c.bytes);  // a well-formed stream still, only not our table
    } catch (const ReadError& e) {
      ADD_FAILURE() << c.what << ": the stream itself reads: " << e.what();
    }
  }
}

// Three pairs of the main data table as the runtime lays them out, but for the last, whose key
// (or whole pair) is a record of a type of its own: a type judged once must not vouch for another.
std::vector<uint8_t> TableWithAnOddLastPair(bool oddKey, bool oddPair) {
  DictionaryTypes layout = DictionaryLayout("DataMainPeremen", StShape().Name(), StShape().Library());
  Document doc;
  NodeId root = doc.NewObject(doc.AddType(layout.dictionary));
  doc.Set(root, 0, Value::Int32(3));
  doc.Set(root, 1, Value::OfNode(Value::Kind::Object, doc.NewObject(doc.AddType(layout.comparer))));
  doc.Set(root, 2, Value::Int32(DictionaryBuckets(3)));
  const TypeId pairType = doc.AddType(layout.pair), keyType = doc.AddType(layout.key);
  ClassType otherPair = layout.pair;
  otherPair.members[1].name = "val";
  const TypeId oddPairType = doc.AddType(otherPair), oddKeyType = doc.AddType(EnumType("TypeCard"));
  auto bound = StShape().Bind(doc);
  NodeId pairs = doc.NewArray(MemberType::System(layout.pair.name), 3);
  for (uint32_t i = 0; i < 3; ++i) {
    const bool last = i == 2;
    NodeId pair = doc.NewObject(last && oddPair ? oddPairType : pairType);
    NodeId key = doc.NewObject(last && oddKey ? oddKeyType : keyType);
    doc.Set(key, 0, Value::Int32(static_cast<int32_t>(i)));
    doc.Set(pair, 0, Value::OfNode(Value::Kind::Object, key));
    doc.Set(pair, 1, StShape().Put(doc, bound, ST{int32_t{1}, 0}));
    doc.Set(pairs, i, Value::OfNode(Value::Kind::Object, pair));
  }
  doc.Set(root, 3, Value::OfNode(Value::Kind::Array, pairs));
  doc.SetRoot(Value::OfNode(Value::Kind::Object, root));
  return Write(doc);
}

TEST(StrictReader, EveryPairAndKeyTypeOfATableIsChecked) {
  EXPECT_EQ(ReadMain(TableWithAnOddLastPair(false, false)).size(), 3u);
  EXPECT_THROW(ReadMain(TableWithAnOddLastPair(true, false)), ReadError) << "a key of another enum";
  EXPECT_THROW(ReadMain(TableWithAnOddLastPair(false, true)), ReadError) << "a pair with other members";
}

TEST(StrictReader, ADictionaryWithoutItsPairsIsNoEmptyTable) {
  // Only a dictionary that never held anything records no pairs; it has no buckets either.
  EXPECT_TRUE(ReadMain(Golden("DataMainEmpty.bin")).empty());
  std::vector<uint8_t> renamed = Flip(Golden("DataMain.bin"), "KeyValuePairs", 0, 0, 0x20);  // "keyValuePairs"
  try {
    ReadMain(renamed);
    ADD_FAILURE() << "a table with a renamed pairs member read as a table";
  } catch (const ReadError& e) {
    EXPECT_NE(std::string(e.what()).find("other members"), std::string::npos) << e.what();
  }
}

TEST(StrictReader, DamagedNamesInRecordListsAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const std::vector<uint8_t> cards = Golden("CardSave.bin"), chests = Golden("ChestPlaceSave.bin");
  const Case cases[] = {
      {"an enum record's type", Flip(cards, "\x08TypeCard", -1, 2)},
      {"the library record", Flip(cards, kLibrary, 0, 40)},
      {"the list type's library", Flip(cards, "Culture=neutral", 0, 4)},
      {"the items' element type", Flip(cards, "\x08" "CardSave", 0, 3)},
      {"a chest status enum's type", Flip(chests, "\x0BStatusChest", -1, 4)},
  };
  for (const Case& c : cases) {
    if (std::string(c.what).find("chest") != std::string::npos)
      EXPECT_THROW(ReadList(ChestShape(), c.bytes), ReadError) << c.what;
    else
      EXPECT_THROW(ReadList(CardShape(), c.bytes), ReadError) << c.what;
  }
}

TEST(StrictReader, TextsAreDecodedAsTheRuntimeDecodesThem) {
  struct Case {
    std::string in, out;
  };
  const std::string R = "\xEF\xBF\xBD";  // U+FFFD
  const Case cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},  // é € and an emoji
      {"a\x80z", "a" + R + "z"},                                                       // a stray continuation
      {"a\xE2\x82", "a" + R},                                                          // cut short: one U+FFFD
      {"\xF0\x9F\x98z", R + "z"},
      {"\xC0\xAF", R + R},                   // overlong
      {"\xE0\x80\xAF", R + R + R},           // overlong of three
      {"\xED\xA0\x80", R + R + R},           // a surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},   // past U+10FFFF
      {"\xFF\xFE", R + R},
      {"\xC3", R},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RepairUtf8(c.in), c.out) << c.in;
    EXPECT_EQ(IsValidUtf8(c.in), c.in == c.out) << c.in;
  }
}

TEST(StrictReader, ADamagedNameLoadsDecodedAndIsWrittenBackAsValidText) {
  {
    // Latin-1 "é" in place of the "e" of the player's name.
    std::vector<uint8_t> b = Flip(Golden("DataMain.bin"), "Kestrel", 0, 1, 0x65 ^ 0xE9);
    auto table = ReadMain(b);
    const std::string repaired = "K\xEF\xBF\xBDstrel";
    EXPECT_EQ(table[2].second.v, Boxed(repaired));
    std::vector<uint8_t> again = WriteDictionary("DataMainPeremen", StShape(), table);
    EXPECT_EQ(ReadMain(again), table);
    EXPECT_EQ(table[6].second.v, Boxed(repaired)) << "the second use of the text";
  }
  {
    std::vector<uint8_t> b = Flip(Golden("LiderSave.bin"), "NightOwl", 0, 7, 0x80);
    auto list = ReadList(LiderShape(), b);
    auto it = std::find_if(list.begin(), list.end(), [](const LiderSave& l) { return l.nameUser.starts_with("NightOw"); });
    ASSERT_NE(it, list.end());
    EXPECT_EQ(it->nameUser, "NightOw\xEF\xBF\xBD");
    EXPECT_TRUE(IsValidUtf8(it->nameUser));
    EXPECT_EQ(ReadList(LiderShape(), WriteList(LiderShape(), list)), list);
  }
  // What game code hands the writer is written as valid text too.
  std::vector<LiderSave> mine = {{true, 0, "cut\xD0", 1}};
  EXPECT_EQ(ReadList(LiderShape(), WriteList(LiderShape(), mine))[0].nameUser, "cut\xEF\xBF\xBD");
}
