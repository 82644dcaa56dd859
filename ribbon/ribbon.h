// TvxRibbon: the office-style ribbon bar. A windowed skinned control aligned
// to the top of its form: a row of tabs, the application ("File") button at
// the row's left end, optional small image buttons at its right end (and the
// MDI window buttons while an MDI child is maximized), and below the row the
// page area in which the active tab's TvxRibbonPage is shown. Everything is
// painted from one tab-control section ("officetab" by default), or in a
// plain look from system colours without one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/skin_control.h"
#include "controls/skin_menubutton.h"
#include "form/ribbon_link.h"
#include "ribbon/ribbon_form_link.h"

namespace vx {

class TvxAppMenu;
class TvxAppMenuItem;
class TvxRibbon;
class TvxRibbonPage;
class TvxSkinHint;
class TvxSkinPopupMenu;
class TvxDataSkinTabControl;
class TvxDataSkinButtonControl;

// One tab: the page it shows and whether it is in the row. Its caption is
// its page's.
class TvxRibbonTab {
 public:
  explicit TvxRibbonTab(TvxRibbon* ribbon) : ribbon_(ribbon) {}

  TvxRibbonPage* Page() const { return page_; }
  // A page that already knows its ribbon becomes the active one.
  void SetPage(TvxRibbonPage* page);
  bool Visible() const { return visible_; }
  // Hiding the active tab activates the next visible one (else the previous).
  void SetVisible(bool value);
  // The page's caption; empty without a page.
  std::string Caption() const;
  int Index() const;

  // Set by each layout; hovering and clicks test it.
  TRect TabRect;
  bool MouseIn = false;

 private:
  friend class TvxRibbon;
  template <class>
  friend class TvxRibbonItems;
  TvxRibbon* ribbon_;
  TvxRibbonPage* page_ = nullptr;
  bool visible_ = true;
};

// The kinds of the MDI window buttons (TvxRibbonButtonItem::Kind).
using TvxRibbonMDIKind = TvxRibbonMDIButton;

// One small image button at the right end of the tab row (or an MDI button).
class TvxRibbonButtonItem {
 public:
  explicit TvxRibbonButtonItem(TvxRibbon* ribbon) : ribbon_(ribbon) {}

  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  std::string Hint;
  TNotifyEvent OnClick;
  // Copies the image index, hint, enabled and visible state.
  void Assign(const TvxRibbonButtonItem& other);

  // A menu the button opens below itself (set at run time).
  TvxSkinPopupMenu* SkinPopupMenu() const { return menu_.get(); }
  void SetSkinPopupMenu(TvxSkinPopupMenu* menu);

  // From the last layout (empty until then).
  TRect ItemRect;
  bool MouseIn = false;
  bool Down = false;
  // MDI buttons only: 1 close, 2 restore, 3 minimize.
  int Kind = 0;

 private:
  TvxRibbon* ribbon_;
  int imageIndex_ = -1;
  bool enabled_ = true;
  bool visible_ = true;
  TWeakRef<TvxSkinPopupMenu> menu_;
};

// An ordered collection owned by a ribbon. Adding, deleting and assigning
// tell the ribbon (stale indexes are reset, the row repainted).
template <class Item>
class TvxRibbonItems {
 public:
  explicit TvxRibbonItems(TvxRibbon* ribbon) : ribbon_(ribbon) {}
  TvxRibbonItems(const TvxRibbonItems&) = delete;
  TvxRibbonItems& operator=(const TvxRibbonItems&) = delete;

  int Count() const { return int(items_.size()); }
  bool Empty() const { return items_.empty(); }
  Item& operator[](int i) const { return *items_[size_t(i)]; }
  Item* Add();
  void Delete(int index);
  void Clear();
  int IndexOf(const Item* item) const;
  // Makes this a copy of other (the items' own values; a tab's page).
  void Assign(const TvxRibbonItems& other);

 private:
  TvxRibbon* ribbon_;
  std::vector<std::unique_ptr<Item>> items_;
};
using TvxRibbonTabs = TvxRibbonItems<TvxRibbonTab>;
using TvxRibbonButtonItems = TvxRibbonItems<TvxRibbonButtonItem>;

// The application button: a menu button at the left end of the tab row.
class TvxAppButton : public TvxSkinMenuButton {
 public:
  explicit TvxAppButton(TComponent* owner);
  std::string ClassName() const override { return "TvxAppButton"; }
  TvxRibbon* Ribbon() const { return ribbon_; }
  void SetRibbon(TvxRibbon* ribbon) { ribbon_ = ribbon; }
  void WndProc(TMessage& msg) override;
  // With an application menu every press opens it (or closes it while open).
  bool InMenuZone(int x, int y) override;
  void ShowDropMenu() override;

