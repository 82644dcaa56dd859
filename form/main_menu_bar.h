// The main menu bar as the form skinning component sees it. The skinned main
// menu bar implements it and is linked with TvxVelmora::SetMainMenuBar; the
// form folder does not link the controls, so they meet here. The component
// calls these from its menu loop (keys while a menu is open), SC_KEYMENU,
// the shortcut chain and the MDI messages of its form.
#pragma once

#include "platform/win/wintypes.h"

namespace vx {

class TMainMenu;

class IvxMainMenuBar {
 public:
  virtual ~IvxMainMenuBar() = default;
  // The menu whose items the bar shows (its shortcuts are the form's).
  virtual TMainMenu* MainMenu() = 0;
  // The menu of the MDI child merged into the bar, or null.
  virtual TMainMenu* ChildMainMenu() = 0;
  // Recreates the items from MainMenu (and the child's menu).
  virtual void RebuildItems() = 0;
  // RebuildItems, repaint and hover tracking again (an MDI child was activated).
  virtual void RefreshItems() = 0;
  // An MDI child was maximized: the child's caption buttons appear.
  virtual void ShowChildButtons() = 0;
  // A child was restored or closed: the buttons go when none is maximized.
  virtual void CheckChildButtons() = 0;
  // Keyboard mode: accelerators shown, the highlighted item or else the
  // first highlighted.
  virtual void EnterKeyboardMode() = 0;
  virtual void DropHighlight() = 0;
  // Key is the accelerator of one of the bar's items: the bar opens it.
  virtual bool OpenByAccelerator(WORD key) = 0;
  virtual void HighlightNext() = 0;
  virtual void HighlightPrev() = 0;
  // Opens the highlighted item; false when there is nothing to open.
  virtual bool OpenHighlighted() = 0;
  // Escape closed the last popup in main menu mode: the pressed item is
  // highlighted again.
  virtual void RaiseDownItem() = 0;
};

}  // namespace vx
