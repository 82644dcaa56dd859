// TvxVelmora: taking over the host form, its properties and the window
// procedure's message table (skin changes and the relay: velmora_skin.cpp).
#include "form/velmora.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "form/caption_objects.h"
#include "form/frame_coords.h"
#include "form/layer_border.h"
#include "form/velmora_sysmenu.h"
#include "platform/framework/menus.h"
#include "raster/glow_layer.h"
#include "raster/vx_bitmap.h"
#include "skin/skin_messages.h"
#include "skin/vxSkinAware.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

// The toolkit's messages stay clear of the window system's (below WM_USER),
// of the framework's (CM_BASE and the block after it) and of registered ones.
static_assert(VxMessagesClearOf(CM_BASE, CM_BASE + 0xFF), "a toolkit message collides");
static_assert(CM_ISSHORTCUT <= CM_BASE + 0xFF);

// The procedure installed in the form's WindowProc. A named type, so that the
// destructor can tell whether the form's WindowProc is still this one.
struct VelmoraProc {
  std::shared_ptr<void> link;
  std::function<void(TMessage&)> call;
  void operator()(TMessage& m) const { call(m); }
};

// Posted to the form when its skin data went away: re-apply without it.
UINT ReapplyMessage() {
  static const UINT msg = RegisterWindowMessage("TvxVelmora.ReapplySkin");
  return msg;
}

bool IsMouseMessage(UINT msg) {
  return (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
         msg == WM_NCMOUSELEAVE || msg == WM_MOUSELEAVE;
}

}  // namespace

// The platform frame's caption buttons while the form is not skinnable: the
// component's window commands, none when its caption buttons are hidden
// (without the system menu the platform frame shows no button).
TBorderIcons TvxVelmora::PlatformBorderIcons() const {
  const TBorderIcons shown = hideCaptionButtons_ ? biMinimize | biMaximize : biSystemMenu | biMinimize | biMaximize;
  return TBorderIcons(borderIcons_ & shown);
}

// ---- construction ----------------------------------------------------------------

TvxVelmora::TvxVelmora(TComponent* owner) : TComponent(owner) {
  form_ = dynamic_cast<TCustomForm*>(owner);
  if (!form_) throw EInvalidCast("Invalid class typecast");

  glow_[0] = new TvxLayerManager(this);
  glow_[1] = new TvxLayerManager(this);
  logo_ = std::make_unique<TvxBitmap>();
  for (auto& s : maskStrips_) s = std::make_unique<TvxBitmap>();
  objects_ = std::make_unique<TvxCaptionObjects>(*this);
  quickButtons_ = std::make_unique<TvxQuickButtonItems>(this);
  layer_ = std::make_unique<TvxFormLayerBorder>(*this);
  for (TFont* f : {&defCaptionFont_, &defInActiveCaptionFont_}) {
    f->SetName("Tahoma");
    f->SetHeight(13);
    f->SetStyle({fsBold});
  }
  defCaptionFont_.SetColor(clBtnText);
  defInActiveCaptionFont_.SetColor(clBtnShadow);

  // The platform frame must draw no caption buttons of its own.
  savedFormIcons_ = form_->BorderIcons();
  form_->SetBorderIcons(0);
  form_->SetAutoSize(false);
  InitMenus();

  RegisterReceiver();
  if (!Designing()) {
    // A state the form was given before it got the component is the
    // component's to apply: the window itself stays normal.
    const TWindowState given = form_->WindowState();
    if (given != wsNormal) form_->SetWindowState(wsNormal);
    InstallWindowProc();
    if (given != wsNormal) SetWindowState(given);
  }
}

