// TTreeView, its nodes and node list.
#include "platform/framework/treeview.h"

#include <algorithm>

#include "platform/core/sysutils.h"
#include "platform/framework/describe.h"
#include "platform/framework/stdctrls.h"
#include "platform/framework/stdctrls_internal.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/text.h"
#include "platform/win/clock.h"

namespace vx {

using namespace detail;

namespace {
// Returns only the horizontal extent, in pixels, of s in the font selected into dc.
int TextWidthOf(HDC dc, std::string_view s) {
  TSize sz;
  GetTextExtentPoint32(dc, s, &sz);
  return sz.cx;
}

// Typed characters further apart than this start a new incremental search.
constexpr uint32_t kSearchTimeout = 1000;
// The side of a plain expand button.
constexpr int kButtonSize = 9;
}  // namespace

// ---- TTreeNode -------------------------------------------------------------------------

void TTreeNode::SetText(const std::string& s) {
  text_ = s;
  // Resetting widthGeneration_ and the owner's contentWidth_ drops the cached widths, so
  // ContentWidth measures this text again.
  widthGeneration_ = 0;
  owner_->contentWidth_ = -1;
  // Only the root has no parent_. Under stText a rename sorts just this node's siblings, without
  // recursion, which also renumbers their index_.
  if (owner_->sortType_ == stText && parent_) owner_->SortChildren(parent_, false);
  owner_->Invalidate();
}

void TTreeNode::SetImageIndex(int v) {
  imageIndex_ = v;
  owner_->Invalidate();
}

void TTreeNode::SetSelectedIndex(int v) {
  selectedIndex_ = v;
  owner_->Invalidate();
}

void TTreeNode::SetStateIndex(int v) {
  // Unlike the image setters, an unchanged state index returns without repainting.
  if (stateIndex_ == v) return;
  stateIndex_ = v;
  owner_->Invalidate();
}

// Ancestors are counted without the hidden root: a top-level node's parent is the root, whose
// parent_ is null, so the loop never runs and gives 0, and a child of it gives 1.
int TTreeNode::Level() const {
  int l = 0;
  for (TTreeNode* p = parent_; p && p->parent_; p = p->parent_) ++l;
  return l;
}

// Restores the rule that each child's index_ equals its position, from position from onward.
// Sibling lookups depend on it, so it runs after every insert, erase and sort.
void TTreeNode::NumberChildren(size_t from) {
  for (size_t i = from; i < children_.size(); ++i) children_[i]->index_ = int(i);
}

TTreeNode* TTreeNode::GetNextSibling() const {
  if (!parent_) return nullptr;
  const size_t i = size_t(index_) + 1;
  return i < parent_->children_.size() ? parent_->children_[i].get() : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  if (!parent_ || index_ == 0) return nullptr;
  return parent_->children_[size_t(index_) - 1].get();
}

// Returns the pre-order successor whatever the expanded state. It climbs until an ancestor has a
// next sibling and stops below the root, which has no parent_.
TTreeNode* TTreeNode::GetNext() const {
  if (HasChildren()) return GetFirstChild();
  for (const TTreeNode* n = this; n && n->parent_; n = n->parent_)
    if (TTreeNode* s = n->GetNextSibling()) return s;
  return nullptr;
}

void TTreeNode::SetExpanded(bool v) {
  if (v == expanded_) return;
  bool allow = true;
  // The expanding or collapsing handler can veto the change by clearing allow, and then nothing
  // else happens.
  if (v && owner_->OnExpanding) owner_->OnExpanding(owner_, this, allow);
  if (!v && owner_->OnCollapsing) owner_->OnCollapsing(owner_, this, allow);
  if (!allow) return;
  owner_->EndEdit(false);
  expanded_ = v;
  // A selection inside a collapsed branch moves up to the branch.
  if (!v) {
    // The walk starts at the selection's parent, so only a selection strictly inside this branch
    // moves. expanded_ is already false by then, so the EnsureVisible inside SetSelected does not
    // open this node again.
    for (TTreeNode* s = owner_->selected_ ? owner_->selected_->parent_ : nullptr; s; s = s->parent_)
      if (s == this) {
        owner_->SetSelected(this);
        break;
      }
  }
  // Rows are rebuilt lazily through NodesChanged, and the after-handlers fire only once the change
  // is in place.
  owner_->NodesChanged();
  if (v && owner_->OnExpanded) owner_->OnExpanded(owner_, this);
  if (!v && owner_->OnCollapsed) owner_->OnCollapsed(owner_, this);
}

void TTreeNode::Expand(bool recurse) {
  // Only a node with children is expanded, but the recursion still visits every child.
  if (HasChildren()) SetExpanded(true);
  if (recurse)
    for (auto& c : children_) c->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
  // Children collapse before their parent, bottom up. For a leaf that is not expanded, SetExpanded
  // returns at once.
  if (recurse)
    for (auto& c : children_) c->Collapse(true);
  SetExpanded(false);
}

bool TTreeNode::Selected() const { return owner_->selected_ == this; }

bool TTreeNode::IsVisible() const {
  // Visible here means that every ancestor below the root is expanded; the scroll position plays
  // no part.
  for (TTreeNode* p = parent_; p && p->parent_; p = p->parent_)
    if (!p->expanded_) return false;
  return true;
}

void TTreeNode::AlphaSort(bool recurse) {
  owner_->SortChildren(this, recurse);
  owner_->NodesChanged();
}

void TTreeNode::Delete() { owner_->items_.Delete(this); }

// ---- TTreeNodes ------------------------------------------------------------------------

TTreeNodes::TTreeNodes(TTreeView* owner) : owner_(owner), root_(std::make_unique<TTreeNode>(owner, nullptr)) {
  // The root is always expanded, so its children form the first level of rows. Rebuild starts at
  // the root's first child, so the root never becomes a row.
  root_->expanded_ = true;
}

TTreeNodes::~TTreeNodes() = default;

int TTreeNodes::Count() const {
  int n = 0;
  // Counts every node in pre-order, collapsed branches included, so the cost grows with the whole
  // tree.
  for (TTreeNode* p = GetFirstNode(); p; p = p->GetNext()) ++n;
  return n;
}

int TTreeNodes::TopLevelCount() const { return root_->Count(); }
TTreeNode* TTreeNodes::TopLevel(int i) const { return root_->Item(i); }
TTreeNode* TTreeNodes::GetFirstNode() const { return root_->GetFirstChild(); }

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
  // A null parent adds a top-level node under the hidden root.
  TTreeNode* p = parent ? parent : root_.get();
  auto node = std::make_unique<TTreeNode>(owner_, p);
  node->text_ = text;
  if (owner_->checkBoxes_) node->stateIndex_ = 1;
  TTreeNode* raw = node.get();
  // The old child count is the position the node takes when pushed at the back. A stText sort may
  // move it afterwards, but raw still points at the same node.
  raw->index_ = p->Count();
  p->children_.push_back(std::move(node));
  if (owner_->sortType_ == stText) owner_->SortChildren(p, false);
  owner_->NodesChanged();
  return raw;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) {
  // Appends as the last sibling of sibling, or as a top-level node when sibling is null.
  return AddChild(sibling ? sibling->parent_ : nullptr, text);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* before, const std::string& text) {
  if (!before) return AddChild(nullptr, text);
  TTreeNode* p = before->parent_;
  auto node = std::make_unique<TTreeNode>(owner_, p);
  node->text_ = text;
  if (owner_->checkBoxes_) node->stateIndex_ = 1;
  TTreeNode* raw = node.get();
  const size_t at = size_t(before->index_);
  // The new node takes before's position and shifts it and the later siblings right. For children
  // A, B, C and before B the list becomes A, X, B, C, and positions from 1 are renumbered 1, 2, 3.
  p->children_.insert(p->children_.begin() + ptrdiff_t(at), std::move(node));
  p->NumberChildren(at);
  if (owner_->sortType_ == stText) owner_->SortChildren(p, false);
  owner_->NodesChanged();
  return raw;
}

