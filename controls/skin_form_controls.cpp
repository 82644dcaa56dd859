/*
 * Implements the two skinned controls the form factory creates, and installs that factory. The
 * inactive-client panel starts hidden and repaints whenever its snapshot is replaced. Each MDI
 * scroll bar starts hidden, 17 pixels thick, and routes its change event to a plain callback.
 */
#include "controls/skin_form_controls.h"

#include <utility>

#include "raster/vx_bitmap.h"

namespace vx {

TvxClientInActivePanel::TvxClientInActivePanel(TComponent* owner) : TvxSkinPaintPanel(owner) { SetVisible(false); }

TvxClientInActivePanel::~TvxClientInActivePanel() = default;

void TvxClientInActivePanel::SetSnapshot(std::unique_ptr<TvxBitmap> snapshot) {
  snapshot_ = std::move(snapshot);
  Invalidate();
}

void TvxClientInActivePanel::DrawDefaultImage(TvxBitmap& bmp) {
  if (snapshot_) snapshot_->DrawTo(bmp, 0, 0);
}

void TvxClientInActivePanel::DrawSkinImage(TvxBitmap& bmp) { DrawDefaultImage(bmp); }

TvxMDIScrollBar::TvxMDIScrollBar(TComponent* owner, TScrollBarKind kind) : TvxSkinScrollBar(owner) {
  SetKind(kind);
  if (kind == sbVertical) {
    SetDefaultWidth(17);
  } else {
    SetDefaultHeight(17);
  }
  SetVisible(false);
}

void TvxMDIScrollBar::SetScrollParams(int min, int max, int page, int position) {
  SetRange(min, max, page, position);
}

void TvxMDIScrollBar::SetSteps(int line, int page) {
  SetSmallChange(line);
  SetLargeChange(page);
}

void TvxMDIScrollBar::SetOnScroll(std::function<void()> onScroll) {
  if (!onScroll) {
    OnChange = nullptr;
    return;
  }
  // The change event passes its sender, so the callback is wrapped; an empty callback clears the
  // event instead.
  OnChange = [f = std::move(onScroll)](TObject*) { f(); };
}

void RegisterSkinFormControls() {
  // A function-local static is initialised only once, so repeated calls install the factory a
  // single time.
  static const bool registered = [] {
    SetFormControlFactory([](TvxFormControlKind kind, TComponent* owner) -> TWinControl* {
      switch (kind) {
        case TvxFormControlKind::ClientInActivePanel: return new TvxClientInActivePanel(owner);
        case TvxFormControlKind::MDIHorzScrollBar: return new TvxMDIScrollBar(owner, sbHorizontal);
        case TvxFormControlKind::MDIVertScrollBar: return new TvxMDIScrollBar(owner, sbVertical);
      }
      // A kind outside the three cases yields no control.
      return nullptr;
    });
    return true;
  }();
  (void)registered;
}

}  // namespace vx
