// The coupling of the form with its layered border (form/layer_border.h): the
// border is shown, placed, activated and hidden from the form's messages.
#include <algorithm>

#include "form/layer_border.h"
#include "form/velmora.h"
#include "platform/win/window.h"
#include "skin/vxSkinData.h"

namespace vx {

bool TvxVelmora::LayerWindowSizing() const { return layer_ && layer_->Sizing(); }

bool TvxVelmora::FullBorderMode() const { return layer_ && layer_->FullBorder() && UseLayeredBorder(); }

bool TvxVelmora::UseLayeredBorder() const {
  if (!skinData_ || skinData_->Empty || !skinData_->ShowLayeredBorders()) return false;
  if (skinData_->LayerFrame.pictureindex == -1) return false;
  return skinnable_ && !previewMode_ && HasBorder() && !IsMDIChild() && !layersSuspended_ && !Designing() &&
         !HasState(csDestroying) && layer_ && layer_->HasFrame();
}

void TvxVelmora::ShowLayeredBorderIfWanted() {
  if (!UseLayeredBorder()) {
    layer_->Hide();
    return;
  }
  if (!form_->HandleAllocated() || !IsWindowVisible(form_->Handle()) || IsMinimized() ||
      (IsMaximized() && !FullBorderMode())) {
    layer_->Hide();
    return;
  }
  if (layer_->Shown()) return;
  // Shown while the form fades in: the border starts where the fade is.
  layer_->SetAlpha(fade_ == TFade::None ? 255 : fade_ == TFade::Pending ? 0 : fadeValue_, false);
  // Shown while the form is being activated: the window system knows first.
  layer_->SetActive(IsFormActive() || GetActiveWindow() == form_->Handle(), false);
  layer_->Show();
}

void TvxVelmora::LayeredBorderActivate(bool active) {
  if (!UseLayeredBorder()) {
    layer_->Hide();
    return;
  }
  if (!form_->HandleAllocated() || !IsWindowVisible(form_->Handle())) {
    layer_->Hide();
    return;
  }
  if (!layer_->Shown()) {
    layer_->SetActive(active, false);
    ShowLayeredBorderIfWanted();
    return;
  }
  layer_->SetActive(active, true);
}

void TvxVelmora::LayeredBorderPlacement(TMessage& m) {
  const auto* wp = FromLParam<WINDOWPOS>(m.LParam);
  if (!wp) return;
  if (wp->flags & SWP_HIDEWINDOW) {
    layer_->Hide();
    return;
  }
  if (!layer_->Shown()) {
    if (wp->flags & SWP_SHOWWINDOW) ShowLayeredBorderIfWanted();
    // Restored from maximized or minimized, or the layer windows resumed.
    else if ((!IsMaximized() || FullBorderMode()) && !IsMinimized() && form_->Visible()) ShowLayeredBorderIfWanted();
    return;
  }
  if (!UseLayeredBorder() || IsMinimized() || (IsMaximized() && !FullBorderMode())) {
    layer_->Hide();
    return;
  }
  if (!(wp->flags & SWP_NOSIZE)) {
    layer_->Resize(wp->x, wp->y, wp->cy, wp->cx);
  } else if (!(wp->flags & SWP_NOMOVE)) {
    layer_->Move(wp->x, wp->y);
  }
}

void TvxVelmora::LayeredBorderMessage(TMessage& m) {
  switch (m.Msg) {
    case VXM_SUSPENDLAYERS:
      layersSuspended_ = true;
      layer_->Hide();
      break;
    case VXM_RESUMELAYERS:
      layersSuspended_ = false;
      if (UseLayeredBorder() && form_->HandleAllocated() && IsWindowVisible(form_->Handle()) && !IsMaximized() &&
          !IsMinimized())
        layer_->FadeIn();
      break;
    case WM_SHOWLAYEREDBORDERS: {
      if (skinData_ && m.WParam != reinterpret_cast<WPARAM>(skinData_)) break;
      if (!layer_->FullBorder()) {
        ShowLayeredBorderIfWanted();
        break;
      }
      // Full-border skin: the frame itself changes (the layered border, or the
      // form's own non-client frame); the outer footprint stays in place.
      const TComponentCall call(this);
      const bool on = UseLayeredBorder();
      const TRect b = form_->BoundsRect();
      const int ll = layer_->LayerLeft(), lt = layer_->LayerTop(), lr = layer_->LayerRight(), lb = layer_->LayerBottom();
      const TRect target = on ? TRect{b.Left + ll, b.Top + lt, b.Right - lr, b.Bottom - lb}
                              : TRect{b.Left - ll, b.Top - lt, b.Right + lr, b.Bottom + lb};
      if (!on) layer_->Hide();
      ApplySkin();
      if (!call.Alive()) break;
      if (!IsMaximized() && !IsMinimized() && !RolledUp())
        form_->SetBounds(target.Left, target.Top, target.Width(), target.Height());
      if (!call.Alive()) break;
      ShowLayeredBorderIfWanted();
      break;
    }
    case WM_AEROBLURCHANGED:
      if (skinData_ && m.WParam != reinterpret_cast<WPARAM>(skinData_)) break;
      if (layer_->Shown()) {
        layer_->Hide();
        ShowLayeredBorderIfWanted();
      }
      break;
  }
}

}  // namespace vx
