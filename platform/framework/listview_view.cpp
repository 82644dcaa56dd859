// TListView as a view: geometry, scrolling, input, painting, messages and its
// dump lines. The items and columns are in listview.cpp.
#include "platform/framework/listview.h"
#include "platform/framework/listview_internal.h"

#include <algorithm>
#include <numeric>

#include "platform/core/sysutils.h"
#include "platform/framework/describe.h"
#include "platform/framework/header.h"
#include "platform/framework/stdctrls.h"
#include "platform/framework/stdctrls_internal.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/text.h"

namespace vx {

using namespace detail;
using namespace listview_detail;

// ---- geometry ---------------------------------------------------------------------------

int TListView::ItemHeight() {
  // The line height is cached in impl_->lineHeight, and -1 means measure again; CM_FONTCHANGED
  // sets it back to -1. The floor of 1 keeps every later division by ItemHeight away from zero.
  if (impl_->lineHeight < 0) {
    MeasureDC dc(font_);
    TTextMetric tm;
    GetTextMetrics(dc.get(), &tm);
    impl_->lineHeight = std::max(1, tm.tmHeight);
  }
  const int lh = impl_->lineHeight;
  // An icon cell is the large image height (32 without a large image list), plus 8 px of padding,
  // plus room for two text lines. For example, 32-px icons and a 16-px font give 32 + 8 + 32 = 72.
  if (viewStyle_ == vsIcon) return (largeImages_ ? largeImages_->Height() : kDefaultLargeIcon) + 8 + 2 * lh;
  // Other styles take the tallest of the font line, the small image and a 14-px check box, then
  // add 2 px. For example, a 13-px font with 16-px images gives 18.
  int h = lh;
  if (smallImages_) h = std::max(h, smallImages_->Height());
  if (checkBoxes_) h = std::max(h, 14);
  return h + 2;
}

int TListView::ListColumnWidth() {
  // A non-negative impl_->listWidth is a cached result; a negative one makes it measure again over
  // the captions.
  if (impl_->listWidth >= 0) return impl_->listWidth;
  MeasureDC dc(font_);
  int w = 0;
  // The widest caption of every item, not only the visible ones, is used, so all list columns
  // share one width.
  for (const auto& it : impl_->items) w = std::max(w, TextWidthOf(dc.get(), it.caption));
  // The width adds 12 px of padding, the small image plus a 2-px gap, and the check strip. For
  // example, a 60-px caption with 16-px images and check boxes gives 60 + 12 + 18 + 16 = 106.
  w += 12 + (smallImages_ ? smallImages_->Width() + 2 : 0) + (checkBoxes_ ? kCheckWidth : 0);
  impl_->listWidth = w;
  return w;
}

int TListView::ItemWidth() {
  switch (viewStyle_) {
    // An icon cell is at least 76 px wide, or the large image width plus 20 when that is wider.
    case vsIcon: return std::max(76, (largeImages_ ? largeImages_->Width() : kDefaultLargeIcon) + 20);
    case vsReport: return header_->TotalWidth();
    default: return ListColumnWidth();
  }
}

// The client area inside the border and below the header.
static TRect BaseArea(TListView* v, bool border) {
  TRect r = v->ClientRect();
  // The 2-px inset leaves room for the sunken frame that Paint draws when border_ is set.
  if (border) r = r.Inflate(-2, -2);
  r.Top += v->HeaderHeight();
  return r;
}

bool TListView::HasVScroll() {
  // List view never shows a vertical bar: it pages sideways by columns.
  if (!showScrollBars_ || viewStyle_ == vsList) return false;
  const TRect r = BaseArea(this, border_);
  // In report view the bar shows when there are more items than whole rows fit, counting at least
  // one row.
  if (viewStyle_ == vsReport) return ItemCount() > std::max(1, r.Height() / ItemHeight());
  return ContentHeight() > r.Height();
}

bool TListView::HasHScroll() {
  if (!showScrollBars_) return false;
  TRect r = BaseArea(this, border_);
  // The horizontal test asks HasVScroll first, so it sees the width left beside a vertical bar.
  // HasVScroll never asks HasHScroll, so the two do not recurse.
  if (HasVScroll()) r.Right -= kPlainScrollBarSize;
  if (viewStyle_ == vsList) {
    // In list view the horizontal bar is the only bar, so its height is reserved before counting
    // rows. For example, 200 px high, 18-px items and 16-px bars give (200-16)/18 = 10 rows.
    const int rows = std::max(1, (r.Height() - kPlainScrollBarSize) / ItemHeight());
    return ItemCount() > std::max(1, r.Width() / ItemWidth()) * rows;
  }
  if (viewStyle_ == vsReport) return header_->TotalWidth() > r.Width();
  return false;  // icon views wrap to the width
}

TRect TListView::ItemsArea() {
  TRect r = BaseArea(this, border_);
  // Both bars' strips come off the base area, so every item position is measured inside the
  // remaining rectangle.
  if (HasVScroll()) r.Right -= kPlainScrollBarSize;
  if (HasHScroll()) r.Bottom -= kPlainScrollBarSize;
  return r;
}

TRect TListView::VScrollRect() {
  const TRect a = ItemsArea();
  // The vertical bar is the strip just right of the items area, at the same height.
  return {a.Right, a.Top, a.Right + kPlainScrollBarSize, a.Bottom};
}

TRect TListView::HScrollRect() {
  const TRect a = ItemsArea();
  return {a.Left, a.Bottom, a.Right, a.Bottom + kPlainScrollBarSize};
}

int TListView::Columns() {
  const TRect a = ItemsArea();
  // In list view this returns how many items fit down one column, not a column count.
  if (viewStyle_ == vsList) return std::max(1, a.Height() / ItemHeight());
  return std::max(1, a.Width() / ItemWidth());
}

int TListView::ContentHeight() {
  if (viewStyle_ == vsReport) return ItemCount() * ItemHeight();
  // List view has no vertical extent, so HasVScroll and the icon scroll range never see one.
  if (viewStyle_ == vsList) return 0;
  TRect r = BaseArea(this, border_);
  // Icon views assume a vertical bar when counting columns. This keeps the result independent of
  // HasVScroll, which calls this method.
  const int cols = std::max(1, (r.Width() - kPlainScrollBarSize) / ItemWidth());
  // The row count is rounded up and multiplied by the item height. For example, 25 items in 4
  // columns make 7 rows.
  return (ItemCount() + cols - 1) / cols * ItemHeight();
}

int TListView::VisibleRowCount() { return std::max(1, ItemsArea().Height() / ItemHeight()); }

int TListView::ItemsPerPage() {
  // List view shows rows per column times the whole columns that fit across.
  if (viewStyle_ == vsList) return VisibleRowCount() * std::max(1, ItemsArea().Width() / ItemWidth());
  if (viewStyle_ == vsReport) return VisibleRowCount();
  // Icon views show columns times the whole rows that fit down.
  return Columns() * std::max(1, ItemsArea().Height() / ItemHeight());
}

int TListView::TopIndex() {
  // topRow_ is a row in report view and a column in list view. Icon views use the pixel offset
  // scrollY_ instead.
  if (viewStyle_ == vsReport) return topRow_;
  if (viewStyle_ == vsList) return topRow_ * VisibleRowCount();
  // For example, scrollY_ 150 with 72-px rows and 4 columns gives 150/72 = 2 rows, so the index is
  // 8.
  return scrollY_ / ItemHeight() * Columns();
}

TRect TListView::ItemRect(int i, TDisplayCode code) {
  const TRect a = ItemsArea();
  const int ih = ItemHeight();
  TRect b;
  switch (viewStyle_) {
    case vsReport: {
      // A report row spans all header sections, or the whole area when there are no columns.
      const int w = ColumnCount() > 0 ? header_->TotalWidth() : a.Width();
      b = Bounds(a.Left - scrollX_, a.Top + (i - topRow_) * ih, w, ih);
      break;
    }
    case vsList: {
      const int rows = VisibleRowCount(), cw = ItemWidth();
      // List items fill each column top to bottom. For example, with 10 rows, item 23 sits in
      // column 2, row 3, shifted left by topRow_ columns.
      b = Bounds(a.Left + (i / rows - topRow_) * cw, a.Top + (i % rows) * ih, cw, ih);
      break;
    }
    default: {
      const int cols = Columns(), cw = ItemWidth();
      // Icon views fill each row left to right and shift by both pixel offsets.
      b = Bounds(a.Left + (i % cols) * cw - scrollX_, a.Top + (i / cols) * ih - scrollY_, cw, ih);
      break;
    }
  }
  if (code == drBounds) return b;
  if (viewStyle_ == vsIcon) {
    const int iw = largeImages_ ? largeImages_->Width() : kDefaultLargeIcon;
    const int ihgt = largeImages_ ? largeImages_->Height() : kDefaultLargeIcon;
    // The icon is centred across the cell, 2 px below its top.
    const TRect icon = Bounds(b.Left + (b.Width() - iw) / 2, b.Top + 2, iw, ihgt);
    if (code == drIcon) return icon;
    const TRect label{b.Left + 1, icon.Bottom + 2, b.Right - 1, b.Bottom - 2};
    // The label starts 2 px under the icon. The selection bounds run from the icon's top to the
    // label's bottom, across the label's width.
    return code == drLabel ? label : TRect{label.Left, icon.Top, label.Right, label.Bottom};
  }
  // In the other styles, the check strip comes first, then the small image slot, which is zero
  // wide without images, then the label.
  int x = b.Left + (checkBoxes_ ? kCheckWidth : 0);
  const int sw = smallImages_ ? smallImages_->Width() + 2 : 0;
  const TRect icon{x, b.Top, x + sw, b.Bottom};
  if (code == drIcon) return icon;
  int right = b.Right;
  // In report view with columns, the label ends at the first section's right edge.
  if (viewStyle_ == vsReport && ColumnCount() > 0) right = SubItemRect(i, 0).Right;
  if (viewStyle_ != vsReport) {
    MeasureDC dc(font_);
    // Outside report view the label shrinks to the caption width plus 6 px, but never past the
    // cell.
    right = std::min(right, icon.Right + TextWidthOf(dc.get(), impl_->items[size_t(i)].caption) + 6);
  }
  // std::max keeps the label from turning inside out when the cell is narrower than the icon slot.
  const TRect label{icon.Right, b.Top, std::max(icon.Right, right), b.Bottom};
  if (code == drLabel) return label;
  // The selection bounds start after the check strip. With rowSelect_ in report view they run to
  // the row's end; otherwise they stop at the label's end.
  return rowSelect_ && viewStyle_ == vsReport ? TRect{icon.Left, b.Top, b.Right, b.Bottom}
                                              : TRect{icon.Left, b.Top, label.Right, b.Bottom};
}

TRect TListView::SubItemRect(int i, int column) {
  const TRect a = ItemsArea();
  const int ih = ItemHeight();
  const TRect s = header_->SectionRect(column);
  // Rows are placed from topRow_ as in report view. The column's edges come from its header
  // section, added to the area's left edge.
  const int top = a.Top + (i - topRow_) * ih;
  return {a.Left + s.Left, top, a.Left + s.Right, top + ih};
}

TRect TListView::CheckRect(int i) {
  if (!checkBoxes_) return {};
  const TRect b = ItemRect(i, drBounds);
  if (viewStyle_ == vsIcon) {
    const TRect icon = ItemRect(i, drIcon);
    // In icon view the 16-px check box sits just outside the icon's lower-left corner.
    return {icon.Left - kCheckWidth, icon.Bottom - kCheckWidth, icon.Left, icon.Bottom};
  }
  // In the other styles it is the leftmost 16 px of the row.
  return {b.Left, b.Top, b.Left + kCheckWidth, b.Bottom};
}

int TListView::ItemAt(int x, int y) {
  const TRect a = ItemsArea();
  // Points outside the items area, or any point on an empty list, hit nothing.
  if (!a.Contains({x, y}) || ItemCount() == 0) return -1;
  const int ih = ItemHeight();
  int i;
  switch (viewStyle_) {
    case vsReport:
      i = topRow_ + (y - a.Top) / ih;
      // In report view, points right of the last section hit nothing. With no columns, points
      // right of the area's width hit nothing.
      if (x - a.Left + scrollX_ >= std::max(header_->TotalWidth(), ColumnCount() ? 0 : a.Width())) return -1;
      break;
    case vsList: {
      const int rows = VisibleRowCount(), row = (y - a.Top) / ih;
      // In list view, a partial row below the last whole row hits nothing.
      if (row >= rows) return -1;
      // For example, with 10 rows, topRow_ 2, a click in the second visible column on row 3 gives
      // (2+1)*10 + 3 = 33.
      i = (topRow_ + (x - a.Left) / ItemWidth()) * rows + row;
      break;
    }
    default: {
      const int cols = Columns(), col = (x - a.Left + scrollX_) / ItemWidth();
      // In icon views, clicks right of the last full column hit nothing.
      if (col >= cols) return -1;
      i = (y - a.Top + scrollY_) / ih * cols + col;
      break;
    }
  }
  if (i < 0 || i >= ItemCount()) return -1;
  // Icon and list views answer on the item's parts only.
  if (viewStyle_ != vsReport && !ItemRect(i, drSelectBounds).Contains({x, y}) && !CheckRect(i).Contains({x, y}))
    return -1;
  return i;
}

TScrollInfo TListView::ScrollInfo(bool vertical) {
  TScrollInfo si;
  const TRect a = ItemsArea();
  switch (viewStyle_) {
    case vsReport:
      if (vertical) {
        // The report vertical range counts rows: nMax is the last index and the page is the
        // visible row count.
        si.nMax = std::max(0, ItemCount() - 1);
        si.nPage = VisibleRowCount();
        si.nPos = topRow_;
      } else {
        // The report horizontal range is in pixels of the header's total width.
        si.nMax = header_->TotalWidth();
        si.nPage = std::max(1, a.Width());
        si.nPos = scrollX_;
      }
      break;
    case vsList:
      // List view has only a horizontal range, counted in columns. For example, 25 items in 10
      // rows make 3 columns, so nMax is 2. Its vertical info stays default.
      if (!vertical) {
        const int rows = VisibleRowCount();
        si.nMax = std::max(0, (ItemCount() + rows - 1) / rows - 1);
        si.nPage = std::max(1, a.Width() / ItemWidth());
        si.nPos = topRow_;
      }
      break;
    default:
      if (vertical) {
        // Icon views scroll in pixels both ways.
        si.nMax = ContentHeight();
        si.nPage = std::max(1, a.Height());
        si.nPos = scrollY_;
      } else {
        si.nMax = Columns() * ItemWidth();
        si.nPage = std::max(1, a.Width());
        si.nPos = scrollX_;
      }
      break;
  }
  return si;
}

void TListView::SetTop(int row, int x, int y) {
  const TScrollInfo v = ScrollInfo(true), h = ScrollInfo(false);
  // Index ranges allow a top of nMax - nPage + 1, because nMax there is the last index. For
  // example, 50 rows with 10 visible allow a top row of at most 40. Pixel ranges use nMax - nPage,
  // because nMax there is a total extent.
  auto clampPos = [](int p, const TScrollInfo& si) { return std::clamp(p, 0, std::max(0, si.nMax - si.nPage + 1)); };
  if (viewStyle_ == vsReport) {
    row = clampPos(row, v);
    x = std::clamp(x, 0, std::max(0, h.nMax - h.nPage));
    // Report view ignores y, list view ignores x and y, and icon views ignore row.
    y = 0;
  } else if (viewStyle_ == vsList) {
    row = clampPos(row, h);
    x = y = 0;
  } else {
    row = 0;
    x = std::clamp(x, 0, std::max(0, h.nMax - h.nPage));
    y = std::clamp(y, 0, std::max(0, v.nMax - v.nPage));
  }
  // An unchanged position returns early, so nothing repaints and the editor stays open.
  if (row == topRow_ && x == scrollX_ && y == scrollY_) return;
  // The editor sits over a label: it goes before the items move under it.
  EndEdit(false);
  topRow_ = row;
  scrollX_ = x;
  scrollY_ = y;
  // The header takes the new horizontal offset so its sections line up with the columns.
  header_->SetOffset(scrollX_);
  Invalidate();
}

void TListView::Scroll(int dx, int dy) {
  switch (viewStyle_) {
    // dx and dy are in each style's units: in report view dy is rows and dx is pixels; in list
    // view dx is columns; in icon views both are pixels.
    case vsReport: SetTop(topRow_ + dy, scrollX_ + dx, 0); break;
    case vsList: SetTop(topRow_ + dx, 0, 0); break;
    default: SetTop(0, scrollX_ + dx, scrollY_ + dy); break;
  }
}

void TListView::EnsureVisible(int i) {
  // Out-of-range indexes are ignored.
  if (i < 0 || i >= ItemCount()) return;
  switch (viewStyle_) {
    case vsReport: {
      const int rows = VisibleRowCount();
      if (i < topRow_) SetTop(i, scrollX_, 0);
      else if (i >= topRow_ + rows) SetTop(i - rows + 1, scrollX_, 0);
      break;
    }
    case vsList: {
      const int rows = VisibleRowCount(), col = i / rows;
      const int cols = std::max(1, ItemsArea().Width() / ItemWidth());
      if (col < topRow_) SetTop(col, 0, 0);
      else if (col >= topRow_ + cols) SetTop(col - cols + 1, 0, 0);
      break;
    }
    default: {
      // The item's row top in pixels drives a scroll just far enough to show the whole row.
      const int ih = ItemHeight(), top = i / Columns() * ih, h = ItemsArea().Height();
      if (top < scrollY_) SetTop(0, scrollX_, top);
      else if (top + ih > scrollY_ + h) SetTop(0, scrollX_, top + ih - h);
      break;
    }
  }
}

void TListView::Resize() {
  LayoutHeader();
  TCustomControl::Resize();
}

// ---- input ------------------------------------------------------------------------------

// Moves the focus to `index` and selects by the shift state: Shift selects
// from the anchor, Ctrl only moves the focus (a click with Ctrl toggles).
void TListView::Select(int index, TShiftState shift, bool fromMouse) {
  // An out-of-range index changes nothing and fires no event.
  if (index < 0 || index >= ItemCount()) return;
  if (multiSelect_ && (shift & ssShift)) {
    // The first Shift selection anchors at the focused item, or at index when nothing is focused.
    if (anchor_ < 0) anchor_ = focused_ >= 0 ? focused_ : index;
    // Ctrl+Shift adds the range to the existing selection; Shift alone replaces it.
    if (!(shift & ssCtrl)) ClearSelection();
    // The range is inclusive in either direction. For example, anchor 7 and index 3 select items 3
    // through 7.
    for (int k = std::min(anchor_, index); k <= std::max(anchor_, index); ++k) SetItemSelected(k, true);
  } else if (multiSelect_ && (shift & ssCtrl)) {
    // A Ctrl move from the keyboard moves only the focus and the anchor; Space does the toggling
    // in KeyDown.
    if (fromMouse) SetItemSelected(index, !Selected(index));
    anchor_ = index;
  } else {
    ClearSelection();
    SetItemSelected(index, true);
    anchor_ = index;
  }
  focused_ = index;
  EnsureVisible(index);
  Invalidate();
  FireSelect(index);
}

void TListView::KeyDown(WORD& key, TShiftState shift) {
  // The base handler runs first, and a key it sets to 0 ends handling here.
  TCustomControl::KeyDown(key, shift);
  if (key == 0 || ItemCount() == 0) return;
  const int n = ItemCount(), cur = focused_;
  int to = cur;
  const int rows = VisibleRowCount();
  const int across = viewStyle_ == vsList ? rows : viewStyle_ == vsReport ? 0 : Columns();
  switch (key) {
    // In icon and small-icon views, Up and Down move one grid row, which is Columns() items; other
    // styles move one item.
    case VK_UP: to = viewStyle_ == vsIcon || viewStyle_ == vsSmallIcon ? cur - across : cur - 1; break;
    case VK_DOWN: to = viewStyle_ == vsIcon || viewStyle_ == vsSmallIcon ? cur + across : cur + 1; break;
    case VK_LEFT:
      // In report view, Left and Right scroll 16 px and leave the focus where it is.
      if (viewStyle_ == vsReport) {
        Scroll(-16, 0);
        key = 0;
        return;
      }
      // In list view, Left moves to the same row of the previous column.
      to = viewStyle_ == vsList ? cur - rows : cur - 1;
      break;
    case VK_RIGHT:
      if (viewStyle_ == vsReport) {
        Scroll(16, 0);
        key = 0;
        return;
      }
      to = viewStyle_ == vsList ? cur + rows : cur + 1;
      break;
    // Page keys move by one page. Report view keeps one row of overlap, so 20 visible rows move
    // 19.
    case VK_PRIOR: to = cur - std::max(1, ItemsPerPage() - (viewStyle_ == vsReport ? 1 : 0)); break;
    case VK_NEXT: to = cur + std::max(1, ItemsPerPage() - (viewStyle_ == vsReport ? 1 : 0)); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_SPACE:
      // In a multi-select list, Ctrl+Space toggles the focused item's selection; otherwise Space
      // toggles its check. Space is consumed even when neither applies.
      if (multiSelect_ && (shift & ssCtrl) && cur >= 0) {
        SetItemSelected(cur, !Selected(cur));
        anchor_ = cur;
        Invalidate();
        FireSelect(cur);
      } else if (checkBoxes_ && cur >= 0) {
        ToggleCheck(cur);
      }
      key = 0;
      return;
    case 'A':
      // A plain A passes through with the key untouched.
      if (!(shift & ssCtrl)) return;
      SelectAll();
      key = 0;
      return;
    case VK_F2:
      StartEdit(cur);
      key = 0;
      return;
    default:
      return;
  }
  key = 0;
  // With nothing focused, every navigation key, End included, focuses the first item.
  if (cur < 0) to = 0;
  // Clamping holds the target at the ends; for example, Down on the last item stays there.
  Select(std::clamp(to, 0, n - 1), shift, false);
}

void TListView::MouseDown(TMouseBtn b, TShiftState s, int x, int y) {
  // An open label editor is closed before the click is handled.
  EndEdit(true);
  if (CanFocus() && !Focused()) SetFocus();
  // clickedSelected_ is set only for a plain click on the label of the sole selected item. MouseUp
  // uses it to start editing.
  clickedSelected_ = -1;
  if (b == mbLeft) {
    if (HasVScroll() && VScrollRect().Contains({x, y})) {
      // Clicks on the bars are sent through Perform, so they take the same path as real scroll
      // messages.
      Perform(WM_VSCROLL, PlainScrollBarHit(VScrollRect(), true, {x, y}));
    } else if (HasHScroll() && HScrollRect().Contains({x, y})) {
      Perform(WM_HSCROLL, PlainScrollBarHit(HScrollRect(), false, {x, y}));
    } else {
      const int i = ItemAt(x, y);
      // A click on a check box toggles it and leaves the selection alone.
      if (i >= 0 && CheckRect(i).Contains({x, y})) {
        ToggleCheck(i);
      } else if (i >= 0) {
        if (Selected(i) && selCount_ == 1 && !(s & (ssShift | ssCtrl | ssDouble)) &&
            ItemRect(i, drLabel).Contains({x, y}))
          clickedSelected_ = i;
        // A double click on a selected item keeps the selection, so a multi-selection does not
        // collapse.
        if (!(Selected(i) && (s & ssDouble))) Select(i, s, true);
      } else if (!(s & (ssShift | ssCtrl))) {
        // A click on empty space without Shift or Ctrl clears the selection and reports -1.
        ClearSelection();
        FireSelect(-1);
      }
    }
  }
  TCustomControl::MouseDown(b, s, x, y);
}

void TListView::MouseUp(TMouseBtn b, TShiftState s, int x, int y) {
  const int i = clickedSelected_;
  // The mark is cleared before the base handler runs, so it can start at most one edit.
  clickedSelected_ = -1;
  TCustomControl::MouseUp(b, s, x, y);
  // A second click on the label of the selected item edits it.
  if (b == mbLeft && i >= 0 && ItemAt(x, y) == i && ItemRect(i, drLabel).Contains({x, y})) StartEdit(i);
}

bool TListView::DoMouseWheel(TShiftState shift, int delta, TPoint p) {
  if (TCustomControl::DoMouseWheel(shift, delta, p)) return true;
  // 120 is one notch. Smaller deltas still count as one notch in their direction: 40 gives 1, and
  // -240 gives -2.
  int notches = delta / 120;
  if (notches == 0 && delta != 0) notches = delta > 0 ? 1 : -1;
  // Each notch scrolls one column in list view, 3 rows in report view and one item height in icon
  // views. A positive delta scrolls back.
  if (viewStyle_ == vsList) Scroll(-notches, 0);
  else if (viewStyle_ == vsReport) Scroll(0, -notches * 3);
  else Scroll(0, -notches * ItemHeight());
  return true;
}

void TListView::ScrollMessage(TMessage& m, bool vertical) {
  const TScrollInfo si = ScrollInfo(vertical);
  // Report vertical and list scrolling count whole rows or columns; the other cases count pixels.
  const bool units = (viewStyle_ == vsReport && vertical) || viewStyle_ == vsList;
  // A pixel line step is half an item height vertically or 16 px horizontally.
  const int line = units ? 1 : (vertical ? ItemHeight() / 2 : 16);
  // Unit pages keep one row of overlap in report view, and pixel pages keep one line; each page is
  // at least 1.
  const int page = std::max(1, units ? si.nPage - (viewStyle_ == vsReport ? 1 : 0) : si.nPage - line);
  const int to = ScrollTarget(LOWORD(m.WParam), si.nPos, HIWORD(m.WParam), std::max(1, line), page, si.nMax);
  // The target becomes a relative Scroll, so SetTop does the clamping.
  if (vertical) Scroll(0, to - si.nPos);
  else Scroll(to - si.nPos, 0);
  m.Result = 0;
}

void TListView::DoEnter() {
  // The selection colour and the focus rectangle depend on focus, so a focus change repaints.
  Invalidate();
  TCustomControl::DoEnter();
}

void TListView::DoExit() {
  Invalidate();
  TCustomControl::DoExit();
}

// ---- painting ---------------------------------------------------------------------------

void TListView::DrawItem(TCanvas& c, int i, const TRect& b, TCustomDrawState state) {
  const auto& it = impl_->items[size_t(i)];
  const bool sel = state & cdsSelected, focusedView = state & cdsFocused;
  // Without focus, a selection shows only when hideSelection_ is off, and then in button-face
  // colour.
  const bool showSel = sel && (focusedView || !hideSelection_);
  const TColor selFill = focusedView ? TColor(clHighlight) : TColor(clBtnFace);
  // Text is gray when disabled, and highlight-coloured only for a shown selection in a focused
  // view.
  const TColor textColor = !enabled_ ? TColor(clGrayText) : showSel && focusedView ? TColor(clHighlightText) : font_.Color();
  if (checkBoxes_) DrawPlainCheck(c, CheckRect(i), it.flags & kChecked, enabled_);
  const TRect icon = ItemRect(i, drIcon);
  // Icon view draws large images and the other styles draw small ones; an image index outside the
  // list draws nothing.
  TImageList* images = viewStyle_ == vsIcon ? largeImages_.get() : smallImages_.get();
  if (images && it.image >= 0 && it.image < images->Count())
    images->Draw(c, icon.Left + (icon.Width() - images->Width()) / 2, icon.Top + (icon.Height() - images->Height()) / 2,
                 it.image, enabled_);
  TRect label = ItemRect(i, drLabel);
  if (showSel) {
    c.Brush().SetColor(selFill);
    // With row select in report view, the fill runs from the label's left edge to the row's end.
    c.FillRect(rowSelect_ && viewStyle_ == vsReport ? TRect{label.Left, b.Top, b.Right, b.Bottom} : label);
  }
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  SetTextColor(c.Handle(), textColor);
  if (viewStyle_ == vsIcon) {
    // Icon labels wrap and centre inside label, a local copy that DrawText may change.
    DrawText(c.Handle(), it.caption, label, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else if (viewStyle_ != vsReport || ColumnCount() == 0) {
    DrawTextIn(c.Handle(), it.caption, {label.Left + 2, label.Top, label.Right - 2, label.Bottom},
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else {
    for (int col = 0; col < ColumnCount(); ++col) {
      // Column 0 draws in the label rectangle, after the check strip and icon; other columns use
      // their sub-item rectangles.
      TRect r = col == 0 ? label : SubItemRect(i, col);
      // Columns that are empty or lie wholly left of the row are skipped.
      if (r.Right <= b.Left - 1 || r.IsEmpty()) continue;
      const TAlignment al = header_->Section(col).Alignment;
      const uint32_t align = al == taCenter ? DT_CENTER : al == taRightJustify ? DT_RIGHT : DT_LEFT;
      // Sub-items take the highlight text colour only when the whole row is highlighted in a
      // focused view.
      if (col > 0) SetTextColor(c.Handle(), showSel && rowSelect_ && focusedView ? textColor : font_.Color());
      DrawTextIn(c.Handle(), ColumnText(i, col), {r.Left + 4, r.Top, r.Right - 4, r.Bottom},
               align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }
  c.Brush().SetStyle(bsSolid);
  // The focus rectangle appears only for the focused item in a focused view.
  if (i == focused_ && focusedView) c.DrawFocusRect(ItemRect(i, drSelectBounds));
}

void TListView::Paint() {
  TCanvas& c = canvas_;
  const TRect client = ClientRect();
  c.Brush().SetColor(color_);
  c.FillRect(client);
  if (border_) DrawSunkenFrame(c, client);
  const TRect a = ItemsArea();
  const int n = ItemCount();
  // Only the items whose rectangles can meet the area.
  int first = 0, last = -1;
  const int ih = ItemHeight();
  switch (viewStyle_) {
    case vsReport:
      first = topRow_;
      // The +1 covers a partly shown row at the bottom.
      last = std::min(n - 1, topRow_ + a.Height() / ih + 1);
      break;
    case vsList: {
      const int rows = VisibleRowCount();
      first = topRow_ * rows;
      // Two extra columns cover partly shown ones. For example, 10 rows, topRow_ 2 and room for 3
      // columns give items 20 to 69.
      last = std::min(n - 1, first + rows * (a.Width() / std::max(1, ItemWidth()) + 2) - 1);
      break;
    }
    default: {
      const int cols = Columns();
      first = scrollY_ / ih * cols;
      // Icon views draw every row from scrollY_ down to the area's bottom.
      last = std::min(n - 1, (scrollY_ + a.Height()) / ih * cols + cols - 1);
      break;
    }
  }
  // The clip is saved and restored, so the scroll bars can paint outside the items area.
  const int saved = SaveDC(c.Handle());
  IntersectClipRect(c.Handle(), a.Left, a.Top, a.Right, a.Bottom);
  const bool focused = HandleAllocated() && Focused();
  for (int i = first; i <= last; ++i) {
    const TRect b = ItemRect(i, drBounds);
    TCustomDrawState st = 0;
    const auto& it = impl_->items[size_t(i)];
    if (it.flags & kSelected) st |= cdsSelected;
    if (focused) st |= cdsFocused;
    if (it.flags & kChecked) st |= cdsChecked;
    if (!enabled_) st |= cdsDisabled;
    bool defaultDraw = true;
    // OnCustomDrawItem can clear defaultDraw to replace the built-in drawing.
    if (OnCustomDrawItem) OnCustomDrawItem(this, i, b, st, defaultDraw);
    if (defaultDraw) DrawItem(c, i, b, st);
  }
  if (gridLines_ && viewStyle_ == vsReport) {
    c.Pen().SetColor(clBtnFace);
    // Grid lines mark the bottom of each row slot from the area's top. Report view scrolls in
    // whole rows, so they stay on the row edges.
    for (int y = a.Top + ih - 1; y < a.Bottom; y += ih) {
      c.MoveTo(a.Left, y);
      c.LineTo(a.Right, y);
    }
    for (int col = 0; col < ColumnCount(); ++col) {
      // Vertical grid lines follow each section's right edge.
      const int x = a.Left + header_->SectionRect(col).Right - 1;
      c.MoveTo(x, a.Top);
      c.LineTo(x, a.Bottom);
    }
  }
  RestoreDC(c.Handle(), saved);
  if (HasVScroll()) DrawPlainScrollBar(c, VScrollRect(), true, ScrollInfo(true));
  if (HasHScroll()) DrawPlainScrollBar(c, HScrollRect(), false, ScrollInfo(false));
  // The square where the two bars meet is filled separately.
  if (HasVScroll() && HasHScroll()) {
    c.Brush().SetColor(clBtnFace);
    c.FillRect({a.Right, a.Bottom, a.Right + kPlainScrollBarSize, a.Bottom + kPlainScrollBarSize});
  }
}

void TListView::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // Asking for arrows and characters keeps dialog navigation from taking those keys.
      m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case CM_ENABLEDCHANGED:
      Invalidate();
      break;
    case CM_FONTCHANGED:
      // Dropping the cached line height makes the next ItemHeight measure the new font.
      impl_->lineHeight = -1;
      TCustomControl::WndProc(m);
      LayoutHeader();
      Changed();
      return;
    case WM_SIZE:
      TCustomControl::WndProc(m);
      LayoutHeader();
      // Re-setting the same position clamps it to the ranges of the new size.
      SetTop(topRow_, scrollX_, scrollY_);
      return;
    case WM_VSCROLL:
      ScrollMessage(m, true);
      return;
    case WM_HSCROLL:
      ScrollMessage(m, false);
      return;
    default:
      break;
  }
  TCustomControl::WndProc(m);
}



void DescribeListView(TListView* v, TControlDescription& d) {
  static const char* const kStyles[] = {"icon", "smallicon", "list", "report"};
  // kStyles is indexed by ViewStyle(), so its order must follow the enum's.
  d.Set("style", kStyles[v->ViewStyle()]);
  d.Set("index", v->ItemIndex());
  d.Set("count", v->ItemCount());
  if (v->ViewStyle() == vsReport) {
    std::string cols;
    for (int c : v->ColumnOrder())
      cols += (cols.empty() ? "" : ",") + std::to_string(c) + ":" + std::to_string(v->Column(c).Width);
    if (!cols.empty()) d.Set("columns", cols);
  }
  const TRect area = v->ItemsArea();
  // The loop starts at TopIndex and stops at the first item past the area's bottom or right. Items
  // clipped wholly on another side are skipped.
  for (int i = v->TopIndex(); i < v->ItemCount(); ++i) {
    const TRect b = IntersectRect(v->ItemRect(i), area);
    if (b.IsEmpty()) {
      if (v->ItemRect(i).Top >= area.Bottom || v->ItemRect(i).Left >= area.Right) break;
      continue;
    }
    std::string line = "item " + QuoteText(v->Caption(i)) + " " + ScreenRectText(v, b);
    if (v->ViewStyle() == vsReport)
      for (int k = 0; k + 1 < v->ColumnCount(); ++k) line += " " + QuoteText(v->SubItem(i, k));
    if (v->Selected(i)) line += " selected=1";
    if (v->Checked(i)) line += " checked=1";
    d.Lines.push_back(line);
  }
}

}  // namespace vx