TvxVelmora::~TvxVelmora() {
  // A plain delete marks the component only when the base part runs: calls
  // that arrive from here on (messages sent while the form gets its own frame
  // back) must already find it going.
  SetState(csDestroying, true);
  UnregisterReceiver();
  DoneMenus();
  if (objects_) {
    objects_->StopTimers();
    objects_->Clear();
  }
  if (layer_) layer_->Hide();
  UnsubclassMDIClient();
  // When the form itself is going, its controls part is already destroyed:
  // the owner link was cut before this component was freed, so touch nothing.
  TCustomForm* form = form_.get();
  const bool hostAlive = form && Owner() == form && !form->HasState(csDestroying);
  if (link_) {
    link_->component = nullptr;
    // Put the old procedure back unless someone chained on top of ours (then
    // ours stays and only forwards). Ours may be running now, when a handler
    // of the message freed the component: it touches nothing of itself once
    // the component is gone, so it may be replaced.
    if (hostAlive && !Designing()) {
      auto* proc = form->WindowProc.target<VelmoraProc>();
      if (proc && proc->link == link_) form->WindowProc = link_->old;
    }
  }
  if (hostAlive) {
    StopFade();  // a fade cut short leaves the window as the fade would
    form->SetBorderIcons(savedFormIcons_);
    if (form->HandleAllocated()) {
      const HWND h = form->Handle();
      if (windowRegion_) SetWindowRgn(h, std::nullopt, true);
      SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
  }
  windowRegion_.reset();
  if (skinData_) skinData_->RemoveFreeNotification(this);
  if (menusSkinData_) menusSkinData_->RemoveFreeNotification(this);
  objects_.reset();
}

// The take-over uses the framework's replaceable WindowProc rather than a hook
// of the window: WindowProc belongs to the form object, so it survives
// RecreateWnd and sees WM_NCCREATE of every new window, while a window hook
// would be lost with the old window and be installed too late for the new one.
void TvxVelmora::InstallWindowProc() {
  link_ = std::make_shared<ProcLink>();
  link_->component = this;
  link_->old = form_->WindowProc;
  std::shared_ptr<ProcLink> link = link_;
  VelmoraProc proc;
  proc.link = link;
  proc.call = [link](TMessage& m) { RunInstalledProc(link, m); };
  form_->WindowProc = std::move(proc);
  if (form_->HandleAllocated()) {
    form_->RecreateWnd();
    // An MDI window keeps no caption style of its own: the component draws it.
    if (IsMDIChild() || IsMDIForm()) {
      const HWND h = form_->Handle();
      SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) & ~intptr_t(WS_CAPTION));
    }
  }
}

// Link is a copy: the installed procedure (and the link it holds) is freed
// while it runs when the component it calls goes and gives the form its old
// procedure back; from then on nothing but the copy is touched.
void TvxVelmora::RunInstalledProc(std::shared_ptr<ProcLink> link, TMessage& m) {
  if (TvxVelmora* v = link->component.get()) {
    v->FormWindowProc(m);
    return;
  }
  if (link->old) {
    auto old = link->old;
    old(m);
  }
}

void TvxVelmora::RegisterReceiver() {
  TvxSkinMessageReceiver r;
  r.Form = form_.get();
  r.ClassName = "TvxVelmora";
  TWeakRef<TvxVelmora> self = this;
  r.Send = [self](uint32_t msg, uintptr_t wp, intptr_t lp) {
    TvxVelmora* v = self.get();
    TCustomForm* form = v && !v->HasState(csDestroying) ? v->Form() : nullptr;
    if (!form) return;
    if (form->HandleAllocated()) {
      SendMessage(form->Handle(), msg, wp, lp);
    } else {
      form->Perform(msg, wp, lp);
    }
  };
  receiverCookie_ = TvxSkinMessageReceivers::Add(std::move(r));
}

void TvxVelmora::UnregisterReceiver() {
  if (receiverCookie_) TvxSkinMessageReceivers::Remove(receiverCookie_);
  receiverCookie_ = 0;
}

