// The skinned list box: a container (TvxSkinCustomListBox, "listbox") that
// owns an inner framework list (TvxListBox) whose items and background it
// paints from the skin, skinned scroll bars of its own that it creates and
// frees as the content needs them, and an optional caption bar with a glyph
// and three buttons (up, down, check). TvxSkinListBox publishes it.
#pragma once

#include <functional>
#include <string>

#include "controls/skin_control.h"
#include "platform/core/strings.h"
#include "platform/framework/stdctrls.h"
#include "platform/gfx/graphics.h"
#include "skin/vxSkinControlsLists.h"

namespace vx {

class TvxSkinScrollBar;
class TvxSkinCustomListBox;

// Replaces the drawing of an item's image and text: the canvas of the item's
// bitmap, its index, size, text rectangle and state.
using TvxDrawSkinItemEvent =
    std::function<void(TCanvas& Cnvs, int Index, int ItemWidth, int ItemHeight, TRect TxtRect, TOwnerDrawState State)>;

// The inner list: items, selection and the framework's list behaviour; it
// draws nothing itself (its container paints items and background) and shows
// no scroll bar of its own.
class TvxListBox : public TListBox {
 public:
  TvxListBox(TComponent* owner, TvxSkinCustomListBox* box);
  std::string ClassName() const override { return "TvxListBox"; }
  // Pixels the items are shifted left by the horizontal scroll bar.
  int HorzOffset() const { return horzOffset_; }
  void SetHorzOffset(int v);
  TvxSkinCustomListBox* Box() const { return box_; }
  void WndProc(TMessage& msg) override;

 protected:
  void Paint() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyUp(WORD& key, TShiftState shift) override;
  void KeyPress(char32_t& key) override;

 private:
  TvxSkinCustomListBox* box_;
  int horzOffset_ = 0;
  int lastCount_ = -1;
};

// The definition's values are one copy of its TvxListBoxValues, taken at
// each lookup (so nothing points into a skin that may be freed).
class TvxSkinCustomListBox : public TvxSkinCustomControl, protected TvxListBoxValues {
 public:
  // The caption buttons.
  static constexpr int kUpButton = 0, kDownButton = 1, kCheckButton = 2;
  static constexpr uintptr_t kRepeatTimer = 1;
  static constexpr UINT kRepeatDelay = 500, kRepeatRate = 100;  // ms
  static constexpr int kMaxTabs = 10;

  struct TCaptionButton {
    TRect R;
    bool MouseIn = false;
    bool Down = false;
  };

  explicit TvxSkinCustomListBox(TComponent* owner);
  ~TvxSkinCustomListBox() override;
  std::string ClassName() const override { return "TvxSkinCustomListBox"; }

  // ---- the inner list ----
  TvxListBox* ListBox() const { return list_; }
  TStrings& Items() { return list_->Items(); }
  // Replaces the items, then re-checks the scroll bars.
  void SetItems(const TStrings& items);
  int ItemIndex() const { return list_->ItemIndex(); }
  void SetItemIndex(int v);
  int Columns() const { return list_->Columns(); }
  void SetColumns(int v);
  bool MultiSelect() const { return list_->MultiSelect(); }
  void SetMultiSelect(bool v) { list_->SetMultiSelect(v); }
  bool ExtendedSelect() const { return list_->ExtendedSelect(); }
  void SetExtendedSelect(bool v) { list_->SetExtendedSelect(v); }
  // The former spellings.
  [[deprecated("use ExtendedSelect")]] bool ExtandedSelect() const { return ExtendedSelect(); }
  [[deprecated("use SetExtendedSelect")]] void SetExtandedSelect(bool v) { SetExtendedSelect(v); }
  bool Sorted() const { return list_->Sorted(); }
  void SetSorted(bool v);
  bool AutoComplete() const { return autoComplete_; }
  void SetAutoComplete(bool v) { autoComplete_ = v; }
  bool Selected(int i) const { return list_->Selected(i); }
  int TopIndex() const { return list_->TopIndex(); }
  void SetTopIndex(int v);
  int ItemAtPos(TPoint p, bool existing) { return list_->ItemAtPos(p, existing); }
  void Clear();
  int ListBoxTabOrder() const { return list_->TabOrder(); }
  void SetListBoxTabOrder(int v) { list_->SetTabOrder(v); }
  bool ListBoxTabStop() const { return list_->TabStop(); }
  void SetListBoxTabStop(bool v) { list_->SetTabStop(v); }
  TPopupMenu* ListBoxPopupMenu() const { return list_->PopupMenu(); }
  void SetListBoxPopupMenu(TPopupMenu* m) { list_->SetPopupMenu(m); }
  TDragMode ListBoxDragMode() const { return list_->DragMode(); }
  void SetListBoxDragMode(TDragMode v) { list_->SetDragMode(v); }
  TDragKind ListBoxDragKind() const { return list_->DragKind(); }
  void SetListBoxDragKind(TDragKind v) { list_->SetDragKind(v); }
  HCURSOR ListBoxDragCursor() const { return list_->DragCursor(); }
  void SetListBoxDragCursor(HCURSOR v) { list_->SetDragCursor(v); }
  TFont& ListBoxFont() { return list_->Font(); }

