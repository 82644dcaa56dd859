// TvxVelmora: the window behaviour the component takes over from the window
// system together with the frame: minimize, maximize and restore with the
// remembered bounds, minimized secondary forms parked in slots, roll-up, the
// caption double click, edge snapping while the window is dragged, the move /
// size loop, placement on first show and the fade on show.
//
// While the component draws the frame (Skinnable) the window stays in the
// window system's normal state: the states are the component's, applied by
// moving and sizing the window. The form's own WindowState / SetWindowState
// and the WM_SYSCOMMAND window commands come here.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "form/caption_objects.h"
#include "form/velmora.h"
#include "form/layer_border.h"
#include "raster/glow_layer.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

// The fade on show runs on window timer 1 of the form's window: a first tick
// soon after the show, then one step every kFadeStepMs (more than 5 ms apart),
// about kFadeSteps steps in all.
constexpr uintptr_t kFadeTimer = 1;
constexpr UINT kFadeFirstMs = 1;
constexpr UINT kFadeStepMs = 6;
constexpr int kFadeSteps = 15;

void SetLayered(HWND h, bool on) {
  const intptr_t ex = GetWindowLong(h, GWL_EXSTYLE);
  const bool is = (ex & WS_EX_LAYERED) != 0;
  if (on && !is) SetWindowLong(h, GWL_EXSTYLE, ex | intptr_t(WS_EX_LAYERED));
  if (!on && is) SetWindowLong(h, GWL_EXSTYLE, ex & ~intptr_t(WS_EX_LAYERED));
}

// The line among Lines within M of Edge (exclusive), nearest first.
bool NearestLine(int edge, int m, const std::vector<int>& lines, int& line) {
  bool found = false;
  for (int c : lines) {
    if (!(c - m < edge && edge < c + m)) continue;
    if (!found || std::abs(edge - c) < std::abs(edge - line)) line = c;
    found = true;
  }
  return found;
}

}  // namespace

// ---- window states -----------------------------------------------------------------

bool TvxVelmora::IsAppMainForm() const { return Application && Application->MainForm() == form_.get(); }

bool TvxVelmora::RolledUp() const {
  return rolledUp_ && (actualState_ != wsMaximized || rolledUpWhenMaximized_);
}

// The state last applied; the window system's own while it draws the frame.
// ---- the status bar's size grip ------------------------------------------------------

void TvxVelmora::SetStatusBar(TControl* bar) {
  if (bar == statusBar_) return;
  if (bar && !dynamic_cast<IvxStatusBar*>(bar)) throw EInvalidCast("StatusBar must be a skinned status bar");
  if (statusBar_) RemoveFreeNotification(statusBar_);
  statusBar_ = bar;
  if (!bar) return;
  FreeNotification(bar);
  if (!Designing()) StatusBarSizeGrip(WindowState() != wsMaximized);
}

void TvxVelmora::StatusBarSizeGrip(bool show) {
  if (auto* bar = dynamic_cast<IvxStatusBar*>(statusBar_); bar && !statusBar_->HasState(csDestroying))
    bar->SetGripVisible(show);
}

TWindowState TvxVelmora::WindowState() const {
  if (!skinnable_ && !Designing() && form_ && !form_->HasState(csDestroying)) return form_->WindowState();
  return windowState_;
}

void TvxVelmora::SetWindowState(TWindowState value) {
  const TComponentCall call(this);
  if (!call.Alive()) return;
  windowState_ = value;
  if (Designing()) return;
  ApplyWindowState(value);
  if (!call.Alive()) return;
  windowState_ = skinnable_ ? actualState_ : form_->WindowState();
}

