// The report list view: painting one page of 100 and of 100 000 items (four
// columns; the large list must paint like the small one: only the rows in
// view are touched) and inserting 100 000 items, plain and skinned.
// The tree view: building a flat tree of 100 000 nodes and a nested one of
// 1 000 x 100 expanded, and painting a page of each next to a page of a
// 100-node tree (again the large trees must paint like the small one).
#include <benchmark/benchmark.h>

#include <string>

#include "controls/skin_views.h"
#include "platform/backend/headless/headless.h"
#include "platform/framework/forms.h"
#include "platform/framework/listview.h"
#include "platform/framework/treeview.h"
#include "skin/vxSkinData.h"
#include "skin/vxStoredSkin.h"
#include "platform/core/streams.h"
#include "skins/builtin_skins.h"

namespace vx {
namespace {

// The first built-in skin, owned by `owner`.
TvxSkinData* LoadFirstSkin(TComponent* owner) {
  auto* skin = new TvxSkinData(owner);
  const TvxBuiltinSkin& s = BuiltinSkins()[0];
  TMemoryStream bytes(std::vector<uint8_t>(s.Data, s.Data + s.Size));
  TvxCompressedStoredSkin stored(nullptr);
  stored.LoadFromCompressedStream(bytes);
  skin->LoadCompressedStoredSkin(&stored);
  return skin;
}

void Fill(TListView* lv, int n) {
  lv->BeginUpdate();
  for (int i = 0; i < n; ++i) {
    const int k = lv->AddItem("Item " + std::to_string(i));
    lv->SetSubItem(k, 0, std::to_string(i * 17 % 9973));
    lv->SetSubItem(k, 1, i % 2 ? "odd" : "even");
    lv->SetSubItem(k, 2, "row " + std::to_string(i));
  }
  lv->EndUpdate();
}

template <class View>
void PaintReport(benchmark::State& state, bool skinned) {
  THeadlessScreen screen{1280, 800};
  auto* form = new TForm(Application);
  form->SetBounds(0, 0, 700, 600);
  auto* lv = new View(form);
  lv->SetParent(form);
  lv->SetBounds(10, 10, 640, 520);
  lv->SetViewStyle(vsReport);
  for (const char* c : {"Name", "Size", "Kind", "Note"}) lv->AddColumn(c, 140);
  Fill(lv, int(state.range(0)));
  lv->SetItemIndex(5);
  if (skinned) {
    if constexpr (std::is_same_v<View, TvxSkinCustomListView>) {
      lv->SetSkinData(LoadFirstSkin(form));
      lv->SetDrawSkin(true);
    }
  }
  form->Show();
  screen.Pump();
  // A page in the middle of the list.
  lv->Scroll(0, int(state.range(0)) / 2);
  screen.Pump();
  for (auto _ : state) {
    lv->Invalidate();
    lv->Update();
  }
  delete form;
}

void BM_PaintReportPage(benchmark::State& s) { PaintReport<TListView>(s, false); }
BENCHMARK(BM_PaintReportPage)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PaintSkinnedReportPage(benchmark::State& s) { PaintReport<TvxSkinCustomListView>(s, true); }
BENCHMARK(BM_PaintSkinnedReportPage)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Adding items one by one to a view on screen (no BeginUpdate), and in one update with three sub-items each.
void BM_InsertItems(benchmark::State& state) {
  THeadlessScreen screen{1280, 800};
  auto* form = new TForm(Application);
  form->SetBounds(0, 0, 700, 600);
  form->Show();
  const bool update = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* lv = new TListView(form);
    lv->SetParent(form);
    lv->SetBounds(10, 10, 640, 520);
    lv->SetViewStyle(vsReport);
    for (const char* c : {"Name", "Size", "Kind", "Note"}) lv->AddColumn(c, 140);
    screen.Pump();
    state.ResumeTiming();
    if (update) Fill(lv, int(state.range(0)));
    else
      for (int i = 0; i < state.range(0); ++i) lv->AddItem("Item " + std::to_string(i));
    state.PauseTiming();
    delete lv;
    state.ResumeTiming();
  }
  delete form;
}
BENCHMARK(BM_InsertItems)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// Top-level nodes, each with `children` children (0: a flat tree), all expanded.
void FillTree(TTreeView* tv, int top, int children) {
  TTreeNodes& items = tv->Items();
  items.BeginUpdate();
  for (int i = 0; i < top; ++i) {
    TTreeNode* n = items.AddChild(nullptr, "Node " + std::to_string(i));
    for (int k = 0; k < children; ++k) items.AddChild(n, "Child " + std::to_string(i) + "." + std::to_string(k));
  }
  if (children > 0) tv->FullExpand();
  items.EndUpdate();
}

// Arguments: top-level nodes, children of each.
void BM_BuildTree(benchmark::State& state) {
  THeadlessScreen screen{1280, 800};
  auto* form = new TForm(Application);
  form->SetBounds(0, 0, 700, 600);
  form->Show();
  for (auto _ : state) {
    state.PauseTiming();
    auto* tv = new TTreeView(form);
    tv->SetParent(form);
    tv->SetBounds(10, 10, 640, 520);
    screen.Pump();
    state.ResumeTiming();
    FillTree(tv, int(state.range(0)), int(state.range(1)));
    benchmark::DoNotOptimize(tv->RowCount());
    state.PauseTiming();
    delete tv;
    state.ResumeTiming();
  }
  delete form;
}
BENCHMARK(BM_BuildTree)->Args({100000, 0})->Args({1000, 100})->Unit(benchmark::kMillisecond);

template <class View>
void PaintTree(benchmark::State& state, bool skinned) {
  THeadlessScreen screen{1280, 800};
  auto* form = new TForm(Application);
  form->SetBounds(0, 0, 700, 600);
  auto* tv = new View(form);
  tv->SetParent(form);
  tv->SetBounds(10, 10, 640, 520);
  FillTree(tv, int(state.range(0)), int(state.range(1)));
  if constexpr (std::is_same_v<View, TvxSkinCustomTreeView>) {
    if (skinned) {
      tv->SetSkinData(LoadFirstSkin(form));
      tv->SetDrawSkin(true);
    }
  }
  form->Show();
  screen.Pump();
  // A page in the middle of the rows, its first row selected.
  const int middle = tv->RowCount() / 2;
  tv->SetTopIndex(middle);
  tv->SetSelected(tv->RowNode(middle));
  screen.Pump();
  for (auto _ : state) {
    tv->Invalidate();
    tv->Update();
  }
  delete form;
}

void BM_PaintTreePage(benchmark::State& s) { PaintTree<TTreeView>(s, false); }
BENCHMARK(BM_PaintTreePage)->Args({100, 0})->Args({100000, 0})->Args({1000, 100})->Unit(benchmark::kMicrosecond);

void BM_PaintSkinnedTreePage(benchmark::State& s) { PaintTree<TvxSkinCustomTreeView>(s, true); }
BENCHMARK(BM_PaintSkinnedTreePage)->Args({100, 0})->Args({100000, 0})->Args({1000, 100})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vx