  // ---- properties ----
  bool UseSkinItemHeight() const { return useSkinItemHeight_; }
  void SetUseSkinItemHeight(bool v);
  int DefaultItemHeight() const { return defaultItemHeight_; }
  void SetDefaultItemHeight(int v);
  // When not 0 the height shows exactly that many rows.
  int RowCount() const { return rowCount_; }
  void SetRowCount(int n);
  // The control's height for n rows in the current look.
  int HeightForRows(int n);
  bool HorizontalExtent() const { return horizontalExtent_; }
  void SetHorizontalExtent(bool v);
  // Tab stops of item texts (up to 10; each an unsigned decimal number,
  // anything else counts as 0).
  TStringList& TabWidths() { return tabWidths_; }
  void SetTabWidths(const TStrings& v);
  // The tab stops in use.
  std::vector<int> TabStops() const;
  TImageList* Images() const { return images_.get(); }
  void SetImages(TImageList* v);
  // -1: the image whose index is the item's index.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v);
  bool CaptionMode() const { return captionMode_; }
  void SetCaptionMode(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  TBitmap& Glyph() { return glyph_; }
  void SetGlyph(const TBitmap& b);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int v);
  int Spacing() const { return spacing_; }
  void SetSpacing(int v);
  int DefaultCaptionHeight() const { return defaultCaptionHeight_; }
  void SetDefaultCaptionHeight(int v);
  TFont& DefaultCaptionFont() { return defaultCaptionFont_; }
  bool ShowCaptionButtons() const { return showCaptionButtons_; }
  void SetShowCaptionButtons(bool v);

  TNotifyEvent OnUpButtonClick, OnDownButtonClick, OnCheckButtonClick;
  TNotifyEvent OnListBoxClick, OnListBoxDblClick;
  TMouseEvent OnListBoxMouseDown, OnListBoxMouseUp;
  TMouseMoveEvent OnListBoxMouseMove;
  TKeyEvent OnListBoxKeyDown, OnListBoxKeyUp;
  TKeyPressEvent OnListBoxKeyPress;
  TvxDrawSkinItemEvent OnDrawItem;

  // ---- state ----
  // The main scroll bar (vertical; horizontal by columns) and the bar of the
  // horizontal extent; null while not needed.
  TvxSkinScrollBar* VScrollBar() const { return vScrollBar_; }
  TvxSkinScrollBar* HScrollBar() const { return hScrollBar_; }
  const TRect& ListRect() const { return listRect_; }
  const TRect& CaptionRect() const { return captionRect_; }
  const TCaptionButton& CaptionButton(int i) const { return buttons_[i]; }
  int HotButton() const { return hotButton_; }
  int PressedButton() const { return pressedButton_; }
  // The height of one item (never 0).
  int ItemHeight();

  // Places the inner list and the scroll bars.
  void LayoutList();
  // Creates, ranges, hides and frees the scroll bars for the current content.
  void UpdateScrollBars();
  // The text width of an item in the item font (subclasses add their parts).
  virtual int ItemTextWidth(int index, TCanvas& canvas);