void TvxVelmora::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  MenuNotification(component);
  TrayNotification(component);
  if (quickImages_.Notification(component, operation) && objects_) {
    objects_->ResetQuickIndexes();
    if (!HasState(csDestroying)) RepaintFrame();
  }
  if (quickButtons_) quickButtons_->MenuGone(component);
  if (component == inactivePanel_.get()) inactivePanel_ = nullptr;
  if (component == skinData_) {
    // The skin data is being destroyed: drop everything taken from it now,
    // and fall back to the default frame once that destruction is over.
    skinData_ = nullptr;
    skinInUse_ = false;
    objects_->StopTimers();
    objects_->Clear();
    layer_->Hide();
    layer_->LoadFromSkin(nullptr);
    if (!HasState(csDestroying) && link_ && form_ && form_->HandleAllocated())
      PostMessage(form_->Handle(), ReapplyMessage(), 0, 0);
  }
  if (component == menusSkinData_) menusSkinData_ = nullptr;
  if (component == statusBar_) statusBar_ = nullptr;
  if (component == mainMenuBar_) mainMenuBar_ = nullptr;
  if (component == skinRibbon_) skinRibbon_ = nullptr;
  if (component == mdiTabsBar_) mdiTabsBar_ = nullptr;
}

// ---- properties ------------------------------------------------------------------

void TvxVelmora::SetSkinData(TvxSkinData* value) {
  const TComponentCall call(this);
  const bool changed = value != skinData_;
  if (skinData_) skinData_->RemoveFreeNotification(this);
  skinData_ = value;
  if (value) {
    value->FreeNotification(this);
    if (!IsMDIChild()) skinnable_ = value->SkinnableForm();
  }
  TraySkinDataChanged();
  if (Designing()) return;
  ApplySkin();
  // The controls that have no skin data of their own take this one up.
  if (changed && call.Alive()) RelayFormSkinData(form_.get());
}

void TvxVelmora::SetMenusSkinData(TvxSkinData* value) {
  if (menusSkinData_) menusSkinData_->RemoveFreeNotification(this);
  menusSkinData_ = value;
  if (value) value->FreeNotification(this);
}

void TvxVelmora::SetBorderIcons(TvxBorderIcons value) {
  const TComponentCall call(this);
  borderIcons_ = value;
  if (!call.Alive()) return;
  if (!objects_->Empty()) {
    // Each does nothing once a handler of the one before freed the component.
    objects_->ApplyBorderIcons();
    if (skinInUse_) UpdateFrame(true);
    RepaintFrame();
  }
  if (!skinnable_) form_->SetBorderIcons(PlatformBorderIcons());
}

void TvxVelmora::SetHideCaptionButtons(bool v) {
  hideCaptionButtons_ = v;
  if (!skinnable_) form_->SetBorderIcons(PlatformBorderIcons());
  if (objects_->Empty()) return;
  objects_->ApplyBorderIcons();
  RepaintFrame();
}

void TvxVelmora::SetShowIcon(bool v) {
  showIcon_ = v;
  RepaintFrame();
}

void TvxVelmora::SetUseSkinFontInCaption(bool v) {
  useSkinFontInCaption_ = v;
  RepaintFrame();
}

// ---- state -----------------------------------------------------------------------

bool TvxVelmora::IsMDIChild() const { return form_->FormStyle() == fsMDIChild; }
bool TvxVelmora::IsMDIForm() const { return form_->FormStyle() == fsMDIForm; }
bool TvxVelmora::IsMaximizedMDIChild() const { return IsMDIChild() && IsMaximized(); }
bool TvxVelmora::HasBorder() const { return form_->BorderStyle() != bsNone; }

// The application's main form is minimized by the window system (with the
// application); every other state is the component's own while it draws the
// frame, and the window system's otherwise.
bool TvxVelmora::IsMinimized() const {
  if (form_->HandleAllocated() && IsIconic(form_->Handle())) return true;
  return skinnable_ ? actualState_ == wsMinimized : form_->WindowState() == wsMinimized;
}

