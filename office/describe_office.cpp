// What a script's `dump` shows of the office controls: a gallery's visible
// cells and, while it is open, its drop-down view's cells in view, as lines
// `cell <index> L,T,R,B` in screen coordinates with ` selected=1` and
// ` hot=1` (the view's item-list keys, index, count and scroll, stay); a grid
// view's items in view as the same lines, headers with ` header=1`, disabled
// cells with ` enabled=0`, ` hot=1` on the cell the mouse last selected; an
// office list box's items in view as `item "<caption>" L,T,R,B` with
// ` selected=1`, ` hot=1`, ` checked=1`, ` enabled=0` and ` header=1`; an
// office combo box's index and `dropped`, and its list's lines while it is
// dropped (none while it is hidden).
#include "office/describe_office.h"

#include <string>

#include "controls/describe_controls.h"
#include "office/office_combobox.h"
#include "office/office_gallery.h"
#include "office/office_gridview.h"
#include "office/office_listbox.h"
#include "platform/framework/describe.h"

namespace vx {

namespace {

std::string RectText(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

// A line per cell in view: the part inside the item area, which is all that shows.
template <class CellOf>
void CellLines(TWinControl& view, const TRect& itemsRect, int count, CellOf cellOf, TControlDescription& d) {
  const TPoint o = view.ClientToScreen({0, 0});
  for (int i = 0; i < count; ++i) {
    const TvxGalleryCell& c = cellOf(i);
    if (!c.InView) continue;
    const TRect r = IntersectRect(c.ItemRect, itemsRect);
    if (r.IsEmpty()) continue;
    std::string line = "cell " + std::to_string(i) + " " + RectText(r.Offset(o.X, o.Y));
    if (c.Selected) line += " selected=1";
    if (c.MouseIn) line += " hot=1";
    d.Lines.push_back(line);
  }
}

void DescribeGallery(TControl* control, TControlDescription& d) {
  if (auto* g = dynamic_cast<TvxSkinOfficeGallery*>(control)) {
    g->LayoutItems();
    d.Set("itemindex", g->ItemIndex());
    d.Set("topindex", g->TopIndex());
    if (g->DroppedDown()) d.Set("dropped", 1);
    CellLines(*g, g->ItemsRect(), g->Items().Count(), [g](int i) -> const TvxGalleryCell& { return g->CellOf(i); },
              d);
    return;
  }
  if (auto* p = dynamic_cast<TvxSkinPopupOfficeGallery*>(control); p && p->Gallery()) {
    // The view's cells in the gallery's form, in place of the item list's rows.
    d.Lines.clear();
    if (!p->Visible()) return;
    p->LayoutItems();
    CellLines(*p, p->ItemsRect(), p->ItemCount(), [p](int i) -> const TvxGalleryCell& { return p->CellOf(i); }, d);
  }
}

// The grid's cells and headers in place of the item list's rows; its index
// may name an item still to come.
void DescribeGridView(TControl* control, TControlDescription& d) {
  auto* g = dynamic_cast<TvxSkinOfficeGridView*>(control);
  if (!g) return;
  d.Set("index", g->ItemIndex());
  d.Lines.clear();
  g->LayoutItems();
  const TPoint o = g->ClientToScreen({0, 0});
  const int hot = g->LastHotIndex();
  for (int i = 0; i < g->ItemCount(); ++i) {
    const TvxItemPlace& p = g->ItemPlace(i);
    if (!p.InView) continue;
    const TRect r = IntersectRect(p.ItemRect, g->ItemsRect());
    if (r.IsEmpty()) continue;
    std::string line = "cell " + std::to_string(i) + " " + RectText(r.Offset(o.X, o.Y));
    if (g->ItemIsHeader(i)) line += " header=1";
    if (p.Selected) line += " selected=1";
    if (i == hot) line += " hot=1";
    if (!g->ItemEnabled(i)) line += " enabled=0";
    d.Lines.push_back(line);
  }
}

// An office combo box's index and state; an office list's rows.
void DescribeOfficeList(TControl* control, TControlDescription& d) {
  if (auto* c = dynamic_cast<TvxSkinCustomOfficeComboBox*>(control)) {
    d.Set("itemindex", c->ItemIndex());
    if (c->DroppedDown()) d.Set("dropped", 1);
    return;
  }
  auto* l = dynamic_cast<TvxSkinOfficeListBox*>(control);
  if (!l) return;
  // In place of the item list's rows: the same with the office items' states.
  d.Lines.clear();
  if (dynamic_cast<TvxPopupOfficeListBox*>(l) && !l->Visible()) return;
  l->LayoutItems();
  const TPoint o = l->ClientToScreen({0, 0});
  const int hot = l->LastHotIndex();
  for (int i = 0; i < l->Items().Count(); ++i) {
    const TvxSkinOfficeItem& it = l->Items()[i];
    if (!it.InView()) continue;
    const TRect r = IntersectRect(it.ItemRect(), l->ItemsRect());
    std::string line = "item " + QuoteText(it.Caption()) + " " + RectText(r.Offset(o.X, o.Y));
    if (it.Selected()) line += " selected=1";
    if (i == hot) line += " hot=1";
    if (it.Checked()) line += " checked=1";
    if (!it.Enabled()) line += " enabled=0";
    if (it.Header()) line += " header=1";
    d.Lines.push_back(line);
  }
}

}  // namespace

void RegisterOfficeDescribers() {
  static const bool once = [] {
    RegisterSkinControlDescribers();
    RegisterControlDescriber(DescribeGallery);
    RegisterControlDescriber(DescribeGridView);
    RegisterControlDescriber(DescribeOfficeList);
    return true;
  }();
  (void)once;
}

}  // namespace vx
