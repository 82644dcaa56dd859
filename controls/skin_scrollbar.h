// TvxSkinScrollBar: a scroll bar drawn entirely by the toolkit from a
// "scrollbar" definition (or a plain look): two arrow buttons, a track and a
// thumb whose length can follow a page size; repeat (500 ms, then 50 ms),
// thumb dragging, paging by clicks on the track, keys and the wheel.
#pragma once

#include <string>

#include "controls/skin_control.h"
#include "platform/framework/stdctrls.h"
#include "skin/vxSkinControlsButtons.h"

namespace vx {

// The definition's values are one copy of its TvxScrollBarValues, taken at each
// lookup (so nothing points into a skin that may be freed).
class TvxSkinScrollBar : public TvxSkinCustomControl, protected TvxScrollBarValues {
 public:
  // Part indexes.
  static constexpr int kThumb = 0, kUpButton = 1, kDownButton = 2;
  static constexpr uintptr_t kTimerId = 1;
  static constexpr UINT kRepeatDelay = 500, kRepeatRate = 50;  // ms
  // Timer modes.
  enum TTimerMode { tmNone = 0, tmDownButton = 1, tmUpButton = 2, tmPageBack = 3, tmPageForward = 4 };

  struct TPart {
    TRect R;
    bool MouseIn = false;
    bool Down = false;
  };

  explicit TvxSkinScrollBar(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinScrollBar"; }

  // ---- properties ----
  TScrollBarKind Kind() const { return kind_; }
  // Also switches a default section name ("hscrollbar" / "vscrollbar") and
  // the default size to the other orientation.
  void SetKind(TScrollBarKind v);
  int Min() const { return min_; }
  void SetMin(int v);
  int Max() const { return max_; }
  void SetMax(int v);
  int Position() const { return position_; }
  // Clamped to Min .. Max (Max - PageSize + 1 with a page); fires OnChange
  // when the position changes.
  void SetPosition(int v);
  int PageSize() const { return pageSize_; }
  // Refused when negative or when the page does not fit the range from Position.
  void SetPageSize(int v);
  // Range, page and position at once; no event.
  void SetRange(int min, int max, int pageSize, int position);
  int SmallChange() const { return smallChange_; }
  void SetSmallChange(int v);
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int v);
  // A horizontal bar that leaves a corner square for a vertical one.
  bool Both() const { return both_; }
  void SetBoth(bool v);
  int BothMarkerWidth() const { return bothMarkerWidth_; }
  // Negative values are ignored.
  void SetBothMarkerWidth(int v);
  const std::string& BothSkinDataName() const { return bothSkinDataName_; }
  void SetBothSkinDataName(const std::string& v) { bothSkinDataName_ = v; }
  // Takes the focus and reacts to keys and the wheel; also sets TabStop.
  bool CanFocused() const { return canFocused_; }
  void SetCanFocused(bool v);

  TNotifyEvent OnChange, OnLastChange, OnUpButtonClick, OnDownButtonClick, OnPageUp, OnPageDown;

  // ---- state ----
  const TPart& Part(int i) const { return parts_[i]; }
  const TRect& TrackRect() const { return track_; }
  int ThumbMinPos() const { return thumbMinPos_; }
  int ThumbMaxPos() const { return thumbMaxPos_; }
  int ThumbOffset() const { return thumbOffset_; }
  int HotPart() const { return hotPart_; }
  int PressedPart() const { return pressedPart_; }
  bool Dragging() const { return dragging_; }
  int TimerMode() const { return timerMode_; }

  // Places the buttons, the track and the thumb for the current size and values.
  void LayoutParts();
  // The position for a thumb moved by `offset` along the bar (during a drag).
  int PositionFromOffset(int offset);

  void ResolveSkinDef() override;
  void ChangeSkinData() override;
  void FitSizeToSkin(int& w, int& h) override;
  void WndProc(TMessage& msg) override;

 protected:
  void Paint() override;
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;

 private:
  bool Horizontal() const { return kind_ == sbHorizontal; }
  int Along(TPoint p) const { return Horizontal() ? p.X : p.Y; }
  bool FocusedAndFocusable();
  int PartAt(TPoint p) const;
  void UpdateHot(TPoint p);
  void ButtonStep(int part);
  void StartTimer(UINT ms);
  void PauseTimer();
  void StopTimer();
  void Tick();
  void Fire(const TNotifyEvent& e);
  void DrawPlainPart(TCanvas& c, int part);

  TScrollBarKind kind_ = sbHorizontal;
  int min_ = 0, max_ = 100, position_ = 0, pageSize_ = 0;
  int smallChange_ = 1, largeChange_ = 1;
  bool both_ = false;
  int bothMarkerWidth_ = 19;
  std::string bothSkinDataName_ = "bothhscrollbar";
  std::string savedSkinDataName_;
  bool canFocused_ = false;

  TPart parts_[3];
  TRect track_;
  int thumbMinPos_ = 0, thumbMaxPos_ = 0, thumbOffset_ = 0;
  int hotPart_ = -1, pressedPart_ = -1;
  bool dragging_ = false;
  int dragStart_ = 0, dragThumbOffset_ = 0;
  bool captured_ = false;
  TPoint lastMousePos_;
  int timerMode_ = tmNone;
  bool firstTick_ = false;
  bool timerOn_ = false;
  bool releasing_ = false;
};

}  // namespace vx
