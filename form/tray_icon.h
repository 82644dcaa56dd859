// TvxTrayIcon: the application's icon in the notification area of the
// desktop's task bar. The mouse on the icon comes back as component events
// (single and double clicks told apart by a timer of the double-click time),
// the right button (or the left, on request) opens a skinned popup menu at
// the cursor, an image list can be cycled through on a timer, and minimizing
// the application can hide its main form in the tray.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/framework/controls.h"
#include "platform/framework/icons.h"
#include "platform/framework/imglist.h"
#include "platform/win/notify_icon.h"

namespace vx {

class TTimer;
class TvxSkinPopupMenu;
class TWinControl;

using TvxCycleEvent = std::function<void(TObject* sender, int nextIndex)>;

class TvxTrayIcon : public TComponent {
 public:
  // The callback message of the icon and the icon's id.
  static constexpr UINT kCallbackMessage = 0x800;
  static constexpr UINT kIconId = 1;
  // The balloon tip was clicked (a callback's mouse message).
  static constexpr UINT kBalloonUserClick = WM_USER + 5;

  explicit TvxTrayIcon(TComponent* owner);
  ~TvxTrayIcon() override;
  std::string ClassName() const override { return "TvxTrayIcon"; }
  void Loaded() override;

  // The icon shown (the application's icon until one is set).
  const TIconSet& Icon() const { return icon_; }
  void SetIcon(const TIconSet& v);
  bool IconVisible() const { return iconVisible_; }
  void SetIconVisible(bool v);
  // The icon's tip; at most 127 characters are shown.
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& v);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v);
  // Mouse messages from the notification area are handled.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  TvxSkinPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TvxSkinPopupMenu* v);
  bool PopupByLeftButton() const { return popupByLeftButton_; }
  void SetPopupByLeftButton(bool v) { popupByLeftButton_ = v; }
  // The application starts hidden in the tray (applied by Loaded).
  bool MinimizedOnStart() const { return minimizedOnStart_; }
  void SetMinimizedOnStart(bool v) { minimizedOnStart_ = v; }
  // Minimizing the application hides its main form in the tray.
  bool MinimizeToTray() const { return minimizeToTray_; }
  void SetMinimizeToTray(bool v) { minimizeToTray_ = v; }
  TImageList* IconList() const { return iconList_.get(); }
  void SetIconList(TImageList* v);
  int IconIndex() const { return iconIndex_; }
  void SetIconIndex(int v);
  bool CycleIcons() const { return cycleIcons_; }
  void SetCycleIcons(bool v);
  UINT AnimateTimerInterval() const { return animateInterval_; }
  void SetAnimateTimerInterval(UINT v);
  // Shows the icon while the component is being designed.
  bool DesignPreview() const { return designPreview_; }
  void SetDesignPreview(bool v);

  TNotifyEvent OnClick, OnDblClick, OnBalloonHintClick;
  // X, Y: the cursor's screen position.
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TvxCycleEvent OnCycle;

  void ShowTrayIcon();
  void HideTrayIcon();
  // Hands the current icon and tip to the notification area.
  void RefreshTrayIcon();
  // Brings the main form back from the tray; posts VXM_TRAYRESTORED to it.
  void RestoreMainForm();
  // Hides the main form (the icon stays where it is).
  void MinimizeMainForm();
  void DoMinimizeToTray();
  // Opens PopupMenu at the cursor.
  void PopupAtCursor();

  // The hidden window the notification area talks to.
  HWND MessageWindow() const { return window_; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  struct OwnerLink;
  bool Designing() const { return HasState(csDesigning); }
  bool PrepareIconData();
  std::optional<LRESULT> TrayWindowProc(UINT msg, WPARAM wp, LPARAM lp);
  void TrayMouse(UINT mouseMsg);
  void ClickTimer();
  void AnimateTimer();
  void ApplicationStateChanged(bool minimized);
  void OwnerMessage(TMessage& m);
  TWinControl* OwnerControl() const;
  void LoadListImage(int index);

  TIconSet icon_;
  bool iconVisible_ = true;
  std::string hint_;
  bool showHint_ = true;
  bool enabled_ = true;
  TvxSkinPopupMenu* popupMenu_ = nullptr;
  bool popupByLeftButton_ = false;
  bool minimizedOnStart_ = false;
  bool minimizeToTray_ = true;
  TImageListRef iconList_{this};
  int iconIndex_ = 0;
  bool cycleIcons_ = false;
  UINT animateInterval_ = 0;
  bool designPreview_ = false;

  NOTIFYICONDATA data_;
  HWND window_ = nullptr;
  UINT taskbarCreated_ = 0;
  TTimer* animateTimer_ = nullptr;
  TTimer* clickTimer_ = nullptr;
  bool clickStart_ = false, clickReady_ = false, isDblClick_ = false;
  bool settingPreview_ = false;
  uint64_t appListener_ = 0;
  std::shared_ptr<OwnerLink> ownerLink_;
};

}  // namespace vx
