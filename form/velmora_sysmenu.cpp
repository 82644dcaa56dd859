// TvxVelmora: the system menu (its items for the window's state, merged into
// a user menu), where it opens, the menu loop with its application-message
// hook, the pre-filter that closes open menus, SC_KEYMENU and main menu mode,
// and the shortcut chain of the form.
#include <algorithm>

#include "form/caption_objects.h"
#include "form/velmora.h"
#include "form/velmora_sysmenu.h"
#include "menus/popup_menu.h"
#include "menus/skin_hint.h"
#include "menus/skin_menu.h"
#include "platform/framework/menus.h"
#include "raster/glow_layer.h"
#include "skin/vxResStrData.h"
#include "skin/vxSkinAware.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

// The handler the component installs as the form's OnShortCut; a type of its
// own so that the component can tell whether it is still installed.
struct ShortCutLink {
  // Compared with the component in DoneMenus, so that the form's handler is given back only while
  // this component's own link is still installed.
  TWeakRef<TvxVelmora> self;
  // Reaches ShortCutHandler through a weak reference, so a key that arrives after the component is
  // freed does nothing.
  std::function<void(TWMKey&, bool&)> call;
  void operator()(TWMKey& m, bool& handled) const { call(m, handled); }
};

// The system menu items the component adds, by name.
struct SysItem {
  // IsComponentItem finds the component's items by this name alone, so each name must differ from
  // any name a user gives to items of their own system menu.
  const char* name;
  const char* key;      // string table key
  const char* caption;  // built-in caption
};
// The caption is the skin's string for the key; the built-in caption is used when there is no skin
// data or that string is empty.
constexpr SysItem kMinimize{"VLM_MINITEM", "MI_MINCAPTION", "Mi&nimize"};
constexpr SysItem kMaximize{"VLM_MAXITEM", "MI_MAXCAPTION", "Ma&ximize"};
constexpr SysItem kRestore{"VLM_RESTORE", "MI_RESTORECAPTION", "&Restore"};
constexpr SysItem kRollUp{"VLM_ROLLUP", "MI_ROLLUPCAPTION", "Ro&llUp"};
constexpr SysItem kToTray{"VLM_MINTOTRAY", "MI_MINTOTRAYCAPTION", "Minimize to &Tray"};
constexpr SysItem kClose{"VLM_CLOSE", "MI_CLOSECAPTION", "&Close"};

// True when the item's name is one of the six component item names; GetSystemMenuItems uses it to
// remove the items it added to a user's system menu the time before.
bool IsComponentItem(const TMenuItem* item) {
  for (const SysItem* s : {&kMinimize, &kMaximize, &kClose, &kToTray, &kRollUp, &kRestore})
    if (item->Name() == s->name) return true;
  return false;
}

}  // namespace

// ---- set-up ------------------------------------------------------------------------

void TvxVelmora::InitMenus() {
  // Creates the loop state, the menu engine and the default system menu, all owned by the
  // component, and sets the engine's alpha blend value to 200 to start with.
  menuLoop_ = std::make_unique<TvxMenuLoop>();
  TvxMenuLoop& ml = *menuLoop_;
  ml.Engine = new TvxSkinMenu(this, form_.get());
  ml.Engine->SetAlphaBlendValue(200);
  ml.DefaultSystemMenu = new TPopupMenu(this);
  // The form's own handler is kept so that ShortCutHandler can call it in the chain and DoneMenus
  // can put it back.
  ml.SavedFormShortCut = form_->OnShortCut;
  ShortCutLink link;
  link.self = this;
  const TWeakRef<TvxVelmora> self = this;
  link.call = [self](TWMKey& m, bool& handled) {
    if (TvxVelmora* v = self.get()) v->ShortCutHandler(m, handled);
  };
  form_->OnShortCut = std::move(link);
}