void TvxVelmora::ApplyWindowState(TWindowState value) {
  const TComponentCall call(this);
  if (!skinnable_) {
    // The platform's frame: the window system keeps the states.
    form_->SetWindowState(value);
    return;
  }
  if (value == wsNormal && IsAppMainForm() && Application->IsMinimized()) {
    // The main form went down with the application: bring that back.
    Application->Restore();
    return;
  }
  if (value == actualState_) return;
  const TWindowState previous = actualState_;
  stateBeforeChange_ = previous;
  // The main form is minimized with the application; its own state stays.
  if (!(value == wsMinimized && IsAppMainForm())) actualState_ = value;
  switch (value) {
    case wsNormal:
      // A roll-up made while maximized ends with the maximized state.
      if (previous == wsMaximized && rolledUp_ && !wasRolledUpBeforeMaximize_) SetRollUp(false);
      wasRolledUpBeforeMaximize_ = false;
      Restore();
      break;
    case wsMinimized:
      Minimize();
      break;
    case wsMaximized:
      wasRolledUpBeforeMaximize_ = rolledUp_;
      Maximize();
      break;
  }
}

MONITORINFO TvxVelmora::WindowMonitor() const {
  const HMONITOR mon = form_->HandleAllocated() ? MonitorFromWindow(form_->Handle(), MONITOR_DEFAULTTONEAREST)
                                                : MonitorFromRect(form_->BoundsRect(), MONITOR_DEFAULTTONEAREST);
  MONITORINFO mi;
  if (!GetMonitorInfo(mon, &mi)) {
    const TSize s = GetScreenSize();
    mi.rcMonitor = mi.rcWork = {0, 0, s.cx, s.cy};
  }
  return mi;
}

void TvxVelmora::Minimize() {
  const TComponentCall call(this);
  if (IsAppMainForm()) {
    Application->Minimize();
    return;
  }
  if (!restoreBounds_) restoreBounds_ = form_->BoundsRect();
  // A caption-sized window parked in the first free slot of its area.
  const TPoint p = MinimizedPosition();
  form_->SetBounds(p.X, p.Y, GetMinWidth(), GetMinHeight());
  if (!call.Alive()) return;
  MDIChildStateChanged(wsMinimized);
  if (!call.Alive()) return;
  if (auto ev = OnMinimize) ev(this);
}

TPoint TvxVelmora::MinimizedPosition() {
  // A slot of no size (a skin whose minimum size is 0 or less) still moves
  // the search on, one pixel at least; the search ends after one pass over
  // the area.
  const int sw = std::max(1, GetMinWidth());
  const int sh = std::max(1, GetMinHeight());
  TRect area;
  if (IsMDIChild()) {
    // The MDI main form's client area, in its own coordinates.
    TRect cr;
    const HWND parent = form_->HandleAllocated() ? GetParent(form_->Handle()) : nullptr;
    if (parent && GetClientRect(parent, &cr)) area = cr;
  } else {
    area = WindowMonitor().rcWork;
  }
  const int firstRow = area.Bottom - sh;
  int x = area.Left, y = firstRow;
  while (SlotTaken(x, y)) {
    x += sw;
    if (x + sw > area.Right) {
      x = area.Left;
      y -= sh;
    }
    if (y < area.Top) {
      y = firstRow;
      break;
    }
  }
  return {x, y};
}

bool TvxVelmora::SlotTaken(int x, int y) const {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f == form_.get() || f == Application->MainForm() || !f->Visible()) continue;
    if ((f->FormStyle() == fsMDIChild) != IsMDIChild()) continue;
    const TvxVelmora* v = FindVelmora(f);
    if (v == nullptr || v->HasState(csDestroying) || !v->IsMinimized()) continue;
    if (f->Left() == x && f->Top() == y) return true;
  }
  return false;
}

