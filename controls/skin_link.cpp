/*
 * Tracks the skin data a control draws with: data set on the control itself, or data its nearest
 * form reports through VXM_GETSKINDATA. Point moves the free notification along with the tracked
 * data, so Removed can drop the data once it is freed. Follow and TakeUpFormSkin re-resolve the
 * form's data for controls without their own. FollowFormSkin tells every skin-aware control in a
 * tree that follows the form skin.
 */
#include "controls/skin_link.h"

#include <vector>

#include "platform/core/classes.h"
#include "platform/framework/controls.h"
#include "platform/framework/forms.h"
#include "skin/vxMessages.h"
#include "skin/vxSkinAware.h"
#include "skin/vxSkinData.h"

namespace vx {

TvxSkinData* FormSkinData(TControl* control) {
  // A control or form being destroyed has no skin data.
  if (!control || control->HasState(csDestroying)) return nullptr;
  // The nearest form first: a form inside another (an MDI child) may have a
  // form skinning component of its own.
  for (TControl* c = control; c; c = c->Parent()) {
    auto* form = dynamic_cast<TCustomForm*>(c);
    if (!form) continue;
    if (form->HasState(csDestroying)) return nullptr;
    if (auto* sd = reinterpret_cast<TvxSkinData*>(form->Perform(VXM_GETSKINDATA, 0, 0))) return sd;
  }
  return nullptr;
}

void FollowFormSkin(TControl* root) {
  if (!root) return;
  const TComponentCall call(root);
  // Collected first: an object that applies a skin may add or free controls;
  // each is asked again whether it still lives in the tree before its call.
  std::vector<TControl*> all{root};
  // Breadth-first walk over a growing vector; indexing is used because push_back may move its
  // elements.
  for (size_t i = 0; i < all.size(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(all[i]))
      for (int k = 0; k < w->ControlCount(); ++k) all.push_back(w->Controls(k));
  // Weak references let controls freed during the calls be skipped.
  std::vector<TWeakRef<TControl>> refs(all.begin(), all.end());
  for (const TWeakRef<TControl>& ref : refs) {
    if (!call.Alive()) return;
    TControl* c = ref.get();
    if (!c || c->HasState(csDestroying)) continue;
    // A control no longer inside the root is skipped.
    if (c != root) {
      auto* w = dynamic_cast<TWinControl*>(root);
      if (!w || !w->ContainsControl(c)) continue;
    }
    if (auto* aware = dynamic_cast<IvxSkinAware*>(c); aware && aware->FollowsFormSkin()) aware->FormSkinDataChanged();
  }
}

bool TvxSkinLink::Set(TvxSkinData* value) {
  // Explicit data pins the link; null falls back to the form's data.
  own_ = value != nullptr;
  return Point(value ? value : FormSkinData(&control_));
}

bool TvxSkinLink::Follow() {
  if (own_) return false;
  const bool wasLoaded = data_ && !data_->Empty;
  if (!Point(FormSkinData(&control_))) return false;
  // A switch matters only when the old or new data is loaded; that is remembered for
  // TakeUpFormSkin.
  if (wasLoaded || (data_ && !data_->Empty)) unapplied_ = true;
  return true;
}

bool TvxSkinLink::TakeUpFormSkin(const std::function<void()>& beforeChange) {
  if (own_) return false;
  const bool wasLoaded = data_ && !data_->Empty;
  TvxSkinData* target = FormSkinData(&control_);
  // The hook runs only when the target actually changes.
  if (target != data_ && beforeChange) beforeChange();
  Point(target);
  // Apply when a change is pending or either the old or new data is loaded; the pending flag is
  // cleared.
  const bool apply = unapplied_ || wasLoaded || (data_ && !data_->Empty);
  unapplied_ = false;
  return apply;
}

void TvxSkinLink::FollowForm(IvxSkinAware& aware) {
  if (own_ || control_.HasState(csDestroying)) return;
  if (TakeUpFormSkin([&aware] { aware.BeforeChangeSkinData(); })) {
    aware.ChangeSkinData();
  } else {
    control_.Invalidate();
  }
}

bool TvxSkinLink::Removed(const TComponent* component) {
  if (!component || component != data_) return false;
  data_ = nullptr;
  own_ = false;
  return true;
}

bool TvxSkinLink::Point(TvxSkinData* target) {
  // Returns false for the same target, so callers can tell a real switch.
  if (target == data_) return false;
  if (data_) control_.RemoveFreeNotification(data_);
  data_ = target;
  if (data_) control_.FreeNotification(data_);
  return true;
}

}  // namespace vx
