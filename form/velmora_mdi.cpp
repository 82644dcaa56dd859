// TvxVelmora: an MDI main form and its children. The children tell the main
// form of their states with the VXM_MDI* messages; the main form keeps whether
// one of them is maximized (its frame's caption and the menu bar's and the
// ribbon's child buttons follow), takes over its MDI client window (the
// background, no frame, the maximized children re-fitted) and shows skinned
// scroll bars when the children reach out of the MDI area. The children list
// themselves in the main form's window menu.
#include <algorithm>

#include "form/caption_objects.h"
#include "form/velmora.h"
#include "platform/framework/menus.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

constexpr char kChildItemSuffix[] = "_VLMCHILDITEM";
constexpr int kMDIScrollLine = 10;

// A child's entry in the main form's window menu: named after the child, found
// by the child itself (names may be empty, equal or changed).
class TvxMDIChildItem : public TMenuItem {
 public:
  explicit TvxMDIChildItem(TCustomForm* child) : TMenuItem(nullptr), child_(child) {}
  TCustomForm* Child() const { return child_.get(); }

 private:
  TWeakRef<TCustomForm> child_;
};

TvxMDIChildItem* FindChildItem(TMenuItem* menu, const TCustomForm* child) {
  for (int i = 0; i < menu->Count(); ++i)
    if (auto* item = dynamic_cast<TvxMDIChildItem*>(menu->Items(i)); item && item->Child() == child) return item;
  return nullptr;
}

// The MDI children of form that are shown, with their component.
std::vector<std::pair<TCustomForm*, TvxVelmora*>> ShownChildren(TCustomForm* form) {
  std::vector<std::pair<TCustomForm*, TvxVelmora*>> list;
  for (int i = 0; i < form->MDIChildCount(); ++i) {
    TCustomForm* c = form->MDIChildren(i);
    if (c->HasState(csDestroying) || !c->Visible()) continue;
    list.emplace_back(c, FindVelmora(c));
  }
  return list;
}

}  // namespace

TCustomForm* TvxVelmora::MDIMainForm() const {
  if (!IsMDIChild() || !form_) return nullptr;
  return form_->MDIParentForm();
}

void TvxVelmora::SendToMDIMain(UINT msg, WPARAM wp) {
  TCustomForm* main = MDIMainForm();
  if (main && main->HandleAllocated() && !main->HasState(csDestroying)) SendMessage(main->Handle(), msg, wp, 0);
}

// ---- the messages on the main form ---------------------------------------------------

bool TvxVelmora::MDIMessage(TMessage& m) {
  const TComponentCall call(this);
  if (m.Msg == VXM_MDICHILDREFIT) {
    // A maximized child fills the MDI client again.
    if (IsMDIChild() && IsMaximized() && form_->HandleAllocated()) {
      TRect cr;
      if (GetClientRect(GetParent(form_->Handle()), &cr)) form_->SetBounds(0, 0, cr.Width(), cr.Height());
    }
    return false;
  }
  // Only an MDI main form answers, and only once at a time: what a reaction
  // makes the children send back passes through.
  if (!IsMDIForm() || inMDIMessage_) return false;
  inMDIMessage_ = true;
  const HWND client = form_->ClientHandle();
  switch (m.Msg) {
    case VXM_MDICHILDMAXIMIZED:
      mdiChildMaximized_ = true;
      RepaintFrame();
      MDIBarsMessage(m);
      if (!call.Alive()) return true;
      // Every other child follows, so that switching shows them maximized too.
      for (auto [child, v] : ShownChildren(form_.get())) {
        if (!v || !(v->BorderIcons() & biMaximize) || v->WindowState() != wsNormal) continue;
        v->SetWindowState(wsMaximized);
        if (!call.Alive()) return true;
      }
      // The caption names the active child, maximized only now.
      RepaintFrame();
      UpdateMDIScrollBars(nullptr);
      break;
    case VXM_MDICHILDRESTORED:
      mdiChildMaximized_ = MaximizedMDIChild(form_.get()) != nullptr;
      RepaintFrame();
      MDIBarsMessage(m);
      if (!call.Alive()) return true;
      UpdateMDIScrollBars(nullptr);
      break;
    case VXM_MDICHILDMOVED:
      UpdateMDIScrollBars(reinterpret_cast<HWND>(m.WParam));
      break;
    case VXM_MDIRESTOREALL:
    case VXM_MDIRESTOREOTHERS: {
      const bool others = m.Msg == VXM_MDIRESTOREOTHERS;
      const HWND skip = others ? reinterpret_cast<HWND>(m.WParam) : nullptr;
      if (mdiChildMaximized_) {
        RestoreMDIChildren(skip);
        if (!call.Alive()) return true;
        mdiChildMaximized_ = false;
        RepaintFrame();
        MDIBarsMessage(m);
        if (!call.Alive()) return true;
        UpdateMDIScrollBars(nullptr);
      }
      // The child minimized hands the activation on.
      if (others && client && reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE)) == skip)
        SendMessage(client, WM_MDINEXT, m.WParam, 0);
      break;
    }
    case VXM_MDIISMAXIMIZED:
      m.Result = mdiChildMaximized_ ? 1 : 0;
      break;
    default:
      break;
  }
  if (call.Alive()) inMDIMessage_ = false;
  return true;
}

