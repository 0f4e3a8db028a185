// Streams the reader must refuse with a ReadError (and nothing worse, under the sanitizers).
#include <gtest/gtest.h>

#include <climits>

#include "SaveRecords.h"
#include "engine/nrbf/Stream.h"

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

// A few bytes of a stream, spelt out by hand.
struct Bytes {
  // The stream so far. The helpers append to it and return the builder, so a stream reads as one
  // chain that ends in `.b`.
  std::vector<uint8_t> b;
  Bytes& u8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Bytes& i32(int32_t v) {
    // Low byte first, as the format stores integers. The unsigned cast keeps the shift to plain
    // bits for negative values: -2 becomes FE FF FF FF.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& str(const std::string& s) {
    // The format stores a length in groups of seven bits, with the high bit meaning that more
    // follow, so this single byte is right only for strings under 128 bytes.
    b.push_back(static_cast<uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // Record kind 0: the root's id, the header id, then major version 1 and minor version 0. The
  // root defaults to 1, the id most cases give their first record.
  Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  Bytes& library(int32_t id = 2) { return u8(12).i32(id).str("Zonehold"); }
  // A class "Node" of our library with one member `next` declared as a Node.
  Bytes& node(int32_t id, int32_t lib = 2) {
    // Kind 5 carries its own metadata: id, class name, member count, member names, member types.
    // The first `lib` belongs to the declared type of `next`, the second to the class itself. The
    // value of `next` is not written here, so the caller must append it: a reference, a null (kind
    // 10) or a nested record.
    return u8(5).i32(id).str("Node").i32(1).str("next").u8(4).str("Node").i32(lib).i32(lib);
  }
  Bytes& ref(int32_t id) { return u8(9).i32(id); }
  Bytes& end() { return u8(11); }
};

// Only ReadError is caught, so an exception of another type escapes and fails the test. The text
// for an accepted stream contains none of the reasons in the table below, so a wrongly accepted
// case fails its search too.
std::string ReadFailure(const std::vector<uint8_t>& bytes) {
  try {
    Read(bytes);
  } catch (const ReadError& e) {
    return e.what();
  }
  return "(read without error)";
}

std::vector<uint8_t> DeepStructs(int depth) {
  Bytes s;
  // Record 1 is a class S whose one member is again an S, which lets the records that follow nest
  // without limit.
  s.header().library().u8(5).i32(1).str("S").i32(1).str("inner").u8(4).str("S").i32(2).i32(2);
  // Kind 1 borrows the metadata of record 1, so each level costs nine bytes: the kind, an id of
  // its own (-2, -3 and so on) and the metadata id. Each record is the `inner` value of the one
  // before it, and the null after the loop closes the innermost.
  for (int i = 0; i < depth; ++i) s.u8(1).i32(-2 - i).i32(1);
  s.u8(10);
  return s.end().b;
}

}  // namespace

TEST(MalformedStreams, EveryTruncationOfEveryFixtureIsRefused) {
  for (const std::string& name : GoldenNames()) {
    std::vector<uint8_t> full = Golden(name);
    // Golden gives an empty vector when the file cannot be opened; without this check the loop
    // below would run zero times and pass.
    ASSERT_FALSE(full.empty()) << name;
    // Runs from the empty stream to the one that lacks just its last byte; the full length is left
    // out because it must read.
    for (size_t n = 0; n < full.size(); ++n) {
      std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(n));
      EXPECT_THROW(Read(cut), ReadError) << name << " cut to " << n << " bytes";
    }
  }
}

