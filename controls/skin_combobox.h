// The skinned combo box ("combobox"): a closed box drawn from the skin (fixed
// style: the selected item; edit style: a borderless edit field with prefix
// completion; or the look of a tool button) and its drop-down list, a
// TvxPopupListBox shown as a topmost, never activated popup below the box (or
// above it when there is no room), optionally translucent and faded in.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "controls/drop_down.h"
#include "controls/skin_listbox.h"
#include "skin/vxSkinControlsLists.h"

namespace vx {

class TvxSkinCustomComboBox;

enum TvxSkinCustomComboBoxStyle { bscbEditStyle, bscbFixedStyle };

// The drop-down list: its presses belong to the combo box, which holds the
// mouse while the user drags into the list.
class TvxPopupListBox : public TvxSkinListBox {
 public:
  TvxPopupListBox(TComponent* owner, TvxSkinCustomComboBox* combo);
  std::string ClassName() const override { return "TvxPopupListBox"; }
  TvxSkinCustomComboBox* Combo() const { return combo_; }
  // The list is showing (the combo box's drop-down shows and hides it).
  bool ListVisible();

 protected:
  void CreateParams(TCreateParams& params) override;
  void FilterListMessage(TMessage& msg, bool& pass) override;
  void ListClick() override;
  void WndProc(TMessage& msg) override;

 private:
  TvxSkinCustomComboBox* combo_;
};

// The edit field of the edit style: a borderless edit whose messages pass
// through the combo box first.
class TvxComboEdit : public TEdit {
 public:
  TvxComboEdit(TComponent* owner, TvxSkinCustomComboBox* combo);
  std::string ClassName() const override { return "TvxComboEdit"; }
  void WndProc(TMessage& msg) override;
  // The edit's own handling of a message.
  void InheritedWndProc(TMessage& msg) { TEdit::WndProc(msg); }

 protected:
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyUp(WORD& key, TShiftState shift) override;
  void KeyPress(char32_t& key) override;

 private:
  TvxSkinCustomComboBox* combo_;
};

// The definition's values are one copy of its TvxComboBoxValues, taken at each
// lookup (so nothing points into a skin that may be freed).
class TvxSkinCustomComboBox : public TvxSkinCustomControl, protected TvxComboBoxValues {
 public:
  static constexpr uintptr_t kAutoScrollTimer = 1;
  static constexpr UINT kAutoScrollInterval = 25;  // ms
  static constexpr uint32_t kSearchPause = 500;    // ms between typed characters of one search
  static constexpr uint32_t kCompletionPause = 200;

  explicit TvxSkinCustomComboBox(TComponent* owner);
  ~TvxSkinCustomComboBox() override;
  std::string ClassName() const override { return "TvxSkinCustomComboBox"; }