// Ends any menu hook, hands the form its saved shortcut handler and drops the free notifications,
// so that nothing points back at the component afterwards.
void TvxVelmora::DoneMenus() {
  if (!menuLoop_) return;
  UnhookAppMessages();
  TCustomForm* form = form_.get();
  // A form that is being destroyed is left alone; its handler goes with it.
  if (form && !form->HasState(csDestroying)) {
    const auto* link = form->OnShortCut.target<ShortCutLink>();
    // A handler that other code installed after the component's stays in place.
    if (link && link->self.get() == this) form->OnShortCut = menuLoop_->SavedFormShortCut;
  }
  if (menuLoop_->SkinHint) menuLoop_->SkinHint->RemoveFreeNotification(this);
  if (menuLoop_->SystemMenu) menuLoop_->SystemMenu->RemoveFreeNotification(this);
  menuLoop_->SkinHint = nullptr;
  menuLoop_->SystemMenu = nullptr;
}

// Called when a component is freed: each loop pointer that names it is cleared, so later calls see
// null and never a freed object.
void TvxVelmora::MenuNotification(TComponent* component) {
  if (!menuLoop_) return;
  TvxMenuLoop& ml = *menuLoop_;
  if (component == ml.SystemMenu) ml.SystemMenu = nullptr;
  if (component == ml.SkinHint) ml.SkinHint = nullptr;
  if (component == ml.Engine) ml.Engine = nullptr;
  if (component == ml.DefaultSystemMenu) ml.DefaultSystemMenu = nullptr;
}

// ---- properties --------------------------------------------------------------------

TvxSkinMenu* TvxVelmora::SkinMenu() {
  // Null while the component is being destroyed; an MDI child also gets null when the main form is
  // this form or has no component.
  if (!menuLoop_ || HasState(csDestroying)) return nullptr;
  if (IsMDIChild()) {
    // An MDI child's menus open through its main form's component.
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    TvxVelmora* v = main && main != form_.get() ? FindVelmora(main) : nullptr;
    return v ? v->SkinMenu() : nullptr;
  }
  return menuLoop_->Engine;
}

// An MDI child draws its menus from the main form's component; otherwise a separate menu skin data
// wins over the form's skin data.
TvxSkinData* TvxVelmora::MenuSkinData() {
  if (IsMDIChild()) {
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (TvxVelmora* v = main && main != form_.get() ? FindVelmora(main) : nullptr) return v->MenuSkinData();
  }
  return menusSkinData_ ? menusSkinData_ : skinData_;
}

TvxSkinHint* TvxVelmora::SkinHint() const {
  if (menuLoop_ && menuLoop_->SkinHint) return menuLoop_->SkinHint;
  // Unlinked: the application's active skinned hint shows the caption
  // buttons' and the menus' hints.
  return TvxSkinHint::FindActive();
}

// The free notification moves from the old hint to the new one, so that freeing the linked hint
// clears the pointer through MenuNotification.
void TvxVelmora::SetSkinHint(TvxSkinHint* v) {
  TvxMenuLoop& ml = *menuLoop_;
  if (ml.SkinHint) ml.SkinHint->RemoveFreeNotification(this);
  ml.SkinHint = v;
  if (v) v->FreeNotification(this);
}

// Like the other accessors here it needs menuLoop_, which exists only after InitMenus.
TPopupMenu* TvxVelmora::SystemMenu() const { return menuLoop_->SystemMenu; }

void TvxVelmora::SetSystemMenu(TPopupMenu* v) {
  TvxMenuLoop& ml = *menuLoop_;
  if (ml.SystemMenu) ml.SystemMenu->RemoveFreeNotification(this);
  ml.SystemMenu = v;
  if (v) v->FreeNotification(this);
}

bool TvxVelmora::UseDefaultSysMenu() const { return menuLoop_->UseDefaultSysMenu; }
void TvxVelmora::SetUseDefaultSysMenu(bool v) { menuLoop_->UseDefaultSysMenu = v; }
bool TvxVelmora::SkinMenuOpen() const { return menuLoop_->SkinMenuOpen; }
bool TvxVelmora::MainMenuMode() const { return menuLoop_->MainMenuMode; }
void TvxVelmora::SetSkinMenuOpen(bool v) { menuLoop_->SkinMenuOpen = v; }
void TvxVelmora::SetMainMenuMode(bool v) { menuLoop_->MainMenuMode = v; }
// A hook identity of zero means no hook is installed.
bool TvxVelmora::AppMessageHooked() const { return menuLoop_->Hook != 0; }