void TTreeNodes::Delete(TTreeNode* node) {
  // A null node or the root, which has no parent_, is ignored.
  if (!node || !node->parent_) return;
  // A selection on the node or inside its branch goes, once, to a node that
  // stays: the next sibling, else the previous one, else the parent.
  TTreeNode* handedTo = nullptr;
  for (TTreeNode* s = owner_->selected_; s; s = s->parent_)
    if (s == node) {
      handedTo = node->GetNextSibling();
      if (!handedTo) handedTo = node->GetPrevSibling();
      // The parent takes the selection only when it is not the hidden root.
      if (!handedTo && node->parent_->parent_) handedTo = node->parent_;
      // During destruction the selection is simply dropped. selected_ is written directly, so no
      // OnChanging handler can veto the hand-over.
      if (owner_->HasState(csDestroying)) handedTo = nullptr;
      owner_->selected_ = handedTo;
      break;
    }
  // OnDeletion runs for the whole branch before the erase, which frees the node and its
  // descendants through their unique_ptr owners.
  owner_->NodeDeleting(node);
  TTreeNode* p = node->parent_;
  const size_t at = size_t(node->index_);
  p->children_.erase(p->children_.begin() + ptrdiff_t(at));
  p->NumberChildren(at);
  owner_->NodesChanged();
  // OnChange fires only after the tree and the rows are consistent again.
  if (handedTo) owner_->Changed(handedTo);
}

void TTreeNodes::Clear() {
  // The update count suppresses the scroll clamp and repaint on each delete. Deleting from the
  // back means the renumbering after each erase has nothing to shift.
  ++updating_;
  while (root_->HasChildren()) Delete(root_->GetLastChild());
  --updating_;
  owner_->top_ = 0;
  owner_->NodesChanged();
}

void TTreeNodes::BeginUpdate() { ++updating_; }
void TTreeNodes::EndUpdate() {
  // Calls nest, and only the EndUpdate that brings the count back to zero applies the pending
  // change.
  if (--updating_ == 0) owner_->NodesChanged();
}

// ---- TTreeView -------------------------------------------------------------------------

TTreeView::TTreeView(TComponent* owner) : TCustomControl(owner), items_(this) {
  width_ = 121;
  height_ = 97;
  tabStop_ = true;
  color_ = clWindow;
  controlStyle_ = csSetCaption | csDoubleClicks | csCaptureMouse | csOpaque | csClickEvents;
}

TTreeView::~TTreeView() {
  // Nodes go before the view's events and editor.
  OnDeletion = nullptr;
  // OnDeletion is cleared first, so no handler runs while the nodes are destroyed. Clearing the
  // root's children directly also bypasses NodeDeleting.
  items_.root_->children_.clear();
}

void TTreeView::NodesChanged() {
  // Rows and content width are marked stale even while updating, so the next read rebuilds them.
  // SetTopIndex then clamps top_ to the new row count.
  rowsDirty_ = true;
  contentWidth_ = -1;
  if (items_.updating_ > 0) return;
  SetTopIndex(top_);
  Invalidate();
}

void TTreeView::NodeDeleting(TTreeNode* node) {
  // Children first, so that OnDeletion sees every node while its parent is whole.
  for (auto& c : node->children_) NodeDeleting(c.get());
  // The edit callback captures a node pointer, so the editor is ended before any node goes away.
  if (editor_.Active()) editor_.End(false);
  // Clearing this stops MouseUp from starting an edit on a freed node.
  if (clickedSelected_ == node) clickedSelected_ = nullptr;
  if (OnDeletion) OnDeletion(this, node);
}