TEST(MalformedStreams, BrokenStructureIsRefusedWithAReason) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // Each stream is meant to have a single fault, so that the reason found is the one under test.
  // Some numbers: 0x63 is 99; the length bytes FF FF FF 7F give four groups of seven set bits,
  // 2^28 - 1, with no such text behind them; in the six-byte length the fifth byte still says that
  // more follow. The null run past its array claims 3 nulls (kind 13) where the array has room for
  // 2.
  const Case cases[] = {
      {"no header", Bytes().u8(11).b, "does not start with a header"},
      {"another format version", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end().b, "version"},
      {"an unknown record kind", Bytes().header().u8(0x63).end().b, "unknown record kind 99"},
      {"a member count of two billion", Bytes().header().library().u8(5).i32(1).str("X").i32(INT_MAX).b,
       "member count"},
      {"a string of a quarter gigabyte",
       Bytes().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x7F).end().b, "ends"},
      {"a string length of six bytes",
       Bytes().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(1).b, "five bytes"},
      {"an Int32 array of two billion", Bytes().header().u8(15).i32(1).i32(INT_MAX).u8(8).end().b,
       "bytes left"},
      {"a negative array length", Bytes().header().u8(16).i32(1).i32(-5).end().b, "negative"},
      {"an object array that ends early", Bytes().header().u8(16).i32(1).i32(INT_MAX).end().b,
       "end record"},
      {"a null run past its array", Bytes().header().u8(16).i32(1).i32(2).u8(13).u8(3).end().b, "overruns"},
      {"a null run outside an array", Bytes().header().library().node(1).u8(13).u8(2).end().b,
       "outside an array"},
      {"a reference to nothing", Bytes().header().library().node(1).ref(99).end().b, "id 99"},
      {"a record that holds itself", Bytes().header().library().node(1).ref(1).end().b, "loop"},
      {"two records that hold each other",
       Bytes().header().library().node(1).ref(3).u8(1).i32(3).i32(1).ref(1).end().b, "loop"},
      {"a root that names no record", Bytes().header(7).library().node(1).u8(10).end().b, "root id 7"},
      {"metadata of a record never seen", Bytes().header().u8(1).i32(1).i32(42).end().b, "metadata of id 42"},
      {"an undefined library", Bytes().header().node(1, 5).u8(10).end().b, "library id 5"},
      {"two records with one id",
       Bytes().header().u8(6).i32(1).str("a").u8(6).i32(1).str("b").end().b, "two records carry the id 1"},
      {"bytes after the end", Bytes().header().u8(6).i32(1).str("a").end().u8(0).b, "follow the end"},
      {"a stray reference", Bytes().header().ref(1).end().b, "belongs inside"},
      {"a remote call", Bytes().header().u8(21).end().b, "remote calls"},
      {"a Boolean of 2",
       Bytes().header().library().u8(5).i32(1).str("B").i32(1).str("b").u8(0).u8(1).i32(2).u8(2).end().b,
       "Boolean byte"},
      {"a boxed number where a string belongs",
       Bytes().header().library().u8(5).i32(1).str("T").i32(1).str("t").u8(1).i32(2).u8(8).u8(8).i32(5).end().b,
       "where a string belongs"},
      {"a string where a record belongs", Bytes().header().library().node(1).u8(6).i32(2).str("x").end().b,
       "class record"},
      {"a reference to a string where a record belongs",
       Bytes().header().library().node(1).ref(3).u8(6).i32(3).str("x").end().b, "reference"},
      {"an unknown primitive kind", Bytes().header().u8(15).i32(1).i32(1).u8(18).end().b, "primitive kind"},
      {"a two-dimensional array",
       Bytes().header().u8(7).i32(1).u8(2).i32(2).i32(1).i32(1).u8(0).u8(8).i32(0).end().b, "multi-dimensional"},
      {"structs nested a hundred deep", DeepStructs(100), "too deeply"},
  };
  for (const Case& c : cases) {
    std::string why = ReadFailure(c.bytes);
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
  // The same builder at a smaller depth, which shows that the hundred levels are refused for their
  // depth and not for their shape.
  EXPECT_NO_THROW(Read(DeepStructs(20))) << "ordinary nesting stays readable";
}

// A list that claims two billion records in an array of as many nulls: a few bytes of input must
// not become gigabytes of memory (the sanitizer would stop the test on such an allocation).
TEST(MalformedStreams, ClaimedSizesCostNothing) {
  Document doc;
  PutList(doc, LiderShape(), std::span<const LiderSave>{});
  NodeId root = doc.Root().index();
  // No items are given, so all INT_MAX places are null.
  NodeId huge = doc.AddArrayWith(MemberType::Game("LiderSave"), INT_MAX, {});
  doc.Set(root, 0, Value::OfNode(Value::Kind::Array, huge));
  // The size agrees with the array's length, so the claim is consistent in itself and the refusal
  // has to come from the missing records.
  doc.Set(root, 1, Value::Int32(INT_MAX));
  std::vector<uint8_t> bytes = Write(doc);
  // Holds only if the nulls are written as a counted run; at one byte each they would take two
  // gigabytes.
  EXPECT_LT(bytes.size(), 400u);
  Document read = Read(bytes);
  // The object model accepts the stream and keeps the length as a number; it is the typed TakeList
  // that refuses it.
  EXPECT_EQ(read.Length(read.Field(read.Root().index(), "_items")->index()), uint32_t{INT_MAX});
  EXPECT_THROW(TakeList(read, LiderShape()), ReadError);
}

