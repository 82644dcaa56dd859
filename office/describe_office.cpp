// What a script's `dump` shows of the office controls: a gallery's visible
// cells and, while it is open, its drop-down view's cells in view, as lines
// `cell <index> L,T,R,B` in screen coordinates with ` selected=1` and
// ` hot=1`.
#include "office/describe_office.h"

#include <string>

#include "controls/describe_controls.h"
#include "office/office_gallery.h"
#include "platform/framework/describe.h"

namespace vx {

namespace {

std::string RectText(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

void CellLines(TvxOfficeGalleryView& view, TControlDescription& d) {
  TvxSkinOfficeGallery* g = view.Owner();
  if (!g) return;
  const TPoint o = view.ClientToScreen({0, 0});
  const int n = g->Items().Count();
  for (int i = 0; i < n; ++i) {
    const TvxGalleryCell& c = view.CellOf(i);
    if (!c.InView) continue;
    // Only the part inside the item area shows.
    const TRect r = IntersectRect(c.ItemRect, view.ItemsRect());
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
    CellLines(*g, d);
    return;
  }
  if (auto* p = dynamic_cast<TvxSkinPopupOfficeGallery*>(control); p && p->Gallery() && p->Visible()) {
    p->LayoutItems();
    d.Set("itemindex", p->ItemIndex());
    d.Set("scroll", p->ScrollPos());
    CellLines(*p, d);
  }
}

}  // namespace

void RegisterOfficeDescribers() {
  static const bool once = [] {
    RegisterSkinControlDescribers();
    RegisterControlDescriber(DescribeGallery);
    return true;
  }();
  (void)once;
}

}  // namespace vx
