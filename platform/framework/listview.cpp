// TListView.
#include "platform/framework/listview.h"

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

namespace {
enum : uint8_t { kSelected = 1, kChecked = 2 };
constexpr int kCheckWidth = 16;
constexpr int kDefaultLargeIcon = 32;
const std::string kEmpty;

void CheckIndex(int index, int limit) {
  if (index < 0 || index >= limit) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// DrawText into a copy of r (DrawText may change the rectangle it is given).
void DrawTextIn(HDC dc, std::string_view s, TRect r, uint32_t format) { DrawText(dc, s, r, format); }

int TextWidthOf(HDC dc, std::string_view s) {
  TSize sz;
  GetTextExtentPoint32(dc, s, &sz);
  return sz.cx;
}
}  // namespace

// One item: its texts, image, data and flags; sub-items only when it has some.
struct TListView::TImpl {
  struct TItem {
    std::string caption;
    std::unique_ptr<std::vector<std::string>> sub;
    void* data = nullptr;
    int image = -1;
    uint8_t flags = 0;
  };
  std::vector<TItem> items;
  std::vector<TListColumn> columnsWhenNoHeader;
  int lineHeight = -1;   // of the font; -1: measure again
  int listWidth = -1;    // list and small-icon column width; -1: measure again
  TLabelEditor editor;
  explicit TImpl(TWinControl* view) : editor(view) {}
};

TListView::TListView(TComponent* owner) : TCustomControl(owner), impl_(std::make_unique<TImpl>(this)) {
  width_ = 250;
  height_ = 150;
  tabStop_ = true;
  color_ = clWindow;
  controlStyle_ = csSetCaption | csDoubleClicks | csCaptureMouse | csOpaque | csClickEvents;
  header_ = new THeaderControl(this);
  header_->SetVisible(false);
  header_->SetParent(this);
  header_->OnSectionClick = [this](THeaderControl*, int s) {
    if (OnColumnClick) OnColumnClick(this, s);
  };
  header_->OnSectionTrack = [this](THeaderControl*, int) {
    EndEdit(false);
    Changed();
  };
  header_->OnSectionResize = header_->OnSectionTrack;
  header_->OnSectionMoved = [this](THeaderControl*, int, int) { Changed(); };
}

TListView::~TListView() { OnDeletion = nullptr; }

// ---- items ------------------------------------------------------------------------------

int TListView::ItemCount() const { return int(impl_->items.size()); }

void TListView::Changed() {
  impl_->listWidth = -1;
  if (updating_ > 0) return;
  SetTop(topRow_, scrollX_, scrollY_);
  Invalidate();
  ItemsChanged();
}

void TListView::ItemsChanged() {
  if (OnItemsChange) OnItemsChange(this);
}

void TListView::BeginUpdate() { ++updating_; }

void TListView::EndUpdate() {
  if (updating_ == 0 || --updating_ > 0) return;
  if (sortType_ == stText) ApplySort();
  Changed();
}

int TListView::AddItem(const std::string& caption, int imageIndex) {
  auto& items = impl_->items;
  int at = int(items.size());
  if (sortType_ == stText && updating_ == 0) {
    at = int(std::upper_bound(items.begin(), items.end(), caption,
                              [](const std::string& a, const TImpl::TItem& b) { return CompareText(a, b.caption) < 0; }) -
             items.begin());
  }
  InsertItem(at, caption, imageIndex);
  return at;
}

void TListView::InsertItem(int index, const std::string& caption, int imageIndex) {
  auto& items = impl_->items;
  CheckIndex(index, int(items.size()) + 1);
  // An edit commits to the index it started on.
  EndEdit(false);
  TImpl::TItem it;
  it.caption = caption;
  it.image = imageIndex;
  if (index == int(items.size())) items.push_back(std::move(it));
  else items.insert(items.begin() + index, std::move(it));
  if (index != int(items.size()) - 1) {
    if (focused_ >= index) ++focused_;
    if (anchor_ >= index) ++anchor_;
  }
  Changed();
}

void TListView::DeleteItem(int index) {
  auto& items = impl_->items;
  CheckIndex(index, int(items.size()));
  EndEdit(false);
  if (OnDeletion) OnDeletion(this, index);
  if (items[size_t(index)].flags & kSelected) --selCount_;
  items.erase(items.begin() + index);
  auto fix = [&](int& v) {
    if (v == index) v = -1;
    else if (v > index) --v;
  };
  fix(focused_);
  fix(anchor_);
  Changed();
}

void TListView::Clear() {
  EndEdit(false);
  impl_->items.clear();
  focused_ = anchor_ = -1;
  selCount_ = 0;
  topRow_ = scrollX_ = scrollY_ = 0;
  Changed();
}

const std::string& TListView::Caption(int i) const {
  CheckIndex(i, ItemCount());
  return impl_->items[size_t(i)].caption;
}

void TListView::SetCaption(int i, const std::string& s) {
  CheckIndex(i, ItemCount());
  impl_->items[size_t(i)].caption = s;
  impl_->listWidth = -1;
  Invalidate();
}

int TListView::ImageIndex(int i) const {
  CheckIndex(i, ItemCount());
  return impl_->items[size_t(i)].image;
}

void TListView::SetImageIndex(int i, int v) {
  CheckIndex(i, ItemCount());
  impl_->items[size_t(i)].image = v;
  Invalidate();
}

int TListView::SubItemCount(int i) const {
  CheckIndex(i, ItemCount());
  const auto& sub = impl_->items[size_t(i)].sub;
  return sub ? int(sub->size()) : 0;
}

const std::string& TListView::SubItem(int i, int k) const {
  CheckIndex(i, ItemCount());
  const auto& sub = impl_->items[size_t(i)].sub;
  return sub && k >= 0 && k < int(sub->size()) ? (*sub)[size_t(k)] : kEmpty;
}

void TListView::SetSubItem(int i, int k, const std::string& s) {
  CheckIndex(i, ItemCount());
  if (k < 0) return;
  auto& sub = impl_->items[size_t(i)].sub;
  if (!sub) sub = std::make_unique<std::vector<std::string>>();
  if (int(sub->size()) <= k) sub->resize(size_t(k) + 1);
  (*sub)[size_t(k)] = s;
  if (updating_ == 0) Invalidate();
}

const std::string& TListView::ColumnText(int i, int column) const {
  return column == 0 ? Caption(i) : SubItem(i, column - 1);
}

void* TListView::Data(int i) const {
  CheckIndex(i, ItemCount());
  return impl_->items[size_t(i)].data;
}

void TListView::SetData(int i, void* d) {
  CheckIndex(i, ItemCount());
  impl_->items[size_t(i)].data = d;
}

bool TListView::Checked(int i) const {
  CheckIndex(i, ItemCount());
  return impl_->items[size_t(i)].flags & kChecked;
}

void TListView::SetChecked(int i, bool v) {
  CheckIndex(i, ItemCount());
  uint8_t& f = impl_->items[size_t(i)].flags;
  if (bool(f & kChecked) == v) return;
  f = v ? f | kChecked : f & ~kChecked;
  Invalidate();
  if (OnCheckChanged) OnCheckChanged(this, i);
}

void TListView::ToggleCheck(int i) {
  if (checkBoxes_ && i >= 0) SetChecked(i, !Checked(i));
}

bool TListView::Selected(int i) const {
  CheckIndex(i, ItemCount());
  return impl_->items[size_t(i)].flags & kSelected;
}

void TListView::SetItemSelected(int i, bool v) {
  uint8_t& f = impl_->items[size_t(i)].flags;
  if (bool(f & kSelected) == v) return;
  f = v ? f | kSelected : f & ~kSelected;
  selCount_ += v ? 1 : -1;
}

void TListView::SetSelected(int i, bool v) {
  CheckIndex(i, ItemCount());
  if (v && !multiSelect_) ClearSelection();
  SetItemSelected(i, v);
  if (v && focused_ < 0) focused_ = anchor_ = i;
  Invalidate();
  FireSelect(i);
}

void TListView::FireSelect(int i) {
  if (OnSelectItem) OnSelectItem(this, i);
}

void TListView::SetItemIndex(int i) {
  if (i < -1 || i >= ItemCount()) i = -1;
  ClearSelection();
  focused_ = anchor_ = i;
  if (i >= 0) {
    SetItemSelected(i, true);
    EnsureVisible(i);
  }
  Invalidate();
  FireSelect(i);
}

void TListView::ClearSelection() {
  if (selCount_ > 0)
    for (auto& it : impl_->items) it.flags &= ~kSelected;
  selCount_ = 0;
  Invalidate();
}

void TListView::SelectAll() {
  if (!multiSelect_) return;
  for (auto& it : impl_->items) it.flags |= kSelected;
  selCount_ = ItemCount();
  Invalidate();
  FireSelect(focused_);
}

// ---- columns ----------------------------------------------------------------------------

int TListView::ColumnCount() const { return header_->SectionCount(); }

int TListView::AddColumn(const std::string& caption, int width, TAlignment alignment) {
  const int i = header_->AddSection(caption, width, alignment);
  Changed();
  return i;
}

TListColumn TListView::Column(int i) const {
  const THeaderSection& s = header_->Section(i);
  return {s.Text, s.Width, s.Alignment};
}

void TListView::SetColumnWidth(int i, int w) {
  header_->SetSectionWidth(i, w);
  Changed();
}

std::vector<int> TListView::ColumnOrder() const { return header_->Order(); }

void TListView::SetShowColumnHeaders(bool v) {
  showColumnHeaders_ = v;
  LayoutHeader();
  Changed();
}

int TListView::HeaderHeight() const {
  if (viewStyle_ != vsReport || !showColumnHeaders_) return 0;
  return header_->Height();
}

void TListView::LayoutHeader() {
  const bool show = viewStyle_ == vsReport && showColumnHeaders_;
  const int b = border_ ? 2 : 0;
  MeasureDC dc(font_);
  TTextMetric tm;
  GetTextMetrics(dc.get(), &tm);
  header_->Font().Assign(font_);
  header_->SetBounds(b, b, std::max(0, width_ - 2 * b), tm.tmHeight + 6);
  header_->SetOffset(scrollX_);
  header_->SetVisible(show);
}

// ---- properties -------------------------------------------------------------------------

void TListView::SetViewStyle(TViewStyle v) {
  if (v == viewStyle_) return;
  EndEdit(false);
  viewStyle_ = v;
  topRow_ = scrollX_ = scrollY_ = 0;
  LayoutHeader();
  Changed();
  EnsureVisible(focused_);
}

void TListView::SetMultiSelect(bool v) {
  multiSelect_ = v;
  if (!v && selCount_ > 1) {
    const int keep = focused_;
    ClearSelection();
    if (keep >= 0) SetItemSelected(keep, true);
  }
  Invalidate();
}

void TListView::SetCheckBoxes(bool v) { checkBoxes_ = v; Changed(); }
void TListView::SetRowSelect(bool v) { rowSelect_ = v; Invalidate(); }
void TListView::SetGridLines(bool v) { gridLines_ = v; Invalidate(); }
void TListView::SetHideSelection(bool v) { hideSelection_ = v; Invalidate(); }
void TListView::SetShowScrollBars(bool v) { showScrollBars_ = v; Changed(); }

void TListView::SetBorderVisible(bool v) {
  border_ = v;
  LayoutHeader();
  Changed();
}

void TListView::SetSortType(TSortType v) {
  sortType_ = v;
  if (v == stText) {
    ApplySort();
    Changed();
  }
}

void TListView::SetLargeImages(TImageList* v) { largeImages_.Set(v); Changed(); }
void TListView::SetSmallImages(TImageList* v) { smallImages_.Set(v); Changed(); }

void TListView::Notification(TComponent* c, TOperation op) {
  TCustomControl::Notification(c, op);
  if (op == opRemove && c == header_) header_ = nullptr;
  if (largeImages_.Notification(c, op) || smallImages_.Notification(c, op)) Changed();
}

// ---- geometry ---------------------------------------------------------------------------

int TListView::ItemHeight() {
  if (impl_->lineHeight < 0) {
    MeasureDC dc(font_);
    TTextMetric tm;
    GetTextMetrics(dc.get(), &tm);
    impl_->lineHeight = std::max(1, tm.tmHeight);
  }
  const int lh = impl_->lineHeight;
  if (viewStyle_ == vsIcon) return (largeImages_ ? largeImages_->Height() : kDefaultLargeIcon) + 8 + 2 * lh;
  int h = lh;
  if (smallImages_) h = std::max(h, smallImages_->Height());
  if (checkBoxes_) h = std::max(h, 14);
  return h + 2;
}

int TListView::ListColumnWidth() {
  if (impl_->listWidth >= 0) return impl_->listWidth;
  MeasureDC dc(font_);
  int w = 0;
  for (const auto& it : impl_->items) w = std::max(w, TextWidthOf(dc.get(), it.caption));
  w += 12 + (smallImages_ ? smallImages_->Width() + 2 : 0) + (checkBoxes_ ? kCheckWidth : 0);
  impl_->listWidth = w;
  return w;
}

int TListView::ItemWidth() {
  switch (viewStyle_) {
    case vsIcon: return std::max(76, (largeImages_ ? largeImages_->Width() : kDefaultLargeIcon) + 20);
    case vsReport: return header_->TotalWidth();
    default: return ListColumnWidth();
  }
}

// The client area inside the border and below the header.
static TRect BaseArea(TListView* v, bool border) {
  TRect r = v->ClientRect();
  if (border) r = r.Inflate(-2, -2);
  r.Top += v->HeaderHeight();
  return r;
}

bool TListView::HasVScroll() {
  if (!showScrollBars_ || viewStyle_ == vsList) return false;
  const TRect r = BaseArea(this, border_);
  if (viewStyle_ == vsReport) return ItemCount() > std::max(1, r.Height() / ItemHeight());
  return ContentHeight() > r.Height();
}

bool TListView::HasHScroll() {
  if (!showScrollBars_) return false;
  TRect r = BaseArea(this, border_);
  if (HasVScroll()) r.Right -= kPlainScrollBarSize;
  if (viewStyle_ == vsList) {
    const int rows = std::max(1, (r.Height() - kPlainScrollBarSize) / ItemHeight());
    return ItemCount() > std::max(1, r.Width() / ItemWidth()) * rows;
  }
  if (viewStyle_ == vsReport) return header_->TotalWidth() > r.Width();
  return false;  // icon views wrap to the width
}

TRect TListView::ItemsArea() {
  TRect r = BaseArea(this, border_);
  if (HasVScroll()) r.Right -= kPlainScrollBarSize;
  if (HasHScroll()) r.Bottom -= kPlainScrollBarSize;
  return r;
}

TRect TListView::VScrollRect() {
  const TRect a = ItemsArea();
  return {a.Right, a.Top, a.Right + kPlainScrollBarSize, a.Bottom};
}

TRect TListView::HScrollRect() {
  const TRect a = ItemsArea();
  return {a.Left, a.Bottom, a.Right, a.Bottom + kPlainScrollBarSize};
}

int TListView::Columns() {
  const TRect a = ItemsArea();
  if (viewStyle_ == vsList) return std::max(1, a.Height() / ItemHeight());
  return std::max(1, a.Width() / ItemWidth());
}

int TListView::ContentHeight() {
  if (viewStyle_ == vsReport) return ItemCount() * ItemHeight();
  if (viewStyle_ == vsList) return 0;
  TRect r = BaseArea(this, border_);
  const int cols = std::max(1, (r.Width() - kPlainScrollBarSize) / ItemWidth());
  return (ItemCount() + cols - 1) / cols * ItemHeight();
}

int TListView::VisibleRowCount() { return std::max(1, ItemsArea().Height() / ItemHeight()); }

int TListView::ItemsPerPage() {
  if (viewStyle_ == vsList) return VisibleRowCount() * std::max(1, ItemsArea().Width() / ItemWidth());
  if (viewStyle_ == vsReport) return VisibleRowCount();
  return Columns() * std::max(1, ItemsArea().Height() / ItemHeight());
}

int TListView::TopIndex() {
  if (viewStyle_ == vsReport) return topRow_;
  if (viewStyle_ == vsList) return topRow_ * VisibleRowCount();
  return scrollY_ / ItemHeight() * Columns();
}

TRect TListView::ItemRect(int i, TDisplayCode code) {
  const TRect a = ItemsArea();
  const int ih = ItemHeight();
  TRect b;
  switch (viewStyle_) {
    case vsReport: {
      const int w = ColumnCount() > 0 ? header_->TotalWidth() : a.Width();
      b = Bounds(a.Left - scrollX_, a.Top + (i - topRow_) * ih, w, ih);
      break;
    }
    case vsList: {
      const int rows = VisibleRowCount(), cw = ItemWidth();
      b = Bounds(a.Left + (i / rows - topRow_) * cw, a.Top + (i % rows) * ih, cw, ih);
      break;
    }
    default: {
      const int cols = Columns(), cw = ItemWidth();
      b = Bounds(a.Left + (i % cols) * cw - scrollX_, a.Top + (i / cols) * ih - scrollY_, cw, ih);
      break;
    }
  }
  if (code == drBounds) return b;
  if (viewStyle_ == vsIcon) {
    const int iw = largeImages_ ? largeImages_->Width() : kDefaultLargeIcon;
    const int ihgt = largeImages_ ? largeImages_->Height() : kDefaultLargeIcon;
    const TRect icon = Bounds(b.Left + (b.Width() - iw) / 2, b.Top + 2, iw, ihgt);
    if (code == drIcon) return icon;
    const TRect label{b.Left + 1, icon.Bottom + 2, b.Right - 1, b.Bottom - 2};
    return code == drLabel ? label : TRect{label.Left, icon.Top, label.Right, label.Bottom};
  }
  int x = b.Left + (checkBoxes_ ? kCheckWidth : 0);
  const int sw = smallImages_ ? smallImages_->Width() + 2 : 0;
  const TRect icon{x, b.Top, x + sw, b.Bottom};
  if (code == drIcon) return icon;
  int right = b.Right;
  if (viewStyle_ == vsReport && ColumnCount() > 0) right = SubItemRect(i, 0).Right;
  if (viewStyle_ != vsReport) {
    MeasureDC dc(font_);
    right = std::min(right, icon.Right + TextWidthOf(dc.get(), impl_->items[size_t(i)].caption) + 6);
  }
  const TRect label{icon.Right, b.Top, std::max(icon.Right, right), b.Bottom};
  if (code == drLabel) return label;
  return rowSelect_ && viewStyle_ == vsReport ? TRect{icon.Left, b.Top, b.Right, b.Bottom}
                                              : TRect{icon.Left, b.Top, label.Right, b.Bottom};
}

TRect TListView::SubItemRect(int i, int column) {
  const TRect a = ItemsArea();
  const int ih = ItemHeight();
  const TRect s = header_->SectionRect(column);
  const int top = a.Top + (i - topRow_) * ih;
  return {a.Left + s.Left, top, a.Left + s.Right, top + ih};
}

TRect TListView::CheckRect(int i) {
  if (!checkBoxes_) return {};
  const TRect b = ItemRect(i, drBounds);
  if (viewStyle_ == vsIcon) {
    const TRect icon = ItemRect(i, drIcon);
    return {icon.Left - kCheckWidth, icon.Bottom - kCheckWidth, icon.Left, icon.Bottom};
  }
  return {b.Left, b.Top, b.Left + kCheckWidth, b.Bottom};
}

int TListView::ItemAt(int x, int y) {
  const TRect a = ItemsArea();
  if (!a.Contains({x, y}) || ItemCount() == 0) return -1;
  const int ih = ItemHeight();
  int i;
  switch (viewStyle_) {
    case vsReport:
      i = topRow_ + (y - a.Top) / ih;
      if (x - a.Left + scrollX_ >= std::max(header_->TotalWidth(), ColumnCount() ? 0 : a.Width())) return -1;
      break;
    case vsList: {
      const int rows = VisibleRowCount(), row = (y - a.Top) / ih;
      if (row >= rows) return -1;
      i = (topRow_ + (x - a.Left) / ItemWidth()) * rows + row;
      break;
    }
    default: {
      const int cols = Columns(), col = (x - a.Left + scrollX_) / ItemWidth();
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
        si.nMax = std::max(0, ItemCount() - 1);
        si.nPage = VisibleRowCount();
        si.nPos = topRow_;
      } else {
        si.nMax = header_->TotalWidth();
        si.nPage = std::max(1, a.Width());
        si.nPos = scrollX_;
      }
      break;
    case vsList:
      if (!vertical) {
        const int rows = VisibleRowCount();
        si.nMax = std::max(0, (ItemCount() + rows - 1) / rows - 1);
        si.nPage = std::max(1, a.Width() / ItemWidth());
        si.nPos = topRow_;
      }
      break;
    default:
      if (vertical) {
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
  auto clampPos = [](int p, const TScrollInfo& si) { return std::clamp(p, 0, std::max(0, si.nMax - si.nPage + 1)); };
  if (viewStyle_ == vsReport) {
    row = clampPos(row, v);
    x = std::clamp(x, 0, std::max(0, h.nMax - h.nPage));
    y = 0;
  } else if (viewStyle_ == vsList) {
    row = clampPos(row, h);
    x = y = 0;
  } else {
    row = 0;
    x = std::clamp(x, 0, std::max(0, h.nMax - h.nPage));
    y = std::clamp(y, 0, std::max(0, v.nMax - v.nPage));
  }
  if (row == topRow_ && x == scrollX_ && y == scrollY_) return;
  // The editor sits over a label: it goes before the items move under it.
  EndEdit(false);
  topRow_ = row;
  scrollX_ = x;
  scrollY_ = y;
  header_->SetOffset(scrollX_);
  Invalidate();
}

void TListView::Scroll(int dx, int dy) {
  switch (viewStyle_) {
    case vsReport: SetTop(topRow_ + dy, scrollX_ + dx, 0); break;
    case vsList: SetTop(topRow_ + dx, 0, 0); break;
    default: SetTop(0, scrollX_ + dx, scrollY_ + dy); break;
  }
}

void TListView::EnsureVisible(int i) {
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

// ---- sorting ----------------------------------------------------------------------------

void TListView::ApplySort() {
  EndEdit(false);
  auto& items = impl_->items;
  // Sort a permutation, so that the focus and anchor follow their items.
  std::vector<int> perm(items.size());
  std::iota(perm.begin(), perm.end(), 0);
  if (OnCompare) {
    std::stable_sort(perm.begin(), perm.end(), [this](int a, int b) { return OnCompare(a, b) < 0; });
  } else {
    std::stable_sort(perm.begin(), perm.end(),
                     [&](int a, int b) { return CompareText(items[size_t(a)].caption, items[size_t(b)].caption) < 0; });
  }
  std::vector<TImpl::TItem> sorted;
  sorted.reserve(items.size());
  std::vector<int> where(items.size());
  for (size_t k = 0; k < perm.size(); ++k) {
    where[size_t(perm[k])] = int(k);
    sorted.push_back(std::move(items[size_t(perm[k])]));
  }
  items = std::move(sorted);
  if (focused_ >= 0) focused_ = where[size_t(focused_)];
  if (anchor_ >= 0) anchor_ = where[size_t(anchor_)];
}

void TListView::AlphaSort() {
  TLVCompareEvent saved = std::move(OnCompare);
  OnCompare = nullptr;
  ApplySort();
  OnCompare = std::move(saved);
  Changed();
}

void TListView::CustomSort(const TLVCompareEvent& compare) {
  TLVCompareEvent saved = std::move(OnCompare);
  OnCompare = compare;
  ApplySort();
  OnCompare = std::move(saved);
  Changed();
}

void TListView::SortByColumn(int column, bool ascending) {
  sortColumn_ = column;
  CustomSort([&](int a, int b) {
    const int c = CompareText(ColumnText(a, column), ColumnText(b, column));
    return ascending ? c : -c;
  });
  header_->SetSortMark(column, ascending ? 1 : -1);
}

// ---- editing ----------------------------------------------------------------------------

bool TListView::IsEditing() const { return impl_->editor.Active(); }
TEdit* TListView::EditControl() const { return impl_->editor.Edit(); }
void TListView::EndEdit(bool accept) { impl_->editor.End(accept); }

bool TListView::StartEdit(int i) {
  if (readOnly_ || i < 0 || i >= ItemCount()) return false;
  bool allow = true;
  if (OnEditing) OnEditing(this, i, allow);
  if (!allow) return false;
  EnsureVisible(i);
  TRect r = ItemRect(i, drLabel);
  if (viewStyle_ != vsReport) r.Right = std::max(r.Right + 20, r.Left + 60);
  if (viewStyle_ == vsIcon) r.Bottom = r.Top + impl_->lineHeight + 6;
  impl_->editor.Begin(r, impl_->items[size_t(i)].caption, [this, i](bool accept, const std::string& text) {
    if (!accept || i >= ItemCount()) return;
    std::string s = text;
    if (OnEdited) OnEdited(this, i, s);
    SetCaption(i, s);
  });
  return true;
}

// ---- input ------------------------------------------------------------------------------

// Moves the focus to `index` and selects by the shift state: Shift selects
// from the anchor, Ctrl only moves the focus (a click with Ctrl toggles).
void TListView::Select(int index, TShiftState shift, bool fromMouse) {
  if (index < 0 || index >= ItemCount()) return;
  if (multiSelect_ && (shift & ssShift)) {
    if (anchor_ < 0) anchor_ = focused_ >= 0 ? focused_ : index;
    if (!(shift & ssCtrl)) ClearSelection();
    for (int k = std::min(anchor_, index); k <= std::max(anchor_, index); ++k) SetItemSelected(k, true);
  } else if (multiSelect_ && (shift & ssCtrl)) {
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
  TCustomControl::KeyDown(key, shift);
  if (key == 0 || ItemCount() == 0) return;
  const int n = ItemCount(), cur = focused_;
  int to = cur;
  const int rows = VisibleRowCount();
  const int across = viewStyle_ == vsList ? rows : viewStyle_ == vsReport ? 0 : Columns();
  switch (key) {
    case VK_UP: to = viewStyle_ == vsIcon || viewStyle_ == vsSmallIcon ? cur - across : cur - 1; break;
    case VK_DOWN: to = viewStyle_ == vsIcon || viewStyle_ == vsSmallIcon ? cur + across : cur + 1; break;
    case VK_LEFT:
      if (viewStyle_ == vsReport) {
        Scroll(-16, 0);
        key = 0;
        return;
      }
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
    case VK_PRIOR: to = cur - std::max(1, ItemsPerPage() - (viewStyle_ == vsReport ? 1 : 0)); break;
    case VK_NEXT: to = cur + std::max(1, ItemsPerPage() - (viewStyle_ == vsReport ? 1 : 0)); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_SPACE:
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
  if (cur < 0) to = 0;
  Select(std::clamp(to, 0, n - 1), shift, false);
}

void TListView::MouseDown(TMouseBtn b, TShiftState s, int x, int y) {
  EndEdit(true);
  if (CanFocus() && !Focused()) SetFocus();
  clickedSelected_ = -1;
  if (b == mbLeft) {
    if (HasVScroll() && VScrollRect().Contains({x, y})) {
      Perform(WM_VSCROLL, PlainScrollBarHit(VScrollRect(), true, {x, y}));
    } else if (HasHScroll() && HScrollRect().Contains({x, y})) {
      Perform(WM_HSCROLL, PlainScrollBarHit(HScrollRect(), false, {x, y}));
    } else {
      const int i = ItemAt(x, y);
      if (i >= 0 && CheckRect(i).Contains({x, y})) {
        ToggleCheck(i);
      } else if (i >= 0) {
        if (Selected(i) && selCount_ == 1 && !(s & (ssShift | ssCtrl | ssDouble)) &&
            ItemRect(i, drLabel).Contains({x, y}))
          clickedSelected_ = i;
        if (!(Selected(i) && (s & ssDouble))) Select(i, s, true);
      } else if (!(s & (ssShift | ssCtrl))) {
        ClearSelection();
        FireSelect(-1);
      }
    }
  }
  TCustomControl::MouseDown(b, s, x, y);
}

void TListView::MouseUp(TMouseBtn b, TShiftState s, int x, int y) {
  const int i = clickedSelected_;
  clickedSelected_ = -1;
  TCustomControl::MouseUp(b, s, x, y);
  // A second click on the label of the selected item edits it.
  if (b == mbLeft && i >= 0 && ItemAt(x, y) == i && ItemRect(i, drLabel).Contains({x, y})) StartEdit(i);
}

bool TListView::DoMouseWheel(TShiftState shift, int delta, TPoint p) {
  if (TCustomControl::DoMouseWheel(shift, delta, p)) return true;
  int notches = delta / 120;
  if (notches == 0 && delta != 0) notches = delta > 0 ? 1 : -1;
  if (viewStyle_ == vsList) Scroll(-notches, 0);
  else if (viewStyle_ == vsReport) Scroll(0, -notches * 3);
  else Scroll(0, -notches * ItemHeight());
  return true;
}

void TListView::ScrollMessage(TMessage& m, bool vertical) {
  const TScrollInfo si = ScrollInfo(vertical);
  const bool units = (viewStyle_ == vsReport && vertical) || viewStyle_ == vsList;
  const int line = units ? 1 : (vertical ? ItemHeight() / 2 : 16);
  const int page = std::max(1, units ? si.nPage - (viewStyle_ == vsReport ? 1 : 0) : si.nPage - line);
  const int to = ScrollTarget(LOWORD(m.WParam), si.nPos, HIWORD(m.WParam), std::max(1, line), page, si.nMax);
  if (vertical) Scroll(0, to - si.nPos);
  else Scroll(to - si.nPos, 0);
  m.Result = 0;
}

void TListView::DoEnter() {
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
  const bool showSel = sel && (focusedView || !hideSelection_);
  const TColor selFill = focusedView ? TColor(clHighlight) : TColor(clBtnFace);
  const TColor textColor = !enabled_ ? TColor(clGrayText) : showSel && focusedView ? TColor(clHighlightText) : font_.Color();
  if (checkBoxes_) DrawPlainCheck(c, CheckRect(i), it.flags & kChecked, enabled_);
  const TRect icon = ItemRect(i, drIcon);
  TImageList* images = viewStyle_ == vsIcon ? largeImages_.get() : smallImages_.get();
  if (images && it.image >= 0 && it.image < images->Count())
    images->Draw(c, icon.Left + (icon.Width() - images->Width()) / 2, icon.Top + (icon.Height() - images->Height()) / 2,
                 it.image, enabled_);
  TRect label = ItemRect(i, drLabel);
  if (showSel) {
    c.Brush().SetColor(selFill);
    c.FillRect(rowSelect_ && viewStyle_ == vsReport ? TRect{label.Left, b.Top, b.Right, b.Bottom} : label);
  }
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  SetTextColor(c.Handle(), textColor);
  if (viewStyle_ == vsIcon) {
    DrawText(c.Handle(), it.caption, label, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else if (viewStyle_ != vsReport || ColumnCount() == 0) {
    DrawTextIn(c.Handle(), it.caption, {label.Left + 2, label.Top, label.Right - 2, label.Bottom},
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else {
    for (int col = 0; col < ColumnCount(); ++col) {
      TRect r = col == 0 ? label : SubItemRect(i, col);
      if (r.Right <= b.Left - 1 || r.IsEmpty()) continue;
      const TAlignment al = header_->Section(col).Alignment;
      const uint32_t align = al == taCenter ? DT_CENTER : al == taRightJustify ? DT_RIGHT : DT_LEFT;
      if (col > 0) SetTextColor(c.Handle(), showSel && rowSelect_ && focusedView ? textColor : font_.Color());
      DrawTextIn(c.Handle(), ColumnText(i, col), {r.Left + 4, r.Top, r.Right - 4, r.Bottom},
               align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }
  c.Brush().SetStyle(bsSolid);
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
      last = std::min(n - 1, topRow_ + a.Height() / ih + 1);
      break;
    case vsList: {
      const int rows = VisibleRowCount();
      first = topRow_ * rows;
      last = std::min(n - 1, first + rows * (a.Width() / std::max(1, ItemWidth()) + 2) - 1);
      break;
    }
    default: {
      const int cols = Columns();
      first = scrollY_ / ih * cols;
      last = std::min(n - 1, (scrollY_ + a.Height()) / ih * cols + cols - 1);
      break;
    }
  }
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
    if (OnCustomDrawItem) OnCustomDrawItem(this, i, b, st, defaultDraw);
    if (defaultDraw) DrawItem(c, i, b, st);
  }
  if (gridLines_ && viewStyle_ == vsReport) {
    c.Pen().SetColor(clBtnFace);
    for (int y = a.Top + ih - 1; y < a.Bottom; y += ih) {
      c.MoveTo(a.Left, y);
      c.LineTo(a.Right, y);
    }
    for (int col = 0; col < ColumnCount(); ++col) {
      const int x = a.Left + header_->SectionRect(col).Right - 1;
      c.MoveTo(x, a.Top);
      c.LineTo(x, a.Bottom);
    }
  }
  RestoreDC(c.Handle(), saved);
  if (HasVScroll()) DrawPlainScrollBar(c, VScrollRect(), true, ScrollInfo(true));
  if (HasHScroll()) DrawPlainScrollBar(c, HScrollRect(), false, ScrollInfo(false));
  if (HasVScroll() && HasHScroll()) {
    c.Brush().SetColor(clBtnFace);
    c.FillRect({a.Right, a.Bottom, a.Right + kPlainScrollBarSize, a.Bottom + kPlainScrollBarSize});
  }
}

void TListView::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case CM_ENABLEDCHANGED:
      Invalidate();
      break;
    case CM_FONTCHANGED:
      impl_->lineHeight = -1;
      TCustomControl::WndProc(m);
      LayoutHeader();
      Changed();
      return;
    case WM_SIZE:
      TCustomControl::WndProc(m);
      LayoutHeader();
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


namespace {
std::string ScreenRectText(TControl* c, const TRect& r) {
  const TPoint o = c->ClientToScreen({0, 0});
  return std::to_string(r.Left + o.X) + "," + std::to_string(r.Top + o.Y) + "," + std::to_string(r.Right + o.X) + "," +
         std::to_string(r.Bottom + o.Y);
}
}  // namespace

void DescribeListView(TListView* v, TControlDescription& d) {
  static const char* const kStyles[] = {"icon", "smallicon", "list", "report"};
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
