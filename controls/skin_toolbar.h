// TvxSkinToolBar: a panel ("toolpanel") that keeps its controls centred
// vertically, scrolls them sideways with two 12-pixel buttons in its
// non-client area (hit codes HTSCROLLLEFT and HTSCROLLRIGHT) when they do not
// fit, and hands its skin, flat mode, image lists and caption visibility to
// its speed buttons.
#pragma once

#include <string>

#include "controls/skin_panel.h"

namespace vx {

class TvxSkinToolBar : public TvxSkinPanel, public IvxControlAdjuster {
 public:
  static constexpr int kButtonWidth = 12;
  // Window timers: automatic scrolling, and the watch for the pointer leaving.
  static constexpr uintptr_t kScrollTimer = 1, kHotTimer = 2;
  static constexpr UINT kHotInterval = 100;  // ms
  // The scroll buttons (hit codes and indexes of the hot / pressed flags).
  enum TScrollButton { sbNone = 0, sbLeft = 1, sbRight = 2 };

  explicit TvxSkinToolBar(TComponent* owner);
  ~TvxSkinToolBar() override;
  std::string ClassName() const override { return "TvxSkinToolBar"; }

  // ---- properties ----
  bool AdjustControls() const override { return adjustControls_; }
  void SetAdjustControls(bool v);
  bool CanScroll() const { return canScroll_; }
  void SetCanScroll(bool v);
  // Scroll while the pointer rests on a scroll button.
  bool HotScroll() const { return hotScroll_; }
  void SetHotScroll(bool v) { hotScroll_ = v; }
  // Pixels per scroll step (0: a client width); negative values are ignored.
  int ScrollOffset() const { return scrollOffset_; }
  void SetScrollOffset(int v);
  // Milliseconds between automatic steps; values <= 0 are ignored.
  int ScrollTimerInterval() const { return scrollTimerInterval_; }
  void SetScrollTimerInterval(int v);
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

  // ---- scroll state ----
  int ScrollPos() const { return scrollPos_; }
  int ContentRight() const { return contentRight_; }
  int ViewWidth() const { return viewWidth_; }
  int GrowDelta() const { return growDelta_; }
  bool ScrollButtonsVisible() const { return buttonsVisible_; }
  int HotButton() const { return hotButton_; }
  int PressedButton() const { return pressedButton_; }
  int ScrollDir() const { return scrollDir_; }
  // Shows or hides the scroll buttons for the children's extent and scrolls
  // back what the view gained.
  void UpdateScroll();
  // One page in the direction of the button (sbLeft / sbRight).
  void ScrollPage(int dir);

  TRect AdjustArea() override;
  void SetSkinData(TvxSkinData* value) override;
  void SetSkinDataName(const std::string& value) override;
  void SetBounds(int left, int top, int width, int height) override;
  void AdjustClientRect(TRect& r) override;
  void WndProc(TMessage& msg) override;

 protected:
  void DrawSkinImage(TvxBitmap& bmp) override;
  void DestroyWnd() override;

 private:
  int ButtonAt(TPoint screen);
  void SetHot(int button);
  void StartScrolling(int dir);
  void StopScrolling();
  void ShowButtons(bool show);
  void PaintButtons();
  void DrawScrollButton(TCanvas& c, const TRect& r, int button);
  void CentreChildren();
  // The largest right edge of the visible, non-popup children.
  int ChildrenRight() const;

  bool adjustControls_ = true;
  bool canScroll_ = false;
  bool hotScroll_ = false;
  int scrollOffset_ = 0;
  int scrollTimerInterval_ = 50;
  bool showCaptions_ = false;
  bool autoShowHideCaptions_ = false;
  int widthWithCaptions_ = 0;
  int widthWithoutCaptions_ = 0;
  bool flat_ = false;
  TImageListRef images_{this};
  TImageListRef hotImages_{this};
  TImageListRef disabledImages_{this};

  int scrollPos_ = 0;
  int contentRight_ = 0;
  int viewWidth_ = 0;
  int lastScrollPos_ = 0;
  int growDelta_ = 0;
  bool buttonsVisible_ = false;
  int hotButton_ = sbNone;
  int pressedButton_ = sbNone;
  int scrollDir_ = sbNone;
  bool scrollTimer_ = false;
  bool hotTimer_ = false;
  bool inUpdate_ = false;
  bool centring_ = false;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
};

}  // namespace vx
