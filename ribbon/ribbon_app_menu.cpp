// The ribbon's side of the application menu: opening and closing it, and the
// message filter that closes it on Esc.
#include "ribbon/app_menu.h"
#include "ribbon/ribbon.h"

namespace vx {

TvxRibbon* TvxAppMenu::Ribbon() const { return ribbon_.get(); }
void TvxAppMenu::SetRibbon(TvxRibbon* ribbon) { ribbon_ = ribbon; }

void TvxRibbon::SetAppMenu(TvxAppMenu* menu) { appMenu_ = menu; }

bool TvxRibbon::AppMenuVisible() { return false; }

void TvxRibbon::ShowAppMenu() {}

void TvxRibbon::HideAppMenu(TvxAppMenuItem*) {}

}  // namespace vx
