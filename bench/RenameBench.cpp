// The run and the reader against the floor (reading a board into a line list
// and writing it back), and the fast run against the plain two passes.
//
//   build/bin/korvane_bench            (see README, "Benchmarks")
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "BoardGen.h"
#include "board/BoardReader.h"
#include "board/ReplFile.h"
#include "design/Agreement.h"
#include "design/Sync.h"
#include "files/LineList.h"
#include "renumber/Renumber.h"
#include "renumber/RenumberPicture.h"
#include "run/Check.h"
#include "run/CheckIndex.h"
#include "run/Rename.h"
#include "texts/Say.h"

using namespace korvane;

namespace {

struct Fixture {
  std::string dir, board, list, out;
  size_t boardBytes = 0;
  std::vector<TReplPair> pairs;
  TReplList repls;

  Fixture(int comps, int pairCount, size_t bytesPerComp, const char* name) {
    char tmpl[] = "/tmp/korvane-bench-XXXXXX";
    dir = ::mkdtemp(tmpl);
    board = dir + "/" + name + ".pcb";
    list = dir + "/" + name + ".txt";
    out = dir + "/" + name + "_out.pcb";
    boardgen::Board b = boardgen::Make(comps, bytesPerComp);
    boardBytes = b.text.size();
    std::ofstream(board, std::ios::binary) << b.text;
    std::string listText;
    for (auto& [o, n] : boardgen::Pairs(b, pairCount)) {
      pairs.push_back({o, n});
      repls.Add(std::make_unique<TRepl>(o, n));
      listText += o + "=" + n + "\r\n";
    }
    std::ofstream(list, std::ios::binary) << listText;
  }
  ~Fixture() {
    std::remove(board.c_str());
    std::remove(list.c_str());
    std::remove(out.c_str());
    ::rmdir(dir.c_str());
  }
};

Fixture& Large() {
  static Fixture f(20000, 5000, 2500, "large");
  return f;
}

Fixture& Medium() {
  static Fixture f(2000, 500, 2500, "medium");
  return f;
}

void SetBytes(benchmark::State& state, const Fixture& f) {
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * f.boardBytes));
  state.counters["board_MB"] = static_cast<double>(f.boardBytes) / 1e6;
}

void BM_a_Floor_ReadAndWriteLineList(benchmark::State& state) {
  Fixture& f = Large();
  for (auto _ : state) {
    TLineList l;
    l.LoadFromFile(f.board);
    l.SaveToFile(f.out);
  }
  SetBytes(state, f);
}

void BM_b_FastRun(benchmark::State& state) {
  Fixture& f = Large();
  for (auto _ : state) DoRename(f.board, f.out, f.repls, true);
  SetBytes(state, f);
  state.counters["pairs"] = static_cast<double>(f.pairs.size());
}

void BM_c_LoadComps(benchmark::State& state) {
  Fixture& f = Large();
  TCompList comps;
  for (auto _ : state) ReadBoard(f.board, f.repls, comps);
  SetBytes(state, f);
  state.counters["comps"] = comps.Count();
}

void BM_d_PlainPasses_Medium(benchmark::State& state) {
  Fixture& f = Medium();
  for (auto _ : state) {
    TLineList l;
    l.LoadFromFile(f.board);
    RenameLinesPlain(l.Lines, f.pairs);
    benchmark::DoNotOptimize(l.Lines.data());
  }
  SetBytes(state, f);
}

void BM_d_FastRun_Medium(benchmark::State& state) {
  Fixture& f = Medium();
  for (auto _ : state) {
    const TBytes text = ReadFileBytes(f.board);
    benchmark::DoNotOptimize(RenameTextFast(text, f.pairs, false));
  }
  SetBytes(state, f);
}

// The check of the 5,000 pairs on the large board, file to report, and the
// designators-only run, read to written.
void BM_e_Check(benchmark::State& state) {
  Fixture& f = Large();
  for (auto _ : state) benchmark::DoNotOptimize(CheckFile(f.board, f.pairs));
  SetBytes(state, f);
}

void BM_e_DesignatorsOnly(benchmark::State& state) {
  Fixture& f = Large();
  for (auto _ : state)
    DoRename(f.board, f.out, f.repls, true, nullptr,
             TRenameMode::DesignatorsOnly());
  SetBytes(state, f);
}

