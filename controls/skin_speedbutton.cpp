// TvxSkinSpeedButton and TvxSkinMenuSpeedButton: states and faces, flat and
// transparent painting, the pictures of the parent tool bar, mouse, groups,
// toggling, repeat, fade and frame animation, the menu part.
#include "controls/skin_speedbutton.h"

#include <algorithm>

#include "controls/skin_toolbar.h"
#include "menus/images_menu.h"
#include "menus/popup_menu.h"
#include "platform/gfx/dc.h"
#include "raster/effect_bmp.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxMessages.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

// Each paint picks the button's face from its press state (down, pointer in, dropped down), its
// flat or transparent style and the fade position, then draws it into an off-screen bitmap copied
// to the canvas, or puts picture and caption straight onto the parent while transparent and idle.
// Pointer, press and release go through press_, which calls back through the host hooks to set
// Down, click, stop the frame animation or run the repeat timer. The fade, the frame animation and
// the repeat share one thread-timer mechanism keyed by kind, each tick entering TimerTick. The
// menu variant splits the button into a main part and a menu zone kTrackWidth pixels wide, opens
// menu_ on a press in the zone, and clears the pressed and hot state when the menu reports
// closing.
TvxSkinSpeedButton::TvxSkinSpeedButton(TComponent* owner) : TvxButtonFaceCore(owner) {
  width_ = 25;
  height_ = 25;
  skinDataName_ = "toolbutton";
  // Clicks come from ButtonAction only, never from the framework's release.
  controlStyle_ = (controlStyle_ | csCaptureMouse | csOpaque | csDoubleClicks | csSetCaption) & ~csClickEvents;
}

TvxSkinSpeedButton::~TvxSkinSpeedButton() {
  // Kills each timer kind that is still running, so none keeps ticking after the button is gone.
  for (int k = 0; k < tkCount; ++k) StopTimer(TTimerKind(k));
}

// ---- properties ---------------------------------------------------------------------------

void TvxSkinSpeedButton::SetCheckedMode(bool v) { press_.SetCheckedMode(v); }

void TvxSkinSpeedButton::SetRepeatInterval(int v) { press_.SetRepeatInterval(v); }

void TvxSkinSpeedButton::SetTransparentQuiet(bool v) {
  // Only the csOpaque bit changes, with no repaint, so callers that change the look invalidate
  // themselves.
  controlStyle_ = v ? (controlStyle_ & ~TControlStyle(csOpaque)) : (controlStyle_ | csOpaque);
}

void TvxSkinSpeedButton::SetTransparent(bool v) {
  SetTransparentQuiet(v);
  // Morphing is off while transparent: a fade in progress ends.
  if (v) {
    // MorphActive is false while transparent, so the fade position is reset with Set(false)
    // instead of being left part-way.
    StopFade();
    morph_.Set(false);
  }
  Invalidate();
}

void TvxSkinSpeedButton::SetFlat(bool v) {
  flat_ = v;
  // AnimActive is false for a flat button, so once stopped here the frame animation is not
  // restarted by the pointer.
  if (v) StopAnim();
  // A flat button is transparent; clearing Flat makes it opaque again.
  SetTransparent(v);
}

void TvxSkinSpeedButton::SetShowCaption(bool v) {
  showCaption_ = v;
  // The width switches only when both widths are positive: with 60 and 25, showing the caption
  // gives 60 and hiding it gives 25; otherwise the width stays as it is.
  if (widthWithCaption_ > 0 && widthWithoutCaption_ > 0) {
    SetWidth(v ? widthWithCaption_ : widthWithoutCaption_);
    Invalidate();
  } else {
    Invalidate();
  }
}