void TTreeView::Rebuild() {
  // The visible nodes are flattened in pre-order, skipping the children of collapsed nodes, and
  // each node's row_ is stored. For an expanded A with children A1 and A2, followed by B, the rows
  // are A = 0, A1 = 1, A2 = 2 and B = 3.
  if (!rowsDirty_) return;
  rows_.clear();
  TTreeNode* n = items_.GetFirstNode();
  while (n) {
    n->row_ = int(rows_.size());
    rows_.push_back(n);
    if (n->expanded_ && n->HasChildren()) {
      n = n->GetFirstChild();
      continue;
    }
    // The next sibling of the node or of its nearest ancestor that has one.
    TTreeNode* next = nullptr;
    // The climb stops at the first next sibling found, or at the root, whose null parent_ ends the
    // loop.
    for (TTreeNode* a = n; a && a->parent_ && !next; a = a->parent_) next = a->GetNextSibling();
    n = next;
  }
  rowsDirty_ = false;
}

int TTreeView::RowCount() {
  Rebuild();
  return int(rows_.size());
}

TTreeNode* TTreeView::RowNode(int row) {
  Rebuild();
  return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)] : nullptr;
}

int TTreeView::RowOf(const TTreeNode* node) {
  Rebuild();
  // A node out of view keeps the row of an older build: rows_ says whether it still holds.
  if (!node || node->row_ < 0 || size_t(node->row_) >= rows_.size()) return -1;
  return rows_[size_t(node->row_)] == node ? node->row_ : -1;
}

// Reserves two pixels beyond the image width, and no width when there is no list.
int TTreeView::ImageWidth(TImageList* l) const { return l ? l->Width() + 2 : 0; }

int TTreeView::ItemHeight() {
  // The font's line height is cached until CM_FONTCHANGED resets lineHeight_ to -1.
  if (lineHeight_ < 0) {
    MeasureDC dc(font_);
    TTextMetric tm;
    GetTextMetrics(dc.get(), &tm);
    lineHeight_ = tm.tmHeight;
  }
  int h = lineHeight_;
  if (images_) h = std::max(h, images_->Height());
  if (stateImages_) h = std::max(h, stateImages_->Height());
  if (checkBoxes_) h = std::max(h, 14);
  // The row height is the tallest of the text, the two image lists and the 14-pixel check box,
  // plus 2: text 13 with 16-pixel images gives 18.
  return std::max(1, h + 2);
}

bool TTreeView::HasVScroll() {
  if (!showScrollBars_) return false;
  TRect r = ClientRect();
  if (border_) r = r.Inflate(-2, -2);
  // Only whole rows count, and the horizontal bar is not subtracted. With a 100-pixel client, a
  // border and 18-pixel rows, 96 / 18 gives 5 rows, so a sixth row brings the bar.
  return RowCount() > std::max(1, r.Height() / ItemHeight());
}

bool TTreeView::HasHScroll() {
  if (!showScrollBars_) return false;
  TRect r = ClientRect();
  if (border_) r = r.Inflate(-2, -2);
  // HasHScroll asks HasVScroll, but not the other way round, so the two never recurse into each
  // other.
  if (HasVScroll()) r.Right -= kPlainScrollBarSize;
  return ContentWidth() > r.Width();
}

// The area is recomputed on every call, which rebuilds rows and measures content width whenever
// those are stale.
TRect TTreeView::ItemsArea() {
  TRect r = ClientRect();
  if (border_) r = r.Inflate(-2, -2);
  if (HasVScroll()) r.Right -= kPlainScrollBarSize;
  if (HasHScroll()) r.Bottom -= kPlainScrollBarSize;
  return r;
}

TRect TTreeView::VScrollRect() {
  TRect a = ItemsArea();
  return {a.Right, a.Top, a.Right + kPlainScrollBarSize, a.Bottom};
}

TRect TTreeView::HScrollRect() {
  TRect a = ItemsArea();
  return {a.Left, a.Bottom, a.Right, a.Bottom + kPlainScrollBarSize};
}

// At least one row counts as visible, even when the area is shorter than a row.
int TTreeView::VisibleCount() { return std::max(1, ItemsArea().Height() / ItemHeight()); }

int TTreeView::NodeIndentLeft(TTreeNode* node) {
  const int level = node->Level() + (showRoot_ ? 1 : 0);
  // Gives the left edge of the node's button column. With indent_ 19 and showRoot_, a top-level
  // node gets level 1 and offset 0, and its child gets 19. Without showRoot_ a top-level node also
  // sits at 0 but has no button column.
  return ItemsArea().Left - scrollX_ + std::max(0, level - 1) * indent_;
}

TRect TTreeView::NodeRect(TTreeNode* node, bool textOnly) {
  const int row = RowOf(node);
  // A node that is not in the current rows gets an empty rectangle.
  if (row < 0) return {};
  const TRect area = ItemsArea();
  const int ih = ItemHeight();
  // The top may lie outside the area for rows scrolled out of view.
  const int top = area.Top + (row - top_) * ih;
  if (!textOnly) return {area.Left, top, area.Right, top + ih};
  // The text rectangle skips the button column, the state or check box slot (16 pixels without a
  // state list) and the image, in the same order DrawNode and GetHitTestInfoAt use, so all three
  // must change together.
  int x = NodeIndentLeft(node) + ((showRoot_ || node->Level() > 0) ? indent_ : 0);
  if (checkBoxes_ || (stateImages_ && node->stateIndex_ >= 0)) x += stateImages_ ? ImageWidth(stateImages_) : 16;
  if (images_) x += ImageWidth(images_);
  MeasureDC dc(font_);
  const int tw = TextWidthOf(dc.get(), node->text_);
  return {x, top, x + tw + 4, top + ih};
}