// Pairing a generated design of state.range(0) parts with a scrambled copy
// of itself (designators permuted within each prefix, every net named
// NETnnnnn afresh on each side): Sync, its list and the comparison that
// checks it. Twice the parts should take no more than about 2.3 times as
// long.
korvane::TDesign Scrambled(const korvane::TDesign& d) {
  std::mt19937 rng(7);
  std::map<std::string, std::vector<std::string>> byPrefix;
  for (const auto& p : d.Parts)
    byPrefix[p.Refdes.substr(0, p.Refdes.find_first_of("0123456789"))]
        .push_back(p.Refdes);
  std::map<std::string, std::string> to;
  for (auto& [prefix, names] : byPrefix) {
    std::vector<std::string> shuffled = names;
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    for (size_t i = 0; i < names.size(); ++i) to[names[i]] = shuffled[i];
  }
  korvane::TDesign out = d;
  for (auto& p : out.Parts) p.Refdes = to[p.Refdes];
  int n = 1;
  for (auto& net : out.Nets) {
    net.Name = "NET" + std::to_string(n++);
    for (auto& node : net.Nodes) node.Refdes = to[node.Refdes];
  }
  return out;
}

void BM_g_Sync(benchmark::State& state) {
  korvane::TDesign a =
      korvane::ReadDesign(boardgen::Make(int(state.range(0)), 200).text);
  int n = 100000;
  for (auto& net : a.Nets) net.Name = "NET" + std::to_string(n++);
  const korvane::TDesign b = Scrambled(a);
  size_t agreeing = 0;
  for (auto _ : state) {
    korvane::TSync sync = korvane::Sync(a, b);
    const auto list = korvane::SyncList(sync);
    agreeing = korvane::Compare(a, korvane::Renamed(b, list)).AgreeingA;
  }
  state.counters["nets"] = double(a.Nets.size());
  state.counters["agreeing"] = double(agreeing);
}

// Renumbering the large board: read, components, placements, order.
void BM_f_Renumber(benchmark::State& state) {
  Fixture& f = Large();
  for (auto _ : state) {
    const TBytes text = ReadFileBytes(f.board);
    const std::string_view view(text.data(), text.size());
    benchmark::DoNotOptimize(Renumber(NetlistDesignators(view),
                                      ReadPlacements(view), TRenumberOptions())
                                 .Pairs());
  }
  SetBytes(state, f);
}

// The picture of that renumbering, which should cost no more than the
// renumbering itself.
void BM_f_RenumberPicture(benchmark::State& state) {
  Fixture& f = Large();
  const TBytes text = ReadFileBytes(f.board);
  const std::string_view view(text.data(), text.size());
  const TBoardPlacements placements = ReadPlacements(view);
  const TRenumberResult result =
      Renumber(NetlistDesignators(view), placements, TRenumberOptions());
  size_t parts = 0;
  for (auto _ : state) {
    const std::string svg = RenumberSvg(
        result, placements,
        korvane::texts::PictureWords(korvane::TLanguage::English), true);
    benchmark::DoNotOptimize(svg.data());
  }
  for (const auto& [prefix, items] : result.ByPrefix) parts += items.size();
  state.counters["parts"] = static_cast<double>(parts);
  SetBytes(state, f);
}

// The same picture as the renumbering dialog lays it out at its first size:
// 900 pixels a side, crowded labels left out.
void BM_f_RenumberPictureShown(benchmark::State& state) {
  Fixture& f = Large();
  const TBytes text = ReadFileBytes(f.board);
  const std::string_view view(text.data(), text.size());
  const TBoardPlacements placements = ReadPlacements(view);
  const TRenumberResult result =
      Renumber(NetlistDesignators(view), placements, TRenumberOptions());
  size_t hidden = 0;
  for (auto _ : state)
    hidden =
        BuildRenumberPicture(result, placements, false, 900, true).HiddenLabels;
  state.counters["hidden"] = static_cast<double>(hidden);
}

double RunTimed(const std::vector<std::string>& args, bool flagged = false);

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// korvane-cli renumber with its list and picture, the whole process.
void BM_Process_Renumber(benchmark::State& state) {
  Fixture& f = Large();
  const std::string list = f.dir + "/renumber.txt", svg = f.dir + "/order.svg";
  std::vector<double> plain, plotted;
  for (auto _ : state) {
    plain.push_back(
        RunTimed({KORVANE_CLI, "renumber", f.board, "-o", list, "--yes"}));
    plotted.push_back(RunTimed({KORVANE_CLI, "renumber", f.board, "-o", list,
                                "--plot", svg, "--yes"}));
  }
  std::remove(list.c_str());
  std::remove(svg.c_str());
  state.counters["renumber_ms"] = Median(plain) * 1e3;
  state.counters["with_plot_ms"] = Median(plotted) * 1e3;
}