void TvxSkinSpeedButton::SetDown(bool v) {
  press_.down = v;
  // The fade state is put at the hot end before the fade starts, so a release fades from the hot
  // look.
  morph_.Set(true);
  if (v) {
    StopFade();
  } else {
    StartFade();  // the release fades out from the hot look
    // A flat button that is no longer down nor hot loses its frame.
    if (flat_ && !Transparent() && !press_.mouseIn) SetTransparentQuiet(true);
  }
  Invalidate();
  // Only when set down are the other members of the group released through press_, after this
  // button has asked for its own repaint.
  if (v) press_.ReleaseGroup();
}

void TvxSkinSpeedButton::Loaded() {
  TvxGraphicSkinCustomControl::Loaded();
  // A flat button loaded in the down state starts with its frame shown, as SetDown and MouseEnter
  // leave it.
  if (flat_ && Transparent() && press_.down) SetTransparentQuiet(false);
}

void TvxSkinSpeedButton::ActionChange(TBasicAction* action) {
  TvxGraphicSkinCustomControl::ActionChange(action);
  Invalidate();
}

// Null when the parent is not a skin tool bar; OuterImages then draws no tool bar pictures.
TvxSkinToolBar* TvxSkinSpeedButton::ToolBar() const { return dynamic_cast<TvxSkinToolBar*>(parent_); }

std::string TvxSkinSpeedButton::ShownCaption() const { return showCaption_ ? text_ : std::string(); }

// ---- the click ----------------------------------------------------------------------------

void TvxSkinSpeedButton::ButtonAction() { ClickOrAction(); }

// ---- definition ---------------------------------------------------------------------------

void TvxSkinSpeedButton::ResolveSkinDef() {
  TvxGraphicSkinCustomControl::ResolveSkinDef();
  // Whether the frame animation timer is running is passed along to the definition lookup.
  const TvxDataSkinButtonControl* d = ResolveButtonDef(timers_[tkAnim] != 0);
  // The flat marker falls back to the normal marker rect when the definition leaves it empty; with
  // no definition the field keeps its last value.
  if (d) menumarkerflatrect = d->menumarkerflatrect.IsEmpty() ? d->menumarkerrect : d->menumarkerflatrect;
}

void TvxSkinSpeedButton::ChangeSkinData() {
  // Both timers end and the fade is put at the end matching the pointer, so the new skin starts
  // from a settled look.
  StopFade();
  StopAnim();
  morph_.Set(press_.mouseIn);
  TvxGraphicSkinCustomControl::ChangeSkinData();
}

// ---- state tests ------------------------------------------------------------------------------

bool TvxSkinSpeedButton::DownLook() const { return press_.droppedDown || (press_.down && (press_.groupIndex != 0 || press_.mouseIn)); }

bool TvxSkinSpeedButton::MorphActive() const {
  const TvxSkinData* sd = LoadedSkin();
  // Needs a definition, the morphing field on, a loaded skin with effects enabled, and an opaque
  // button.
  return defIndex_ != -1 && morphing && sd && sd->EnableSkinEffects() && !Transparent();
}

bool TvxSkinSpeedButton::AnimActive() const {
  const TvxSkinData* sd = LoadedSkin();
  // Needs a definition, a non-flat button, a non-empty animation rect, at least one frame, and
  // skin effects enabled.
  return defIndex_ != -1 && !flat_ && !animateskinrect.IsEmpty() && framecount > 0 && sd && sd->EnableSkinEffects();
}

bool TvxSkinSpeedButton::FadeAllowed() const { return MorphActive() && !flat_; }

// ---- painting -----------------------------------------------------------------------------------

