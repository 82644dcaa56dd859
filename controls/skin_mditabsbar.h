// TvxSkinMDITabsBar: a bar on an MDI main form with one tab per MDI child.
// A click brings the tab's child to the front, a drag reorders the tabs, a
// right click opens the child's system menu, close buttons close children and
// a "+" button asks for a new one. Tabs that do not fit at MinTabWidth are
// reached through a menu button at the right end; one at the left end lists
// every child. Linked with TvxVelmora::SetMDITabsBar on the main form's
// component, whose children's components add and remove their tabs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/skin_control.h"
#include "form/mdi_tabs_bar.h"

namespace vx {

class TCustomForm;
class TvxVelmora;
class TvxSkinPopupMenu;
class TvxSkinMenuSpeedButton;
class TvxSkinMDITabsBar;
class TvxDataSkinButtonControl;

// vxtkTab: tabs of the skin's tab control above a band of its page frame;
// vxtkButton: tabs drawn as buttons.
enum TvxSkinMDITabKind { vxtkTab, vxtkButton };

// One tab, in display order.
class TvxMDITab : public TObject {
 public:
  TvxMDITab(TvxSkinMDITabsBar* bar, TCustomForm* child) : tabsBar_(bar), child_(child) {}
  std::string ClassName() const override { return "TvxMDITab"; }
  TvxSkinMDITabsBar* TabsBar() const { return tabsBar_; }
  TCustomForm* Child() const { return child_; }

  bool Active = false;     // its child is the main form's active MDI child
  bool MouseIn = false;
  bool Visible = false;    // the tab fits in the row
  bool CloseHot = false;   // the close button's states
  bool CloseDown = false;
  TRect ObjectRect;        // in the bar
  TRect ButtonRect;        // the close button, relative to the tab

 private:
  TvxSkinMDITabsBar* tabsBar_;
  TCustomForm* child_;
};

using TvxMDITabMouseEnterEvent = std::function<void(TvxMDITab* tab)>;
using TvxMDITabMouseLeaveEvent = std::function<void(TvxMDITab* tab)>;
using TvxMDITabMouseDownEvent = std::function<void(TMouseBtn button, TShiftState shift, TvxMDITab* tab)>;
using TvxMDITabMouseUpEvent = std::function<void(TMouseBtn button, TShiftState shift, TvxMDITab* tab)>;
// Just before a tab's caption is drawn: the handler may change the canvas font.
using TvxMDITabGetDrawParamsEvent = std::function<void(TvxMDITab* tab, TCanvas& canvas)>;

class TvxSkinMDITabsBar : public TvxSkinControl, public IvxMDITabsBar {
 public:
  // Width of the menu buttons and the left margin of the tab row.
  static constexpr int kMenuButtonWidth = 15;
  // Room the "+" button takes at the right end.
  static constexpr int kAddButtonRoom = 19;
  // Suffixes of the menu items' names (the child's Name before them).
  static constexpr const char* kAllItemSuffix = "_VLMCHILDITEMBAR";
  static constexpr const char* kHiddenItemSuffix = "_VLMCHILDITEMBARHIDE";

  explicit TvxSkinMDITabsBar(TComponent* owner);
  ~TvxSkinMDITabsBar() override;
  std::string ClassName() const override { return "TvxSkinMDITabsBar"; }

