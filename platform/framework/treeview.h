// TTreeView: a tree of nodes with text, images and state images, expanded
// and collapsed by buttons, keys and double clicks, drawn with connecting
// lines; selection, keyboard navigation, incremental search, label editing,
// check boxes and sorting. The scroll range is offered as ScrollInfo and
// WM_VSCROLL / WM_HSCROLL (rows vertically, pixels sideways); the view paints
// scroll bars of its own unless told not to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/controls.h"
#include "platform/framework/imglist.h"
#include "platform/framework/view_common.h"

namespace vx {

class TTreeView;

class TTreeNode {
 public:
  TTreeNode(TTreeView* owner, TTreeNode* parent) : owner_(owner), parent_(parent) {}
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;

  TTreeView* TreeView() const { return owner_; }
  TTreeNode* Parent() const { return parent_; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& s);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v);
  // The image shown while the node is selected (-1: ImageIndex).
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int v);
  // The state image (StateImages), -1 none. With check boxes 1 is unchecked, 2 checked.
  int StateIndex() const { return stateIndex_; }
  void SetStateIndex(int v);
  bool Checked() const { return stateIndex_ == 2; }
  void SetChecked(bool v) { SetStateIndex(v ? 2 : 1); }
  void* Data() const { return data_; }
  void SetData(void* d) { data_ = d; }

  int Count() const { return int(children_.size()); }
  TTreeNode* Item(int i) const { return children_.at(size_t(i)).get(); }
  bool HasChildren() const { return !children_.empty(); }
  // 0 for a top-level node.
  int Level() const;
  // The position among its siblings.
  int Index() const { return parent_ ? index_ : 0; }
  TTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
  TTreeNode* GetLastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
  TTreeNode* GetNextSibling() const;
  TTreeNode* GetPrevSibling() const;
  // The next node in depth-first order (null after the last).
  TTreeNode* GetNext() const;

  bool Expanded() const { return expanded_; }
  void SetExpanded(bool v);
  void Expand(bool recurse);
  void Collapse(bool recurse);
  bool Selected() const;
  bool IsVisible() const;  // every ancestor expanded
  // Sorts the children by text (and theirs with recurse).
  void AlphaSort(bool recurse = false);
  void Delete();

 private:
  friend class TTreeView;
  friend class TTreeNodes;
  // Writes the children's positions from `from` on, after they moved.
  void NumberChildren(size_t from);
  TTreeView* owner_;
  TTreeNode* parent_;
  std::vector<std::unique_ptr<TTreeNode>> children_;
  int index_ = 0;  // among the parent's children_, kept by every change to them
  int row_ = -1;   // in the view's rows as last built; trusted only where rows_ agrees
  int textWidth_ = 0;      // of text_ in the view's font, measured for fontGeneration_
  int widthGeneration_ = 0;  // 0: not measured
  std::string text_;
  void* data_ = nullptr;
  int imageIndex_ = -1;
  int selectedIndex_ = -1;
  int stateIndex_ = -1;
  bool expanded_ = false;
};

// The nodes of a tree view.
class TTreeNodes {
 public:
  explicit TTreeNodes(TTreeView* owner);
  ~TTreeNodes();
  TTreeView* Owner() const { return owner_; }
  // Every node, depth first.
  int Count() const;
  int TopLevelCount() const;
  TTreeNode* TopLevel(int i) const;
  TTreeNode* GetFirstNode() const;
  // A child added last to parent (null: a top-level node).
  TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
  // A top-level node (or a sibling of `sibling`) added last.
  TTreeNode* Add(TTreeNode* sibling, const std::string& text);
  // A node inserted before `before` among its siblings.
  TTreeNode* Insert(TTreeNode* before, const std::string& text);
  void Delete(TTreeNode* node);
  void Clear();
  void BeginUpdate();
  void EndUpdate();

 private:
  friend class TTreeView;
  friend class TTreeNode;
  TTreeView* owner_;
  std::unique_ptr<TTreeNode> root_;  // holds the top-level nodes
  int updating_ = 0;
};

// Where a point of the view lies.
enum THitTestFlag : uint32_t {
  htNowhere = 1, htOnItem = 2, htOnButton = 4, htOnIndent = 8, htOnIcon = 16, htOnLabel = 32,
  htOnStateIcon = 64, htOnRight = 128, htAbove = 256, htBelow = 512, htToLeft = 1024, htToRight = 2048,
};
using THitTests = uint32_t;

// node, its full row, state; set defaultDraw false to skip the view's own drawing.
using TTVCustomDrawItemEvent =
    std::function<void(TTreeView* sender, TTreeNode* node, const TRect& row, TCustomDrawState state, bool& defaultDraw)>;
using TTVChangedEvent = std::function<void(TObject* sender, TTreeNode* node)>;
using TTVChangingEvent = std::function<void(TObject* sender, TTreeNode* node, bool& allow)>;
using TTVEditedEvent = std::function<void(TObject* sender, TTreeNode* node, std::string& text)>;
using TTVCompareEvent = std::function<int(TTreeNode* a, TTreeNode* b)>;

class TTreeView : public TCustomControl {
 public:
  explicit TTreeView(TComponent* owner);
  ~TTreeView() override;
  std::string ClassName() const override { return "TTreeView"; }

  TTreeNodes& Items() { return items_; }

