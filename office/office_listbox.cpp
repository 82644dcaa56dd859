// The office list box: its items, selection with events, check boxes, hot
// tracking, both looks, and the popup variant the office combo box drops.
#include "office/office_listbox.h"

#include <algorithm>

#include "office/describe_office.h"
#include "platform/gfx/dc.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"

namespace vx {

// ---- items ----------------------------------------------------------------------------------

void TvxSkinOfficeItem::SetChecked(bool v) {
  // No equality check: setting the same value still reports a change through Changed(false).
  checked_ = v;
  Changed(false);
}

void TvxSkinOfficeItem::Assign(const TPersistent* source) {
  // Only another office item carries a check state; from any other source the check state stays as
  // it was and the base class copies the rest.
  if (const auto* src = dynamic_cast<const TvxSkinOfficeItem*>(source)) checked_ = src->checked_;
  TvxListItem::Assign(source);
}

TvxSkinOfficeItems::TvxSkinOfficeItems(TvxSkinOfficeListBox* box) : TvxListItemsOf(box) {}

// The collection is only ever built with its list box (see the constructor), so List() is that box
// and the cast holds.
TvxSkinOfficeListBox* TvxSkinOfficeItems::ListBox() const { return static_cast<TvxSkinOfficeListBox*>(List()); }

// ---- the list box ---------------------------------------------------------------------------

namespace {

// The sections that frame the items: the list's own classes and the memo and
// panel sections a list may borrow. Any other class gives the plain look.
bool FramesItems(const TvxDataSkinControl* d) {
  // Every other section class, labels included, gives the plain look.
  return dynamic_cast<const TvxDataSkinListBox*>(d) || dynamic_cast<const TvxDataSkinEditControl*>(d) ||
         dynamic_cast<const TvxDataSkinPanelControl*>(d);
}

}  // namespace

TvxSkinOfficeListBox::TvxSkinOfficeListBox(TComponent* owner) : TvxSkinItemList(owner) {
  skinDataName_ = "listbox";
  RegisterOfficeDescribers();
}

TvxSkinOfficeListBox::~TvxSkinOfficeListBox() = default;

void TvxSkinOfficeListBox::ResolveSkinDef() {
  TvxSkinItemList::ResolveSkinDef();
  // After the base class picks a section, one of a class that cannot frame items is dropped to -1,
  // and every paint and RowsHeight read -1 as the plain look.
  if (defIndex_ != -1 && !FramesItems(Definition())) SetDefIndex(-1);
}

void TvxSkinOfficeListBox::SetImages(TImageList* v) {
  // The reference is cleared by Notification when the image list is removed.
  images_.Set(v);
  Invalidate();
}

void TvxSkinOfficeListBox::SetShowItemTitles(bool v) {
  if (v == showItemTitles_) return;
  showItemTitles_ = v;
  Invalidate();
}

void TvxSkinOfficeListBox::SetShowLines(bool v) {
  if (v == showLines_) return;
  showLines_ = v;
  Invalidate();
}

void TvxSkinOfficeListBox::SetShowCheckBoxes(bool v) {
  if (v == showCheckBoxes_) return;
  showCheckBoxes_ = v;
  // DrawContent writes the offset only while boxes are shown, so it is zeroed here; otherwise
  // CheckOffset() would keep the last drawn width.
  if (!v) checkOffset_ = 0;
  Invalidate();
}

void TvxSkinOfficeListBox::SetHeaderLeftAlignment(bool v) {
  if (v == headerLeftAlignment_) return;
  headerLeftAlignment_ = v;
  Invalidate();
}

void TvxSkinOfficeListBox::SetItemSkinDataName(const std::string& v) {
  itemSkinDataName_ = v;
  Invalidate();
}

void TvxSkinOfficeListBox::SetHeaderSkinDataName(const std::string& v) {
  headerSkinDataName_ = v;
  Invalidate();
}

void TvxSkinOfficeListBox::Notification(TComponent* component, TOperation operation) {
  TvxSkinItemList::Notification(component, operation);
  // Lets the image reference drop an image list that is being removed.
  images_.Notification(component, operation);
}

int TvxSkinOfficeListBox::RowsHeight(int n) {
  // The count is clamped first: asking for 10 rows of 20 pixels with 4 items gives 80, and a
  // negative n gives 0.
  const int rows = std::clamp(n, 0, items_.Count()) * ItemHeight();
  // The section and geometry are resolved here, so defIndex_ and height_ are current even before
  // the first paint.
  ResolveSkinDef();
  RefreshGeometry();
  if (defIndex_ == -1) return rows + 5;
  // The frame is the control's height less its client height: 3 rows of 20 in a 200-high control
  // with a 190-high client give 60 + 10 + 1 = 71.
  return rows + height_ - NewClRect().Height() + 1;
}

int TvxSkinOfficeListBox::SelectableFrom(int from, int step) const {
  // The search starts one step past from, never at it, so from = -1 with step 1 finds the first
  // selectable item, and from = count with step -1 finds the last.
  for (int i = from + step; i >= 0 && i < items_.Count(); i += step)
    if (Selectable(i)) return i;
  return -1;
}

void TvxSkinOfficeListBox::Quietly(const std::function<void()>& f) {
  const bool was = quiet_;
  quiet_ = true;
  // The destructor puts back the earlier value even when f throws, and nested calls restore the
  // outer call's state.
  struct Restore {
    bool& q;
    bool was;
    ~Restore() { q = was; }
  } restore{quiet_, was};
  f();
}

void TvxSkinOfficeListBox::ItemAdded(int index) {
  TvxSkinItemList::ItemAdded(index);
  // Only an item landing exactly on the pending index takes the selection, and SelectItem runs
  // none of the click events.
  if (index >= 0 && index == pendingIndex_) {
    pendingIndex_ = -1;
    SelectItem(index);
  }
}

void TvxSkinOfficeListBox::SetItemIndex(int value) {
  const int n = items_.Count();
  // With 3 items, SetItemIndex(5) keeps 5 and clears the mark; when an item is added at index 5,
  // ItemAdded selects it.
  if (value >= n) {
    // Kept for an item still to come; nothing is marked meanwhile.
    pendingIndex_ = value;
    SelectItem(-1);
    return;
  }
  pendingIndex_ = -1;
  SelectItem(value);
  // A negative value only clears the selection; quiet, designing and loading runs select without
  // events.
  if (value < 0 || quiet_ || HasState(csDesigning) || HasState(csLoading)) return;
  // The handlers may change the items: the item's own event is found by its ID.
  const int id = items_[value].ID();
  const TComponentCall call(this);
  if (auto* item = static_cast<TvxSkinOfficeItem*>(items_.FindItemID(id)))
    if (TNotifyEvent e = item->OnClick) e(this);
  // The item's handler may have freed the list box, so nothing of this object is touched unless
  // the call is still alive.
  if (!call.Alive() || HasState(csDestroying)) return;
  if (TNotifyEvent e = OnItemClick) e(this);
}

// Hover selects when MouseMoveChangeIndex is set; otherwise only a drag with the left button held
// selects.
bool TvxSkinOfficeListBox::HotTracks(TShiftState shift) { return mouseMoveChangeIndex_ || (shift & ssLeft); }

void TvxSkinOfficeListBox::MouseMove(TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinItemList::MouseMove(shift, x, y);
  if (!call.Alive() || HasState(csDestroying) || !HotTracks(shift)) return;
  // The item last reached may have lost the selection since (a restored
  // selection, a new drop-down): reaching it again selects it again.
  const int i = ItemFromPoint(x, y);
  // SelectItem, not SetItemIndex, so moving over items runs no click events.
  if (Selectable(i) && i != ItemIndex()) SelectItem(i);
}

void TvxSkinOfficeListBox::ToggleCheck(int index) {
  // ItemIndex may be -1 or a header here; Selectable(index) rejects those before any item is
  // touched.
  if (!Selectable(index)) return;
  TvxSkinOfficeItem& it = items_[index];
  it.SetChecked(!it.checked_);
  if (TNotifyEvent e = OnItemCheckClick) e(this);
}

void TvxSkinOfficeListBox::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  // The release selects (with the item's events) first.
  TvxSkinItemList::MouseUp(button, shift, x, y);
  // The base class's release has already selected the item and run its events, so ItemIndex is the
  // item just clicked.
  if (!call.Alive() || HasState(csDestroying) || button != mbLeft || !showCheckBoxes_) return;
  const int i = ItemIndex();
  if (!Selectable(i)) return;
  const TRect& r = items_[i].place_.ItemRect;
  // The point must lie in the item, in the visible items area and left of the check column: with
  // the plain 14-pixel offset and the item's left at 0, x = 10 toggles and x = 20 only selects.
  if (r.Contains({x, y}) && itemsRect_.Contains({x, y}) && x < r.Left + checkOffset_) ToggleCheck(i);
}

