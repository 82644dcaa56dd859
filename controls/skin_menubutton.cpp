// TvxSkinMenuButton: the menu zone, opening and closing the menus, the tool
// face with its track part and menu marker, keys.
#include "controls/skin_menubutton.h"

#include "menus/images_menu.h"
#include "menus/popup_menu.h"
#include "menus/skin_menu.h"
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
  if (SkinImagesMenu()) SkinImagesMenu()->CloseNotify = nullptr;
}

void TvxSkinMenuButton::SetSkinPopupMenu(TvxSkinPopupMenu* v) {
  if (v == skinPopupMenu_) return;
  if (skinPopupMenu_) RemoveFreeNotification(skinPopupMenu_);
  skinPopupMenu_ = v;
  if (v) FreeNotification(v);
}

void TvxSkinMenuButton::SetTrackButtonMode(bool v) {
  trackButtonMode_ = v;
  Invalidate();
}

void TvxSkinMenuButton::Notification(TComponent* component, TOperation operation) {
  TvxSkinButton::Notification(component, operation);
  if (operation == opRemove && component == skinPopupMenu_) skinPopupMenu_ = nullptr;
}

// ---- the menu zone ----------------------------------------------------------------------

bool TvxSkinMenuButton::ToolSection() const {
  return defIndex_ != -1 && (skinDataName_ == "resizebutton" || skinDataName_ == "resizetoolbutton" ||
                             skinDataName_ == "toolbutton" || skinDataName_ == "bigtoolbutton");
}

void TvxSkinMenuButton::ResolveSkinDef() {
  TvxSkinButton::ResolveSkinDef();
  trackbuttonrect = {};
  if (defIndex_ == -1) return;
  if (const auto* d = dynamic_cast<const TvxDataSkinMenuButtonControl*>(Definition())) {
    // A rectangle of the picture inside the button's image: its place on the
    // button is where it lies in it.
    trackbuttonrect = d->trackbuttonrect.Offset(-d->skinrect.Left, -d->skinrect.Top);
  }
}

TRect TvxSkinMenuButton::TrackPart() {
  ResolveSkinDef();
  RefreshGeometry();
  const int w = width_, h = height_;
  if (defIndex_ == -1 || ToolSection()) return {w - kTrackWidth, 0, w, h};
  TRect r = trackbuttonrect;
  switch (geo_.SizingMode) {
    case 1:
      // A definition resizable both ways: the part at the right end moves with
      // the right edge, and one as high as the image follows the height.
      r = r.Offset(w - geo_.SkinWidth(), 0);
      if (r.Top <= 0 && r.Bottom >= geo_.SkinHeight()) r.Bottom += h - geo_.SkinHeight();
      return r;
    case 2: return r.Offset(w - geo_.SkinWidth(), 0);
    case 3: return r.Offset(0, h - geo_.SkinHeight());
    default: return r;
  }
}

bool TvxSkinMenuButton::InMenuZone(int x, int y) {
  if (!skinPopupMenu_ && !SkinImagesMenu()) return false;
  if (!trackButtonMode_) return true;
  const TRect r = TrackPart();
  return !r.IsEmpty() && PointInRect(r, {x, y});
}

// ---- opening and closing ------------------------------------------------------------------

void TvxSkinMenuButton::ShowDropMenu() {
  const TComponentCall call(this);
  const TPoint o = ClientToScreen({0, 0});
  const TRect r{o.X, o.Y, o.X + width_, o.Y + height_};
  if (skinPopupMenu_) {
    if (auto ev = OnShowTrackMenu) ev(this);
    if (!call.Alive() || !skinPopupMenu_) return;
    skinPopupMenu_->PopupFromRect(this, r, false);
  } else if (SkinImagesMenu()) {
    if (auto ev = OnShowTrackMenu) ev(this);
    if (!call.Alive() || !SkinImagesMenu()) return;
    const TWeakRef<TvxSkinMenuButton> self(this);
    SkinImagesMenu()->CloseNotify = [self](TObject*) {
      if (TvxSkinMenuButton* b = self.get(); b && !b->HasState(csDestroying)) b->MenuClosed(true);
    };
    SkinImagesMenu()->Popup(r);
  }
}