void TvxVelmora::RestoreMDIChildren(HWND skip) {
  const TComponentCall call(this);
  for (auto [child, v] : ShownChildren(form_.get())) {
    if (!v || (child->HandleAllocated() && child->Handle() == skip)) continue;
    if (v->WindowState() == wsMaximized) v->SetWindowState(wsNormal);
    if (!call.Alive()) return;
    if (FindVelmora(child) == v && v->rolledUp_) v->SetRollUp(false);
    if (!call.Alive()) return;
  }
}

void TvxVelmora::RefitMDIChildren() {
  if (!IsMDIForm()) return;
  for (auto [child, v] : ShownChildren(form_.get()))
    if (child->HandleAllocated()) SendMessage(child->Handle(), VXM_MDICHILDREFIT, 0, 0);
}

// ---- the child's side ----------------------------------------------------------------

void TvxVelmora::MDIChildStateChanged(TWindowState now) {
  if (!IsMDIChild() || HasState(csDestroying)) return;
  const TComponentCall call(this);
  const TWindowState before = stateBeforeChange_;
  stateBeforeChange_ = now;
  const WPARAM self = form_->HandleAllocated() ? HandleToWParam(form_->Handle()) : 0;
  switch (now) {
    case wsMaximized: {
      // The child maximized (not one following it) is the one shown: it
      // becomes the active child.
      TCustomForm* main = MDIMainForm();
      const TvxVelmora* mv = main ? FindVelmora(main) : nullptr;
      if (main && main->ClientHandle() && self && !(mv && mv->inMDIMessage_))
        SendMessage(main->ClientHandle(), WM_MDIACTIVATE, self, 0);
      if (call.Alive()) SendToMDIMain(VXM_MDICHILDMAXIMIZED);
      break;
    }
    case wsMinimized: {
      SendToMDIMain(VXM_MDICHILDRESTORED);
      // A maximized child minimized takes the others out of the maximized
      // state (the state before the change decides, not the new one).
      if (call.Alive() && before == wsMaximized) SendToMDIMain(VXM_MDIRESTOREOTHERS, self);
      // The active child minimized hands the activation on (the main form
      // did already when it was maximized).
      TCustomForm* main = call.Alive() ? MDIMainForm() : nullptr;
      const HWND client = main ? main->ClientHandle() : nullptr;
      if (client && self && SendMessage(client, WM_MDIGETACTIVE) == LRESULT(self))
        SendMessage(client, WM_MDINEXT, self, 0);
      break;
    }
    case wsNormal:
      SendToMDIMain(VXM_MDICHILDRESTORED);
      // Only a child that was maximized restores its maximized siblings: one
      // coming back from minimized leaves them as they are.
      if (call.Alive() && before == wsMaximized) SendToMDIMain(VXM_MDIRESTOREALL);
      break;
  }
}

void TvxVelmora::MDIShowWindow(bool shown) {
  const TComponentCall call(this);
  if (IsMDIForm()) {
    if (shown) SubclassMDIClient();
    return;
  }
  if (!IsMDIChild()) return;
  if (!shown) {
    RemoveMDIWindowMenuItem();
    SendToMDIMain(VXM_MDICHILDMOVED);
    return;
  }
  AddMDIWindowMenuItem();
  if (!call.Alive() || !skinnable_) return;
  TCustomForm* main = MDIMainForm();
  if (main && main->HandleAllocated() && (borderIcons_ & biMaximize) && actualState_ == wsNormal &&
      SendMessage(main->Handle(), VXM_MDIISMAXIMIZED, 0, 0) == 1 && call.Alive())
    SetWindowState(wsMaximized);
}

