// Reading the translators' sheet: the cost per row stays flat as the sheet grows.
#include <benchmark/benchmark.h>

#include <string>

#include "localisation/translation_sheet.h"

namespace {

std::string Sheet(int rows) {
  std::string text;
  for (int i = 0; i < rows; ++i) {
    text += "Term number " + std::to_string(i);
    for (int c = 1; c < 12; ++c) text += "|Text " + std::to_string(i) + "-" + std::to_string(c);
    text += "\n";
  }
  return text;
}

void BM_ReadSheet(benchmark::State& state) {
  const std::string text = Sheet(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReadTranslationSheet(text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadSheet)->Arg(1000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
