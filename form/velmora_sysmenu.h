// The state of the form component's menus: the skin menu engine, the system
// menu (its own default one or the user's), the menu loop with its
// application-message hook, main menu mode and the shortcut chain. Private to
// the form component (velmora.cpp, velmora_sysmenu.cpp).
#pragma once

#include <cstdint>

#include "platform/framework/application.h"
#include "platform/framework/forms.h"

namespace vx {

class TvxSkinMenu;
class TvxSkinHint;
class TPopupMenu;
class TMainMenu;

// What the menu loop asks of the main menu bar. The bar implements it and
// registers with TvxVelmora::SetMainMenuBarLink; without one, main menu mode
// is never entered.
class IvxMainMenuBar {
 public:
  virtual ~IvxMainMenuBar() = default;
  // The menu whose items the bar shows (its shortcuts are the form's).
  virtual TMainMenu* MainMenu() = 0;
  // Key is the accelerator of one of the bar's items: the bar opens it.
  virtual bool OpenAccelItem(WORD key) = 0;
  virtual void SelectPrevItem() = 0;
  virtual void SelectNextItem() = 0;
  // Opens the highlighted item's menu; false when there is nothing to open.
  virtual bool OpenHighlightedItem() = 0;
  // Keyboard mode: highlight the current item, or else the first.
  virtual void EnterKeyboardMode() = 0;
  virtual void DropHighlight() = 0;
  virtual void Refresh() = 0;
};

struct TvxMenuLoop {
  TvxSkinMenu* Engine = nullptr;        // owned by the component
  TPopupMenu* DefaultSystemMenu = nullptr;  // owned by the component
  TPopupMenu* SystemMenu = nullptr;     // the user's, cleared by free notification
  bool UseDefaultSysMenu = true;
  TvxSkinHint* SkinHint = nullptr;      // cleared by free notification
  IvxMainMenuBar* MainMenuBar = nullptr;
  bool SkinMenuOpen = false;
  bool MainMenuMode = false;
  bool LastShortCutHandled = false;
  TMessageFilterId Hook = 0;            // the application-message hook, by identity
  TShortCutEvent SavedFormShortCut;     // the form's handler before the component's
};

}  // namespace vx