  bool ShowLines() const { return showLines_; }
  void SetShowLines(bool v);
  bool ShowButtons() const { return showButtons_; }
  void SetShowButtons(bool v);
  // Lines and buttons also for the top-level nodes.
  bool ShowRoot() const { return showRoot_; }
  void SetShowRoot(bool v);
  int Indent() const { return indent_; }
  void SetIndent(int v);
  bool CheckBoxes() const { return checkBoxes_; }
  void SetCheckBoxes(bool v);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v);
  // A row selected as a whole (not only its label).
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool v);
  TSortType SortType() const { return sortType_; }
  void SetSortType(TSortType v);
  bool BorderVisible() const { return border_; }
  void SetBorderVisible(bool v);
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* v);
  TImageList* StateImages() const { return stateImages_; }
  void SetStateImages(TImageList* v);
  // Whether the view paints (and answers clicks on) its own scroll bars; the
  // scroll range stays (see the header comment).
  bool ShowScrollBars() const { return showScrollBars_; }
  void SetShowScrollBars(bool v);

  TTreeNode* Selected() const { return selected_; }
  void SetSelected(TTreeNode* node);
  // The first row in view.
  TTreeNode* TopItem();
  void SetTopItem(TTreeNode* node);
  int TopIndex() const { return top_; }
  void SetTopIndex(int row);
  int ScrollX() const { return scrollX_; }
  void SetScrollX(int v);
  void FullExpand();
  void FullCollapse();
  void AlphaSort(bool recurse = true);
  void CustomSort(const TTVCompareEvent& compare, bool recurse = true);
  void EnsureVisible(TTreeNode* node);

  // Rows: the nodes shown (every ancestor expanded), in order.
  int RowCount();
  TTreeNode* RowNode(int row);
  int RowOf(const TTreeNode* node);
  // The height of a row: the font's line height (the images' if taller), + 2.
  int ItemHeight();
  // Rows that fit wholly in the view.
  int VisibleCount();
  // The area rows are drawn in.
  TRect ItemsArea();
  // A node's rectangles: the full row and the label (text) only.
  TRect NodeRect(TTreeNode* node, bool textOnly);
  // Left of the node's button column (the row's indent).
  int NodeIndentLeft(TTreeNode* node);
  THitTests GetHitTestInfoAt(int x, int y);
  TTreeNode* GetNodeAt(int x, int y);
  // Scroll range: vertical in rows, horizontal in pixels.
  TScrollInfo ScrollInfo(bool vertical);
  // The widest row (pixels, from the left of the items area, unscrolled).
  int ContentWidth();

  // Label editing.
  bool IsEditing() const { return editor_.Active(); }
  TEdit* EditControl() const { return editor_.Edit(); }
  // Starts editing the node's label (not when ReadOnly or OnEditing refuses).
  bool StartEdit(TTreeNode* node);
  void EndEdit(bool accept) { editor_.End(accept); }
  // The text typed so far by the incremental search.
  const std::string& SearchText() const { return search_; }

  // The view's own drawing of a node (the custom-draw hook may replace it).
  void DrawNode(TCanvas& c, TTreeNode* node, const TRect& row, TCustomDrawState state);

  TTVChangedEvent OnChange, OnExpanded, OnCollapsed, OnDeletion, OnCheckChanged;
  TTVChangingEvent OnChanging, OnExpanding, OnCollapsing, OnEditing;
  TTVEditedEvent OnEdited;
  TTVCompareEvent OnCompare;
  TTVCustomDrawItemEvent OnCustomDrawItem;

  void WndProc(TMessage& msg) override;

  // Called by the nodes.
  void NodesChanged();
  void NodeDeleting(TTreeNode* node);
  void ToggleNode(TTreeNode* node);

 protected:
  void Paint() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void MouseDown(TMouseBtn b, TShiftState s, int x, int y) override;
  void MouseUp(TMouseBtn b, TShiftState s, int x, int y) override;
  void DblClick() override;
  bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
  void Notification(TComponent* c, TOperation op) override;
  void DoExit() override;
  void DoEnter() override;

 private:
  friend class TTreeNode;
  friend class TTreeNodes;
  void Rebuild();
  void Changed(TTreeNode* node);
  bool HasVScroll();
  bool HasHScroll();
  TRect VScrollRect();
  TRect HScrollRect();
  void ScrollMessage(TMessage& m, bool vertical);
  void SortChildren(TTreeNode* parent, bool recurse);
  void ToggleCheck(TTreeNode* node);
  int ImageWidth(TImageList* l) const;

  TTreeNodes items_;
  std::vector<TTreeNode*> rows_;
  bool rowsDirty_ = true;
  int contentWidth_ = -1;
  int lineHeight_ = -1;  // of the font; -1: measure again
  int fontGeneration_ = 1;  // counts font changes; older node text widths are measured again
  TTreeNode* selected_ = nullptr;
  int top_ = 0;
  int scrollX_ = 0;
  bool showLines_ = true, showButtons_ = true, showRoot_ = true;
  int indent_ = 19;
  bool checkBoxes_ = false, readOnly_ = false, hideSelection_ = true, rowSelect_ = false;
  TSortType sortType_ = stNone;
  bool border_ = true;
  bool showScrollBars_ = true;
  TImageListRef images_{this};
  TImageListRef stateImages_{this};
  TLabelEditor editor_{this};
  std::string search_;
  uint32_t searchTime_ = 0;
  TTreeNode* clickedSelected_ = nullptr;  // a press on the label of the node already selected
};

struct TControlDescription;
// The dump of a tree view: the selected node's text, and a line for each node
// in view with its label in screen coordinates, level, and selected=1,
// expanded=1, checked=1.
void DescribeTreeView(TTreeView* view, TControlDescription& d);

}  // namespace vx