void TvxSkinSpeedButton::Paint() {
  const int w = width_, h = height_;
  // A zero or negative size paints nothing.
  if (w <= 0 || h <= 0) return;
  // The definition and geometry are resolved on every paint, so a skin change shows at the next
  // one.
  ResolveSkinDef();
  RefreshGeometry();
  // Any Exception raised while drawing is swallowed; the control is left as far as it was drawn.
  try {
    TCanvas& canvas = Canvas();
    // Without a definition an idle transparent button draws straight onto the parent; every other
    // state draws the plain face.
    if (defIndex_ == -1) {
      if (!DownLook() && !press_.mouseIn && Transparent()) {
        PaintTransparent(canvas, {0, 0, w, h}, false);
        return;
      }
      TvxBitmap bmp(w, h);
      DrawDefaultImage(bmp);
      bmp.Draw(canvas, 0, 0);
      return;
    }
    TvxBitmap bmp(w, h);
    // The order is the paint table: a fade part-way wins over Down, then the down face, then hot
    // (pointer in or fade at its hot end), then transparent idle, then normal or disabled. For
    // example a flat button, up and with the pointer out, ends in PaintTransparent.
    if (MorphActive() && morph_.Between()) {
      DrawMorphedFace(bmp);
    } else if (DownLook()) {
      DrawButtonFace(bmp, downskinrect, true, true);
    } else if (press_.mouseIn || (MorphActive() && morph_.AtHot())) {
      DrawButtonFace(bmp, activeskinrect, true, false);
    } else if (Transparent()) {
      // Returns before the bitmap copy, so the parent's surface shows around the caption and
      // picture.
      PaintTransparent(canvas, geo_.NewClRect, true);
      return;
    } else if (enabled_) {
      DrawButtonFace(bmp, geo_.skinrect, false, false);
    } else {
      // The normal rect stands in when the definition has no disabled rect.
      DrawButtonFace(bmp, disabledskinrect.IsEmpty() ? geo_.skinrect : disabledskinrect, false, false);
    }
    bmp.Draw(canvas, 0, 0);
  } catch (const Exception&) {
  }
}

void TvxSkinSpeedButton::PaintTransparent(TCanvas& c, const TRect& area, bool skinned) {
  TFont& f = c.Font();
  TColor color;
  const TvxSkinData* sd = LoadedSkin();
  // With a skin, a disabled button takes the skin's shadow colour, else the skin's text colour
  // when useSkinFontColor_ is on, else the default font colour; without a skin it is the default
  // colour or clBtnShadow.
  if (skinned && sd) {
    if (UseSkinFont()) {
      SetSkinFont(f, fontname, fontheight, fontstyle);
    } else {
      f.Assign(defaultFont_);
    }
    color = !enabled_ ? sd->SkinColors.cbtnshadow : useSkinFontColor_ ? sd->SkinColors.cbtntext : defaultFont_.Color();
  } else {
    f.Assign(defaultFont_);
    color = enabled_ ? defaultFont_.Color() : TColor(clBtnShadow);
  }
  // The charset is set in both cases, from the skin data and the default font.
  f.SetCharset(SkinCharset(skinData_, defaultFont_));
  f.SetColor(color);
  DrawContent(c, area, false, false, color);
}

void TvxSkinSpeedButton::DrawButtonFace(TvxBitmap& bmp, const TRect& source, bool active, bool down) {
  // DrawFaceBackground returns the area handed to DrawFaceText for picture and caption.
  DrawFaceText(bmp, DrawFaceBackground(bmp, source), active, down);
}

TImageList* TvxSkinSpeedButton::OuterImages(bool active, bool down, bool& enabledLook) const {
  TvxSkinToolBar* bar = ToolBar();
  if (!bar) return nullptr;
  // A disabled button with a disabled list sets enabledLook so that list's picture is drawn
  // unchanged; otherwise enabledLook is left untouched.
  if (!enabled_ && bar->DisabledImages()) {
    enabledLook = true;  // the disabled list's picture as it is
    return bar->DisabledImages();
  }
  // The hot list serves both hot and down, and the normal list everything else, even when it is
  // null.
  if ((active || down) && bar->HotImages()) return bar->HotImages();
  return bar->Images();
}