void TvxSkinOfficeListBox::KeyUp(WORD& key, TShiftState shift) {
  const TComponentCall call(this);
  TvxSkinItemList::KeyUp(key, shift);
  if (!call.Alive() || key != VK_SPACE || !showCheckBoxes_) return;
  ToggleCheck(ItemIndex());
}

// ---- painting -------------------------------------------------------------------------------

void TvxSkinOfficeListBox::DrawItem(TCanvas& c, int index) {
  if (!ValidIndex(index)) return;
  const TvxSkinData* skin = defIndex_ == -1 ? nullptr : LoadedSkin();
  const bool header = items_[index].header_;
  // Normal items of a section of another class are drawn plain.
  if (!skin || (!header && !FindControlDef<TvxDataSkinListBox>(skin, itemSkinDataName_))) {
    DrawPlainItem(c, index);
  } else {
    DrawSkinItem(c, index);
  }
}

void TvxSkinOfficeListBox::DrawContent(TCanvas& c, int index, TRect r, const TRect& ir, TColor checkColour,
                                       bool expandTabs) {
  const TvxSkinOfficeItem& it = items_[index];
  if (showCheckBoxes_) {
    const TvxSkinData* skin = defIndex_ == -1 ? nullptr : LoadedSkin();
    const auto* cd = FindControlDef<TvxDataSkinCheckListBox>(skin, "checklistbox");
    if (!cd) {
      // An unchecked item leaves the column empty but still takes the indent.
      if (it.checked_) DrawCheckImage(c, r.Left + 2, r.Top + r.Height() / 2 - 5, checkColour);
      r.Left += kPlainCheckOffset;
      // MouseUp's hit test reads this width from the last paint.
      checkOffset_ = kPlainCheckOffset;
    } else {
      // The check pictures are places on the list's own picture.
      TvxBitmap mark;
      // Both marks are pieces of the list's own skin picture, cut at the section's rectangles.
      PicturePiece(mark, geo_.SkinPicture, it.checked_ ? cd->checkimagerect : cd->uncheckimagerect);
      if (!mark.Empty()) {
        // The key colour is the piece's bottom-left pixel.
        const uint32_t px = mark.Pixel(0, mark.Height() - 1);
        // The pixel's first and third bytes trade places to give a TColor; the middle byte stays.
        mark.SetTransparentColor(TColor(((px >> 16) & 0xFF) | (px & 0xFF00) | ((px & 0xFF) << 16)));
        mark.Draw(c, r.Left, ir.Top + (ir.Height() - mark.Height()) / 2);
      }
      // A 13-pixel mark gives an offset of 18.
      const int w = cd->checkimagerect.Width() + 5;
      r.Left += w;
      checkOffset_ = w;
    }
  }
  if (OnDrawItem) {
    // The handler gets r already moved past the check box and replaces the title and caption
    // drawing.
    TvxDrawSkinOfficeItemEvent e = OnDrawItem;
    e(c, index, r);
    return;
  }
  DrawTitledItemContent(c, r, it.title_, it.caption_, showItemTitles_, images_.get(), it.imageIndex_, it.enabled_,
                        expandTabs);
}