int TTreeView::ContentWidth() {
  // The cached width holds until contentWidth_ is reset to -1. Only current rows, that is expanded
  // branches, are measured.
  if (contentWidth_ >= 0) return contentWidth_;
  Rebuild();
  MeasureDC dc(font_);
  int w = 0;
  const int extra = (checkBoxes_ ? (stateImages_ ? ImageWidth(stateImages_) : 16) : 0) + ImageWidth(images_) + 4;
  for (TTreeNode* n : rows_) {
    // Text widths are kept by the nodes: a change of rows measures only new or renamed ones.
    if (n->widthGeneration_ != fontGeneration_) {
      n->textWidth_ = TextWidthOf(dc.get(), n->text_);
      n->widthGeneration_ = fontGeneration_;
    }
    const int level = n->Level() + (showRoot_ ? 1 : 0);
    // level * indent_ matches NodeIndentLeft's (level - 1) * indent_ plus the button column. The
    // extra term counts the state slot only when check boxes are on, plus the image and 4 pixels
    // of text padding.
    w = std::max(w, level * indent_ + extra + n->textWidth_);
  }
  contentWidth_ = w;
  return w;
}

THitTests TTreeView::GetHitTestInfoAt(int x, int y) {
  const TRect area = ItemsArea();
  THitTests h = 0;
  if (y < area.Top) h |= htAbove;
  if (y >= area.Bottom) h |= htBelow;
  if (x < area.Left) h |= htToLeft;
  if (x >= area.Right) h |= htToRight;
  // Flags for outside the area can combine, such as htAbove | htToLeft, and are returned without a
  // row lookup.
  if (h) return h;
  const int row = top_ + (y - area.Top) / ItemHeight();
  TTreeNode* n = RowNode(row);
  // A point below the last row hits nothing.
  if (!n) return htNowhere;
  const int indentLeft = NodeIndentLeft(n);
  const bool hasButtonColumn = showRoot_ || n->Level() > 0;
  const int buttonRight = indentLeft + (hasButtonColumn ? indent_ : 0);
  if (x < buttonRight) {
    // A button hit needs x inside this node's own column; anything further left falls in an
    // ancestor's indent.
    if (hasButtonColumn && showButtons_ && n->HasChildren() && x >= indentLeft) return htOnButton;
    return htOnIndent;
  }
  int left = buttonRight;
  if (checkBoxes_ || (stateImages_ && n->stateIndex_ >= 0)) {
    const int w = stateImages_ ? ImageWidth(stateImages_) : 16;
    if (x < left + w) return htOnStateIcon;
    left += w;
  }
  if (images_) {
    if (x < left + ImageWidth(images_)) return htOnIcon;
    left += ImageWidth(images_);
  }
  const TRect text = NodeRect(n, true);
  // The label's right edge from NodeRect includes the 4-pixel padding, and anything right of it is
  // htOnRight.
  if (x < text.Right) return htOnLabel;
  return htOnRight;
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) {
  const TRect area = ItemsArea();
  if (!area.Contains({x, y})) return nullptr;
  // Gives null outside the area or below the last row.
  return RowNode(top_ + (y - area.Top) / ItemHeight());
}

TScrollInfo TTreeView::ScrollInfo(bool vertical) {
  TScrollInfo si;
  if (vertical) {
    // Vertical values count rows, with nMax as the last row index; horizontal values count pixels.
    si.nMax = std::max(0, RowCount() - 1);
    si.nPage = VisibleCount();
    si.nPos = top_;
  } else {
    si.nMax = ContentWidth();
    si.nPage = std::max(1, ItemsArea().Width());
    si.nPos = scrollX_;
  }
  return si;
}

void TTreeView::SetTopIndex(int row) {
  // Clamping keeps the last page full: with 20 rows and 5 visible, maxTop is 15, so a request for
  // 18 gives 15. Fewer rows than fit give 0.
  const int maxTop = std::max(0, RowCount() - VisibleCount());
  row = std::clamp(row, 0, maxTop);
  if (row == top_) return;
  // The editor sits over a label: it goes before the rows move under it.
  editor_.End(false);
  top_ = row;
  Invalidate();
}

void TTreeView::SetScrollX(int v) {
  // The horizontal offset is clamped so that the content's right edge never pulls in from the
  // area's right edge.
  v = std::clamp(v, 0, std::max(0, ContentWidth() - ItemsArea().Width()));
  if (v == scrollX_) return;
  editor_.End(false);
  scrollX_ = v;
  Invalidate();
}

TTreeNode* TTreeView::TopItem() { return RowNode(top_); }

void TTreeView::SetTopItem(TTreeNode* node) {
  const int r = RowOf(node);
  // A node that is not in the current rows is ignored.
  if (r >= 0) SetTopIndex(r);
}

void TTreeView::EnsureVisible(TTreeNode* node) {
  if (!node) return;
  // Collapsed ancestors are opened first, so that the node has a row before it is scrolled to.
  for (TTreeNode* p = node->parent_; p && p->parent_; p = p->parent_)
    if (!p->expanded_) p->SetExpanded(true);
  const int r = RowOf(node);
  // Scrolls as little as possible: a row above the view becomes the top, and a row below becomes
  // the bottom. With top 10, 5 visible and row 17, the new top is 13.
  if (r < top_) SetTopIndex(r);
  else if (r >= top_ + VisibleCount()) SetTopIndex(r - VisibleCount() + 1);
}

