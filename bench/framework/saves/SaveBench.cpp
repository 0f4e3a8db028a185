// One save and one load of a full main data table (every key written), beside the durable write
// of the same bytes measured in the same run:
//   - load: the main file read and decoded through the store's load path (target: under 50 us);
//     decoding alone, from bytes in memory, for reference;
//   - save: DataMainManager::Save (encode, durable write of the new file, rotation, folder sync),
//     the same without any sync, and the durable write of the same bytes plus the folder sync
//     alone (the reference a save should cost no more than), and the unsynced write and rename of
//     the same bytes (the reference of the save without sync).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/DataMainFile.h"
#include "framework/saves/DataMainManager.h"

using namespace zonehold;

namespace {

// A folder on the real disk (beside the executable), so that syncs cost what they cost.
struct BenchFolder {
  std::string path;
  BenchFolder() {
    path = (std::filesystem::current_path() / "zh-save-bench").string();
    std::filesystem::remove_all(path);
    engine::Files::MakeFolders(path);
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
};

DataMainTable FullTable() {
  DataMainTable t;
  for (const auto& [key, sablon] : DataMain::dictionary()) t[key] = *DataMain::Accept(key, sablon.defaultFist);
  t[DataMainPeremen::Meta_namePL] = *DataMain::Accept(DataMainPeremen::Meta_namePL, std::string("Northern Warden"));
  return t;
}

struct Store {
  BenchFolder folder;
  engine::SettingsStore settings{folder.path + "/settings.json"};
  engine::Container container;
  DataMainManager manager;
  Store() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    WriteDataVersion(settings);
    container.Bind(settings);
    manager.InstallBindings(container);
    for (const auto& [key, stored] : FullTable()) manager.SetDataMain(key, stored.v, false);
    manager.Save();
    manager.Save();  // main and old both exist, as after play
  }
};

void BM_DataMainLoad(benchmark::State& state) {
  Store s;
  StoreFile<DataMainTable> file("DataMain", DataMainFileCodec());
  file.SetFolder(s.folder.path);
  for (auto _ : state) {
    auto table = file.Load();
    benchmark::DoNotOptimize(table);
  }
  state.counters["keys"] = static_cast<double>(s.manager.BD().size());
}
BENCHMARK(BM_DataMainLoad)->Unit(benchmark::kMicrosecond);

void BM_DataMainDecodeInMemory(benchmark::State& state) {
  std::vector<uint8_t> bytes = WriteDataMainFile(FullTable());
  for (auto _ : state) {
    auto table = ReadDataMainFile(bytes);
    benchmark::DoNotOptimize(table);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DataMainDecodeInMemory)->Unit(benchmark::kMicrosecond);

void BM_DataMainSaveDurable(benchmark::State& state) {
  Store s;
  for (auto _ : state) s.manager.Save();
}
BENCHMARK(BM_DataMainSaveDurable)->Unit(benchmark::kMicrosecond);

void BM_DataMainSaveWithoutSync(benchmark::State& state) {
  Store s;
  // As the store's own file set: copies are judged by its reader (only once, while unknown).
  RotatingSaveFile file(SaveFilePaths::InFolder(s.folder.path, "DataMain"),
                        [](std::span<const uint8_t> b) { return ReadDataMainFile(b).has_value(); }, SaveSync::NoSync);
  for (auto _ : state) file.Save(WriteDataMainFile(s.manager.BD()));
}
BENCHMARK(BM_DataMainSaveWithoutSync)->Unit(benchmark::kMicrosecond);

// The reference: only the durable write of the same bytes and the folder sync.
void BM_DurableWriteAlone(benchmark::State& state) {
  Store s;
  std::vector<uint8_t> bytes = WriteDataMainFile(s.manager.BD());
  std::string path = s.folder.path + "/reference.bin";
  for (auto _ : state) {
    engine::Files::WriteDurable(path, bytes.data(), bytes.size());
    engine::Files::SyncFolder(s.folder.path);
  }
}
BENCHMARK(BM_DurableWriteAlone)->Unit(benchmark::kMicrosecond);

// The reference without sync: the same bytes written and renamed to a free name (a rename over an
// existing file would make the file system flush the data, which a save's rotation never asks for).
void BM_WriteWithoutSyncAlone(benchmark::State& state) {
  Store s;
  std::vector<uint8_t> bytes = WriteDataMainFile(s.manager.BD());
  std::string path = s.folder.path + "/reference.bin", moved = s.folder.path + "/reference_main.bin";
  for (auto _ : state) {
    engine::Files::WriteUnsynced(path, bytes.data(), bytes.size());
    engine::Files::Delete(moved);
    engine::Files::Move(path, moved);
  }
}
BENCHMARK(BM_WriteWithoutSyncAlone)->Unit(benchmark::kMicrosecond);

void BM_DataMainEncode(benchmark::State& state) {
  DataMainTable t = FullTable();
  for (auto _ : state) {
    auto bytes = WriteDataMainFile(t);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_DataMainEncode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
