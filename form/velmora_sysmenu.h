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

struct TvxMenuLoop {
  TvxSkinMenu* Engine = nullptr;        // owned by the component
  TPopupMenu* DefaultSystemMenu = nullptr;  // owned by the component
  TPopupMenu* SystemMenu = nullptr;     // the user's, cleared by free notification
  bool UseDefaultSysMenu = true;
  TvxSkinHint* SkinHint = nullptr;      // cleared by free notification
  bool SkinMenuOpen = false;
  bool MainMenuMode = false;
  bool LastShortCutHandled = false;
  TMessageFilterId Hook = 0;            // the application-message hook, by identity
  TShortCutEvent SavedFormShortCut;     // the form's handler before the component's
};

}  // namespace vx