bool TvxVelmora::IsMaximized() const {
  if (skinnable_) return actualState_ == wsMaximized;
  return form_->HandleAllocated() ? IsZoomed(form_->Handle()) : form_->WindowState() == wsMaximized;
}

bool TvxVelmora::IsFormActive() const {
  if (previewMode_) return true;
  if (IsMDIChild() || IsMDIForm()) return ncActive_;
  return form_->Active();
}

bool TvxVelmora::Resizable() const {
  return alwaysResize_ || form_->BorderStyle() == bsSizeable || form_->BorderStyle() == bsSizeToolWin;
}

// Frame painting needs the skin's main picture: without it the default frame
// is drawn.
bool TvxVelmora::ActiveSkin() const {
  return skinInUse_ && skinData_ && !skinData_->Empty && !skinData_->Picture->Empty();
}

TvxLayerManager& TvxVelmora::GlowManager(bool forMenuObjects) { return *glow_[forMenuObjects ? 1 : 0]; }

void TvxVelmora::RefreshFrameSize() {
  TRect r;
  if (form_->HandleAllocated() && GetWindowRect(form_->Handle(), &r)) {
    frameWidth_ = r.Width();
    frameHeight_ = r.Height();
  } else {
    frameWidth_ = form_->Width();
    frameHeight_ = form_->Height();
  }
}

void TvxVelmora::ScreenToFrame(TPoint& p) const {
  if (IsMDIChild() && form_->HandleAllocated()) {
    ScreenToClient(form_->Handle(), &p);
    if (skinInUse_) {
      p.X += geom_.FrameClientRect.Left;
      p.Y += geom_.FrameClientRect.Top;
    } else {
      p.X += 3;
      p.Y += CaptionHeight() + 3;
    }
    return;
  }
  TRect r{form_->Left(), form_->Top(), 0, 0};
  if (form_->HandleAllocated()) GetWindowRect(form_->Handle(), &r);
  p.X -= r.Left;
  p.Y -= r.Top;
}

TRect TvxVelmora::FrameRectToScreen(const TRect& r) const {
  // In full-border mode the objects live on the layered border's top window.
  if (FullBorderMode())
    if (HWND top = layer_->Window(lkTop)) {
      TRect w;
      GetWindowRect(top, &w);
      return r.Offset(w.Left, w.Top);
    }
  // The frame-to-screen offset is the same for every point.
  TPoint o{0, 0};
  ScreenToFrame(o);
  return {r.Left - o.X, r.Top - o.Y, r.Right - o.X, r.Bottom - o.Y};
}

// ---- the window procedure --------------------------------------------------------

void TvxVelmora::CallOld(TMessage& m) {
  if (link_ && link_->old) {
    // Copy: the old procedure may replace the form's WindowProc while it runs.
    auto old = link_->old;
    old(m);
  } else {
    form_->WndProc(m);
  }
}

// False once the form's own destructor has run (it leaves the screen's list
// first): its window may still get messages while the rest is torn down.
bool TvxVelmora::HostAlive() const {
  TCustomForm* form = form_.get();
  if (!form || form->HasState(csDestroying)) return false;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i) == form) return true;
  return false;
}

// The outermost call of the component may delete it when it ends (a handler
// freed it): nothing runs here after the call.
void TvxVelmora::FormWindowProc(TMessage& m) {
  const TComponentCall call(this);
  // Messages of a component asked to be freed, and messages that reach the
  // form while it is being destroyed (its framework part is gone already),
  // are passed on untouched.
  if (!call.Alive() || Designing() || !HostAlive()) {
    CallOld(m);
    return;
  }
  PreFilter(m);
  Dispatch(m);
  if (skinnable_ && IsMouseMessage(m.Msg)) objects_->RouteMouse(m);  // nothing once the component is going
}

