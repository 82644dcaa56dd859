// The skinned list box: the inner list and its messages, layout, scroll bars
// created and freed on demand, item and background painting, the caption
// with its glyph and buttons.
#include "controls/skin_listbox.h"

#include <algorithm>

#include "controls/skin_scrollbar.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxMessages.h"
#include "skin/vxSkinControlsLists.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {
// Posted to the container when the list's view changed while it painted:
// the scroll bars follow after the paint.
constexpr UINT kListChangedMessage = WM_APP + 0x3B2;
// Thickness in pixels of either scroll bar when the list box has no skin definition; LayoutList
// puts the bar 20 pixels in from the right or bottom edge, so one pixel of the border stays
// visible beyond it.
constexpr int kPlainBar = 19;

// Unsigned decimal, anything else 0.
int TabValue(const std::string& s) {
  // More than nine digits is refused, so v * 10 can never overflow an int (999,999,999 still
  // fits); an empty string, a sign or any other character also gives 0, so "12a" and "-5" are 0
  // while "080" is 80.
  if (s.empty() || s.size() > 9) return 0;
  int v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return 0;
    // Example: "35" gives 3 after the first character, then 3 * 10 + 5 = 35.
    v = v * 10 + (ch - '0');
  }
  return v;
}

// A skinned bar is as thick as its section's picture. A section that
// stretches along the bar's length only snaps the thickness by itself; one
// that stretches both ways keeps whatever size the bar had, which is the
// creation size or the plain look's.
void FitBarThickness(TvxSkinScrollBar& bar) {
  // Without a definition or a picture there is nothing to snap to, so the bar keeps the size it
  // was given elsewhere.
  if (bar.DefIndex() == -1 || bar.Geometry().skinrect.IsEmpty()) return;
  const TRect& r = bar.Geometry().skinrect;
  // Only the cross dimension is set: a vertical bar whose section picture is 17 wide becomes 17
  // wide, and its height stays whatever LayoutList gives it.
  if (bar.Kind() == sbVertical) bar.SetWidth(r.Width());
  else bar.SetHeight(r.Height());
}
}  // namespace

// ---- TvxListBox -----------------------------------------------------------------------------

TvxListBox::TvxListBox(TComponent* owner, TvxSkinCustomListBox* box) : TListBox(owner), box_(box) {
  // With fixed owner draw every row has the same height (the item height set by the container),
  // and the rows are painted by the container's PaintList through Paint below.
  SetStyle(lbOwnerDrawFixed);
  SetBorderVisible(false);
  // The container's scroll bars stand in for the list's own.
  SetShowScrollBar(false);
  // The wheel moves the list by one item per step.
  SetWheelScrollLines(1);
}

// The horizontal shift in pixels that DrawItem subtracts from each item's image and text position;
// negative values clamp to 0, and an unchanged value causes no repaint.
void TvxListBox::SetHorzOffset(int v) {
  v = std::max(0, v);
  if (v == horzOffset_) return;
  horzOffset_ = v;
  Invalidate();
}

// All painting of the list's area, items and background alike, is done by the container on the
// list's own canvas.
void TvxListBox::Paint() { box_->PaintList(canvas_); }

void TvxListBox::KeyDown(WORD& key, TShiftState shift) {
  // The container's OnListBoxKeyDown handler sees the key first and can swallow it by setting it
  // to 0.
  box_->ListKeyDown(key, shift);
  // The handler may also have destroyed the control, so nothing more is done to it then.
  if (key == 0 || HasState(csDestroying)) return;
  if ((key == VK_LEFT || key == VK_RIGHT) && box_->HScrollBar()) {
    TvxSkinScrollBar* bar = box_->HScrollBar();
    // Left and Right scroll the horizontal extent by the bar's small change, for example the
    // 7-pixel width of "0" in the item font; the bar's OnChange then shifts the list, and zeroing
    // the key keeps the base list from also handling it.
    bar->SetPosition(bar->Position() + (key == VK_RIGHT ? bar->SmallChange() : -bar->SmallChange()));
    key = 0;
    return;
  }
  TListBox::KeyDown(key, shift);
}

void TvxListBox::KeyUp(WORD& key, TShiftState shift) {
  box_->ListKeyUp(key, shift);
  // Passed on only if the container's OnListBoxKeyUp handler left the key in place.
  if (key != 0) TListBox::KeyUp(key, shift);
}

void TvxListBox::KeyPress(char32_t& key) {
  box_->ListKeyPress(key);
  // Passed on only if the container's OnListBoxKeyPress handler left the character in place.
  if (key != 0) TListBox::KeyPress(key);
}

