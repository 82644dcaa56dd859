// Actions: a command with its caption, checked and enabled state that several
// controls can share. A control that links to an action takes those values
// over whenever they change, and its click executes the action.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/classes.h"

namespace vx {

class TBasicActionLink;

class TBasicAction : public TComponent {
 public:
  explicit TBasicAction(TComponent* owner) : TComponent(owner) {}
  ~TBasicAction() override;
  std::string ClassName() const override { return "TBasicAction"; }

  // Fires OnExecute; false when there is none to fire (or the action is
  // being destroyed).
  virtual bool Execute();
  TNotifyEvent OnExecute;

  // The links told of every change (registered by TBasicActionLink).
  void RegisterChanges(TBasicActionLink* link);
  void UnRegisterChanges(TBasicActionLink* link);

 protected:
  // Tells every registered link that a property changed.
  void Change();

 private:
  std::vector<TBasicActionLink*> clients_;
};

// An action with the properties controls show.
class TCustomAction : public TBasicAction {
 public:
  explicit TCustomAction(TComponent* owner) : TBasicAction(owner) {}
  std::string ClassName() const override { return "TCustomAction"; }
  // Disabled actions do not execute.
  bool Execute() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& v);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v);

 private:
  std::string caption_;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  std::string hint_;
  int imageIndex_ = -1;
};

class TAction : public TCustomAction {
 public:
  explicit TAction(TComponent* owner) : TCustomAction(owner) {}
  std::string ClassName() const override { return "TAction"; }
};

// A component's link to an action. The holder is told of the action's
// destruction by free notification and must call Notification from its own
// Notification; the link then reads null. OnChange runs after every change of
// the action and once when an action is set.
class TBasicActionLink {
 public:
  explicit TBasicActionLink(TComponent* holder) : holder_(holder) {}
  ~TBasicActionLink();
  TBasicActionLink(const TBasicActionLink&) = delete;
  TBasicActionLink& operator=(const TBasicActionLink&) = delete;

  TBasicAction* Action() const { return action_; }
  void SetAction(TBasicAction* action);
  // Clears the link when `component` is its action; true when it was.
  bool Notification(TComponent* component, TOperation operation);
  // Executes the linked action; false without one.
  bool Execute();

  std::function<void(TBasicAction* action)> OnChange;

 private:
  friend class TBasicAction;
  void Changed() {
    if (OnChange) OnChange(action_);
  }
  TComponent* holder_;
  TBasicAction* action_ = nullptr;
};

}  // namespace vx
