// levelgen: builds, scrambles and solves every pack's levels from the recipes and writes them.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/format/level_format.h"
#include "tools/levelgen/check_saved.h"
#include "tools/levelgen/generate.h"
#include "tools/levelgen/recipe.h"

namespace {

namespace fs = std::filesystem;
using levelgen::GeneratedLevel;

// Turns the recipes into level files: each selected plan becomes a Job, worker threads generate
// the results, and the main thread then orders, writes and reports them. The job list keeps recipe
// order throughout, while separate index and pointer lists decide what runs first and which result
// ships under which number. Files are written only when every job succeeded. Progress goes to
// stderr and the tables to stdout. With --check the program hands over to CheckSavedLevels instead
// and generates nothing.
constexpr int MaxThreads = 8;

struct Options {
  std::string packs = "tools/levelgen/packs.json";
  std::string codes = "assets/levels/theme_codes.json";
  std::string out = "assets/levels";
  int threads = MaxThreads;
  int levels = 40;
  // Empty means all packs.
  std::set<std::string> only;  // "theme/pack"
  bool write = true;
  std::string check;  // a data folder whose saved levels are checked instead
};

void Usage() {
  std::cerr << "levelgen [--packs FILE] [--codes FILE] [--out DIR] [--threads N (1-8)] [--levels N]\n"
               "         [--only THEME/PACK ...] [--dry-run]\n"
               "levelgen --check DATA_DIR   (solvable and minimum of the levels the editor saved there)\n";
}

// False means an unknown argument, which makes main print the usage. A missing value or a number
// that cannot be read throws instead and ends in main's catch block.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Captures i by reference, so taking a value also moves the loop past it.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
      return argv[++i];
    };
    if (a == "--packs") o.packs = value();
    else if (a == "--codes") o.codes = value();
    else if (a == "--out") o.out = value();
    else if (a == "--threads") o.threads = std::clamp(std::stoi(value()), 1, MaxThreads);
    else if (a == "--levels") o.levels = std::max(1, std::stoi(value()));
    else if (a == "--only") o.only.insert(value());
    else if (a == "--dry-run") o.write = false;
    else if (a == "--check") o.check = value();
    else return false;
  }
  return true;
}

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  return nlohmann::json::parse(in);
}

