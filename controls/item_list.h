// TvxSkinItemList: the engine of the skinned lists that draw their own items
// (the application menu's page list box, and lists of rich items with group
// headers). It lays items out in rows of a fixed height (headers of their own
// height) inside ItemsRect, scrolls them by pixels with a skinned vertical
// scroll bar that it makes and frees as the content needs it, keeps the
// selection (ItemIndex, the items' Selected flags) and the item last reached
// by the mouse, and answers keys, mouse and wheel. The items themselves live
// in the derived control (usually a TCollection of its own item class); the
// engine reaches them through the virtual item accessors and keeps its
// per-item layout in a TvxItemPlace each item holds.
//
// Indexes are checked against the item count at every use; a derived
// collection reports items joining and leaving (ItemAdded, ItemRemoving) so
// that ItemIndex and LastHotIndex keep naming the same item.
#pragma once

#include <string>

#include "controls/skin_control.h"
#include "platform/core/classes.h"

namespace vx {

class TvxSkinScrollBar;
class TvxDataSkinListBox;
class TvxDataSkinLabelControl;

// What the engine keeps of one item.
struct TvxItemPlace {
  // Client coordinates, from the last layout (scrolling included).
  TRect ItemRect;
  // The item meets the item area (or covers it).
  bool InView = false;
  // Drawn as the selected item.
  bool Selected = false;
};

// An item of a list on the engine: picture, bold title, caption, enabled
// state, group heading, click, and its place from the last layout. Each
// list's own item class derives from it (adding what only that list has) and
// joins its collection in its own constructor, once whole, so that the list,
// told at once, never reads a half-made item. Every setter tells the
// collection.
class TvxListItem : public TCollectionItem {
 public:
  std::string DisplayName() const override { return caption_; }

  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v);
  // Drawn bold above the caption by the lists that show titles.
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& v);
  // The text; a header's heading.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  // A disabled item is never selected nor clicked and is drawn grey.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  // A group heading: its own height and look, never selected nor clicked.
  bool Header() const { return header_; }
  void SetHeader(bool v);
  // Runs when the item is clicked or Enter is pressed on it (Sender: the list).
  TNotifyEvent OnClick;

  // Copies image index, title, caption, enabled state and header (not
  // OnClick) from another list item.
  void Assign(const TPersistent* source) override;

  // From the last layout.
  const TRect& ItemRect() const { return place_.ItemRect; }
  bool InView() const { return place_.InView; }
  bool Selected() const { return place_.Selected; }

 protected:
  TvxListItem() : TCollectionItem(nullptr) {}

  int imageIndex_ = -1;
  std::string title_;
  std::string caption_;
  bool enabled_ = true;
  bool header_ = false;
  TvxItemPlace place_;
};

class TvxSkinItemList;

// The items of a list on the engine, owned by the list (its Owner): items
// joining and leaving keep the list's indexes on their items, and any change
// repaints the list and updates its scroll range.
class TvxListItems : public TCollection {
 public:
  TvxListItems(ItemFactory factory, TvxSkinItemList* list);
  TvxSkinItemList* List() const { return list_; }

 protected:
  void Update(TCollectionItem* item) override;
  void Notify(TCollectionItem* item, TCollectionNotification action) override;

 private:
  TvxSkinItemList* list_;
};

// The same typed by item class.
template <class Item>
class TvxListItemsOf : public TvxListItems {
 public:
  explicit TvxListItemsOf(TvxSkinItemList* list) : TvxListItems(ItemClass<Item>(), list) {}
  Item& operator[](int i) const { return *ItemAs<Item>(i); }
  Item* Add() { return static_cast<Item*>(TCollection::Add()); }
  Item* Insert(int index) { return static_cast<Item*>(TCollection::Insert(index)); }
};

class TvxSkinItemList : public TvxSkinCustomControl {
 public:
  static constexpr int kScrollBarWidth = 19;
  static constexpr TColor kGrayText = 0x808080;

