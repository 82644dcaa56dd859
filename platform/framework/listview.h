// TListView: items with a caption, an image, sub-item texts, selection and a
// check box, shown as large icons, small icons, a list (columns of rows
// scrolled sideways) or a report (rows with columns under a header control
// that sizes, reorders and clicks them). Items are kept as compact records
// (no object or window per item); painting and hit testing touch only the
// items in view, so a report of a hundred thousand rows scrolls like one of
// a hundred. The scroll range is offered as ScrollInfo and WM_VSCROLL /
// WM_HSCROLL; the view paints scroll bars of its own unless told not to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/controls.h"
#include "platform/framework/imglist.h"
#include "platform/framework/view_common.h"

namespace vx {

class THeaderControl;
class TListView;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
// The parts of an item: the whole, the icon, the label.
enum TDisplayCode { drBounds, drIcon, drLabel, drSelectBounds };

struct TListColumn {
  std::string Caption;
  int Width = 50;
  TAlignment Alignment = taLeftJustify;
};

// index, the item's bounds, state; set defaultDraw false to skip the view's drawing.
using TLVCustomDrawItemEvent =
    std::function<void(TListView* sender, int index, const TRect& bounds, TCustomDrawState state, bool& defaultDraw)>;
using TLVItemEvent = std::function<void(TObject* sender, int index)>;
using TLVEditingEvent = std::function<void(TObject* sender, int index, bool& allow)>;
using TLVEditedEvent = std::function<void(TObject* sender, int index, std::string& text)>;
using TLVColumnEvent = std::function<void(TObject* sender, int column)>;
// < 0 when a goes before b.
using TLVCompareEvent = std::function<int(int a, int b)>;

class TListView : public TCustomControl {
 public:
  explicit TListView(TComponent* owner);
  ~TListView() override;
  std::string ClassName() const override { return "TListView"; }

  // ---- items ----
  int ItemCount() const;
  // Adds an item at the end (or, sorted by text, in its place); returns its index.
  int AddItem(const std::string& caption, int imageIndex = -1);
  void InsertItem(int index, const std::string& caption, int imageIndex = -1);
  void DeleteItem(int index);
  void Clear();
  // While updating, adding items neither sorts, measures nor repaints.
  void BeginUpdate();
  void EndUpdate();
  const std::string& Caption(int index) const;
  void SetCaption(int index, const std::string& s);
  int ImageIndex(int index) const;
  void SetImageIndex(int index, int v);
  // Sub-item k is the text of column k + 1.
  int SubItemCount(int index) const;
  const std::string& SubItem(int index, int k) const;
  void SetSubItem(int index, int k, const std::string& s);
  void* Data(int index) const;
  void SetData(int index, void* d);
  bool Checked(int index) const;
  void SetChecked(int index, bool v);
  bool Selected(int index) const;
  void SetSelected(int index, bool v);
  // The text of column `column` of an item (0: the caption).
  const std::string& ColumnText(int index, int column) const;

  // ---- columns (report view) ----
  int ColumnCount() const;
  int AddColumn(const std::string& caption, int width, TAlignment alignment = taLeftJustify);
  TListColumn Column(int i) const;
  void SetColumnWidth(int i, int w);
  // The columns in the order shown.
  std::vector<int> ColumnOrder() const;
  THeaderControl* Header() const { return header_; }
  bool ShowColumnHeaders() const { return showColumnHeaders_; }
  void SetShowColumnHeaders(bool v);
  // Pixels of the header in report view (0 when it is hidden).
  int HeaderHeight() const;

