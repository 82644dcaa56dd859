// TvxVelmora: the quick buttons' properties, and the panel that shows the
// client of an inactive form faded or blurred.
#include "form/caption_objects.h"
#include "form/form_controls.h"
#include "form/velmora.h"

namespace vx {

void TvxVelmora::SetQuickButtons(const TvxQuickButtonItems& items) {
  if (&items == quickButtons_.get()) return;
  quickButtons_->Assign(&items);
}

void TvxVelmora::SetQuickImageList(TImageList* list) {
  if (list == quickImages_.get()) return;
  quickImages_.Set(list);
  objects_->ResetQuickIndexes();
  if (!Designing()) RepaintFrame();
}

void TvxVelmora::SetQuickButtonsShowDivider(bool v) {
  if (v == quickShowDivider_) return;
  quickShowDivider_ = v;
  if (!Designing()) RepaintFrame();
}

void TvxVelmora::QuickItemsMoved() {
  if (objects_) objects_->ResetQuickIndexes();
}

TvxSkinCaptionObject* TvxVelmora::CaptionObject() const {
  for (int i = 0; i < objects_->Count(); ++i)
    if (auto* cap = dynamic_cast<TvxSkinCaptionObject*>(objects_->Object(i))) return cap;
  return nullptr;
}

void TvxVelmora::SetClientInActiveEffect(bool v) {
  if (v == clientInActiveEffect_) return;
  clientInActiveEffect_ = v;
  if (!v) HideInactivePanel();
}

void TvxVelmora::ClientInactiveEffect(bool active) {
  if (!clientInActiveEffect_ || !form_ || !form_->HandleAllocated() || !IsWindowVisible(form_->Handle())) return;
  if (active)
    HideInactivePanel();
  else
    ShowInactivePanel();
}

void TvxVelmora::ShowInactivePanel() {
  const TComponentCall call(this);
  if (!call.Alive() || !form_) return;
  HideInactivePanel();
  TWinControl* panel = CreateFormControl(TvxFormControlKind::ClientInActivePanel, this);
  auto* ip = dynamic_cast<IvxClientInActivePanel*>(panel);
  if (ip == nullptr) return;
  inactivePanel_ = panel;
  creatingInactivePanel_ = true;
  const bool shown = ip->ShowOver(form_.get(), clientInActiveEffectType_);
  creatingInactivePanel_ = false;
  // A client with nothing to show gets no panel.
  if (!shown && inactivePanel_.get() == panel) {
    inactivePanel_ = nullptr;
    panel->Free();
  }
}

void TvxVelmora::HideInactivePanel() {
  TWinControl* panel = inactivePanel_.get();
  if (panel == nullptr) return;
  inactivePanel_ = nullptr;
  if (auto* ip = dynamic_cast<IvxClientInActivePanel*>(panel)) ip->HideAndClear();
  // The activating click can land on the panel: when this runs inside the
  // panel's own messages, Free lets them return before the panel goes.
  panel->Free();
}

}  // namespace vx