// Runs inside FormWindowProc's call of the component; a case that calls out
// and continues asks the call's state afterwards.
void TvxVelmora::Dispatch(TMessage& m) {
  const TComponentCall call(this);
  switch (m.Msg) {
    case WM_NCCALCSIZE:
      if (!skinnable_) break;
      DoNCCalcSize(m);
      return;
    case WM_NCPAINT:
      if (!skinnable_) break;
      DoNCPaint(m);
      return;
    case WM_NCHITTEST:
      if (!skinnable_ && !FullBorderMode()) break;
      DoNCHitTest(m);
      return;
    case WM_NCACTIVATE:
      if (!skinnable_) break;
      DoNCActivate(m);
      return;
    case WM_ACTIVATE:
      if (!skinnable_) break;
      DoActivate(m);
      return;
    case WM_SETTEXT: {
      CallOld(m);
      if (!call.Alive()) return;
      MDITabRepaint();
      if (!call.Alive()) return;
      MDIChildRenamed();
      if (!call.Alive()) return;
      if (skinnable_ && HasBorder() && !IsMaximizedMDIChild()) RepaintFrame();
      return;
    }
    case WM_SIZE:
      DoSize(m);
      return;
    case WM_SIZING:
      if (!inMoveSizeLoop_ || !fullDragging_) break;
      DoSizing(m);
      return;
    case WM_ENTERSIZEMOVE:
      DoEnterSizeMove(m);
      return;
    case WM_EXITSIZEMOVE:
      DoExitSizeMove(m);
      return;
    case WM_ERASEBKGND:
      // An MDI main form paints no background, except into the inactive
      // panel's picture of it.
      if (IsMDIForm() && !creatingInactivePanel_) break;
      PaintClientBackground(reinterpret_cast<HDC>(m.WParam));
      m.Result = 1;
      return;
    case WM_GETMINMAXINFO:
      if (skinnable_) {
        if (auto* mmi = FromLParam<MINMAXINFO>(m.LParam)) {
          mmi->ptMinTrackSize = {GetMinWidth(), GetMinHeight()};
          mmi->ptMaxTrackSize = {GetMaxWidth(), GetMaxHeight()};
        }
      }
      break;
    case WM_DISPLAYCHANGE: {
      CallOld(m);
      if (!call.Alive()) return;
      if (HasBorder() && (GetMaxWidth() < form_->Width() || GetMaxHeight() < form_->Height())) NudgeSize();
      return;
    }
    case WM_STYLECHANGED: {
      // A new border style changes the frame (or removes it).
      CallOld(m);
      if (!call.Alive() || !skinnable_) return;
      RefreshFrameSize();
      if (ActiveSkin()) {
        UpdateFrame(true);
      } else {
        BuildWindowRegion(true);
      }
      RepaintFrame();
      return;
    }
    case WM_SYNCPAINT:
      if (!skinnable_ || !RolledUp()) break;
      if (form_->HandleAllocated()) SendMessage(form_->Handle(), WM_NCPAINT, 1, 0);
      m.Result = 0;
      return;
    case WM_SETCURSOR:
      if (skinnable_ && useFormCursorInNCArea_) {
        const int hit = int(int16_t(LOWORD(m.LParam)));
        int code = HTCLIENT;
        if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) code = hit;
        m.LParam = MAKELPARAM(WORD(code), HIWORD(m.LParam));
      }
      break;
    case WM_SYSCOMMAND:
      if ((m.WParam & 0xFFF0) == SC_KEYMENU) {
        SystemMenuKey(m);  // handled here, never passed on
        return;
      }
      DoSysCommand(m);
      return;
    case VXM_MENUCLOSED:
      SkinMenuClosed();
      break;
    case CM_GETWINDOWSTATE:
      if (!skinnable_) break;
      m.Result = LRESULT(IsMinimized() ? wsMinimized : actualState_) + 1;
      return;
    case CM_SETWINDOWSTATE:
      if (!skinnable_ || m.WParam > wsMaximized) break;
      SetWindowState(TWindowState(m.WParam));
      m.Result = 1;
      return;
    case WM_WINDOWPOSCHANGED:
      LayeredBorderPlacement(m);
      if (!call.Alive()) return;
      MDIChildPlaced(m);
      if (!call.Alive()) return;
      break;
    case WM_MOUSEACTIVATE:
      MDIMouseActivate();
      break;
    case CM_MDIWINDOWMENU:
      // The children list themselves ("_VLMCHILDITEM" entries).
      if (!IsMDIForm()) break;
      m.Result = 1;
      return;
    case WM_MOVING:
      DoMoving(m);
      break;
    case WM_SHOWWINDOW:
      DoShowWindow(m);
      return;
    case WM_TIMER:
      if (DoFadeTimer(m)) return;
      break;
    case VXM_TRAYRESTORED:
      DoTrayRestored(m);
      break;
    case VXM_SUSPENDLAYERS:
    case VXM_RESUMELAYERS:
    case WM_SHOWLAYEREDBORDERS:
    case WM_AEROBLURCHANGED:
      LayeredBorderMessage(m);
      break;
    case WM_BEFORECHANGESKINDATA:
    case WM_CHANGESKINDATA:
    case WM_AFTERCHANGESKINDATA:
      DoSkinMessage(m);
      return;
    case WM_CHANGEFORMSKINNABLE:
      if (skinData_ && m.WParam == reinterpret_cast<WPARAM>(skinData_) && !IsMDIChild())
        SetSkinnable(skinData_->SkinnableForm());
      break;
    case WM_CHANGERESSTRDATA:
      objects_->LocalizeObjectHints();
      break;
    case VXM_PAINTFRAMETODC:
      if (!skinnable_) break;
      DoPaintFrameToDC(m, kPaintFrameToDCAnswer);
      return;
    case VXM_GRABFRAME:
      if (!skinnable_ || m.LParam != kGrabFrameKey) break;
      DoPaintFrameToDC(m, kGrabFrameKey);
      return;
    case VXM_GETSKINDATA:
      m.Result = reinterpret_cast<LRESULT>(skinData_);
      return;
    case CM_CONTROLLISTCHANGE: {
      // A control joined the form: the followers in it take up its skin, and
      // a status bar is linked when the form has none.
      CallOld(m);
      auto* joined = reinterpret_cast<TControl*>(m.WParam);
      if (!call.Alive() || m.LParam != 1 || !joined) return;
      if (!statusBar_ && dynamic_cast<IvxStatusBar*>(joined)) SetStatusBar(joined);
      // A skinned control tells itself and what it holds (its SetParent).
      if (!dynamic_cast<IvxSkinAware*>(joined)) RelayFormSkinData(joined);
      return;
    }
    case VXM_ISSKINNEDFORM:
      // The platform counts as a recent one: the answer follows Skinnable.
      m.Result = skinnable_ ? kSkinnedFormAnswer : kUnskinnedFormAnswer;
      return;
    case WM_DESTROY:
      regionWnd_ = nullptr;  // a window made later gets the region afresh
      layer_->Hide();
      objects_->StopTimers();
      StopFade();
      MDIChildDestroyed();
      if (!call.Alive()) return;
      break;
    default:
      if (m.Msg >= VXM_MDICHILDREFIT && m.Msg <= VXM_MDIISMAXIMIZED) {
        const bool handled = MDIMessage(m);
        if (!call.Alive()) return;
        // The main form's answers are its own.
        if (handled) return;
      }
      if (m.Msg == ReapplyMessage()) {
        ApplySkin();
        return;
      }
      break;
  }
  CallOld(m);
}