void TvxVelmora::Maximize() {
  const TComponentCall call(this);
  if (!restoreBounds_) restoreBounds_ = form_->BoundsRect();
  if (IsMDIChild()) {
    objects_->StopMouseTracking();
    objects_->TrackMouse(-1, -1, false);
    if (!call.Alive()) return;
    TRect cr;
    const HWND parent = form_->HandleAllocated() ? GetParent(form_->Handle()) : nullptr;
    if (parent && GetClientRect(parent, &cr)) {
      const TSize before{form_->Width(), form_->Height()};
      form_->SetBounds(0, 0, cr.Width(), cr.Height());
      if (!call.Alive()) return;
      if (before.cx == form_->Width() && before.cy == form_->Height()) NudgeSize();
    }
    MDIChildStateChanged(wsMaximized);
  } else {
    const MONITORINFO mi = WindowMonitor();
    TRect target = maximizeOnFullScreen_ ? mi.rcMonitor : mi.rcWork;
    // The primary monitor with a hidden task bar: a pixel is left on every
    // side, so that the task bar can still be brought up at the edge.
    const TRect screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (!maximizeOnFullScreen_ && mi.rcWork.Width() == mi.rcMonitor.Width() &&
        mi.rcWork.Height() == mi.rcMonitor.Height() && mi.rcMonitor == screen)
      target = {target.Left + 1, target.Top + 1, target.Right - 1, target.Bottom - 1};
    // The size limits apply (MaxWidth, MaxHeight).
    form_->SetBounds(target.Left, target.Top, target.Width(), target.Height());
  }
  if (!call.Alive()) return;
  // A maximized window shows no outer border, unless the border is its frame.
  if (FullBorderMode())
    layer_->Update();
  else
    layer_->Hide();
  StatusBarSizeGrip(false);
  if (auto ev = OnMaximize) ev(this);
}

void TvxVelmora::Restore() {
  const TComponentCall call(this);
  rolledUpWhenMaximized_ = false;
  TRect target = restoreBounds_.value_or(form_->BoundsRect());
  if (firstShowPending_) {
    // First shown minimized or maximized: the placement on show waited for now.
    firstShowPending_ = false;
    if (positionInMonitor_ != vxpDefault) {
      const TPoint p = FirstShowPosition({target.Width(), target.Height()});
      target = {p.X, p.Y, p.X + target.Width(), p.Y + target.Height()};
    }
  }
  const TSize before{form_->Width(), form_->Height()};
  form_->SetBounds(target.Left, target.Top, target.Width(), target.Height());
  if (!call.Alive()) return;
  objects_->StartMouseTracking();
  if (before.cx == form_->Width() && before.cy == form_->Height()) NudgeSize();
  if (!call.Alive()) return;
  form_->Invalidate();
  RepaintFrame();
  MDIChildStateChanged(wsNormal);
  if (!call.Alive()) return;
  restoreBounds_.reset();
  ShowLayeredBorderIfWanted();
  StatusBarSizeGrip(true);
  if (auto ev = OnRestore) ev(this);
}

// ---- roll-up and the caption double click -----------------------------------------

void TvxVelmora::SetRollUp(bool value) {
  const TComponentCall call(this);
  if (!call.Alive() || Designing()) return;
  // Rolling up twice must not take the caption height as the one to restore.
  if (value == rolledUp_) return;
  if (!(borderIcons_ & biRollUp) || IsMinimized()) return;
  if (rolledUp_ && actualState_ == wsMaximized && !rolledUpWhenMaximized_) return;
  if (windowState_ == wsMaximized) rolledUpWhenMaximized_ = value;
  rolledUp_ = value;
  if (value) {
    rolledUpRestoreHeight_ = form_->Height();
    form_->SetHeight(GetMinHeight());  // the caption alone while rolled up
  } else if (clientHeight_ > 0) {
    form_->SetClientHeight(clientHeight_);
  } else {
    form_->SetHeight(rolledUpRestoreHeight_);
  }
  if (!call.Alive()) return;
  // The height may have stayed (a form already at its caption height): the
  // roll-up button shows the new state in any case.
  RepaintFrame();
  if (auto ev = OnChangeRollUpState) ev(this);
}