TEST(MalformedStreams, WellFormedStreamsOfTheWrongContentAreRefused) {
  EXPECT_THROW(ReadList(HeroShape(), Golden("CardSave.bin")), ReadError) << "another record type";
  EXPECT_THROW(ReadList(CardShape(), Golden("DataMain.bin")), ReadError) << "a dictionary, not a list";
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_THROW((ReadDictionary<DataMainPeremen, ST>("DataMainPeremen", StShape(), Golden("LiderSave.bin"))),
               ReadError);
  EXPECT_THROW((ReadDictionary<TypeCard, ST>("TypeCard", StShape(), Golden("DataMain.bin"))), ReadError)
      << "another key type";

  // CardSave records whose level is stored as a 64-bit number.
  struct Wide {
    TypeCard typeCard;
    int64_t lvlCard;
    int32_t upgradePoints, dop_lvl_Gold, dop_lvl_Hp, dop_lvl_Attack;
  };
  // The record and member names are those of CardSave, so the width of lvlCard is the one thing
  // left for the reader to object to.
  auto wide = RecordShape<Wide>("CardSave")
                  .Enum("typeCard", &Wide::typeCard, "TypeCard")
                  .Field("lvlCard", &Wide::lvlCard)
                  .Field("upgradePoints", &Wide::upgradePoints)
                  .Field("dop_lvl_Gold", &Wide::dop_lvl_Gold)
                  .Field("dop_lvl_Hp", &Wide::dop_lvl_Hp)
                  .Field("dop_lvl_Attack", &Wide::dop_lvl_Attack);
  std::vector<Wide> records = {{TypeCard::Tower, 3, 0, 1, 1, 0}};
  try {
    ReadList(CardShape(), WriteList(wide, records));
    ADD_FAILURE() << "read a mistyped member";
  } catch (const ReadError& e) {
    EXPECT_NE(std::string(e.what()).find("CardSave.lvlCard"), std::string::npos) << e.what();
  }

  // A main data table that holds one key twice.
  std::vector<std::pair<DataMainPeremen, ST>> twice = {{DataMainPeremen::nLevel, {int32_t{1}, 0}},
                                                       {DataMainPeremen::nLevel, {int32_t{2}, 0}}};
  EXPECT_THROW((ReadDictionary<DataMainPeremen, ST>("DataMainPeremen", StShape(),
                                                    WriteDictionary("DataMainPeremen", StShape(), twice))),
               ReadError);
}

// A count cut short by a flipped bit leaves records that the reader would otherwise pass over
// without a word: pairs past a dictionary's shortened pair array, records past a list's size.
TEST(MalformedStreams, RecordsLeftOverByACountCutShortAreRefused) {
  // The pair array of the seven-key table, declared one pair short: the record header of a
  // single-rank array (kind 7, its id, type 0, rank 1), then the length.
  std::vector<uint8_t> table = Golden("DataMain.bin");
  // Puts four bytes together low byte first; the caller must keep `at + 3` inside the table.
  auto i32 = [&](size_t at) { return static_cast<int32_t>(table[at] | table[at + 1] << 8 | table[at + 2] << 16 | table[at + 3] << 24); };
  size_t length = 0;
  // From the kind at i, the id takes i + 1 to i + 4, the type is at i + 5, the rank at i + 6 and
  // the length at i + 10 to i + 13, hence the 14 bytes required. A match sets `length` to at least
  // 10, so 0 can stand for "not found" and the first match ends the scan.
  for (size_t i = 0; i + 14 <= table.size() && !length; ++i)
    if (table[i] == 7 && table[i + 5] == 0 && i32(i + 6) == 1 && i32(i + 10) == 7) length = i + 10;
  ASSERT_NE(length, 0u);
  // Seven becomes six by clearing one bit of the low byte. The seventh pair is still in the
  // stream, but now falls after the array and belongs to nothing.
  table[length] = 6;
  try {
    ReadDictionary<DataMainPeremen, ST>("DataMainPeremen", StShape(), table);
    ADD_FAILURE() << "read a stream with a stray record";
  } catch (const ReadError& e) {
    EXPECT_NE(std::string(e.what()).find("nothing refers to"), std::string::npos) << e.what();
  }

  Document list = Read(Golden("CardSave.bin"));  // four records in room for eight
  NodeId root = list.Root().index();
  // Only the number changes: the fourth record stays in the array, at index 3, just past the new
  // size.
  list.Set(root, static_cast<uint32_t>(list.Type(list.TypeOf(root)).MemberIndex("_size")), Value::Int32(3));
  try {
    ReadList(CardShape(), Write(list));
    ADD_FAILURE() << "read a list whose size leaves out a record";
  } catch (const ReadError& e) {
    EXPECT_NE(std::string(e.what()).find("past its size"), std::string::npos) << e.what();
  }
  // The untouched file has size 4 and four nulls behind it, so it is a record past the size that
  // is refused, not spare room.
  EXPECT_EQ(ReadList(CardShape(), Golden("CardSave.bin")).size(), 4u) << "empty room past the size is fine";
}