void TvxVelmora::DoNCCalcSize(TMessage& m) {
  m.Result = 0;
  if (IsMaximizedMDIChild() || !HasBorder()) return;
  // Both forms of the message start with the proposed window rectangle.
  auto* r = FromLParam<TRect>(m.LParam);
  if (!r) return;
  int l, t, rt, b;
  if (ActiveSkin()) {
    // The proposed rectangle is the window's new size; the window itself
    // still has the old one.
    frameWidth_ = r->Width();
    frameHeight_ = r->Height();
    CalcFrameGeometry();
    if (FullBorderMode()) {
      m.Result = 1;
      return;
    }
    const TRect cr = InPicture(skinData_->clientrect, skinData_->Picture->Width(), skinData_->Picture->Height());
    // A client rectangle reaching past the picture gives no negative margin.
    l = std::max(0, cr.Left);
    t = std::max(0, cr.Top);
    rt = std::max(0, skinData_->Picture->Width() - cr.Right);
    b = std::max(0, skinData_->Picture->Height() - cr.Bottom);
  } else {
    const TRect m = DefaultFrameMargins();
    l = m.Left;
    t = m.Top;
    rt = m.Right;
    b = m.Bottom;
  }
  r->Left += l;
  r->Top += t;
  r->Right -= rt;
  r->Bottom -= b;
  if (r->Right < r->Left) r->Right = r->Left;
  if (r->Bottom < r->Top) r->Bottom = r->Top;
}

