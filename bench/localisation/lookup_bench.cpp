// The first lookup pays for the language read, the generated table's build and the merge; later
// lookups are one store query and one case-folding hash look-up.
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "localisation/game_language.h"
#include "localisation/generated_language_dictionary.h"
#include "localisation/language_service.h"

namespace {

// A service as a new process sees it: nothing built, the language stored as German.
struct FreshProcess {
  engine::Prefs store;
  std::optional<LocalizedTextTable> generated;
  LanguageService service{{
      .store = [this]() -> engine::Prefs& { return store; },
      .deviceLanguage = [] { return Language::English; },
      .generatedTerms = [this]() -> const LocalizedTextTable& { return generated.emplace(GeneratedLanguageDictionary::Build()); },
      .log = [](const std::string&) {},
  }};
  FreshProcess() { store.SetString(LanguageService::kStoreKey, "German"); }
};

void BM_FirstLookup(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto process = std::make_unique<FreshProcess>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(process->service.LocalizedText("LEVEL CLEARED"));
    state.PauseTiming();
    process.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLookup)->Unit(benchmark::kMicrosecond);

void BM_GeneratedTableBuild(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GeneratedLanguageDictionary::Build());
}
BENCHMARK(BM_GeneratedTableBuild)->Unit(benchmark::kMicrosecond);

// Through GameLanguage itself, over a running engine's store.
void BM_Lookup(benchmark::State& state) {
  engine::EngineOptions options;
  options.logToStderr = false;
  engine::Engine engine(options);
  GameLanguage::SetSelectedLanguage(Language::German);
  benchmark::DoNotOptimize(GameLanguage::LocalizedText("MENU"));
  const char* keys[] = {"LEVEL CLEARED", "moves", "Best: {0}", "HOLD FAST FORWARD BUTTON TO SPEED UP.", "NOT A TERM"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(GameLanguage::LocalizedText(keys[i++ % std::size(keys)]));
}
BENCHMARK(BM_Lookup);

void BM_LookupEnglish(benchmark::State& state) {
  engine::EngineOptions options;
  options.logToStderr = false;
  engine::Engine engine(options);
  GameLanguage::SetSelectedLanguage(Language::English);
  for (auto _ : state) benchmark::DoNotOptimize(GameLanguage::LocalizedText("LEVEL CLEARED"));
}
BENCHMARK(BM_LookupEnglish);

}  // namespace
