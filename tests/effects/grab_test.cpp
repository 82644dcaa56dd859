// Capturing: a window's image painted through messages equals what the screen
// shows (frame, skinned frame, windowed and windowless children, text), each
// control is painted once, a part of a control is that part of the screen, and
// the grabber registry picks the class registered last that fits.
#include "form/velmora.h"
#include "platform/core/streams.h"
#include "platform/framework/extctrls.h"
#include "platform/framework/stdctrls.h"
#include "skin/vxSkinData.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"
#include "tests/effects/anim_fixture.h"

namespace vx::test {
namespace {

// Counts differing pixels (colour only) between a grab and the window's image
// at (ox, oy), inside the window's region when it has one.
int Differences(HWND h, const TztBitmap& grab, int ox = 0, int oy = 0) {
  TSurfacePtr shown = ComposeWindowImage(h);
  if (!shown) return -1;
  TRegion rgn;
  const bool hasRegion = GetWindowRgn(h, rgn) != 0;
  int diff = 0;
  for (int y = 0; y < grab.Height(); ++y)
    for (int x = 0; x < grab.Width(); ++x) {
      if (hasRegion && !rgn.Contains(ox + x, oy + y)) continue;
      if ((shown->GetPixel(ox + x, oy + y) & 0xFFFFFF) != (grab.Pixel(x, y) & 0xFFFFFF)) ++diff;
    }
  return diff;
}

class GrabTest : public AnimTest {
 protected:
  // A few plain controls with text, a box holding a windowed child box and a
  // windowless mark.
  void MakeControls() {
    auto* label = new TLabel(form);
    label->SetBounds(10, 8, 120, 16);
    label->SetCaption("Anti-aliased label");
    label->SetParent(form);
    auto* edit = new TEdit(form);
    edit->SetBounds(10, 30, 150, 22);
    edit->SetText("Some text");
    edit->SetParent(form);
    auto* button = new TButton(form);
    button->SetBounds(170, 28, 90, 25);
    button->SetCaption("&Button");
    button->SetParent(form);
    auto* list = new TListBox(form);
    list->SetBounds(10, 60, 120, 80);
    list->SetParent(form);
    for (const char* s : {"One", "Two", "Three"}) list->Items().Add(s);
    list->SetItemIndex(1);
    box = AddBox(form, Bounds(140, 60, 200, 120), clRed);
    child = AddBox(box, Bounds(20, 20, 60, 40), clBlue);
    mark = new TColorMark(form);
    mark->SetBounds(100, 20, 50, 30);
    mark->SetParent(box);
    hidden = AddBox(box, Bounds(0, 0, 10, 10), clYellow);
    hidden->Hide();
  }

