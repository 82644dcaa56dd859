// TvxSkinMenuButton: the menu zone, opening and closing the menus, the tool
// face with its track part and menu marker, keys.
#include "controls/skin_menubutton.h"

#include "menus/images_menu.h"
#include "menus/popup_menu.h"
#include "platform/gfx/dc.h"
#include "raster/glow_layer.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxMessages.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

TvxSkinMenuButton::TvxSkinMenuButton(TComponent* owner) : TvxSkinButton(owner) {
  skinDataName_ = "toolmenubutton";
  spaceEnterKeys_ = false;
}

TvxSkinMenuButton::~TvxSkinMenuButton() {
  // Clearing CloseNotify keeps the images menu from calling back into this button once it is gone.
  if (SkinImagesMenu()) SkinImagesMenu()->CloseNotify = nullptr;
}

void TvxSkinMenuButton::SetSkinPopupMenu(TvxSkinPopupMenu* v) { menu_.SetPopup(v); }

void TvxSkinMenuButton::SetTrackButtonMode(bool v) {
  menu_.trackButtonMode = v;
  Invalidate();
}

void TvxSkinMenuButton::Notification(TComponent* component, TOperation operation) {
  TvxSkinButton::Notification(component, operation);
  // Both the button and the drop menu drop their links to a component being removed.
  menu_.Notification(component, operation);
}

// ---- the menu zone ----------------------------------------------------------------------

bool TvxSkinMenuButton::ToolSection() const {
  // Without a resolved definition the button never counts as a tool section.
  return defIndex_ != -1 && TvxButtonDropMenu::IsToolSection(skinDataName_);
}

void TvxSkinMenuButton::ResolveSkinDef() {
  TvxSkinButton::ResolveSkinDef();
  menu_.ResolveTrackRect(defIndex_ == -1 ? nullptr : Definition());
}

TRect TvxSkinMenuButton::TrackPart() {
  // Resolving and refreshing first makes the geometry match the current size.
  ResolveSkinDef();
  RefreshGeometry();
  const int w = width_, h = height_;
  // Without a definition, or for a tool section, the track part is a fixed kTrackWidth strip at
  // the right end.
  if (defIndex_ == -1 || ToolSection()) return {w - kTrackWidth, 0, w, h};
  TRect r = menu_.trackRect;
  switch (geo_.SizingMode) {
    case 1:
      // A definition resizable both ways: the part at the right end moves with
      // the right edge, and one as high as the image follows the height.
      r = r.Offset(w - geo_.SkinWidth(), 0);
      // E.g. a 20-high image with the part spanning rows 0..20 and a button 30 high ends the part
      // at row 30.
      if (r.Top <= 0 && r.Bottom >= geo_.SkinHeight()) r.Bottom += h - geo_.SkinHeight();
      return r;
    // Mode 2 moves the part with the right edge only; e.g. a skin 60 wide, a button 100 wide and a
    // part at 45..60 give 85..100.
    case 2: return r.Offset(w - geo_.SkinWidth(), 0);
    case 3: return r.Offset(0, h - geo_.SkinHeight());
    default: return r;
  }
}

bool TvxSkinMenuButton::InMenuZone(int x, int y) {
  // With neither menu there is no menu zone.
  if (!menu_.popup && !SkinImagesMenu()) return false;
  // Outside track-button mode the whole button opens the menu.
  if (!menu_.trackButtonMode) return true;
  const TRect r = TrackPart();
  return !r.IsEmpty() && PointInRect(r, {x, y});
}

// ---- opening and closing ------------------------------------------------------------------

void TvxSkinMenuButton::ShowDropMenu() { menu_.Show(OnShowTrackMenu); }

void TvxSkinMenuButton::MenuClosed(bool fade) {
  const TComponentCall call(this);
  // The button's state is reset before the handler runs, and nothing after it runs if the handler
  // destroyed the button.
  menu_.tracking = false;
  press_.droppedDown = false;
  SetDown(false);
  TPoint p;
  GetCursorPos(&p);
  // Whether the pointer is on the button is read again from the cursor's current position.
  press_.mouseIn = HandleAllocated() && WindowFromPoint(p) == Handle();
  if (auto ev = OnHideTrackMenu) ev(this);
  if (!call.Alive()) return;
  // The glow stays only while the pointer is on the button.
  if (!press_.mouseIn && GlowLayer() && GlowLayer()->LayerVisible()) HideGlow();
  if (fade) {
    StartFade();
  } else {
    Invalidate();
  }
}

// ---- mouse and keys ---------------------------------------------------------------------------