// Peak memory of the command-line program on the large board, as a share of
// the board's size. A process started from this one would inherit its
// high-water mark, so a fresh copy of this program (small) starts the
// command-line program and reports the child's peak (see main).
void PeakOf(benchmark::State& state, std::vector<std::string> args) {
  Fixture& f = Large();
  long peakKb = 0;
  for (auto _ : state) {
    char self[4096] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
      state.SkipWithError("no /proc/self/exe");
      return;
    }
    std::string cmd = std::string("'") + self + "' --peak-of";
    for (auto& a : args) cmd += " '" + a + "'";
    FILE* p = ::popen(cmd.c_str(), "r");
    long kb = 0;
    if (!p || std::fscanf(p, "%ld", &kb) != 1) {
      if (p) ::pclose(p);
      state.SkipWithError("could not measure");
      return;
    }
    ::pclose(p);
    peakKb = std::max(peakKb, kb);
  }
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["peak_x_board"] =
      static_cast<double>(peakKb) * 1024.0 / static_cast<double>(f.boardBytes);
}

// Runs argv[2..] as a child and prints its peak resident size in KiB.
int PeakHelper(char** argv) {
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::execv(argv[0], argv);
    ::_exit(127);
  }
  int status = 0;
  rusage ru{};
  ::wait4(pid, &status, 0, &ru);
  std::printf("%ld\n", ru.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

void BM_PeakMemory_CliRename(benchmark::State& state) {
  Fixture& f = Large();
  PeakOf(state, {KORVANE_CLI, "rename", f.board, "--repl", f.list, "-o", f.out,
                 "--yes", "--places", "all", "--allow-duplicates"});
}

void BM_PeakMemory_CliList(benchmark::State& state) {
  Fixture& f = Large();
  PeakOf(state, {KORVANE_CLI, "list", f.board, "--repl", f.list});
}

// A command as a person runs it, the whole process, in seconds of wall
// time; its output goes nowhere. A status other than 0 (or 3, the status of
// a check that flagged something, where `flagged` allows it) ends the
// benchmarks: the time would be of something else.
double RunTimed(const std::vector<std::string>& args, bool flagged) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  // A command that refused or failed measured something else.
  if (!WIFEXITED(status) ||
      (WEXITSTATUS(status) != 0 && !(flagged && WEXITSTATUS(status) == 3))) {
    std::fprintf(stderr, "%s %s failed\n", args[0].c_str(), args[1].c_str());
    std::exit(1);
  }
  return seconds;
}

// korvane-cli rename (and its designators-only run, and check) against
// copying the same board with dd and flushing it, side by side in the same
// run: each iteration times all four, and the medians are compared.
void BM_Process_RenameVsDd(benchmark::State& state) {
  Fixture& f = Large();
  const std::string ddOut = f.dir + "/dd.out";
  std::vector<double> dd, wc, rename, desig, check;
  for (auto _ : state) {
    dd.push_back(RunTimed(
        {"dd", "if=" + f.board, "of=" + ddOut, "bs=4M", "conv=fsync"}));
    wc.push_back(RunTimed({"wc", "-l", f.board}));
    rename.push_back(
        RunTimed({KORVANE_CLI, "rename", f.board, "--repl", f.list, "-o", f.out,
                  "--yes", "--places", "all", "--allow-duplicates"}));
    desig.push_back(
        RunTimed({KORVANE_CLI, "rename", f.board, "--repl", f.list, "-o", f.out,
                  "--yes", "--designators-only", "--allow-duplicates"}));
    check.push_back(RunTimed(
        {KORVANE_CLI, "check", f.board, "--repl", f.list, "--tsv"}, true));
  }
  std::remove(ddOut.c_str());
  state.counters["cores"] = std::thread::hardware_concurrency();
  state.counters["dd_ms"] = Median(dd) * 1e3;
  state.counters["wc_ms"] = Median(wc) * 1e3;
  state.counters["rename_ms"] = Median(rename) * 1e3;
  state.counters["desig_ms"] = Median(desig) * 1e3;
  state.counters["check_ms"] = Median(check) * 1e3;
  state.counters["rename_x_dd"] = Median(rename) / Median(dd);
  state.counters["desig_x_dd"] = Median(desig) / Median(dd);
  state.counters["check_x_dd"] = Median(check) / Median(dd);
  state.counters["check_x_wc"] = Median(check) / Median(wc);
}