// The engine's settings, published by the component. The engine exists for
// the component's whole life.
bool TvxVelmora::UseSkinFontInMenu() const { return menuLoop_->Engine->UseSkinFont(); }
void TvxVelmora::SetUseSkinFontInMenu(bool v) { menuLoop_->Engine->SetUseSkinFont(v); }
bool TvxVelmora::UseSkinSizeInMenu() const { return menuLoop_->Engine->UseSkinSize(); }
void TvxVelmora::SetUseSkinSizeInMenu(bool v) { menuLoop_->Engine->SetUseSkinSize(v); }
int TvxVelmora::DefMenuItemHeight() const { return menuLoop_->Engine->DefaultMenuItemHeight(); }
void TvxVelmora::SetDefMenuItemHeight(int v) { menuLoop_->Engine->SetDefaultMenuItemHeight(v); }
TFont& TvxVelmora::DefMenuItemFont() { return menuLoop_->Engine->DefaultMenuItemFont(); }
int TvxVelmora::MaxMenuItemsInWindow() const { return menuLoop_->Engine->MaxMenuItemsInWindow(); }
void TvxVelmora::SetMaxMenuItemsInWindow(int v) { menuLoop_->Engine->SetMaxMenuItemsInWindow(v); }
bool TvxVelmora::MenusAlphaBlend() const { return menuLoop_->Engine->AlphaBlend(); }
void TvxVelmora::SetMenusAlphaBlend(bool v) { menuLoop_->Engine->SetAlphaBlend(v); }
uint8_t TvxVelmora::MenusAlphaBlendValue() const { return menuLoop_->Engine->AlphaBlendValue(); }
void TvxVelmora::SetMenusAlphaBlendValue(uint8_t v) { menuLoop_->Engine->SetAlphaBlendValue(v); }
bool TvxVelmora::MenusAlphaBlendAnimation() const { return menuLoop_->Engine->AlphaBlendAnimation(); }
void TvxVelmora::SetMenusAlphaBlendAnimation(bool v) { menuLoop_->Engine->SetAlphaBlendAnimation(v); }

// ---- the system menu's items -------------------------------------------------------