void TvxSkinMenuButton::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  if (button == mbLeft && enabled_ && InMenuZone(x, y)) {
    // The menu opens; the button's own press handling is skipped.
    menu_.Open();
    // Nothing more is done if the button was destroyed while the menu opened.
    if (HasState(csDestroying)) return;
    TvxSkinCustomControl::MouseDown(button, shift, x, y);
    return;
  }
  // A left press outside the zone ends any tracking before the normal press handling.
  if (button == mbLeft) menu_.tracking = false;
  TvxSkinButton::MouseDown(button, shift, x, y);
}

void TvxSkinMenuButton::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  // While a menu is tracked, the release skips the button's own release handling.
  if (menu_.tracking) {
    TvxSkinCustomControl::MouseUp(button, shift, x, y);
    return;
  }
  TvxSkinButton::MouseUp(button, shift, x, y);
}

void TvxSkinMenuButton::MouseEnter() {
  // The pointer is left to the drop menu when it handles the change itself.
  if (menu_.TrackPointer(true)) return;
  TvxSkinButton::MouseEnter();
}

void TvxSkinMenuButton::MouseLeave() {
  if (menu_.TrackPointer(false)) return;
  TvxSkinButton::MouseLeave();
}

void TvxSkinMenuButton::KeyDown(WORD& key, TShiftState shift) {
  TvxSkinButton::KeyDown(key, shift);
  if (HasState(csDestroying) || !menu_.popup || !CanFocused()) return;
  // In track-button mode Space is left to the button; otherwise it opens the menu and is consumed.
  if (key == VK_SPACE && !menu_.trackButtonMode) {
    menu_.Open();
    key = 0;
  } else if (key == VK_RETURN) {
    key = 0;  // the release clicks; the press is no dialog key
  }
}

void TvxSkinMenuButton::KeyUp(WORD& key, TShiftState shift) {
  TvxSkinButton::KeyUp(key, shift);
  if (HasState(csDestroying) || !menu_.popup || !CanFocused() || menu_.tracking) return;
  if (key == VK_SPACE || key == VK_RETURN) {
    if (key == VK_SPACE) SetDown(false);
    key = 0;
    // Space and Enter click on release, through a copy of OnClick, and not while a menu is
    // tracked.
    if (TNotifyEvent e = OnClick) e(this);
  }
}

void TvxSkinMenuButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case VXM_MENUCLOSED:
      // The message is consumed in every case but acted on only while a menu is tracked.
      if (menu_.tracking) MenuClosed(false);
      return;
    case CM_DIALOGCHAR:
      if (!menu_.trackButtonMode && (menu_.popup || SkinImagesMenu()) && CanFocused() &&
          IsAccel(char32_t(m.WParam), text_) && CanFocus()) {
        SetFocus();
        if (HasState(csDestroying)) return;
        menu_.Open();
        // A non-zero result marks the accelerator as handled, after the menu has opened.
        m.Result = 1;
        return;
      }
      break;
    default: break;
  }
  TvxSkinButton::WndProc(m);
}

// ---- faces ------------------------------------------------------------------------------------

void TvxSkinMenuButton::DrawButtonFace(TvxBitmap& bmp, const TRect& source, bool active, bool down) {
  if (ToolSection()) {
    const int w = bmp.Width(), h = bmp.Height();
    // A tool section's face is drawn as a main part and a track part kTrackWidth wide at the
    // right.
    DrawToolFace(bmp, menu_, {0, 0, w - kTrackWidth, h}, {w - kTrackWidth, 0, w, h}, active, down);
    return;
  }
  if (TrackedLook(menu_)) {
    // The face hot, the track part pressed.
    TvxSkinButton::DrawButtonFace(bmp, activeskinrect, true, false);
    DrawPressedTrackPart(bmp, menu_, TrackPart());
    return;
  }
  TvxSkinButton::DrawButtonFace(bmp, source, active, down);
}

void TvxSkinMenuButton::DrawDefaultImage(TvxBitmap& bmp) {
  TCanvas& c = bmp.Canvas();
  const int w = bmp.Width(), h = bmp.Height();
  const bool down = DownLook();
  const bool hot = press_.mouseIn || FocusedAndFocusable();
  const TRect main{0, 0, w - kTrackWidth, h};
  const TRect zone{w - kTrackWidth, 0, w, h};
  // In track-button mode the main part and the zone are filled separately; when
  // FillPlainTrackParts declines, both get a plain unpressed fill.
  if (menu_.trackButtonMode) {
    if (!FillPlainTrackParts(c, main, zone, menu_.tracking, down, hot)) {
      FillPlainPart(c, main, false, false);
      FillPlainPart(c, zone, false, false);
    }
  } else {
    FillPlainPart(c, {0, 0, w, h}, hot, down);
  }
  DrawPlainContent(c, main, hot, down);
  // The arrow moves two pixels right and down while pressed or tracking.
  const int shift = down || menu_.tracking ? 2 : 0;
  DrawTrackArrowImage(c, zone.Offset(shift, shift), clBtnText);
}

}  // namespace vx