 protected:
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyUp(WORD& key, TShiftState shift) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  bool OwnMenuOpen() const override;

 private:
  // The ribbon's application menu, or null.
  TvxAppMenu* AppMenu() const;
  // An application menu or a popup menu to open.
  bool HasMenu() const { return AppMenu() || SkinPopupMenu(); }

  TvxRibbon* ribbon_ = nullptr;
};

class TvxRibbon : public TvxSkinControl, public IvxRibbonLink {
 public:
  static constexpr int kDefaultHeight = 115;
  static constexpr int kDefaultAppButtonWidth = 54;
  // Squeezed tabs are never narrower.
  static constexpr int kMinTabWidth = 15;
  // The plain MDI buttons' size, also used when the definition gives none.
  static constexpr int kPlainMDIButton = 22;

  explicit TvxRibbon(TComponent* owner);
  ~TvxRibbon() override;
  std::string ClassName() const override { return "TvxRibbon"; }

  // ---- tabs and pages ----
  TvxRibbonTabs& Tabs() { return tabs_; }
  const TvxRibbonTabs& Tabs() const { return tabs_; }
  void SetTabs(const TvxRibbonTabs& tabs);
  int TabIndex() const { return tabIndex_; }
  // Switches pages (OnChangingPage, the new page shown, the old one hidden,
  // OnChangePage); out-of-range values are ignored.
  void SetTabIndex(int value);
  TvxRibbonPage* ActivePage() const;
  void SetActivePage(TvxRibbonPage* page);
  int IndexOfPage(const TvxRibbonPage* page) const;
  bool HasVisibleTabs() const;
  bool TabsSqueezed() const { return tabsSqueezed_; }
  int HotTab() const { return hotTab_; }

  void SelectFirstTab();
  void SelectLastTab();
  void SelectNextTab();
  // On the first tab with focusAppButton the application button takes the focus.
  void SelectPrevTab(bool focusAppButton);

  // ---- geometry ----
  int GetTabsHeight();
  // The page area (left, top, width, height as a rectangle).
  TRect GetPageBounds();
  // Lays out the buttons and tabs, measuring captions with canvas's font.
  void LayoutTabs(TCanvas& canvas);
  int TabFromPoint(int x, int y) const;
  int TabsOffset() const { return tabsOffset_; }
  int ButtonsWidth() const { return buttonsWidth_; }

  // ---- look ----
  bool UseSkinFont() const { return useSkinFont_; }
  void SetUseSkinFont(bool value);
  // The definition and its picture from the last ResolveSkinDef (null for
  // the plain look).
  const TvxDataSkinTabControl* TabDef() const { return tabDef_; }
  const TvxBitmap* TabPicture() const { return tabPicture_; }
  // The section of the right-end buttons' hot and pressed tiles.
  const TvxDataSkinButtonControl* ButtonDef(const TvxSkinContent*& skin) const;

  // ---- application button ----
  TvxAppButton* AppButton() const { return appButton_; }
  int AppButtonWidth() const { return appButtonWidth_; }
  void SetAppButtonWidth(int value);
  std::string AppButtonCaption() const;
  void SetAppButtonCaption(const std::string& value);
  int AppButtonMargin() const;
  void SetAppButtonMargin(int value);
  int AppButtonSpacing() const;
  void SetAppButtonSpacing(int value);
  TImageList* AppButtonImageList() const { return appButtonImages_.get(); }
  void SetAppButtonImageList(TImageList* value);
  int AppButtonImageIndex() const { return appButtonImageIndex_; }
  void SetAppButtonImageIndex(int value);
  TvxSkinPopupMenu* AppButtonSkinPopupMenu() const { return appButtonMenu_; }
  void SetAppButtonPopupMenu(TvxSkinPopupMenu* value);

  // ---- right-end buttons ----
  TvxRibbonButtonItems& Buttons() { return buttons_; }
  void SetButtons(const TvxRibbonButtonItems& buttons);
  TImageList* ButtonsImageList() const { return buttonsImages_.get(); }
  void SetButtonsImageList(TImageList* value);
  bool ButtonsShowHint() const { return buttonsShowHint_; }
  void SetButtonsShowHint(bool value) { buttonsShowHint_ = value; }
  TvxSkinHint* SkinHint() const { return skinHint_; }
  void SetSkinHint(TvxSkinHint* value);
  int HotButton() const { return hotButton_; }
  // Pops menu up below rect (client coordinates) for the ribbon.
  void PopupButtonMenu(const TRect& rect, TvxSkinPopupMenu* menu);

