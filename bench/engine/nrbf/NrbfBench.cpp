// Writing and reading a list of 1,000 card records, the size of a large save file of ours, and
// what the reader allocates for it compared with the file's size. The reference is the runtime's
// own formatter on the same records: `mono Zonehold.exe time` (tests/engine/nrbf/golden), run
// beside this benchmark on the same machine.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

#include "tests/engine/nrbf/SaveRecords.h"

namespace {
std::atomic<size_t> g_allocated{0};
}

// Counts what is allocated, to weigh the reader's memory against the file's size.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
  g_allocated += n;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

std::vector<CardSave> Cards(int n) {
  std::vector<CardSave> v;
  for (int i = 0; i < n; ++i)
    v.push_back({static_cast<TypeCard>(10 + i % 4), 1 + i % 7, i % 50, 1 + i % 3, 1 + i % 5, i % 2});
  return v;
}

void BM_WriteList(benchmark::State& state) {
  auto cards = Cards(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    auto out = WriteList(CardShape(), cards);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_ReadList(benchmark::State& state) {
  auto bytes = WriteList(CardShape(), Cards(static_cast<int>(state.range(0))));
  size_t allocated = 0;
  for (auto _ : state) {
    size_t before = g_allocated;
    auto back = ReadList(CardShape(), bytes);
    allocated = g_allocated - before;
    benchmark::DoNotOptimize(back.data());
  }
  state.counters["alloc_per_file_byte"] = static_cast<double>(allocated) / static_cast<double>(bytes.size());
}

void BM_WriteAndReadList(benchmark::State& state) {
  auto cards = Cards(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto back = ReadList(CardShape(), WriteList(CardShape(), cards));
    benchmark::DoNotOptimize(back.data());
  }
}

}  // namespace

BENCHMARK(BM_WriteList)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadList)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteAndReadList)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The general path through the object model, which a list takes when it is not spelt the usual
// way (and dictionaries always take), in its four steps: records to a document, document to bytes,
// bytes to a document (with every check), document to records.
namespace {
void BM_StepBuildDocument(benchmark::State& state) {
  auto cards = Cards(1000);
  for (auto _ : state) {
    Document d;
    PutList(d, CardShape(), std::span<const CardSave>(cards));
    benchmark::DoNotOptimize(d.NodeCount());
  }
}
void BM_StepWriteDocument(benchmark::State& state) {
  auto cards = Cards(1000);
  Document d;
  PutList(d, CardShape(), std::span<const CardSave>(cards));
  for (auto _ : state) {
    auto b = Write(d);
    benchmark::DoNotOptimize(b.data());
  }
}
void BM_StepReadDocument(benchmark::State& state) {
  auto bytes = WriteList(CardShape(), Cards(1000));
  for (auto _ : state) {
    auto d = Read(bytes);
    benchmark::DoNotOptimize(d.NodeCount());
  }
}
void BM_StepTakeRecords(benchmark::State& state) {
  auto d = Read(WriteList(CardShape(), Cards(1000)));
  for (auto _ : state) {
    auto v = TakeList(d, CardShape());
    benchmark::DoNotOptimize(v.data());
  }
}
}  // namespace
BENCHMARK(BM_StepBuildDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepWriteDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepReadDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepTakeRecords)->Unit(benchmark::kMicrosecond);

// The heap is kept warm, as in the running game: glibc would otherwise hand the freed buffers of
// every iteration back to the system and fault them in again, which measures the kernel.
int main(int argc, char** argv) {
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
}
