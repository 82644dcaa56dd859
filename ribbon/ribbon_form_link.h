// The ribbon's side of its link with the form skinning component: the
// back-link SkinForm (given by TvxVelmora::SetSkinRibbon, read as null once
// the component is gone), what the ribbon asks of the form through it, the
// tab an Alt accelerator selects, and the MDI window buttons' commands on the
// maximized MDI child. The ribbon holds one and implements IvxRibbonLink
// (form/ribbon_link.h) with it.
#pragma once

#include <string>
#include <vector>

#include "form/velmora.h"

namespace vx {

// The MDI window buttons the ribbon shows while an MDI child is maximized,
// by their kind numbers.
enum class TvxRibbonMDIButton { Close = 1, Restore = 2, Minimize = 3 };

class TvxRibbonFormLink {
 public:
  TvxVelmora* SkinForm() const { return skinForm_.get(); }
  void SetSkinForm(TvxVelmora* form) { skinForm_ = form; }

  // The component reports its form active (false without one).
  bool FormActive() const;
  // The application menu's size grip: a linked form that is neither
  // maximized, nor single-bordered, nor rolled up.
  bool SizeGripAllowed() const;

  // The maximized MDI child of the linked MDI main form, looked up now.
  TCustomForm* MaximizedChild() const;
  // A button's command on the maximized child (close it, or set its window
  // state normal or minimized); nothing without one.
  void RunMDICommand(TvxRibbonMDIButton button) const;

  // The first tab whose caption has key (a virtual-key code) as accelerator,
  // or -1.
  static int TabByAccelerator(const std::vector<std::string>& captions, WORD key);

 private:
  TWeakRef<TvxVelmora> skinForm_;
};

}  // namespace vx