void TvxSkinSpeedButton::DrawPlainFace(TCanvas& c, const TRect& r, bool down, bool hot) {
  c.Brush().SetStyle(bsSolid);
  // Down, hot, non-flat and design-time buttons get the framed plain part; a flat idle opaque one
  // is only filled with clBtnFace, and a flat idle transparent one draws nothing.
  if (down || hot || !flat_ || Designing()) {
    FillPlainPart(c, r, hot, down);
  } else if (!Transparent()) {
    c.Brush().SetColor(clBtnFace);
    c.FillRect(r);
  }
}

void TvxSkinSpeedButton::DrawDefaultImage(TvxBitmap& bmp) {
  TCanvas& c = bmp.Canvas();
  const bool down = DownLook();
  DrawPlainFace(c, bmp.BoundsRect(), down, press_.mouseIn);
  DrawPlainContent(c, bmp.BoundsRect(), press_.mouseIn, down);
}

// ---- fade, animation, repeat ----------------------------------------------------------------

void TvxSkinSpeedButton::StartTimer(TTimerKind k, UINT ms) {
  // Any timer of this kind is killed first, so calling again restarts it and leaves one timer per
  // kind.
  StopTimer(k);
  const TWeakRef<TvxSkinSpeedButton> self(this);
  // A windowless control has no window of its own: thread timers that end
  // with the button.
  timers_[k] = SetTimer(nullptr, 0, std::max<UINT>(1, ms), [self, k](HWND, UINT, uintptr_t, DWORD) {
    TvxSkinSpeedButton* b = self.get();
    // The weak reference is empty once the button is gone; a button being destroyed also ignores
    // the tick.
    if (!b || b->HasState(csDestroying)) return;
    const TComponentCall call(b);
    b->TimerTick(k);
  });
}

void TvxSkinSpeedButton::StopTimer(TTimerKind k) {
  // An id of 0 means not running; the slot is reset to 0 in either case.
  if (timers_[k]) KillTimer(nullptr, timers_[k]);
  timers_[k] = 0;
}

void TvxSkinSpeedButton::StartFade() {
  // When no fade is allowed, a repaint shows the target look at once.
  if (!FadeAllowed()) {
    Invalidate();
    return;
  }
  // A running fade is not restarted, so it carries on from its current position toward the new
  // target.
  if (!timers_[tkMorph]) StartTimer(tkMorph, kMorphInterval);
}

void TvxSkinSpeedButton::StopFade() { StopTimer(tkMorph); }

void TvxSkinSpeedButton::StartAnim(bool forward) {
  if (!AnimActive()) return;
  animForward_ = forward;
  // Forward runs from frame 1 up; backward from the last frame down, e.g. from 5 with five frames.
  animFrame_ = forward ? 1 : framecount;
  StartTimer(tkAnim, UINT(std::max(1, animateinterval)));
  Invalidate();
}

void TvxSkinSpeedButton::StopAnim() {
  StopTimer(tkAnim);
  animFrame_ = 0;
}

void TvxSkinSpeedButton::PressRepeatTimer(UINT ms) {
  // An interval of 0 stops the repeat instead of starting a timer.
  if (ms) {
    StartTimer(tkRepeat, ms);
  } else {
    StopTimer(tkRepeat);
  }
}

TvxButtonPress* TvxSkinSpeedButton::PressOf(TControl* c) {
  // Maps a control to its press state; null for any control that is not a speed button.
  auto* b = dynamic_cast<TvxSkinSpeedButton*>(c);
  return b ? &b->press_ : nullptr;
}

void TvxSkinSpeedButton::TimerTick(TTimerKind k) {
  switch (k) {
    case tkMorph:
      // The fade timer stops once Tick returns false; each tick repaints, the last one included.
      if (!morph_.Tick(press_.mouseIn)) StopFade();
      Invalidate();
      break;
    case tkAnim:
      // The animation ends, with the frame reset to 0, when AnimStep returns false.
      if (!AnimStep()) StopAnim();
      break;
    case tkRepeat:
      press_.RepeatTick();
      break;
    default: break;
  }
}

