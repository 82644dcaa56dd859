// TvxVelmora: skin changes (the library's skin messages, applying a skin to
// the frame, Skinnable) and their relay to the skin-aware objects of the form.
#include "form/velmora.h"
#include "form/layer_border.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "form/caption_objects.h"
#include "form/frame_coords.h"
#include "platform/framework/menus.h"
#include "raster/glow_layer.h"
#include "skin/skin_messages.h"
#include "skin/vxSkinAware.h"
#include "skin/vxSkinData.h"

namespace vx {

// ---- skin changes ----------------------------------------------------------------

void TvxVelmora::DoSkinMessage(TMessage& m) {
  const TComponentCall call(this);
  TvxSkinData* announced = reinterpret_cast<TvxSkinData*>(m.WParam);
  const bool mine = skinData_ && announced == skinData_;
  switch (m.Msg) {
    case WM_BEFORECHANGESKINDATA:
      if (mine) {
        // A full-border form keeps its outer footprint across the change.
        if (FullBorderMode()) {
          const TRect b = form_->BoundsRect();
          fullBorderOuter_ = TRect{b.Left - layer_->LayerLeft(), b.Top - layer_->LayerTop(),
                                   b.Right + layer_->LayerRight(), b.Bottom + layer_->LayerBottom()};
        }
        skinChanging_ = true;
        skinInUse_ = false;
        // The layer frame goes with the old skin.
        layer_->Hide();
        layer_->LoadFromSkin(nullptr);
        objects_->StopTimers();
        objects_->Clear();
      }
      // Every control that draws from the announced skin data hears of it,
      // whichever skin data the form itself uses: it gets the change call
      // afterwards in any case.
      RelaySkinChange(announced, true);
      // The handlers are copied before they are called: a handler may replace itself.
      if (mine && call.Alive()) {
        if (auto ev = OnBeforeChangeSkinData) ev(this);
      }
      break;
    case WM_CHANGESKINDATA:
      skinChanging_ = false;
      // Neither does anything once a handler of the one before freed the component.
      if (mine) ApplySkin();
      if (mine && call.Alive() && fullBorderOuter_) {
        const TRect o = *fullBorderOuter_;
        fullBorderOuter_.reset();
        if (FullBorderMode() && layer_->Shown() && !IsMaximized() && !IsMinimized() && !RolledUp())
          form_->SetBounds(o.Left + layer_->LayerLeft(), o.Top + layer_->LayerTop(),
                           o.Width() - layer_->LayerLeft() - layer_->LayerRight(),
                           o.Height() - layer_->LayerTop() - layer_->LayerBottom());
      }
      RelaySkinChange(announced, false);
      break;
    case WM_AFTERCHANGESKINDATA:
      if (mine) {
        RefitMDIChildren();
        if (!call.Alive()) return;
        if (auto ev = OnAfterChangeSkinData) ev(this);
      }
      break;
  }
  CallOld(m);
}

void TvxVelmora::RelaySkinChange(TvxSkinData* sd, bool before) {
  // An announcement that names no skin data reaches every skin-aware object;
  // one of the form's skin data also reaches those that follow it.
  const bool formSkin = sd != nullptr && sd == skinData_;
  RelayToSkinAware(
      form_.get(),
      [&](IvxSkinAware& a) { return sd == nullptr || a.SkinData() == sd || (formSkin && a.FollowsFormSkin()); },
      [before](IvxSkinAware& a) {
        if (before) {
          a.BeforeChangeSkinData();
        } else {
          a.ChangeSkinData();
        }
      });
}

void TvxVelmora::RelayToSkinAware(TControl* root, const std::function<bool(IvxSkinAware&)>& wanted,
                                  const std::function<void(IvxSkinAware&)>& call) {
  const TComponentCall self(this);
  const TWeakRef<TControl> rootRef = root;
  // A call may create or free controls (the root too), so the tree is walked
  // afresh after every call, and each object is called once. The form's
  // other owned components come with the form.
  std::set<const IvxSkinAware*> done;
  for (;;) {
    if (!self.Alive() || !form_ || !rootRef) return;
    std::vector<TComponent*> all{root};
    std::vector<TWinControl*> parents;
    if (auto* w = dynamic_cast<TWinControl*>(root)) parents.push_back(w);
    while (!parents.empty()) {
      TWinControl* p = parents.back();
      parents.pop_back();
      for (int i = 0; i < p->ControlCount(); ++i) {
        TControl* c = p->Controls(i);
        all.push_back(c);
        if (auto* w = dynamic_cast<TWinControl*>(c)) parents.push_back(w);
      }
    }
    if (root == form_.get())
      for (int i = 0; i < form_->ComponentCount(); ++i) all.push_back(form_->Components(i));
    IvxSkinAware* next = nullptr;
    for (TComponent* c : all) {
      auto* aware = dynamic_cast<IvxSkinAware*>(c);
      if (aware && !done.count(aware) && wanted(*aware)) {
        next = aware;
        break;
      }
    }
    if (!next) return;
    done.insert(next);
    call(*next);
  }
}

void TvxVelmora::RelayFormSkinData(TControl* root) {
  RelayToSkinAware(
      root, [](IvxSkinAware& a) { return a.FollowsFormSkin(); }, [](IvxSkinAware& a) { a.FormSkinDataChanged(); });
}

void TvxVelmora::ApplySkin() {
  const TComponentCall call(this);
  if (!call.Alive() || Designing()) return;
  objects_->ResetIndexes();
  // The skin may be another one, or the same one loaded again: the region is
  // built anew.
  regionSource_.reset();
  skinInUse_ = skinData_ && !skinData_->Empty;
  for (TvxLayerManager* g : glow_) g->HideLayer();
  // The layer frame first: in full-border mode it is the whole frame.
  if (!previewMode_) {
    layer_->Hide();
    layer_->LoadFromSkin(skinInUse_ ? skinData_ : nullptr);
  }
  if (skinInUse_ && skinnable_) {
    objects_->Clear();
    objects_->CreateSkinObjects();
    objects_->ApplyBorderIcons();  // asks OnActivateCustomObject
    if (!call.Alive()) return;
    objects_->LocalizeObjectHints();
  } else {
    objects_->Clear();
    RefreshFrameSize();
    BuildWindowRegion(true);
  }
  if (skinnable_) {
    form_->SetBorderIcons(0);
  } else {
    form_->SetBorderIcons(PlatformBorderIcons());
  }

  // Size fix-up; every branch changes the size, so the client area is
  // recalculated for the new frame.
  const int minW = GetMinWidth(), minH = GetMinHeight();
  if (form_->Width() < minW && form_->Height() < minH) {
    form_->SetBounds(form_->Left(), form_->Top(), minW, minH);
  } else if (form_->Height() < minH) {
    form_->SetHeight(minH);
  } else if (form_->Width() < minW) {
    form_->SetWidth(minW);
  } else {
    NudgeSize();
  }
  if (!call.Alive()) return;
  if ((RolledUp() || IsMinimized()) && form_->Height() != GetMinHeight()) form_->SetHeight(GetMinHeight());
  if (IsMinimized() && form_->Width() != GetMinWidth()) form_->SetWidth(GetMinWidth());
  if (!call.Alive()) return;

  RefreshFrameSize();
  if (skinInUse_) UpdateFrame(true);
  if (form_->HandleAllocated()) {
    // A form without a window yet gets its frame when the window is made.
    SetWindowPos(form_->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    form_->Invalidate();
    if (IsMDIForm()) {
      // The MDI background is the new skin's; maximized children fit the new area.
      if (HWND client = form_->ClientHandle()) InvalidateRect(client, nullptr, true);
      RefitMDIChildren();
      if (!call.Alive()) return;
    }
  }
  objects_->SetActiveState(!IsMaximizedMDIChild());  // nothing once the component is going
  if (!call.Alive()) return;
  objects_->StartMouseTracking();
  if (!previewMode_) ShowLayeredBorderIfWanted();
  if (auto ev = OnChangeSkinData) ev(this);
  // A rolled-up, minimized or maximized form keeps the size its state gives it.
  if (!call.Alive() || RolledUp() || IsMinimized() || IsMaximized()) return;
  if (clientWidth_ > 0) form_->SetClientWidth(clientWidth_);
  if (!call.Alive()) return;
  if (clientHeight_ > 0) form_->SetClientHeight(clientHeight_);
}

void TvxVelmora::SetSkinnable(bool value) {
  const TComponentCall call(this);
  if (!call.Alive() || Designing()) return;
  if (IsMDIForm() && form_->MDIChildCount() > 0) return;
  // The state goes through the component while it keeps the states and
  // through the window system otherwise, and is applied again the new way.
  const bool wasMaximized = IsMaximized() && form_->Visible();
  if (wasMaximized) SetWindowState(wsNormal);
  if (call.Alive()) {
    skinnable_ = value;
    ApplySkin();
    if (skinData_) RelaySkinChange(skinData_, false);
  }
  if (call.Alive() && form_->HandleAllocated()) {
    const HWND h = form_->Handle();
    if (!skinnable_) SetWindowRgn(h, std::nullopt, true);
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  // The form gets its state back also when a handler freed the component
  // (then through the window system).
  if (!wasMaximized) return;
  if (call.Alive()) {
    SetWindowState(wsMaximized);
  } else {
    form_->SetWindowState(wsMaximized);
  }
}

}  // namespace vx