void TTreeView::Changed(TTreeNode* node) {
  Invalidate();
  // Raises OnChange without OnChanging, so paths that move selected_ themselves, as Delete does,
  // can still report it.
  if (OnChange) OnChange(this, node);
}

void TTreeView::SetSelected(TTreeNode* node) {
  if (node == selected_) return;
  bool allow = true;
  // OnChanging can veto the move by clearing allow, and a null node clears the selection.
  if (OnChanging) OnChanging(this, node, allow);
  if (!allow) return;
  // Any open edit is ended, with true, before the selection moves.
  editor_.End(true);
  selected_ = node;
  if (node) EnsureVisible(node);
  Changed(node);
}

void TTreeView::ToggleNode(TTreeNode* node) {
  if (node && node->HasChildren()) node->SetExpanded(!node->expanded_);
}

void TTreeView::ToggleCheck(TTreeNode* node) {
  // Nothing happens without check boxes; OnCheckChanged fires after the state has flipped.
  if (!node || !checkBoxes_) return;
  node->SetChecked(!node->Checked());
  if (OnCheckChanged) OnCheckChanged(this, node);
}

void TTreeView::FullExpand() {
  // Batching means rows and repaint are recomputed once, not after every node that expands.
  items_.BeginUpdate();
  for (int i = 0; i < items_.TopLevelCount(); ++i) items_.TopLevel(i)->Expand(true);
  items_.EndUpdate();
}

void TTreeView::FullCollapse() {
  items_.BeginUpdate();
  for (int i = 0; i < items_.TopLevelCount(); ++i) items_.TopLevel(i)->Collapse(true);
  items_.EndUpdate();
}

void TTreeView::SortChildren(TTreeNode* parent, bool recurse) {
  auto& ch = parent->children_;
  // A stable sort keeps equal siblings in their current order. OnCompare, when set, replaces
  // CompareText.
  std::stable_sort(ch.begin(), ch.end(), [this](const auto& a, const auto& b) {
    return OnCompare ? OnCompare(a.get(), b.get()) < 0 : CompareText(a->text_, b->text_) < 0;
  });
  parent->NumberChildren(0);
  if (recurse)
    for (auto& c : ch) SortChildren(c.get(), true);
  // This only marks rows stale; callers that need a repaint follow it with NodesChanged.
  rowsDirty_ = true;
}

void TTreeView::AlphaSort(bool recurse) {
  SortChildren(items_.root_.get(), recurse);
  NodesChanged();
}

void TTreeView::CustomSort(const TTVCompareEvent& compare, bool recurse) {
  // The supplied comparer replaces OnCompare only for this sort, and the saved one is put back
  // afterwards.
  TTVCompareEvent saved = OnCompare;
  OnCompare = compare;
  AlphaSort(recurse);
  OnCompare = saved;
}

void TTreeView::SetShowLines(bool v) { showLines_ = v; Invalidate(); }
void TTreeView::SetShowButtons(bool v) { showButtons_ = v; Invalidate(); }
// Root display, indent, border and scroll bars change layout, so these setters go through
// NodesChanged, while lines, buttons and selection style only repaint.
void TTreeView::SetShowRoot(bool v) { showRoot_ = v; NodesChanged(); }
void TTreeView::SetIndent(int v) { indent_ = std::max(0, v); NodesChanged(); }
void TTreeView::SetHideSelection(bool v) { hideSelection_ = v; Invalidate(); }
void TTreeView::SetRowSelect(bool v) { rowSelect_ = v; Invalidate(); }
void TTreeView::SetBorderVisible(bool v) { border_ = v; NodesChanged(); }
void TTreeView::SetShowScrollBars(bool v) { showScrollBars_ = v; NodesChanged(); }

void TTreeView::SetCheckBoxes(bool v) {
  if (v == checkBoxes_) return;
  checkBoxes_ = v;
  for (TTreeNode* n = items_.GetFirstNode(); n; n = n->GetNext())
    if (v && n->stateIndex_ < 0) n->stateIndex_ = 1;
  NodesChanged();
}

void TTreeView::SetSortType(TSortType v) {
  sortType_ = v;
  // The whole tree is sorted once; after that AddChild, Insert and SetText keep each parent's
  // children in order.
  if (v == stText) AlphaSort(true);
}

void TTreeView::SetImages(TImageList* v) { images_.Set(v); NodesChanged(); }
void TTreeView::SetStateImages(TImageList* v) { stateImages_.Set(v); NodesChanged(); }

void TTreeView::Notification(TComponent* c, TOperation op) {
  TCustomControl::Notification(c, op);
  // A change reported by either image list alters row height and widths, so the layout is redone.
  if (images_.Notification(c, op) || stateImages_.Notification(c, op)) NodesChanged();
}

bool TTreeView::StartEdit(TTreeNode* node) {
  // A read-only view or a vetoing OnEditing handler means no edit and a false result.
  if (!node || readOnly_) return false;
  bool allow = true;
  if (OnEditing) OnEditing(this, node, allow);
  if (!allow) return false;
  EnsureVisible(node);
  TRect r = NodeRect(node, true);
  // The editor widens the label by at least 20 pixels and to at least 60 wide, capped at the
  // area's right edge. A label from 100 to 130 gives a right edge of max(150, 160) = 160.
  r.Right = std::max(r.Right + 20, r.Left + 60);
  r.Right = std::min(r.Right, ItemsArea().Right);
  editor_.Begin(r.Inflate(0, 1), node->text_, [this, node](bool accept, const std::string& text) {
    if (!accept) return;
    std::string s = text;
    // OnEdited sees the accepted text and may change it before it is stored.
    if (OnEdited) OnEdited(this, node, s);
    node->SetText(s);
  });
  return true;
}

