// TListView: construction, items, columns, properties, sorting and label
// editing; the view side is in listview_view.cpp.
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

// Starts at 250 by 150 with a tab stop and the window colour, and creates the header control as a
// hidden child; LayoutHeader shows it only in report view with column headers on.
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
  // Dragging a column edge ends any open label edit without accepting it, then re-lays out the
  // view, since column widths move every report cell.
  header_->OnSectionTrack = [this](THeaderControl*, int) {
    EndEdit(false);
    Changed();
  };
  // Resizing a section uses the same handler as tracking it.
  header_->OnSectionResize = header_->OnSectionTrack;
  header_->OnSectionMoved = [this](THeaderControl*, int, int) { Changed(); };
}

// OnDeletion is emptied before the members are torn down.
TListView::~TListView() { OnDeletion = nullptr; }

// ---- items ------------------------------------------------------------------------------

int TListView::ItemCount() const { return int(impl_->items.size()); }

// The cached list width is marked stale (-1) even during an update. Re-clamping the scroll
// position, repainting and OnItemsChange all wait until the last EndUpdate.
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
  // An unbalanced EndUpdate at 0 does nothing, and only the outermost call does the work: after
  // two BeginUpdate calls, the first EndUpdate just drops the count to 1.
  if (updating_ == 0 || --updating_ > 0) return;
  // AddItem appends without sorting while updating, so a text-sorted view is sorted once here
  // instead.
  if (sortType_ == stText) ApplySort();
  Changed();
}

int TListView::AddItem(const std::string& caption, int imageIndex) {
  auto& items = impl_->items;
  int at = int(items.size());
  // upper_bound puts the new item after every caption that compares equal, so duplicates keep
  // their order of adding: with "a", "b", "b", adding "b" lands at index 3.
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
  // When the item is appended, focus and anchor are already below the new index and need no shift;
  // otherwise they move up, so focus 2 becomes 3 after inserting at 1.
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
  // The handler runs before the erase, so it can still read the item's data and caption at this
  // index.
  if (OnDeletion) OnDeletion(this, index);
  // selCount_ must always equal the number of items flagged selected.
  if (items[size_t(index)].flags & kSelected) --selCount_;
  items.erase(items.begin() + index);
  // A focus or anchor on the deleted item becomes -1, and later ones shift down: anchor 5 becomes
  // 4 when item 2 goes.
  auto fix = [&](int& v) {
    if (v == index) v = -1;
    else if (v > index) --v;
  };
  fix(focused_);
  fix(anchor_);
  Changed();
}

// Clear does not call OnDeletion for the removed items.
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
  // Only the cached width and a repaint are refreshed; a text-sorted view is not re-sorted and
  // OnItemsChange does not fire.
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
  // A missing sub-item returns the shared empty string instead of failing.
  return sub && k >= 0 && k < int(sub->size()) ? (*sub)[size_t(k)] : kEmpty;
}

void TListView::SetSubItem(int i, int k, const std::string& s) {
  CheckIndex(i, ItemCount());
  // A negative k is ignored. The vector is created on first use and padded with empty strings, so
  // setting k = 3 on an item without sub-items leaves four entries.
  if (k < 0) return;
  auto& sub = impl_->items[size_t(i)].sub;
  if (!sub) sub = std::make_unique<std::vector<std::string>>();
  if (int(sub->size()) <= k) sub->resize(size_t(k) + 1);
  (*sub)[size_t(k)] = s;
  if (updating_ == 0) Invalidate();
}

const std::string& TListView::ColumnText(int i, int column) const {
  // Column 0 is the caption and column c is sub-item c - 1.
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
  // Setting the same state returns early, so OnCheckChanged fires only on a real change.
  if (bool(f & kChecked) == v) return;
  f = v ? f | kChecked : f & ~kChecked;
  Invalidate();
  if (OnCheckChanged) OnCheckChanged(this, i);
}

void TListView::ToggleCheck(int i) {
  // Nothing happens without check boxes or for a negative index; a too-large index still fails in
  // Checked.
  if (checkBoxes_ && i >= 0) SetChecked(i, !Checked(i));
}

bool TListView::Selected(int i) const {
  CheckIndex(i, ItemCount());
  return impl_->items[size_t(i)].flags & kSelected;
}

// No bounds check, repaint or event here; callers validate the index first. It only keeps the flag
// and selCount_ in step.
void TListView::SetItemSelected(int i, bool v) {
  uint8_t& f = impl_->items[size_t(i)].flags;
  if (bool(f & kSelected) == v) return;
  f = v ? f | kSelected : f & ~kSelected;
  selCount_ += v ? 1 : -1;
}

void TListView::SetSelected(int i, bool v) {
  CheckIndex(i, ItemCount());
  // In single-select mode every other item is deselected first.
  if (v && !multiSelect_) ClearSelection();
  SetItemSelected(i, v);
  // The first item selected while nothing has focus becomes both focus and anchor.
  if (v && focused_ < 0) focused_ = anchor_ = i;
  Invalidate();
  // OnSelectItem fires on deselection too.
  FireSelect(i);
}

void TListView::FireSelect(int i) {
  if (OnSelectItem) OnSelectItem(this, i);
}

void TListView::SetItemIndex(int i) {
  // Any out-of-range index means none: the selection and focus are cleared and the event fires
  // with -1.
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
  // With nothing selected, the loop over every item is skipped.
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
  // The event receives the focused index, which may be -1.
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
  // Zero outside report view or when the headers are hidden.
  if (viewStyle_ != vsReport || !showColumnHeaders_) return 0;
  return header_->Height();
}