// ---- mouse ----------------------------------------------------------------------------------------

void TvxSkinSpeedButton::MouseEnter() {
  // Design time and disabled buttons ignore the pointer, so mouseIn stays false for them.
  if (Designing() || !enabled_) return;
  press_.mouseIn = true;
  // A flat button shows its frame while hot (a grouped one only when up).
  if (flat_ && (press_.groupIndex == 0 || !press_.down)) SetTransparentQuiet(false);
  // The animation and the fade both start toward the hot look, then press_ resumes a repeat held
  // before the pointer left.
  StartAnim(true);
  StartFade();
  press_.RepeatOnEnter();
  Invalidate();
}

void TvxSkinSpeedButton::MouseLeave() {
  if (Designing() || !enabled_) return;
  press_.mouseIn = false;
  // A flat button goes transparent even while down; Paint tests DownLook before Transparent, so
  // the down face still draws.
  if (flat_) SetTransparentQuiet(true);
  StartAnim(false);
  StartFade();
  press_.RepeatOnLeave();
  Invalidate();
}

void TvxSkinSpeedButton::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  // A left press on an enabled button goes to press_ first; when Press returns false the base
  // handler is skipped.
  if (button == mbLeft && enabled_ && !press_.Press()) return;
  TvxGraphicSkinCustomControl::MouseDown(button, shift, x, y);
}

void TvxSkinSpeedButton::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  // The release reaches press_ only when a press was recorded; a false return skips the base
  // handler.
  if (button == mbLeft && press_.mousePressed && !press_.Release()) return;
  TvxGraphicSkinCustomControl::MouseUp(button, shift, x, y);
}

// ---- messages ------------------------------------------------------------------------------------

void TvxSkinSpeedButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_MOUSEENTER:
      // An LParam of 0 or this control counts; other values are ignored.
      if (m.LParam == 0 || m.LParam == ToLParam<TControl>(this)) MouseEnter();
      break;
    case CM_MOUSELEAVE:
      if (m.LParam == 0 || m.LParam == ToLParam<TControl>(this)) MouseLeave();
      break;
    case CM_DIALOGCHAR:
      // An accelerator clicks only an enabled, visible button on a showing parent, and the handled
      // message stops here with Result 1.
      if (enabled_ && visible_ && parent_ && parent_->IsShowing() && IsAccel(char32_t(m.WParam), text_)) {
        ButtonAction();
        m.Result = 1;
        return;
      }
      break;
    case CM_TEXTCHANGED:
      Invalidate();
      break;
    case CM_ENABLEDCHANGED:
      // MouseLeave ignores disabled buttons, so disabling clears the fade and the pointer flag
      // here.
      StopFade();
      morph_.Set(false);
      if (!enabled_) press_.mouseIn = false;
      Invalidate();
      break;
    default: break;
  }
  // Every other message, and the handled ones above except the accelerator, reach the base
  // handler.
  TvxGraphicSkinCustomControl::WndProc(m);
}

// ---- TvxSkinMenuSpeedButton ------------------------------------------------------------------------

TvxSkinMenuSpeedButton::TvxSkinMenuSpeedButton(TComponent* owner) : TvxSkinSpeedButton(owner) {
  skinDataName_ = "toolmenubutton";
}

TvxSkinMenuSpeedButton::~TvxSkinMenuSpeedButton() {
  // The images menu is left without a close callback into this button.
  if (SkinImagesMenu()) SkinImagesMenu()->CloseNotify = nullptr;
}

void TvxSkinMenuSpeedButton::SetSkinPopupMenu(TvxSkinPopupMenu* v) { menu_.SetPopup(v); }

void TvxSkinMenuSpeedButton::SetTrackButtonMode(bool v) {
  menu_.trackButtonMode = v;
  Invalidate();
}

void TvxSkinMenuSpeedButton::SetTrackPosition(TvxTrackPosition v) {
  trackPosition_ = v;
  Invalidate();
}

