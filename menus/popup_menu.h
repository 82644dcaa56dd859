// TvxSkinPopupMenu: a popup menu shown by the skin menu engine of the form it
// belongs to.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/classes.h"
#include "platform/framework/menus.h"

namespace vx {

class TvxSkinData;
class TvxSkinHint;
class TvxSkinMenu;
class TCustomForm;
class TImageList;
class IvxSkinMenuHost;

class TvxSkinPopupMenu : public TPopupMenu {
 public:
  explicit TvxSkinPopupMenu(TComponent* owner);
  ~TvxSkinPopupMenu() override;
  std::string ClassName() const override { return "TvxSkinPopupMenu"; }

  // Filled from the form component on first use when not set.
  TvxSkinData* SkinData() const { return skinData_; }
  void SetSkinData(TvxSkinData* v);
  // Where to show the menu (both optional): a form whose component shows it,
  // or the form skinning component itself (a component that implements
  // IvxSkinMenuHost; others are ignored).
  TCustomForm* HostForm() const { return hostForm_; }
  void SetHostForm(TCustomForm* v);
  TComponent* HostSkinComponent() const { return hostComponent_; }
  void SetHostSkinComponent(TComponent* v);
  // The last position shown at; (-1, -1) before the first showing.
  TPoint PopupPoint() const { return popupPoint_; }

  // At a screen point.
  void Popup(int x, int y) override;
  // Against a screen rectangle for an opener control, which gets
  // VXM_MENUCLOSED when the menu closes; above it when up.
  void PopupFromRect(TControl* opener, const TRect& r, bool up);
  // The same without an opener (caption buttons).
  void PopupFromRect(const TRect& r, bool up) { PopupFromRect(nullptr, r, up); }

  // Fired when this menu's showing closes.
  TNotifyEvent OnMenuClose;

  // The form component that shows the menu, or null (see HostForm).
  IvxSkinMenuHost* FindHost() const;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void Show(TControl* opener, const TRect& r, bool up);
  TvxSkinData* skinData_ = nullptr;
  TCustomForm* hostForm_ = nullptr;
  TComponent* hostComponent_ = nullptr;
  TPoint popupPoint_{-1, -1};
};

}  // namespace vx