  // The bar's position after the list scrolled by itself.
  void SyncScrollPosition();

  void ResolveSkinDef() override;
  void ChangeSkinData() override;
  void SetSkinData(TvxSkinData* value) override;
  void SetBounds(int left, int top, int width, int height) override;
  void WndProc(TMessage& msg) override;

 protected:
  friend class TvxListBox;
  // The inner list's events, each firing the matching OnListBox… event.
  virtual void ListMouseDown(TMouseBtn button, TShiftState shift, int x, int y);
  virtual void ListMouseMove(TShiftState shift, int x, int y);
  virtual void ListMouseUp(TMouseBtn button, TShiftState shift, int x, int y);
  virtual void ListClick();
  virtual void ListDblClick();
  virtual void ListKeyDown(WORD& key, TShiftState shift);
  virtual void ListKeyUp(WORD& key, TShiftState shift);
  virtual void ListKeyPress(char32_t& key);
  virtual void ListEnter() {}
  virtual void ListExit() {}
  // Every message of the inner list comes here first; pass false swallows it.
  virtual void FilterListMessage(TMessage& msg, bool& pass);
  virtual void ListWindowCreated() {}

  void Paint() override;
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;
  void DefaultFontChanged() override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void Notification(TComponent* component, TOperation operation) override;
  void CreateHandle() override;

  // Painting of the inner list: background and every visible item.
  void PaintList(TCanvas& c);
  void DrawListBackground(TCanvas& c, const TRect& r);
  void DrawItem(TCanvas& c, int index, const TRect& r, TOwnerDrawState state);
  // The item font: the definition's with UseSkinFont, else DefaultFont (skinned) or Font.
  void SetItemFont(TFont& f);
  bool CaptionButtonsShown() const;
  // The caption parts for the current size (plain or skinned).
  void LayoutCaption();
  void DrawCaptionText(TCanvas& c, const TRect& r, bool skinned);
  void DrawCaptionButtons(TCanvas& c, bool skinned);
  int CaptionButtonAt(TPoint p) const;
  void SetHotButton(int i);
  void CaptionButtonAction(int i);
  void StartRepeat(UINT ms);
  void StopRepeat();
  // The bar's skin section names for the current look.
  void SkinScrollBars();
  TvxSkinScrollBar* NewBar(TScrollBarKind kind);
  void FreeBar(TvxSkinScrollBar*& bar);
  // The inner list's top index or count changed: the bars follow (posted
  // when the change shows up while the list paints).
  void ListChanged(bool inPaint);

  TvxListBox* list_ = nullptr;
  TvxSkinScrollBar* vScrollBar_ = nullptr;
  TvxSkinScrollBar* hScrollBar_ = nullptr;
  TRect listRect_;
  TRect captionRect_;
  TCaptionButton buttons_[3];
  int hotButton_ = -1;
  int pressedButton_ = -1;
  int repeatMode_ = 0;  // 0 none, 1 up, 2 down
  bool firstTick_ = false;
  bool inSkinChange_ = false;
  bool inUpdateBars_ = false;

 private:
  bool useSkinItemHeight_ = true;
  int defaultItemHeight_ = 20;
  int rowCount_ = 0;
  bool horizontalExtent_ = false;
  TStringList tabWidths_;
  TImageListRef images_{this};
  int imageIndex_ = -1;
  bool captionMode_ = false;
  TAlignment alignment_ = taLeftJustify;
  TBitmap glyph_;
  int numGlyphs_ = 1;
  int spacing_ = 2;
  int defaultCaptionHeight_ = 20;
  TFont defaultCaptionFont_;
  bool showCaptionButtons_ = true;
  bool autoComplete_ = true;
};

class TvxSkinListBox : public TvxSkinCustomListBox {
 public:
  explicit TvxSkinListBox(TComponent* owner) : TvxSkinCustomListBox(owner) {}
  std::string ClassName() const override { return "TvxSkinListBox"; }
};

}  // namespace vx
