// The hint window and the application's hint timing.
#include <algorithm>

#include "platform/framework/application.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/text.h"

namespace vx {

// ---- hint window ---------------------------------------------------------------------

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
  // The hint window starts hidden and painted with the info background color; it is shown only
  // through ActivateHint.
  visible_ = false;
  color_ = clInfoBk;
  parentFont_ = false;
}

void THintWindow::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  p.WinClassName = "VxHintWindow";
  // A bordered popup with no owner window; the tool-window, topmost and no-activate styles keep it
  // above other windows, off the taskbar and from taking focus when shown.
  p.Style = WS_POPUP | WS_BORDER;
  p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  p.WndParent = nullptr;
}

// Measures the text word-wrapped to maxWidth on a 1x1 memory surface with the window's font, since
// DT_CALCRECT only measures; 8 and 4 pixels are added for Paint's insets and the border, so text
// measuring 120 x 15 gives {0, 0, 128, 19}, a rectangle at the origin for the caller to offset.
TRect THintWindow::CalcHintRect(int maxWidth, const std::string& hint) {
  TDCPtr mem = CreateMemoryDC(TSurface::Create(1, 1, TPixelFormat::pf32bit));
  SelectFont(mem.get(), font_.Handle());
  TRect r{0, 0, maxWidth, 0};
  DrawText(mem.get(), hint, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  return {0, 0, r.Right + 8, r.Bottom + 4};
}

void THintWindow::ActivateHint(const TRect& rect, const std::string& hint) {
  text_ = hint;
  // The handle is created on first use; if that fails the hint is not shown, though the text is
  // kept.
  HandleNeeded();
  if (!handle_) return;
  visible_ = true;
  left_ = rect.Left;
  top_ = rect.Top;
  width_ = rect.Width();
  height_ = rect.Height();
  SetWindowPos(handle_, HWND_TOPMOST, rect.Left, rect.Top, rect.Width(), rect.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  // Repaints even when the rectangle has not changed, since only the text may differ.
  InvalidateRect(handle_, nullptr, true);
}

void THintWindow::ReleaseHint() {
  visible_ = false;
  // Only hides the window; the handle is kept for the next hint.
  if (handle_) ShowWindow(handle_, SW_HIDE);
}

void THintWindow::Paint() {
  TRect r = ClientRect();
  canvas_.Brush().SetColor(color_);
  canvas_.FillRect(r);
  canvas_.Font().SetColor(clInfoText);
  canvas_.Brush().SetStyle(bsClear);
  canvas_.ApplyFont();
  // The text is inset 3 pixels left and right and 1 top and bottom, within the padding
  // CalcHintRect added.
  TRect tr{r.Left + 3, r.Top + 1, r.Right - 3, r.Bottom - 1};
  DrawText(canvas_.Handle(), text_, tr, DT_WORDBREAK | DT_NOPREFIX);
}

// ---- the application's hints -------------------------------------------------------

void TApplication::SetShowHint(bool v) {
  // Only switching off while already off returns early; switching on again drops the window and
  // makes a new one, from the installed factory when there is one.
  if (showHint_ == v && !v) return;
  showHint_ = v;
  CancelHint();
  if (hintWindow_) {
    THintWindow* w = hintWindow_;
    // The field is cleared before Free so it never holds the freed window.
    hintWindow_ = nullptr;
    w->Free();
  }
  if (v) {
    hintWindow_ = hintClass_ ? hintClass_(this) : new THintWindow(this);
  }
}

void TApplication::SetHintWindowClass(THintWindowClass factory) { hintClass_ = std::move(factory); }

void TApplication::StartHintTimer(int ms) {
  StopHintTimer();
  // A one-shot timer: the callback kills itself first, then shows the hint at the cursor's current
  // position; the delay is at least 1 ms.
  hintTimer_ = SetTimer(nullptr, 0, UINT(std::max(1, ms)), [this](HWND, UINT, uintptr_t, DWORD) {
    TComponentCall call(this);
    StopHintTimer();
    TPoint p;
    GetCursorPos(&p);
    ActivateHint(p);
  });
}

void TApplication::StopHintTimer() {
  if (hintTimer_) KillTimer(nullptr, hintTimer_);
  hintTimer_ = 0;
}

void TApplication::StartHideTimer(int ms) {
  StopHideTimer();
  hideTimer_ = SetTimer(nullptr, 0, UINT(std::max(1, ms)), [this](HWND, UINT, uintptr_t, DWORD) {
    TComponentCall call(this);
    StopHideTimer();
    HideHint();
  });
}

void TApplication::StopHideTimer() {
  if (hideTimer_) KillTimer(nullptr, hideTimer_);
  hideTimer_ = 0;
}

// The nearest control up the parent chain that has hint text decides, by its own ShowHint; a chain
// without any hint text gives false.
static bool ControlShowsHint(TControl* c) {
  for (; c; c = c->Parent())
    if (!c->Hint().empty()) return c->ShowHint();
  return false;
}

static TControl* HintSource(TControl* c) {
  for (; c; c = c->Parent())
    if (!c->Hint().empty()) return c;
  return nullptr;
}

void TApplication::MouseControlChanged(TControl*, TControl* to) {
  // A hint still on screen is hidden at once and any pending show is dropped before the new
  // control is considered.
  const bool hintShown = hintWindow_ && hintWindow_->Showing();
  if (hintShown) HideHint();
  StopHintTimer();
  hintControl_ = to;
  if (!to || !showHint_ || !ControlShowsHint(to)) return;
  // While a hint is up the next one follows quickly.
  StartHintTimer(hintShown ? hintShortPause_ : hintPause_);
}

void TApplication::ActivateHint(TPoint cursorPos) {
  // The control under the mouse is looked up again when the timer fires, not taken from
  // hintControl_.
  TControl* c = MouseControl();
  hintControl_ = c;
  TControl* src = HintSource(c);
  // The text may come from an ancestor, but the hint is reported for the control under the mouse.
  if (!src || !showHint_ || !ControlShowsHint(c)) return;
  if (!hintWindow_) hintWindow_ = hintClass_ ? hintClass_(this) : new THintWindow(this);
  THintInfo info;
  info.HintControl = c;
  info.CursorPos = c->ScreenToClient(cursorPos);
  info.CursorRect = c->ClientRect();
  // The hint appears 20 pixels below the cursor and wraps at 300 pixels unless a handler changes
  // these.
  info.HintPos = {cursorPos.X, cursorPos.Y + 20};
  info.HintMaxWidth = 300;
  info.HintColor = hintColor_;
  info.HideTimeout = hintHidePause_;
  info.HintStr = src->Hint();
  std::string text = info.HintStr;
  // The control may edit info through the pointer; any nonzero result vetoes the hint, and
  // OnShowHint may then change the text, the veto and the info.
  bool canShow = c->Perform(CM_HINTSHOW, 0, ToLParam(&info)) == 0;
  if (OnShowHint) OnShowHint(text, canShow, info);
  // hint_ and OnHint are updated even when the hint ends up not shown.
  hint_ = text;
  if (OnHint) OnHint(this);
  if (!canShow || text.empty()) return;
  hintWindow_->SetColor(info.HintColor);
  TRect r = hintWindow_->CalcHintRect(info.HintMaxWidth, text).Offset(info.HintPos.X, info.HintPos.Y);
  hintWindow_->ActivateHint(r, text);
  // A timeout of 0 or less leaves the hint up until it is hidden some other way.
  if (info.HideTimeout > 0) StartHideTimer(info.HideTimeout);
}

void TApplication::HideHint() {
  StopHideTimer();
  if (hintWindow_) hintWindow_->ReleaseHint();
}

void TApplication::CancelHint() {
  StopHintTimer();
  HideHint();
  // Unlike HideHint, this also forgets the control the hint was for.
  hintControl_ = nullptr;
}

}  // namespace vx