void WriteText(const fs::path& path, const std::string& text) {
  // Binary mode keeps line ends from being translated on Windows; an existing file is replaced.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Sorts its own copy, so the caller's level order survives. For an even count it takes the upper
// middle: {3, 5, 8, 9} gives 8.
int Median(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) try {
  Options opt;
  if (!Parse(argc, argv, opt)) {
    Usage();
    return 2;
  }
  if (!opt.check.empty()) return levelgen::CheckSavedLevels(opt.check);
  levelgen::Recipes recipes = levelgen::ReadRecipes(ReadJson(opt.packs), opt.levels);
  std::map<int, std::set<int>> themeCodes;
  const nlohmann::json codes = ReadJson(opt.codes);
  for (const auto& t : codes.at("themes"))
    themeCodes[t.at("theme").get<int>()] = t.at("codes").get<std::set<int>>();

  // The pointers refer into `recipes`, which must stay unchanged as long as the jobs are used. An
  // empty result after the run means that generation failed.
  struct Job {
    const levelgen::PackRecipe* pack;
    const levelgen::LevelPlan* plan;
    std::optional<GeneratedLevel> result;
    double seconds = 0;
  };
  std::vector<Job> jobs;
  for (const auto& pack : recipes.packs) {
    if (!opt.only.empty() && !opt.only.count(std::to_string(pack.theme) + "/" + std::to_string(pack.pack))) continue;
    // Stops the run before any level is generated.
    if (!themeCodes.count(pack.theme)) throw std::runtime_error("no codes for theme " + std::to_string(pack.theme));
    for (const auto& plan : pack.levels) jobs.push_back({&pack, &plan, std::nullopt});
  }
  // Hardest first, so the long proofs do not all start at the end.
  std::vector<std::size_t> order(jobs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Moves weigh most while boards stay below 100 cells: 12 moves on 6x6 score 1236, 11 moves on
  // 8x8 score 1164. Only the indices are sorted, because later steps rely on the order of `jobs`.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return jobs[a].plan->movesLo * 100 + jobs[a].plan->columns * jobs[a].plan->rows >
           jobs[b].plan->movesLo * 100 + jobs[b].plan->columns * jobs[b].plan->rows;
  });

  auto begin = std::chrono::steady_clock::now();
  std::atomic<std::size_t> next{0};
  std::mutex printing;
  auto work = [&] {
    // fetch_add gives each index to exactly one thread, so a thread writes only to its own job and
    // needs no lock for that. `jobs` must not grow while the threads run.
    for (std::size_t n; (n = next.fetch_add(1)) < order.size();) {
      Job& job = jobs[order[n]];
      auto t0 = std::chrono::steady_clock::now();
      job.result = levelgen::GenerateLevel(*job.plan, recipes.settings, themeCodes.at(job.plan->theme));
      job.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      // Locked only after the level is generated, so the threads work in parallel, and held until
      // the line is out, so lines do not mix.
      std::lock_guard lock(printing);
      std::ostringstream line;
      line << "plan " << job.plan->theme << "/" << job.plan->pack << "/" << job.plan->level << ": ";
      if (job.result)
        line << job.result->grid.columns() << "x" << job.result->grid.rows() << " minMoves "
             << job.result->info.MinMoves << (job.result->rolling ? " (behind the ball)" : "") << ", expanded "
             << job.result->expanded << ", " << job.result->states << " states, " << job.result->attempts
             << " scrambles, ";
      else
        line << "FAILED, ";
      line.precision(2);
      line << std::fixed << job.seconds << " s";
      std::cerr << line.str() << "\n";
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < opt.threads; ++t) threads.emplace_back(work);
  // The results may be read only after all threads have joined.
  for (auto& t : threads) t.join();
  double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

  int failed = 0;
  for (const Job& job : jobs) failed += !job.result;
  // Within a pack the levels are shipped easiest first: by target, then by the states the proof had to
  // expand, so neither falls back suddenly. Introductions and boards given in the recipes keep their places.
  std::vector<const Job*> shipped(jobs.size());  // the result each job's level number ships
  for (std::size_t i = 0; i < jobs.size(); ++i) shipped[i] = &jobs[i];
  // The comparison below reads every result, so sorting has to wait until none is missing. After a
  // failure each job simply keeps its own.
  if (!failed)
    for (const auto& pack : recipes.packs) {
      std::vector<std::size_t> slots;
      for (std::size_t i = 0; i < jobs.size(); ++i)
        if (jobs[i].pack == &pack && !jobs[i].plan->Pinned()) slots.push_back(i);
      std::vector<const Job*> order;
      for (std::size_t i : slots) order.push_back(&jobs[i]);
      // Pairs compare by MinMoves first: (7, 900) comes before (7, 1200), and that before (8, 50).
      // Equal pairs keep recipe order.
      std::stable_sort(order.begin(), order.end(), [](const Job* a, const Job* b) {
        return std::pair(a->result->info.MinMoves, a->result->expanded) <
               std::pair(b->result->info.MinMoves, b->result->expanded);
      });
      // The k-th easiest level takes the k-th free place. If the second of four levels is pinned,
      // the other three are spread over places one, three and four.
      for (std::size_t k = 0; k < slots.size(); ++k) shipped[slots[k]] = order[k];
    }
  // One failed job keeps all files from being written, so the output folder never receives part of
  // a run that had failures.
  for (std::size_t i = 0; i < jobs.size() && opt.write && !failed; ++i) {
    const Job& job = jobs[i];
    // Folder and name come from the job, the content from the result shipped in its place. Level 7
    // of pack 2 in theme 3 becomes 3/2/7, 3/2/7info and 3/2/7hint.
    const GeneratedLevel& level = *shipped[i]->result;
    fs::path dir = fs::path(opt.out) / std::to_string(job.plan->theme) / std::to_string(job.plan->pack);
    fs::create_directories(dir);
    std::string name = std::to_string(job.plan->level);
    WriteText(dir / name, level_format::WriteGrid(level.grid));
    WriteText(dir / (name + "info"),
              level_format::WriteInfo(level.info.MinMoves, level.info.GameMode, level.info.TimerCountDown()));
    WriteText(dir / (name + "hint"), level_format::WriteHints(level.hints));
  }

  // The levels as shipped, in order: size, target and the difficulty figure.
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (!shipped[i]->result) continue;
    const GeneratedLevel& level = *shipped[i]->result;
    std::printf("%d/%d/%d %dx%d minMoves %d expanded %zu\n", jobs[i].plan->theme, jobs[i].plan->pack,
                jobs[i].plan->level, level.grid.columns(), level.grid.rows(), level.info.MinMoves, level.expanded);
  }
  std::printf("\n| theme/pack | title | sizes (first, median, last) | minMoves (first, median, last) | expanded (median, last) |\n");
  std::printf("|---|---|---|---|---|\n");
  for (const auto& pack : recipes.packs) {
    std::vector<int> moves, cells, expanded;
    std::vector<std::string> sizes;
    for (std::size_t i = 0; i < jobs.size(); ++i)
      if (jobs[i].pack == &pack && shipped[i]->result) {
        const GeneratedLevel& level = *shipped[i]->result;
        moves.push_back(level.info.MinMoves);
        expanded.push_back(static_cast<int>(level.expanded));
        cells.push_back(level.grid.rows() * level.grid.columns());
        sizes.push_back(std::to_string(level.grid.columns()) + "x" + std::to_string(level.grid.rows()));
      }
    // A pack left out by --only, or with no successful level, has no row; front() and back() below
    // need at least one element.
    if (moves.empty()) continue;
    std::vector<std::size_t> bySize(sizes.size());
    for (std::size_t i = 0; i < bySize.size(); ++i) bySize[i] = i;
    // Sorts indices by cell count to find the label of the median size, while `sizes` stays in
    // level order for the first and last columns.
    std::stable_sort(bySize.begin(), bySize.end(), [&](auto a, auto b) { return cells[a] < cells[b]; });
    std::printf("| %d/%d | %s | %s, %s, %s | %d, %d, %d | %d, %d |\n", pack.theme, pack.pack, pack.title.c_str(),
                sizes.front().c_str(), sizes[bySize[bySize.size() / 2]].c_str(), sizes.back().c_str(), moves.front(),
                Median(moves), moves.back(), Median(expanded), expanded.back());
  }
  std::printf("\n%zu levels, %d failed, %.1f s on %d threads\n", jobs.size(), failed, total, opt.threads);
  // Exit code 1 means that levels failed; wrong usage and exceptions caught here give 2.
  return failed ? 1 : 0;
} catch (const std::exception& e) {
  std::cerr << "levelgen: " << e.what() << "\n";
  return 2;
}
