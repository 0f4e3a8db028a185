// One damaged byte in the runtime's own files: every type name and member the reader relies on is
// checked whole, so a damaged copy is refused (and the next copy tried) instead of reading as an
// empty or altered table; so is a damaged text, as the runtime refuses it.
#include <gtest/gtest.h>

#include <algorithm>

#include "SaveRecords.h"
#include "engine/nrbf/Stream.h"
#include "engine/nrbf/Utf8.h"
#include "framework/saves/DataMainFile.h"
#include "framework/saves/RecordFile.h"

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

// A text that is not well-formed UTF-8 makes the whole stream unreadable, as it does for the
// runtime's formatter (which throws on such a byte), in the general reader, the list reader and the
// stores' codecs alike. What game code hands the writer is still repaired, one U+FFFD per maximal
// ill-formed part, so that what we write always reads back.
TEST(StrictReader, ATextThatIsNotWellFormedUtf8MakesTheCopyDamaged) {
  struct Case {
    std::string in, repaired;
  };
  const std::string R = "\xEF\xBF\xBD";  // U+FFFD
  const Case cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},  // é € and an emoji
      {"a\x80z", "a" + R + "z"},                                                            // a stray continuation
      {"a\xE2\x82", "a" + R},                                                               // cut short: one U+FFFD
      {"\xF0\x9F\x98z", R + "z"},
      {"\xC0\xAF", R + R},                   // overlong
      {"\xE0\x80\xAF", R + R + R},           // overlong of three
      {"\xED\xA0\x80", R + R + R},           // a surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},   // past U+10FFFF
      {"\xFF\xFE", R + R},
      {"\xC3", R},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repaired);
    const bool wellFormed = c.in == c.repaired;
    EXPECT_EQ(IsValidUtf8(c.in), wellFormed);
    // A board whose second bot's name holds the text's bytes (written as a placeholder of their
    // length, then put in place, since the writer would repair them).
    const std::string placeholder(c.in.size(), '#');
    std::vector<LiderSave> board = {{false, 1, "NightOwl", 480}, {false, 2, placeholder, 311}};
    std::vector<uint8_t> bytes = WriteList(LiderShape(), board);
    std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::copy(c.in.begin(), c.in.end(), bytes.begin() + static_cast<std::ptrdiff_t>(all.find(placeholder)));
    auto codec = zonehold::RecordListCodec<LiderSave>();
    if (wellFormed) {
      EXPECT_EQ(ReadList(LiderShape(), bytes).at(1).nameUser, c.in);
      EXPECT_EQ(codec.read(bytes)->at(1).nameUser, c.in);
    } else {
      try {
        Read(bytes);
        ADD_FAILURE() << "a text that is not UTF-8 read";
      } catch (const ReadError& e) {
        EXPECT_NE(std::string(e.what()).find("not well-formed UTF-8"), std::string::npos) << e.what();
      }
      EXPECT_THROW(ReadList(LiderShape(), bytes), ReadError);
      EXPECT_THROW(codec.read(bytes), ReadError);
    }
    // The writer's repair.
    EXPECT_EQ(RepairUtf8(c.in), c.repaired);
    board[1].nameUser = c.in;
    EXPECT_EQ(ReadList(LiderShape(), WriteList(LiderShape(), board)).at(1).nameUser, c.repaired);
  }
}

TEST(StrictReader, ADamagedNameInTheMainDataMakesTheCopyUnreadable) {
  // Latin-1 "é" in place of the "e" of the player's name, which the opponent's name uses again.
  std::vector<uint8_t> b = Flip(Golden("DataMain.bin"), "Kestrel", 0, 1, 0x65 ^ 0xE9);
  EXPECT_THROW(ReadMain(b), ReadError);
  EXPECT_THROW(zonehold::ReadDataMainFile(b), ReadError) << "the main data store's own reader";
  // What game code hands the writer is written as valid text.
  auto table = ReadMain(Golden("DataMain.bin"));
  table[2].second.v = Boxed(std::string("K\xE9strel"));
  EXPECT_EQ(ReadMain(WriteDictionary("DataMainPeremen", StShape(), table))[2].second.v,
            Boxed(std::string("K\xEF\xBF\xBDstrel")));
}

// A store's record file carries a check of its content after the end record: every single-bit
// flip of the file leaves it unreadable (a flip of the tag leaves bytes after the end record) or
// tells that its check fails, whatever the flip leaves the records reading as.
TEST(StrictReader, EveryFlipOfACheckedRecordFileIsSeen) {
  auto codec = zonehold::RecordListCodec<ArenaSave>();
  const std::vector<uint8_t> file = codec.write({{1, true, true, 120, 9}, {2, true, false, 35, 2}, {3}});
  ASSERT_EQ(codec.checkFault(file), "");
  int broken = 0, unreadable = 0;
  for (size_t at = 0; at < file.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::vector<uint8_t> b = file;
      b[at] ^= static_cast<uint8_t>(1u << bit);
      bool reads = false;
      try {
        reads = codec.read(b).has_value();
      } catch (const ReadError&) {
      }
      if (!reads) {
        ++unreadable;
        continue;
      }
      EXPECT_NE(codec.checkFault(b), "") << "byte " << at << " bit " << bit << " of " << file.size();
      ++broken;
    }
  }
  EXPECT_GT(broken, 0);
  EXPECT_GT(unreadable, 0);
  // Bytes after the end record that are no check make the file unreadable, as a cut check does.
  std::vector<uint8_t> cut(file.begin(), file.end() - 1);
  EXPECT_THROW(codec.read(cut), ReadError);
}