// Batch users rename many real-sized boards in one call: 200 boards of
// about 1.5 MB (600 components each) renamed by one korvane-cli rename,
// beside copying each of them with dd and flushing it, as 200 processes.
void BM_Process_ManyBoards(benchmark::State& state) {
  char tmpl[] = "/tmp/korvane-bench-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  const boardgen::Board b = boardgen::Make(600, 2500);
  std::string listText;
  for (auto& [o, n] : boardgen::Pairs(b, 150)) listText += o + "=" + n + "\r\n";
  std::ofstream(dir + "/l.txt", std::ios::binary) << listText;
  std::vector<std::string> rename = {
      KORVANE_CLI,         "rename", "--repl",
      dir + "/l.txt",      "--yes",  "--with-lettering",
      "--allow-duplicates"};
  constexpr int kBoards = 200;
  for (int i = 0; i < kBoards; ++i) {
    const std::string board = dir + "/b" + std::to_string(i) + ".pcb";
    std::ofstream(board, std::ios::binary) << b.text;
    rename.push_back(board);
  }
  std::vector<double> dd, run;
  for (auto _ : state) {
    double copying = 0;
    for (int i = 0; i < kBoards; ++i) {
      const std::string board = dir + "/b" + std::to_string(i);
      copying += RunTimed({"dd", "if=" + board + ".pcb", "of=" + board + ".dd",
                           "bs=4M", "conv=fsync"});
    }
    dd.push_back(copying);
    run.push_back(RunTimed(rename));
  }
  for (int i = 0; i < kBoards; ++i)
    for (const char* end : {".pcb", "_1.pcb", ".dd"})
      std::remove((dir + "/b" + std::to_string(i) + end).c_str());
  std::remove((dir + "/l.txt").c_str());
  ::rmdir(dir.c_str());
  state.counters["boards"] = kBoards;
  state.counters["board_MB"] = static_cast<double>(b.text.size()) / 1e6;
  state.counters["dd_ms"] = Median(dd) * 1e3;
  state.counters["rename_ms"] = Median(run) * 1e3;
  state.counters["rename_x_dd"] = Median(run) / Median(dd);
}

// korvane-cli check --tsv with the 5,000 pairs beside the default run with
// a list of one pair (its floor: a list that names nothing writes nothing),
// as whole processes; medians and their ratio.
void BM_Process_CheckVsRun(benchmark::State& state) {
  Fixture& f = Large();
  const std::string empty = f.dir + "/one.txt";
  {
    std::ifstream in(f.list, std::ios::binary);
    std::string first;
    std::getline(in, first);
    std::ofstream(empty, std::ios::binary) << first << "\n";
  }
  std::vector<double> check, run;
  for (auto _ : state) {
    run.push_back(
        RunTimed({KORVANE_CLI, "rename", f.board, "--repl", empty, "-o", f.out,
                  "--yes", "--places", "all", "--allow-duplicates"}));
    check.push_back(RunTimed(
        {KORVANE_CLI, "check", f.board, "--repl", f.list, "--tsv"}, true));
  }
  std::remove(empty.c_str());
  state.counters["run_ms"] = Median(run) * 1e3;
  state.counters["check_ms"] = Median(check) * 1e3;
  state.counters["check_x_run"] = Median(check) / Median(run);
}

// sync of the large board with its copy renamed by the 5,000 pairs, beside
// check of the same two files with that list: whole processes, each file
// read once by either.
void BM_Process_SyncVsCheck(benchmark::State& state) {
  Fixture& f = Large();
  RunTimed({KORVANE_CLI, "rename", f.board, "--repl", f.list, "-o", f.out,
            "--yes", "--designators-only", "--allow-duplicates"});
  const std::string list = f.dir + "/sync.txt";
  std::vector<double> sync, check;
  for (auto _ : state) {
    sync.push_back(RunTimed(
        {KORVANE_CLI, "sync", f.board, f.out, "-o", list, "--yes"}, true));
    check.push_back(RunTimed(
        {KORVANE_CLI, "check", f.board, f.out, "--repl", f.list, "--tsv"},
        true));
  }
  std::remove(list.c_str());
  state.counters["sync_ms"] = Median(sync) * 1e3;
  state.counters["check_ms"] = Median(check) * 1e3;
  state.counters["sync_x_check"] = Median(sync) / Median(check);
}

void BM_PeakMemory_CliCheck(benchmark::State& state) {
  Fixture& f = Large();
  PeakOf(state, {KORVANE_CLI, "check", f.board, "--repl", f.list, "--tsv"});
}

void BM_PeakMemory_CliDesignatorsOnly(benchmark::State& state) {
  Fixture& f = Large();
  PeakOf(state, {KORVANE_CLI, "rename", f.board, "--repl", f.list, "-o", f.out,
                 "--yes", "--designators-only", "--allow-duplicates"});
}

}  // namespace

BENCHMARK(BM_a_Floor_ReadAndWriteLineList)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_b_FastRun)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_c_LoadComps)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_e_Check)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_e_DesignatorsOnly)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_f_Renumber)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_g_Sync)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_f_RenumberPicture)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_f_RenumberPictureShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_d_PlainPasses_Medium)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_d_FastRun_Medium)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_PeakMemory_CliRename)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_PeakMemory_CliList)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PeakMemory_CliDesignatorsOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_Process_RenameVsDd)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_Process_ManyBoards)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Process_Renumber)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Process_CheckVsRun)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_Process_SyncVsCheck)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_PeakMemory_CliCheck)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--peak-of")
    return PeakHelper(argv + 2);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