  explicit TvxSkinItemList(TComponent* owner);
  ~TvxSkinItemList() override;
  std::string ClassName() const override { return "TvxSkinItemList"; }

  // ---- the items, as the derived control keeps them ----
  virtual int ItemCount() const = 0;
  virtual bool ItemIsHeader(int index) const = 0;
  virtual bool ItemEnabled(int index) const = 0;
  virtual TvxItemPlace& ItemPlace(int index) const = 0;
  // The item's text as a script's dump shows it.
  virtual std::string ItemText(int index) const = 0;
  bool ValidIndex(int index) const { return index >= 0 && index < ItemCount(); }
  // An existing item that is enabled and not a header.
  bool Selectable(int index) const;

  // ---- properties ----
  int ItemHeight() const { return itemHeight_; }
  // Values of 0 or less are refused; a change repaints and becomes the
  // scroll bar's small step.
  void SetItemHeight(int v);
  int HeaderHeight() const { return headerHeight_; }
  // Values of 0 or less are refused; a change repaints.
  void SetHeaderHeight(int v);
  // The selected item, -1 for none.
  int ItemIndex() const { return ValidIndex(itemIndex_) ? itemIndex_ : -1; }
  // -1 (or any negative value) clears the selection; an index past the last
  // item is refused. The base selects (SelectItem); a derived list may add
  // events.
  virtual void SetItemIndex(int value) { SelectItem(value); }
  // The text colour of disabled items in the skinned look.
  TColor DisabledFontColor() const { return disabledFontColor_; }

  // ---- state ----
  const TRect& ItemsRect() const { return itemsRect_; }
  // Pixels the items are scrolled up.
  int ScrollPos() const { return scrollPos_; }
  // Bottom of the last item before scrolling.
  int ContentBottom() const { return contentBottom_; }
  // Bottom of the last item in view (0 when none is).
  int LastVisibleBottom() const { return lastVisibleBottom_; }
  // The item last selected by the mouse, -1 for none.
  int LastHotIndex() const { return ValidIndex(lastHotIndex_) ? lastHotIndex_ : -1; }
  // Exists only while the items are taller than the item area.
  TvxSkinScrollBar* ScrollBar() const { return scrollBar_; }
  // The largest scroll position the content allows.
  int MaxScrollPos();

  // ---- operations ----
  // Places every item (ItemRect, InView) and computes ContentBottom and
  // LastVisibleBottom. Runs before every paint and scrolling operation.
  virtual void LayoutItems();
  // Makes, ranges or frees the scroll bar for the content (once the window
  // exists); keeps the scroll position inside the content.
  void UpdateScrollBar();
  void PlaceScrollBar();
  void ScrollTo(int position);
  // Scrolls so that the item is wholly in view: an item above the area to
  // the area's top (item 1 after a header to the very top, so that the header
  // shows), one below it so that its bottom meets the area's bottom.
  void ScrollIntoView(int index);
  // Selects without events: ItemIndex, the Selected flags, repaint, and the
  // item scrolled into view.
  void SelectItem(int index);
  // The first selectable item after ItemIndex (from the top without one).
  void SelectNextItem();
  // The nearest selectable item before ItemIndex.
  void SelectPrevItem();
  // A page step: up to PageItemCount items, crossing at most one header
  // (crossing one lands on the first selectable item behind it).
  void SelectItemPageDown();
  void SelectItemPageUp();
  // The first enabled item whose rectangle holds the point, or -1.
  int ItemFromPoint(int x, int y);

  void ChangeSkinData() override;
  void WndProc(TMessage& m) override;