void TvxVelmora::CaptionDblClick() {
  const TComponentCall call(this);
  if (!call.Alive()) return;
  const bool resizable = Resizable();
  if (resizable && IsMinimized()) {
    SetWindowState(wsNormal);
  } else if (resizable && !IsMaximized() && !rolledUp_ && (borderIcons_ & biMaximize)) {
    SetWindowState(wsMaximized);
  } else if (resizable && IsMaximized() && !rolledUpWhenMaximized_) {
    SetWindowState(wsNormal);
  } else {
    SetRollUp(!rolledUp_);
  }
}

// ---- the tray (the rest in velmora_tray.cpp) ----------------------------------------

void TvxVelmora::DoTrayRestored(TMessage&) {
  // The layered border brings the form and its stay-on-top forms forward
  // here; the mark is the component's own, the form's Tag stays the user's.
  trayRestorePending_ = false;
}

// ---- first show and the fade ---------------------------------------------------

TPoint TvxVelmora::FirstShowPosition(TSize size) const {
  const MONITORINFO mi = WindowMonitor();
  const TRect& ref = positionInMonitor_ == vxpScreenCenter ? mi.rcMonitor : mi.rcWork;
  return {ref.Left + ref.Width() / 2 - size.cx / 2, ref.Top + ref.Height() / 2 - size.cy / 2};
}

void TvxVelmora::DoShowWindow(TMessage& m) {
  const TComponentCall call(this);
  if (m.WParam != 0) {
    if (firstShowPending_) {
      if (positionInMonitor_ == vxpDefault) {
        firstShowPending_ = false;
      } else if (actualState_ == wsNormal) {
        firstShowPending_ = false;
        const TPoint p = FirstShowPosition({form_->Width(), form_->Height()});
        form_->SetBounds(p.X, p.Y, form_->Width(), form_->Height());
      }
    }
    if (call.Alive()) {
      if (skinData_ && skinData_->AnimationForAllWindows() && alphaBlendValue_ == 0) alphaBlendValue_ = 255;
      StartFade();
      if (skinnable_ && !IsMDIForm()) NudgeSize();
      // The MDI client is taken over also without the skinned frame.
      if (call.Alive()) MDIShowWindow(true);
      if (skinnable_ && call.Alive()) {
        MDITabShown(true);
        if (call.Alive()) MainMenuToMenuBar();
      }
    }
  } else {
    for (TvxLayerManager* g : glow_) g->HideLayer();
    layer_->Hide();
    // A fade cut short by the hide leaves the window as the fade would.
    StopFade();
    MDIShowWindow(false);
    if (!call.Alive()) return;
    MDITabShown(false);
  }
  CallOld(m);
  if (call.Alive() && m.WParam == 0) MDIChildShown(false);
}

void TvxVelmora::StartFade() {
  const bool forAll = skinData_ && skinData_->AnimationForAllWindows();
  if (!(alphaBlend_ || alphaBlendAnimation_ || forAll) || Designing() || !form_->HandleAllocated()) return;
  const HWND h = form_->Handle();
  SetLayered(h, true);
  SetLayeredWindowAttributes(h, 0, 0, LWA_ALPHA);
  // Known from the start, so that a fade cut short ends where it would.
  fadeTarget_ = ((alphaBlendAnimation_ || forAll) && !alphaBlend_) ? 255 : alphaBlendValue_;
  fade_ = TFade::Pending;
  SetTimer(h, kFadeTimer, kFadeFirstMs);
}

// Ends a fade at its target: the constant alpha, or no layering at 255.
void TvxVelmora::StopFade() {
  if (fade_ == TFade::None) return;
  fade_ = TFade::None;
  if (!form_->HandleAllocated()) return;
  const HWND h = form_->Handle();
  KillTimer(h, kFadeTimer);
  if (fadeTarget_ >= 255) {
    SetLayered(h, false);
  } else {
    SetLayeredWindowAttributes(h, 0, BYTE(fadeTarget_), LWA_ALPHA);
  }
  // The layered border ends the fade with the form.
  layer_->SetAlpha(std::min(255, fadeTarget_), true);
}

