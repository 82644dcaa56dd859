// TvxSkinImagesMenu: a picker that shows a grid of images (with full-width
// button and header rows) in a skinned popup window of its own, which holds
// the mouse and the application's messages while it is open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/classes.h"
#include "platform/framework/controls.h"
#include "platform/framework/imglist.h"

namespace vx {

class TvxSkinData;
class TvxSkinHint;
class TImageList;
class TvxBitmap;
class TMessageFilterGuard;
class TCaptureGuard;
class TPopupWatch;

class TvxSkinImagesMenu;

// One cell (or button or header row) of an images menu.
class TvxImagesMenuItem : public TCollectionItem {
 public:
  explicit TvxImagesMenuItem(TCollection* collection) : TCollectionItem(collection) {}
  std::string ClassName() const override { return "TvxImagesMenuItem"; }
  // Copies image index, caption, button flag and hint.
  void Assign(const TPersistent* source) override;

  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v) { imageIndex_ = v; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v) { caption_ = v; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& v) { hint_ = v; }
  // A full-width row showing image and caption.
  bool Button() const { return button_; }
  void SetButton(bool v) { button_ = v; }
  // A full-width caption row that cannot be selected.
  bool Header() const { return header_; }
  void SetHeader(bool v) { header_ = v; }
  TNotifyEvent OnClick;

  // The cell in the popup window (laid out at each showing).
  TRect ItemRect;

 private:
  int imageIndex_ = -1;
  std::string caption_, hint_;
  bool button_ = false, header_ = false;
};

// The popup of an images menu: the grid laid out in a skinned frame. While
// it is open it holds the mouse capture, an exclusive application message
// filter (keys and dismissing messages) and the watch on its form that closes
// every popup (deactivation, cancel mode).
class TvxSkinImagesMenuPopupWindow : public TCustomControl {
 public:
  TvxSkinImagesMenuPopupWindow(TvxSkinImagesMenu& menu, TWinControl* parent);
  ~TvxSkinImagesMenuPopupWindow() override;
  std::string ClassName() const override { return "TvxSkinImagesMenuPopupWindow"; }

  TvxSkinImagesMenu& Menu() const { return menu_; }
  int HotIndex() const { return hotIndex_; }
  bool Skinned() const { return skinned_; }
  TRect NewItemsRect() const { return newItemsRect_; }
  bool MousePressedInGrid() const { return pressedInGrid_; }
  bool PressedOnItem() const { return pressedOnItem_; }
  // Lays the items out, sizes, places against r and shows the window.
  void ShowAt(const TRect& r);
  // Key handling (arrows, Enter, Space, Escape).
  void HandleKey(WORD key);
  // Hot item after a key or mouse move; repaints and updates the hint.
  void SetHotIndex(int i);
  // The non-header item containing the point (edges included), or -1.
  int ItemAtPos(int x, int y) const;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void WndProc(TMessage& msg) override;

 private:
  friend class TvxSkinImagesMenu;
  bool Filter(MSG& msg);
  void Layout();
  void PaintItem(TCanvas& c, int index);
  void HideItemHint();

  TvxSkinImagesMenu& menu_;
  int hotIndex_ = -1;
  int lastHotIndex_ = -1;
  bool skinned_ = false;
  const TvxBitmap* picture_ = nullptr;
  const TvxBitmap* mask_ = nullptr;
  TPoint newLT_, newRT_, newLB_, newRB_;
  TRect newItemsRect_;
  bool pressedInGrid_ = false;
  bool pressedOnItem_ = false;
  bool closing_ = false;
  std::unique_ptr<TMessageFilterGuard> filter_;
  std::unique_ptr<TCaptureGuard> capture_;
  std::unique_ptr<TPopupWatch> watch_;
};

class TvxSkinImagesMenu : public TComponent {
 public:
  explicit TvxSkinImagesMenu(TComponent* owner);
  ~TvxSkinImagesMenu() override;
  std::string ClassName() const override { return "TvxSkinImagesMenu"; }

  // Images of the cells (not owned; a list that is a component is forgotten
  // when it is freed, any other the caller keeps alive or sets null).
  TImageList* Images() const { return images_.get(); }
  void SetImages(TImageList* v);
  TCollection& ImagesItems() { return *items_; }
  int ItemCount() const { return items_->Count(); }
  TvxImagesMenuItem* Item(int i) const;  // null out of range
  TvxImagesMenuItem* AddItem();
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int v) { itemIndex_ = v; }
  // The item at ItemIndex, or null when the index is out of range.
  TvxImagesMenuItem* SelectedItem() const { return Item(itemIndex_); }
  int ColumnsCount() const { return columnsCount_; }
  // Values outside 1..50 are ignored.
  void SetColumnsCount(int v);
  bool ShowSelectedItem() const { return showSelectedItem_; }
  void SetShowSelectedItem(bool v) { showSelectedItem_ = v; }
  bool UseSkinFont() const { return useSkinFont_; }
  void SetUseSkinFont(bool v) { useSkinFont_ = v; }
  TFont& DefaultFont() { return defaultFont_; }
  // Its own skin data, else that of the form that owns the menu (the form
  // skinning component's).
  TvxSkinData* SkinData() const;
  void SetSkinData(TvxSkinData* v);
  // Shows the items' hints: its own, else the application's active one
  // (TvxSkinHint::FindActive).
  TvxSkinHint* SkinHint() const;
  void SetSkinHint(TvxSkinHint* v);
  bool ShowHints() const { return showHints_; }
  void SetShowHints(bool v) { showHints_ = v; }
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool v) { alphaBlend_ = v; }
  bool AlphaBlendAnimation() const { return alphaBlendAnimation_; }
  void SetAlphaBlendAnimation(bool v) { alphaBlendAnimation_ = v; }
  uint8_t AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(uint8_t v) { alphaBlendValue_ = v; }
  int OldItemIndex() const { return oldItemIndex_; }

  // Shows the grid below r (screen coordinates), or above it when it does
  // not fit below.
  void Popup(const TRect& r);
  // The open popup window, or null.
  TvxSkinImagesMenuPopupWindow* PopupWindow() const { return popup_; }
  // Closes the open popup; with execute the selection's events run.
  void ClosePopup(bool execute);

  TNotifyEvent OnItemClick, OnChange, OnMenuPopup, OnMenuClose;
  // Hooks of components that show the selection (menu buttons).
  TNotifyEvent ChangeNotify, CloseNotify;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TvxSkinImagesMenuPopupWindow;
  std::unique_ptr<TCollection> items_;
  TImageListRef images_{this};
  int itemIndex_ = -1;
  int oldItemIndex_ = -1;
  int columnsCount_ = 1;
  bool showSelectedItem_ = true;
  bool useSkinFont_ = true;
  TFont defaultFont_;
  TvxSkinData* skinData_ = nullptr;
  TvxSkinHint* skinHint_ = nullptr;
  bool showHints_ = true;
  bool alphaBlend_ = false;
  bool alphaBlendAnimation_ = false;
  uint8_t alphaBlendValue_ = 200;
  TvxSkinImagesMenuPopupWindow* popup_ = nullptr;
};

}  // namespace vx
