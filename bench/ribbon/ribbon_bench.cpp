// Ribbon figures, each next to a reference measured in the same run: a page
// switch from the click on a tab to the composed screen of a 1280 x 800
// window with a full ribbon, next to composing that screen once; one scroll
// step of an overflowing page to the composed screen, next to composing the
// page's area; opening the application menu (its page of recent documents
// showing) from the click on the File button to the composed screen, next to
// composing the screen once.
#include <benchmark/benchmark.h>

#include "platform/backend/headless/headless.h"
#include "platform/framework/forms.h"
#include "platform/win/compositor.h"
#include "ribbon/app_menu.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_group.h"
#include "ribbon/ribbon_page.h"
#include "ribbon_form.h"

namespace vx {
namespace {

constexpr int kScreenW = 1280, kScreenH = 800;

// The ribbon example filling the screen, with the Insert page made wider
// than the window so that it scrolls.
struct Desktop {
  THeadlessScreen screen{kScreenW, kScreenH};
  ribbon_example::TRibbonForm* form = nullptr;

  Desktop() {
    form = new ribbon_example::TRibbonForm(Application);
    form->SetBounds(0, 0, kScreenW, kScreenH);
    form->SelectSkin(0);
    for (int i = 0; i < 4; ++i) {
      auto* g = new TvxRibbonGroup(form);
      g->SetParent(form->Insert);
      g->SetBounds(1100 + 134 * i, 2, 130, 82);
      g->SetCaption("More " + std::to_string(i + 1));
    }
    form->Show();
    screen.Pump();
    ComposeScreen();
  }
  ~Desktop() {
    delete form;
    Application->ClearTerminated();
  }
  TPoint TabCentre(int i) {
    const TRect& r = form->Ribbon->Tabs()[i].TabRect;
    return form->Ribbon->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
};

void BM_SwitchPage_ClickToComposedScreen(benchmark::State& state) {
  Desktop d;
  const TPoint tabs[2] = {d.TabCentre(0), d.TabCentre(2)};
  int next = 1;
  for (auto _ : state) {
    InjectMouseMove(tabs[next]);
    InjectMouseButton(TMouseButton::Left, true);
    InjectMouseButton(TMouseButton::Left, false);
    Application->ProcessMessages();
    benchmark::DoNotOptimize(ComposeScreen().get());
    state.PauseTiming();
    if (d.form->Ribbon->TabIndex() != next * 2) state.SkipWithError("the page did not switch");
    next = 1 - next;
    // The next click is not the second half of a double click.
    d.screen.Clock().AdvanceMs(1000);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SwitchPage_ClickToComposedScreen)->Unit(benchmark::kMillisecond);

// Reference: the whole screen of the same desktop composed again.
void BM_Reference_ComposeWholeScreen(benchmark::State& state) {
  Desktop d;
  for (auto _ : state) {
    DamageScreen(nullptr);
    benchmark::DoNotOptimize(ComposeScreen().get());
  }
}
BENCHMARK(BM_Reference_ComposeWholeScreen)->Unit(benchmark::kMillisecond);

// One step forward, then back, of the Insert page by 100 pixels.
void BM_ScrollStep_ToComposedScreen(benchmark::State& state) {
  Desktop d;
  d.form->Ribbon->SetTabIndex(1);
  TvxRibbonPage* page = d.form->Insert;
  page->SetScrollOffset(100);
  d.screen.Pump();
  if (!page->ButtonsShown()) state.SkipWithError("the page does not scroll");
  bool forward = true;
  for (auto _ : state) {
    page->ScrollStep(forward);
    Application->ProcessMessages();
    benchmark::DoNotOptimize(ComposeScreen().get());
    forward = !forward;
  }
}
BENCHMARK(BM_ScrollStep_ToComposedScreen)->Unit(benchmark::kMicrosecond);

// Reference: the page's area composed again.
void BM_Reference_ComposePageArea(benchmark::State& state) {
  Desktop d;
  d.form->Ribbon->SetTabIndex(1);
  d.screen.Pump();
  TvxRibbonPage* page = d.form->Insert;
  const TPoint o = page->ClientToScreen({0, 0});
  const TRect area{o.X, o.Y, o.X + page->Width(), o.Y + page->Height()};
  for (auto _ : state) {
    DamageScreen(&area);
    benchmark::DoNotOptimize(ComposeScreen().get());
  }
}
BENCHMARK(BM_Reference_ComposePageArea)->Unit(benchmark::kMicrosecond);

// The File button opens the menu on the Recent page; the menu is closed
// again outside the timing.
void BM_OpenAppMenu_ClickToComposedScreen(benchmark::State& state) {
  Desktop d;
  TvxRibbon* ribbon = d.form->Ribbon;
  TvxAppButton* b = ribbon->AppButton();
  const TPoint at = b->ClientToScreen({b->Width() / 2, b->Height() / 2});
  d.form->AppMenu->SetActivePage(d.form->RecentPage);
  for (auto _ : state) {
    InjectMouseMove(at);
    InjectMouseButton(TMouseButton::Left, true);
    InjectMouseButton(TMouseButton::Left, false);
    Application->ProcessMessages();
    benchmark::DoNotOptimize(ComposeScreen().get());
    state.PauseTiming();
    if (!ribbon->AppMenuVisible()) state.SkipWithError("the menu did not open");
    ribbon->HideAppMenu(nullptr);
    Application->ProcessMessages();
    ComposeScreen();
    d.screen.Clock().AdvanceMs(1000);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenAppMenu_ClickToComposedScreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx
