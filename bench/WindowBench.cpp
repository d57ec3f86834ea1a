// The window on a 50 MB board with 20,000 components: choosing it (read and
// list), painting the component grid (rendered with grab(), which paints
// whether or not a window is on screen), scrolling it a page, and Insert
// all, and the renumbering dialog. Run on Qt's offscreen platform:
//
//   QT_QPA_PLATFORM=offscreen build/bin/korvane_window_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <fstream>

#include "BoardGen.h"
#include "FakeDialogs.h"
#include "RenumberView.h"
#include "TestUtil.h"
#include "UfrmMain.h"
#include "UfrmRenumber.h"

namespace {

struct Window {
  std::string dir, board;
  FakeDialogs dialogs;
  std::unique_ptr<TfrmMain> w;

  Window() {
    char tmpl[] = "/tmp/korvane-wbench-XXXXXX";
    dir = ::mkdtemp(tmpl);
    board = dir + "/large.pcb";
    std::ofstream(board, std::ios::binary) << boardgen::Make(20000, 2500).text;
    w = std::make_unique<TfrmMain>(dialogs,
                                   QString::fromStdString(dir + "/korvane"));
    w->show();
    // Insert all makes pairs only with an affix to give.
    w->findChild<QLineEdit*>("edSuffix")->setText(QStringLiteral("_n"));
    Choose();
  }
  ~Window() {
    w.reset();
    ::unlink(board.c_str());
    ::unlink((dir + "/korvane.ini").c_str());
    ::rmdir(dir.c_str());
  }
  void Choose() {
    dialogs.files.push_back(QString::fromStdString(board));
    w->findChild<QAbstractButton*>("btnSrcFile")->click();
  }
};

// Made on first use, and let go before the application ends: a window
// outliving it would crash the program's exit.
std::unique_ptr<Window> gWindow;
Window& W() {
  if (!gWindow) gWindow = std::make_unique<Window>();
  return *gWindow;
}

void BM_ChooseBoard(benchmark::State& state) {
  Window& w = W();
  for (auto _ : state) w.Choose();
  state.counters["comps"] = w.w->Comps().Count();
}

void BM_PaintComponentGrid(benchmark::State& state) {
  Window& w = W();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        w.w->findChild<TDrawGrid*>("dgComps")->viewport()->grab());
}

void BM_ScrollComponentGridPage(benchmark::State& state) {
  Window& w = W();
  QScrollBar* bar = w.w->findChild<TDrawGrid*>("dgComps")->verticalScrollBar();
  int v = 0;
  for (auto _ : state) {
    v = (v + bar->pageStep()) % (bar->maximum() + 1);
    bar->setValue(v);
    benchmark::DoNotOptimize(
        w.w->findChild<TDrawGrid*>("dgComps")->viewport()->grab());
  }
}

void BM_InsertAll(benchmark::State& state) {
  Window& w = W();
  for (auto _ : state) {
    w.w->findChild<QAbstractButton*>("btnInsertAll")->click();
    benchmark::DoNotOptimize(
        w.w->findChild<TDrawGrid*>("dgRepls")->viewport()->grab());
  }
  state.counters["pairs"] = w.w->Repls().Count();
}

// Typing into a new designator with 20,000 pairs in the list: the flags of
// every pair are counted again from the board's index, then the grid paints.
void BM_EditOneCell(benchmark::State& state) {
  Window& w = W();
  if (w.w->Repls().Count() == 0)
    w.w->findChild<QAbstractButton*>("btnInsertAll")->click();
  int i = 0;
  for (auto _ : state) {
    w.w->dgReplsSetEditText(1, 1, QStringLiteral("N%1").arg(++i % 7));
    benchmark::DoNotOptimize(
        w.w->findChild<TDrawGrid*>("dgRepls")->viewport()->grab());
  }
  state.counters["pairs"] = w.w->Repls().Count();
}

// The renumbering dialog on that board: opened (its first renumbering,
// layout and paint), and one option changed, which renumbers, lays out the
// picture and paints it again. Each must stay within half a second.
const korvane::TDesign kNoDesign;

void BM_RenumberDialogOpen(benchmark::State& state) {
  Window& w = W();
  std::vector<std::string> comps;
  for (int i = 0; i < w.w->Comps().Count(); ++i)
    comps.push_back(w.w->Comps().Items(i).Refdes);
  for (auto _ : state) {
    TfrmRenumber dlg(w.dialogs, comps, kNoDesign, w.w->Placements(),
                     korvane::TRenumberSettings(), w.board);
    dlg.resize(1100, 720);
    benchmark::DoNotOptimize(dlg.findChild<QWidget*>("View")->grab());
  }
  state.counters["placed"] =
      static_cast<double>(w.w->Placements().Items.size());
}