  // ---- properties ----
  TvxVelmora* Velmora() const { return velmora_; }
  void SetVelmora(TvxVelmora* v);
  TvxSkinMDITabKind TabKind() const { return tabKind_; }
  void SetTabKind(TvxSkinMDITabKind v);
  bool ShowCloseButtons() const { return showCloseButtons_; }
  void SetShowCloseButtons(bool v);
  bool ShowAddButton() const { return showAddButton_; }
  void SetShowAddButton(bool v);
  bool MoveTabs() const { return moveTabs_; }
  void SetMoveTabs(bool v) { moveTabs_ = v; }
  bool DblClickChildMove() const { return dblClickChildMove_; }
  void SetDblClickChildMove(bool v) { dblClickChildMove_ = v; }
  bool SupportChildMenus() const { return supportChildMenus_; }
  void SetSupportChildMenus(bool v) { supportChildMenus_ = v; }
  int DefaultTabWidth() const { return defaultTabWidth_; }
  void SetDefaultTabWidth(int v);
  int MinTabWidth() const { return minTabWidth_; }
  void SetMinTabWidth(int v);
  // The height without a definition; a positive value applies at once then.
  int DefaultHeight() const { return defaultHeight_; }
  void SetDefaultHeight(int v);
  TFont& DefaultFont() { return defaultFont_; }
  bool UseSkinSize() const { return useSkinSize_; }
  void SetUseSkinSize(bool v);
  bool UseSkinFont() const { return useSkinFont_; }
  void SetUseSkinFont(bool v);

  TNotifyEvent OnAddButtonClick;
  TvxMDITabMouseEnterEvent OnTabMouseEnter;
  TvxMDITabMouseLeaveEvent OnTabMouseLeave;
  TvxMDITabMouseDownEvent OnTabMouseDown;
  TvxMDITabMouseUpEvent OnTabMouseUp;
  TvxMDITabGetDrawParamsEvent OnTabGetDrawParamsEvent;

  // ---- IvxMDITabsBar ----
  void AddTab(TCustomForm* child) override;
  void RemoveTab(TCustomForm* child) override;
  void RepaintTab(TCustomForm* child) override;
  void UpdateActive() override;

  // ---- state ----
  int TabCount() const { return int(tabs_.size()); }
  TvxMDITab* Tabs(int i) const { return i >= 0 && i < TabCount() ? tabs_[size_t(i)].get() : nullptr; }
  int IndexOfChild(const TCustomForm* child) const;
  int IndexOfTab(const TvxMDITab* tab) const;
  int HotIndex() const { return hotIndex_; }
  int DragIndex() const { return dragIndex_; }
  bool Dragging() const { return dragging_; }
  int DragOffset() const { return dragOffset_; }
  int HiddenCount() const { return hiddenCount_; }
  const TRect& AddRect() const { return addRect_; }
  bool AddHot() const { return addHot_; }
  bool AddDown() const { return addDown_; }
  // The menu buttons at the ends (null while absent) and their menus.
  TvxSkinMenuSpeedButton* AllTabsButton() const { return allTabsButton_; }
  TvxSkinMenuSpeedButton* HiddenTabsButton() const { return hiddenTabsButton_; }
  TvxSkinPopupMenu* AllTabsMenu() const { return allTabsMenu_; }
  TvxSkinPopupMenu* HiddenTabsMenu() const { return hiddenTabsMenu_; }
  // Height of the page-frame band under the tabs (0 without a definition).
  int BandHeight() const { return skin_.bandHeight; }
  int CloseSize() const { return closeSize_; }

  // Places the tabs and the "+" button for the current size (every paint
  // does this first).
  void LayoutTabs();
  // The visible tab at (x, y), edges included, or -1.
  int TabAt(int x, int y) const;
  // The tab's close button in the bar's coordinates.
  TRect CloseRectOf(int index) const;
  // Where a drag released now would put the dragged tab, or -1.
  int DropTarget() const;
  // Refills the menus as the menu buttons do before showing them.
  void FillAllTabsMenu();
  void FillHiddenTabsMenu();
  // The child's Name an item of either menu stands for: its name without the
  // menu's suffix at the end.
  static std::string ChildNameOfItem(const std::string& itemName);

  void ResolveSkinDef() override;
  void ChangeSkinData() override;
  void AdjustClientRect(TRect& r) override;
  void WndProc(TMessage& msg) override;

