/*
 * Answers the ribbon's questions about the skinned form through the weak back-link SkinForm,
 * giving false or null once the component or its form is gone. It also runs the MDI buttons'
 * commands on the maximized child, which is looked up again on each call, and finds a tab by its
 * Alt accelerator.
 */
#include "ribbon/ribbon_form_link.h"

#include "platform/framework/controls.h"

namespace vx {

bool TvxRibbonFormLink::FormActive() const {
  const TvxVelmora* v = SkinForm();
  return v && v->Form() && v->IsFormActive();
}

bool TvxRibbonFormLink::SizeGripAllowed() const {
  const TvxVelmora* v = SkinForm();
  if (v == nullptr || v->Form() == nullptr) return false;
  return v->WindowState() != wsMaximized && v->Form()->BorderStyle() != bsSingle && !v->RolledUp();
}

TCustomForm* TvxRibbonFormLink::MaximizedChild() const {
  const TvxVelmora* v = SkinForm();
  return v ? MaximizedMDIChild(v->Form()) : nullptr;
}

void TvxRibbonFormLink::RunMDICommand(TvxRibbonMDIButton button) const {
  TCustomForm* child = MaximizedChild();
  if (child == nullptr) return;
  switch (button) {
    case TvxRibbonMDIButton::Close:
      child->Close();
      break;
    case TvxRibbonMDIButton::Restore:
      // Restore and Minimize go through the child's own skinning component, so a child without one
      // is left as it is.
      if (TvxVelmora* v = FindVelmora(child)) v->SetWindowState(wsNormal);
      break;
    case TvxRibbonMDIButton::Minimize:
      if (TvxVelmora* v = FindVelmora(child)) v->SetWindowState(wsMinimized);
      break;
  }
}

// The key code is passed to IsAccel unchanged, and the first matching caption wins when
// accelerators repeat.
int TvxRibbonFormLink::TabByAccelerator(const std::vector<std::string>& captions, WORD key) {
  for (size_t i = 0; i < captions.size(); ++i)
    if (IsAccel(char32_t(key), captions[i])) return int(i);
  return -1;
}

}  // namespace vx
