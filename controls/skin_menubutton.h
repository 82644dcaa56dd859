// TvxSkinMenuButton: a skin button with a part that opens a skinned popup
// menu or an images menu ("toolmenubutton" by default). Without
// TrackButtonMode the whole button opens the menu; with it only the track
// part does and a press elsewhere is a plain click. The button stays pressed
// from the opening press until the menu tells it that it closed.
#pragma once

#include <string>

#include "controls/skin_button.h"

namespace vx {

class TvxSkinPopupMenu;

class TvxSkinMenuButton : public TvxSkinButton, private IvxButtonDropMenuHost {
 public:
  // Width of the track part of the tool sections and of the plain look.
  static constexpr int kTrackWidth = 15;

  explicit TvxSkinMenuButton(TComponent* owner);
  ~TvxSkinMenuButton() override;
  std::string ClassName() const override { return "TvxSkinMenuButton"; }

  TvxSkinPopupMenu* SkinPopupMenu() const { return menu_.popup; }
  void SetSkinPopupMenu(TvxSkinPopupMenu* v);
  bool TrackButtonMode() const { return menu_.trackButtonMode; }
  void SetTrackButtonMode(bool v);
  bool MenuTracking() const { return menu_.tracking; }

  TNotifyEvent OnShowTrackMenu, OnHideTrackMenu;

  // Whether a press at (x, y) opens the menu.
  virtual bool InMenuZone(int x, int y);
  // Opens the popup menu (or the images menu) below the button.
  virtual void ShowDropMenu();
  // The track part in the button's coordinates.
  TRect TrackPart();
  // Presses the button and opens its menu, as a click on the menu part does.
  void OpenMenu() { menu_.Open(); }

  void ResolveSkinDef() override;
  void DrawButtonFace(TvxBitmap& bmp, const TRect& source, bool active, bool down) override;
  void WndProc(TMessage& msg) override;

 protected:
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyUp(WORD& key, TShiftState shift) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void Notification(TComponent* component, TOperation operation) override;
  // A menu of the button's own that ShowDropMenu opened (neither the popup
  // nor the images menu) is open.
  virtual bool OwnMenuOpen() const { return false; }

 private:
  TvxSkinImagesMenu* DropImagesMenu() const override { return SkinImagesMenu(); }
  void DropMenuShow() override { ShowDropMenu(); }
  void DropMenuClosed(bool byImagesMenu) override { MenuClosed(byImagesMenu); }
  bool DropMenuOpen() const override { return OwnMenuOpen(); }
  // A tool section (TvxButtonDropMenu::IsToolSection): drawn with a 15-pixel
  // track part at the right.
  bool ToolSection() const;
  // The menu closed: `fade` restarts the fade (images menu) instead of repainting.
  void MenuClosed(bool fade);

  // The popup or images menu, the track part, the tracking.
  TvxButtonDropMenu menu_{*this, press_, *this};
};

}  // namespace vx