void TvxSkinMenuSpeedButton::SetNewStyle(bool v) {
  newStyle_ = v;
  // Only setting NewStyle changes the skin data name; clearing it keeps "resizetoolbutton".
  if (v) SetSkinDataName("resizetoolbutton");
  Invalidate();
}

void TvxSkinMenuSpeedButton::SetArrowOnly(bool v) {
  arrowOnly_ = v;
  Invalidate();
}

void TvxSkinMenuSpeedButton::SetArrowKind(int v) {
  arrowKind_ = v;
  Invalidate();
}

void TvxSkinMenuSpeedButton::Notification(TComponent* component, TOperation operation) {
  TvxSkinSpeedButton::Notification(component, operation);
  menu_.Notification(component, operation);
}

bool TvxSkinMenuSpeedButton::ToolSection() const {
  // A button without a definition is never a tool section.
  return defIndex_ != -1 && TvxButtonDropMenu::IsToolSection(skinDataName_);
}

void TvxSkinMenuSpeedButton::ResolveSkinDef() {
  TvxSkinSpeedButton::ResolveSkinDef();
  // The track rect is resolved from the definition, or from null when there is none.
  menu_.ResolveTrackRect(defIndex_ == -1 ? nullptr : Definition());
}

TRect TvxSkinMenuSpeedButton::ZoneRect(int w, int h) const {
  // The bottom position counts only with NewStyle; e.g. 40 by 25 gives the zone {25, 0, 40, 25},
  // the right 15 pixels.
  if (newStyle_ && trackPosition_ == vxtpBottom) return {0, h - kTrackWidth, w, h};
  return {w - kTrackWidth, 0, w, h};
}

TRect TvxSkinMenuSpeedButton::MainRect(int w, int h) const {
  if (newStyle_ && trackPosition_ == vxtpBottom) return {0, 0, w, h - kTrackWidth};
  // The complement of ZoneRect, e.g. {0, 0, 25, 25} for 40 by 25.
  return {0, 0, w - kTrackWidth, h};
}

TRect TvxSkinMenuSpeedButton::TrackPart() {
  ResolveSkinDef();
  RefreshGeometry();
  // The fixed zone serves when there is no definition, in a tool section, or when the skin has no
  // track rect.
  if (defIndex_ == -1 || ToolSection() || menu_.trackRect.IsEmpty()) return ZoneRect(width_, height_);
  return MapSkinRect(menu_.trackRect);
}

bool TvxSkinMenuSpeedButton::InMenuZone(int x, int y) {
  // Without a popup or images menu no press opens a menu; with TrackButtonMode off the whole
  // button does.
  if (!menu_.popup && !SkinImagesMenu()) return false;
  if (!menu_.trackButtonMode) return true;
  const TRect r = TrackPart();
  // The edges are inclusive, so a press at x equal to Right still counts.
  return !r.IsEmpty() && x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

void TvxSkinMenuSpeedButton::ShowDropMenu() { menu_.Show(OnShowTrackMenu); }

void TvxSkinMenuSpeedButton::MenuClosed() {
  // The call guard lets the hide event destroy the button; Alive is checked before the final
  // repaint.
  const TComponentCall call(this);
  menu_.tracking = false;
  press_.droppedDown = false;
  // SetDown(false) starts the release fade; the pointer flag and the flat frame are then cleared
  // whatever SetDown left.
  SetDown(false);
  press_.mouseIn = false;
  if (Flat()) SetTransparentQuiet(true);
  if (auto ev = OnHideTrackMenu) ev(this);
  if (!call.Alive()) return;
  Invalidate();
}

void TvxSkinMenuSpeedButton::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  if (button == mbLeft && enabled_ && InMenuZone(x, y)) {
    // A press in the zone opens the menu and skips press_, so it neither toggles Down nor clicks;
    // opening may destroy the button, hence the check.
    menu_.Open();
    if (HasState(csDestroying)) return;
    TvxGraphicSkinCustomControl::MouseDown(button, shift, x, y);
    return;
  }
  // A left press outside the zone ends any menu tracking before the normal press.
  if (button == mbLeft) menu_.tracking = false;
  TvxSkinSpeedButton::MouseDown(button, shift, x, y);
}

