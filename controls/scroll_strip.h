// TvxScrollStrip: the two 12-pixel scroll buttons a container keeps in its
// non-client area when its children do not fit, and the scrolling they do.
// Horizontal strips put the back button at the left and the forward button at
// the right; vertical ones at the top and the bottom. Both answer the hit
// codes HTSCROLLLEFT (back) and HTSCROLLRIGHT (forward), repeat on window
// timer 1 while a button is held (or, with HotScroll, while the pointer rests
// on it), watch for the pointer leaving on window timer 2, and page by
// ScrollOffset (or one client width / height). The container holds one,
// hands it its window messages (HandleMessage) and its bounds changes
// (Resized) and lays its children out in AdjustClientRect.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/framework/controls.h"
#include "platform/gfx/canvas.h"

namespace vx {

class TvxDataSkinButtonControl;
struct TvxSkinContent;

class TvxScrollStrip {
 public:
  enum TOrientation { soHorizontal, soVertical };
  // The buttons (hit codes follow them: back HTSCROLLLEFT, forward HTSCROLLRIGHT).
  enum TButton { sbNone = 0, sbBack = 1, sbForward = 2 };
  static constexpr int kButtonSize = 12;
  // Window timers of the host: automatic scrolling, and the watch for the
  // pointer leaving.
  static constexpr uintptr_t kScrollTimer = 1, kHotTimer = 2;
  static constexpr UINT kHotInterval = 100;  // ms

  // The look of the buttons: a button definition and the skin holding it, or
  // null for the plain look.
  using TButtonSkin = std::function<const TvxDataSkinButtonControl*(const TvxSkinContent*& skin)>;

  TvxScrollStrip(TWinControl& host, TOrientation orientation);
  ~TvxScrollStrip();
  TvxScrollStrip(const TvxScrollStrip&) = delete;
  TvxScrollStrip& operator=(const TvxScrollStrip&) = delete;

  TOrientation Orientation() const { return orientation_; }
  TButtonSkin ButtonSkin;
  // After the content moved by delta pixels along the strip (a stretched
  // background may want a repaint).
  std::function<void(int delta)> OnScrolled;
  // When no visible child reaches into the view: on, only the buttons go and
  // the position stays (content shown again comes back where it was); off,
  // everything goes back to the start as when the content fits.
  bool KeepPositionWhenEmpty = false;

  // ---- properties ----
  // Off: everything back in place, the buttons gone.
  bool CanScroll() const { return canScroll_; }
  void SetCanScroll(bool v);
  // Scroll while the pointer rests on a button.
  bool HotScroll() const { return hotScroll_; }
  void SetHotScroll(bool v) { hotScroll_ = v; }
  // Pixels per step (0: one client width or height); negative values are ignored.
  int ScrollOffset() const { return scrollOffset_; }
  void SetScrollOffset(int v);
  // Milliseconds between automatic steps; values <= 0 are ignored.
  int ScrollTimerInterval() const { return scrollTimerInterval_; }
  void SetScrollTimerInterval(int v);
  // While set, UpdateScroll does nothing (a page kept hidden).
  bool Suspended() const { return suspended_; }
  void SetSuspended(bool v) { suspended_ = v; }

  // ---- state ----
  // How far the content is scrolled (>= 0).
  int ScrollPos() const { return scrollPos_; }
  // The content's far edge - 1, in unscrolled coordinates.
  int ContentExtent() const { return contentExtent_; }
  // The client size along the strip when the range was last computed.
  int ViewSize() const { return viewSize_; }
  // How much the host grew at its last bounds change (0 when it shrank, kept
  // its size or grew from nothing).
  int Growth() const { return growth_; }
  bool ButtonsVisible() const { return buttonsVisible_; }
  int HotButton() const { return hotButton_; }
  int PressedButton() const { return pressedButton_; }
  int ScrollDir() const { return scrollDir_; }

  // Shows or hides the buttons for the children's extent and scrolls back
  // what the view gained (not while suspended).
  void UpdateScroll();
  // One page in the direction of the button (sbBack / sbForward).
  void ScrollPage(int dir);
  // The host's bounds changed from oldWidth x oldHeight (before its UpdateScroll).
  // Records the growth along the strip.
  void Resized(int oldWidth, int oldHeight);
  // The area aligned children are laid out in while the buttons are shown
  // (or the content is scrolled): the whole content along the strip, scrolled.
  void AdjustClientRect(TRect& r) const;
  // The buttons in window coordinates.
  TRect ButtonRect(int button) const;
  // Paints both buttons onto dc (window coordinates); nothing while hidden.
  void PaintButtonsTo(HDC dc);
  // Paints both buttons on the host's window now (after its size changed).
  void PaintButtons();
  // Paints one button's look into r of c.
  void DrawButton(TCanvas& c, const TRect& r, int button);
  // The host's window messages. True when the message was taken; `inherited`
  // is the host's own handling, which the strip runs first where it adds to
  // it (the non-client size and painting).
  bool HandleMessage(TMessage& m, const std::function<void(TMessage&)>& inherited);
  // A grabber's request to paint the non-client parts onto its DC
  // (VXM_PAINTFRAMETODC, or VXM_GRABFRAME with its key): the buttons are
  // painted when shown and a DC is given. False for any other message (and
  // VXM_GRABFRAME without the key), which the host handles as before. Hosts
  // captured with their buttons hand these messages here.
  bool HandleCaptureMessage(TMessage& m);
  // The host's window goes: its timers with it.
  void WindowGone();

 private:
  int Along(const TControl& c) const;
  int ClientSize() const;
  int HostSize() const;
  void MoveContent(int delta);
  int ButtonAt(TPoint screen);
  void SetHot(int button);
  void StartScrolling(int dir);
  void StopScrolling();
  void ShowButtons(bool show);
  void Reset();
  // The largest far edge of the visible, non-popup children.
  int ChildrenExtent() const;

  TWinControl& host_;
  TOrientation orientation_;
  bool canScroll_ = false;
  bool hotScroll_ = false;
  int scrollOffset_ = 0;
  int scrollTimerInterval_ = 50;

  int scrollPos_ = 0;
  int contentExtent_ = 0;
  int viewSize_ = 0;
  int growth_ = 0;
  bool buttonsVisible_ = false;
  int hotButton_ = sbNone;
  int pressedButton_ = sbNone;
  int scrollDir_ = sbNone;
  bool scrollTimer_ = false;
  bool hotTimer_ = false;
  bool inUpdate_ = false;
  bool suspended_ = false;
};

}  // namespace vx