  // ---- properties ----
  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetViewStyle(TViewStyle v);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  bool CheckBoxes() const { return checkBoxes_; }
  void SetCheckBoxes(bool v);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool v);
  bool GridLines() const { return gridLines_; }
  void SetGridLines(bool v);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v);
  bool BorderVisible() const { return border_; }
  void SetBorderVisible(bool v);
  TSortType SortType() const { return sortType_; }
  void SetSortType(TSortType v);
  TImageList* LargeImages() const { return largeImages_; }
  void SetLargeImages(TImageList* v);
  TImageList* SmallImages() const { return smallImages_; }
  void SetSmallImages(TImageList* v);
  bool ShowScrollBars() const { return showScrollBars_; }
  void SetShowScrollBars(bool v);

  // ---- selection ----
  // The focused item (-1 none); setting it selects it alone.
  int ItemIndex() const { return focused_; }
  void SetItemIndex(int i);
  int ItemFocused() const { return focused_; }
  int SelCount() const { return selCount_; }
  void ClearSelection();
  void SelectAll();

  // ---- geometry ----
  // The area items are drawn in (below the header, left of the scroll bars).
  TRect ItemsArea();
  // The height of a row or icon cell: from the font's line height and the
  // images, whether or not there are items.
  int ItemHeight();
  // The width of an icon cell or a list-view column.
  int ItemWidth();
  TRect ItemRect(int index, TDisplayCode code = drBounds);
  // The rectangle of column `column` of a report row.
  TRect SubItemRect(int index, int column);
  // The check box of an item (empty without check boxes).
  TRect CheckRect(int index);
  // The item at a point of the client area, or -1.
  int ItemAt(int x, int y);
  // Report and list views: the first item in view; rows or columns per page.
  int TopIndex();
  int VisibleRowCount();
  int ItemsPerPage();
  // Icon views scroll in pixels both ways; list view sideways in columns;
  // report view down in rows and sideways in pixels.
  TScrollInfo ScrollInfo(bool vertical);
  // Scrolls by dx, dy: pixels, except rows (report, vertical) and columns (list, horizontal).
  void Scroll(int dx, int dy);
  void EnsureVisible(int index);

  // ---- sorting ----
  void AlphaSort();
  // Sorts by the texts of a column, ascending or descending, and marks the header.
  void SortByColumn(int column, bool ascending);
  void CustomSort(const TLVCompareEvent& compare);
  int SortColumn() const { return sortColumn_; }

  // ---- editing ----
  bool IsEditing() const;
  TEdit* EditControl() const;
  bool StartEdit(int index);
  void EndEdit(bool accept);

  // The view's own drawing of an item (the custom-draw hook may replace it).
  void DrawItem(TCanvas& c, int index, const TRect& bounds, TCustomDrawState state);

  TLVItemEvent OnSelectItem, OnCheckChanged, OnDeletion;
  TLVEditingEvent OnEditing;
  TLVEditedEvent OnEdited;
  TLVColumnEvent OnColumnClick;
  TLVCompareEvent OnCompare;
  TLVCustomDrawItemEvent OnCustomDrawItem;
  // The items or their layout changed (the skinned view follows with its bars).
  TNotifyEvent OnItemsChange;

  void WndProc(TMessage& msg) override;

 protected:
  void Paint() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void MouseDown(TMouseBtn b, TShiftState s, int x, int y) override;
  void MouseUp(TMouseBtn b, TShiftState s, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
  void Notification(TComponent* c, TOperation op) override;
  void DoEnter() override;
  void DoExit() override;
  void Resize() override;
  // The items or the layout changed (after the view took the change); fires OnItemsChange.
  virtual void ItemsChanged();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
  THeaderControl* header_ = nullptr;
  TViewStyle viewStyle_ = vsIcon;
  bool multiSelect_ = false, checkBoxes_ = false, readOnly_ = false, rowSelect_ = false;
  bool gridLines_ = false, hideSelection_ = true, border_ = true, showColumnHeaders_ = true;
  bool showScrollBars_ = true;
  TSortType sortType_ = stNone;
  TImageListRef largeImages_{this};
  TImageListRef smallImages_{this};
  int focused_ = -1;
  int anchor_ = -1;
  int selCount_ = 0;
  int topRow_ = 0;      // report: first row; list: first column
  int scrollX_ = 0;     // report and icon views: pixels
  int scrollY_ = 0;     // icon views: pixels
  int sortColumn_ = -1;
  int clickedSelected_ = -1;
  int updating_ = 0;

  friend struct TListViewAccess;
  void Changed();
  void LayoutHeader();
  int Columns();       // icon views: cells per row; list view: rows per column
  int ContentHeight();
  int ListColumnWidth();
  bool HasVScroll();
  bool HasHScroll();
  TRect VScrollRect();
  TRect HScrollRect();
  void ScrollMessage(TMessage& m, bool vertical);
  void SetTop(int row, int x, int y);
  void Select(int index, TShiftState shift, bool fromMouse);
  void SetItemSelected(int index, bool v);
  void FireSelect(int index);
  void ToggleCheck(int index);
  void ApplySort();
};

struct TControlDescription;
// The dump of a list view: style, focused index, count, and a line for each
// item in view with its bounds in screen coordinates and selected=1,
// checked=1 (a report row also lists its column texts).
void DescribeListView(TListView* view, TControlDescription& d);

}  // namespace vx