void TvxSkinMenuButton::OpenMenu() {
  const TComponentCall call(this);
  menuTracking_ = true;
  press_.mouseIn = true;
  StopAnim();
  SetDown(true);
  // Pressed for as long as the menu it opened is shown.
  droppedDown_ = true;
  ShowDropMenu();
  if (!call.Alive() || !menuTracking_) return;
  // A menu that did not open (no items, no form component to show it) tells
  // nobody that it closed: the button comes up again at once.
  bool open = false;
  if (skinPopupMenu_) {
    IvxSkinMenuHost* host = skinPopupMenu_->FindHost();
    TvxSkinMenu* engine = host ? host->SkinMenu() : nullptr;
    open = engine && engine->Visible() && engine->Opener() == this;
  } else if (SkinImagesMenu()) {
    open = SkinImagesMenu()->PopupWindow() != nullptr;
  }
  if (!open) MenuClosed(false);
}

void TvxSkinMenuButton::MenuClosed(bool fade) {
  const TComponentCall call(this);
  menuTracking_ = false;
  droppedDown_ = false;
  SetDown(false);
  TPoint p;
  GetCursorPos(&p);
  press_.mouseIn = HandleAllocated() && WindowFromPoint(p) == Handle();
  if (auto ev = OnHideTrackMenu) ev(this);
  if (!call.Alive()) return;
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
    OpenMenu();
    if (HasState(csDestroying)) return;
    TvxSkinCustomControl::MouseDown(button, shift, x, y);
    return;
  }
  if (button == mbLeft) menuTracking_ = false;
  TvxSkinButton::MouseDown(button, shift, x, y);
}

void TvxSkinMenuButton::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  if (menuTracking_) {
    TvxSkinCustomControl::MouseUp(button, shift, x, y);
    return;
  }
  TvxSkinButton::MouseUp(button, shift, x, y);
}

void TvxSkinMenuButton::MouseEnter() {
  if (menuTracking_) {
    press_.mouseIn = true;
    return;
  }
  TvxSkinButton::MouseEnter();
}

void TvxSkinMenuButton::MouseLeave() {
  if (menuTracking_) {
    press_.mouseIn = false;
    return;
  }
  TvxSkinButton::MouseLeave();
}

void TvxSkinMenuButton::KeyDown(WORD& key, TShiftState shift) {
  TvxSkinButton::KeyDown(key, shift);
  if (HasState(csDestroying) || !skinPopupMenu_ || !CanFocused()) return;
  if (key == VK_SPACE && !trackButtonMode_) {
    OpenMenu();
    key = 0;
  } else if (key == VK_RETURN) {
    key = 0;  // the release clicks; the press is no dialog key
  }
}

void TvxSkinMenuButton::KeyUp(WORD& key, TShiftState shift) {
  TvxSkinButton::KeyUp(key, shift);
  if (HasState(csDestroying) || !skinPopupMenu_ || !CanFocused() || menuTracking_) return;
  if (key == VK_SPACE || key == VK_RETURN) {
    if (key == VK_SPACE) SetDown(false);
    key = 0;
    if (TNotifyEvent e = OnClick) e(this);
  }
}

void TvxSkinMenuButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case VXM_MENUCLOSED:
      if (menuTracking_) MenuClosed(false);
      return;
    case CM_DIALOGCHAR:
      if (!trackButtonMode_ && (skinPopupMenu_ || SkinImagesMenu()) && CanFocused() &&
          IsAccel(char32_t(m.WParam), text_) && CanFocus()) {
        SetFocus();
        if (HasState(csDestroying)) return;
        OpenMenu();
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
    DrawToolFace(bmp, active, down);
    return;
  }
  if (trackButtonMode_ && menuTracking_ && !trackbuttonrect.IsEmpty() && !downskinrect.IsEmpty()) {
    // The face hot, the track part pressed.
    TvxSkinButton::DrawButtonFace(bmp, activeskinrect, true, false);
    const TRect place = TrackPart();
    CopyPictureRect(bmp, place.Left, place.Top, geo_.SkinPicture,
                    trackbuttonrect.Offset(downskinrect.Left, downskinrect.Top));
    return;
  }
  TvxSkinButton::DrawButtonFace(bmp, source, active, down);
}

