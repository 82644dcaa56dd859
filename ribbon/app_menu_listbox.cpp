// The application menu's page list box: its items, their collection, the
// click that closes the menu, and both looks.
#include "ribbon/app_menu_listbox.h"

#include "platform/gfx/dc.h"
#include "raster/vx_bitmap.h"
#include "ribbon/app_menu.h"
#include "ribbon/ribbon.h"
#include "skin/vxSkinControls.h"

namespace vx {

// ---- items ----------------------------------------------------------------------------------

TvxAppMenuPageItems::TvxAppMenuPageItems(TvxAppMenuPageListBox* box) : TvxListItemsOf(box) {}

// The static_cast holds because the one constructor takes a TvxAppMenuPageListBox, which the
// item-list base keeps as List().
TvxAppMenuPageListBox* TvxAppMenuPageItems::ListBox() const { return static_cast<TvxAppMenuPageListBox*>(List()); }

// ---- the list box ---------------------------------------------------------------------------

TvxAppMenuPageListBox::TvxAppMenuPageListBox(TComponent* owner) : TvxSkinItemList(owner) {
  skinDataName_ = "menupagepanel";
}

TvxAppMenuPageListBox::~TvxAppMenuPageListBox() = default;

void TvxAppMenuPageListBox::SetItems(const TvxAppMenuPageItems& items) { items_.Assign(&items); }

void TvxAppMenuPageListBox::SetAppMenu(TvxAppMenu* menu) { appMenu_ = menu; }

void TvxAppMenuPageListBox::SetShowItemTitles(bool v) {
  // An unchanged value returns before the repaint.
  if (v == showItemTitles_) return;
  showItemTitles_ = v;
  Invalidate();
}

void TvxAppMenuPageListBox::SetShowLines(bool v) {
  if (v == showLines_) return;
  showLines_ = v;
  Invalidate();
}

void TvxAppMenuPageListBox::Notification(TComponent* component, TOperation operation) {
  // The base class handles its own references first; then images_ clears itself if the removed
  // component is its image list.
  TvxSkinItemList::Notification(component, operation);
  images_.Notification(component, operation);
}

void TvxAppMenuPageListBox::FocusGained() {
  // ItemIndex -1 means nothing is selected; a selection made earlier is kept when focus comes
  // back.
  if (ItemIndex() == -1) SelectNextItem();
}

void TvxAppMenuPageListBox::ItemReleased(int index) {
  // The item is selected first because ClickItem acts on ItemIndex, not on a passed index; in the
  // designer the release only selects.
  SetItemIndex(index);
  if (!Designing()) ClickItem();
}

void TvxAppMenuPageListBox::ClickItem() {
  const int index = ItemIndex();
  // Selectable screens the index before items_[index] is read, so -1 and header items stop here.
  if (!Selectable(index)) return;
  // The handlers may change the items: the item's own event is found again
  // by its ID afterwards.
  const int id = items_[index].ID();
  // call tracks whether this box still exists after each handler or menu close; every later step
  // is skipped once it reports the box gone.
  const TComponentCall call(this);
  // The menu closes before any handler runs, so handlers see it already hidden.
  if (TvxAppMenu* m = AppMenu())
    if (TvxRibbon* r = m->Ribbon()) r->HideAppMenu(nullptr);
  if (!call.Alive()) return;
  // The event is copied into a local, so a handler that reassigns OnItemClick does not destroy the
  // function that is running.
  if (TNotifyEvent e = OnItemClick) e(this);
  if (!call.Alive()) return;
  // After the handlers, index may point at another item or past the end; the lookup by ID finds
  // nothing if the item was deleted, and its OnClick is then skipped.
  if (auto* item = static_cast<TvxAppMenuPageItem*>(items_.FindItemID(id)))
    if (TNotifyEvent e = item->OnClick) e(this);
}

bool TvxAppMenuPageListBox::ListKey(WORD key, TShiftState shift) {
  TvxAppMenu* menu = AppMenu();
  // Tab and Left hand focus back to the menu; if the menu cannot take focus the key is reported
  // unhandled.
  if ((key == VK_TAB || key == VK_LEFT) && menu) {
    if (!menu->CanFocus()) return false;
    menu->SetFocus();
    return true;
  }
  if (key == VK_RETURN) {
    // Only an item the user can see, enabled and not a header.
    const int i = ItemIndex();
    if (!Selectable(i)) return false;
    // The layout is refreshed so that InView reflects the current scroll position; an item
    // scrolled out of sight ignores Enter.
    LayoutItems();
    if (!ItemPlace(i).InView) return false;
    ClickItem();
    return true;
  }
  // Every other key goes to the engine (moving the selection, scrolling).
  return TvxSkinItemList::ListKey(key, shift);
}

// ---- painting -------------------------------------------------------------------------------

void TvxAppMenuPageListBox::DrawItem(TCanvas& c, int index) {
  // -1 picks the plain look; any other value picks the skinned one.
  if (defIndex_ == -1) {
    DrawPlainItem(c, index);
  } else {
    DrawSkinItem(c, index);
  }
}

// Both looks share this drawer; only the skinned look expands tabs in the text.
void TvxAppMenuPageListBox::DrawContent(TCanvas& c, int index, TRect r, bool expandTabs) {
  const TvxAppMenuPageItem& it = items_[index];
  DrawTitledItemContent(c, r, it.title_, it.caption_, showItemTitles_, images_.get(), it.imageIndex_, it.enabled_,
                        expandTabs);
}

void TvxAppMenuPageListBox::DrawPlainItem(TCanvas& c, int index) {
  const TvxAppMenuPageItem& it = items_[index];
  const TRect ir = it.place_.ItemRect;
  HDC dc = c.Handle();
  // The item is clipped to its rectangle; both return paths restore the saved state.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, ir.Left, ir.Top, ir.Right, ir.Bottom);
  if (it.header_) {
    // A header gets only its centred caption: no fill, line or focus rectangle.
    DrawPlainHeader(c, ir, it.caption_, taCenter);
    RestoreDC(dc, saved);
    return;
  }
  const bool sel = it.place_.Selected;
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(sel ? TColor(clHighlight) : TColor(clWindow));
  c.FillRect(ir);
  c.Font().Assign(defaultFont_);
  // Selection wins over the disabled grey.
  c.Font().SetColor(sel ? TColor(clHighlightText) : it.enabled_ ? TColor(clWindowText) : kGrayText);
  if (OnDrawItem) {
    // The handler gets a copy, so any change it makes to the rectangle does not move the line or
    // focus rectangle drawn from ir.
    TRect t = ir;
    TvxDrawAppPageItemEvent e = OnDrawItem;
    e(c, index, t);
  } else {
    // The content is inset by 2 px: an item at 0,0,200,40 draws its content in 2,2,198,38.
    DrawContent(c, index, ir.Inflate(-2, -2), false);
  }
  if (showLines_) {
    c.Pen().SetColor(clBtnFace);
    // The line sits on the item's last pixel row, inside the clip.
    c.MoveTo(ir.Left, ir.Bottom - 1);
    c.LineTo(ir.Right, ir.Bottom - 1);
  }
  if (sel && HandleAllocated() && Focused()) c.DrawFocusRect(ir);
  RestoreDC(dc, saved);
}

void TvxAppMenuPageListBox::DrawSkinItem(TCanvas& c, int index) {
  const TvxSkinData* skin = LoadedSkin();
  // Without a loaded skin nothing is drawn.
  if (!skin) return;
  const TvxAppMenuPageItem& it = items_[index];
  const TRect ir = it.place_.ItemRect;
  const int w = ir.Width(), h = ir.Height();
  if (w <= 0 || h <= 0) return;
  if (it.header_) {
    const auto* def = FindControlDef<TvxDataSkinLabelControl>(skin, "menuheader");
    if (!def) def = FindControlDef<TvxDataSkinLabelControl>(skin, "label");
    DrawSkinHeader(c, ir, it.caption_, def, TRect{5, 1, w - 1, h - 1}, taLeftJustify);
    return;
  }
  const auto* def = FindControlDef<TvxDataSkinListBox>(skin, "listbox");
  if (!def) return;
  if (def->fontcolor == 0 && disabledFontColor_ == 0) disabledFontColor_ = kGrayText;
  const bool focused = HandleAllocated() && Focused();
  // A selected item is drawn into a bitmap of its size and then copied; a selected but disabled
  // item takes the normal path below.
  if (it.place_.Selected && it.enabled_) {
    TvxBitmap bmp(w, h);
    // If the skin's selection image cannot be drawn, the highlight colour fills the bitmap.
    if (!DrawSelectionImage(bmp, *def, focused)) FillSolidRect(bmp.DC(), bmp.BoundsRect(), skin->SkinColors.chighlight);
    TCanvas& bc = bmp.Canvas();
    SetItemFont(bc.Font(), *def);
    bc.Font().SetColor(focused ? def->focusfontcolor : def->activefontcolor);
    // Bitmap coordinates: the item's own 2 px inset.
    TRect t{2, 2, w - 2, h - 2};
    if (OnDrawItem) {
      TvxDrawAppPageItemEvent e = OnDrawItem;
      e(bc, index, t);
    } else {
      DrawContent(bc, index, t, true);
    }
    bmp.Draw(c, ir.Left, ir.Top);
    return;
  }
  HDC dc = c.Handle();
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, ir.Left, ir.Top, ir.Right, ir.Bottom);
  SetItemFont(c.Font(), *def);
  c.Font().SetColor(it.enabled_ ? def->fontcolor : disabledFontColor_);
  TRect r = ir.Inflate(-2, -2);
  if (OnDrawItem) {
    TvxDrawAppPageItemEvent e = OnDrawItem;
    e(c, index, r);
  } else {
    DrawContent(c, index, r, true);
  }
  if (showLines_) {
    c.Pen().SetColor(skin->SkinColors.cbtnshadow);
    c.MoveTo(ir.Left, ir.Bottom - 1);
    c.LineTo(ir.Right, ir.Bottom - 1);
  }
  RestoreDC(dc, saved);
}

}  // namespace vx