void TvxVelmora::MDIChildShown(bool shown) {
  if (!IsMDIChild() || HasState(csDestroying)) return;
  // A hidden child is out of the scroll bars' reckoning by now.
  (void)shown;
  SendToMDIMain(VXM_MDICHILDMOVED);
}

void TvxVelmora::MDIChildDestroyed() {
  if (!IsMDIChild()) return;
  const TComponentCall call(this);
  actualState_ = windowState_ = wsNormal;
  stateBeforeChange_ = wsNormal;
  RemoveMDIWindowMenuItem();
  SendToMDIMain(VXM_MDICHILDRESTORED);
  if (!call.Alive()) return;
  if (TCustomForm* main = MDIMainForm())
    if (TvxVelmora* mv = FindVelmora(main)) {
      if (IvxMainMenuBar* bar = mv->MainMenuBarLink()) bar->RefreshItems();
      if (!call.Alive()) return;
    }
  if (IvxMDITabsBar* bar = MainFormMDITabsBar()) bar->UpdateActive();
  if (!call.Alive()) return;
  // The child going is left out of the scroll bars' reckoning.
  SendToMDIMain(VXM_MDICHILDMOVED, form_->HandleAllocated() ? HandleToWParam(form_->Handle()) : 0);
}

// A child's window went, also one whose form was freed before its component
// could tell (a form being freed passes its messages by): the maximized state
// and the scroll bars are reckoned without it.
void TvxVelmora::MDIChildGone(HWND child) {
  if (!IsMDIForm() || inMDIMessage_) return;
  const TComponentCall call(this);
  bool maximized = false;
  for (auto [c, v] : ShownChildren(form_.get()))
    if (v && v->WindowState() == wsMaximized && !(c->HandleAllocated() && c->Handle() == child)) maximized = true;
  if (mdiChildMaximized_ && !maximized) {
    inMDIMessage_ = true;
    mdiChildMaximized_ = false;
    RepaintFrame();
    TMessage m{VXM_MDICHILDRESTORED, 0, 0, 0};
    MDIBarsMessage(m);
    if (!call.Alive()) return;
    inMDIMessage_ = false;
  }
  UpdateMDIScrollBars(child);
}

void TvxVelmora::MDIMouseActivate() {
  if (!IsMDIChild() || !skinnable_ || ncActive_) return;
  TCustomForm* main = MDIMainForm();
  if (!main || main->ActiveMDIChild() != form_.get()) return;
  ncActive_ = true;
  objects_->SetActiveState(!IsMaximized());
}

void TvxVelmora::MDIChildRenamed() {
  if (!IsMDIChild()) return;
  const TComponentCall call(this);
  if (TCustomForm* main = MDIMainForm()) {
    if (TMenuItem* menu = main->WindowMenu())
      if (TMenuItem* item = FindChildItem(menu, form_.get())) {
        item->SetName(form_->Name() + kChildItemSuffix);
        item->SetCaption(form_->Caption());
      }
    // The main form's caption shows a maximized child's.
    if (IsMaximized())
      if (TvxVelmora* mv = FindVelmora(main)) mv->RepaintFrame();
  }
}

void TvxVelmora::MDIChildActivated() {
  TCustomForm* main = MDIMainForm();
  TMenuItem* menu = main ? main->WindowMenu() : nullptr;
  if (!menu) return;
  for (int i = 0; i < menu->Count(); ++i)
    if (auto* item = dynamic_cast<TvxMDIChildItem*>(menu->Items(i))) item->SetChecked(item->Child() == form_.get());
}

void TvxVelmora::MDIChildPlaced(TMessage& m) {
  if (!IsMDIChild() || HasState(csDestroying)) return;
  const auto* pos = FromLParam<WINDOWPOS>(m.LParam);
  if (!pos) return;
  const bool placed = (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
  if (placed || (pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))) SendToMDIMain(VXM_MDICHILDMOVED);
}

// ---- the window menu ------------------------------------------------------------------