void TListView::LayoutHeader() {
  const bool show = viewStyle_ == vsReport && showColumnHeaders_;
  // With a border the header is inset by 2 pixels on each side: a 250-pixel-wide view gets a
  // header at x = 2, 246 wide, one text line plus 6 pixels tall.
  const int b = border_ ? 2 : 0;
  MeasureDC dc(font_);
  TTextMetric tm;
  GetTextMetrics(dc.get(), &tm);
  header_->Font().Assign(font_);
  header_->SetBounds(b, b, std::max(0, width_ - 2 * b), tm.tmHeight + 6);
  // The header scrolls sideways by the same pixels as the report cells, so the columns stay over
  // their texts.
  header_->SetOffset(scrollX_);
  header_->SetVisible(show);
}

// ---- properties -------------------------------------------------------------------------

void TListView::SetViewStyle(TViewStyle v) {
  if (v == viewStyle_) return;
  EndEdit(false);
  viewStyle_ = v;
  // The scroll position is reset because its units differ between styles (rows, columns or
  // pixels).
  topRow_ = scrollX_ = scrollY_ = 0;
  LayoutHeader();
  Changed();
  // Done after the relayout, so the focused item is brought into view under the new geometry.
  EnsureVisible(focused_);
}

void TListView::SetMultiSelect(bool v) {
  multiSelect_ = v;
  // Leaving multi-select keeps only the focused item selected; with no focus the selection becomes
  // empty.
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
  // Other sort types are only stored; the current order stays.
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
  // A removed image list changes cell sizes, so the layout is redone.
  if (largeImages_.Notification(c, op) || smallImages_.Notification(c, op)) Changed();
}

// ---- sorting ----------------------------------------------------------------------------

void TListView::ApplySort() {
  // The editor's commit callback holds an item index that sorting would move, so any edit ends
  // unaccepted first.
  EndEdit(false);
  auto& items = impl_->items;
  // Sort a permutation, so that the focus and anchor follow their items.
  std::vector<int> perm(items.size());
  std::iota(perm.begin(), perm.end(), 0);
  // OnCompare receives original indices and the items are not moved until sorting ends, so it can
  // read Caption(a) and Caption(b) directly.
  if (OnCompare) {
    // A stable sort keeps items that compare equal in their previous order.
    std::stable_sort(perm.begin(), perm.end(), [this](int a, int b) { return OnCompare(a, b) < 0; });
  } else {
    std::stable_sort(perm.begin(), perm.end(),
                     [&](int a, int b) { return CompareText(items[size_t(a)].caption, items[size_t(b)].caption) < 0; });
  }
  std::vector<TImpl::TItem> sorted;
  sorted.reserve(items.size());
  // where maps each old index to its new one: for perm {2, 0, 1}, where becomes {1, 2, 0}, so
  // focus 0 moves to 1.
  std::vector<int> where(items.size());
  for (size_t k = 0; k < perm.size(); ++k) {
    where[size_t(perm[k])] = int(k);
    sorted.push_back(std::move(items[size_t(perm[k])]));
  }
  // Selection and check flags move with their records, so selCount_ stays valid.
  items = std::move(sorted);
  if (focused_ >= 0) focused_ = where[size_t(focused_)];
  if (anchor_ >= 0) anchor_ = where[size_t(anchor_)];
}

void TListView::AlphaSort() {
  // OnCompare is set aside so ApplySort falls back to caption order, then it is restored.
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
  // The comparison refers to column and ascending; this is sound because CustomSort runs it before
  // returning. Descending order is produced by negating the result.
  CustomSort([&](int a, int b) {
    const int c = CompareText(ColumnText(a, column), ColumnText(b, column));
    return ascending ? c : -c;
  });
  // The sort mark is 1 for ascending and -1 for descending.
  header_->SetSortMark(column, ascending ? 1 : -1);
}

// ---- editing ----------------------------------------------------------------------------

bool TListView::IsEditing() const { return impl_->editor.Active(); }
TEdit* TListView::EditControl() const { return impl_->editor.Edit(); }
void TListView::EndEdit(bool accept) { impl_->editor.End(accept); }

bool TListView::StartEdit(int i) {
  // Returns false for a read-only view, an out-of-range index or a veto from OnEditing.
  if (readOnly_ || i < 0 || i >= ItemCount()) return false;
  bool allow = true;
  if (OnEditing) OnEditing(this, i, allow);
  if (!allow) return false;
  EnsureVisible(i);
  TRect r = ItemRect(i, drLabel);
  // Outside report view the editor is at least 20 pixels wider than the label and at least 60
  // wide: a label from 10 to 40 ends at max(60, 70) = 70.
  if (viewStyle_ != vsReport) r.Right = std::max(r.Right + 20, r.Left + 60);
  // In icon view the editor is one text line plus 6 pixels tall.
  if (viewStyle_ == vsIcon) r.Bottom = r.Top + impl_->lineHeight + 6;
  impl_->editor.Begin(r, impl_->items[size_t(i)].caption, [this, i](bool accept, const std::string& text) {
    // Cancelled edits, and indices past the end after deletions, are dropped; OnEdited may rewrite
    // the text before it becomes the caption.
    if (!accept || i >= ItemCount()) return;
    std::string s = text;
    if (OnEdited) OnEdited(this, i, s);
    SetCaption(i, s);
  });
  return true;
}

}  // namespace vx
