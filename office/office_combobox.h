// The office combo box: a face showing the selected item of an office list
// (title, picture and caption) with a drop-down button, and that list dropped
// below the box, right-aligned with it (above it when the work area has no
// room below), through the shared drop-down (controls/drop_down.h). A press
// on the box may be dragged into the list and released on an item to take it;
// holding the button above or below the list scrolls the selection.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "controls/drop_down.h"
#include "controls/skin_control.h"
#include "office/office_draw.h"
#include "office/office_listbox.h"
#include "skin/vxSkinControlsLists.h"

namespace vx {

// The definition's values are one copy of its TvxComboBoxValues, taken at each
// lookup (so nothing points into a skin that may be freed).
class TvxSkinCustomOfficeComboBox : public TvxSkinCustomControl, protected TvxComboBoxValues {
 public:
  static constexpr uintptr_t kAutoScrollTimer = 1;
  static constexpr UINT kAutoScrollInterval = 25;  // ms

  explicit TvxSkinCustomOfficeComboBox(TComponent* owner);
  ~TvxSkinCustomOfficeComboBox() override;
  std::string ClassName() const override { return "TvxSkinCustomOfficeComboBox"; }

  // ---- properties ----
  TvxSkinOfficeItems& Items() { return list_->Items(); }
  // Copies the items into the list.
  void SetItems(const TvxSkinOfficeItems& items) { list_->SetItems(items); }
  int ItemIndex() const { return list_->ItemIndex(); }
  // The list's SetItemIndex (the item's events), then, not while designing
  // or loading, OnClick and OnChange. An index past the items is kept by the
  // list and runs no events.
  void SetItemIndex(int value);
  TImageList* Images() const { return list_->Images(); }
  void SetImages(TImageList* v);
  bool ShowItemTitle() const { return showItemTitle_; }
  void SetShowItemTitle(bool v);
  bool ShowItemImage() const { return showItemImage_; }
  void SetShowItemImage(bool v);
  bool ShowItemText() const { return showItemText_; }
  void SetShowItemText(bool v);
  // The value area's colour in the plain look.
  TColor DefaultColor() const { return defaultColor_; }
  void SetDefaultColor(TColor v);
  // The flat tool-button look; switching it on turns UseSkinSize off.
  bool ToolButtonStyle() const { return toolButtonStyle_; }
  void SetToolButtonStyle(bool v);
  bool UseSkinSize() const { return useSkinSize_; }
  void SetUseSkinSize(bool v);
  // Rows of the dropped list when ListBoxHeight is 0; negative values are refused.
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int v);
  // The dropped list's size: 0 takes the box's width / DropDownCount rows.
  int ListBoxWidth() const { return listBoxWidth_; }
  void SetListBoxWidth(int v) { listBoxWidth_ = std::max(0, v); }
  int ListBoxHeight() const { return listBoxHeight_; }
  void SetListBoxHeight(int v) { listBoxHeight_ = std::max(0, v); }
  // Written through to the list.
  const std::string& ListBoxSkinDataName() const { return list_->SkinDataName(); }
  void SetListBoxSkinDataName(const std::string& v) { list_->SetSkinDataName(v); }
  bool ListBoxShowItemTitles() const { return list_->ShowItemTitles(); }
  void SetListBoxShowItemTitles(bool v) { list_->SetShowItemTitles(v); }
  bool ListBoxShowLines() const { return list_->ShowLines(); }
  void SetListBoxShowLines(bool v) { list_->SetShowLines(v); }
  int ListBoxItemHeight() const { return list_->ItemHeight(); }
  void SetListBoxItemHeight(int v) { list_->SetItemHeight(v); }
  int ListBoxHeaderHeight() const { return list_->HeaderHeight(); }
  void SetListBoxHeaderHeight(int v) { list_->SetHeaderHeight(v); }
  bool ListBoxHeaderLeftAlignment() const { return list_->HeaderLeftAlignment(); }
  void SetListBoxHeaderLeftAlignment(bool v) { list_->SetHeaderLeftAlignment(v); }
  bool ListBoxUseSkinFont() const { return list_->UseSkinFont(); }
  void SetListBoxUseSkinFont(bool v) { list_->SetUseSkinFont(v); }
  TFont& ListBoxDefaultFont() { return list_->DefaultFont(); }
  // The dropped list's translucency and fade-in (on the clock, in steps of
  // AlphaBlendValue div 15, ending at the value).
  bool AlphaBlend() const { return dropDown_->Alpha.Blend; }
  void SetAlphaBlend(bool v) { dropDown_->Alpha.Blend = v; }
  int AlphaBlendValue() const { return dropDown_->Alpha.Value; }
  void SetAlphaBlendValue(int v) { dropDown_->Alpha.Value = std::clamp(v, 0, 255); }
  bool AlphaBlendAnimation() const { return dropDown_->Alpha.Animate; }
  void SetAlphaBlendAnimation(bool v) { dropDown_->Alpha.Animate = v; }
  // Stored only.
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v) { hideSelection_ = v; }

  // Draws the face's value; handed to the list on each drop-down as well.
  TvxDrawSkinOfficeItemEvent OnDrawItem;
  // Sender: the combo box.
  TNotifyEvent OnChange, OnCloseUp, OnDropDown;

  // ---- state ----
  TvxPopupOfficeListBox* ListBox() const { return list_; }
  TvxDropDown& DropDownPopup() const { return *dropDown_; }
  const TRect& ValueRect() const { return valueRect_; }
  const TRect& ButtonRect() const { return buttonRect_; }
  bool MouseIn() const { return mouseIn_; }
  bool ButtonHot() const { return buttonHot_; }
  bool ButtonDown() const { return buttonDown_; }
  bool DroppedDown() const { return droppedDown_; }
  int SavedIndex() const { return savedIndex_; }
  bool Tracking() const { return tracking_; }
  bool EnteredList() const { return enteredList_; }
  // 0 none, 1 up, 2 down.
  int AutoScroll() const { return autoScroll_; }
  // The item the face shows: SavedIndex while dropped, else ItemIndex; -1 for none.
  int ShownIndex() const;

  // ---- operations ----
  // Drops the list (nothing without items or while dropped).
  void DropDown();
  // Hides the list; Commit takes the list's selection (OnClick, OnChange,
  // OnCloseUp), otherwise the selection from before the drop-down comes
  // back without events.
  void CloseUp(bool commit);
  // Runs OnChange.
  virtual void Change();
  // A move while the list is shown: auto-scrolling above or below it, hot
  // tracking inside it.
  void TrackListMouse();
  // Places ValueRect and ButtonRect.
  void LayoutParts();

  void ResolveSkinDef() override;
  void ChangeSkinData() override;
  void WndProc(TMessage& msg) override;

 protected:
  void Paint() override;
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
  void FitSizeToSkin(int& w, int& h) override;
  void ApplySkinRegion() override;

 private:
  // The messages of the list's window, before the list sees them.
  bool FilterListMessage(TMessage& msg);
  void HandSkinToList();
  void SetAutoScrollMode(int mode);
  // Selects index in the list without its events, then SetItemIndex when it changed.
  void StepTo(int index);
  bool Focusing();
  // The shown value in r (OnDrawItem or the item's title, picture and caption).
  void DrawValue(TCanvas& canvas, TRect r);
  void DrawPlainToolFace(TvxBitmap& bmp);
  void DrawSkinToolFace(TvxBitmap& bmp);
  void DrawSkinButton(TvxBitmap& bmp);
  void DrawSkinValue(TvxBitmap& bmp);

  TvxPopupOfficeListBox* list_ = nullptr;
  std::unique_ptr<TvxDropDown> dropDown_;
  TRect valueRect_, buttonRect_;
  bool mouseIn_ = false;
  bool buttonHot_ = false;
  bool buttonDown_ = false;
  bool droppedDown_ = false;
  int savedIndex_ = -1;
  bool tracking_ = false;
  bool enteredList_ = false;
  int autoScroll_ = 0;
  bool showItemTitle_ = true;
  bool showItemImage_ = true;
  bool showItemText_ = true;
  TColor defaultColor_ = clWindow;
  bool toolButtonStyle_ = false;
  bool useSkinSize_ = false;
  int dropDownCount_ = 7;
  int listBoxWidth_ = 0;
  int listBoxHeight_ = 0;
  bool hideSelection_ = true;
};

class TvxSkinOfficeComboBox : public TvxSkinCustomOfficeComboBox {
 public:
  explicit TvxSkinOfficeComboBox(TComponent* owner) : TvxSkinCustomOfficeComboBox(owner) {}
  std::string ClassName() const override { return "TvxSkinOfficeComboBox"; }
};

}  // namespace vx
