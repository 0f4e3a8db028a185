// Lists written and read straight from records must be byte for byte what the object model gives,
// and a stream the direct reader takes must be one the general reader takes, with the same records.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "SaveRecords.h"
#include "engine/nrbf/Stream.h"

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

enum class Colour : int32_t { red = 1, green = 2 };

// Every kind of member a record can hold, two enum types and one of them twice.
struct Mixed {
  bool b = false;
  int16_t s = 0;
  int32_t i = 0;
  int64_t l = 0;
  float f = 0;
  double d = 0;
  std::string text;
  Boxed v;
  TypeCard card = TypeCard::not_;
  Colour colour = Colour::red;
  TypeCard second = TypeCard::not_;
  std::string more;
  bool operator==(const Mixed&) const = default;
};

const RecordShape<Mixed>& MixedShape() {
  static const auto s = RecordShape<Mixed>("Mixed")
                            .Field("b", &Mixed::b)
                            .Field("s", &Mixed::s)
                            .Enum("card", &Mixed::card, "TypeCard")
                            .Field("i", &Mixed::i)
                            .Field("l", &Mixed::l)
                            .Field("text", &Mixed::text)
                            .Field("f", &Mixed::f)
                            .Enum("colour", &Mixed::colour, "Colour")
                            .Field("d", &Mixed::d)
                            .Field("v", &Mixed::v)
                            .Enum("second", &Mixed::second, "TypeCard")
                            .Field("more", &Mixed::more);
  return s;
}

std::vector<Mixed> MixedRecords(int n) {
  // Texts met again right away (answered without a number), met again later, empty, and shared
  // between a text member and a boxed one.
  static const char* texts[] = {"alpha", "alpha", "", "beta", "alpha", "Грифон", "beta", ""};
  std::vector<Mixed> v;
  for (int k = 0; k < n; ++k) {
    Mixed m;
    m.b = k % 2 == 1;
    m.s = static_cast<int16_t>(-300 * k);
    m.i = k * 1000003;
    m.l = int64_t{k} << 40;
    m.f = 0.25f * static_cast<float>(k);
    m.d = -1.5e10 * k;
    m.text = texts[k % 8];
    m.more = texts[(k + 1) % 8];
    switch (k % 6) {
      case 0: m.v = std::monostate{}; break;
      case 1: m.v = int32_t{-k}; break;
      case 2: m.v = true; break;
      case 3: m.v = std::string(texts[(k + 3) % 8]); break;
      case 4: m.v = 2.5f; break;
      default: m.v = int64_t{-1234567890123}; break;
    }
    m.card = static_cast<TypeCard>(10 + k % 4);
    m.colour = k % 3 ? Colour::green : Colour::red;
    m.second = TypeCard::Beacon;
    v.push_back(m);
  }
  return v;
}

template <class T>
std::vector<uint8_t> ThroughTheObjectModel(const RecordShape<T>& shape, const std::vector<T>& records,
                                           int32_t capacity) {
  Document doc;
  PutList(doc, shape, std::span<const T>(records), capacity);
  return Write(doc);
}

template <class T>
void ExpectSameBytesAndRecords(const RecordShape<T>& shape, const std::vector<T>& records, int32_t capacity) {
  SCOPED_TRACE(shape.Name() + " x" + std::to_string(records.size()) + " capacity " + std::to_string(capacity));
  std::vector<uint8_t> direct = WriteList(shape, records, capacity);
  EXPECT_EQ(FirstDifference(direct, ThroughTheObjectModel(shape, records, capacity)), "");
  std::vector<T> back;
  ASSERT_TRUE(TryReadList(shape, direct, back)) << "the direct reader takes what the writer writes";
  EXPECT_EQ(back, records);
  EXPECT_EQ(TakeList(Read(direct), shape), records);
}

}  // namespace

TEST(DirectLists, WriteTheObjectModelsBytesAndReadThemBack) {
  for (int n : {0, 1, 2, 7, 9, 40}) {
    // No room to spare, and unused room of one, a short run, the longest short run and a long run.
    for (int32_t extra : {-1, 0, 1, 2, 255, 256, 1000}) {
      int32_t capacity = extra < 0 ? 0 : n + extra;
      ExpectSameBytesAndRecords(MixedShape(), MixedRecords(n), capacity);
    }
  }
  ExpectSameBytesAndRecords(LiderShape(), std::vector<LiderSave>{{true, 3, "x", 1}, {false, 0, "x", 2}}, 0);
}

