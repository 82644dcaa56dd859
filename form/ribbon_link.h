// The link between the form skinning component and a ribbon (SkinRibbon). The
// ribbon implements it and is linked with TvxVelmora::SetSkinRibbon; the form
// folder does not link the ribbon, so they meet here. The component hands the
// ribbon its shortcuts, the system-menu key and the MDI events of its form;
// the ribbon reads the form's state through the component it is given.
#pragma once

#include "platform/win/wintypes.h"

namespace vx {

class TvxVelmora;
class TPopupMenu;

class IvxRibbonLink {
 public:
  virtual ~IvxRibbonLink() = default;
  // The ribbon's back-link (SkinForm); given when SkinRibbon is set to it.
  virtual void SetSkinForm(TvxVelmora* form) = 0;
  // The popup menu of the application button, whose shortcuts are the form's,
  // or null.
  virtual TPopupMenu* AppButtonPopupMenu() = 0;
  // Alt with key: the tab whose caption has key as accelerator becomes the
  // active one; false when no tab has.
  virtual bool SelectTabByAccelerator(WORD key) = 0;
  // The application menu is shown over the form.
  virtual bool AppMenuVisible() = 0;
  // Hides the application menu (without running an item).
  virtual void HideAppMenu() = 0;
  // An MDI child of the form was maximized: the MDI window buttons appear.
  virtual void ShowMDIButtons() = 0;
  // A child was restored or closed: the buttons go when none is maximized.
  virtual void CheckMDIButtons() = 0;
};

}  // namespace vx