TMenuItem* TvxVelmora::GetSystemMenuItems() {
  // Builds the items for the window's present state; the result is either the user's system menu
  // root or the default menu root.
  TvxMenuLoop& ml = *menuLoop_;
  const bool minimized = IsMinimized(), maximized = IsMaximized();
  const bool normal = !minimized && !maximized;
  const TvxResourceStrData* strings = skinData_ ? skinData_->ResourceStrData() : nullptr;
  // Held by the click handlers, which can run after the component has gone.
  const TWeakRef<TvxVelmora> self = this;
  // Each item is made with no owner and is freed with the menu tree it is added to.
  auto make = [&](const SysItem& s, std::function<void(TvxVelmora&)> action) {
    auto* item = new TMenuItem(nullptr);  // freed with the menu tree
    item->SetName(s.name);
    std::string caption = strings ? strings->GetResStr(s.key) : std::string();
    item->SetCaption(caption.empty() ? s.caption : caption);
    // The click does nothing once the component is freed, is being destroyed or has no form.
    item->OnClick = [self, action](TObject*) {
      TvxVelmora* v = self.get();
      if (v == nullptr || v->HasState(csDestroying) || !v->Form()) return;
      const TComponentCall call(v);
      action(*v);
    };
    return item;
  };
  // The command is sent only to a form that already has a window handle.
  auto sysCommand = [](WPARAM cmd) {
    return [cmd](TvxVelmora& v) {
      if (v.Form()->HandleAllocated()) SendMessage(v.Form()->Handle(), WM_SYSCOMMAND, cmd, 0);
    };
  };
  // Example: a maximized form with biMinimize and biMaximize gets Minimize and Restore but no
  // Maximize; Roll Up also needs biRollUp and is left out for a maximized MDI child, a minimized
  // form or one already rolled up.
  const bool wantMin = !minimized && (borderIcons_ & biMinimize);
  const bool wantMax = !maximized && (borderIcons_ & biMaximize);
  // Restore is offered whenever the form is minimized, maximized or rolled up.
  const bool wantRestore = !normal || rolledUp_;
  const bool wantRollUp = (!IsMDIChild() || !maximized) && !rolledUp_ && !minimized && (borderIcons_ & biRollUp);
  const bool wantTray = (borderIcons_ & biMinimizeToTray) != 0;
  auto minimize = [](TvxVelmora& v) {
    // With AlwaysMinimizeToTray the Minimize item goes to the tray instead of sending SC_MINIMIZE.
    if (v.AlwaysMinimizeToTray()) {
      v.MinimizeToTray();
    } else if (v.Form()->HandleAllocated()) {
      SendMessage(v.Form()->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    }
  };
  auto restore = [](TvxVelmora& v) {
    // A rolled-up form is restored by unrolling it, not by SC_RESTORE.
    if (v.RolledUp()) {
      v.SetRollUp(false);
    } else if (v.Form()->HandleAllocated()) {
      SendMessage(v.Form()->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    }
  };
  auto rollUp = [](TvxVelmora& v) { v.SetRollUp(true); };
  auto toTray = [](TvxVelmora& v) { v.MinimizeToTray(); };
  const bool mdiChild = IsMDIChild();
  auto closeItem = [&] {
    TMenuItem* c = make(kClose, [](TvxVelmora& v) { v.Form()->Close(); });
    // Ctrl+F4 for an MDI child, Alt+F4 for any other form.
    c->SetShortCut(TextToShortCut(mdiChild ? "Ctrl+F4" : "Alt+F4"));
    return c;
  };

  if (ml.SystemMenu) {
    TMenuItem* root = ml.SystemMenu->Items();
    // The items added for the previous showing go (and are freed), also when
    // the window commands are no longer wanted.
    for (bool again = true; again;) {
      again = false;
      for (int i = 0; i < root->Count(); ++i) {
        if (IsComponentItem(root->Items(i))) {
          root->Delete(i);
          again = true;
          break;
        }
      }
    }
    // Items are inserted at the top in reverse, giving Minimize, Restore, Maximize, Roll Up, Tray
    // above the user's items and Close below them; without UseDefaultSysMenu the user's menu comes
    // back with the component's items only removed.
    if (ml.UseDefaultSysMenu) {
      if (wantTray) root->Insert(0, make(kToTray, toTray));
      if (wantRollUp) root->Insert(0, make(kRollUp, rollUp));
      if (wantMax) root->Insert(0, make(kMaximize, sysCommand(SC_MAXIMIZE)));
      if (wantRestore) root->Insert(0, make(kRestore, restore));
      if (wantMin) root->Insert(0, make(kMinimize, minimize));
      root->Add(closeItem());
    }
    return root;
  }
  // The default menu is cleared and rebuilt on every showing.
  TMenuItem* root = ml.DefaultSystemMenu->Items();
  root->Clear();
  if (wantMin) root->Add(make(kMinimize, minimize));
  if (wantMax) root->Add(make(kMaximize, sysCommand(SC_MAXIMIZE)));
  if (wantRestore) root->Add(make(kRestore, restore));
  if (wantRollUp) root->Add(make(kRollUp, rollUp));
  if (wantTray) root->Add(make(kToTray, toTray));
  // The separator is added only when at least one window command stands above Close.
  if (root->Count() > 0) {
    auto* sep = new TMenuItem(nullptr);
    sep->SetCaption("-");
    root->Add(sep);
  }
  root->Add(closeItem());
  return root;
}

// ---- opening menus -----------------------------------------------------------------

void TvxVelmora::PopupItems(TMenuItem* item, const TRect& r) {
  // Starts the menu loop, then opens the items through the engine; the component and the engine
  // are each checked after every call, since a handler may free either.
  const TComponentCall call(this);
  if (!call.Alive() || item == nullptr) return;
  TvxSkinMenu* engine = SkinMenu();
  if (engine == nullptr) return;
  const TComponentCall engineCall(engine);
  BeginMenuLoop();
  if (!call.Alive() || !engineCall.Alive()) return;
  engine->PopupMenuItems(nullptr, MenuSkinData(), false, item, r, 0);
  if (!call.Alive() || !engineCall.Alive()) return;
  // Nothing opened: the loop ends again (and a pressed caption button comes up).
  if (!engine->Visible()) SkinMenuClosed();
}

// The point becomes an empty rectangle for the menu to open at.
void TvxVelmora::ShowSystemMenu(int x, int y) { ShowSystemMenuBelow({x, y, x, y}); }

void TvxVelmora::ShowSystemMenuBelow(const TRect& r) {
  const TComponentCall call(this);
  if (!call.Alive() || !menuLoop_) return;
  // SkinMenu is null for an MDI child whose main form has no component, so nothing opens.
  if (IsMDIChild() && SkinMenu() == nullptr) return;  // no main form component: no system menu
  PopupItems(GetSystemMenuItems(), r);
}

// The root of the system menu in use opens as the system menu, rebuilt for the present state; the
// root of a skinned popup menu opens through that menu; any other item opens its children through
// the engine.
void TvxVelmora::PopupObjectMenu(TMenuItem* item, const TRect& screenRect) {
  const TComponentCall call(this);
  if (!call.Alive() || item == nullptr || !menuLoop_) return;
  const TvxMenuLoop& ml = *menuLoop_;
  const TPopupMenu* sys = ml.SystemMenu ? ml.SystemMenu : ml.DefaultSystemMenu;
  if (sys && item == sys->Items()) {
    ShowSystemMenuBelow(screenRect);
    return;
  }
  if (auto* pm = dynamic_cast<TvxSkinPopupMenu*>(item->GetParentMenu()); pm && item == pm->Items()) {
    pm->PopupFromRect(screenRect, false);
    return;
  }
  PopupItems(item, screenRect);
}

// Gives the screen rectangle of the first enabled, visible standard or animated caption object
// with the system menu command; found stays false and the rectangle empty when there is none.
TRect TvxVelmora::SystemMenuButtonRect(bool& found) const {
  found = false;
  for (int i = 0; i < objects_->Count(); ++i) {
    const TvxActiveSkinObject* o = objects_->Object(i);
    TvxSkinCommand cmd = cmDefault;
    if (const auto* s = dynamic_cast<const TvxSkinStdButtonObject*>(o)) cmd = s->command;
    else if (const auto* a = dynamic_cast<const TvxSkinAnimateObject*>(o)) cmd = a->command;
    else continue;
    if (cmd != cmSysMenu || !o->Enabled || !o->Visible) continue;
    found = true;
    return FrameRectToScreen(o->ObjectRect);
  }
  return {};
}

// ---- the menu loop -----------------------------------------------------------------

void TvxVelmora::BeginMenuLoop() {
  const TComponentCall call(this);
  if (!call.Alive() || !menuLoop_) return;
  TvxMenuLoop& ml = *menuLoop_;
  // In main menu mode the hook is already installed by SystemMenuKey; HookAppMessages adds none
  // when one exists.
  if (!ml.MainMenuMode) HookAppMessages();
  // OnSkinMenuOpen fires once per loop, not for each nested popup.
  if (ml.SkinMenuOpen) return;
  ml.SkinMenuOpen = true;
  if (auto ev = OnSkinMenuOpen) ev(this);
}

// Ends the loop: hides the glow layer, clears the open flag, lets the caption objects come up,
// removes the hook, fires OnSkinMenuClose only if the loop was open, and then leaves main menu
// mode if it was on.
void TvxVelmora::SkinMenuClosed() {
  const TComponentCall call(this);
  if (!call.Alive() || !menuLoop_) return;
  TvxMenuLoop& ml = *menuLoop_;
  GlowManager(true).HideLayer();
  const bool wasOpen = ml.SkinMenuOpen;
  ml.SkinMenuOpen = false;
  objects_->MenuClosed();  // quick buttons, pressed and animated menu buttons
  if (!call.Alive()) return;
  UnhookAppMessages();
  if (wasOpen) {
    if (auto ev = OnSkinMenuClose) ev(this);
    if (!call.Alive()) return;
  }
  if (ml.MainMenuMode) {
    ml.MainMenuMode = false;
    if (IvxMainMenuBar* bar = MainMenuBarLink()) bar->DropHighlight();
    if (!call.Alive()) return;
    if (auto ev = OnMainMenuExit) ev(this);
  }
}

void TvxVelmora::EndMainMenuMode() {
  const TComponentCall call(this);
  if (!call.Alive() || !menuLoop_) return;
  TvxMenuLoop& ml = *menuLoop_;
  // The flag is cleared before the engine closes, so a SkinMenuClosed reached from CloseMenu does
  // not also drop the highlight and fire OnMainMenuExit.
  ml.MainMenuMode = false;
  if (TvxSkinMenu* engine = SkinMenu(); engine && engine->Visible()) engine->CloseMenu();
  if (!call.Alive()) return;
  if (IvxMainMenuBar* bar = MainMenuBarLink()) bar->DropHighlight();
  if (!call.Alive()) return;
  UnhookAppMessages();
  if (auto ev = OnMainMenuExit) ev(this);
}

void TvxVelmora::HookAppMessages() {
  TvxMenuLoop& ml = *menuLoop_;
  // At most one hook is installed, and none without an application object.
  if (ml.Hook || Application == nullptr) return;
  const TWeakRef<TvxVelmora> self = this;
  // While a menu is open its keys are the menu's: the hook sees the messages
  // alone; it leaves by its identity, whatever was added meanwhile.
  ml.Hook = Application->AddExclusiveMessageFilter([self](MSG& msg) {
    TvxVelmora* v = self.get();
    return v != nullptr && v->AppMessage(msg);
  });
}

void TvxVelmora::UnhookAppMessages() {
  TvxMenuLoop& ml = *menuLoop_;
  // The identity is cleared even when there is no application to remove the hook from.
  if (ml.Hook && Application) Application->RemoveMessageFilter(ml.Hook);
  ml.Hook = 0;
}

// Key presses go to MenuKey and mouse-wheel messages are swallowed; every other message passes
// through untouched.
bool TvxVelmora::AppMessage(MSG& msg) {
  const TComponentCall call(this);
  if (!call.Alive()) return false;
  switch (msg.message) {
    case WM_KEYDOWN:
      MenuKey(WORD(msg.wParam));
      msg.message = 0;  // it never reaches the focused control
      return true;
    case WM_MOUSEWHEEL:
      msg.message = 0;  // nothing scrolls under an open menu
      return true;
    default:
      return false;
  }
}

void TvxVelmora::MenuKey(WORD key) {
  const TComponentCall call(this);
  if (!call.Alive()) return;
  TvxMenuLoop& ml = *menuLoop_;
  // An MDI child whose main form has a menu open hands the key over.
  if (IsMDIChild()) {
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (TvxVelmora* v = main && main != form_.get() ? FindVelmora(main) : nullptr) {
      TvxSkinMenu* e = v->SkinMenu();
      if (v->SkinMenuOpen() || v->MainMenuMode() || (e && e->Visible())) {
        v->MenuKey(key);
        return;
      }
    }
  }
  // The engine may be the main form's, through SkinMenu.
  TvxSkinMenu* engine = SkinMenu();
  const TComponentCall engineCall(engine);
  // The number of open popups is read once, before the key is handled, and the bar decisions below
  // use it.
  const int open = engine ? engine->PopupCount() : 0;
  IvxMainMenuBar* bar = MainMenuBarLink();
  if (ml.MainMenuMode && bar && bar->OpenByAccelerator(key)) return;
  // Escape with no popup open leaves main menu mode; with a popup open it goes to the popup.
  if (key == VK_ESCAPE && ml.MainMenuMode && open == 0) {
    EndMainMenuMode();
    return;
  }
  // Left moves along the bar only while at most one popup is open; deeper, it goes to the popup.
  if (key == VK_LEFT && ml.MainMenuMode && bar && open <= 1) {
    bar->HighlightPrev();
    return;
  }
  if (key == VK_RIGHT && ml.MainMenuMode && bar) {
    const TvxSkinPopupWindow* deepest = engine ? engine->DeepestPopup() : nullptr;
    const TvxSkinMenuItem* hot = deepest ? deepest->Items(deepest->ItemIndex()) : nullptr;
    // Right moves along the bar unless the highlighted popup item has a submenu; then the key goes
    // on to the deepest popup.
    if (open == 0 || hot == nullptr || !hot->HasChildren()) {
      bar->HighlightNext();
      return;
    }
  }
  // Enter or Down opens the bar's highlighted item, also when no popup is
  // open yet (F10, then Enter).
  if ((key == VK_RETURN || key == VK_DOWN) && ml.MainMenuMode && bar && bar->OpenHighlighted()) return;
  // With no popup open, or the engine freed, a key that no bar rule took does nothing.
  if (open == 0 || !engineCall.Alive()) return;
  if (TvxSkinPopupWindow* deepest = engine->DeepestPopup(); deepest && engine->Visible()) deepest->ProcessKey(key);
  if (!call.Alive() || !engineCall.Alive()) return;
  // Only an Escape that closed the last popup goes on: in main menu mode the bar stays in the mode
  // and just raises its dropped item; otherwise the whole loop ends.
  if (key != VK_ESCAPE || engine->PopupCount() > 0) return;
  if (ml.MainMenuMode) {
    ml.SkinMenuOpen = false;
    if (IvxMainMenuBar* b = MainMenuBarLink()) b->RaiseDownItem();
    if (!call.Alive()) return;
    if (auto ev = OnSkinMenuClose) ev(this);
  } else {
    SkinMenuClosed();
  }
}

// ---- SC_KEYMENU and the pre-filter -------------------------------------------------

void TvxVelmora::SystemMenuKey(TMessage& m) {
  const TComponentCall call(this);
  // The message is answered as handled in every case.
  m.Result = 0;
  if (!call.Alive() || !menuLoop_) return;
  TvxMenuLoop& ml = *menuLoop_;
  // Alt or F10 again while in main menu mode leaves it.
  if (ml.MainMenuMode) {
    EndMainMenuMode();
    return;
  }
  // Alt (or F10) closes an open menu (and the ribbon's application menu); the
  // ribbon, when there is one, then takes the focus and the menu bar the
  // keyboard.
  if (IvxRibbonLink* ribbon = RibbonLink(); ribbon && ribbon->AppMenuVisible()) {
    ribbon->HideAppMenu();
    if (!call.Alive()) return;
  }
  if (TvxSkinMenu* engine = SkinMenu(); engine && engine->Visible()) {
    engine->CloseMenu();
  } else if (ml.SkinMenuOpen) {
    SkinMenuClosed();
  }
  if (!call.Alive()) return;
  // The focus moves first: the focus change would end main menu mode.
  if (RibbonLink() && skinRibbon_->CanFocus()) {
    skinRibbon_->SetFocus();
    if (!call.Alive()) return;
  }
  // With no menu bar linked the key only closes menus.
  if (IvxMainMenuBar* bar = MainMenuBarLink()) {
    bar->EnterKeyboardMode();
    if (!call.Alive()) return;
    // A bar linked with this component has entered the mode itself (and told
    // OnMainMenuEnter); one that is not gets it here.
    if (ml.MainMenuMode) return;
    HookAppMessages();
    ml.MainMenuMode = true;
    if (auto ev = OnMainMenuEnter) ev(this);
  }
}

// Runs before the form's messages: before a skin change it closes an engine that uses the
// announced skin data; for menu-closing messages it closes whatever menu state is open.
void TvxVelmora::PreFilter(TMessage& m) {
  if (!menuLoop_) return;
  if (m.Msg == WM_BEFORECHANGESKINDATA) {
    // The popups draw from the skin's definitions, which the load frees.
    TvxSkinMenu* engine = menuLoop_->Engine;
    if (engine && engine->Visible() && reinterpret_cast<TvxSkinData*>(m.WParam) == engine->SkinData())
      engine->CloseMenu();
    return;
  }
  if (!IsMenuClosingMessage(m.Msg)) return;
  const TComponentCall call(this);
  if (!call.Alive()) return;
  TvxMenuLoop& ml = *menuLoop_;
  // An open object hint is hidden at once.
  if (TvxSkinHint* hint = showObjectHint_ ? SkinHint() : nullptr) hint->HideHintNow();
  TvxSkinMenu* engine = SkinMenu();
  const bool visible = engine && engine->Visible();
  // The first case that applies wins: main menu mode with no popup ends; a visible popup closes;
  // an open flag with no popup ends the loop; otherwise an MDI form passes the message to its
  // active child's component, never back to itself.
  if (ml.MainMenuMode && !visible) {
    EndMainMenuMode();
  } else if (visible) {
    engine->CloseMenu();
  } else if (ml.SkinMenuOpen) {
    SkinMenuClosed();
  } else if (IsMDIForm() && form_->Visible()) {
    if (TCustomForm* child = form_->ActiveMDIChild())
      if (TvxVelmora* v = FindVelmora(child); v && v != this) v->PreFilter(m);
  }
  // Each call may free the component, so it is checked after every control.
  if (!call.Alive() || !IsMDIForm() || !form_->Visible()) return;
  // Drop-downs of the skinned controls close.
  for (int i = 0; i < form_->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(form_->Components(i));
    if (c && dynamic_cast<IvxSkinAware*>(c) && c->Enabled() && c->Visible()) c->Perform(CM_CANCELMODE, 0, 0);
    if (!call.Alive()) return;
  }
}

// ---- shortcuts ---------------------------------------------------------------------

void TvxVelmora::ShortCutHandler(TWMKey& msg, bool& handled) {
  // Tries, in order, the component's OnShortCut, the form's saved handler, Alt+Space, the menu
  // bar's accelerators, the main menus, the ribbon and the user's system menu; the first that
  // handles the key ends the chain.
  const TComponentCall call(this);
  if (!call.Alive() || !menuLoop_) return;
  TvxMenuLoop& ml = *menuLoop_;
  if (auto ev = OnShortCut) {
    ev(msg, handled);
    if (handled || !call.Alive()) return;
  }
  if (auto ev = ml.SavedFormShortCut) {
    ev(msg, handled);
    if (handled || !call.Alive()) return;
  }
  const WORD key = msg.CharCode;
  // Only Shift, Ctrl and Alt are kept, so other state bits cannot stop the Alt+Space comparison
  // below.
  const TShiftState shift = KeyDataToShiftState(msg.KeyData) & (ssShift | ssCtrl | ssAlt);
  if (shift == ssAlt && key == VK_SPACE) {
    ml.LastShortCutHandled = false;
    bool found = false;
    const TRect r = SystemMenuButtonRect(found);
    // Without a system menu button in the caption, Alt+Space stays unhandled and takes the usual
    // route.
    if (found) {
      ShowSystemMenuBelow(r);
      // The key is used up, so that it does not come back as SC_KEYMENU ' '
      // and close the menu it opened.
      handled = true;
    }
    return;
  }
  ml.LastShortCutHandled = false;
  IvxMainMenuBar* bar = MainMenuBarLink();
  // The bar's main menu when the bar has one, otherwise the form's own menu.
  TMenu* menu = bar && bar->MainMenu() ? static_cast<TMenu*>(bar->MainMenu()) : form_->Menu();
  // Alt+F4 is never taken as a bar accelerator, so it still closes the form.
  if ((shift & ssAlt) && key != VK_F4 && bar && bar->OpenByAccelerator(key)) {
    handled = true;
    return;
  }
  if (!call.Alive()) return;
  // The form's menu, then the MDI child's menu the bar shows merged.
  bar = MainMenuBarLink();
  TMenu* childMenu = bar ? bar->ChildMainMenu() : nullptr;
  for (TMenu* m : {menu, childMenu}) {
    if (m && m->IsShortCut(key, shift)) {
      // LastShortCutHandled is set only when one of these main menus took the key.
      ml.LastShortCutHandled = true;
      handled = true;
      return;
    }
    if (!call.Alive()) return;
  }
  if (IvxRibbonLink* ribbon = RibbonLink()) {
    TPopupMenu* appMenu = ribbon->AppButtonPopupMenu();
    if (appMenu && appMenu->IsShortCut(key, shift)) {
      handled = true;
      return;
    }
    if (!call.Alive()) return;
    // Alt with a tab's accelerator switches the page; the key goes on.
    if (GetKeyState(VK_MENU) < 0 && (ribbon = RibbonLink()) != nullptr) ribbon->SelectTabByAccelerator(key);
    if (!call.Alive()) return;
  }
  // Only a user's system menu is asked; the default one has no shortcuts to match here.
  if (TPopupMenu* sys = ml.SystemMenu; sys && sys->IsShortCut(key, shift)) handled = true;
}

}  // namespace vx