void TvxListBox::WndProc(TMessage& m) {
  bool pass = true;
  // A hook for the container: a descendant of it can set pass to false to swallow any message
  // before the list sees it; the default passes everything.
  box_->FilterListMessage(m, pass);
  if (!pass) return;
  switch (m.Msg) {
    case WM_NCHITTEST:
      // The whole window counts as client area, so the mouse always reaches the list's item
      // handling.
      m.Result = HTCLIENT;
      return;
    case WM_NCPAINT:
      return;  // nothing outside the client area
    case VXM_PAINTFRAMETODC:
      // Answered directly with a fixed result; the base list never sees this message.
      m.Result = 0x3233;
      return;
    case WM_MOUSEWHEEL:
      // Only when the horizontal bar is the sole bar: wheel down (delta 0 or less, e.g. -120)
      // moves right by one small change, wheel up moves left; with a vertical bar the base list
      // scrolls its rows and SyncScrollPosition makes the bar follow.
      if (!box_->VScrollBar() && box_->HScrollBar()) {
        // Only the horizontal extent scrolls: the wheel moves it.
        TvxSkinScrollBar* bar = box_->HScrollBar();
        const int delta = GET_WHEEL_DELTA_WPARAM(m.WParam);
        bar->SetPosition(bar->Position() + (delta <= 0 ? bar->SmallChange() : -bar->SmallChange()));
        m.Result = 0;
        return;
      }
      break;
    case WM_SIZE: {
      // Read before the base handler stores the new width.
      const int oldWidth = width_;
      TListBox::WndProc(m);
      // A narrower list shows the items' right ends: the shift grows by what it lost.
      if (horzOffset_ > 0 && LOWORD(m.LParam) != oldWidth) SetHorzOffset(horzOffset_ + oldWidth - int(LOWORD(m.LParam)));
      // Not inside a paint, so the bars may be created or freed at once.
      box_->ListChanged(false);
      return;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The base list takes or loses the focus first; only then are the container's enter or exit
      // handlers told.
      TListBox::WndProc(m);
      if (m.Msg == WM_SETFOCUS) box_->ListEnter();
      else box_->ListExit();
      return;
    default: break;
  }
  // Taken before the base handles the message, so a change of item count noticed during a paint is
  // deferred to a posted message instead of changing the bars mid-paint.
  const bool painting = m.Msg == WM_PAINT || m.Msg == WM_ERASEBKGND;
  TListBox::WndProc(m);
  // Handling the message may have destroyed the control.
  if (HasState(csDestroying)) return;
  // Every message is followed by a check of the item count against the last one seen; a different
  // count recomputes the bars, anything else only lines the vertical bar up with the list's scroll
  // position.
  if (Items().Count() != lastCount_) {
    lastCount_ = Items().Count();
    box_->ListChanged(painting);
  } else {
    // Scrolled by keys, the mouse or a program: the bar follows.
    box_->SyncScrollPosition();
  }
}

// ---- TvxSkinCustomListBox --------------------------------------------------------------------

TvxSkinCustomListBox::TvxSkinCustomListBox(TComponent* owner) : TvxSkinCustomControl(owner) {
  // The default size, and the section name by which the skin's list box definition is found.
  width_ = 120;
  height_ = 120;
  skinDataName_ = "listbox";
  // The container draws its face and caption by parts and leaves the client area to the inner
  // list, which covers it.
  SetPaintByParts(true);
  SetPaintClientArea(false);  // the list paints its own area
  controlStyle_ |= csCaptureMouse | csDoubleClicks;
  font_.SetName("Tahoma");
  font_.SetHeight(13);
  font_.SetColor(clWindowText);
  // Keeps the font set above from being replaced by the parent's.
  parentFont_ = false;
  defaultCaptionFont_.SetName("Tahoma");
  defaultCaptionFont_.SetHeight(13);
  // Only the plain look draws its caption with this font, so only a plain box in caption mode
  // repaints on a change.
  defaultCaptionFont_.OnChange = [this](TGraphicsObject*) {
    if (defIndex_ == -1 && captionMode_) Invalidate();
  };
  // The inner list is owned and parented by the container and holds a pointer back to it, so its
  // painting, keys and messages are routed through the container's methods; it exists before
  // LayoutList so the layout has something to place.
  list_ = new TvxListBox(this, this);
  list_->SetParent(this);
  list_->SetItemHeight(defaultItemHeight_);
  list_->OnClick = [this](TObject*) { ListClick(); };
  list_->OnDblClick = [this](TObject*) { ListDblClick(); };
  list_->OnMouseDown = [this](TObject*, TMouseBtn b, TShiftState s, int x, int y) { ListMouseDown(b, s, x, y); };
  list_->OnMouseMove = [this](TObject*, TShiftState s, int x, int y) { ListMouseMove(s, x, y); };
  list_->OnMouseUp = [this](TObject*, TMouseBtn b, TShiftState s, int x, int y) { ListMouseUp(b, s, x, y); };
  // Item changes recompute the bars outside any paint.
  list_->OnItemsChange = [this](TObject*) { ListChanged(false); };
  LayoutList();
}

TvxSkinCustomListBox::~TvxSkinCustomListBox() {
  // Detached so that items cleared while the list is torn down do not call ListChanged on a
  // container that is being destroyed.
  if (list_) list_->OnItemsChange = nullptr;
}

// ---- forwarders -----------------------------------------------------------------------------

void TvxSkinCustomListBox::SetItems(const TStrings& items) {
  list_->Items().Assign(&items);
  // The item count changed, so the bars and their ranges are recomputed.
  UpdateScrollBars();
}

void TvxSkinCustomListBox::SetItemIndex(int v) {
  // UpdateScrollBars afterwards brings the bars up to the list's scroll state after the selection
  // moved.
  list_->SetItemIndex(v);
  UpdateScrollBars();
}

void TvxSkinCustomListBox::SetColumns(int v) {
  // Switching between rows and columns changes the main bar's kind and skin section first, then
  // its range, then the list's place, in that order.
  list_->SetColumns(v);
  SkinScrollBars();
  UpdateScrollBars();
  LayoutList();
}

void TvxSkinCustomListBox::SetSorted(bool v) {
  // Sorting reorders items without changing their count, so only a repaint is needed.
  list_->SetSorted(v);
  list_->Invalidate();
}

void TvxSkinCustomListBox::SetTopIndex(int v) {
  list_->SetTopIndex(v);
  UpdateScrollBars();
}

void TvxSkinCustomListBox::Clear() {
  list_->Items().Clear();
  UpdateScrollBars();
}

// ---- properties -------------------------------------------------------------------------------

int TvxSkinCustomListBox::ItemHeight() {
  // Resolved first so that itemrect reflects the current skin.
  ResolveSkinDef();
  // A skin without an item rectangle gives the default height, never 0.
  if (defIndex_ != -1 && useSkinItemHeight_ && itemrect.Height() > 0) return itemrect.Height();
  return std::max(1, defaultItemHeight_);
}

void TvxSkinCustomListBox::SetUseSkinItemHeight(bool v) {
  useSkinItemHeight_ = v;
  // A new item height changes how tall a box sized by row count must be, and how many rows fit.
  list_->SetItemHeight(ItemHeight());
  if (rowCount_ != 0) SetHeight(HeightForRows(rowCount_));
  UpdateScrollBars();
  list_->Invalidate();
}

void TvxSkinCustomListBox::SetDefaultItemHeight(int v) {
  defaultItemHeight_ = std::max(1, v);
  list_->SetItemHeight(ItemHeight());
  if (rowCount_ != 0) SetHeight(HeightForRows(rowCount_));
  UpdateScrollBars();
}

// The box height that shows n whole rows: the plain look adds a 4-pixel border and the caption;
// the skinned look adds the skin's frame, its height less its client height; a horizontal bar adds
// its own height in both.
int TvxSkinCustomListBox::HeightForRows(int n) {
  ResolveSkinDef();
  int h;
  if (defIndex_ == -1) {
    h = n * ItemHeight() + 4 + (captionMode_ ? defaultCaptionHeight_ : 0);
  } else {
    // Example: a skin 100 high with an 80-high client and 5 rows of 18 gives 100 + 90 - 80 = 110.
    h = geo_.SkinHeight() + n * ItemHeight() - geo_.clientrect.Height();
  }
  if (hScrollBar_) h += hScrollBar_->Height();
  return h;
}

void TvxSkinCustomListBox::SetRowCount(int n) {
  // A row count of 0 leaves the height alone; negative counts become 0.
  rowCount_ = std::max(0, n);
  if (rowCount_ != 0) SetHeight(HeightForRows(rowCount_));
  UpdateScrollBars();
}

void TvxSkinCustomListBox::SetHorizontalExtent(bool v) {
  horizontalExtent_ = v;
  UpdateScrollBars();
}

void TvxSkinCustomListBox::SetTabWidths(const TStrings& v) {
  // Stored as text and parsed at each paint by TabStops; a repaint is only needed when there are
  // entries.
  tabWidths_.Assign(&v);
  if (tabWidths_.Count() > 0) list_->Invalidate();
}

// Up to kMaxTabs stops, each entry parsed by TabValue, so {"40", "x", "100"} gives {40, 0, 100}.
std::vector<int> TvxSkinCustomListBox::TabStops() const {
  std::vector<int> stops;
  for (int i = 0; i < tabWidths_.Count() && i < kMaxTabs; ++i) stops.push_back(TabValue(tabWidths_.Get(i)));
  return stops;
}

void TvxSkinCustomListBox::SetImages(TImageList* v) {
  // The holder also answers Notification below, which drops the image list when it is freed.
  images_.Set(v);
  list_->Invalidate();
}

void TvxSkinCustomListBox::SetImageIndex(int v) {
  imageIndex_ = v;
  list_->Invalidate();
}

void TvxSkinCustomListBox::SetCaptionMode(bool v) {
  captionMode_ = v;
  LayoutList();
  Invalidate();
}

void TvxSkinCustomListBox::SetAlignment(TAlignment v) {
  alignment_ = v;
  if (captionMode_) Invalidate();
}

void TvxSkinCustomListBox::SetGlyph(const TBitmap& b) {
  glyph_.Assign(b);
  Invalidate();
}

void TvxSkinCustomListBox::SetNumGlyphs(int v) {
  // The glyph bitmap holds one or two cells side by side; DrawCaptionText uses the second cell
  // while the control is disabled.
  numGlyphs_ = std::clamp(v, 1, 2);
  Invalidate();
}

void TvxSkinCustomListBox::SetSpacing(int v) {
  spacing_ = v;
  Invalidate();
}

void TvxSkinCustomListBox::SetDefaultCaptionHeight(int v) {
  defaultCaptionHeight_ = std::max(0, v);
  // Only the plain look uses this height, so only then is the list moved and the face repainted.
  if (defIndex_ == -1 && captionMode_) {
    LayoutList();
    Invalidate();
  }
}

void TvxSkinCustomListBox::SetShowCaptionButtons(bool v) {
  showCaptionButtons_ = v;
  Invalidate();
}

void TvxSkinCustomListBox::DefaultFontChanged() {
  // The plain look takes its item font from font_; a skinned one gets its font in SetItemFont
  // instead.
  if (defIndex_ == -1) font_.Assign(defaultFont_);
}

void TvxSkinCustomListBox::Notification(TComponent* component, TOperation operation) {
  // Pointers to a bar or the list that is being freed are cleared here, which is why the methods
  // check them for null before use.
  TvxSkinCustomControl::Notification(component, operation);
  if (images_.Notification(component, operation) && list_) list_->Invalidate();
  if (operation == opRemove) {
    if (component == vScrollBar_) vScrollBar_ = nullptr;
    if (component == hScrollBar_) hScrollBar_ = nullptr;
    if (component == list_) list_ = nullptr;
  }
}

// ---- the inner list's events -----------------------------------------------------------------

void TvxSkinCustomListBox::ListMouseDown(TMouseBtn b, TShiftState s, int x, int y) {
  // The handler is copied before the call and is given the container, not the inner list, as
  // sender.
  if (TMouseEvent e = OnListBoxMouseDown) e(this, b, s, x, y);
}
void TvxSkinCustomListBox::ListMouseMove(TShiftState s, int x, int y) {
  if (TMouseMoveEvent e = OnListBoxMouseMove) e(this, s, x, y);
}
void TvxSkinCustomListBox::ListMouseUp(TMouseBtn b, TShiftState s, int x, int y) {
  if (TMouseEvent e = OnListBoxMouseUp) e(this, b, s, x, y);
}
void TvxSkinCustomListBox::ListClick() {
  if (TNotifyEvent e = OnListBoxClick) e(this);
}
void TvxSkinCustomListBox::ListDblClick() {
  if (TNotifyEvent e = OnListBoxDblClick) e(this);
}
void TvxSkinCustomListBox::ListKeyDown(WORD& key, TShiftState shift) {
  if (TKeyEvent e = OnListBoxKeyDown) e(this, key, shift);
}
void TvxSkinCustomListBox::ListKeyUp(WORD& key, TShiftState shift) {
  if (TKeyEvent e = OnListBoxKeyUp) e(this, key, shift);
}
void TvxSkinCustomListBox::ListKeyPress(char32_t& key) {
  if (TKeyPressEvent e = OnListBoxKeyPress) e(this, key);
}
// The default passes every message on unchanged.
void TvxSkinCustomListBox::FilterListMessage(TMessage&, bool&) {}

void TvxSkinCustomListBox::SyncScrollPosition() {
  // Skipped during UpdateScrollBars, which sets the range itself, and when there is no vertical
  // bar.
  if (!list_ || !vScrollBar_ || inUpdateBars_) return;
  const TScrollInfo si = list_->ScrollInfo();
  if (vScrollBar_->Position() == si.nPos) return;
  // The bar only follows: no event, no new bar.
  vScrollBar_->SetRange(vScrollBar_->Min(), vScrollBar_->Max(), vScrollBar_->PageSize(), si.nPos);
}

void TvxSkinCustomListBox::SetBounds(int left, int top, int width, int height) {
  // Only a change of size moves the list and rechecks the bars; a move alone returns after the
  // base.
  const int oldW = width_, oldH = height_;
  TvxSkinCustomControl::SetBounds(left, top, width, height);
  if (HasState(csDestroying) || (oldW == width_ && oldH == height_)) return;
  LayoutList();
  UpdateScrollBars();
}

void TvxSkinCustomListBox::ListChanged(bool inPaint) {
  // Nothing is recomputed while the control is being destroyed.
  if (HasState(csDestroying)) return;
  // Bars are never created or freed inside the list's own painting.
  if (inPaint) {
    // The posted message reaches WndProc after the paint and recomputes the bars there; without a
    // window handle nothing is posted and the bars catch up at the next change.
    if (HandleAllocated()) PostMessage(Handle(), kListChangedMessage);
    return;
  }
  UpdateScrollBars();
}

// ---- skin --------------------------------------------------------------------------------------

void TvxSkinCustomListBox::ResolveSkinDef() {
  // The base sets defIndex_; a definition that is not a list box definition is treated as no skin
  // at all.
  TvxSkinCustomControl::ResolveSkinDef();
  if (defIndex_ == -1) return;
  const auto* d = dynamic_cast<const TvxDataSkinListBox*>(Definition());
  if (!d) {
    SetDefIndex(-1);
    return;
  }
  // Copies the definition's list box values into this object's own copy, so every itemrect, font
  // colour and button rectangle read later comes from the skin resolved here.
  static_cast<TvxListBoxValues&>(*this) = *d;
  // An empty state rectangle is the one of the state before it.
  if (activeitemrect.IsEmpty()) activeitemrect = itemrect;
  if (focusitemrect.IsEmpty()) focusitemrect = itemrect;
  if (downupbuttonrect.IsEmpty()) downupbuttonrect = activeupbuttonrect;
  if (downdownbuttonrect.IsEmpty()) downdownbuttonrect = activedownbuttonrect;
  if (downcheckbuttonrect.IsEmpty()) downcheckbuttonrect = activecheckbuttonrect;
}

void TvxSkinCustomListBox::SetSkinData(TvxSkinData* value) {
  TvxSkinCustomControl::SetSkinData(value);
  if (HasState(csDestroying)) return;
  if (!value || value->Empty) {
    // Not applied now: the bars and the list follow on the next change.
    SkinScrollBars();
  }
}

void TvxSkinCustomListBox::ChangeSkinData() {
  // Set while the skin changes so that the UpdateScrollBars calls caused by the height and layout
  // changes below skip measuring the horizontal extent; it is cleared before the final
  // UpdateScrollBars, which measures with the new fonts.
  inSkinChange_ = true;
  TvxSkinCustomControl::ChangeSkinData();
  if (HasState(csDestroying) || !list_) return;
  ResolveSkinDef();
  if (defIndex_ == -1) {
    // The plain look returns to the default item height and font.
    list_->SetItemHeight(std::max(1, defaultItemHeight_));
    font_.Assign(defaultFont_);
  } else if (useSkinItemHeight_) {
    list_->SetItemHeight(ItemHeight());
  }
  // The bars are skinned before the height for rows and the layout, which both read the bars'
  // thickness.
  SkinScrollBars();
  if (rowCount_ != 0) SetHeight(HeightForRows(rowCount_));
  LayoutList();
  inSkinChange_ = false;
  UpdateScrollBars();
  list_->Invalidate();
}

// Gives each bar its skin section: the main bar is vertical with rows and horizontal with columns,
// and then uses the horizontal section; in the plain look every name is empty.
void TvxSkinCustomListBox::SkinScrollBars() {
  ResolveSkinDef();
  const bool skinned = defIndex_ != -1;
  const bool columns = list_ && list_->Columns() >= 1;
  if (vScrollBar_) {
    vScrollBar_->SetKind(columns ? sbHorizontal : sbVertical);
    vScrollBar_->SetSkinDataName(!skinned ? std::string() : columns ? hscrollbarname : vscrollbarname);
    vScrollBar_->SetSkinData(skinData_);
    FitBarThickness(*vScrollBar_);
  }
  if (hScrollBar_) {
    // Cleared first, so a lone horizontal bar never keeps its both mode from an earlier state.
    hScrollBar_->SetBoth(false);
    if (!skinned) {
      hScrollBar_->SetSkinDataName("");
      hScrollBar_->SetBothSkinDataName("");
      // The both mode is only set when the main bar also exists; with columns there is no
      // horizontal extent bar, so both bars together are always a vertical main bar plus the
      // horizontal one.
      if (vScrollBar_) {
        hScrollBar_->SetBothMarkerWidth(kPlainBar);
        hScrollBar_->SetBoth(true);
      }
    } else if (vScrollBar_) {
      hScrollBar_->SetSkinDataName(bothhscrollbarname);
      hScrollBar_->SetBothSkinDataName(bothhscrollbarname);
      hScrollBar_->SetBoth(true);
    } else {
      hScrollBar_->SetSkinDataName(hscrollbarname);
    }
    hScrollBar_->SetSkinData(skinData_);
    FitBarThickness(*hScrollBar_);
  }
}

// ---- layout -------------------------------------------------------------------------------------

void TvxSkinCustomListBox::LayoutList() {
  if (!list_ || HasState(csDestroying)) return;
  // Read before the skin is resolved, as the control's current size.
  const int w = width_, h = height_;
  ResolveSkinDef();
  RefreshGeometry();
  const bool skinned = defIndex_ != -1;
  const bool columns = list_->Columns() >= 1;
  // The top margin of the plain look: the caption height in caption mode, else a 1-pixel border.
  const int ch = captionMode_ ? defaultCaptionHeight_ : 1;
  TRect a;
  if (skinned) {
    const TRect& cl = geo_.clientrect;
    // The skin's client rectangle grows with the control: a 100 x 100 skin with client {5, 20, 95,
    // 95} on a 200 x 150 control gives {5, 20, 195, 145}.
    a = {cl.Left, cl.Top, cl.Right + w - geo_.SkinWidth(), cl.Bottom + h - geo_.SkinHeight()};
  }
  // The horizontal extent's bar along the bottom.
  int hb = 0;
  // The horizontal extent bar exists only without columns; in the plain look it is 19 high at 20
  // from the bottom and the list stops 18 pixels higher, while a skinned bar keeps its own
  // thickness along the bottom of the client area.
  if (!columns && hScrollBar_ && hScrollBar_->Visible()) {
    if (!skinned) {
      hScrollBar_->SetBounds(1, h - 20, w - 2, kPlainBar);
      hb = 18;
    } else {
      const int bh = hScrollBar_->Height();
      hScrollBar_->SetBounds(a.Left, a.Bottom - bh, a.Width(), bh);
      hb = hScrollBar_->Height();
    }
  }
  TRect r;
  if (vScrollBar_ && vScrollBar_->Visible()) {
    if (!skinned) {
      if (!columns) {
        // Example: a plain 120 x 120 box without caption or horizontal bar puts the bar at (100,
        // 1), 19 wide and 118 high, and the list at {2, 2, 100, 118}.
        vScrollBar_->SetBounds(w - 20, ch, kPlainBar, h - ch - hb - 1);
        r = {2, ch + 1, vScrollBar_->Left(), h - hb - 2};
      } else {
        // With columns the main bar scrolls sideways and lies along the bottom, like the
        // horizontal extent bar.
        vScrollBar_->SetBounds(1, h - 20, w - 2, kPlainBar);
        r = {2, ch + 1, w - 2, vScrollBar_->Top()};
      }
    } else if (!columns) {
      const int bw = vScrollBar_->Width();
      vScrollBar_->SetBounds(a.Right - bw, a.Top, bw, a.Height() - hb);
      r = {a.Left, a.Top, a.Right - vScrollBar_->Width(), a.Bottom - hb};
    } else {
      const int bh = vScrollBar_->Height();
      vScrollBar_->SetBounds(a.Left, a.Bottom - bh, a.Width(), bh);
      r = {a.Left, a.Top, a.Right, a.Bottom - vScrollBar_->Height()};
    }
  } else {
    // Without a main bar the list fills the client area, less the horizontal bar's share.
    r = skinned ? a : TRect{2, ch + 1, w - 2, h - 2};
    r.Bottom -= hb;
  }
  // A control smaller than its frame gives an empty list rectangle rather than a negative one.
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  // Kept for DrawSkinImage, which sizes the cover over hidden caption buttons by the list's top.
  listRect_ = r;
  list_->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

// ---- scroll bars --------------------------------------------------------------------------------

TvxSkinScrollBar* TvxSkinCustomListBox::NewBar(TScrollBarKind kind) {
  // Each bar is owned and parented by the container; position and page start at 0 and the maximum
  // is kept, and the free notification lets Notification clear the pointer if the bar is freed
  // elsewhere.
  auto* bar = new TvxSkinScrollBar(this);
  bar->SetParent(this);
  bar->SetKind(kind);
  // Placed by LayoutList; a skinned bar takes its thickness from its section.
  bar->SetRange(0, bar->Max(), 0, 0);
  FreeNotification(bar);
  return bar;
}

void TvxSkinCustomListBox::FreeBar(TvxSkinScrollBar*& bar) {
  if (!bar) return;
  TvxSkinScrollBar* b = bar;
  // The member is cleared and OnChange detached before anything else, so nothing that runs while
  // the bar is hidden or freed can reach it or scroll the list through it.
  bar = nullptr;
  b->OnChange = nullptr;
  b->Hide();
  // Freed from its own handler (a drag that scrolled everything into view):
  // it goes when that call returns.
  b->Free();
}

// Measures with whatever font the canvas holds; UpdateScrollBars sets the item font on it first.
int TvxSkinCustomListBox::ItemTextWidth(int index, TCanvas& c) { return c.TextWidth(list_->Items().Get(index)); }

void TvxSkinCustomListBox::UpdateScrollBars() {
  if (!list_ || inUpdateBars_ || HasState(csDestroying)) return;
  // Laying out the list and setting ranges below send size messages and item notifications that
  // call back here; the flag turns those calls away.
  inUpdateBars_ = true;
  ResolveSkinDef();
  const bool skinned = defIndex_ != -1;
  const int cols = list_->Columns();
  const int count = list_->Items().Count();
  bool changed = false;
  // 1. The horizontal extent.
  if (cols < 1 && horizontalExtent_ && !inSkinChange_) {
    TBitmap measure;
    // A 1 x 1 bitmap only supplies a canvas to measure text on; nothing is drawn.
    measure.SetSize(1, 1);
    TCanvas& c = measure.Canvas();
    SetItemFont(c.Font());
    int widest = 0;
    for (int i = 0; i < count; ++i) widest = std::max(widest, ItemTextWidth(i, c));
    // The text's room: the plain look loses 4 pixels of margin, a skinned one the part of the item
    // picture outside its text rectangle, e.g. a 200-wide list with a 100-wide item and 90-wide
    // text area leaves 190.
    int available = skinned ? list_->Width() + itemtextrect.Width() - itemrect.Width() : list_->Width() - 4;
    if (TImageList* il = images_.get()) available -= il->Width() + 4;
    // Example: widest text 300 against 190 of room gives a bar over 0 to 300 with a page of 190;
    // its position is kept and passed to the list as the shift.
    if (available < widest) {
      if (!hScrollBar_) {
        hScrollBar_ = NewBar(sbHorizontal);
        hScrollBar_->OnChange = [this](TObject*) {
          if (list_ && hScrollBar_) list_->SetHorzOffset(hScrollBar_->Position());
        };
        changed = true;
      }
      hScrollBar_->SetRange(0, widest, std::max(1, available), hScrollBar_->Position());
      // Both changes are the width of "0" in the item font, at least 1; arrow keys and the wheel
      // use the small one.
      const int step = std::max(1, c.TextWidth("0"));
      hScrollBar_->SetSmallChange(step);
      hScrollBar_->SetLargeChange(step);
      list_->SetHorzOffset(hScrollBar_->Position());
    } else if (hScrollBar_) {
      list_->SetHorzOffset(0);
      FreeBar(hScrollBar_);
      changed = true;
    }
  } else if (hScrollBar_) {
    list_->SetHorzOffset(0);
    FreeBar(hScrollBar_);
    changed = true;
  }
  // 2. and 3. The main bar: rows, or columns.
  bool need = false;
  const TScrollInfo si = list_->ScrollInfo();
  const int rows = std::max(1, list_->ClientHeight() / std::max(1, list_->ItemHeight()));
  if (cols < 1) {
    // Rows need a bar when the list has a scroll range, its position lies within it and fewer rows
    // fit than there are items, unless the box is sized to exactly as many rows as items; e.g. 10
    // items of 16 in a 100-high list fit 6 rows, so a bar is made.
    if ((rowCount_ < 1 || rowCount_ != count) && si.nMin < si.nMax && si.nMax >= si.nPos && rows < count) need = true;
  } else if (si.nMin < si.nMax && si.nMax >= si.nPos && si.nMax >= cols && rows * cols < count) {
    need = true;
  }
  if (need) {
    const bool fresh = !vScrollBar_;
    if (fresh) {
      vScrollBar_ = NewBar(cols < 1 ? sbVertical : sbHorizontal);
      // The view follows the bar directly: positions are not cut to 16 bits.
      vScrollBar_->OnChange = [this](TObject*) {
        if (!list_ || !vScrollBar_) return;
        const int pos = vScrollBar_->Position();
        const int perStep = list_->Columns() >= 1 ? list_->RowsPerPage() : 1;
        list_->SetTopIndex(pos * perStep);
      };
      changed = true;
    }
    if (cols < 1) {
      // The page and the large change are both the visible rows, so clicking the track moves one
      // screenful.
      vScrollBar_->SetRange(si.nMin, si.nMax, rows, si.nPos);
      vScrollBar_->SetLargeChange(rows);
    } else {
      vScrollBar_->SetRange(si.nMin, si.nMax, cols, si.nPos);
    }
  } else if (vScrollBar_) {
    FreeBar(vScrollBar_);
    changed = true;
  }
  // Adding or removing a bar changes the list's size: bars are reskinned, the list is laid out
  // again and both windows repaint.
  if (changed) {
    SkinScrollBars();
    LayoutList();
    list_->Invalidate();
    Invalidate();
  }
  // Lowered and raised again so the second measurement, taken after the list's new size, only
  // updates ranges; it never creates or frees a bar, so the bars cannot appear and vanish in turn.
  inUpdateBars_ = false;
  // A new bar changed the list's size: its range is measured again once.
  if (changed && !HasState(csDestroying)) {
    inUpdateBars_ = true;
    const TScrollInfo s2 = list_->ScrollInfo();
    const int rows2 = std::max(1, list_->ClientHeight() / std::max(1, list_->ItemHeight()));
    if (vScrollBar_) {
      if (cols < 1) {
        vScrollBar_->SetRange(s2.nMin, s2.nMax, rows2, s2.nPos);
        vScrollBar_->SetLargeChange(rows2);
      } else {
        vScrollBar_->SetRange(s2.nMin, s2.nMax, cols, s2.nPos);
      }
    }
    inUpdateBars_ = false;
  }
}

// ---- painting the inner list -----------------------------------------------------------------

void TvxSkinCustomListBox::SetItemFont(TFont& f) {
  // The plain look uses the control font; a skinned one uses the skin's item font when UseSkinFont
  // allows it, else the default font; the charset always comes from SkinCharset.
  if (defIndex_ == -1) {
    f.Assign(font_);
  } else if (UseSkinFont()) {
    SetSkinFont(f, fontname, fontheight, fontstyle);
  } else {
    f.Assign(defaultFont_);
  }
  f.SetCharset(SkinCharset(skinData_, defaultFont_));
}

void TvxSkinCustomListBox::DrawListBackground(TCanvas& c, const TRect& r) {
  if (r.IsEmpty()) return;
  HDC dc = c.Handle();
  // The plain look, or a skin without a picture, fills with the window colour.
  if (defIndex_ == -1 || !geo_.SkinPicture) {
    FillSolidRect(dc, r, clWindow);
    return;
  }
  // The definition's client piece (at the skin rectangle's origin), tiled.
  const TRect piece = geo_.clientrect.Offset(geo_.skinrect.Left, geo_.skinrect.Top);
  const int pw = piece.Width(), ph = piece.Height();
  if (pw <= 0 || ph <= 0) {
    // A zero-sized client piece falls back to the skin's window colour.
    FillSolidRect(dc, r, skinData_->SkinColors.cwindow);
    return;
  }
  TvxBitmap p;
  PicturePiece(p, geo_.SkinPicture, piece);
  if (p.Empty()) return;
  // The clip is saved and restored so the tiling clip does not stay on the canvas after this call.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  // Tiles start at r's top-left corner; a 30 x 20 piece over a 100 x 50 area draws 4 by 3 tiles,
  // the last ones clipped.
  for (int y = r.Top; y < r.Bottom; y += ph)
    for (int x = r.Left; x < r.Right; x += pw) p.Draw(dc, x, y);
  RestoreDC(dc, saved);
}

void TvxSkinCustomListBox::PaintList(TCanvas& c) {
  if (!list_) return;
  ResolveSkinDef();
  RefreshGeometry();
  const TRect area = list_->ClientRect();
  const int count = list_->Items().Count();
  const bool focused = list_->Focused();
  const int index = list_->ItemIndex();
  // The selected state comes only from ItemIndex, with the focused state added while the list has
  // focus, or from the selection of a multi-select list; the disabled state follows the container.
  auto stateOf = [&](int i) {
    TOwnerDrawState st = 0;
    if (i == index) {
      st |= odSelected;
      if (focused) st |= odFocused;
    } else if (list_->MultiSelect() && list_->Selected(i)) {
      st |= odSelected;
    }
    if (!enabled_) st |= odDisabled;
    return st;
  };
  // Any Exception thrown while drawing, including from OnDrawItem, ends the paint without passing
  // it on.
  try {
    if (list_->Columns() < 1) {
      int bottom = area.Top;
      // Rows are drawn from the top index until one starts below the area; the background then
      // fills only what lies below the last row drawn.
      for (int i = list_->TopIndex(); i < count; ++i) {
        const TRect r = list_->ItemRect(i);
        if (r.Top >= area.Bottom) break;
        DrawItem(c, i, r, stateOf(i));
        bottom = r.Bottom;
      }
      DrawListBackground(c, {area.Left, bottom, area.Right, area.Bottom});
    } else {
      // With columns the whole background is drawn first; items that cross the bottom edge are
      // skipped rather than drawn cut off.
      DrawListBackground(c, area);
      for (int i = list_->TopIndex(); i < count; ++i) {
        const TRect r = list_->ItemRect(i);
        if (r.Left >= area.Right) break;
        if (r.Bottom > area.Bottom) continue;
        DrawItem(c, i, r, stateOf(i));
      }
    }
  } catch (const Exception&) {
  }
}

void TvxSkinCustomListBox::DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState st) {
  const int w = r.Width(), h = r.Height();
  if (w <= 0 || h <= 0) return;
  // Each item is drawn into a bitmap of its own size and copied to the list's canvas at the end,
  // which keeps partial drawing off the screen.
  TvxBitmap bmp(w, h);
  TCanvas& c = bmp.Canvas();
  const bool skinned = defIndex_ != -1 && geo_.SkinPicture;
  const bool sel = st & odSelected, foc = st & odFocused;
  const TvxBitmap* pic = geo_.SkinPicture;
  TRect text;
  TColor color;
  SetItemFont(c.Font());
  // Four looks: plain colours, a skin without item pictures using its window colours, a skin item
  // strip built across the width, or the whole item picture stretched to the item's size.
  if (!skinned) {
    FillSolidRect(bmp.DC(), bmp.BoundsRect(), sel ? clHighlight : clWindow);
    color = sel ? TColor(clHighlightText) : font_.Color();
    text = {2, 0, w - 2, h};
  } else if (itemrect.IsEmpty()) {
    // A skin without item pictures: its window colours.
    FillSolidRect(bmp.DC(), bmp.BoundsRect(), sel ? skinData_->SkinColors.chighlight : skinData_->SkinColors.cwindow);
    color = sel ? skinData_->SkinColors.chighlighttext : skinData_->SkinColors.cwindowtext;
    text = {2, 0, w - 2, h};
  } else if (useSkinItemHeight_) {
    TRect src = itemrect;
    bool stretch = geo_.stretcheffect;
    // Focused but not selected uses the normal picture and shows the focus by the rectangle drawn
    // below; a plain unselected item's strip is not stretched.
    if (foc && !sel) {
      src = itemrect;
    } else if (foc && sel) {
      src = focusitemrect;
    } else if (sel) {
      src = activeitemrect;
    } else {
      stretch = false;
    }
    TvxBitmap strip;
    // Builds an item-wide strip from the chosen picture with the definition's left and right
    // offsets.
    CreateHSkinImage(itemleftoffset, itemrightoffset, strip, stretch, w, src, *pic);
    FillSolidRect(bmp.DC(), bmp.BoundsRect(), skinData_->SkinColors.cwindow);
    if (!strip.Empty()) strip.DrawTo(bmp, 0, 0);
    // The text rectangle widens with the item: itemrect 100 wide with text {4, 0, 96, 18} in a
    // 250-wide item gives a right edge of 246.
    text = itemtextrect;
    text.Right += w - itemrect.Width();
    color = foc && sel ? focusfontcolor : sel ? activefontcolor : fontcolor;
  } else {
    // Here focus wins over selection when picking the picture and colour, unlike the strip look,
    // which needs both for the focus picture.
    const TRect src = foc ? focusitemrect : sel ? activeitemrect : itemrect;
    CreateStretchImage(bmp, *pic, src, itemtextrect.Inflate(-1, -1), true);
    text = {itemtextrect.Left, itemtextrect.Top, itemtextrect.Right + w - itemrect.Width(),
            itemtextrect.Bottom + h - itemrect.Height()};
    color = foc ? focusfontcolor : sel ? activefontcolor : fontcolor;
  }
  c.Font().SetColor(color);
  // In the strip look an item that is focused but not selected gets the skin's focus rectangle
  // before any handler draws on it.
  if (skinned && foc && !sel && useSkinItemHeight_ && !itemrect.IsEmpty()) DrawSkinFocusRect(c, bmp.BoundsRect());
  // An OnDrawItem handler replaces the default image and text drawing; it gets the item bitmap's
  // canvas with the font already set, the item's size, its text rectangle and state.
  if (OnDrawItem) {
    TvxDrawSkinItemEvent e = OnDrawItem;
    e(c, index, w, h, text, st);
  } else {
    if (skinned && foc && showfocus) DrawSkinFocusRect(c, bmp.BoundsRect());
    const int offset = list_->HorzOffset();
    TImageList* il = images_.get();
    // A non-negative imageIndex_ gives every item the same image; otherwise item i shows image i
    // when the list has one.
    const int image = imageIndex_ >= 0 ? imageIndex_ : index;
    TRect tr = text;
    if (il && image >= 0 && image < il->Count()) {
      il->Draw(c, tr.Left - offset, tr.Top + tr.Height() / 2 - il->Height() / 2, image, enabled_);
      // The text moves right past the image by its width plus 2.
      tr.Left += il->Width() + 2;
    }
    const std::string s = list_->Items().Get(index);
    c.Brush().SetStyle(bsClear);
    c.ApplyFont();
    // An empty item is measured as a space, so its text height is not 0.
    const TSize ext = c.TextExtent(s.empty() ? std::string(" ") : s);
    int y = tr.Top + tr.Height() / 2 - ext.cy / 2;
    // A font with an odd height, such as 13, moves the text up one pixel.
    if (std::abs(c.Font().Height()) % 2 == 1) --y;
    const std::vector<int> stops = TabStops();
    // Tab stops apply only in rows mode; the text is clipped to its rectangle and shifted by the
    // horizontal offset, with the tabs counted from the same shifted origin.
    if (!stops.empty() && list_->Columns() < 1) {
      HDC dc = c.Handle();
      const int saved = SaveDC(dc);
      IntersectClipRect(dc, tr.Left, tr.Top, tr.Right, tr.Bottom);
      const int x = tr.Left - offset + 2;
      TabbedTextOut(dc, x, y, s, stops, x);
      RestoreDC(dc, saved);
    } else {
      // TextRect clips to tr while drawing from the shifted x, so scrolled text is cut at the text
      // rectangle's left edge.
      c.TextRect(tr, tr.Left - offset + 2, y, s);
    }
    c.Brush().SetStyle(bsSolid);
  }
  // The plain look draws the standard dotted focus rectangle around the whole item.
  if (!skinned && foc) {
    c.Font().SetColor(clHighlightText);
    c.DrawFocusRect(bmp.BoundsRect());
  }
  bmp.Draw(canvas, r.Left, r.Top);
}

// ---- the container's face and caption -----------------------------------------------------

bool TvxSkinCustomListBox::CaptionButtonsShown() const {
  // The plain look always shows the buttons when caption mode and the buttons are on; a skin shows
  // them only if it has an up or a down button picture.
  if (!captionMode_ || !showCaptionButtons_) return false;
  if (defIndex_ == -1) return true;
  return !upbuttonrect.IsEmpty() || !downbuttonrect.IsEmpty();
}

void TvxSkinCustomListBox::LayoutCaption() {
  const int w = width_, h = height_;
  // Every button rectangle is reset, so buttons not placed below are empty and CaptionButtonAt
  // never hits them.
  for (TCaptionButton& b : buttons_) b.R = {};
  if (defIndex_ == -1) {
    // Buttons are a pixels wide, the caption height less 3 and at most 17; with w = 120 and a
    // caption 20 high they are up {101, 2, 118, 18}, down {84, 2, 101, 18}, check {67, 2, 84, 18},
    // leaving the text {3, 2, 66, 18}.
    const int a = std::min(defaultCaptionHeight_ - 3, 17);
    if (captionMode_ && showCaptionButtons_ && a > 0) {
      buttons_[kUpButton].R = {w - a - 2, 2, w - 2, a + 1};
      buttons_[kDownButton].R = {w - 2 * a - 2, 2, w - a - 2, a + 1};
      buttons_[kCheckButton].R = {w - 3 * a - 2, 2, w - 2 * a - 2, a + 1};
      captionRect_ = {3, 2, w - 3 * a - 3, defaultCaptionHeight_ - 2};
    } else {
      captionRect_ = {3, 2, w - 2, defaultCaptionHeight_ - 2};
    }
    return;
  }
  // Skin rectangles follow the control's growth past the skin's own size, dw wide and dh high.
  const int dw = w - geo_.SkinWidth(), dh = h - geo_.SkinHeight();
  captionRect_ = captionrect;
  if (captionRect_.Right >= geo_.righttoppoint.X) captionRect_.Right += dw;
  if (!CaptionButtonsShown()) {
    // Without buttons the caption text spans to the right edge, less the same margin it has on the
    // left.
    captionRect_.Right = w - captionrect.Left;
    return;
  }
  auto place = [&](const TRect& d) {
    if (d.IsEmpty()) return TRect{};
    TRect r = d;
    // A button below the skin's top corner point counts as part of the bottom edge and moves down
    // by dh; one past the right corner point of its edge moves right by dw, so up at left 80 with
    // the corner at 70 and dw 100 lands at 180.
    const bool down = r.Top >= geo_.lefttoppoint.Y;
    if (down) r = r.Offset(0, dh);
    const int edge = down ? geo_.rightbottompoint.X : geo_.righttoppoint.X;
    if (r.Left >= edge) r = r.Offset(dw, 0);
    return r;
  };
  buttons_[kUpButton].R = place(upbuttonrect);
  buttons_[kDownButton].R = place(downbuttonrect);
  buttons_[kCheckButton].R = place(checkbuttonrect);
}

void TvxSkinCustomListBox::DrawCaptionText(TCanvas& c, const TRect& r, bool skinned) {
  TFont& f = c.Font();
  if (skinned) {
    SetSkinFont(f, captionfontname, captionfontheight, captionfontstyle);
    f.SetColor(captionfontcolor);
  } else {
    f.Assign(defaultCaptionFont_);
  }
  f.SetCharset(SkinCharset(skinData_, defaultFont_));
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  // The block aligned is the text plus the glyph cell and spacing; e.g. 40 pixels of text centred
  // in {3, 2, 66, 18} starts at 3 + (63 - 40) / 2 = 14.
  const TSize ext = c.TextExtent(text_.empty() ? std::string(" ") : text_);
  const int cell = glyph_.Width() > 0 ? glyph_.Width() / numGlyphs_ : 0;
  const int block = (text_.empty() ? 0 : ext.cx) + (cell > 0 ? cell + spacing_ : 0);
  int x;
  int y;
  // The skinned look keeps a 2-pixel margin and centres in r; the plain one centres in the caption
  // height less 2.
  if (skinned) {
    x = r.Left + 2;
    if (alignment_ == taRightJustify) x = r.Right - block - 2;
    if (alignment_ == taCenter) x = r.Left + 2 + (r.Width() - block) / 2;
    y = r.Top + r.Height() / 2 - ext.cy / 2;
  } else {
    x = r.Left;
    if (alignment_ == taRightJustify) x = r.Right - block;
    if (alignment_ == taCenter) x = r.Left + (r.Width() - block) / 2;
    y = (defaultCaptionHeight_ - 2) / 2 - ext.cy / 2;
  }
  if (cell > 0) {
    DrawGlyph(c, x, r.Top + r.Height() / 2 - glyph_.Height() / 2 - (skinned ? 0 : 1),
              !enabled_ && numGlyphs_ == 2 ? 2 : 1, numGlyphs_, glyph_);
    x += cell + spacing_;
  }
  c.TextRect(r, x, y, text_);
  c.Brush().SetStyle(bsSolid);
}

void TvxSkinCustomListBox::DrawCaptionButtons(TCanvas& c, bool skinned) {
  // In the plain look a button is filled by its state and framed while the mouse is over it; the
  // check button gets a check mark and the others an arrow.
  if (!CaptionButtonsShown()) return;
  for (int i = 0; i < 3; ++i) {
    const TCaptionButton& b = buttons_[i];
    if (b.R.IsEmpty()) continue;
    if (!skinned) {
      c.Brush().SetStyle(bsSolid);
      c.Brush().SetColor(b.Down && b.MouseIn ? kPlainDownFill : b.MouseIn ? kPlainHotFill : clBtnFace);
      c.FillRect(b.R);
      if (b.MouseIn) {
        c.Brush().SetColor(kPlainFrame);
        c.FrameRect(b.R);
      }
      if (i == kCheckButton) {
        DrawCheckImage(c, b.R.Left + 4, b.R.Top + 4, clBlack);
      } else {
        DrawArrowImage(c, b.R, clBlack, i == kUpButton ? 3 : 4);
      }
      continue;
    }
    const TRect normal[3] = {upbuttonrect, downbuttonrect, checkbuttonrect};
    const TRect active[3] = {activeupbuttonrect, activedownbuttonrect, activecheckbuttonrect};
    const TRect down[3] = {downupbuttonrect, downdownbuttonrect, downcheckbuttonrect};
    // The normal picture is offset by the skin rectangle's origin; the hover and pressed pictures
    // are taken as they stand, and the pressed one only while the mouse is still over the pressed
    // button.
    TRect src = normal[i].Offset(geo_.skinrect.Left, geo_.skinrect.Top);
    if (b.Down && b.MouseIn && !down[i].IsEmpty()) {
      src = down[i];
    } else if (b.MouseIn && !active[i].IsEmpty()) {
      src = active[i];
    }
    TvxBitmap piece;
    PicturePiece(piece, geo_.SkinPicture, src);
    if (!piece.Empty()) piece.DrawRect(c.Handle(), b.R, piece.BoundsRect());
  }
}

void TvxSkinCustomListBox::DrawDefaultImage(TvxBitmap& bmp) {
  TCanvas& c = bmp.Canvas();
  const TRect r = bmp.BoundsRect();
  // The caption is drawn only in caption mode, with a shadow line at the caption's bottom
  // separating it from the list.
  FillPlainPart(c, r, false, false);
  LayoutCaption();
  if (!captionMode_) return;
  DrawCaptionText(c, captionRect_, false);
  c.Pen().SetColor(clBtnShadow);
  c.MoveTo(1, defaultCaptionHeight_ - 1);
  c.LineTo(bmp.Width() - 1, defaultCaptionHeight_ - 1);
  DrawCaptionButtons(c, false);
}

void TvxSkinCustomListBox::DrawSkinImage(TvxBitmap& bmp) {
  DrawSkinPart(bmp, geo_.SkinPicture, geo_.skinrect);
  LayoutCaption();
  TCanvas& c = bmp.Canvas();
  // When the skin has caption buttons but they are turned off, their place is covered: by the
  // skin's disabled-buttons picture moved by dw, or else by a slice of the top edge stretched up
  // to the up button's right and down to just above the list.
  if (captionMode_ && !showCaptionButtons_ && !upbuttonrect.IsEmpty()) {
    // The buttons' place is covered.
    const int dw = width_ - geo_.SkinWidth();
    if (!disabledbuttonsrect.IsEmpty()) {
      CopyPictureRect(bmp, buttonsarea.Left + dw, buttonsarea.Top, geo_.SkinPicture, disabledbuttonsrect);
    } else {
      const TRect src{geo_.skinrect.Left + geo_.lefttoppoint.X, geo_.skinrect.Top, geo_.skinrect.Left + geo_.righttoppoint.X,
                      geo_.skinrect.Top + std::max(1, std::min(geo_.lefttoppoint.Y, listRect_.Top - 1))};
      TRect up = upbuttonrect;
      if (up.Left >= geo_.righttoppoint.X) up = up.Offset(dw, 0);
      const TRect dst{geo_.NewLTPoint.X, 0, up.Right, std::max(1, listRect_.Top - 1)};
      StretchPictureRect(bmp, dst, geo_.SkinPicture, src);
    }
  }
  if (captionMode_ && !captionrect.IsEmpty()) DrawCaptionText(c, captionRect_, true);
  DrawCaptionButtons(c, true);
}

void TvxSkinCustomListBox::Paint() {
  // The button rectangles are laid out for the current size before the face is drawn.
  if (list_) LayoutCaption();
  TvxSkinCustomControl::Paint();
}

// ---- caption buttons ----------------------------------------------------------------------------

int TvxSkinCustomListBox::CaptionButtonAt(TPoint p) const {
  // Returns the button under p, or -1 when none is shown there.
  if (!CaptionButtonsShown()) return -1;
  for (int i = 0; i < 3; ++i)
    if (!buttons_[i].R.IsEmpty() && buttons_[i].R.Contains(p)) return i;
  return -1;
}

void TvxSkinCustomListBox::SetHotButton(int i) {
  // While a button is held only that button can be hot; moving off it clears the hot one.
  if (pressedButton_ != -1 && i != pressedButton_) i = -1;
  if (i == hotButton_) return;
  if (hotButton_ != -1) {
    buttons_[hotButton_].MouseIn = false;
    // Leaving the held button stops the auto-repeat; coming back restarts it at the repeat rate,
    // not the first delay.
    if (hotButton_ == pressedButton_ && repeatMode_ != 0) StopRepeat();
  }
  hotButton_ = i;
  if (i != -1) {
    buttons_[i].MouseIn = true;
    if (i == pressedButton_ && buttons_[i].Down && repeatMode_ != 0) StartRepeat(kRepeatRate);
  }
  Invalidate();
}

void TvxSkinCustomListBox::StartRepeat(UINT ms) {
  // The same timer id is used each time, so a new call replaces the running interval.
  if (HandleAllocated()) SetTimer(Handle(), kRepeatTimer, ms);
}

void TvxSkinCustomListBox::StopRepeat() {
  if (HandleAllocated()) KillTimer(Handle(), kRepeatTimer);
}

void TvxSkinCustomListBox::CaptionButtonAction(int i) {
  if (!list_) return;
  const int count = list_->Items().Count();
  const int index = list_->ItemIndex();
  if (i == kUpButton) {
    // Up and down move the selection by one and stop at the first and last item.
    if (index > 0) SetItemIndex(index - 1);
  } else if (i == kDownButton) {
    if (index < count - 1) SetItemIndex(index + 1);
  } else if (i == kCheckButton) {
    // The check button clicks the inner list.
    list_->Click();
  }
}

void TvxSkinCustomListBox::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  TvxSkinCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || HasState(csDestroying)) return;
  const int i = CaptionButtonAt({x, y});
  if (i == -1) return;
  pressedButton_ = i;
  hotButton_ = i;
  buttons_[i].MouseIn = true;
  buttons_[i].Down = true;
  Invalidate();
  // Pointers are used only to test which click handlers are set.
  const TNotifyEvent* events[3] = {&OnUpButtonClick, &OnDownButtonClick, &OnCheckButtonClick};
  // The up and down buttons repeat while held only if no click handler is set; the first tick
  // comes after kRepeatDelay.
  if (i != kCheckButton && !*events[i]) {
    repeatMode_ = i == kUpButton ? 1 : 2;
    firstTick_ = true;
    StartRepeat(kRepeatDelay);
  }
}