 protected:
  void Paint() override;
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;
  bool ImageCoversAll() override { return true; }
  void ForgetSkin() override;
  void RepaintIfTransparent() override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // The values of the "tab" definition, copied when it is resolved.
  struct TabSkin {
    const TvxBitmap* picture = nullptr;
    TRect tabrect, activetabrect, mouseintabrect, tabsbgrect, skinrect, clientrect;
    TRect closebuttonrect, closebuttonactiverect, closebuttondownrect;
    int tableftoffset = 0, tabrightoffset = 0;
    bool tabstretcheffect = false, topstretch = false;
    TPoint lefttoppoint, righttoppoint;
    std::string fontname;
    int fontheight = 0;
    TFontStyles fontstyle;
    TColor fontcolor = clBtnText, focusfontcolor = clBtnText, mouseinfontcolor = clBtnText;
    bool buttontransparent = false;
    TColor buttontransparentcolor = clFuchsia;
    int bandHeight = 0, activeExtra = 0;
  };

  void ApplySkinHeight();
  void OpenChildMenu(TvxMDITab* tab, int x, int y);
  bool HasDef() const { return defIndex_ != -1 && skin_.picture != nullptr; }
  bool Transparent() const;
  int TabHeight() const;
  void DrawBar(TvxBitmap& bmp);
  void DrawBackground(TvxBitmap& bmp);
  void DrawAddButton(TvxBitmap& bmp);
  void DrawTab(TvxBitmap& bar, int index);
  void DrawDropMarker(TvxBitmap& bmp);
  // The tab's caption in r of c, shortened to fit, centred.
  void WriteCaption(TvxMDITab& tab, TCanvas& c, TRect r, bool drawParams);
  // Lays out and draws the close button in strip s of the tab's image.
  void DrawCloseButton(TvxMDITab& tab, TvxBitmap& img, const TRect& s);
  void SetTabFont(TFont& f);
  // A face of "resizetoolbutton" or "resizebutton" at bmp's size in a state;
  // false without that definition. Gives the state's font colour and, when
  // asked, the nine-slice client rectangle at that size.
  bool DrawButtonDef(const char* section, TvxBitmap& bmp, bool down, bool hot, TColor& color,
                     TRect* client = nullptr);
  void InvalidateTab(int index);
  void HoverTrack(int x, int y);
  void SetHot(int index);
  void StopDrag(bool move);
  // Shows the tab's child at the front, restoring it when minimized.
  void ShowChild(TCustomForm* child);
  void ChildMenuItemClick(TObject* sender);
  void UpdateMenuButtons();
  TvxSkinMenuSpeedButton* MakeMenuButton(TAlign align, int arrowKind, TvxSkinPopupMenu* menu);
  void FillMenu(TvxSkinPopupMenu* menu, const char* suffix, bool hiddenOnly);

  std::vector<std::unique_ptr<TvxMDITab>> tabs_;
  TvxVelmora* velmora_ = nullptr;
  TvxSkinMDITabKind tabKind_ = vxtkTab;
  bool showCloseButtons_ = false;
  bool showAddButton_ = false;
  bool moveTabs_ = true;
  bool dblClickChildMove_ = false;
  bool supportChildMenus_ = true;
  int defaultTabWidth_ = 100;
  int minTabWidth_ = 0;
  int defaultHeight_ = 21;
  TFont defaultFont_;
  bool useSkinSize_ = true;
  bool useSkinFont_ = true;

  TabSkin skin_;
  int closeSize_ = 14;
  int hotIndex_ = -1;
  int oldHotIndex_ = -1;
  bool mousePressed_ = false;
  int dragIndex_ = -1;
  int dragStartX_ = 0;
  int dragOffset_ = 0;
  bool dragging_ = false;
  int hiddenCount_ = 0;
  TRect addRect_;
  bool addHot_ = false;
  bool addDown_ = false;
  TvxSkinPopupMenu* allTabsMenu_ = nullptr;
  TvxSkinPopupMenu* hiddenTabsMenu_ = nullptr;
  TvxSkinMenuSpeedButton* allTabsButton_ = nullptr;
  TvxSkinMenuSpeedButton* hiddenTabsButton_ = nullptr;
};

}  // namespace vx
