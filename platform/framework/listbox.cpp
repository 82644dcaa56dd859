// TListBox and its item list.
#include <algorithm>

#include "platform/core/sysutils.h"
#include "platform/framework/forms.h"
#include "platform/framework/stdctrls.h"
#include "platform/framework/stdctrls_internal.h"
#include "platform/framework/view_common.h"
#include "platform/gfx/text.h"

namespace vx {

using namespace detail;

// ---- TListBoxStrings -------------------------------------------------------------------

std::string TListBoxStrings::Get(int i) const {
  CheckIndex(i, Count());
  return items_[size_t(i)].text;
}

void TListBoxStrings::Put(int i, const std::string& s) {
  CheckIndex(i, Count());
  // Changing or inserting at a given index would break the order of a sorted list; Add places the
  // item by the order instead.
  if (owner_->Sorted()) throw EListError("Operation not allowed on sorted list");
  items_[size_t(i)].text = s;
  owner_->ItemsChanged();
}

void TListBoxStrings::Insert(int i, const std::string& s) {
  CheckIndex(i, Count() + 1);
  if (owner_->Sorted()) throw EListError("Operation not allowed on sorted list");
  items_.insert(items_.begin() + i, Item{s});
  // The current item and the anchor move with their items: with itemIndex_ 3, inserting at 2 makes
  // it 4.
  if (owner_->itemIndex_ >= i) ++owner_->itemIndex_;
  if (owner_->anchor_ >= i) ++owner_->anchor_;
  owner_->ItemsChanged();
}

int TListBoxStrings::Add(const std::string& s) {
  int i = Count();
  if (owner_->Sorted()) {
    // upper_bound with the case-insensitive compare puts a new item after every equal one, so
    // equal texts stay in adding order; adding "b" to "a", "B", "c" gives index 2.
    i = int(std::upper_bound(items_.begin(), items_.end(), s,
                             [](const std::string& a, const Item& b) { return CompareText(a, b.text) < 0; }) -
            items_.begin());
  }
  items_.insert(items_.begin() + i, Item{s});
  if (owner_->itemIndex_ >= i) ++owner_->itemIndex_;
  if (owner_->anchor_ >= i) ++owner_->anchor_;
  owner_->ItemsChanged();
  return i;
}

void TListBoxStrings::Delete(int i) {
  CheckIndex(i, Count());
  items_.erase(items_.begin() + i);
  // The removed item's index becomes -1 and later ones shift down: itemIndex_ 5 after deleting
  // item 2 becomes 4.
  auto fix = [&](int& v) {
    if (v == i) v = -1;
    else if (v > i) --v;
  };
  fix(owner_->itemIndex_);
  fix(owner_->anchor_);
  owner_->ItemsChanged();
}

void TListBoxStrings::Clear() {
  items_.clear();
  owner_->itemIndex_ = -1;
  owner_->anchor_ = -1;
  // Emptying the list also resets the selection, the anchor and the scroll position.
  owner_->topIndex_ = 0;
  owner_->ItemsChanged();
}

void* TListBoxStrings::Objects(int i) const {
  CheckIndex(i, Count());
  return items_[size_t(i)].object;
}

void TListBoxStrings::SetObjects(int i, void* o) {
  CheckIndex(i, Count());
  // Unlike text changes, setting an object does not call ItemsChanged.
  items_[size_t(i)].object = o;
}

void TListBoxStrings::SetUpdateState(bool updating) {
  // A counter, so updates may nest; ItemsChanged is skipped while it is above 0 and runs once each
  // time an update ends.
  owner_->updating_ += updating ? 1 : -1;
  if (!updating) owner_->ItemsChanged();
}

// ---- TListBox ------------------------------------------------------------------------

TListBox::TListBox(TComponent* owner) : TCustomControl(owner) {
  width_ = 121;
  height_ = 97;
  tabStop_ = true;
  color_ = clWindow;
  controlStyle_ = csSetCaption | csDoubleClicks | csCaptureMouse | csOpaque;
}

void TListBox::ItemsChanged() {
  if (updating_ > 0) return;
  // Clamp keeps the top row on an existing item and at 0 for an empty list.
  topIndex_ = Clamp(topIndex_);
  if (topIndex_ < 0) topIndex_ = 0;
  Invalidate();
  if (OnItemsChange) {
    // The handler is copied before the call, so it may reassign OnItemsChange.
    TNotifyEvent e = OnItemsChange;
    e(this);
  }
}

void TListBox::SetShowScrollBar(bool v) {
  showScrollBar_ = v;
  // Re-clamping the top is needed because the scroll bar's height changes the rows of a page.
  SetTopIndex(topIndex_);  // the rows of a page may have changed
  Invalidate();
}

void TListBox::SetWheelScrollLines(int v) { wheelLines_ = std::max(1, v); }

// Returns an index in 0..Count()-1, and 0 for an empty list.
int TListBox::Clamp(int i) const { return std::clamp(i, 0, std::max(0, items_.Count() - 1)); }

void TListBox::SetStyle(TListBoxStyle s) {
  style_ = s;
  Invalidate();
}

int TListBox::ItemHeight() {
  // Owner-drawn styles use the set height, the standard style the font's height; never below 1, as
  // row counts and hit tests divide by it.
  if (style_ != lbStandard) return std::max(1, itemHeight_);
  MeasureDC dc(font_);
  TTextMetric tm;
  GetTextMetrics(dc.get(), &tm);
  return std::max(1, tm.tmHeight);
}

void TListBox::SetItemHeight(int h) {
  if (h <= 0) return;
  itemHeight_ = h;
  Invalidate();
}

void TListBox::SetMultiSelect(bool v) {
  multiSelect_ = v;
  if (!v) {
    // Leaving multi-select keeps only the current item selected.
    for (int i = 0; i < items_.Count(); ++i) items_.items_[size_t(i)].selected = i == itemIndex_;
  }
  Invalidate();
}

void TListBox::SetSorted(bool v) {
  if (sorted_ == v) return;
  sorted_ = v;
  if (v) {
    std::string cur = itemIndex_ >= 0 ? items_.Get(itemIndex_) : std::string();
    // A stable case-insensitive sort, after which the current item is found again by its first
    // exact text match; an empty current text ends with no current item, and the anchor follows
    // it.
    std::stable_sort(items_.items_.begin(), items_.items_.end(),
                     [](const auto& a, const auto& b) { return CompareText(a.text, b.text) < 0; });
    itemIndex_ = -1;
    for (int i = 0; i < items_.Count(); ++i)
      if (!cur.empty() && items_.items_[size_t(i)].text == cur && itemIndex_ < 0) itemIndex_ = i;
    anchor_ = itemIndex_;
  }
  Invalidate();
}

void TListBox::SetColumns(int n) {
  columns_ = std::max(0, n);
  topIndex_ = 0;
  Invalidate();
}

void TListBox::SetBorderVisible(bool v) {
  border_ = v;
  Invalidate();
}

TRect TListBox::ItemsArea() {
  TRect r = ClientRect();
  // The items lie inside the 2-pixel border, less a 16-pixel scroll bar along the bottom in column
  // layout or along the right otherwise.
  if (border_) r = r.Inflate(-2, -2);
  if (HasScrollBar()) {
    if (columns_ > 0) r.Bottom -= 16;
    else r.Right -= 16;
  }
  return r;
}

int TListBox::RowsPerPage() {
  TRect r = ClientRect();
  if (border_) r = r.Inflate(-2, -2);
  // Only the horizontal bar of the column layout takes height: 100 pixels with a border leave 96,
  // so 16-pixel items give 6 rows, or 5 with the bar.
  if (columns_ > 0 && HasScrollBar()) r.Bottom -= 16;
  return std::max(1, r.Height() / ItemHeight());
}

bool TListBox::HasScrollBar() {
  if (!showScrollBar_) return false;
  TRect r = ClientRect();
  if (border_) r = r.Inflate(-2, -2);
  // Rows are counted on the full height here, without the bar, since RowsPerPage itself asks
  // HasScrollBar.
  const int rows = std::max(1, r.Height() / ItemHeight());
  if (columns_ > 0) return items_.Count() > rows * columns_;
  return items_.Count() > rows;
}

TScrollInfo TListBox::ScrollInfo() {
  TScrollInfo si;
  const int rows = RowsPerPage();
  if (columns_ > 0) {
    // In column layout the bar scrolls by columns: 25 items at 5 rows make 5 columns, so nMax is 4
    // with a page of columns_.
    const int cols = (items_.Count() + rows - 1) / rows;
    si.nMax = std::max(0, cols - 1);
    si.nPage = columns_;
    si.nPos = topIndex_ / rows;
  } else {
    si.nMax = std::max(0, items_.Count() - 1);
    si.nPage = rows;
    si.nPos = topIndex_;
  }
  return si;
}

void TListBox::SetTopIndex(int i) {
  const int rows = RowsPerPage();
  int maxTop;
  if (columns_ > 0) {
    const int cols = (items_.Count() + rows - 1) / rows;
    // In column layout the top snaps to a column start and stops where the last columns fill the
    // page: 25 items, 5 rows, 2 columns give maxTop 15, and 12 snaps to 10.
    maxTop = std::max(0, cols - columns_) * rows;
    i = (std::max(0, i) / rows) * rows;
  } else {
    maxTop = std::max(0, items_.Count() - rows);
  }
  i = std::clamp(i, 0, maxTop);
  if (i == topIndex_) return;
  topIndex_ = i;
  Invalidate();
}

void TListBox::EnsureVisible(int i) {
  if (i < 0) return;
  const int rows = RowsPerPage();
  if (columns_ > 0) {
    // Scrolls only as far as needed to bring the item's column or row to the nearest edge of the
    // page.
    const int col = i / rows, top = topIndex_ / rows;
    if (col < top) SetTopIndex(col * rows);
    else if (col >= top + columns_) SetTopIndex((col - columns_ + 1) * rows);
  } else {
    if (i < topIndex_) SetTopIndex(i);
    else if (i >= topIndex_ + rows) SetTopIndex(i - rows + 1);
  }
}

TRect TListBox::ItemRect(int i) {
  TRect area = ItemsArea();
  const int ih = ItemHeight();
  if (columns_ > 0) {
    const int rows = RowsPerPage();
    const int cw = std::max(1, area.Width() / columns_);
    const int rel = i - topIndex_;
    // Items before the top get a negative column by rounding down: with 5 rows, rel -1 gives
    // column -1, row 4.
    const int col = rel >= 0 ? rel / rows : -((-rel + rows - 1) / rows);
    const int row = rel - col * rows;
    return Bounds(area.Left + col * cw, area.Top + row * ih, cw, ih);
  }
  return Bounds(area.Left, area.Top + (i - topIndex_) * ih, area.Width(), ih);
}

int TListBox::ItemAtPos(TPoint p, bool existing) {
  TRect area = ItemsArea();
  const int ih = ItemHeight();
  int index;
  if (columns_ > 0) {
    const int rows = RowsPerPage();
    const int cw = std::max(1, area.Width() / columns_);
    // A point left of, above or below the columns gives no item, or the top item when any index is
    // wanted.
    if (p.X < area.Left || p.Y < area.Top || p.Y >= area.Top + rows * ih) return existing ? -1 : Clamp(topIndex_);
    index = topIndex_ + ((p.X - area.Left) / cw) * rows + (p.Y - area.Top) / ih;
  } else {
    if (p.Y < area.Top) return existing ? -1 : (items_.Count() ? topIndex_ : 0);
    index = topIndex_ + (p.Y - area.Top) / ih;
  }
  if (existing) {
    if (!area.Contains(p) || index < 0 || index >= items_.Count()) return -1;
    return index;
  }
  // When any index is wanted it may be Count(), one past the last item.
  return std::clamp(index, 0, items_.Count());
}

void TListBox::SetItemIndex(int i) {
  // Any out-of-range index means no current item; otherwise only that item stays selected and is
  // scrolled into view.
  if (i < -1 || i >= items_.Count()) i = -1;
  for (auto& it : items_.items_) it.selected = false;
  itemIndex_ = i;
  anchor_ = i;
  if (i >= 0) {
    items_.items_[size_t(i)].selected = true;
    EnsureVisible(i);
  }
  Invalidate();
}

bool TListBox::Selected(int i) const {
  // Unlike SetItemIndex, an out-of-range index throws here.
  if (i < 0 || i >= items_.Count()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
  return items_.items_[size_t(i)].selected;
}

void TListBox::SetSelected(int i, bool v) {
  if (i < 0 || i >= items_.Count()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
  // In single-select the selection is the current item, so deselecting another item changes
  // nothing.
  if (!multiSelect_) {
    if (v) SetItemIndex(i);
    else if (i == itemIndex_) SetItemIndex(-1);
    return;
  }
  items_.items_[size_t(i)].selected = v;
  Invalidate();
}

int TListBox::SelCount() const {
  // -1 marks single-select, where there is no count to give.
  if (!multiSelect_) return -1;
  return int(std::count_if(items_.items_.begin(), items_.items_.end(), [](const auto& it) { return it.selected; }));
}

void TListBox::ClearSelection() {
  for (auto& it : items_.items_) it.selected = false;
  if (!multiSelect_) itemIndex_ = -1;
  Invalidate();
}

void TListBox::SelectAll() {
  if (!multiSelect_) return;
  for (auto& it : items_.items_) it.selected = true;
  Invalidate();
}

void TListBox::SelectRange(int a, int b, bool clearOthers) {
  // The range is inclusive and may be given in either order; the caller repaints.
  if (a > b) std::swap(a, b);
  for (int i = 0; i < items_.Count(); ++i) {
    bool in = i >= a && i <= b;
    if (in) items_.items_[size_t(i)].selected = true;
    else if (clearOthers) items_.items_[size_t(i)].selected = false;
  }
}

// Moves the focused item with the keyboard and updates the selection by the
// selection mode; fires OnClick when the selection changed.
void TListBox::MoveCaret(int to, TShiftState shift) {
  if (items_.Count() == 0) return;
  to = Clamp(to);
  std::vector<bool> before;
  // The selection is copied so OnClick fires only when a flag really changed.
  for (auto& it : items_.items_) before.push_back(it.selected);
  if (!multiSelect_) {
    for (auto& it : items_.items_) it.selected = false;
    items_.items_[size_t(to)].selected = true;
    anchor_ = to;
  } else if (extendedSelect_) {
    // Shift extends from the anchor (the current item if none), a plain key selects just the new
    // item, Ctrl moves only the caret, and simple multi-select keeps the selection as it is.
    if (shift & ssShift) {
      if (anchor_ < 0) anchor_ = itemIndex_ >= 0 ? itemIndex_ : to;
      SelectRange(anchor_, to, true);
    } else if (!(shift & ssCtrl)) {
      for (auto& it : items_.items_) it.selected = false;
      items_.items_[size_t(to)].selected = true;
      anchor_ = to;
    }
  }
  itemIndex_ = to;
  EnsureVisible(to);
  Invalidate();
  bool changed = false;
  for (size_t i = 0; i < before.size(); ++i) changed |= before[i] != items_.items_[i].selected;
  if (changed) Click();
}

void TListBox::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (key == 0 || items_.Count() == 0) return;
  const int rows = RowsPerPage();
  const int page = columns_ > 0 ? rows * columns_ : rows;
  const int cur = itemIndex_ < 0 ? -1 : itemIndex_;
  int to = cur;
  switch (key) {
    // With no current item, Up starts at the first item; Left and Right jump a whole column in
    // column layout.
    case VK_UP: to = cur < 0 ? 0 : cur - 1; break;
    case VK_DOWN: to = cur + 1; break;
    case VK_LEFT: to = columns_ > 0 ? cur - rows : cur - 1; break;
    case VK_RIGHT: to = columns_ > 0 ? cur + rows : cur + 1; break;
    // A page move goes page-1 items so one stays in view: 10 rows and item 25 give 34 for Page
    // Down; a negative target is raised to 0 here and a large one is clamped in MoveCaret.
    case VK_PRIOR: to = cur - (page > 1 ? page - 1 : 1); break;
    case VK_NEXT: to = cur < 0 ? page - 1 : cur + (page > 1 ? page - 1 : 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = items_.Count() - 1; break;
    case VK_SPACE:
      // Space toggles the current item in simple multi-select, and in extended mode only with
      // Ctrl.
      if (multiSelect_ && cur >= 0 && (!extendedSelect_ || (shift & ssCtrl))) {
        items_.items_[size_t(cur)].selected = !items_.items_[size_t(cur)].selected;
        anchor_ = cur;
        Invalidate();
        Click();
      }
      key = 0;
      return;
    default:
      return;
  }
  key = 0;
  MoveCaret(std::max(0, to), shift);
}

void TListBox::MouseDown(TMouseBtn b, TShiftState s, int x, int y) {
  // Any click takes the focus; a click on the scroll bar scrolls and leaves the selection alone.
  if (CanFocus() && !Focused()) SetFocus();
  if (b == mbLeft && HasScrollBar() && ScrollBarRect().Contains({x, y})) {
    ClickScrollBar({x, y});
    TCustomControl::MouseDown(b, s, x, y);
    return;
  }
  if (b == mbLeft) {
    int i = ItemAtPos({x, y}, true);
    if (i >= 0) {
      std::vector<bool> before;
      for (auto& it : items_.items_) before.push_back(it.selected);
      if (!multiSelect_) {
        for (auto& it : items_.items_) it.selected = false;
        items_.items_[size_t(i)].selected = true;
        anchor_ = i;
      } else if (!extendedSelect_) {
        items_.items_[size_t(i)].selected = !items_.items_[size_t(i)].selected;
        anchor_ = i;
      } else if (s & ssShift) {
        if (anchor_ < 0) anchor_ = i;
        SelectRange(anchor_, i, !(s & ssCtrl));
      } else if (s & ssCtrl) {
        items_.items_[size_t(i)].selected = !items_.items_[size_t(i)].selected;
        anchor_ = i;
      } else {
        for (auto& it : items_.items_) it.selected = false;
        items_.items_[size_t(i)].selected = true;
        anchor_ = i;
      }
      itemIndex_ = i;
      // Dragging moves the selection only in single or extended mode; with Ctrl held at the press,
      // a drag moves just the caret.
      tracking_ = !multiSelect_ || extendedSelect_;
      trackCtrl_ = (s & ssCtrl) != 0;
      Invalidate();
      bool changed = false;
      for (size_t k = 0; k < before.size(); ++k) changed |= before[k] != items_.items_[k].selected;
      if (changed) Click();
    }
  }
  TCustomControl::MouseDown(b, s, x, y);
}

void TListBox::MouseMove(TShiftState s, int x, int y) {
  if (tracking_ && MouseCapture() && items_.Count() > 0) {
    TRect area = ItemsArea();
    int i;
    // Dragging above or below the rows picks the neighbor beyond the page, so EnsureVisible
    // scrolls one row at a time.
    if (columns_ == 0 && y < area.Top) i = std::max(0, topIndex_ - 1);
    else if (columns_ == 0 && y >= area.Bottom) i = std::min(items_.Count() - 1, topIndex_ + RowsPerPage());
    else i = Clamp(ItemAtPos({x, y}, false));
    if (i != itemIndex_) {
      std::vector<bool> before;
      for (auto& it : items_.items_) before.push_back(it.selected);
      if (!multiSelect_) {
        for (auto& it : items_.items_) it.selected = false;
        items_.items_[size_t(i)].selected = true;
        anchor_ = i;
      } else if (!trackCtrl_) {
        SelectRange(anchor_ < 0 ? i : anchor_, i, true);
      }
      itemIndex_ = i;
      EnsureVisible(i);
      Invalidate();
      bool changed = false;
      for (size_t k = 0; k < before.size(); ++k) changed |= before[k] != items_.items_[k].selected;
      if (changed) Click();
    }
  }
  TCustomControl::MouseMove(s, x, y);
}

void TListBox::MouseUp(TMouseBtn b, TShiftState s, int x, int y) {
  if (b == mbLeft) tracking_ = false;
  TCustomControl::MouseUp(b, s, x, y);
}

bool TListBox::DoMouseWheel(TShiftState shift, int delta, TPoint p) {
  if (TCustomControl::DoMouseWheel(shift, delta, p)) return true;
  // At least one step per message, whatever fraction of a notch it carries.
  int notches = delta / 120;
  if (notches == 0 && delta != 0) notches = delta > 0 ? 1 : -1;
  const int steps = notches * wheelLines_;
  if (columns_ > 0) SetTopIndex(topIndex_ - steps * RowsPerPage());
  else SetTopIndex(topIndex_ - steps);
  return true;
}

// WM_VSCROLL (one column) and WM_HSCROLL (columns): lines, pages, the ends and
// a thumb position, in rows or in columns. The position of a message is 16
// bits wide; longer lists are scrolled with SetTopIndex.
void TListBox::ScrollMessage(TMessage& m) {
  const int rows = RowsPerPage();
  const bool cols = columns_ > 0;
  const int unit = cols ? rows : 1;         // items per scroll step
  const int page = cols ? columns_ : rows;  // steps per page
  const int pos = topIndex_ / unit;
  int to = pos;
  switch (LOWORD(m.WParam)) {
    case SB_LINEUP: to = pos - 1; break;
    case SB_LINEDOWN: to = pos + 1; break;
    case SB_PAGEUP: to = pos - std::max(1, page); break;
    case SB_PAGEDOWN: to = pos + std::max(1, page); break;
    case SB_THUMBPOSITION:
    // The thumb position is only 16 bits, counted in scroll steps.
    case SB_THUMBTRACK: to = HIWORD(m.WParam); break;
    case SB_TOP: to = 0; break;
    // Count() overshoots on purpose; SetTopIndex clamps it to the last page.
    case SB_BOTTOM: to = items_.Count(); break;
    default: break;
  }
  SetTopIndex(std::max(0, to) * unit);
  m.Result = 0;
}

TRect TListBox::ScrollBarRect() {
  TRect r = ClientRect();
  if (border_) r = r.Inflate(-2, -2);
  if (columns_ > 0) return {r.Left, r.Bottom - 16, r.Right, r.Bottom};
  return {r.Right - 16, r.Top, r.Right, r.Bottom};
}

void TListBox::ClickScrollBar(TPoint p) {
  TRect sb = ScrollBarRect();
  const int rows = RowsPerPage();
  if (columns_ > 0) {
    // The 16-pixel ends act as arrows and step one row or column; between them a click pages
    // toward the half of the bar it falls in, judged by the bar's midpoint rather than the thumb.
    if (p.X < sb.Left + 16) SetTopIndex(topIndex_ - rows);
    else if (p.X >= sb.Right - 16) SetTopIndex(topIndex_ + rows);
    else SetTopIndex(topIndex_ + (p.X < (sb.Left + sb.Right) / 2 ? -columns_ : columns_) * rows);
  } else {
    if (p.Y < sb.Top + 16) SetTopIndex(topIndex_ - 1);
    else if (p.Y >= sb.Bottom - 16) SetTopIndex(topIndex_ + 1);
    else SetTopIndex(topIndex_ + (p.Y < (sb.Top + sb.Bottom) / 2 ? -rows : rows));
  }
}

void TListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  TCanvas& c = canvas_;
  // Only owner-drawn styles with a handler leave the item to the handler.
  if (style_ != lbStandard && OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  const bool sel = state & odSelected;
  c.Brush().SetColor(sel ? clHighlight : color_);
  c.FillRect(rect);
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  SetTextColor(c.Handle(), !enabled_ ? clGrayText : sel ? clHighlightText : font_.Color());
  TRect tr{rect.Left + 2, rect.Top, rect.Right, rect.Bottom};
  DrawText(c.Handle(), items_.Get(index), tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  c.Brush().SetStyle(bsSolid);
}

void TListBox::Paint() {
  TCanvas& c = canvas_;
  TRect client = ClientRect();
  c.Brush().SetColor(color_);
  c.FillRect(client);
  if (border_) DrawSunkenFrame(c, client);
  TRect area = ItemsArea();
  int saved = SaveDC(c.Handle());
  // Clipping keeps partly visible rows off the border and the scroll bar.
  IntersectClipRect(c.Handle(), area.Left, area.Top, area.Right, area.Bottom);
  const bool focused = Focused();
  for (int i = topIndex_; i < items_.Count(); ++i) {
    TRect r = ItemRect(i);
    // A single column ends at the first row below the area; column layout goes on through every
    // item, skipping the ones off the page.
    if (r.Top >= area.Bottom || r.Left >= area.Right) {
      if (columns_ == 0) break;
      continue;
    }
    TOwnerDrawState st = 0;
    if (items_.items_[size_t(i)].selected) st |= odSelected;
    if (focused && i == itemIndex_) st |= odFocused;
    if (!enabled_) st |= odDisabled;
    DrawItem(i, r, st);
    // The focus rectangle is left to the handler when one draws items.
    if ((st & odFocused) && !OnDrawItem) c.DrawFocusRect(r);
  }
  RestoreDC(c.Handle(), saved);
  if (HasScrollBar()) DrawPlainScrollBar(c, ScrollBarRect(), columns_ == 0, ScrollInfo());
}

void TListBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // The list box takes arrow keys and characters instead of leaving them to dialog navigation.
      m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
      Invalidate();
      break;
    case WM_SIZE:
      TCustomControl::WndProc(m);
      // A new size changes the rows of a page, so the top is clamped again.
      SetTopIndex(topIndex_);
      return;
    case WM_VSCROLL:
      // Each scroll message is handled only in the layout whose bar it belongs to; otherwise it
      // goes to the base class.
      if (columns_ == 0) {
        ScrollMessage(m);
        return;
      }
      break;
    case WM_HSCROLL:
      if (columns_ > 0) {
        ScrollMessage(m);
        return;
      }
      break;
    default:
      break;
  }
  TCustomControl::WndProc(m);
}

}  // namespace vx