// The runtime's formatter spells its lists as ours: its files are read directly.
TEST(DirectLists, TakeTheRuntimesOwnFiles) {
  auto takes = [](const char* file, const auto& shape) {
    std::decay_t<decltype(ReadList(shape, std::vector<uint8_t>{}))> out;
    EXPECT_TRUE(TryReadList(shape, Golden(file), out)) << file;
    EXPECT_EQ(out, TakeList(Read(Golden(file)), shape)) << file;
  };
  takes("CardSave.bin", CardShape());
  takes("HeroSave.bin", HeroShape());
  takes("ArenaSave.bin", ArenaShape());
  takes("ChestPlaceSave.bin", ChestShape());
  takes("LiderSave.bin", LiderShape());
  takes("LiderSaveEmpty.bin", LiderShape());
}

// Another member order, a member more, one record referred to twice, another record type: not the
// direct reader's to judge, and the general reader still reads what it can.
TEST(DirectLists, LeaveOtherSpellingsToTheGeneralReader) {
  std::vector<ArenaSave> arenas = {{4, true, false, 12, 3}, {5, false, true, 0, 7}};
  const auto& reordered = ReorderedArenaShape();
  auto wider = RecordShape<ArenaSave>("ArenaSave")
                   .Field("numberArena", &ArenaSave::numberArena)
                   .Field("isOpen", &ArenaSave::isOpen)
                   .Field("isComplete", &ArenaSave::isComplete)
                   .Field("countCurrentCup", &ArenaSave::countCurrentCup)
                   .Field("countWin", &ArenaSave::countWin)
                   .Field("extra", &ArenaSave::countWin);

  Document shared;
  PutList(shared, ArenaShape(), std::span<const ArenaSave>(arenas));
  NodeId items = shared.Field(shared.Root().index(), "_items")->index();
  shared.Set(items, 1, shared.Items(items)[0]);  // both items refer to the first record

  std::vector<ArenaSave> out = {{9}};
  for (const std::vector<uint8_t>& bytes : {WriteList(reordered, arenas), WriteList(wider, arenas), Write(shared)}) {
    EXPECT_FALSE(TryReadList(ArenaShape(), bytes, out));
    EXPECT_EQ(out, std::vector<ArenaSave>{{9}}) << "untouched";
    EXPECT_NO_THROW(ReadList(ArenaShape(), bytes));
  }
  EXPECT_EQ(ReadList(ArenaShape(), Write(shared))[1], arenas[0]);
  std::vector<HeroSave> heroes;
  EXPECT_FALSE(TryReadList(HeroShape(), WriteList(ArenaShape(), arenas), heroes));
  EXPECT_THROW(ReadList(HeroShape(), WriteList(ArenaShape(), arenas)), ReadError);
}

// Mutants of list streams: whatever the direct reader takes, the general reader takes too, to the
// same records. Bounded in time like the reader's own fuzz run.
TEST(DirectLists, TakeNothingTheGeneralReaderWouldNot) {
  std::vector<std::vector<uint8_t>> seeds = {Golden("CardSave.bin"), Golden("ChestPlaceSave.bin"),
                                             WriteList(MixedShape(), MixedRecords(9), 12)};
  std::mt19937 rng(77031);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int runs = 0, taken = 0;
  while (runs < 3000 || (std::chrono::steady_clock::now() < deadline && runs < 100000)) {
    std::vector<uint8_t> b = seeds[static_cast<size_t>(runs) % seeds.size()];
    ++runs;
    switch (pick(3)) {
      case 0: b[pick(b.size())] ^= static_cast<uint8_t>(1u << pick(8)); break;
      case 1: b[pick(b.size())] = static_cast<uint8_t>(pick(256)); break;
      default: b.erase(b.begin() + static_cast<long>(pick(b.size()))); break;
    }
    auto check = [&](const auto& shape) {
      std::decay_t<decltype(ReadList(shape, b))> direct;
      if (!TryReadList(shape, b, direct)) return;
      ++taken;
      try {
        // Compared as written again, so that a value mutated into a NaN still equals itself.
        EXPECT_EQ(FirstDifference(WriteList(shape, TakeList(Read(b), shape)), WriteList(shape, direct)), "")
            << "run " << runs;
      } catch (const ReadError& e) {
        ADD_FAILURE() << "run " << runs << ": taken directly, refused by the general reader: " << e.what();
      }
    };
    check(CardShape());
    check(ChestShape());
    check(MixedShape());
  }
  EXPECT_GT(taken, 0) << "some mutants (changed values) are still taken directly";
}