void TvxSkinMenuSpeedButton::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  if (menu_.tracking) {
    // While the menu tracks, the release bypasses press_ and clicks nothing.
    TvxGraphicSkinCustomControl::MouseUp(button, shift, x, y);
    return;
  }
  TvxSkinSpeedButton::MouseUp(button, shift, x, y);
}

void TvxSkinMenuSpeedButton::MouseEnter() {
  // While the menu tracks the pointer, enter and leave are consumed and the hot look stays.
  if (menu_.TrackPointer(true)) return;
  TvxSkinSpeedButton::MouseEnter();
}

void TvxSkinMenuSpeedButton::MouseLeave() {
  if (menu_.TrackPointer(false)) return;
  TvxSkinSpeedButton::MouseLeave();
}

void TvxSkinMenuSpeedButton::WndProc(TMessage& m) {
  if (m.Msg == VXM_MENUCLOSED) {
    // The close message never reaches the base handler, and acts only while tracking.
    if (menu_.tracking) MenuClosed();
    return;
  }
  TvxSkinSpeedButton::WndProc(m);
}

// ---- faces -------------------------------------------------------------------------------------------

void TvxSkinMenuSpeedButton::DrawMarker(TCanvas& c, const TRect& zone, bool active, bool down, TColor color,
                                        bool flatIdle) {
  // While tracking, the marker looks down and, with a definition, takes the down font colour.
  DrawMenuMarker(c, zone, MenuMarkerRect(down || menu_.tracking, active, flatIdle),
                 menu_.tracking && defIndex_ != -1 ? downfontcolor : color);
}

void TvxSkinMenuSpeedButton::DrawButtonFace(TvxBitmap& bmp, const TRect& source, bool active, bool down) {
  const int w = bmp.Width(), h = bmp.Height();
  if (arrowOnly_) {
    DrawSkinPart(bmp, geo_.SkinPicture, source);
    const TColor color = SetFaceFont(bmp.Canvas().Font(), active, down);
    DrawArrowImage(bmp.Canvas(), bmp.BoundsRect(), color, arrowKind_);
    return;
  }
  const TRect zone = ZoneRect(w, h);
  const TRect main = MainRect(w, h);
  // The main part and the zone each pick a rect: tracking gives a hot main part and a down zone,
  // hot and down gives both down, hot gives both hot, otherwise both normal.
  if (newStyle_ && skinDataName_ == "resizetoolbutton" && defIndex_ != -1) {
    // The main part and the menu part each in its own state.
    TRect mainSrc = geo_.skinrect, zoneSrc = geo_.skinrect;
    if (menu_.tracking) {
      mainSrc = activeskinrect;
      zoneSrc = downskinrect;
    } else if (active && down) {
      mainSrc = zoneSrc = downskinrect;
    } else if (active) {
      mainSrc = zoneSrc = activeskinrect;
    }
    DrawStatePart(bmp, main, mainSrc);
    DrawStatePart(bmp, zone, zoneSrc);
    const TRect& cl = geo_.clientrect;
    // The client rect shrinks by the main part's margins: a skin 40 wide with client right 34 and
    // main right 25 gives a text area ending at 19.
    TRect area{cl.Left, cl.Top, main.Right - (geo_.SkinWidth() - cl.Right), main.Bottom - (geo_.SkinHeight() - cl.Bottom)};
    DrawMarker(bmp.Canvas(), zone, active, down, DrawFaceText(bmp, area, active, down), false);
    return;
  }
  if (skinDataName_ == "toolbutton" || skinDataName_ == "bigtoolbutton") {
    DrawToolFace(bmp, menu_, main, zone, active, down);
    return;
  }
  // These names draw the whole source, with the text area cut off at the zone's left edge.
  if (skinDataName_ == "resizebutton" || skinDataName_ == "resizetoolbutton") {
    DrawSkinPart(bmp, geo_.SkinPicture, source);
    TRect area = geo_.NewClRect;
    area.Right = std::min(area.Right, zone.Left);
    DrawMarker(bmp.Canvas(), zone, active, down, DrawFaceText(bmp, area, active, down), false);
    return;
  }
  // Other names draw a hot face and then press only the track part.
  if (TrackedLook(menu_)) {
    // The face hot, the menu part pressed.
    TvxSkinSpeedButton::DrawButtonFace(bmp, activeskinrect, true, false);
    DrawPressedTrackPart(bmp, menu_, TrackPart());
    return;
  }
  TvxSkinSpeedButton::DrawButtonFace(bmp, source, active, down);
}

