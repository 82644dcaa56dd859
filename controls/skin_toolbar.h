// TvxSkinToolBar: a panel ("toolpanel") that keeps its controls centred
// vertically, scrolls them sideways with a scroll strip (two 12-pixel buttons
// in its non-client area) when they do not fit, and hands its skin, flat
// mode, image lists and caption visibility to its speed buttons.
#pragma once

#include <string>

#include "controls/scroll_strip.h"
#include "controls/skin_panel.h"

namespace vx {

class TvxSkinToolBar : public TvxSkinPanel, public IvxControlAdjuster {
 public:
  static constexpr int kButtonWidth = TvxScrollStrip::kButtonSize;
  static constexpr uintptr_t kScrollTimer = TvxScrollStrip::kScrollTimer, kHotTimer = TvxScrollStrip::kHotTimer;
  static constexpr UINT kHotInterval = TvxScrollStrip::kHotInterval;
  // The scroll buttons (hit codes and indexes of the hot / pressed flags).
  enum TScrollButton {
    sbNone = TvxScrollStrip::sbNone,
    sbLeft = TvxScrollStrip::sbBack,
    sbRight = TvxScrollStrip::sbForward
  };

  explicit TvxSkinToolBar(TComponent* owner);
  ~TvxSkinToolBar() override;
  std::string ClassName() const override { return "TvxSkinToolBar"; }

  // ---- properties ----
  bool AdjustControls() const override { return adjustControls_; }
  void SetAdjustControls(bool v);
  bool CanScroll() const { return strip_.CanScroll(); }
  void SetCanScroll(bool v) { strip_.SetCanScroll(v); }
  // Scroll while the pointer rests on a scroll button.
  bool HotScroll() const { return strip_.HotScroll(); }
  void SetHotScroll(bool v) { strip_.SetHotScroll(v); }
  // Pixels per scroll step (0: a client width); negative values are ignored.
  int ScrollOffset() const { return strip_.ScrollOffset(); }
  void SetScrollOffset(int v) { strip_.SetScrollOffset(v); }
  // Milliseconds between automatic steps; values <= 0 are ignored.
  int ScrollTimerInterval() const { return strip_.ScrollTimerInterval(); }
  void SetScrollTimerInterval(int v) { strip_.SetScrollTimerInterval(v); }
  bool ShowCaptions() const { return showCaptions_; }
  void SetShowCaptions(bool v);
  bool AutoShowHideCaptions() const { return autoShowHideCaptions_; }
  void SetAutoShowHideCaptions(bool v) { autoShowHideCaptions_ = v; }
  int WidthWithCaptions() const { return widthWithCaptions_; }
  void SetWidthWithCaptions(int v) { widthWithCaptions_ = v; }
  int WidthWithoutCaptions() const { return widthWithoutCaptions_; }
  void SetWidthWithoutCaptions(int v) { widthWithoutCaptions_ = v; }
  // Passed to every speed button.
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  // Pictures of speed buttons without a glyph: normal, hot (hot or down), disabled.
  TImageList* Images() const { return images_.get(); }
  void SetImages(TImageList* v);
  TImageList* HotImages() const { return hotImages_.get(); }
  void SetHotImages(TImageList* v);
  TImageList* DisabledImages() const { return disabledImages_.get(); }
  void SetDisabledImages(TImageList* v);

  // ---- scroll state (the strip's, sideways) ----
  TvxScrollStrip& ScrollStrip() { return strip_; }
  int ScrollPos() const { return strip_.ScrollPos(); }
  int ContentRight() const { return strip_.ContentExtent(); }
  int ViewWidth() const { return strip_.ViewSize(); }
  int GrowDelta() const { return strip_.Growth(); }
  bool ScrollButtonsVisible() const { return strip_.ButtonsVisible(); }
  int HotButton() const { return strip_.HotButton(); }
  int PressedButton() const { return strip_.PressedButton(); }
  int ScrollDir() const { return strip_.ScrollDir(); }
  // Shows or hides the scroll buttons for the children's extent and scrolls
  // back what the view gained.
  void UpdateScroll() { strip_.UpdateScroll(); }
  // One page in the direction of the button (sbLeft / sbRight).
  void ScrollPage(int dir) { strip_.ScrollPage(dir); }

  TRect AdjustArea() override;
  void SetSkinData(TvxSkinData* value) override;
  void SetSkinDataName(const std::string& value) override;
  void SetBounds(int left, int top, int width, int height) override;
  void AdjustClientRect(TRect& r) override;
  void WndProc(TMessage& msg) override;

 protected:
  void DrawSkinImage(TvxBitmap& bmp) override;
  void DestroyWnd() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void CentreChildren();

  TvxScrollStrip strip_{*this, TvxScrollStrip::soHorizontal};
  bool adjustControls_ = true;
  bool showCaptions_ = false;
  bool autoShowHideCaptions_ = false;
  int widthWithCaptions_ = 0;
  int widthWithoutCaptions_ = 0;
  bool flat_ = false;
  TImageListRef images_{this};
  TImageListRef hotImages_{this};
  TImageListRef disabledImages_{this};
  bool centring_ = false;
};

}  // namespace vx
