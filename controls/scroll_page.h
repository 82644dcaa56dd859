// TvxScrollPage: a plain container window that scrolls its children with the
// shared scroll strip (two 12-pixel buttons in its non-client area, shown
// while the children do not fit), sideways or up and down. The ribbon's pages
// scroll sideways, the application menu's pages up and down.
#pragma once

#include <string>

#include "controls/scroll_strip.h"
#include "platform/framework/controls.h"

namespace vx {

class TvxDataSkinButtonControl;
struct TvxSkinContent;

class TvxScrollPage : public TCustomControl {
 public:
  TvxScrollPage(TComponent* owner, TvxScrollStrip::TOrientation orientation);
  ~TvxScrollPage() override;
  std::string ClassName() const override { return "TvxScrollPage"; }

  // ---- properties ----
  // Off puts the content back at the start and takes the buttons away.
  bool CanScroll() const { return strip_.CanScroll(); }
  void SetCanScroll(bool v) { strip_.SetCanScroll(v); }
  bool HotScroll() const { return strip_.HotScroll(); }
  void SetHotScroll(bool v) { strip_.SetHotScroll(v); }
  // Pixels per step (0: one client width or height); negative values are ignored.
  int ScrollOffset() const { return strip_.ScrollOffset(); }
  void SetScrollOffset(int v) { strip_.SetScrollOffset(v); }
  // Milliseconds between repeated steps; values <= 0 are ignored.
  int ScrollTimerInterval() const { return strip_.ScrollTimerInterval(); }
  void SetScrollTimerInterval(int v) { strip_.SetScrollTimerInterval(v); }

  // ---- scroll state ----
  TvxScrollStrip& ScrollStrip() { return strip_; }
  const TvxScrollStrip& ScrollStrip() const { return strip_; }
  int ScrollPos() const { return strip_.ScrollPos(); }
  int ContentExtent() const { return strip_.ContentExtent(); }
  int ViewSize() const { return strip_.ViewSize(); }
  int Growth() const { return strip_.Growth(); }
  bool ButtonsShown() const { return strip_.ButtonsVisible(); }
  // 0 none, 1 back, 2 forward: what the repeat timer does.
  int ScrollDirection() const { return strip_.ScrollDir(); }

  // Recomputes the range from the children (shows or hides the buttons).
  void UpdateScroll() { strip_.UpdateScroll(); }
  // One step forward or back (ScrollOffset, or one client width or height).
  void ScrollStep(bool forward) { strip_.ScrollPage(forward ? TvxScrollStrip::sbForward : TvxScrollStrip::sbBack); }
  // Paints scroll button index (0 back, 1 forward) at its window position on canvas.
  void DrawScrollButton(TCanvas& canvas, int index);

  void SetBounds(int left, int top, int width, int height) override;
  void AdjustClientRect(TRect& r) override;
  void WndProc(TMessage& m) override;

 protected:
  // The look of the scroll buttons: a button definition and its skin, or null.
  virtual const TvxDataSkinButtonControl* ScrollButtonSkin(const TvxSkinContent*& skin) {
    skin = nullptr;
    return nullptr;
  }
  // The content moved by delta pixels.
  virtual void ContentScrolled(int) {}
  void Paint() override {}
  void CreateParams(TCreateParams& params) override;
  void DestroyWnd() override;
  bool Designing() const { return HasState(csDesigning); }

 private:
  TvxScrollStrip strip_;
};

}  // namespace vx