void BM_RenumberDialogOptionChange(benchmark::State& state) {
  Window& w = W();
  std::vector<std::string> comps;
  for (int i = 0; i < w.w->Comps().Count(); ++i)
    comps.push_back(w.w->Comps().Items(i).Refdes);
  TfrmRenumber dlg(w.dialogs, comps, kNoDesign, w.w->Placements(),
                   korvane::TRenumberSettings(), w.board);
  dlg.resize(1100, 720);
  int order = 0;
  for (auto _ : state) {
    order = (order + 1) % 3;
    // Renumbers and lays out again.
    dlg.findChild<QComboBox*>("cbOrder")->setCurrentIndex(order);
    benchmark::DoNotOptimize(dlg.findChild<QWidget*>("View")->grab());
  }
  state.counters["pairs"] = static_cast<double>(dlg.Model().Pairs().size());
}

// The pieces of a change of option on that board: renumbering, and the
// picture's layout.
void BM_RenumberPieces(benchmark::State& state) {
  Window& w = W();
  std::vector<std::string> comps;
  for (int i = 0; i < w.w->Comps().Count(); ++i)
    comps.push_back(w.w->Comps().Items(i).Refdes);
  korvane::TRenumberModel model(comps, kNoDesign, w.w->Placements(),
                                korvane::TRenumberSettings(), w.board);
  std::vector<double> renumber, layout;
  int order = 0;
  for (auto _ : state) {
    korvane::TRenumberSettings s = model.Settings();
    order = (order + 1) % 3;
    s.By = order == 0 ? "rows" : order == 1 ? "columns" : "number";
    const auto t0 = std::chrono::steady_clock::now();
    model.SetSettings(s);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(model.Picture(korvane::kPicSide, true));
    const auto t2 = std::chrono::steady_clock::now();
    renumber.push_back(
        std::chrono::duration<double, std::milli>(t1 - t0).count());
    layout.push_back(
        std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  std::sort(renumber.begin(), renumber.end());
  std::sort(layout.begin(), layout.end());
  state.counters["renumber_ms"] = renumber[renumber.size() / 2];
  state.counters["layout_ms"] = layout[layout.size() / 2];
}

// The time from `act` to the window idle again: the events it posted
// handled.
template <class Act>
double UntilIdle(Act&& act) {
  const auto t0 = std::chrono::steady_clock::now();
  act();
  QCoreApplication::processEvents();
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now() - t0)
      .count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Ctrl+A and Del in the replacement grid of 20,000 pairs.
void BM_SelectAllAndDelete(benchmark::State& state) {
  Window& w = W();
  auto* grid = w.w->findChild<TDrawGrid*>("dgRepls");
  std::vector<double> all, del;
  for (auto _ : state) {
    state.PauseTiming();
    if (w.w->Repls().Count() == 0)
      w.w->findChild<QAbstractButton*>("btnInsertAll")->click();
    grid->setFocus();
    state.ResumeTiming();
    all.push_back(UntilIdle(
        [&] { QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier); }));
    del.push_back(UntilIdle([&] { QTest::keyClick(grid, Qt::Key_Delete); }));
  }
  state.counters["ctrl_a_ms"] = Median(all);
  state.counters["del_ms"] = Median(del);
}

// The run of 20,000 pairs on that board, every question answered at once:
// from the button to the notice (the result written and flushed).
void BM_RunAllPairs(benchmark::State& state) {
  Window& w = W();
  std::vector<double> run;
  for (auto _ : state) {
    state.PauseTiming();
    if (w.w->Repls().Count() == 0)
      w.w->findChild<QAbstractButton*>("btnInsertAll")->click();
    for (int i = 0; i < 4; ++i) w.dialogs.answers.push_back(TMsgAnswer::Yes);
    w.dialogs.choiceAnswers.push_back(0);
    state.ResumeTiming();
    run.push_back(UntilIdle(
        [&] { w.w->findChild<QAbstractButton*>("btnRun")->click(); }));
    state.PauseTiming();
    w.dialogs.answers.clear();
    w.dialogs.choiceAnswers.clear();
    state.ResumeTiming();
  }
  state.counters["run_ms"] = Median(run);
}

// The renumbering dialog on that board, each action timed to the dialog
// idle again (its picture comes from a thread of its own meanwhile), and
// to the picture shown.
void BM_RenumberDialogActions(benchmark::State& state) {
  Window& w = W();
  std::vector<std::string> comps;
  for (int i = 0; i < w.w->Comps().Count(); ++i)
    comps.push_back(w.w->Comps().Items(i).Refdes);
  std::vector<double> open, opened, order, ordered, key, wheel, pan, settled;
  for (auto _ : state) {
    std::unique_ptr<TfrmRenumber> dlg;
    open.push_back(UntilIdle([&] {
      dlg = std::make_unique<TfrmRenumber>(
          w.dialogs, comps, kNoDesign, w.w->Placements(),
          korvane::TRenumberSettings(), w.board);
      dlg->resize(1100, 720);
      dlg->show();
    }));
    opened.push_back(open.back() + UntilIdle([&] { dlg->WaitPicture(); }));
    auto* view = dlg->findChild<TRenumberView*>("View");
    auto* by = dlg->findChild<QComboBox*>("cbOrder");
    order.push_back(
        UntilIdle([&] { by->setCurrentIndex((by->currentIndex() + 1) % 3); }));
    ordered.push_back(order.back() + UntilIdle([&] { dlg->WaitPicture(); }));
    auto* grid = dlg->findChild<QLineEdit*>("edGrid");
    grid->setFocus();
    key.push_back(UntilIdle([&] { QTest::keyClick(grid, Qt::Key_0); }));
    dlg->WaitPicture();
    const QPointF at(300, 300);
    wheel.push_back(UntilIdle([&] {
      QWheelEvent e(at, view->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(view, &e);
    }));
    pan.push_back(UntilIdle([&] {
      QTest::mousePress(view, Qt::LeftButton, {}, QPoint(200, 200));
      QTest::mouseMove(view, QPoint(260, 230));
      QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(260, 230));
    }));
    settled.push_back(UntilIdle([&] { dlg->WaitPicture(); }));
  }
  state.counters["open_ms"] = Median(open);
  state.counters["open_picture_ms"] = Median(opened);
  state.counters["order_ms"] = Median(order);
  state.counters["order_picture_ms"] = Median(ordered);
  state.counters["key_ms"] = Median(key);
  state.counters["wheel_ms"] = Median(wheel);
  state.counters["pan_ms"] = Median(pan);
  state.counters["redrawn_ms"] = Median(settled);
}

// Every corpus board: chosen, and the renumbering dialog opened and an
// option changed, each to the window idle again with its picture shown;
// the slowest board's times.
void BM_CorpusBoards(benchmark::State& state) {
  std::vector<double> choose, open, order;
  for (auto _ : state) {
    double c = 0, o = 0, r = 0;
    for (const std::string& board : testutil::CorpusFiles(false)) {
      FakeDialogs dialogs;
      char tmpl[] = "/tmp/korvane-wbench-XXXXXX";
      const std::string dir = ::mkdtemp(tmpl);
      {
        TfrmMain w(dialogs, QString::fromStdString(dir + "/korvane"));
        w.show();
        dialogs.files.push_back(QString::fromStdString(board));
        c = std::max(c, UntilIdle([&] {
                       w.findChild<QAbstractButton*>("btnSrcFile")->click();
                     }));
        if (w.Placements().Items.empty()) continue;
        std::vector<std::string> comps;
        for (int i = 0; i < w.Comps().Count(); ++i)
          comps.push_back(w.Comps().Items(i).Refdes);
        std::unique_ptr<TfrmRenumber> dlg;
        o = std::max(o, UntilIdle([&] {
                       dlg = std::make_unique<TfrmRenumber>(
                           dialogs, comps, kNoDesign, w.Placements(),
                           korvane::TRenumberSettings(), board);
                       dlg->resize(1100, 720);
                       dlg->show();
                       dlg->WaitPicture();
                     }));
        auto* by = dlg->findChild<QComboBox*>("cbOrder");
        r = std::max(r, UntilIdle([&] {
                       by->setCurrentIndex(1);
                       dlg->WaitPicture();
                     }));
      }
      ::unlink((dir + "/korvane.ini").c_str());
      ::rmdir(dir.c_str());
    }
    choose.push_back(c);
    open.push_back(o);
    order.push_back(r);
  }
  state.counters["slowest_choose_ms"] = Median(choose);
  state.counters["slowest_renumber_open_ms"] = Median(open);
  state.counters["slowest_order_ms"] = Median(order);
}

}  // namespace

BENCHMARK(BM_CorpusBoards)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SelectAllAndDelete)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunAllPairs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RenumberDialogActions)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_RenumberPieces)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ChooseBoard)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_PaintComponentGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollComponentGridPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditOneCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenumberDialogOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenumberDialogOptionChange)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Korvane"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gWindow.reset();
  return 0;
}
