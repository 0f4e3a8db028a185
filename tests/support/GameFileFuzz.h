#pragma once
// The game's own file readers over seeded mutants of a corpus that holds every golden fixture and
// a file of every record type the game stores: each mutant is read by every store's reader, which
// either refuses it (null or ReadError) or gives a value that writes, reads and writes again to
// the same bytes.
// Used by the fixed-count run in ctest and by the longer run among the benchmarks.
#include <cstdint>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "battle/records/CardSaver.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "battle/records/HeroSaver.h"
#include "battle/records/HouseSaver.h"
#include "battle/records/ResSaver.h"
#include "engine/nrbf/Stream.h"
#include "framework/saves/DataMainFile.h"
#include "framework/saves/RecordFile.h"
#include "framework/saves/Test1Saver.h"
#include "support/StreamMutator.h"

namespace testing_support {

struct FuzzTally {
  int mutants = 0, readable = 0;
  std::vector<std::string> problems;
};

/// One store's reader, checked on one stream.
using FileCheck = std::function<void(std::span<const uint8_t>, FuzzTally&)>;

template <class T>
FileCheck CheckCodec(const char* store, zonehold::SaveCodec<T> codec) {
  return [store, codec](std::span<const uint8_t> b, FuzzTally& tally) {
    try {
      std::optional<T> value = codec.read(b);
      if (!value) return;
      ++tally.readable;
      // Compared as written bytes, so that a float that is no number compares equal to itself.
      std::vector<uint8_t> again = codec.write(*value);
      std::optional<T> back = codec.read(again);
      if (!back || codec.write(*back) != again)
        tally.problems.push_back(std::string(store) + ": a mutant read back as something else");
    } catch (const engine::nrbf::ReadError&) {
    } catch (const std::exception& e) {
      tally.problems.push_back(std::string(store) + " threw " + e.what());
    }
  };
}

inline std::vector<FileCheck> GameFileChecks() {
  using namespace zonehold;
  return {CheckCodec("DataMain", DataMainFileCodec()),
          CheckCodec("CardSave", RecordListCodec<CardSave>()),
          CheckCodec("HeroSave", RecordListCodec<HeroSave>()),
          CheckCodec("HouseSave", RecordListCodec<HouseSave>()),
          CheckCodec("ResSave", RecordListCodec<ResSave>()),
          CheckCodec("ArenaSave", RecordListCodec<ArenaSave>()),
          CheckCodec("ChestPlaceSave", RecordListCodec<ChestPlaceSave>()),
          CheckCodec("Test1Save", RecordListCodec<Test1Save>())};
}

/// Every golden fixture, then a file of every record type as the game writes it.
inline std::vector<std::vector<uint8_t>> GameFileCorpus(const std::string& sourceDir) {
  using namespace zonehold;
  std::vector<std::vector<uint8_t>> corpus;
  std::vector<std::filesystem::path> golden;
  for (const auto& e : std::filesystem::directory_iterator(sourceDir + "/tests/engine/nrbf/golden"))
    if (e.path().extension() == ".bin") golden.push_back(e.path());
  std::sort(golden.begin(), golden.end());
  for (const auto& p : golden) {
    std::ifstream in(p, std::ios::binary);
    corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  DataMainTable main;
  for (const auto& [key, sablon] : DataMain::dictionary()) main[key] = *DataMain::Accept(key, sablon.defaultFist);
  main[DataMainPeremen::Meta_namePL] = *DataMain::Accept(DataMainPeremen::Meta_namePL, std::string("Kestrel"));
  corpus.push_back(WriteDataMainFile(main));
  corpus.push_back(engine::nrbf::WriteList(CardSave::Shape(), std::vector<CardSave>{{TypeCard::Sklad}, {TypeCard::Tower}}));
  corpus.push_back(engine::nrbf::WriteList(HeroSave::Shape(), std::vector<HeroSave>{{TypeHero::Simple_Sword, 2}}));
  corpus.push_back(engine::nrbf::WriteList(HouseSave::Shape(), std::vector<HouseSave>{{TypeHouse::Base}, {TypeHouse::Tower}}));
  corpus.push_back(engine::nrbf::WriteList(ResSave::Shape(), std::vector<ResSave>{{TypeRes::Wood}, {TypeRes::Gold}}));
  corpus.push_back(engine::nrbf::WriteList(ArenaSave::Shape(), std::vector<ArenaSave>{{1, true, false, 3, 2}, {2}}));
  corpus.push_back(engine::nrbf::WriteList(ChestPlaceSave::Shape(), std::vector<ChestPlaceSave>(4)));
  corpus.push_back(engine::nrbf::WriteList(Test1Save::Shape(), std::vector<Test1Save>{{TypeTest1::qqq, 3}}));
  return corpus;
}

/// `count` mutants drawn from `seed`, each read by every store's reader.
inline FuzzTally FuzzGameFiles(const std::string& sourceDir, uint32_t seed, int count) {
  const auto corpus = GameFileCorpus(sourceDir);
  const auto checks = GameFileChecks();
  std::mt19937 rng(seed);
  FuzzTally tally;
  for (int i = 0; i < count; ++i) {
    std::vector<uint8_t> b = corpus[static_cast<size_t>(i) % corpus.size()];
    MutateStream(b, rng);
    ++tally.mutants;
    for (const FileCheck& check : checks) check(b, tally);
  }
  return tally;
}

}  // namespace testing_support
