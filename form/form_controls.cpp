#include "form/form_controls.h"

#include <utility>

#include "raster/vx_bitmap.h"

namespace vx {

namespace {

TvxFormControlFactory& Factory() {
  static TvxFormControlFactory factory;
  return factory;
}

bool Implements(TvxFormControlKind kind, TWinControl* c) {
  if (kind == TvxFormControlKind::ClientInActivePanel) return dynamic_cast<IvxClientInActivePanel*>(c) != nullptr;
  return dynamic_cast<IvxMDIScrollBar*>(c) != nullptr;
}

}  // namespace

TvxFormControlFactory SetFormControlFactory(TvxFormControlFactory factory) {
  return std::exchange(Factory(), std::move(factory));
}

TWinControl* CreateFormControl(TvxFormControlKind kind, TComponent* owner) {
  if (const TvxFormControlFactory& factory = Factory()) {
    TWinControl* c = factory(kind, owner);
    if (c && Implements(kind, c)) return c;
    delete c;
  }
  if (kind == TvxFormControlKind::ClientInActivePanel) return new TvxPlainInActivePanel(owner);
  return nullptr;
}

TvxPlainInActivePanel::TvxPlainInActivePanel(TComponent* owner) : TCustomControl(owner) { SetVisible(false); }

TvxPlainInActivePanel::~TvxPlainInActivePanel() = default;

void TvxPlainInActivePanel::SetSnapshot(std::unique_ptr<TvxBitmap> snapshot) {
  snapshot_ = std::move(snapshot);
  Invalidate();
}

void TvxPlainInActivePanel::Paint() {
  if (snapshot_) snapshot_->Draw(Canvas(), 0, 0);
}

}  // namespace vx