bool TvxVelmora::DoFadeTimer(TMessage& m) {
  if (m.WParam != kFadeTimer || fade_ == TFade::None) return false;
  m.Result = 0;
  if (!form_->HandleAllocated()) {
    fade_ = TFade::None;
    return true;
  }
  if (fade_ == TFade::Pending) {
    const bool animate = alphaBlendAnimation_ || (skinData_ && skinData_->AnimationForAllWindows());
    fadeTarget_ = (animate && !alphaBlend_) ? 255 : alphaBlendValue_;
    LayeredBorderActivate(IsFormActive());
    if (!animate) {
      StopFade();
      return true;
    }
    fadeStep_ = std::max(1, fadeTarget_ / kFadeSteps);
    fadeValue_ = 0;
    fade_ = TFade::Stepping;
    SetTimer(form_->Handle(), kFadeTimer, kFadeStepMs);
    return true;
  }
  FadeStep();
  return true;
}

void TvxVelmora::FadeStep() {
  fadeValue_ = std::min(fadeValue_ + fadeStep_, fadeTarget_);
  SetLayeredWindowAttributes(form_->Handle(), 0, BYTE(fadeValue_), LWA_ALPHA);
  layer_->SetAlpha(fadeValue_, true);  // the border fades with the form
  if (fadeValue_ >= fadeTarget_) StopFade();
}

void TvxVelmora::SetAlphaBlend(bool v) {
  alphaBlend_ = v;
  if (Designing() || !form_->HandleAllocated()) return;
  fade_ = TFade::None;
  KillTimer(form_->Handle(), kFadeTimer);
  SetLayered(form_->Handle(), v);
  if (v) SetLayeredWindowAttributes(form_->Handle(), 0, alphaBlendValue_, LWA_ALPHA);
}

void TvxVelmora::SetAlphaBlendValue(uint8_t v) {
  alphaBlendValue_ = v;
  if (alphaBlend_) SetAlphaBlend(true);
}

// ---- dragging -----------------------------------------------------------------

void TvxVelmora::ClearSnaps() { snapLeft_ = snapTop_ = snapRight_ = snapBottom_ = false; }

// One edge: it sticks to the nearest line within MagneticSize, and stays
// stuck until the cursor has moved more than MagneticSize from where it was
// when the edge snapped; then it follows the cursor off the line.
void TvxVelmora::Snap(int& edge, int cursor, const std::vector<int>& lines, bool& snapped, int& snapLine,
                      int& snapCursor) {
  const int m = magneticSize_;
  int line = 0;
  const bool near = NearestLine(edge, m, lines, line);
  if (near && !snapped) {
    snapLine = line;
    edge = line;
    snapCursor = cursor;
  } else if (snapped && std::abs(cursor - snapCursor) > m) {
    edge = cursor + snapLine - snapCursor;
  } else if (snapped) {
    edge = snapLine;
  }
  snapped = near;
}