void TvxSkinOfficeListBox::DrawPlainItem(TCanvas& c, int index) {
  const TvxSkinOfficeItem& it = items_[index];
  const TRect ir = it.place_.ItemRect;
  HDC dc = c.Handle();
  const int saved = SaveDC(dc);
  // Clipped to the item so the content cannot paint over its neighbours; each return restores the
  // DC first.
  IntersectClipRect(dc, ir.Left, ir.Top, ir.Right, ir.Bottom);
  if (it.header_) {
    DrawPlainHeader(c, ir, it.caption_, headerLeftAlignment_ ? taLeftJustify : taCenter);
    RestoreDC(dc, saved);
    return;
  }
  const bool sel = it.place_.Selected;
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(sel ? TColor(clHighlight) : TColor(clWindow));
  c.FillRect(ir);
  c.Font().Assign(defaultFont_);
  // Selection wins over disabled: a selected disabled item still uses the highlight text colour.
  const TColor text = sel ? TColor(clHighlightText) : it.enabled_ ? TColor(clWindowText) : kGrayText;
  c.Font().SetColor(text);
  // Content is inset by 2 pixels on each side, and the check mark takes the text colour.
  DrawContent(c, index, ir.Inflate(-2, -2), ir, text, false);
  if (showLines_) {
    c.Pen().SetColor(clBtnFace);
    c.MoveTo(ir.Left, ir.Bottom - 1);
    c.LineTo(ir.Right, ir.Bottom - 1);
  }
  // The focus rectangle is drawn only on the selected item and only while the control has focus.
  if (sel && HandleAllocated() && Focused()) c.DrawFocusRect(ir);
  RestoreDC(dc, saved);
}

