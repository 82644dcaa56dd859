/*
 * Keeps actions and their links in step. A TBasicActionLink registers itself in its action's
 * clients_ list. Each TCustomAction setter that sees a real change calls Change, which calls
 * Changed on every link that is still registered. A link leaves the list through SetAction,
 * through its destructor, or through Notification when the action is removed; an action destroyed
 * first clears any remaining links itself. Execute passes from the link to the action to its
 * OnExecute handler, and TCustomAction adds the enabled test.
 */
#include "platform/framework/actions.h"

#include <algorithm>

namespace vx {

// ---- TBasicAction ----

TBasicAction::~TBasicAction() {
  // The links' holders clear them through free notification; a link without
  // a holder is cleared here.
  for (TBasicActionLink* l : std::vector<TBasicActionLink*>(clients_)) l->SetAction(nullptr);
}

bool TBasicAction::Execute() {
  // The csDestroying check keeps the handler from running on an action that is being torn down.
  if (HasState(csDestroying) || !OnExecute) return false;
  const TComponentCall call(this);
  TNotifyEvent e = OnExecute;  // the handler may replace itself
  e(this);
  return true;
}

void TBasicAction::RegisterChanges(TBasicActionLink* link) {
  // A link registered twice is listed once, so a single unregister removes it.
  if (std::find(clients_.begin(), clients_.end(), link) == clients_.end()) clients_.push_back(link);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* link) {
  clients_.erase(std::remove(clients_.begin(), clients_.end(), link), clients_.end());
}

void TBasicAction::Change() {
  // A link may unregister (or another register) while it is told.
  for (TBasicActionLink* l : std::vector<TBasicActionLink*>(clients_)) {
    // The loop runs over a copy but calls only links still in clients_, so a link removed by an
    // earlier link's OnChange is skipped. Links added during the loop are first told at the next
    // change.
    if (std::find(clients_.begin(), clients_.end(), l) != clients_.end()) l->Changed();
  }
}

// ---- TCustomAction ----

bool TCustomAction::Execute() { return enabled_ && TBasicAction::Execute(); }

void TCustomAction::SetCaption(const std::string& v) {
  // Each setter returns early on an equal value, so links hear only of real changes.
  if (v == caption_) return;
  caption_ = v;
  Change();
}
void TCustomAction::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  Change();
}
void TCustomAction::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Change();
}
void TCustomAction::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Change();
}
void TCustomAction::SetHint(const std::string& v) {
  if (v == hint_) return;
  hint_ = v;
  Change();
}
void TCustomAction::SetImageIndex(int v) {
  if (v == imageIndex_) return;
  imageIndex_ = v;
  Change();
}

// ---- TBasicActionLink ----

TBasicActionLink::~TBasicActionLink() {
  if (action_) {
    action_->UnRegisterChanges(this);
    if (holder_) holder_->RemoveFreeNotification(action_);
  }
}

void TBasicActionLink::SetAction(TBasicAction* action) {
  // Setting the same action again does nothing, so OnChange does not fire twice.
  if (action == action_) return;
  if (action_) {
    action_->UnRegisterChanges(this);
    // The holder's free notification on the old action is dropped together with the registration.
    if (holder_) holder_->RemoveFreeNotification(action_);
  }
  action_ = action;
  if (action_) {
    action_->RegisterChanges(this);
    if (holder_) holder_->FreeNotification(action_);
    // Changed runs once when the link is made, so the holder takes over the new action's state at
    // once.
    Changed();
  }
}

bool TBasicActionLink::Notification(TComponent* component, TOperation operation) {
  if (operation != opRemove || component == nullptr || component != action_) return false;
  // The action is being removed, so only its client list is updated; no RemoveFreeNotification is
  // called here.
  action_->UnRegisterChanges(this);
  action_ = nullptr;
  return true;
}

bool TBasicActionLink::Execute() { return action_ != nullptr && action_->Execute(); }

}  // namespace vx