void TvxSkinMenuButton::DrawToolFace(TvxBitmap& bmp, bool active, bool down) {
  const TvxBitmap* pic = geo_.SkinPicture;
  const int w = bmp.Width(), h = bmp.Height();
  auto part = [&](const TRect& dst, const TRect& src) {
    if (!pic || dst.IsEmpty() || src.IsEmpty()) return;
    TvxBitmap t(dst.Width(), dst.Height());
    CreateStretchImage(t, *pic, src, geo_.clientrect, true);
    BitBlt(bmp.DC(), dst.Left, dst.Top, dst.Width(), dst.Height(), t.DC(), 0, 0, SRCCOPY);
  };
  const TRect whole{0, 0, w, h};
  const TRect zone{w - kTrackWidth, 0, w, h};
  if (trackButtonMode_) {
    const TRect main{0, 0, w - kTrackWidth, h};
    TRect mainSrc = activeskinrect, trackSrc = activeskinrect;
    if (menuTracking_) {
      trackSrc = downskinrect;
    } else if (active && down) {
      mainSrc = trackSrc = downskinrect;
    } else if (!active) {
      mainSrc = trackSrc = geo_.skinrect;
    }
    part(main, mainSrc);
    part(zone, trackSrc);
  } else {
    part(whole, menuTracking_ || (active && down) ? downskinrect : active ? activeskinrect : geo_.skinrect);
  }
  const TRect& cl = geo_.clientrect;
  TRect area{cl.Left, cl.Top, cl.Right + w - geo_.SkinWidth(), cl.Bottom + h - geo_.SkinHeight()};
  area.Right = std::min(area.Right, w - kTrackWidth);
  const TColor color = DrawFaceContent(bmp, area, active, down);
  // The menu marker in the track zone, or the small arrow.
  if (!menumarkerrect.IsEmpty()) {
    const TRect src = down || menuTracking_ ? menumarkerdownrect : active ? menumarkeractiverect : menumarkerrect;
    TvxBitmap marker;
    PicturePiece(marker, pic, src);
    if (marker.Empty()) return;
    marker.SetTransparentColor(menumarkertransparentcolor);
    marker.DrawTo(bmp, zone.Left + (zone.Width() - marker.Width()) / 2, (h - marker.Height()) / 2);
  } else {
    DrawTrackArrowImage(bmp.Canvas(), zone, menuTracking_ ? downfontcolor : color);
  }
}

void TvxSkinMenuButton::DrawDefaultImage(TvxBitmap& bmp) {
  TCanvas& c = bmp.Canvas();
  const int w = bmp.Width(), h = bmp.Height();
  const bool down = DownLook();
  const bool hot = press_.mouseIn || FocusedAndFocusable();
  const TRect main{0, 0, w - kTrackWidth, h};
  const TRect zone{w - kTrackWidth, 0, w, h};
  if (trackButtonMode_) {
    if (!FillPlainTrackParts(c, main, zone, menuTracking_, down, hot)) {
      FillPlainPart(c, main, false, false);
      FillPlainPart(c, zone, false, false);
    }
  } else {
    FillPlainPart(c, {0, 0, w, h}, hot, down);
  }
  TFont& f = c.Font();
  f.Assign(defaultFont_);
  f.SetCharset(SkinCharset(skinData_, defaultFont_));
  DrawContent(c, main, hot, down, enabled_ ? defaultFont_.Color() : TColor(clBtnShadow));
  const int shift = down || menuTracking_ ? 2 : 0;
  DrawTrackArrowImage(c, zone.Offset(shift, shift), clBtnText);
}

}  // namespace vx