void TvxSkinCustomListBox::MouseMove(TShiftState shift, int x, int y) {
  SetHotButton(CaptionButtonAt({x, y}));
  TvxSkinCustomControl::MouseMove(shift, x, y);
}

void TvxSkinCustomListBox::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  const int i = pressedButton_;
  if (button == mbLeft && i != -1) {
    // Notes whether the handler below destroys the control, so the base MouseUp is not called on a
    // destroyed one.
    const TComponentCall call(this);
    // The click counts only when the button is released over the same button it was pressed on.
    const bool over = CaptionButtonAt({x, y}) == i;
    buttons_[i].Down = false;
    if (!over) buttons_[i].MouseIn = false;
    pressedButton_ = -1;
    if (repeatMode_ != 0) StopRepeat();
    repeatMode_ = 0;
    Invalidate();
    if (over) {
      const TNotifyEvent events[3] = {OnUpButtonClick, OnDownButtonClick, OnCheckButtonClick};
      if (events[i]) {
        events[i](this);
      } else {
        CaptionButtonAction(i);
      }
      if (!call.Alive()) return;
    }
  }
  TvxSkinCustomControl::MouseUp(button, shift, x, y);
}

void TvxSkinCustomListBox::CreateHandle() {
  TvxSkinCustomControl::CreateHandle();
  if (handle_ && list_) {
    // Once the window exists, the list is laid out again and the ListWindowCreated hook runs.
    LayoutList();
    ListWindowCreated();
  }
}

void TvxSkinCustomListBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_TIMER:
      if (m.WParam == kRepeatTimer) {
        // The first tick only switches from the delay to the repeat rate; later ticks move the
        // selection one step, and the timer keeps running at the ends until MouseUp stops it.
        if (firstTick_) {
          firstTick_ = false;
          StartRepeat(kRepeatRate);
        } else if (list_) {
          const int index = list_->ItemIndex();
          if (repeatMode_ == 1 && index >= 1) SetItemIndex(index - 1);
          if (repeatMode_ == 2 && index < list_->Items().Count() - 1) SetItemIndex(index + 1);
        }
        return;
      }
      break;
    case WM_SIZE:
      // The base handles the size first; the list and bars then follow the new size.
      TvxSkinCustomControl::WndProc(m);
      LayoutList();
      UpdateScrollBars();
      return;
    case kListChangedMessage:
      // Posted by ListChanged from inside a paint; the bars are recomputed here, after it.
      UpdateScrollBars();
      return;
    case CM_MOUSELEAVE:
      // Hover states are cleared when the mouse leaves, unless a button is held; MouseUp clears
      // that one.
      if (pressedButton_ == -1 && hotButton_ != -1) {
        for (TCaptionButton& b : buttons_) b.MouseIn = false;
        hotButton_ = -1;
        Invalidate();
      }
      break;
    case CM_TEXTCHANGED:
      if (captionMode_) Invalidate();
      break;
    case CM_ENABLEDCHANGED:
      // The inner list follows the container's enabled state.
      if (list_) list_->SetEnabled(enabled_);
      Invalidate();
      break;
    case WM_SETFOCUS:
      // The list takes the keys.
      if (list_ && list_->CanFocus()) {
        list_->SetFocus();
        return;
      }
      break;
    default: break;
  }
  TvxSkinCustomControl::WndProc(m);
}

}  // namespace vx
