// The pages a ribbon shows in its page area. TvxRibbonCustomPage is a plain
// container window that scrolls its children sideways with the shared scroll
// strip (two 12-pixel buttons in its non-client area, shown while the
// children do not fit); TvxRibbonPage adds the tab caption and paints its
// background from its ribbon's skin.
#pragma once

#include <string>

#include "controls/scroll_strip.h"
#include "platform/core/classes.h"
#include "platform/framework/controls.h"

namespace vx {

class TvxRibbon;
class TvxBitmap;
class TvxDataSkinButtonControl;
struct TvxSkinContent;

class TvxRibbonCustomPage : public TCustomControl {
 public:
  explicit TvxRibbonCustomPage(TComponent* owner);
  ~TvxRibbonCustomPage() override;
  std::string ClassName() const override { return "TvxRibbonCustomPage"; }

  // ---- properties ----
  // Off puts the content back at the start and takes the buttons away.
  bool CanScroll() const { return strip_.CanScroll(); }
  void SetCanScroll(bool v) { strip_.SetCanScroll(v); }
  bool HotScroll() const { return strip_.HotScroll(); }
  void SetHotScroll(bool v) { strip_.SetHotScroll(v); }
  // Pixels per step (0: one client width); negative values are ignored.
  int ScrollOffset() const { return strip_.ScrollOffset(); }
  void SetScrollOffset(int v) { strip_.SetScrollOffset(v); }
  // Milliseconds between repeated steps; values <= 0 are ignored.
  int ScrollTimerInterval() const { return strip_.ScrollTimerInterval(); }
  void SetScrollTimerInterval(int v) { strip_.SetScrollTimerInterval(v); }

  // ---- scroll state ----
  TvxScrollStrip& ScrollStrip() { return strip_; }
  int ScrollPos() const { return strip_.ScrollPos(); }
  int ContentExtent() const { return strip_.ContentExtent(); }
  int ViewSize() const { return strip_.ViewSize(); }
  int Growth() const { return strip_.Growth(); }
  bool ButtonsShown() const { return strip_.ButtonsVisible(); }
  // 0 none, 1 back, 2 forward: what the repeat timer does.
  int ScrollDirection() const { return strip_.ScrollDir(); }

  // Recomputes the range from the children (shows or hides the buttons).
  void UpdateScroll() { strip_.UpdateScroll(); }
  // One step forward or back (ScrollOffset, or one client width).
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
  TvxScrollStrip strip_{*this, TvxScrollStrip::soHorizontal};
};

class TvxRibbonPage : public TvxRibbonCustomPage {
 public:
  explicit TvxRibbonPage(TComponent* owner);
  std::string ClassName() const override { return "TvxRibbonPage"; }

  // The tab caption; a change repaints the ribbon.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  // The ribbon showing the page (null once that ribbon is freed).
  TvxRibbon* Ribbon() const { return ribbon_.get(); }
  void SetRibbon(TvxRibbon* ribbon);

  // With a parent and a ribbon the page always takes the ribbon's page area.
  void SetBounds(int left, int top, int width, int height) override;
  // The background from the ribbon's skin: its background picture, else the
  // client piece of its skin rectangle, tiled or stretched from the page's
  // own origin; button face for a plain ribbon. Nothing without a ribbon or
  // with an empty page.
  void DrawBackground(HDC dc);
  // The piece of the ribbon's skin the background is made of and its picture
  // (the background picture whole, else the client piece of the skin
  // rectangle); empty without a skinned ribbon.
  TRect BackgroundPiece(const TvxBitmap*& pic) const;
  void WndProc(TMessage& m) override;

 protected:
  const TvxDataSkinButtonControl* ScrollButtonSkin(const TvxSkinContent*& skin) override;
  void ContentScrolled(int delta) override;

 private:
  std::string caption_;
  TWeakRef<TvxRibbon> ribbon_;
};

}  // namespace vx