void TvxVelmora::DoMoving(TMessage& m) {
  if (!skinnable_) return;
  auto* r = FromLParam<TRect>(m.LParam);
  if (r == nullptr) return;
  const TRect bounds = form_->BoundsRect();
  if (IsMaximized() && !IsMDIChild()) {
    *r = bounds;  // a maximized window stays where it is
    return;
  }
  if (!magnetic_ || IsMDIChild()) return;
  const int w = bounds.Width(), h = bounds.Height(), md = magneticSize_;
  const TRect area = WindowMonitor().rcWork;
  // The work-area edges, and the outer edges of the other forms beside which
  // the window can dock.
  std::vector<int> lefts{area.Left}, rights{area.Right}, tops{area.Top}, bottoms{area.Bottom};
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f == form_.get() || f->Parent() != nullptr || f->FormStyle() == fsMDIChild || !f->HandleAllocated() ||
        !IsWindowVisible(f->Handle()) || IsIconic(f->Handle()))
      continue;
    TRect o;
    GetWindowRect(f->Handle(), &o);
    if (r->Top < o.Bottom + md && o.Top - md < r->Bottom) {
      lefts.push_back(o.Right);
      rights.push_back(o.Left);
    }
    if (r->Left < o.Right + md && o.Left - md < r->Right) {
      tops.push_back(o.Bottom);
      bottoms.push_back(o.Top);
    }
  }
  TPoint cursor;
  GetCursorPos(&cursor);
  int left = r->Left, top = r->Top;
  Snap(left, cursor.X, lefts, snapLeft_, snapLineLeft_, snapCursorX_);
  Snap(top, cursor.Y, tops, snapTop_, snapLineTop_, snapCursorY_);
  int right = left + w, bottom = top + h;
  Snap(right, cursor.X, rights, snapRight_, snapLineRight_, snapCursorX_);
  Snap(bottom, cursor.Y, bottoms, snapBottom_, snapLineBottom_, snapCursorY_);
  left = right - w;
  top = bottom - h;
  *r = {left, top, left + w, top + h};
}

void TvxVelmora::DoEnterSizeMove(TMessage& m) {
  const TComponentCall call(this);
  inMoveSizeLoop_ = true;
  sizing_ = false;
  BOOL full = TRUE;
  SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
  fullDragging_ = full != FALSE;
  ClearSnaps();
  if (skinnable_) {
    TPoint c;
    GetCursorPos(&c);
    snapCursorX_ = c.X;
    snapCursorY_ = c.Y;
    objects_->ResetHover();
    objects_->StopMouseTracking();
    objects_->ResetIndexes();
  }
  CallOld(m);
}

void TvxVelmora::DoExitSizeMove(TMessage& m) {
  const TComponentCall call(this);
  inMoveSizeLoop_ = false;
  sizing_ = false;
  CallOld(m);
  if (!call.Alive() || !skinnable_) return;
  // The last WM_SIZE of the loop only passed: make sure the frame fits.
  const int w = frameWidth_, h = frameHeight_;
  RefreshFrameSize();
  if (w != frameWidth_ || h != frameHeight_) {
    if (ActiveSkin()) {
      UpdateFrame(true);
    } else {
      BuildWindowRegion(true);
    }
  }
  if (!call.Alive()) return;
  objects_->StopMouseTracking();
  objects_->ResetIndexes();
  RepaintFrame();
}

// ---- window commands ---------------------------------------------------------------

void TvxVelmora::DoSysCommand(TMessage& m) {
  const TComponentCall call(this);
  const WPARAM cmd = m.WParam & 0xFFF0;
  if (skinnable_) {
    switch (cmd) {
      case SC_MAXIMIZE:
        SetWindowState(wsMaximized);
        m.Result = 0;
        return;
      case SC_MINIMIZE:
        SetWindowState(wsMinimized);
        m.Result = 0;
        return;
      case SC_SIZE:
        // Only a normal window is sized.
        if (IsMaximized() || IsMinimized() || RolledUp()) {
          m.Result = 0;
          return;
        }
        break;
      case SC_RESTORE:
        // The main form minimized with the application comes back with it (below).
        if (IsAppMainForm() && Application->IsMinimized()) break;
        if (actualState_ != wsNormal) {
          SetWindowState(wsNormal);
          m.Result = 0;
          return;
        }
        if (rolledUp_) {
          SetRollUp(false);
          m.Result = 0;
          return;
        }
        break;
      default:
        break;
    }
  }
  if (cmd == SC_RESTORE) {
    if (auto ev = OnRestore) ev(this);
  }
  // The form's command goes on also when a handler freed the component.
  CallOld(m);
}

}  // namespace vx