 protected:
  // The control's area for items before the scroll bar is taken off:
  // (2, 2, Width - 2, Height - 2) in the plain look, else NewClRect.
  TRect ListArea();
  // How many items a page step covers (rows per page, at least 1).
  virtual int PageItemCount();
  // WM_GETDLGCODE asks for Tab as well.
  virtual bool WantsTab() { return false; }
  // Whether a mouse move selects the item under the mouse.
  virtual bool HotTracks(TShiftState) { return true; }
  // After the focus was gained (before the repaint).
  virtual void FocusGained() {}
  // The left button released over a selectable item.
  virtual void ItemReleased(int index) { SetItemIndex(index); }
  // Paints item index (InView) on the control's bitmap, clipped to ItemsRect.
  virtual void DrawItem(TCanvas& canvas, int index) = 0;
  // A key after the framework's handling (OnKeyDown); true when the list
  // took it. The base: Page Down / Page Up, Up and Left to the previous
  // selectable item, Down and Right to the next.
  virtual bool ListKey(WORD key, TShiftState shift);

  // The collection's notices: an item joined at index, an item at index is
  // about to leave (the indexes follow their items), the items changed
  // (repaint, scroll range).
  virtual void ItemAdded(int index);
  virtual void ItemRemoving(int index);
  void ItemsChanged();
  friend class TvxListItems;

  void KeyDown(WORD& key, TShiftState shift) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;
  // The plain look fills the whole bitmap; the skinned one starts from the
  // kept face (of a list that keeps its faces) when it writes every pixel.
  bool ImageCoversAll() override;
  void Notification(TComponent* component, TOperation operation) override;
  // Once the window exists the scroll bar follows the items.
  void CreateHandle() override;

  // ---- drawing helpers for the derived looks ----
  // A header in the plain look: the caption on one line, vertically centred,
  // in clBtnHighlight on clBtnShadow.
  void DrawPlainHeader(TCanvas& canvas, const TRect& r, const std::string& caption, TAlignment alignment);
  // A header from a label-type section of the skin: its face stretched to r
  // with the caption in its font, on one line, vertically centred in text
  // (coordinates of the face). False (nothing drawn) without the section.
  bool DrawSkinHeader(TCanvas& canvas, const TRect& r, const std::string& caption,
                      const TvxDataSkinLabelControl* def, const TRect& text, TAlignment alignment);
  // The picture behind a selected item: bmp (the item's size) stretched from
  // the item section's focusitemrect (focused) or activeitemrect around its
  // itemtextrect. False when the section has no such picture.
  bool DrawSelectionImage(TvxBitmap& bmp, const TvxDataSkinListBox& def, bool focused);
  // The item font of a skinned item: the section's with UseSkinFont, else
  // DefaultFont; the skin's character set rule.
  void SetItemFont(TFont& font, const TvxDataSkinListBox& def);

  TColor disabledFontColor_ = kGrayText;
  // The width the scroll bar is made with (its section may snap it).
  int scrollBarWidth_ = kScrollBarWidth;
  // What LayoutItems computes (a derived layout sets them the same way).
  TRect itemsRect_;
  int scrollPos_ = 0;
  int contentBottom_ = 0;
  int lastVisibleBottom_ = 0;

 private:
  void PaintItems(TCanvas& canvas);
  TvxSkinScrollBar* MakeScrollBar();
  void FreeScrollBar();
  void SizeChanged();
  // The page scan of SelectItemPageDown / SelectItemPageUp.
  void PageScan(int from, int to, int step);
  int RangeAndPage(int& page);

  int itemHeight_ = 30;
  int headerHeight_ = 20;
  int itemIndex_ = -1;
  int lastHotIndex_ = -1;
  int lastHeight_ = -1;
  TvxSkinScrollBar* scrollBar_ = nullptr;
  bool inUpdateBar_ = false;
};

// The content of a rich item in r: a bold title line (with showTitle and a
// title), then the picture and the word-wrapped caption side by side (a
// picture of images at imageIndex, greyed when disabled), or, without a
// picture, the caption alone, vertically centred and indented by 10 with
// showTitle. expandTabs expands tabs in that caption.
void DrawTitledItemContent(TCanvas& canvas, TRect r, const std::string& title, const std::string& caption,
                           bool showTitle, TImageList* images, int imageIndex, bool enabled, bool expandTabs);

}  // namespace vx
