// The ribbon's application ("File") menu. TvxAppMenu is a windowed skinned
// control that the ribbon shows over the whole client area of its form below
// the application button: a column of items at the left (commands that close
// the menu and run, and items that own a page) and, to the right of the
// column, the page of the selected page item. TvxAppMenuCustomPage is the
// vertical twin of the ribbon's scrolling page; TvxAppMenuPage is the page an
// item shows. The look comes from an application-menu section ("appmenu").
#pragma once

#include <string>

#include "controls/scroll_page.h"
#include "controls/skin_control.h"
#include "platform/core/classes.h"

namespace vx {

class TvxAppMenu;
class TvxAppMenuPage;
class TvxRibbon;
class TvxSkinHint;
class TvxSkinScrollBar;
class TvxDataSkinAppMenu;

// ---- pages ----

// A container that scrolls its children vertically with two 12-pixel buttons
// at its top and bottom while they do not fit. Suspended (from construction)
// stops the range updates; the menu lifts it on the page it shows.
class TvxAppMenuCustomPage : public TvxScrollPage {
 public:
  explicit TvxAppMenuCustomPage(TComponent* owner);
  std::string ClassName() const override { return "TvxAppMenuCustomPage"; }

  bool Suspended() const { return ScrollStrip().Suspended(); }
  void SetSuspended(bool v) { ScrollStrip().SetSuspended(v); }
  // The menu the page belongs to (null once it is freed).
  TvxAppMenu* AppMenu() const { return appMenu_.get(); }
  void SetAppMenu(TvxAppMenu* menu);

 protected:
  const TvxDataSkinButtonControl* ScrollButtonSkin(const TvxSkinContent*& skin) override;

 private:
  TWeakRef<TvxAppMenu> appMenu_;
};

class TvxAppMenuPage : public TvxAppMenuCustomPage {
 public:
  explicit TvxAppMenuPage(TComponent* owner);
  std::string ClassName() const override { return "TvxAppMenuPage"; }

  // The width the page takes when the menu's page area is wider (0: all of it).
  int DefaultWidth() const { return defaultWidth_; }
  void SetDefaultWidth(int v);
  // The control Enter, Space or Tab on the page's item focuses.
  TWinControl* FirstActiveControl() const { return firstActiveControl_.get(); }
  void SetFirstActiveControl(TWinControl* c) { firstActiveControl_ = c; }

  // Inside its menu the page takes the menu's page area (DefaultWidth wide
  // when that fits, at least 100 x 100).
  void SetBounds(int left, int top, int width, int height) override;
  // The background: the client piece of the menu's skin rectangle, tiled or
  // stretched; the window colour without a skinned menu.
  void DrawBackground(HDC dc);
  void WndProc(TMessage& m) override;

 private:
  int defaultWidth_ = 0;
  TWeakRef<TWinControl> firstActiveControl_;
};

// ---- items ----

class TvxAppMenuItem : public TCollectionItem {
 public:
  explicit TvxAppMenuItem(TCollection* collection);
  std::string DisplayName() const override { return caption_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  // A page item when set, else a command item. A page that knows its menu
  // becomes the menu's active page. Reads null once the page is freed.
  TvxAppMenuPage* Page() const { return page_.get(); }
  void SetPage(TvxAppMenuPage* page);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  // Into the menu's ItemPageImageList (page items) or ItemImageList (commands).
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v);
  // Command items: runs after the menu closed (Sender: the ribbon).
  TNotifyEvent OnClick;

  // Copies the page, caption, image index, visibility and enabled state.
  void Assign(const TPersistent* source) override;
  TvxAppMenu* Menu() const;

  // From the last layout; invisible items keep their old one.
  TRect ItemRect;
  bool MouseIn = false;

 private:
  std::string caption_;
  TWeakRef<TvxAppMenuPage> page_;
  bool visible_ = true;
  bool enabled_ = true;
  int imageIndex_ = -1;
};

class TvxAppMenuItems : public TCollection {
 public:
  explicit TvxAppMenuItems(TvxAppMenu* menu);
  TvxAppMenu* Menu() const { return menu_; }
  TvxAppMenuItem& operator[](int i) const { return *ItemAs<TvxAppMenuItem>(i); }
  TvxAppMenuItem* Add() { return static_cast<TvxAppMenuItem*>(TCollection::Add()); }

 protected:
  void Update(TCollectionItem* item) override;
  void Notify(TCollectionItem* item, TCollectionNotification action) override;