  // ---- properties ----
  TvxSkinCustomComboBoxStyle Style() const { return style_; }
  // Re-applied even when unchanged: the edit field is made or freed.
  void SetStyle(TvxSkinCustomComboBoxStyle v);
  TStrings& Items() { return list_->Items(); }
  int ItemIndex() const { return list_->ItemIndex(); }
  // Checked against the item count before the item is read; sets Text, and
  // fires OnClick and Change (not while designing or loading).
  void SetItemIndex(int v);
  bool Sorted() const { return list_->Sorted(); }
  void SetSorted(bool v) { list_->SetSorted(v); }
  bool HorizontalExtent() const { return popup_->HorizontalExtent(); }
  void SetHorizontalExtent(bool v) { popup_->SetHorizontalExtent(v); }
  TImageList* Images() const { return popup_->Images(); }
  void SetImages(TImageList* v);
  int ImageIndex() const { return popup_->ImageIndex(); }
  void SetImageIndex(int v);
  TStringList& TabWidths() { return popup_->TabWidths(); }
  void SetTabWidths(const TStrings& v);
  int DropDownCount() const { return dropDownCount_; }
  // Values <= 0 are ignored.
  void SetDropDownCount(int v);
  int ListBoxWidth() const { return listBoxWidth_; }
  void SetListBoxWidth(int v) { listBoxWidth_ = std::max(0, v); }
  // The drop-down list's caption and fonts.
  const std::string& ListBoxCaption() const { return popup_->Caption(); }
  void SetListBoxCaption(const std::string& v) { popup_->SetCaption(v); }
  bool ListBoxCaptionMode() const { return popup_->CaptionMode(); }
  void SetListBoxCaptionMode(bool v) { popup_->SetCaptionMode(v); }
  TAlignment ListBoxCaptionAlignment() const { return popup_->Alignment(); }
  void SetListBoxCaptionAlignment(TAlignment v) { popup_->SetAlignment(v); }
  TFont& ListBoxDefaultFont() { return popup_->DefaultFont(); }
  TFont& ListBoxDefaultCaptionFont() { return popup_->DefaultCaptionFont(); }
  int ListBoxDefaultItemHeight() const { return popup_->DefaultItemHeight(); }
  void SetListBoxDefaultItemHeight(int v) { popup_->SetDefaultItemHeight(v); }
  bool ListBoxUseSkinFont() const { return popup_->UseSkinFont(); }
  void SetListBoxUseSkinFont(bool v) { popup_->SetUseSkinFont(v); }
  bool ListBoxUseSkinItemHeight() const { return popup_->UseSkinItemHeight(); }
  void SetListBoxUseSkinItemHeight(bool v) { popup_->SetUseSkinItemHeight(v); }
  bool UseSkinSize() const { return useSkinSize_; }
  void SetUseSkinSize(bool v);
  // The look of a tool button; switching it on forces the fixed style and
  // turns UseSkinSize off.
  bool ToolButtonStyle() const { return toolButtonStyle_; }
  void SetToolButtonStyle(bool v);
  // The drop-down list's translucency and fade-in.
  bool AlphaBlend() const { return dropDown_->Alpha.Blend; }
  void SetAlphaBlend(bool v) { dropDown_->Alpha.Blend = v; }
  int AlphaBlendValue() const { return dropDown_->Alpha.Value; }
  void SetAlphaBlendValue(int v) { dropDown_->Alpha.Value = std::clamp(v, 0, 255); }
  bool AlphaBlendAnimation() const { return dropDown_->Alpha.Animate; }
  void SetAlphaBlendAnimation(bool v) { dropDown_->Alpha.Animate = v; }
  bool AutoComplete() const { return autoComplete_; }
  void SetAutoComplete(bool v) { autoComplete_ = v; }
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v);
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase v);
  TColor DefaultColor() const { return defaultColor_; }
  void SetDefaultColor(TColor v);
  // A change from outside is copied into the edit field; OnChange follows.
  void SetText(const std::string& s) override;

  TNotifyEvent OnChange, OnDropDown, OnCloseUp;
  TvxDrawSkinItemEvent OnComboBoxDrawItem;
  // Written into the drop-down list's OnDrawItem as well.
  void SetOnListBoxDrawItem(TvxDrawSkinItemEvent e);

  // ---- state ----
  TvxPopupListBox* PopupList() const { return popup_; }
  TvxDropDown& DropDownPopup() const { return *dropDown_; }
  TvxListBox* InnerList() const { return list_; }
  TvxComboEdit* EditField() const { return edit_; }
  const TRect& TextRect() const { return textRect_; }
  const TRect& ButtonRect() const { return buttonRect_; }
  bool MouseIn() const { return mouseIn_; }
  bool ButtonHot() const { return buttonHot_; }
  bool ButtonDown() const { return buttonDown_; }
  bool DroppedDown() const { return droppedDown_; }
  int SavedIndex() const { return savedIndex_; }
  bool ListCapture() const { return listCapture_; }
  bool ListTracking() const { return listTracking_; }
  int AutoScrollMode() const { return autoScrollMode_; }
  const std::string& SearchText() const { return searchText_; }

  // Opens the list (nothing without items) / closes it, taking the highlighted
  // item when accept.
  virtual void DropDown();
  void CloseUp(bool accept);
  // Places the text area, the button and the edit field.
  void Layout();

  void ResolveSkinDef() override;
  void ChangeSkinData() override;
  void SetSkinData(TvxSkinData* value) override;
  void FitSizeToSkin(int& w, int& h) override;
  void WndProc(TMessage& msg) override;

 protected:
  friend class TvxPopupListBox;
  friend class TvxComboEdit;
  // Every message of the edit field passes through here first.
  virtual void EditWindowProc(TMessage& msg);
  virtual void CreateEditField();
  // Called after a selection or an edit-driven text change.
  virtual void Change() {}

  void Paint() override;
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
  void ApplySkinRegion() override;

  // The drop-down list asks: a left press inside it, a move over it.
  void ListPressed();
  void ListHover(TPoint listPoint);
  // A move while the combo box holds the mouse for the list.
  void TrackListDrag();
  void SetAutoScroll(int mode);
  // Key handling of the edit field; key 0 when taken.
  void EditKeyDown(WORD& key, TShiftState shift);
  void EditKeyUp(WORD& key, TShiftState shift);
  void EditChange();
  void Complete();
  // Incremental search for a typed character.
  void Search(char32_t ch);
  // The first item starting with text (one character: after the current item).
  int FindPrefix(const std::string& text, bool afterCurrent) const;
  // Moves the selection by delta: closed through SetItemIndex, open only the highlight.
  void Step(int delta, bool highlightOnly);
  void DrawButton(TvxBitmap& bmp, bool skinned);
  void DrawSelectedItem(TvxBitmap& bmp, bool skinned);
  void DrawToolButtonFace(TvxBitmap& bmp);
  // The edit field's colours and font for the current state.
  void UpdateEditLook();
  void FireClick();

  TvxPopupListBox* popup_ = nullptr;
  std::unique_ptr<TvxDropDown> dropDown_;
  TvxListBox* list_ = nullptr;
  TvxComboEdit* edit_ = nullptr;
  TRect textRect_, buttonRect_;
  bool mouseIn_ = false;
  bool buttonHot_ = false;
  bool buttonDown_ = false;
  bool droppedDown_ = false;
  int savedIndex_ = -1;
  bool listCapture_ = false;
  bool listTracking_ = false;
  int autoScrollMode_ = 0;
  std::string searchText_;
  uint32_t lastKeyTime_ = 0;
  bool searchStarted_ = false;
  uint32_t lastCompletion_ = 0;
  bool completed_ = false;
  bool inEditChange_ = false;

 private:
  TvxSkinCustomComboBoxStyle style_ = bscbFixedStyle;
  int dropDownCount_ = 8;
  int listBoxWidth_ = 0;
  bool useSkinSize_ = true;
  bool toolButtonStyle_ = false;
  bool autoComplete_ = true;
  bool hideSelection_ = true;
  TEditCharCase charCase_ = ecNormal;
  TColor defaultColor_ = clWindow;
  TvxDrawSkinItemEvent onListBoxDrawItem_;
};

class TvxSkinComboBox : public TvxSkinCustomComboBox {
 public:
  explicit TvxSkinComboBox(TComponent* owner) : TvxSkinCustomComboBox(owner) {}
  std::string ClassName() const override { return "TvxSkinComboBox"; }
};

}  // namespace vx
