// What a script's `dump` shows of the skinned controls: the section they are
// drawn from (or "plain") and their state.
#include "controls/describe_controls.h"

#include "controls/item_list.h"
#include "controls/skin_bevel.h"
#include "controls/skin_button.h"
#include "controls/skin_checkradio.h"
#include "controls/skin_combobox.h"
#include "controls/skin_control.h"
#include "controls/skin_listbox.h"
#include "controls/skin_mainmenubar.h"
#include "controls/skin_mditabsbar.h"
#include "controls/skin_panel.h"
#include "controls/skin_scrollbar.h"
#include "controls/skin_speedbutton.h"
#include "controls/skin_splitter.h"
#include "controls/skin_statusbar.h"
#include "controls/skin_textlabel.h"
#include "controls/skin_toolbar.h"
#include "platform/framework/describe.h"
#include "platform/framework/forms.h"

namespace vx {

namespace {
// Writes Left,Top,Right,Bottom as four comma-separated integers, so {10,20,110,40} becomes
// "10,20,110,40". Every rectangle in the dump is written this way.
std::string RectText(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

// A list that draws its own items: its selection and, as lines, the items in
// view with their rectangles in screen coordinates (as a script clicks them).
void DescribeItemList(TvxSkinItemList* l, TControlDescription& d) {
  // index and count are always written; scroll appears only when the list is scrolled, so an
  // unscrolled list has no scroll key.
  d.Set("index", l->ItemIndex());
  d.Set("count", l->ItemCount());
  if (l->ScrollPos() != 0) d.Set("scroll", l->ScrollPos());
  // Lays the items out before their places are read, so InView and ItemRect below match the list
  // as it is now.
  l->LayoutItems();
  // The client origin in screen coordinates, added to each clipped item rectangle so a script can
  // click at the coordinates given.
  const TPoint o = l->ClientToScreen({0, 0});
  for (int i = 0; i < l->ItemCount(); ++i) {
    const TvxItemPlace& p = l->ItemPlace(i);
    // Items out of view get no line at all.
    if (!p.InView) continue;
    // The part that shows: the items are clipped to the item area.
    const TRect r = IntersectRect(p.ItemRect, l->ItemsRect()).Offset(o.X, o.Y);
    // Writes item, the quoted text and the rectangle; the flags after it are added only when they
    // differ from a plain, enabled, unselected item.
    std::string line = "item " + QuoteText(l->ItemText(i)) + " " + RectText(r);
    if (p.Selected) line += " selected=1";
    if (!l->ItemEnabled(i)) line += " enabled=0";
    if (l->ItemIsHeader(i)) line += " header=1";
    d.Lines.push_back(line);
  }
}

// The tabs of an MDI tabs bar in display order: the child's caption, the
// tab's rectangle in screen coordinates (hidden tabs have none) and its state.
void DescribeMDITabs(TvxSkinMDITabsBar* b, TControlDescription& d) {
  // The tab count is always written; hidden and drag appear only when some tabs are hidden or a
  // tab is being dragged.
  d.Set("tabs", b->TabCount());
  if (b->HiddenCount() > 0) d.Set("hidden", b->HiddenCount());
  if (b->Dragging()) d.Set("drag", b->DragIndex());
  const TPoint o = b->ClientToScreen({0, 0});
  for (int i = 0; i < b->TabCount(); ++i) {
    const TvxMDITab* t = b->Tabs(i);
    std::string line = "tab " + QuoteText(t->Child()->Caption());
    // A visible tab gets its screen rectangle; a hidden tab gets hidden=1 in its place.
    line += t->Visible ? " " + RectText(t->ObjectRect.Offset(o.X, o.Y)) : " hidden=1";
    if (t->Active) line += " active=1";
    if (t->MouseIn) line += " hot=1";
    // A close rectangle is written only for a visible tab whose close rectangle is not empty.
    if (const TRect r = b->CloseRectOf(i); t->Visible && !r.IsEmpty()) line += " close=" + RectText(r.Offset(o.X, o.Y));
    d.Lines.push_back(line);
  }
  // The add line appears only when the add button is enabled and has a non-empty rectangle.
  if (b->ShowAddButton() && !b->AddRect().IsEmpty()) d.Lines.push_back("add " + RectText(b->AddRect().Offset(o.X, o.Y)));
}

// The main menu bar: its mode and, as lines, its objects with their screen
// rectangles (the child caption buttons by name, the items by caption).
void DescribeMainMenuBar(TvxSkinMainMenuBar* b, TControlDescription& d) {
  // Arranges the objects first, so Fits and the object rectangles read below are current.
  b->ArrangeObjects();
  if (b->ShowAccelerators()) d.Set("accelerators", 1);
  // The chevron is written only when items are hidden and the chevron is on.
  if (b->ItemsHidden() && b->ChevronOn()) {
    const TPoint o = b->ClientToScreen({0, 0});
    d.Set("chevron", RectText(b->ChevronRect().Offset(o.X, o.Y)));
  }
  const TPoint o = b->ClientToScreen({0, 0});
  for (int i = 0; i < b->ObjectCount(); ++i) {
    const TvxMenuBarObject* obj = b->Objects(i);
    const auto* it = dynamic_cast<const TvxSkinMainMenuBarItem*>(obj);
    // Menu items that do not fit are left out; objects that are not menu items are always listed.
    if (it && !it->Fits) continue;
    // A bar item with no menu item is written with an empty quoted caption.
    std::string line = it ? "item " + QuoteText(it->MenuItem() ? it->MenuItem()->Caption() : std::string())
                          : "button " + QuoteText(obj->IDName);
    line += " " + RectText(obj->ObjectRect.Offset(o.X, o.Y));
    // Pressed takes precedence over hot, so at most one of the two flags appears.
    if (obj->Pressed) line += " pressed=1";
    else if (obj->Highlighted) line += " hot=1";
    if (!obj->Enabled) line += " enabled=0";
    d.Lines.push_back(line);
  }
}

// There is no else-if chain. Each matching cast adds its own keys, so a control that derives from
// several of these classes gets the keys of each.
void Describe(TControl* c, TControlDescription& d) {
  // A DefIndex of -1 is written as "plain"; any other value is written as the control's skin data
  // name.
  auto skin = [&](const std::string& name, int defIndex) { d.Set("skin", defIndex == -1 ? "plain" : name); };
  if (auto* b = dynamic_cast<TvxSkinControl*>(c)) skin(b->SkinDataName(), b->DefIndex());
  if (auto* b = dynamic_cast<TvxGraphicSkinControl*>(c)) skin(b->SkinDataName(), b->DefIndex());
  if (auto* b = dynamic_cast<TvxSkinTextLabel*>(c)) skin(b->SkinDataName(), b->DefIndex());
  if (auto* b = dynamic_cast<TvxSkinSplitter*>(c)) skin(b->SkinDataName(), b->DefIndex());
  if (auto* b = dynamic_cast<TvxSkinBevel*>(c)) skin(b->SkinDataName(), b->DefIndex());
  if (auto* b = dynamic_cast<TvxSkinButton*>(c)) {
    if (b->Down()) d.Set("down", 1);
    if (b->MouseIn()) d.Set("hot", 1);
  }
  if (auto* b = dynamic_cast<TvxSkinCheckRadioBox*>(c)) {
    // cbChecked maps to "checked" and cbGrayed to "grayed"; any other state is written as
    // "unchecked".
    d.Set("state", b->State() == cbChecked ? "checked" : b->State() == cbGrayed ? "grayed" : "unchecked");
  }
  if (auto* b = dynamic_cast<TvxSkinSpeedButton*>(c)) {
    if (b->Down()) d.Set("down", 1);
    if (b->MouseIn()) d.Set("hot", 1);
  }
  if (auto* p = dynamic_cast<TvxSkinPanel*>(c)) {
    // checked is written only for a panel in checked mode, as 1 or 0.
    if (p->CheckedMode()) d.Set("checked", p->Checked() ? 1 : 0);
    if (p->RollUpState()) d.Set("rolledup", 1);
  }
  // scroll is written only while the toolbar's scroll buttons are visible.
  if (auto* t = dynamic_cast<TvxSkinToolBar*>(c); t && t->ScrollButtonsVisible()) d.Set("scroll", t->ScrollPos());
  // grip is written only for a status bar with a size grip, as 1 or 0 depending on whether the
  // grip is visible.
  if (auto* s = dynamic_cast<TvxSkinStatusBar*>(c); s && s->SizeGrip()) d.Set("grip", s->GripVisible() ? 1 : 0);
  if (auto* l = dynamic_cast<TvxSkinCustomListBox*>(c)) {
    d.Set("index", l->ItemIndex());
    d.Set("count", l->Items().Count());
    if (l->TopIndex() != 0) d.Set("top", l->TopIndex());
  }
  if (auto* b = dynamic_cast<TvxSkinCustomComboBox*>(c)) {
    d.Set("index", b->ItemIndex());
    if (b->DroppedDown()) d.Set("dropped", 1);
  }
  if (auto* l = dynamic_cast<TvxSkinItemList*>(c)) DescribeItemList(l, d);
  if (auto* b = dynamic_cast<TvxSkinMDITabsBar*>(c)) DescribeMDITabs(b, d);
  if (auto* b = dynamic_cast<TvxSkinMainMenuBar*>(c)) DescribeMainMenuBar(b, d);
  if (auto* b = dynamic_cast<TvxSkinScrollBar*>(c)) {
    d.Set("position", b->Position());
    // Written as "Min..Max", for example "0..100".
    d.Set("range", std::to_string(b->Min()) + ".." + std::to_string(b->Max()));
    if (b->PageSize() != 0) d.Set("page", b->PageSize());
  }
}
}  // namespace

void RegisterSkinControlDescribers() {
  // As a function-local static, this registers Describe once, on the first call; later calls do
  // nothing.
  static const int id = RegisterControlDescriber(Describe);
  (void)id;
}

}  // namespace vx