void TvxSkinOfficeListBox::DrawSkinItem(TCanvas& c, int index) {
  const TvxSkinData* skin = LoadedSkin();
  if (!skin) return;
  const TvxSkinOfficeItem& it = items_[index];
  const TRect ir = it.place_.ItemRect;
  const int w = ir.Width(), h = ir.Height();
  if (w <= 0 || h <= 0) return;
  if (it.header_) {
    const auto* def = FindControlDef<TvxDataSkinLabelControl>(skin, headerSkinDataName_);
    if (!def) def = FindControlDef<TvxDataSkinLabelControl>(skin, "label");
    const TAlignment align = headerLeftAlignment_ ? taLeftJustify : taCenter;
    TRect text{1, 1, w - 1, h - 1};
    // A left-aligned header starts at its section's client left; centred text keeps a 1-pixel
    // margin.
    if (def && headerLeftAlignment_) text.Left = def->clientrect.Left;
    // When no skinned header can be drawn, the plain header is drawn clipped to the item.
    if (!DrawSkinHeader(c, ir, it.caption_, def, text, align)) {
      HDC dc = c.Handle();
      const int saved = SaveDC(dc);
      IntersectClipRect(dc, ir.Left, ir.Top, ir.Right, ir.Bottom);
      DrawPlainHeader(c, ir, it.caption_, align);
      RestoreDC(dc, saved);
    }
    return;
  }
  const auto* def = FindControlDef<TvxDataSkinListBox>(skin, itemSkinDataName_);
  if (!def) return;
  // Only these sections take the item section's own font colour; all others use the skin's button
  // text colour.
  const bool ownColour = skinDataName_ == "listbox" || skinDataName_ == "memo" || skinDataName_ == "menupagepanel";
  const TColor normal = ownColour ? def->fontcolor : skin->SkinColors.cbtntext;
  const bool focused = HandleAllocated() && Focused();
  if (it.place_.Selected && it.enabled_) {
    // Selected enabled items are drawn into an item-sized bitmap in its own coordinates (0 to w, 0
    // to h) and copied to the item's place.
    TvxBitmap bmp(w, h);
    // Without a selection image, the skin's highlight colour fills the bitmap.
    if (!DrawSelectionImage(bmp, *def, focused)) FillSolidRect(bmp.DC(), bmp.BoundsRect(), skin->SkinColors.chighlight);
    TCanvas& bc = bmp.Canvas();
    SetItemFont(bc.Font(), *def);
    bc.Font().SetColor(focused ? def->focusfontcolor : def->activefontcolor);
    DrawContent(bc, index, TRect{2, 2, w - 2, h - 2}, TRect{0, 0, w, h}, def->activefontcolor, true);
    bmp.Draw(c, ir.Left, ir.Top);
    return;
  }
  HDC dc = c.Handle();
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, ir.Left, ir.Top, ir.Right, ir.Bottom);
  SetItemFont(c.Font(), *def);
  // Disabled items use the control's disabled colour in place of the section's.
  c.Font().SetColor(it.enabled_ ? normal : disabledFontColor_);
  DrawContent(c, index, ir.Inflate(-2, -2), ir, skin->SkinColors.cwindowtext, true);
  if (showLines_) {
    c.Pen().SetColor(skin->SkinColors.cbtnshadow);
    c.MoveTo(ir.Left, ir.Bottom - 1);
    c.LineTo(ir.Right, ir.Bottom - 1);
  }
  RestoreDC(dc, saved);
}

// ---- the popup ----------------------------------------------------------------------------------

TvxPopupOfficeListBox::TvxPopupOfficeListBox(TComponent* owner) : TvxSkinOfficeListBox(owner) {
  // The popup starts hidden, is not shown in the designer and is outside the tab order.
  visible_ = false;
  controlStyle_ |= csNoDesignVisible;
  SetTabStop(false);
}

void TvxPopupOfficeListBox::CreateParams(TCreateParams& p) {
  TvxSkinOfficeListBox::CreateParams(p);
  // Saves what it covers and drops a shadow, as the other drop-downs do.
  p.WinClassName = "TvxPopupOfficeListBox";
  // These class styles are added to whatever the base class sets.
  p.WindowClassStyle |= CS_SAVEBITS | CS_DROPSHADOW;
}

void TvxPopupOfficeListBox::WndProc(TMessage& m) {
  if (Filter) {
    // A copy: the filter may clear itself.
    const std::function<bool(TMessage&)> f = Filter;
    if (f(m)) return;
  }
  if (m.Msg == WM_MOUSEACTIVATE) {
    // Clicking the list leaves the window that dropped it active.
    m.Result = MA_NOACTIVATE;
    return;
  }
  TvxSkinOfficeListBox::WndProc(m);
}

}  // namespace vx