void TvxVelmora::AddMDIWindowMenuItem() {
  TCustomForm* main = MDIMainForm();
  TMenuItem* menu = main ? main->WindowMenu() : nullptr;
  // Without a component on the main form, the form lists its children itself.
  if (!menu || !FindVelmora(main)) return;
  TMenuItem* item = FindChildItem(menu, form_.get());
  if (!item) {
    item = new TvxMDIChildItem(form_.get());
    TWeakRef<TCustomForm> child = form_.get();
    item->OnClick = [child](TObject*) {
      if (TCustomForm* c = child.get())
        if (TCustomForm* mf = c->MDIParentForm()) mf->ActivateMDIChild(c);
    };
    menu->Add(item);
  }
  item->SetName(form_->Name() + kChildItemSuffix);
  item->SetCaption(form_->Caption());
}

void TvxVelmora::RemoveMDIWindowMenuItem() {
  TCustomForm* main = MDIMainForm();
  TMenuItem* menu = main ? main->WindowMenu() : nullptr;
  if (!menu) return;
  // This child's entry, and any left by a child gone.
  for (int i = menu->Count() - 1; i >= 0; --i)
    if (auto* item = dynamic_cast<TvxMDIChildItem*>(menu->Items(i))) {
      TCustomForm* c = item->Child();
      if (!c || c == form_.get() || c->HasState(csDestroying)) delete item;
    }
}

// ---- the MDI client --------------------------------------------------------------------

void TvxVelmora::SubclassMDIClient() {
  const HWND client = form_->ClientHandle();
  if (!client || client == mdiClientHooked_) return;
  UnsubclassMDIClient();
  TWeakRef<TvxVelmora> self = this;
  mdiClientHook_ = AddWindowHook(client, [self](HWND h, UINT msg, WPARAM wp, LPARAM lp, const TNextProc& next) {
    TvxVelmora* v = self.get();
    if (!v || v->HasState(csDestroying)) return next(msg, wp, lp);
    return v->MDIClientProc(h, msg, wp, lp, next);
  });
  mdiClientHooked_ = client;
  TRect cr;
  mdiClientHeight_ = GetClientRect(client, &cr) ? cr.Height() : -1;
  EnsureMDIScrollBars();
  // No border of its own: the frame is computed again without one.
  SetWindowPos(client, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  InvalidateRect(client, nullptr, true);
}

void TvxVelmora::UnsubclassMDIClient() {
  if (mdiClientHooked_ && IsWindow(mdiClientHooked_)) RemoveWindowHook(mdiClientHooked_, mdiClientHook_);
  mdiClientHooked_ = nullptr;
  mdiClientHook_ = 0;
}

LRESULT TvxVelmora::MDIClientProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, const TNextProc& next) {
  const TComponentCall call(this);
  switch (msg) {
    case WM_SIZE: {
      const LRESULT r = next(msg, wp, lp);
      if (!call.Alive()) return r;
      RefitMDIChildren();
      if (!call.Alive()) return r;
      // Minimized children in the slots stay along the bottom.
      const int height = HIWORD(uintptr_t(lp));
      if (mdiClientHeight_ >= 0 && height != mdiClientHeight_) {
        for (auto [child, v] : ShownChildren(form_.get())) {
          if (!v || v->WindowState() != wsMinimized || child->Top() + child->Height() != mdiClientHeight_) continue;
          child->SetTop(child->Top() + height - mdiClientHeight_);
          if (!call.Alive()) return r;
        }
      }
      mdiClientHeight_ = height;
      // A centred logo or a stretched picture changes all over.
      const bool stretched = ActiveSkin() && (skinData_->mdibgstretcheffect || skinData_->stretcheffect);
      if (!logo_->Empty() || stretched) InvalidateRect(h, nullptr, true);
      UpdateMDIScrollBars(nullptr);
      return r;
    }
    case WM_ERASEBKGND:
      PaintMDIBackground(reinterpret_cast<HDC>(wp));
      return 1;
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
      return 0;  // no border: the client is the whole window
    case WM_NCACTIVATE:
      return 1;
    case WM_MDITILE:
    case WM_MDICASCADE: {
      // The skinned children keep their states themselves: maximized ones
      // come back first, minimized ones stay in their slots (marked minimized
      // for the client while it arranges).
      if (mdiChildMaximized_ && form_->HandleAllocated()) SendMessage(form_->Handle(), VXM_MDIRESTOREALL, 0, 0);
      if (!call.Alive()) return 0;
      std::vector<HWND> marked;
      for (auto [child, v] : ShownChildren(form_.get())) {
        if (!v || v->WindowState() != wsMinimized || !child->HandleAllocated()) continue;
        const HWND ch = child->Handle();
        if (GetWindowLong(ch, GWL_STYLE) & WS_MINIMIZE) continue;
        SetWindowLong(ch, GWL_STYLE, GetWindowLong(ch, GWL_STYLE) | WS_MINIMIZE);
        marked.push_back(ch);
      }
      const LRESULT r = next(msg, wp, lp);
      for (HWND ch : marked)
        if (IsWindow(ch)) SetWindowLong(ch, GWL_STYLE, GetWindowLong(ch, GWL_STYLE) & ~intptr_t(WS_MINIMIZE));
      return r;
    }
    case WM_MDIICONARRANGE: {
      // The skinned minimized children packed into the first slots again.
      std::vector<std::pair<TCustomForm*, TvxVelmora*>> icons;
      for (auto [child, v] : ShownChildren(form_.get()))
        if (v && v->WindowState() == wsMinimized) icons.emplace_back(child, v);
      std::stable_sort(icons.begin(), icons.end(), [](const auto& a, const auto& b) {
        if (a.first->Top() != b.first->Top()) return a.first->Top() > b.first->Top();
        return a.first->Left() < b.first->Left();
      });
      for (auto [child, v] : icons) child->SetLeft(-kMaxWindowPosition / 2);
      for (auto [child, v] : icons) {
        const TPoint p = v->MinimizedPosition();
        child->SetBounds(p.X, p.Y, child->Width(), child->Height());
        if (!call.Alive()) return 0;
      }
      return next(msg, wp, lp);
    }
    case WM_PARENTNOTIFY: {
      const LRESULT r = next(msg, wp, lp);
      if (call.Alive() && LOWORD(wp) == WM_DESTROY) MDIChildGone(reinterpret_cast<HWND>(lp));
      return r;
    }
    default:
      return next(msg, wp, lp);
  }
}

