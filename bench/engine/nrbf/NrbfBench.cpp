// Writing and reading a list of 1,000 card records, the size of a large save file of ours, and
// what the reader allocates for it compared with the file's size.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/engine/nrbf/SaveRecords.h"

namespace {
std::atomic<size_t> g_allocated{0};
}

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
BENCHMARK_MAIN();