 private:
  TvxAppMenu* menu_;
};

// ---- the menu ----

class TvxAppMenu : public TvxSkinControl {
 public:
  static constexpr int kMinItemWidth = 100;
  // Plain row heights (without a definition).
  static constexpr int kPlainPageItemHeight = 35, kPlainItemHeight = 28;
  // The gap after a page row and before the first page row after a command.
  static constexpr int kPageGap = 8;
  // Where the rows start: a first page row lower than a first command row.
  static constexpr int kFirstItemTop = 7, kFirstPageItemTop = 30;
  // The size grip's hit square at the bottom-right corner.
  static constexpr int kGripSize = 10;

  explicit TvxAppMenu(TComponent* owner);
  ~TvxAppMenu() override;
  std::string ClassName() const override { return "TvxAppMenu"; }

  // ---- properties ----
  TvxAppMenuItems& Items() { return items_; }
  const TvxAppMenuItems& Items() const { return items_; }
  void SetItems(const TvxAppMenuItems& items);
  int ItemWidth() const { return itemWidth_; }
  // Values below 100 become 100.
  void SetItemWidth(int v);
  TvxAppMenuPage* ActivePage() const { return activePage_.get(); }
  void SetActivePage(TvxAppMenuPage* page);
  bool UseSkinFont() const { return useSkinFont_; }
  void SetUseSkinFont(bool v);
  TImageList* ItemImageList() const { return itemImages_.get(); }
  void SetItemImageList(TImageList* v);
  TImageList* ItemPageImageList() const { return itemPageImages_.get(); }
  void SetItemPageImageList(TImageList* v);
  TvxSkinHint* SkinHint() const;
  void SetSkinHint(TvxSkinHint* v);

  // Sender: the menu.
  TNotifyEvent OnChangePage;
  // Fired by the ribbon as it opens and closes the menu (Sender: the ribbon).
  TNotifyEvent OnShowingMenu, OnShowMenu, OnHidingMenu, OnHideMenu;

  // ---- state ----
  int SelectedIndex() const { return selectedIndex_; }
  int HotItem() const { return hotItem_; }
  int ScrollOffset() const { return scrollOffset_; }
  TvxSkinScrollBar* ScrollBar() const { return scrollBar_; }
  // The ribbon that opens the menu (set by the ribbon's Loaded and AppMenu).
  TvxRibbon* Ribbon() const;
  void SetRibbon(TvxRibbon* ribbon);
  // The definition from the last ResolveSkinDef (null for the plain look).
  const TvxDataSkinAppMenu* MenuDef() const { return def_; }

  // ---- operations ----
  // Selects item index (any index outside the items clears the selection and
  // keeps the page); a page item's page becomes the active page.
  void SelectItem(int index);
  void SelectNextItem();
  void SelectPrevItem();
  void SelectFirstItem();
  void SelectLastItem();
  // The area offered to the active page (left, top, right, bottom).
  TRect GetPageArea();
  void UpdateScrollRange();
  void LayoutItems();
  // The first visible item whose row holds the point, or -1.
  int ItemFromPoint(int x, int y) const;
  bool ShowSizeGrip() const;
  // Re-applies the active page's bounds (after the menu's size or the
  // item column changed).
  void PlaceActivePage();

  void ResolveSkinDef() override;
  void ChangeSkinData() override;
  void Loaded() override;
  void WndProc(TMessage& m) override;

 protected:
  void Paint() override;
  void CreateParams(TCreateParams& params) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TvxAppMenuItems;
  void ItemsChanged();
  void ItemLeaving(TvxAppMenuItem* item);
  void TestHot(int x, int y);
  bool HandleWheel(TMessage& m);
  void BringIntoView(int index);
  void ScrollBarChanged();
  void PlaceScrollBar();
  int LayoutWalk(int offset, bool store);
  void PaintItems(TCanvas& canvas);
  void DrawSkinItem(TCanvas& canvas, TvxAppMenuItem& item, bool highlighted);
  void DrawPlainItem(TCanvas& canvas, TvxAppMenuItem& item, bool highlighted);
  void DrawMenu(TvxBitmap& bmp);
  void DrawPlainMenu(TvxBitmap& bmp);

  TvxAppMenuItems items_{this};
  int itemWidth_ = kMinItemWidth;
  TWeakRef<TvxAppMenuPage> activePage_;
  bool useSkinFont_ = true;
  TImageListRef itemImages_{this};
  TImageListRef itemPageImages_{this};
  TWeakRef<TvxSkinHint> skinHint_;
  TWeakRef<TvxRibbon> ribbon_;

  int selectedIndex_ = -1;
  int hotItem_ = -1;
  int scrollOffset_ = 0;
  int lastHeight_ = -1;
  TvxSkinScrollBar* scrollBar_ = nullptr;

  const TvxDataSkinAppMenu* def_ = nullptr;
  const TvxBitmap* picture_ = nullptr;
  const TvxBitmap* bgPicture_ = nullptr;
};

}  // namespace vx