void TTreeView::DoExit() {
  // The selection colour depends on focus, so entering or leaving focus repaints.
  Invalidate();
  TCustomControl::DoExit();
}

void TTreeView::DoEnter() {
  Invalidate();
  TCustomControl::DoEnter();
}

void TTreeView::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // The base handler can consume a key by zeroing it.
  if (key == 0) return;
  const int rows = RowCount();
  if (rows == 0) return;
  TTreeNode* cur = selected_;
  // With no selection, row is -1, so Up selects row 0, Down selects row 0 and Page Down selects
  // the last row of the first page.
  const int row = cur ? RowOf(cur) : -1;
  const int page = VisibleCount();
  TTreeNode* to = nullptr;
  switch (key) {
    case VK_UP: to = RowNode(std::max(0, row - 1)); break;
    case VK_DOWN: to = RowNode(std::min(rows - 1, row + 1)); break;
    // A page step moves one row less than fits, and at least one row: with 10 visible and row 3,
    // Page Down goes to row 12.
    case VK_PRIOR: to = RowNode(std::max(0, row - std::max(1, page - 1))); break;
    case VK_NEXT: to = RowNode(std::min(rows - 1, row < 0 ? page - 1 : row + std::max(1, page - 1))); break;
    case VK_HOME: to = RowNode(0); break;
    case VK_END: to = RowNode(rows - 1); break;
    case VK_LEFT:
      if (!cur) break;
      if (cur->expanded_ && cur->HasChildren()) cur->SetExpanded(false);
      else if (cur->parent_ && cur->parent_->parent_) to = cur->parent_;
      break;
    case VK_RIGHT:
      if (!cur) break;
      // Right on a collapsed node expands it; on an expanded one it moves to the first child.
      if (cur->HasChildren() && !cur->expanded_) cur->SetExpanded(true);
      else if (cur->HasChildren()) to = cur->GetFirstChild();
      break;
    case VK_ADD:
      if (cur) cur->SetExpanded(true);
      break;
    case VK_SUBTRACT:
      if (cur) cur->SetExpanded(false);
      break;
    case VK_MULTIPLY:
      if (cur) cur->Expand(true);
      break;
    case VK_SPACE:
      ToggleCheck(cur);
      break;
    case VK_F2:
      StartEdit(cur);
      break;
    default:
      // Unhandled keys return with key unchanged. Handled ones are zeroed below even when nothing
      // moved.
      return;
  }
  key = 0;
  // A target equal to the selection is only scrolled into view; any other target goes through
  // SetSelected, which can veto.
  if (to == selected_) EnsureVisible(to);
  else if (to) SetSelected(to);
}

void TTreeView::KeyPress(char32_t& key) {
  TCustomControl::KeyPress(key);
  // Control characters and DEL do nothing, and neither does typing into an empty tree.
  if (key < 32 || key == 127 || RowCount() == 0) return;
  // A first Space is left for KeyDown, which toggles the check box; inside a search it becomes
  // part of the text.
  if (key == U' ' && search_.empty()) return;  // Space toggles the check box
  const uint32_t now = GetTickCount();
  // Unsigned subtraction still gives the right gap when the tick count wraps.
  if (now - searchTime_ > kSearchTimeout) search_.clear();
  searchTime_ = now;
  std::u32string ch(1, key);
  const std::string typed = search_ + EncodeUtf8(ch);
  // From the selected row (a repeated first letter moves on), wrapping.
  const int rows = RowCount();
  const int start = selected_ ? RowOf(selected_) : 0;
  // Typing the same character twice, as "aa", counts as a repeat: the search stays on "a" and
  // moves past the current row, so it cycles through the nodes that start with it. Three in a row,
  // as "aaa", searches for "aaa".
  const bool repeat = typed.size() == 2 * EncodeUtf8(ch).size() && typed.substr(0, typed.size() / 2) == EncodeUtf8(ch);
  const std::string want = repeat ? EncodeUtf8(ch) : typed;
  // A new or repeated search starts below the current row, while a longer search starts on it.
  // With "Apple" selected, "a" then "p" gives "ap", which stays on Apple.
  const int first = (repeat || search_.empty()) ? start + 1 : start;
  search_ = typed;
  for (int k = 0; k < rows; ++k) {
    // The modulo wraps past the last row, and rows steps visit each row once.
    TTreeNode* n = RowNode((first + k) % rows);
    // The prefix is compared over want's byte length.
    if (n->text_.size() >= want.size() && CompareText(n->text_.substr(0, want.size()), want) == 0) {
      SetSelected(n);
      break;
    }
  }
  key = 0;
}

void TTreeView::MouseDown(TMouseBtn b, TShiftState s, int x, int y) {
  // A click first closes any edit, with true, and takes focus.
  editor_.End(true);
  if (CanFocus() && !Focused()) SetFocus();
  clickedSelected_ = nullptr;
  if (b == mbLeft) {
    const TRect area = ItemsArea();
    if (HasVScroll() && VScrollRect().Contains({x, y})) {
      // The scroll bars are drawn by the control itself, so a press on one is turned into a scroll
      // message that ScrollMessage handles.
      Perform(WM_VSCROLL, PlainScrollBarHit(VScrollRect(), true, {x, y}));
    } else if (HasHScroll() && HScrollRect().Contains({x, y})) {
      Perform(WM_HSCROLL, PlainScrollBarHit(HScrollRect(), false, {x, y}));
    } else if (area.Contains({x, y}) && !(s & ssDouble)) {
      TTreeNode* n = GetNodeAt(x, y);
      const THitTests h = GetHitTestInfoAt(x, y);
      if (n && (h & htOnButton)) {
        // The button toggles the node without moving the selection, while the state icon toggles
        // the check and then selects.
        ToggleNode(n);
      } else if (n && (h & htOnStateIcon)) {
        ToggleCheck(n);
        SetSelected(n);
      } else if (n && (rowSelect_ || (h & (htOnLabel | htOnIcon)))) {
        // A press on the label of the node already selected is remembered, so that MouseUp can
        // start an edit.
        if (n == selected_ && (h & htOnLabel)) clickedSelected_ = n;
        SetSelected(n);
      }
    }
  }
  TCustomControl::MouseDown(b, s, x, y);
}

