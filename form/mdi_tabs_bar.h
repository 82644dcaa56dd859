// The link between the form skinning components of an MDI application and its
// MDI tabs bar. The tabs bar implements it and is linked with
// TvxVelmora::SetMDITabsBar on the component of the application's main form;
// the components of the MDI children add, remove and repaint their tabs
// through it. The form folder does not link the controls, so they meet here.
#pragma once

namespace vx {

class TCustomForm;

class IvxMDITabsBar {
 public:
  virtual ~IvxMDITabsBar() = default;
  // A child was shown (and its component's OnAcceptToMDITabsBar accepted).
  virtual void AddTab(TCustomForm* child) = 0;
  // A child was hidden. A child freed while shown is never hidden (its window
  // goes after the form's framework part): the bar holds its children by free
  // notification and drops the tab of one that goes.
  virtual void RemoveTab(TCustomForm* child) = 0;
  // A child's caption changed.
  virtual void RepaintTab(TCustomForm* child) = 0;
  // A child was activated: the tabs mark the main form's active child.
  virtual void UpdateActive() = 0;
};

}  // namespace vx