void TvxSkinMenuSpeedButton::PaintTransparent(TCanvas& c, const TRect& area, bool skinned) {
  if (arrowOnly_) {
    const TvxSkinData* sd = LoadedSkin();
    // Without a skin the colour is the default font colour or clBtnShadow; with one, the skin's
    // shadow colour when disabled, else its text colour.
    const TColor color = !skinned || !sd ? (enabled_ ? defaultFont_.Color() : TColor(clBtnShadow))
                         : !enabled_   ? sd->SkinColors.cbtnshadow
                                       : sd->SkinColors.cbtntext;
    DrawArrowImage(c, {0, 0, width_, height_}, color, arrowKind_);
    return;
  }
  // The picture and caption beside the menu part, in which the flat marker or the arrow shows.
  const TRect zone = ZoneRect(width_, height_);
  TRect rest = area;
  // Picture and caption stay out of the zone, above it at the bottom or left of it at the right.
  if (newStyle_ && trackPosition_ == vxtpBottom) {
    rest.Bottom = std::min(rest.Bottom, zone.Top);
  } else {
    rest.Right = std::min(rest.Right, zone.Left);
  }
  TvxSkinSpeedButton::PaintTransparent(c, rest, skinned);
  // The marker takes the font colour the base painting just set.
  const TColor color = c.Font().Color();
  if (skinned && !menumarkerflatrect.IsEmpty()) {
    DrawMarker(c, zone, false, false, color, true);
  } else {
    DrawTrackArrowImage(c, zone, color);
  }
}

void TvxSkinMenuSpeedButton::DrawDefaultImage(TvxBitmap& bmp) {
  TCanvas& c = bmp.Canvas();
  const int w = bmp.Width(), h = bmp.Height();
  const bool down = DownLook();
  const bool hot = press_.mouseIn;
  if (arrowOnly_) {
    DrawPlainFace(c, bmp.BoundsRect(), down, hot);
    DrawArrowImage(c, bmp.BoundsRect(), enabled_ ? clBtnText : clBtnShadow, arrowKind_);
    return;
  }
  const TRect main = MainRect(w, h);
  const TRect zone = ZoneRect(w, h);
  if (menu_.trackButtonMode) {
    // When no track parts are filled, both parts are drawn as plain idle faces.
    if (!FillPlainTrackParts(c, main, zone, menu_.tracking, down, hot)) {
      DrawPlainFace(c, main, false, false);
      DrawPlainFace(c, zone, false, false);
    }
  } else {
    DrawPlainFace(c, bmp.BoundsRect(), down, hot);
  }
  DrawPlainContent(c, main, hot, down);
  // The arrow moves 2 pixels right and down while down or tracking.
  const int shift = down || menu_.tracking ? 2 : 0;
  DrawTrackArrowImage(c, zone.Offset(shift, shift), clBtnText);
}

}  // namespace vx