void TTreeView::MouseUp(TMouseBtn b, TShiftState s, int x, int y) {
  TTreeNode* n = clickedSelected_;
  // The field is cleared before the base handler runs, so the edit check uses only this press's
  // value.
  clickedSelected_ = nullptr;
  TCustomControl::MouseUp(b, s, x, y);
  // A second click on the selected label edits it.
  if (b == mbLeft && n && n == selected_ && GetNodeAt(x, y) == n && (GetHitTestInfoAt(x, y) & htOnLabel)) StartEdit(n);
}

void TTreeView::DblClick() {
  TPoint sp;
  // The cursor position is read because DblClick receives no coordinates.
  GetCursorPos(&sp);
  const TPoint p = ScreenToClient(sp);
  TTreeNode* n = GetNodeAt(p.X, p.Y);
  if (n && (GetHitTestInfoAt(p.X, p.Y) & (htOnLabel | htOnIcon))) ToggleNode(n);
  TCustomControl::DblClick();
}

bool TTreeView::DoMouseWheel(TShiftState shift, int delta, TPoint p) {
  if (TCustomControl::DoMouseWheel(shift, delta, p)) return true;
  int notches = delta / 120;
  // A full notch is 120. A smaller nonzero delta still counts as one notch, and each notch scrolls
  // three rows: a delta of 240 moves top_ up by 6 rows.
  if (notches == 0 && delta != 0) notches = delta > 0 ? 1 : -1;
  SetTopIndex(top_ - notches * 3);
  return true;
}

void TTreeView::ScrollMessage(TMessage& m, bool vertical) {
  const int line = vertical ? 1 : 16;
  // Vertical scrolling counts rows and pages one row less than fit. Horizontal scrolling counts
  // pixels, with 16 per line and a page 16 pixels narrower than the area.
  const int page = vertical ? std::max(1, VisibleCount() - 1) : std::max(1, ItemsArea().Width() - line);
  const int pos = vertical ? top_ : scrollX_;
  const int to = ScrollTarget(LOWORD(m.WParam), pos, HIWORD(m.WParam), line, page,
                              vertical ? RowCount() : ContentWidth());
  // The setters clamp whatever ScrollTarget returns.
  if (vertical) SetTopIndex(to);
  else SetScrollX(to);
  m.Result = 0;
}

void TTreeView::DrawNode(TCanvas& c, TTreeNode* node, const TRect& row, TCustomDrawState state) {
  const int indentLeft = NodeIndentLeft(node);
  const bool hasColumn = showRoot_ || node->Level() > 0;
  const int midY = (row.Top + row.Bottom) / 2;
  // Lines are drawn one dot on every other pixel, with cx at the middle of the button column.
  if (showLines_) {
    // Dotted lines: to the parent, on to the next sibling, and the ancestors' lines.
    c.Pen().SetColor(clBtnShadow);
    auto dots = [&](int x1, int y1, int x2, int y2) {
      for (int x = x1; x <= x2; x += 2)
        for (int y = y1; y <= y2; y += 2) c.SetPixel(x, y, clBtnShadow);
    };
    const int cx = indentLeft + indent_ / 2;
    if (hasColumn) {
      dots(cx, midY, indentLeft + indent_ - 2, midY);
      const bool first = node->parent_ == items_.root_.get() && node->Index() == 0;
      // Only the very first top-level node has no line up from its row's top.
      if (!first) dots(cx, row.Top, cx, midY);
      if (node->GetNextSibling()) dots(cx, midY, cx, row.Bottom - 1);
    }
    int ax = cx - indent_;
    // Each ancestor that has a next sibling draws a line through this row in its own column, one
    // indent further left per step. The walk stops at the root, at top level without showRoot_, or
    // once the column is left of the row.
    for (TTreeNode* a = node->parent_; a && a->parent_ && (showRoot_ || a->Level() > 0) && ax >= row.Left - indent_;
         a = a->parent_, ax -= indent_)
      if (a->GetNextSibling()) dots(ax, row.Top, ax, row.Bottom - 1);
  }
  if (hasColumn && showButtons_ && node->HasChildren()) {
    // The button is centred in its column, 5 pixels in with an indent of 19. It always shows the
    // horizontal stroke, and the vertical stroke only while collapsed.
    const int bx = indentLeft + (indent_ - kButtonSize) / 2, by = midY - kButtonSize / 2;
    const TRect br = Bounds(bx, by, kButtonSize, kButtonSize);
    c.Brush().SetColor(color_);
    c.FillRect(br);
    c.Brush().SetColor(clBtnShadow);
    c.FrameRect(br);
    c.Pen().SetColor(font_.Color());
    c.MoveTo(bx + 2, midY);
    c.LineTo(bx + kButtonSize - 2, midY);
    if (!node->expanded_) {
      c.MoveTo(bx + kButtonSize / 2, by + 2);
      c.LineTo(bx + kButtonSize / 2, by + kButtonSize - 2);
    }
  }
  int x = indentLeft + (hasColumn ? indent_ : 0);
  if (checkBoxes_ || (stateImages_ && node->stateIndex_ >= 0)) {
    if (stateImages_) {
      // An out-of-range state index draws nothing, but its slot is still reserved so the text
      // lines up.
      if (node->stateIndex_ >= 0 && node->stateIndex_ < stateImages_->Count())
        stateImages_->Draw(c, x, midY - stateImages_->Height() / 2, node->stateIndex_, enabled_);
      x += ImageWidth(stateImages_);
    } else {
      DrawPlainCheck(c, {x, row.Top, x + 16, row.Bottom}, node->Checked(), enabled_);
      x += 16;
    }
  }
  if (images_) {
    // The selected image is used only when the node is selected and has a nonnegative
    // selectedIndex_.
    const int img = (state & cdsSelected) && node->selectedIndex_ >= 0 ? node->selectedIndex_ : node->imageIndex_;
    if (img >= 0 && img < images_->Count()) images_->Draw(c, x, midY - images_->Height() / 2, img, enabled_);
    x += ImageWidth(images_);
  }
  MeasureDC dc(font_);
  const int tw = TextWidthOf(dc.get(), node->text_);
  TRect tr{x, row.Top, x + tw + 4, row.Bottom};
  // With rowSelect_ the highlight runs to the row's right edge.
  if (rowSelect_) tr = {x, row.Top, row.Right, row.Bottom};
  const bool sel = (state & cdsSelected) != 0;
  // Selection is shown when focused, or when hideSelection_ is off; without focus it uses
  // clBtnFace.
  const bool showSel = sel && ((state & cdsFocused) || !hideSelection_);
  if (showSel) {
    c.Brush().SetColor((state & cdsFocused) ? clHighlight : clBtnFace);
    c.FillRect(tr);
  }
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  // Disabled gray takes priority, then highlight text for a focused selection, then the font
  // colour.
  SetTextColor(c.Handle(), !enabled_ ? TColor(clGrayText) : showSel && (state & cdsFocused) ? TColor(clHighlightText) : font_.Color());
  // The height of "Ag" centres the text vertically in the row.
  c.TextOut(x + 2, row.Top + (row.Height() - c.TextHeight("Ag")) / 2, node->text_);
  c.Brush().SetStyle(bsSolid);
  if (sel && (state & cdsFocused)) c.DrawFocusRect(tr);
}

