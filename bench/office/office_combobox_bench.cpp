// Opening the office combo box's drop-down of 50 items (a title and a caption
// each, the built-in skin) from the click on the box to the composed screen
// of a 1280 x 800 desktop, next to composing that screen once (the reference,
// measured in the same run).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "office/office_combobox.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/streams.h"
#include "platform/framework/forms.h"
#include "platform/win/compositor.h"
#include "skin/vxSkinData.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"

namespace vx {
namespace {

constexpr int kScreenW = 1280, kScreenH = 800;

struct Desktop {
  THeadlessScreen screen{kScreenW, kScreenH};
  TForm* form = nullptr;
  TvxSkinOfficeComboBox* combo = nullptr;

  Desktop() {
    form = new TForm(Application);
    form->SetBounds(0, 0, kScreenW, kScreenH);
    auto* skin = new TvxSkinData(form);
    const TvxBuiltinSkin& s = BuiltinSkins()[0];
    TMemoryStream bytes(std::vector<uint8_t>(s.Data, s.Data + s.Size));
    TvxCompressedStoredSkin stored(nullptr);
    stored.LoadFromCompressedStream(bytes);
    skin->LoadCompressedStoredSkin(&stored);
    combo = new TvxSkinOfficeComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(200, 100, 160, 41);
    combo->SetSkinData(skin);
    for (int i = 0; i < 50; ++i) {
      TvxSkinOfficeItem* it = combo->Items().Add();
      it->SetTitle("Style " + std::to_string(i));
      it->SetCaption("A longer caption of item " + std::to_string(i));
    }
    combo->SetItemIndex(3);
    form->Show();
    screen.Pump();
    ComposeScreen();
  }
  ~Desktop() {
    delete form;
    Application->ClearTerminated();
  }
};

void BM_OpenOfficeComboDropDown_ClickToComposedScreen(benchmark::State& state) {
  Desktop d;
  const TPoint at = d.combo->ClientToScreen({30, 20});
  for (auto _ : state) {
    InjectMouseMove(at);
    InjectMouseButton(TMouseButton::Left, true);
    InjectMouseButton(TMouseButton::Left, false);
    Application->ProcessMessages();
    benchmark::DoNotOptimize(ComposeScreen().get());
    state.PauseTiming();
    if (!d.combo->DroppedDown()) state.SkipWithError("the list did not drop down");
    d.combo->CloseUp(false);
    Application->ProcessMessages();
    ComposeScreen();
    // The next click is not the second half of a double click.
    d.screen.Clock().AdvanceMs(1000);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenOfficeComboDropDown_ClickToComposedScreen)->Unit(benchmark::kMillisecond);

// Reference: the whole screen of the same desktop composed again.
void BM_Reference_ComposeWholeScreen(benchmark::State& state) {
  Desktop d;
  for (auto _ : state) {
    DamageScreen(nullptr);
    benchmark::DoNotOptimize(ComposeScreen().get());
  }
}
BENCHMARK(BM_Reference_ComposeWholeScreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx
