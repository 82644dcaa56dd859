// TvxScrollStrip: the range of the content, paging, the buttons' non-client
// layout, hit codes, pointer, timers and look.
#include "controls/scroll_strip.h"

#include <algorithm>

#include "controls/skin_control.h"
#include "platform/gfx/dc.h"
#include "raster/skin_draw.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxMessages.h"
#include "skin/vxSkinData.h"

namespace vx {

// The strip keeps a reference to its host, so the host must outlive it.
TvxScrollStrip::TvxScrollStrip(TWinControl& host, TOrientation orientation)
    : host_(host), orientation_(orientation) {}

TvxScrollStrip::~TvxScrollStrip() = default;

// ---- properties ------------------------------------------------------------------------

void TvxScrollStrip::SetCanScroll(bool v) {
  // Setting the same value again does nothing, so neither UpdateScroll nor Reset runs a second
  // time.
  if (v == canScroll_) return;
  canScroll_ = v;
  // Turning scrolling on computes the range at once; turning it off moves the content back to its
  // start through Reset.
  if (v) {
    UpdateScroll();
  } else {
    Reset();
  }
}

void TvxScrollStrip::SetScrollOffset(int v) {
  // Zero is accepted and makes ScrollPage step one client width or height.
  if (v >= 0) scrollOffset_ = v;
}

void TvxScrollStrip::SetScrollTimerInterval(int v) {
  // A new interval takes effect at the next StartScrolling that sets the timer; a timer already
  // running in the same direction keeps its old interval.
  if (v > 0) scrollTimerInterval_ = v;
}

// ---- geometry along the strip -----------------------------------------------------------

int TvxScrollStrip::Along(const TControl& c) const {
  // Example: a child at Left 100 with Width 50 reaches 150 on a horizontal strip.
  return orientation_ == soHorizontal ? c.Left() + c.Width() : c.Top() + c.Height();
}

int TvxScrollStrip::ClientSize() const {
  const TRect r = host_.ClientRect();
  // While the buttons are shown, the WM_NCCALCSIZE handling has already taken 2 x 12 pixels off
  // this size.
  return orientation_ == soHorizontal ? r.Width() : r.Height();
}

// The whole window along the strip, button area included; Resized compares it with the old size.
int TvxScrollStrip::HostSize() const { return orientation_ == soHorizontal ? host_.Width() : host_.Height(); }

int TvxScrollStrip::ChildrenExtent() const {
  int m = 0;
  for (int i = 0; i < host_.ControlCount(); ++i) {
    const TControl* c = host_.Controls(i);
    // Children have been moved by ScrollBy, so this extent is measured from the current scrolled
    // origin, not from the content's start; 0 when there is no visible non-popup child.
    if (c->Visible() && !c->IsPopup()) m = std::max(m, Along(*c));
  }
  return m;
}

TRect TvxScrollStrip::ButtonRect(int button) const {
  const int w = host_.Width(), h = host_.Height();
  if (orientation_ == soHorizontal)
    return button == sbBack ? TRect{0, 0, kButtonSize, h} : TRect{w - kButtonSize, 0, w, h};
  return button == sbBack ? TRect{0, 0, w, kButtonSize} : TRect{0, h - kButtonSize, w, h};
}

void TvxScrollStrip::AdjustClientRect(TRect& r) const {
  // An unscrolled host without buttons keeps the framework's rect unchanged.
  if (!buttonsVisible_ && scrollPos_ == 0) return;
  // Example: scrollPos_ 30, contentExtent_ 400 and client 176 give Left -30 and Right 370, so
  // aligned children are laid out across the whole content.
  const int from = -scrollPos_, to = std::max(contentExtent_, ClientSize()) - scrollPos_;
  if (orientation_ == soHorizontal) {
    r.Left = from;
    r.Right = to;
  } else {
    r.Top = from;
    r.Bottom = to;
  }
}

// ---- scrolling ---------------------------------------------------------------------------

void TvxScrollStrip::MoveContent(int delta) {
  // The content moves against the scroll position.
  if (orientation_ == soHorizontal) {
    // Scrolling forward by 50 shifts every child 50 pixels left (or up).
    host_.ScrollBy(-delta, 0);
  } else {
    host_.ScrollBy(0, -delta);
  }
  if (OnScrolled) OnScrolled(delta);
}

void TvxScrollStrip::Reset() {
  // The timer is stopped first so that no pending tick can scroll while the state is being
  // cleared.
  StopScrolling();
  // Moving back by the whole position returns the children to their unscrolled places before the
  // counters are zeroed.
  if (scrollPos_ > 0) MoveContent(-scrollPos_);
  scrollPos_ = contentExtent_ = viewSize_ = growth_ = 0;
  if (buttonsVisible_) ShowButtons(false);
}

void TvxScrollStrip::Resized(int oldWidth, int oldHeight) {
  const int old = orientation_ == soHorizontal ? oldWidth : oldHeight;
  // Example: old width 300, new 360 gives 60; a shrink or an old size of 0 gives 0. UpdateScroll
  // consumes this value.
  growth_ = old > 0 && HostSize() > old ? HostSize() - old : 0;
}

void TvxScrollStrip::UpdateScroll() {
  // inUpdate_ blocks a nested call coming from inside this one, through the frame change or the
  // content move.
  if (!canScroll_ || suspended_ || inUpdate_ || !host_.HandleAllocated() || host_.HasState(csDestroying)) return;
  inUpdate_ = true;
  int m = ChildrenExtent();
  int cw = ClientSize();
  // With KeepPositionWhenEmpty the position and extent stay; only the timer and the buttons go.
  if (m == 0 && KeepPositionWhenEmpty) {
    StopScrolling();
    if (buttonsVisible_) ShowButtons(false);
  } else if (m > 0 && cw < m + scrollPos_) {
    if (!buttonsVisible_) {
      ShowButtons(true);
      // Showing the buttons shrinks the client by 24 pixels, so the size is read again.
      cw = ClientSize();
    }
    // The extent as it would be without any scroll back; it shows whether the content has shrunk
    // since the last update.
    const int newExtent = scrollPos_ + m - 1;
    if (scrollPos_ > 0 && m < cw && growth_ > 0) {
      // The host grew: the content comes back by what it gained. Growth is
      // cleared first, so that a nested update does not scroll back again.
      const int d = std::min(growth_, scrollPos_);
      growth_ = 0;
      MoveContent(-d);
      scrollPos_ -= d;
      m += d;
    } else if (growth_ == 0 && newExtent < contentExtent_ && scrollPos_ > 0 && m < cw) {
      // The content ends before the view's far edge while scrolled.
      const int d = std::min(cw - m, scrollPos_);
      MoveContent(-d);
      scrollPos_ -= d;
      m += d;
    }
    contentExtent_ = scrollPos_ + m - 1;
    viewSize_ = cw;
    // Growth is cleared in every case so that an old growth is not applied again at a later
    // update.
    growth_ = 0;
  } else {
    // Everything fits: back to the start, the buttons gone.
    Reset();
  }
  inUpdate_ = false;
}

void TvxScrollStrip::ScrollPage(int dir) {
  const int page = scrollOffset_ > 0 ? scrollOffset_ : ClientSize();
  int to = scrollPos_;
  if (dir == sbForward && buttonsVisible_) {  // content that fits has nowhere to go
    // The largest position puts the content's far edge at the view's end. Example: contentExtent_
    // 599, viewSize_ 276: the limit is 324, so a step of 276 from 300 stops at 324.
    to = std::min(scrollPos_ + page, contentExtent_ - viewSize_ + 1);
  } else if (dir == sbBack) {
    to = std::max(scrollPos_ - page, 0);
  }
  // Keeps the forward limit from going negative when the recorded extent is shorter than the view.
  to = std::max(to, 0);
  if (to == scrollPos_) {
    StopScrolling();  // nothing more to scroll that way, held or not
    return;
  }
  MoveContent(to - scrollPos_);
  scrollPos_ = to;
  // The range is computed again after every step, and this can hide the buttons or pull the
  // content back.
  UpdateScroll();
}

void TvxScrollStrip::ShowButtons(bool show) {
  buttonsVisible_ = show;
  // Hot and pressed are cleared along with the buttons, so neither the painting nor the pointer
  // handling refers to buttons that are gone.
  if (!show) hotButton_ = pressedButton_ = sbNone;
  // The non-client area is computed again in place: the window and every
  // child keep their windows, and the focus stays where it is.
  if (host_.HandleAllocated())
    SetWindowPos(host_.Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The client area has moved, so it is painted again.
  host_.Invalidate();
}

// ---- the buttons' look ---------------------------------------------------------------------

void TvxScrollStrip::DrawButton(TCanvas& c, const TRect& r, int button) {
  const bool hot = hotButton_ == button;
  // Held under the pointer, or scrolling by resting on it: the down look.
  const bool down = hot && (pressedButton_ == button || hotScroll_);
  // The arrow kind passed to DrawArrowImage depends on orientation and button: 1 and 2 for
  // horizontal back and forward, 3 and 4 for vertical.
  const int kind = orientation_ == soHorizontal ? (button == sbBack ? 1 : 2) : (button == sbBack ? 3 : 4);
  const TvxSkinContent* skin = nullptr;
  const TvxDataSkinButtonControl* d = ButtonSkin ? ButtonSkin(skin) : nullptr;
  // The skinned look needs both the definition and its skin; otherwise the plain look is used.
  if (d && skin) {
    TRect src = d->skinrect;
    TColor color = d->fontcolor;
    // The down face is preferred, then the active one, then the normal one; an empty rect in the
    // definition falls through to the next.
    if (down && !d->downskinrect.IsEmpty()) {
      src = d->downskinrect;
      color = d->downfontcolor;
    } else if (hot && !d->activeskinrect.IsEmpty()) {
      src = d->activeskinrect;
      color = d->activefontcolor;
    }
    // The face is composed in a bitmap the size of the button, so the arrow is drawn in bitmap
    // coordinates and then copied to r.
    TvxBitmap face(r.Width(), r.Height());
    DrawDefinitionFace(face, *d, *skin, src);
    DrawArrowImage(face.Canvas(), face.BoundsRect(), color, kind);
    face.Draw(c, r.Left, r.Top);
    return;
  }
  FillPlainPart(c, r, hot, down);
  DrawArrowImage(c, r, clBtnText, kind);
}

void TvxScrollStrip::PaintButtonsTo(HDC dc) {
  if (!buttonsVisible_ || !dc) return;
  TCanvas c(dc);
  DrawButton(c, ButtonRect(sbBack), sbBack);
  DrawButton(c, ButtonRect(sbForward), sbForward);
}

void TvxScrollStrip::PaintButtons() {
  if (!buttonsVisible_ || !host_.HandleAllocated()) return;
  // A window DC covers the non-client area where the buttons live; it is released after painting.
  HDC dc = GetWindowDC(host_.Handle());
  if (!dc) return;
  PaintButtonsTo(dc);
  ReleaseDC(host_.Handle(), dc);
}

// ---- pointer ---------------------------------------------------------------------------------

int TvxScrollStrip::ButtonAt(TPoint screen) {
  if (!buttonsVisible_ || !host_.HandleAllocated()) return sbNone;
  TRect wr;
  GetWindowRect(host_.Handle(), &wr);
  if (!wr.Contains(screen)) return sbNone;
  const bool horz = orientation_ == soHorizontal;
  // Example: a window at left 500 that is 200 wide: screen X 505 gives at = 5 (back) and X 695
  // gives 195 >= 188 (forward).
  const int at = horz ? screen.X - wr.Left : screen.Y - wr.Top;
  const int size = horz ? wr.Width() : wr.Height();
  if (at < kButtonSize) return sbBack;
  if (at >= size - kButtonSize) return sbForward;
  return sbNone;
}

void TvxScrollStrip::SetHot(int button) {
  if (button == hotButton_) return;
  hotButton_ = button;
  PaintButtons();
  if (button != sbNone) {
    // The hot timer starts only once; its WM_TIMER handling checks every kHotInterval ms whether
    // the pointer has left.
    if (!hotTimer_ && host_.HandleAllocated()) {
      hotTimer_ = true;
      SetTimer(host_.Handle(), kHotTimer, kHotInterval);
    }
    // With HotScroll, resting on a button starts the repeat, but not while a press is driving it.
    if (hotScroll_ && pressedButton_ == sbNone) StartScrolling(button);
  } else if (pressedButton_ == sbNone) {
    // A held button keeps scrolling even when the pointer moves off it.
    StopScrolling();
  }
}

void TvxScrollStrip::StartScrolling(int dir) {
  // A timer already running in the same direction is kept, so its interval is not restarted.
  if (scrollTimer_ && scrollDir_ == dir) return;
  scrollDir_ = dir;
  scrollTimer_ = true;
  // The flag is set even without a window; the timer itself exists only with a handle.
  if (host_.HandleAllocated()) SetTimer(host_.Handle(), kScrollTimer, UINT(scrollTimerInterval_));
}

void TvxScrollStrip::StopScrolling() {
  if (scrollTimer_ && host_.HandleAllocated()) KillTimer(host_.Handle(), kScrollTimer);
  scrollTimer_ = false;
  scrollDir_ = sbNone;
}

void TvxScrollStrip::WindowGone() {
  if (host_.HandleAllocated()) {
    // Both timers are killed whatever the flags say, and all pointer state is cleared.
    KillTimer(host_.Handle(), kScrollTimer);
    KillTimer(host_.Handle(), kHotTimer);
  }
  scrollTimer_ = hotTimer_ = false;
  scrollDir_ = hotButton_ = pressedButton_ = sbNone;
}

namespace {
int ButtonOfHitCode(WPARAM hit) {
  // The inverse of the WM_NCHITTEST answer, turning hit codes back into buttons.
  if (hit == WPARAM(HTSCROLLLEFT)) return TvxScrollStrip::sbBack;
  if (hit == WPARAM(HTSCROLLRIGHT)) return TvxScrollStrip::sbForward;
  return TvxScrollStrip::sbNone;
}
}  // namespace

bool TvxScrollStrip::HandleCaptureMessage(TMessage& m) {
  const HDC dc = reinterpret_cast<HDC>(m.WParam);
  if (m.Msg == VXM_PAINTFRAMETODC) {
    const bool paint = dc && buttonsVisible_;
    if (paint) PaintButtonsTo(dc);
    // The message counts as handled either way; the special answer reports that something was
    // painted.
    m.Result = paint ? kPaintFrameToDCAnswer : 0;
    return true;
  }
  if (m.Msg == VXM_GRABFRAME && m.LParam == kGrabFrameKey) {
    // PaintButtonsTo itself skips a null DC and hidden buttons.
    PaintButtonsTo(dc);
    m.Result = kGrabFrameKey;
    return true;
  }
  return false;
}

bool TvxScrollStrip::HandleMessage(TMessage& m, const std::function<void(TMessage&)>& inherited) {
  const HWND self = host_.HandleAllocated() ? host_.Handle() : nullptr;
  switch (m.Msg) {
    case WM_NCCALCSIZE:
      // The host's own frame is computed first and the buttons are then taken from what is left.
      inherited(m);
      if (buttonsVisible_) {
        // A nonzero WParam means an NCCALCSIZE_PARAMS structure whose first rect is the client;
        // otherwise LParam is a plain rect.
        TRect* r = m.WParam ? &FromLParam<NCCALCSIZE_PARAMS>(m.LParam)->rgrc[0] : FromLParam<TRect>(m.LParam);
        if (orientation_ == soHorizontal) {
          r->Left += kButtonSize;
          // The max keeps the client from inverting. Example: a window 20 wide gives Left 12 and
          // Right max(12, 8) = 12, an empty client.
          r->Right = std::max(r->Left, r->Right - kButtonSize);
        } else {
          r->Top += kButtonSize;
          r->Bottom = std::max(r->Top, r->Bottom - kButtonSize);
        }
      }
      return true;
    case WM_NCHITTEST: {
      const int b = ButtonAt(LParamToPoint(m.LParam));
      // Outside the buttons the host answers the hit test itself.
      if (b == sbNone) return false;
      m.Result = b == sbBack ? HTSCROLLLEFT : HTSCROLLRIGHT;
      return true;
    }
    case WM_NCPAINT:
      // The frame is painted first so that the buttons are drawn on top of it.
      inherited(m);
      PaintButtons();
      return true;
    case WM_NCMOUSEMOVE: {
      const int b = ButtonOfHitCode(m.WParam);
      if (b == sbNone) return false;
      SetHot(b);
      return true;
    }
    case WM_MOUSEMOVE:
      // Over the client (or captured while a button is held).
      if (pressedButton_ != sbNone) {
        TPoint p;
        GetCursorPos(&p);
        // While captured, the pressed button is hot only when the pointer is back over it; the
        // message still goes on to the host.
        SetHot(ButtonAt(p) == pressedButton_ ? pressedButton_ : sbNone);
      } else if (hotButton_ != sbNone) {
        SetHot(sbNone);
      }
      return false;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
      const int b = ButtonOfHitCode(m.WParam);
      if (b == sbNone) return false;
      pressedButton_ = b;
      hotButton_ = b;
      // Capture sends the release to the host even when the pointer is off the window.
      SetCapture(self);
      // The first step comes from the timer, not from the press.
      scrollTimer_ = false;
      StartScrolling(b);
      PaintButtons();
      return true;
    }
    case WM_NCLBUTTONUP:
    case WM_LBUTTONUP: {
      if (pressedButton_ == sbNone) return false;
      const int b = pressedButton_;
      StopScrolling();
      pressedButton_ = sbNone;
      // Pressed is cleared before capture is released, so the WM_CAPTURECHANGED that follows does
      // not count as an abort.
      if (GetCapture() == self) ReleaseCapture();
      ScrollPage(b);  // one more page at the release
      TPoint p;
      GetCursorPos(&p);
      // Hot is taken again from where the pointer is now, since the press no longer decides it.
      hotButton_ = ButtonAt(p);
      PaintButtons();
      return true;
    }
    case WM_CAPTURECHANGED:
      // LParam is the window gaining capture; losing it to another window abandons the press
      // without the final page.
      if (pressedButton_ != sbNone && HandleFromParam(m.LParam) != self) {
        StopScrolling();
        pressedButton_ = sbNone;
        PaintButtons();
      }
      return false;
    case WM_TIMER:
      if (m.WParam == kScrollTimer) {
        // A tick already queued after StopScrolling finds the flag cleared and does nothing.
        if (scrollTimer_) ScrollPage(scrollDir_);
        return true;
      }
      if (m.WParam == kHotTimer) {
        TPoint p;
        GetCursorPos(&p);
        // The watch ends once no button is held and the pointer is either off the host window or
        // off both buttons.
        if (pressedButton_ == sbNone && (WindowFromPoint(p) != self || ButtonAt(p) == sbNone)) {
          KillTimer(self, kHotTimer);
          hotTimer_ = false;
          SetHot(sbNone);
        }
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace vx