void TvxVelmora::DoNCPaint(TMessage& m) {
  m.Result = 0;
  if (!HasBorder() || IsMaximizedMDIChild()) return;
  if (ActiveSkin()) {
    if (FullBorderMode()) {
      m.Result = 1;
      return;
    }
    PaintSkinFrame(nullptr, false);
  } else if (!skinChanging_) {
    PaintDefaultFrame(nullptr, false);
  }
}

void TvxVelmora::DoNCHitTest(TMessage& m) {
  if (FullBorderMode()) {
    m.Result = HTCLIENT;
    return;
  }
  TPoint p = LParamToPoint(m.LParam);
  ScreenToFrame(p);
  if (frameWidth_ == 0 || frameHeight_ == 0) RefreshFrameSize();
  if (!HasBorder()) {
    // No frame: the whole window is client, nothing of it moves or sizes.
    m.Result = HTCLIENT;
    return;
  }
  m.Result = ActiveSkin() ? SkinHitTest(p) : DefaultHitTest(p);
  if (m.Result == HTOBJECT && !objects_->MouseTrackingActive()) {
    const TComponentCall call(this);
    objects_->TrackMouse(p.X, p.Y, true);  // fires the enter event
    if (call.Alive()) objects_->StartMouseTracking();
  }
}

void TvxVelmora::DoNCActivate(TMessage& m) {
  const TComponentCall call(this);
  for (TvxLayerManager* g : glow_) g->HideLayer();
  ncActive_ = m.WParam != 0;
  if (!ncActive_) objects_->TrackMouse(-1, -1, false);
  if (!call.Alive()) return;
  if (IsMDIChild() && form_->Visible()) {
    CallOld(m);
    if (!call.Alive()) return;
    if (form_->HandleAllocated())
      RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The main menu bar merges the menu of the child activated.
    if (ncActive_)
      if (TvxVelmora* mv = FindVelmora(MDIMainForm()))
        if (IvxMainMenuBar* bar = mv->MainMenuBarLink()) bar->RefreshItems();
    if (!call.Alive()) return;
    if (ncActive_) MDITabActivated();
    if (!call.Alive()) return;
    if (ncActive_) MDIChildActivated();
    // The main form's caption names its maximized active child.
    if (IsMaximizedMDIChild())
      if (TvxVelmora* mv = FindVelmora(MDIMainForm())) mv->RepaintFrame();
    if (!call.Alive()) return;
  }
  m.Result = 1;
  if (IsMaximizedMDIChild() || !HasBorder()) {
    objects_->SetActiveState(false);
  } else {
    InvalidateFrame();
    objects_->SetActiveState(true);
  }
  if (!call.Alive()) return;
  ClientInactiveEffect(ncActive_);
  LayeredBorderActivate(ncActive_);
}

