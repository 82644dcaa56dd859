// What a script's `dump` shows of the ribbon: its tabs, right-end and MDI
// buttons as lines below it, a page's caption and scroll position, a group's
// dialog launcher, the application menu's items.
#include "ribbon/describe_ribbon.h"

#include <algorithm>
#include <string>

#include "controls/describe_controls.h"
#include "platform/framework/describe.h"
#include "ribbon/app_menu.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_group.h"
#include "ribbon/ribbon_page.h"

namespace vx {

namespace {

std::string RectText(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

// Rectangles are given in screen coordinates, as a script clicks them.
void DescribeRibbon(TControl* control, TControlDescription& d) {
  auto* ribbon = dynamic_cast<TvxRibbon*>(control);
  if (ribbon == nullptr) return;
  const TPoint o = ribbon->ClientToScreen({0, 0});
  auto at = [&o](const TRect& r) { return RectText(r.Offset(o.X, o.Y)); };
  d.Set("tabindex", ribbon->TabIndex());
  const TvxRibbonTabs& tabs = ribbon->Tabs();
  for (int i = 0; i < tabs.Count(); ++i) {
    const TvxRibbonTab& t = tabs[i];
    if (!t.Visible()) continue;
    std::string line = "tab " + QuoteText(t.Caption()) + " " + at(t.TabRect) + " index=" + std::to_string(i);
    if (i == ribbon->TabIndex()) line += " active=1";
    if (t.MouseIn) line += " hot=1";
    d.Lines.push_back(line);
  }
  if (ribbon->ButtonsImageList()) {
    TvxRibbonButtonItems& buttons = ribbon->Buttons();
    for (int i = 0; i < buttons.Count(); ++i) {
      const TvxRibbonButtonItem& b = buttons[i];
      if (!b.Visible()) continue;
      std::string line = "button " + std::to_string(i) + " " + at(b.ItemRect) +
                         " image=" + std::to_string(b.ImageIndex());
      if (!b.Hint.empty()) line += " hint=" + QuoteText(b.Hint);
      if (!b.Enabled()) line += " enabled=0";
      if (b.MouseIn) line += " hot=1";
      if (b.Down) line += " down=1";
      d.Lines.push_back(line);
    }
  }
  static const char* const kinds[] = {"", "close", "restore", "minimize"};
  const TvxRibbonButtonItems& mdi = ribbon->MDIButtons();
  for (int i = 0; i < mdi.Count(); ++i) {
    const TvxRibbonButtonItem& b = mdi[i];
    std::string line = std::string("mdibutton ") + kinds[std::clamp(b.Kind, 0, 3)] + " " + at(b.ItemRect);
    if (b.MouseIn) line += " hot=1";
    if (b.Down) line += " down=1";
    d.Lines.push_back(line);
  }
}

// A page: its caption and, while its content is scrolled, the position.
// A group: its launcher and the launcher's state.
void DescribeRibbonParts(TControl* control, TControlDescription& d) {
  if (auto* page = dynamic_cast<TvxRibbonPage*>(control)) {
    d.Set("caption", QuoteText(page->Caption()));
    if (page->ButtonsShown()) d.Set("scroll", page->ScrollPos());
  }
  if (auto* group = dynamic_cast<TvxRibbonGroup*>(control); group && group->ShowDialogButton()) {
    const TPoint o = group->ClientToScreen({0, 0});
    d.Set("launcher", RectText(group->DialogButtonRect().Offset(o.X, o.Y)));
    if (group->DialogButtonMouseIn()) d.Set("launcherhot", 1);
    if (group->DialogButtonDown()) d.Set("launcherdown", 1);
  }
}

// The application menu: a line per visible item of its column, the active
// page and the scroll position of the column.
void DescribeAppMenu(TControl* control, TControlDescription& d) {
  auto* menu = dynamic_cast<TvxAppMenu*>(control);
  if (menu == nullptr) return;
  menu->LayoutItems();
  const TPoint o = menu->ClientToScreen({0, 0});
  if (menu->ScrollOffset() != 0) d.Set("scroll", menu->ScrollOffset());
  const TvxAppMenuItems& items = menu->Items();
  for (int i = 0; i < items.Count(); ++i) {
    const TvxAppMenuItem& item = items[i];
    if (!item.Visible()) continue;
    std::string line = "item " + QuoteText(item.Caption()) + " " + RectText(item.ItemRect.Offset(o.X, o.Y));
    if (item.Page()) line += " page=1";
    if (item.Page() && item.Page() == menu->ActivePage()) line += " active=1";
    if (i == menu->SelectedIndex()) line += " selected=1";
    if (!item.Enabled()) line += " enabled=0";
    if (item.MouseIn) line += " hot=1";
    d.Lines.push_back(line);
  }
}

}  // namespace

void RegisterRibbonDescribers() {
  static const bool once = [] {
    RegisterSkinControlDescribers();
    RegisterControlDescriber(DescribeRibbon);
    RegisterControlDescriber(DescribeRibbonParts);
    RegisterControlDescriber(DescribeAppMenu);
    return true;
  }();
  (void)once;
}


}  // namespace vx