  TColorBox* box = nullptr;
  TColorBox* child = nullptr;
  TColorBox* hidden = nullptr;
  TColorMark* mark = nullptr;
};

TEST_F(GrabTest, AWindowsImageEqualsTheScreenAndEachControlPaintsOnce) {
  MakeControls();
  ShowForm();
  const int boxPaints = box->paints, childPaints = child->paints, markPaints = mark->paints;
  std::unique_ptr<TztBitmap> grab = GrabControl(form, TRect(0, 0, form->Width(), form->Height()));
  ASSERT_EQ(grab->Width(), form->Width());
  ASSERT_EQ(grab->Height(), form->Height());
  EXPECT_EQ(Differences(form->Handle(), *grab), 0);
  EXPECT_EQ(box->paints - boxPaints, 1);
  EXPECT_EQ(child->paints - childPaints, 1);
  EXPECT_EQ(mark->paints - markPaints, 1);
  EXPECT_EQ(grab->Pixel(0, 0) >> 24, 0xFFu);
  // A part of a control is that part of the screen; the hidden child is not in it.
  TRect boxWindow;
  GetWindowRect(box->Handle(), &boxWindow);
  TRect formWindow;
  GetWindowRect(form->Handle(), &formWindow);
  std::unique_ptr<TztBitmap> part = GrabControl(box, TRect(-5, 0, 130, 500));
  ASSERT_EQ(part->Width(), 130);
  ASSERT_EQ(part->Height(), 120);
  EXPECT_EQ(Differences(form->Handle(), *part, boxWindow.Left - formWindow.Left, boxWindow.Top - formWindow.Top), 0);
  EXPECT_EQ(PixelColor(part->Pixel(2, 2)), clRed);
  // Nothing to capture: an empty rectangle, a null control.
  EXPECT_TRUE(GrabControl(box, TRect(300, 0, 400, 10))->IsEmpty());
  EXPECT_TRUE(GrabControl(nullptr, TRect(0, 0, 10, 10))->IsEmpty());
}

// A control can tell that it is being captured, and into which context.
TEST_F(GrabTest, TheContextBeingPaintedIsPublished) {
  class TProbe : public TColorBox {
   public:
    using TColorBox::TColorBox;
    std::vector<bool> grabbing;

   protected:
    void Paint() override {
      grabbing.push_back(GrabDC() != nullptr);
      TColorBox::Paint();
    }
  };
  auto* probe = new TProbe(form);
  probe->SetBounds(10, 10, 50, 50);
  probe->SetParent(form);
  ShowForm();
  probe->grabbing.clear();
  std::unique_ptr<TztBitmap> grab = GrabControl(probe, TRect(0, 0, 50, 50));
  probe->Invalidate();
  screen.Pump();
  EXPECT_EQ(probe->grabbing, (std::vector<bool>{true, false}));
  EXPECT_EQ(GrabDC(), nullptr);
}

// A skinned form paints its frame through VXM_PAINTFRAMETODC: the capture of
// the whole window equals the window on screen, frame and client.
TEST_F(GrabTest, ASkinnedFrameIsCapturedAsShown) {
  auto* velmora = new TvxVelmora(form);
  auto* data = new TvxSkinData(form);
  velmora->SetSkinData(data);
  const TvxBuiltinSkin& skin = BuiltinSkins()[0];
  TMemoryStream bytes(std::vector<uint8_t>(skin.Data, skin.Data + skin.Size));
  TvxCompressedStoredSkin stored(nullptr);
  stored.LoadFromCompressedStream(bytes);
  data->LoadCompressedStoredSkin(&stored);
  MakeControls();
  ShowForm();
  int frameRequests = 0;
  const THookId hook = AddWindowHook(form->Handle(), [&](HWND, UINT m, WPARAM wp, LPARAM lp, const TNextProc& next) {
    if (m == VXM_PAINTFRAMETODC) ++frameRequests;
    return next(m, wp, lp);
  });
  std::unique_ptr<TztBitmap> grab = GrabControl(form, TRect(0, 0, form->Width(), form->Height()));
  RemoveWindowHook(form->Handle(), hook);
  EXPECT_EQ(frameRequests, 1);
  TRegion rgn;
  EXPECT_NE(GetWindowRgn(form->Handle(), rgn), 0);
  EXPECT_EQ(Differences(form->Handle(), *grab), 0);
}

// The registered grabber classes are tried from the last to the first, by the
// class they declare or by a listed class name; the default one stays.
TEST_F(GrabTest, TheLastFittingGrabberClassPaints) {
  struct TFill : TztGrabber {
    void Paint(TWinControl* c, HDC dc) override { FillSolidRect(dc, TRect(0, 0, c->Width(), c->Height()), clFuchsia); }
  };
  struct TOther : TztGrabber {
    void Paint(TWinControl* c, HDC dc) override { FillSolidRect(dc, TRect(0, 0, c->Width(), c->Height()), clAqua); }
  };
  ShowForm();
  TColorBox* box = AddBox(form, Bounds(10, 10, 40, 40), clRed);
  auto* edit = new TEdit(form);
  edit->SetBounds(60, 10, 80, 22);
  edit->SetParent(form);
  screen.Pump();
  auto colourOf = [](TWinControl* c) {
    return PixelColor(GrabControl(c, TRect(0, 0, c->Width(), c->Height()))->Pixel(5, 5));
  };
  EXPECT_EQ(FindGrabberClass(box).Name, "TztWControlGrabber");
  RegisterGrabber<TFill, TColorBox>("fill", "");
  EXPECT_EQ(colourOf(box), clFuchsia);
  EXPECT_NE(colourOf(edit), clFuchsia);
  // By name (letter case ignored), registered later: tried first.
  RegisterGrabber(TztGrabberClass{"other", nullptr, "tstatic;TEDIT",
                                  [] { return std::unique_ptr<TztGrabber>(new TOther()); }});
  EXPECT_EQ(colourOf(edit), clAqua);
  EXPECT_EQ(colourOf(box), clFuchsia);
  RegisterGrabber<TOther, TWinControl>("other", "");  // replaces, and fits every control
  EXPECT_EQ(colourOf(box), clAqua);
  EXPECT_TRUE(UnregisterGrabber("other"));
  EXPECT_TRUE(UnregisterGrabber("fill"));
  EXPECT_FALSE(UnregisterGrabber("fill"));
  EXPECT_FALSE(UnregisterGrabber("TztWControlGrabber"));
  EXPECT_EQ(colourOf(box), clRed);
}

}  // namespace
}  // namespace vx::test