void TvxVelmora::PaintMDIBackground(HDC dc) {
  const HWND client = form_->ClientHandle();
  if (!dc || !client) return;
  TRect cr;
  GetClientRect(client, &cr);
  const int cw = cr.Width(), ch = cr.Height();
  const TvxBitmap* tile = nullptr;
  TRect src;
  bool stretch = false;
  int type = vxstFull;
  TColor plain = clAppWorkSpace;
  if (ActiveSkin()) {
    const TvxSkinData& s = *skinData_;
    plain = clBtnFace;
    const int32_t mi = s.mdibgpictureindex;
    if (mi >= 0 && size_t(mi) < s.ActivePictures.size() && s.ActivePictures[size_t(mi)]) {
      tile = s.ActivePictures[size_t(mi)].get();
      src = tile->BoundsRect();
      stretch = s.mdibgstretcheffect;
      type = s.mdibgstretchtype;
    } else if (s.bgpictureindex == -1) {
      if (!s.clientrect.IsEmpty()) {
        tile = s.Picture.get();
        src = s.clientrect;
      }
      stretch = s.stretcheffect;
      type = s.stretchtype;
    } else if (s.bgpictureindex >= 0 && size_t(s.bgpictureindex) < s.ActivePictures.size() &&
               s.ActivePictures[size_t(s.bgpictureindex)]) {
      tile = s.ActivePictures[size_t(s.bgpictureindex)].get();
      src = tile->BoundsRect();
      stretch = s.stretcheffect;
      type = s.stretchtype;
    }
  }
  PaintBackgroundTile(dc, cw, ch, cw, ch, tile, src, stretch, type, plain);
  if (!logo_->Empty()) {
    logo_->SetTransparent(logoTransparent_);
    logo_->Draw(dc, std::max(0, (cw - logo_->Width()) / 2), std::max(0, (ch - logo_->Height()) / 2));
  }
}

// ---- the scroll bars of the MDI area ---------------------------------------------------

void TvxVelmora::SetShowMDIScrollBars(bool v) {
  showMDIScrollBars_ = v;
  UpdateMDIScrollBars(nullptr);
}