void TTreeView::Paint() {
  TCanvas& c = canvas_;
  const TRect client = ClientRect();
  c.Brush().SetColor(color_);
  c.FillRect(client);
  if (border_) DrawSunkenFrame(c, client);
  const TRect area = ItemsArea();
  const int saved = SaveDC(c.Handle());
  // Clipping to the items area keeps rows off the border and the scroll bars, and RestoreDC
  // removes the clip afterwards.
  IntersectClipRect(c.Handle(), area.Left, area.Top, area.Right, area.Bottom);
  const int ih = ItemHeight();
  const bool focused = HandleAllocated() && Focused();
  const int rows = RowCount();
  for (int r = top_; r < rows; ++r) {
    const int y = area.Top + (r - top_) * ih;
    if (y >= area.Bottom) break;
    // rows_ is indexed directly here because RowCount has just rebuilt it.
    TTreeNode* n = rows_[size_t(r)];
    const TRect row{area.Left, y, area.Right, y + ih};
    TCustomDrawState st = 0;
    if (n == selected_) st |= cdsSelected;
    if (focused && n == selected_) st |= cdsFocused;
    if (!enabled_) st |= cdsDisabled;
    if (n->Checked()) st |= cdsChecked;
    bool defaultDraw = true;
    // The handler can clear defaultDraw to replace the standard drawing of the row.
    if (OnCustomDrawItem) OnCustomDrawItem(this, n, row, st, defaultDraw);
    if (defaultDraw) DrawNode(c, n, row, st);
  }
  RestoreDC(c.Handle(), saved);
  if (HasVScroll()) DrawPlainScrollBar(c, VScrollRect(), true, ScrollInfo(true));
  if (HasHScroll()) DrawPlainScrollBar(c, HScrollRect(), false, ScrollInfo(false));
  // With both bars shown, the corner square between them is filled separately.
  if (HasVScroll() && HasHScroll()) {
    c.Brush().SetColor(clBtnFace);
    c.FillRect({area.Right, area.Bottom, area.Right + kPlainScrollBarSize, area.Bottom + kPlainScrollBarSize});
  }
}

void TTreeView::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // Arrows and characters are claimed, so that the view receives them as navigation and search
      // keys.
      m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case CM_ENABLEDCHANGED:
      Invalidate();
      break;
    case CM_FONTCHANGED:
      lineHeight_ = -1;
      // A new font generation makes every cached text width stale, so each node is measured again.
      ++fontGeneration_;
      NodesChanged();
      break;
    case WM_SIZE:
      // The base handler runs first so that the new size is in place before both scroll offsets
      // are clamped again.
      TCustomControl::WndProc(m);
      SetTopIndex(top_);
      SetScrollX(scrollX_);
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



void DescribeTreeView(TTreeView* v, TControlDescription& d) {
  if (v->Selected()) d.Set("selected", QuoteText(v->Selected()->Text()));
  const TRect area = v->ItemsArea();
  // One line is written per row from the top row until a label starts below the area, and each
  // label rectangle is clipped to the area.
  for (int r = v->TopIndex(); r < v->RowCount(); ++r) {
    TTreeNode* n = v->RowNode(r);
    const TRect label = v->NodeRect(n, true);
    if (label.Top >= area.Bottom) break;
    std::string line = "node " + QuoteText(n->Text()) + " " + ScreenRectText(v, IntersectRect(label, area)) +
                       " level=" + std::to_string(n->Level());
    if (n->Selected()) line += " selected=1";
    if (n->Expanded() && n->HasChildren()) line += " expanded=1";
    if (n->Checked()) line += " checked=1";
    d.Lines.push_back(line);
  }
}

}  // namespace vx