  // ---- MDI window buttons ----
  const TvxRibbonButtonItems& MDIButtons() const { return mdiButtons_; }
  int HotMDIButton() const { return hotMDIButton_; }
  void HideMDIButtons();

  // ---- application menu ----
  TvxAppMenu* AppMenu() const { return appMenu_.get(); }
  // Stores the menu and hides it.
  void SetAppMenu(TvxAppMenu* menu);
  // Opens the menu over the form's client area below the application button.
  void ShowAppMenu();
  // Whether the menu shows its size grip: the form is neither maximized, nor
  // single-bordered, nor rolled up.
  bool AppMenuSizeGrip() const { return formLink_.SizeGripAllowed(); }
  // Closes the menu; item's OnClick runs once it is gone. Nothing while the
  // menu is closed or already closing.
  void HideAppMenu(TvxAppMenuItem* item);
  // HideAppMenu is running its steps.
  bool AppMenuClosing() const { return hidingAppMenu_; }

  // ---- the form link (IvxRibbonLink) ----
  TvxVelmora* SkinForm() const { return formLink_.SkinForm(); }
  void SetSkinForm(TvxVelmora* form) override { formLink_.SetSkinForm(form); }
  TPopupMenu* AppButtonPopupMenu() override;
  bool SelectTabByAccelerator(WORD key) override;
  bool AppMenuVisible() override;
  void HideAppMenu() override { HideAppMenu(nullptr); }
  void ShowMDIButtons() override;
  void CheckMDIButtons() override;

  TNotifyEvent OnChangingPage, OnChangePage, OnMenuClose;

  void ResolveSkinDef() override;
  void ChangeSkinData() override;
  void SetSkinData(TvxSkinData* value) override;
  void Loaded() override;
  void WndProc(TMessage& msg) override;
  void SetBounds(int left, int top, int width, int height) override;

  // ---- used by the collections ----
  void TabsChanged();
  void ButtonsChanged();
  void TabVisibilityChanged(TvxRibbonTab& tab);
  void TabPageChanged(TvxRibbonTab& tab, TvxRibbonPage* old);
  // In the designer a new tab gets a new page of the form, and is activated.
  void TabAdded(TvxRibbonTab& tab);
  void PageCaptionChanged() { Invalidate(); }

 protected:
  void Paint() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void CreateAppButton();
  void DeleteDesignTab(int index);
  void UpdateTabsOffset();
  void DrawRibbon(TCanvas& canvas);
  void DrawPlainRibbon(TCanvas& canvas);
  void DrawSkinTab(TCanvas& canvas, int index);
  void DrawDefaultTab(TCanvas& canvas, int index);
  void DrawButton(TCanvas& canvas, const TvxRibbonButtonItem& item);
  void DrawMDIButton(TCanvas& canvas, const TvxRibbonButtonItem& item);
  void DrawPageArea(TCanvas& canvas, const TRect& rect);
  void SetRowFont(TCanvas& canvas);
  void TestActive(int x, int y);
  void ResetHot();
  void MenuClosed();
  void ShowPage(TvxRibbonPage* page);

  TvxRibbonTabs tabs_{this};
  TvxRibbonButtonItems buttons_{this};
  TvxRibbonButtonItems mdiButtons_{this};
  TvxAppButton* appButton_ = nullptr;
  TvxRibbonFormLink formLink_;

  int tabIndex_ = -1;
  int appButtonWidth_ = kDefaultAppButtonWidth;
  int tabsOffset_ = kDefaultAppButtonWidth + 6;
  int buttonsWidth_ = 5;
  bool tabsSqueezed_ = false;
  bool useSkinFont_ = true;
  bool buttonsShowHint_ = false;
  int hotTab_ = -1, hotButton_ = -1, hotMDIButton_ = -1;
  int pressedButton_ = -1, pressedMDIButton_ = -1, menuButton_ = -1;
  bool skipNextPaint_ = false;
  bool creatingPage_ = false;

  TImageListRef appButtonImages_{this};
  int appButtonImageIndex_ = 0;
  TvxSkinPopupMenu* appButtonMenu_ = nullptr;
  TImageListRef buttonsImages_{this};
  TvxSkinHint* skinHint_ = nullptr;
  TWeakRef<TvxAppMenu> appMenu_;
  // The exclusive message filter while the menu is open (0: none).
  uint64_t appFilter_ = 0;
  bool hidingAppMenu_ = false;

  const TvxDataSkinTabControl* tabDef_ = nullptr;
  const TvxBitmap* tabPicture_ = nullptr;
};

}  // namespace vx