void TvxVelmora::DoActivate(TMessage& m) {
  const TComponentCall call(this);
  CallOld(m);
  if (!call.Alive()) return;
  InvalidateFrame();
  if (IsMaximizedMDIChild()) {
    objects_->SetActiveState(false);
  } else {
    objects_->ResetHover();
    objects_->SetActiveState(true);
  }
}

void TvxVelmora::DoSize(TMessage& m) {
  const TComponentCall call(this);
  // A new size, also in the middle of a drag, makes the snapped edges stale.
  ClearSnaps();
  if (inMoveSizeLoop_ && fullDragging_) {
    // The frame follows WM_SIZING while the window is dragged.
    if (!logo_->Empty() && !IsMDIForm()) form_->Invalidate();
    CallOld(m);
    return;
  }
  CallOld(m);
  if (!call.Alive()) return;
  RefreshFrameSize();
  if (skinnable_) {
    if (ActiveSkin()) {
      if (frameWidth_ >= GetMinWidth() && frameHeight_ >= GetMinHeight()) UpdateFrame(true);
    } else {
      BuildWindowRegion(true);
      InvalidateFrame();
    }
  }
  if (!logo_->Empty() && !IsMDIForm()) form_->Invalidate();
}

void TvxVelmora::DoSizing(TMessage& m) {
  const TComponentCall call(this);
  if (!sizing_) ClearSnaps();  // a sizing drag starts
  sizing_ = true;
  CallOld(m);
  if (!call.Alive()) return;
  auto* r = FromLParam<TRect>(m.LParam);
  if (!r) return;
  const int w = std::max(r->Width(), GetMinWidth());
  const int h = std::max(r->Height(), GetMinHeight());
  if (!skinnable_) return;
  if (!ActiveSkin()) {
    frameWidth_ = w;
    frameHeight_ = h;
    BuildWindowRegion(true);
    return;
  }
  if (form_->Width() >= GetMinWidth() && form_->Height() >= GetMinHeight() && (w != frameWidth_ || h != frameHeight_)) {
    frameWidth_ = w;
    frameHeight_ = h;
    UpdateFrame(true);
  }
}

void TvxVelmora::DoPaintFrameToDC(TMessage& m, LRESULT answer) {
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  if (dc && HasBorder() && !IsMaximizedMDIChild()) PaintFrameInto(dc);
  m.Result = answer;
}

void TvxVelmora::PaintFrameInto(HDC dc) {
  if (ActiveSkin()) {
    PaintSkinFrame(dc, true);
  } else {
    PaintDefaultFrame(dc, true);
  }
}

void TvxVelmora::RepaintFrame() {
  if (FullBorderMode()) {
    layer_->Refresh();  // the frame is the layered border's top window
    return;
  }
  if (HasState(csDestroying)) return;
  if (form_->HandleAllocated() && !form_->HasState(csDestroying)) SendMessage(form_->Handle(), WM_NCPAINT, 1, 0);
}

void TvxVelmora::InvalidateFrame() {
  if (FullBorderMode()) {
    layer_->Refresh();
    return;
  }
  if (HasState(csDestroying)) return;
  if (!form_->HandleAllocated() || form_->HasState(csDestroying)) return;
  // The region is the frame alone, in client coordinates: the client is not
  // painted again.
  const HWND h = form_->Handle();
  TRect window, client;
  if (!GetWindowRect(h, &window) || !GetClientAreaInWindow(h, &client)) return;
  const TRect all{-client.Left, -client.Top, window.Width() - client.Left, window.Height() - client.Top};
  const TRegion frame = TRegion(all).Subtract(TRegion(TRect{0, 0, client.Width(), client.Height()}));
  RedrawWindow(h, nullptr, &frame, RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace vx
