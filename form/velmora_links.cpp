// TvxVelmora: the links to the bars above form/ (the main menu bar, the
// ribbon, the MDI tabs bar), the MDI events handed to them, and the lookup of
// a form's component.
#include "form/velmora.h"
#include "skin/vxMessages.h"

namespace vx {

namespace {

// The link interface of a linked control that is not going.
template <class I>
I* LinkOf(TControl* c) {
  return c && !c->HasState(csDestroying) ? dynamic_cast<I*>(c) : nullptr;
}

// Stores a link to a control implementing I, with free notification.
template <class I, class C>
bool SetLink(TvxVelmora& self, C*& field, C* value, const char* what) {
  if (value == field) return false;
  if (value && !dynamic_cast<I*>(value)) throw EInvalidCast(std::string(what));
  if (field) self.RemoveFreeNotification(field);
  field = value;
  if (value) self.FreeNotification(value);
  return true;
}

}  // namespace

TvxVelmora* FindVelmora(const TComponent* form) {
  if (form == nullptr) return nullptr;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* v = dynamic_cast<TvxVelmora*>(form->Components(i));
    if (v && !v->HasState(csDestroying)) return v;
  }
  return nullptr;
}

TCustomForm* MaximizedMDIChild(const TCustomForm* mdiForm) {
  if (mdiForm == nullptr) return nullptr;
  // The children follow a maximize together: the one shown is the active one.
  if (TCustomForm* active = mdiForm->ActiveMDIChild())
    if (const TvxVelmora* v = FindVelmora(active); v && v->WindowState() == wsMaximized) return active;
  for (int i = 0; i < mdiForm->MDIChildCount(); ++i) {
    TCustomForm* child = mdiForm->MDIChildren(i);
    const TvxVelmora* v = FindVelmora(child);
    if (v && v->WindowState() == wsMaximized) return child;
  }
  return nullptr;
}

void TvxVelmora::SetMainMenuBar(TControl* bar) {
  SetLink<IvxMainMenuBar>(*this, mainMenuBar_, bar, "MainMenuBar must be a skinned main menu bar");
}

IvxMainMenuBar* TvxVelmora::MainMenuBarLink() const { return LinkOf<IvxMainMenuBar>(mainMenuBar_); }

void TvxVelmora::SetSkinRibbon(TWinControl* ribbon) {
  if (!SetLink<IvxRibbonLink>(*this, skinRibbon_, ribbon, "SkinRibbon must be a ribbon")) return;
  if (IvxRibbonLink* link = RibbonLink()) link->SetSkinForm(this);
}

IvxRibbonLink* TvxVelmora::RibbonLink() const { return LinkOf<IvxRibbonLink>(skinRibbon_); }

void TvxVelmora::SetMDITabsBar(TControl* bar) {
  SetLink<IvxMDITabsBar>(*this, mdiTabsBar_, bar, "MDITabsBar must be an MDI tabs bar");
}

IvxMDITabsBar* TvxVelmora::MDITabsBarLink() const { return LinkOf<IvxMDITabsBar>(mdiTabsBar_); }

IvxMDITabsBar* TvxVelmora::MainFormMDITabsBar() const {
  const TvxVelmora* main = Application ? FindVelmora(Application->MainForm()) : nullptr;
  return main ? main->MDITabsBarLink() : nullptr;
}

// ---- MDI events --------------------------------------------------------------------

void TvxVelmora::MDIBarsMessage(TMessage& m) {
  if (!IsMDIForm() || HasState(csDestroying)) return;
  const TComponentCall call(this);
  const bool maximized = m.Msg == VXM_MDICHILDMAXIMIZED;
  if (!maximized && m.Msg != VXM_MDICHILDRESTORED && m.Msg != VXM_MDIRESTOREALL && m.Msg != VXM_MDIRESTOREOTHERS)
    return;
  // The main menu bar first, then the ribbon: each may call back into the
  // component or free it.
  if (IvxMainMenuBar* bar = MainMenuBarLink()) {
    if (maximized) bar->ShowChildButtons();
    else bar->CheckChildButtons();
    if (!call.Alive()) return;
  }
  if (IvxRibbonLink* ribbon = RibbonLink()) {
    if (maximized) ribbon->ShowMDIButtons();
    else ribbon->CheckMDIButtons();
  }
}

void TvxVelmora::MDITabShown(bool shown) {
  if (!IsMDIChild() || HasState(csDestroying)) return;
  IvxMDITabsBar* bar = MainFormMDITabsBar();
  if (bar == nullptr) return;
  if (!shown) {
    bar->RemoveTab(form_.get());
    return;
  }
  const TComponentCall call(this);
  bool accept = true;
  if (auto ev = OnAcceptToMDITabsBar) ev(this, accept);
  // The handler may have freed the component, the form or the bar.
  if (!call.Alive() || !accept || !form_) return;
  if (IvxMDITabsBar* b = MainFormMDITabsBar()) b->AddTab(form_.get());
}

void TvxVelmora::MDITabRepaint() {
  if (!IsMDIChild() || HasState(csDestroying)) return;
  if (IvxMDITabsBar* bar = MainFormMDITabsBar()) bar->RepaintTab(form_.get());
}

void TvxVelmora::MDITabActivated() {
  if (!IsMDIChild() || HasState(csDestroying)) return;
  if (IvxMDITabsBar* bar = MainFormMDITabsBar()) bar->UpdateActive();
}

}  // namespace vx
