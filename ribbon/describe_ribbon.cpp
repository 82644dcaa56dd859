// What a script's `dump` shows of the ribbon: its tabs, right-end and MDI
// buttons as lines below it, a page's caption and scroll position, a group's
// dialog launcher.
#include "ribbon/describe_ribbon.h"

#include <algorithm>
#include <string>

#include "controls/describe_controls.h"
#include "platform/framework/describe.h"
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

}  // namespace

void RegisterRibbonDescribers() {
  static const bool once = [] {
    RegisterSkinControlDescribers();
    RegisterControlDescriber(DescribeRibbon);
    RegisterControlDescriber(DescribeRibbonParts);
    return true;
  }();
  (void)once;
}


}  // namespace vx