void TvxVelmora::EnsureMDIScrollBars() {
  if (!IsMDIForm() || Designing()) return;
  const TvxFormControlKind kinds[2] = {TvxFormControlKind::MDIHorzScrollBar, TvxFormControlKind::MDIVertScrollBar};
  for (int i = 0; i < 2; ++i) {
    if (mdiScroll_[i].get()) continue;
    TWinControl* bar = CreateFormControl(kinds[i], this);
    auto* sb = dynamic_cast<IvxMDIScrollBar*>(bar);
    if (!sb) continue;
    bar->SetVisible(false);
    // Along the bottom and the right of the area: the aligned controls
    // already there stay outside (the bar is placed last in its row).
    bar->SetBounds(0, 0, i == 0 ? 17 : 17, 17);
    bar->SetAlign(i == 0 ? alBottom : alRight);
    bar->SetParent(form_.get());
    sb->SetSteps(kMDIScrollLine, 1);
    TWeakRef<TvxVelmora> self = this;
    sb->SetOnScroll([self, i] {
      if (TvxVelmora* v = self.get(); v && !v->HasState(csDestroying)) v->MDIScrolled(i);
    });
    mdiScroll_[i] = bar;
  }
}

void TvxVelmora::UpdateMDIScrollBars(HWND ignore) {
  if (!IsMDIForm() || updatingMDIScroll_ || HasState(csDestroying)) return;
  const HWND client = form_->ClientHandle();
  TWinControl* hb = mdiScroll_[0].get();
  TWinControl* vb = mdiScroll_[1].get();
  auto* hs = dynamic_cast<IvxMDIScrollBar*>(hb);
  auto* vs = dynamic_cast<IvxMDIScrollBar*>(vb);
  if (!client || !hs || !vs) return;
  const TComponentCall call(this);
  updatingMDIScroll_ = true;
  // The area as it is without the bars.
  TRect cr;
  GetClientRect(client, &cr);
  int areaW = cr.Width() + (vb->Visible() ? vb->Width() : 0);
  int areaH = cr.Height() + (hb->Visible() ? hb->Height() : 0);
  bool any = false;
  TRect box;
  for (HWND h : GetChildWindows(client)) {
    if (h == ignore || !(GetWindowLong(h, GWL_STYLE) & WS_VISIBLE) || !(GetWindowLong(h, GWL_EXSTYLE) & WS_EX_MDICHILD))
      continue;
    TRect r;
    GetWindowRect(h, &r);
    MapWindowRect(nullptr, client, &r);
    box = any ? UnionRect(box, r) : r;
    any = true;
  }
  const bool wanted = any && showMDIScrollBars_ && !mdiChildMaximized_;
  bool needH = wanted && (box.Left < 0 || box.Right > areaW);
  bool needV = wanted && (box.Top < 0 || box.Bottom > areaH);
  // Each bar takes room from the other's direction.
  if (needH) areaH -= hb->Height();
  if (!needV && wanted && box.Bottom > areaH) needV = true;
  if (needV) areaW -= vb->Width();
  if (!needH && wanted && box.Right > areaW) {
    needH = true;
    areaH -= hb->Height();
  }
  if (needH) {
    const int extent = std::max(box.Right, areaW) - std::min(box.Left, 0);
    mdiScrollPos_[0] = std::max(0, -box.Left);
    hs->SetScrollParams(0, extent - 1, areaW, mdiScrollPos_[0]);
    hs->SetSteps(kMDIScrollLine, areaW);
  }
  if (needV) {
    const int extent = std::max(box.Bottom, areaH) - std::min(box.Top, 0);
    mdiScrollPos_[1] = std::max(0, -box.Top);
    vs->SetScrollParams(0, extent - 1, areaH, mdiScrollPos_[1]);
    vs->SetSteps(kMDIScrollLine, areaH);
  }
  if (hb->Visible() != needH) hb->SetVisible(needH);
  if (call.Alive() && vb->Visible() != needV) vb->SetVisible(needV);
  if (call.Alive()) updatingMDIScroll_ = false;
}

void TvxVelmora::MDIScrolled(int bar) {
  auto* sb = dynamic_cast<IvxMDIScrollBar*>(mdiScroll_[bar].get());
  if (!sb || !IsMDIForm()) return;
  const TComponentCall call(this);
  const int pos = sb->ScrollPosition();
  const int d = mdiScrollPos_[bar] - pos;
  mdiScrollPos_[bar] = pos;
  if (d == 0) return;
  updatingMDIScroll_ = true;
  for (auto [child, v] : ShownChildren(form_.get())) {
    if (bar == 0) child->SetLeft(child->Left() + d);
    else child->SetTop(child->Top() + d);
    if (!call.Alive()) return;
  }
  updatingMDIScroll_ = false;
  UpdateMDIScrollBars(nullptr);
}

}  // namespace vx
