// TvxSkinButton: states, fade, frame animation, glow frame, groups, toggling,
// repeat and the dialog keys.
#include "controls/skin_button.h"

#include <algorithm>

#include "menus/images_menu.h"
#include "platform/framework/forms.h"
#include "platform/gfx/dc.h"
#include "raster/effect_bmp.h"
#include "raster/glow_layer.h"
#include "raster/parent_image.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxMessages.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

// Default size, the "button" definition name and a tab stop.
TvxSkinButton::TvxSkinButton(TComponent* owner) : TvxButtonFaceCore(owner) {
  width_ = 75;
  height_ = 25;
  skinDataName_ = "button";
  tabStop_ = true;
  // Clicks come from ButtonAction only, never from the framework's release.
  controlStyle_ = (controlStyle_ | csOpaque | csSetCaption | csCaptureMouse | csDoubleClicks) & ~csClickEvents;
  // A button's face is painted at one size in a few looks, over and over.
  SetKeepFaces(true);
}

// Removes any hook still installed on the top-level window.
TvxSkinButton::~TvxSkinButton() { WatchTopWindow(false); }

// ---- properties ----------------------------------------------------------------------

void TvxSkinButton::SetTransparent(bool v) {
  transparent_ = v;
  Invalidate();
}

void TvxSkinButton::SetCheckedMode(bool v) { press_.SetCheckedMode(v); }

void TvxSkinButton::SetRepeatInterval(int v) { press_.SetRepeatInterval(v); }

void TvxSkinButton::SetCanFocused(bool v) {
  canFocused_ = v;
  SetTabStop(v);
}

void TvxSkinButton::SetGroupIndex(int v) {
  press_.groupIndex = v;
  // A grouped button cannot take focus; setting the index back to 0 does not restore focusability.
  if (v != 0) SetCanFocused(false);
}

void TvxSkinButton::SetDefault(bool v) {
  default_ = v;
  // The form runs the focus evaluation again for its active control.
  if (TCustomForm* f = GetParentForm(this)) FocusChanged(f->ActiveControl());
  Invalidate();
}

void TvxSkinButton::SetDroppedDown(bool v) {
  press_.droppedDown = v;
  Invalidate();
}

bool TvxSkinButton::CanFocus() { return canFocused_ && TvxSkinCustomControl::CanFocus(); }

void TvxSkinButton::SetDown(bool v) {
  press_.down = v;
  // The fade position is put at the hot end: a press shows without a fade, and a release fades out
  // from there.
  morph_.Set(true);
  if (v) {
    StopFade();
  } else {
    StartFade();  // the release fades out from the hot look
  }
  Invalidate();
  if (v) press_.ReleaseGroup();
}

// ---- the click ----------------------------------------------------------------------------

void TvxSkinButton::ButtonAction() {
  const TComponentCall call(this);
  if (canFocused_) {
    // Only focusable buttons pass their modal result to the form, and they do so before the click
    // runs.
    if (TCustomForm* f = GetParentForm(this)) f->SetModalResult(modalResult_);
  }
  ClickOrAction();
}

void TvxSkinButton::ActionChange(TBasicAction* action) {
  TvxSkinCustomControl::ActionChange(action);
  Invalidate();
}

// ---- definition ---------------------------------------------------------------------------

void TvxSkinButton::ResolveSkinDef() {
  TvxSkinCustomControl::ResolveSkinDef();
  const TvxDataSkinButtonControl* d = ResolveButtonDef(animTimer_);
  // Without a button definition the glow and focus fields keep their previous values.
  if (!d) return;
  focusedskinrect = d->focusedskinrect;
  showfocus = d->showfocus;
  menumarkerflatrect = d->menumarkerflatrect;
  glowlayerpictureindex = d->glowlayerpictureindex;
  glowlayermaskpictureindex = d->glowlayermaskpictureindex;
  glowlayeroffsetleft = d->glowlayeroffsetleft;
  glowlayeroffsetright = d->glowlayeroffsetright;
  glowlayeroffsettop = d->glowlayeroffsettop;
  glowlayeroffsetbottom = d->glowlayeroffsetbottom;
  glowlayershowoffsetx = d->glowlayershowoffsetx;
  glowlayershowoffsety = d->glowlayershowoffsety;
  glowlayeralphablendvalue = d->glowlayeralphablendvalue;
}

void TvxSkinButton::BeforeChangeSkinData() {
  TvxSkinCustomControl::BeforeChangeSkinData();
  // A visible glow is taken down before the skin data changes.
  if (glow_ && glow_->LayerVisible()) HideGlow();
}

void TvxSkinButton::ChangeSkinData() {
  StopFade();
  StopAnim();
  // The fade position jumps to its end for the current state, so the new skin starts without a
  // fade.
  morph_.Set(press_.mouseIn || FocusedAndFocusable());
  TvxSkinCustomControl::ChangeSkinData();
  if (HasState(csDestroying)) return;
  // The glow is shown again through a posted message, which runs after this change has finished.
  if (press_.mouseIn && HandleAllocated()) PostMessage(Handle(), VXM_SHOWGLOW);
}

// ---- state tests ----------------------------------------------------------------------------

bool TvxSkinButton::FocusedAndFocusable() { return canFocused_ && HandleAllocated() && Focused(); }

bool TvxSkinButton::DownLook() {
  // Example: an ungrouped button pressed with the mouse and then dragged off has mouseIn false and
  // mousePressed true, so it shows the up look until the pointer returns.
  return press_.droppedDown || (press_.down && (press_.groupIndex != 0 || press_.mouseIn || (FocusedAndFocusable() && !press_.mousePressed)));
}

bool TvxSkinButton::MorphActive() const {
  const TvxSkinData* sd = LoadedSkin();
  return defIndex_ != -1 && morphing && sd && sd->EnableSkinEffects();
}

bool TvxSkinButton::AnimActive() const {
  const TvxSkinData* sd = LoadedSkin();
  // framecount 0 (the default) means no animation.
  return defIndex_ != -1 && !animateskinrect.IsEmpty() && framecount > 0 && sd && sd->EnableSkinEffects();
}

// ---- painting ---------------------------------------------------------------------------

void TvxSkinButton::Paint() {
  const int w = width_, h = height_;
  // A control with no area paints nothing.
  if (w <= 0 || h <= 0) return;
  ResolveSkinDef();
  RefreshGeometry();
  // Without a definition the base class paints the plain look.
  if (defIndex_ == -1) {
    TvxSkinCustomControl::Paint();
    return;
  }
  // An exception while drawing leaves this paint undone.
  try {
    TvxBitmap bmp(w, h);
    // The morphed face is used only in the middle of a fade and only while enabled.
    if (MorphActive() && morph_.Between() && enabled_) {
      DrawMorphedFace(bmp);
    } else {
      const bool focused = FocusedAndFocusable();
      if (!enabled_ && !disabledskinrect.IsEmpty()) {
        DrawButtonFace(bmp, disabledskinrect, false, false);
      } else if (DownLook()) {
        DrawButtonFace(bmp, downskinrect, true, true);
      } else if (focused && !focusedskinrect.IsEmpty() && !animTimer_) {
        DrawButtonFace(bmp, focusedskinrect, true, false);
      } else if (focused || press_.mouseIn) {
        DrawButtonFace(bmp, activeskinrect, true, false);
      } else if (!MorphActive() || !morph_.AtHot()) {
        DrawButtonFace(bmp, geo_.skinrect, false, false);
      } else {
        DrawButtonFace(bmp, activeskinrect, true, false);
      }
    }
    // The whole face is composed off-screen and copied to the canvas in one draw.
    bmp.Draw(Canvas(), 0, 0);
  } catch (const Exception&) {
  }
}

void TvxSkinButton::DrawButtonFace(TvxBitmap& bmp, const TRect& source, bool active, bool down) {
  const TRect area = DrawFaceBackground(bmp, source);
  // In the normal look a transparent button copies its parent's image over the face background,
  // before the text.
  if (transparent_ && !active && !down) GetParentImage(this, &bmp.Canvas());
  DrawFaceText(bmp, area, active, down);
}

void TvxSkinButton::DrawDefaultImage(TvxBitmap& bmp) {
  TCanvas& c = bmp.Canvas();
  const TRect r = bmp.BoundsRect();
  const bool down = DownLook();
  const bool hot = press_.mouseIn || FocusedAndFocusable();
  FillPlainPart(c, r, hot, down);
  DrawPlainContent(c, r, hot, down);
}

void TvxSkinButton::RepaintIfTransparent() {
  if (transparent_) Invalidate();
}

// ---- fade, animation, repeat --------------------------------------------------------------

void TvxSkinButton::SetTimerOn(uintptr_t id, UINT ms) {
  // No window means no timer; the interval is at least 1 ms.
  if (HandleAllocated()) SetTimer(Handle(), id, std::max<UINT>(1, ms));
}

void TvxSkinButton::SetTimerOff(uintptr_t id) {
  if (HandleAllocated()) KillTimer(Handle(), id);
}

void TvxSkinButton::StartFade() {
  // Without morphing the new look is shown at once.
  if (!MorphActive()) {
    Invalidate();
    return;
  }
  if (!HandleAllocated()) {
    // Nothing to fade without a window (and no timer to do it): the end of
    // the fade at once, not a hot look that stays.
    morph_.Set(press_.mouseIn || FocusedAndFocusable());
    Invalidate();
    return;
  }
  // The timer is set only once; its ticks run until morph_.Tick reports the end.
  if (!morphTimer_) {
    morphTimer_ = true;
    SetTimerOn(kMorphTimer, kMorphInterval);
  }
}

void TvxSkinButton::StopFade() {
  if (morphTimer_) SetTimerOff(kMorphTimer);
  morphTimer_ = false;
}

void TvxSkinButton::StartAnim(bool forward) {
  if (!AnimActive()) return;
  animForward_ = forward;
  // A forward run starts at frame 1, a backward run at the last frame.
  animFrame_ = forward ? 1 : framecount;
  animTimer_ = true;
  SetTimerOn(kAnimTimer, UINT(std::max(1, animateinterval)));
  Invalidate();
}

void TvxSkinButton::StopAnim() {
  if (animTimer_) SetTimerOff(kAnimTimer);
  animTimer_ = false;
  animFrame_ = 0;
}

void TvxSkinButton::PressRepeatTimer(UINT ms) {
  // An interval of 0 stops the repeat timer.
  if (ms) {
    SetTimerOn(kRepeatTimer, ms);
  } else {
    SetTimerOff(kRepeatTimer);
  }
}

TvxButtonPress* TvxSkinButton::PressOf(TControl* c) {
  auto* b = dynamic_cast<TvxSkinButton*>(c);
  // Null for any control that is not a TvxSkinButton.
  return b ? &b->press_ : nullptr;
}

void TvxSkinButton::TimerTick(uintptr_t id) {
  switch (id) {
    case kMorphTimer: {
      // A tick already queued after StopFade is ignored.
      if (!morphTimer_) return;
      // Each tick moves toward hot while the pointer is in or the button has focus; false from
      // Tick ends the fade.
      if (!morph_.Tick(press_.mouseIn || FocusedAndFocusable())) StopFade();
      Invalidate();
      break;
    }
    case kAnimTimer:
      if (!animTimer_) return;
      if (!AnimStep()) StopAnim();
      break;
    case kRepeatTimer:
      press_.RepeatTick();
      break;
    default: break;
  }
}

// ---- glow frame -------------------------------------------------------------------------------

void TvxSkinButton::ShowGlow() {
  ResolveSkinDef();
  RefreshGeometry();
  TvxSkinData* sd = LoadedSkin();
  // A glow needs a loaded skin, a definition and a glow picture.
  if (!sd || defIndex_ == -1 || glowlayerpictureindex == -1) return;
  const bool byFrames = sd->ShowButtonGlowFrames();
  // A glow is shown when the skin shows glow frames, or when the button always shows its layered
  // frame.
  if (!byFrames && !alwaysShowLayeredFrame_) return;
  if (!press_.mouseIn || !HandleAllocated() || !IsWindowVisible(Handle())) return;
  const TvxBitmap* pic = SkinPictureAt(*sd, glowlayerpictureindex);
  if (!pic) return;
  const TvxBitmap* mask = SkinPictureAt(*sd, glowlayermaskpictureindex);
  TvxBitmap gp, gm;
  const TvxBitmap* shownPic = pic;
  const TvxBitmap* shownMask = mask;
  // The glow picture grows by as much as the button exceeds the skin size. Example: skin width 75
  // and button 100 give dw 25, so a picture 90 wide becomes 115.
  const int dw = width_ - geo_.SkinWidth(), dh = height_ - geo_.SkinHeight();
  // SizingMode 0 uses the picture as it is, 2 stretches it horizontally only (and needs
  // useSkinSize_), 1 stretches both ways with the offsets as fixed margins; any other mode shows
  // nothing.
  switch (geo_.SizingMode) {
    case 0: break;
    case 2: {
      if (!useSkinSize_) return;
      const int w = pic->Width() + dw;
      if (w <= 0) return;  // no glow of zero or negative size
      CreateHSkinImage(glowlayeroffsetleft, glowlayeroffsetright, gp, true, w, pic->BoundsRect(), *pic);
      shownPic = &gp;
      if (mask) {
        CreateHSkinImage(glowlayeroffsetleft, glowlayeroffsetright, gm, true, mask->Width() + dw, mask->BoundsRect(),
                         *mask);
        shownMask = &gm;
      }
      break;
    }
    case 1: {
      const int w = pic->Width() + dw, h = pic->Height() + dh;
      if (w <= 0 || h <= 0) return;
      gp.SetSize(w, h);
      CreateStretchImage(gp, *pic, pic->BoundsRect(),
                         {glowlayeroffsetleft, glowlayeroffsettop, pic->Width() - glowlayeroffsetright,
                          pic->Height() - glowlayeroffsetbottom},
                         true);
      shownPic = &gp;
      if (mask) {
        const int mw = mask->Width() + dw, mh = mask->Height() + dh;
        if (mw > 0 && mh > 0) {
          gm.SetSize(mw, mh);
          CreateStretchImage(gm, *mask, mask->BoundsRect(),
                             {glowlayeroffsetleft, glowlayeroffsettop, mask->Width() - glowlayeroffsetright,
                              mask->Height() - glowlayeroffsetbottom},
                             true);
          shownMask = &gm;
        } else {
          // A mask whose grown size would be zero or negative is dropped, and the glow is shown
          // without one.
          shownMask = nullptr;
        }
      }
      break;
    }
    default: return;
  }
  if (!shownPic || shownPic->Empty()) return;
  // The layer manager is created once; Notification clears the pointer if it is removed.
  if (!glow_) glow_ = new TvxLayerManager(this);
  TCustomForm* form = GetParentForm(this);
  glow_->SetTopMost(form && form->FormStyle() == fsStayOnTop);
  const TPoint o = ClientToScreen({0, 0});
  // The layer sits at the button's screen origin less the show offsets, with the alpha clamped to
  // 0..255.
  glow_->ShowLayer(o.X - glowlayershowoffsetx, o.Y - glowlayershowoffsety,
                   uint8_t(std::clamp(glowlayeralphablendvalue, 0, 255)),
                   shownMask ? shownMask->View() : TvxPixelView{}, shownPic->View());
  // Marks a glow shown only because of alwaysShowLayeredFrame_; VXM_HIDEGLOW leaves such a glow in
  // place.
  glowAlwaysOnly_ = !byFrames;
  WatchTopWindow(glow_->LayerVisible());
}

void TvxSkinButton::HideGlow() {
  if (glow_) glow_->HideLayer();
  glowAlwaysOnly_ = false;
  WatchTopWindow(false);
}

void TvxSkinButton::WatchTopWindow(bool on) {
  if (watchHook_) {
    // The previous hook is removed first, so at most one hook is ever installed.
    RemoveWindowHook(watchedWindow_, watchHook_);
    watchHook_ = 0;
    watchedWindow_ = nullptr;
  }
  if (!on || !HandleAllocated()) return;
  // A glow belongs at the button's place: it goes when the window holding the
  // button moves, hides or is minimized.
  HWND top = GetAncestor(Handle(), GA_ROOT);
  if (!top) return;
  TWeakRef<TvxSkinButton> self(this);
  watchHook_ = AddWindowHook(top, [self](HWND, UINT msg, WPARAM wp, LPARAM lp, const TNextProc& next) -> LRESULT {
    // The window handles the message first; the check comes afterwards.
    const LRESULT r = next(msg, wp, lp);
    TvxSkinButton* b = self.get();
    // The weak reference lets a hook that outlives its button do nothing.
    if (!b) return r;
    bool gone = false;
    if (msg == WM_WINDOWPOSCHANGED) {
      const auto* pos = FromLParam<WINDOWPOS>(lp);
      // Any move (no SWP_NOMOVE) or any hide counts as the window leaving.
      gone = pos && (!(pos->flags & SWP_NOMOVE) || (pos->flags & SWP_HIDEWINDOW));
    } else if (msg == WM_SIZE) {
      gone = wp == SIZE_MINIMIZED;
    } else if (msg == WM_SHOWWINDOW) {
      gone = wp == 0;
    }
    if (gone) b->HideGlow();
    return r;
  });
  // The window is recorded only if a hook was actually installed.
  watchedWindow_ = watchHook_ ? top : nullptr;
}

// ---- mouse -------------------------------------------------------------------------------

void TvxSkinButton::MouseEnter() {
  if (Designing()) return;
  press_.mouseIn = true;
  // A grouped button reacts only while it is up; an ungrouped one reacts while it is down or has
  // no focus, since focus already gives it the hot look.
  const bool react = press_.groupIndex != 0 ? !press_.down : (!FocusedAndFocusable() || press_.down);
  if (react) {
    if (press_.down) {
      if (MorphActive()) morph_.Set(true);
      Invalidate();
    } else {
      StartAnim(true);
      StartFade();
    }
  }
  press_.RepeatOnEnter();
  // The glow is shown through a posted message, not from inside this handler.
  if (HandleAllocated()) PostMessage(Handle(), VXM_SHOWGLOW);
  Invalidate();
}

void TvxSkinButton::MouseLeave() {
  if (Designing()) return;
  // A Default button keeps its highlight while it is the one Enter presses.
  if (!(canFocused_ && default_ && defaultActive_ && !FocusedAndFocusable())) press_.mouseIn = false;
  const bool react = press_.groupIndex != 0 ? !press_.down : (!FocusedAndFocusable() || press_.down);
  if (react) {
    StartAnim(false);
    StartFade();
  }
  press_.RepeatOnLeave();
  if (HandleAllocated()) PostMessage(Handle(), VXM_HIDEGLOW);
  Invalidate();
}

void TvxSkinButton::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  // Only a left press on an enabled button goes to press_; false from Press swallows the message.
  if (button == mbLeft && enabled_ && !press_.Press()) return;
  TvxSkinCustomControl::MouseDown(button, shift, x, y);
}

void TvxSkinButton::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  // Only a release following a press goes to press_; false from Release swallows it.
  if (button == mbLeft && press_.mousePressed && !press_.Release()) return;
  TvxSkinCustomControl::MouseUp(button, shift, x, y);
}

// ---- keyboard and focus -------------------------------------------------------------------------

void TvxSkinButton::KeyDown(WORD& key, TShiftState shift) {
  TvxSkinCustomControl::KeyDown(key, shift);
  // Space and Enter are handled only by focusable buttons with spaceEnterKeys_ set.
  if (!canFocused_ || !spaceEnterKeys_ || HasState(csDestroying)) return;
  if (key == VK_SPACE) {
    StopAnim();
    spaceDown_ = true;
    SetDown(true);
    // In repeat mode the press clicks at once as well as at the release.
    if (press_.repeatMode) ButtonAction();
    // Zeroing the key marks it as handled for the framework.
    key = 0;
  } else if (key == VK_RETURN) {
    ButtonAction();
    key = 0;
  }
}

void TvxSkinButton::KeyUp(WORD& key, TShiftState shift) {
  TvxSkinCustomControl::KeyUp(key, shift);
  if (!canFocused_ || !spaceEnterKeys_ || HasState(csDestroying)) return;
  if (key == VK_SPACE && spaceDown_) {
    spaceDown_ = false;
    SetDown(false);
    // The space release clicks; the matching key down drew the button down.
    ButtonAction();
    key = 0;
  }
}

void TvxSkinButton::FocusChanged(TControl* focused) {
  if (dynamic_cast<TvxSkinButton*>(focused)) {
    // Among skin buttons only the focused one becomes the Enter target.
    defaultActive_ = focused == this;
    // Another skin button took the focus: the Default highlight goes.
    if (default_ && canFocused_ && focused != this && press_.mouseIn && !MouseInControl()) {
      press_.mouseIn = false;
      morph_.Set(false);
      Invalidate();
    }
  } else {
    // Focus on a control that is not a skin button hands Enter back to the Default button, which
    // shows the hot look.
    defaultActive_ = default_;
    if (default_ && canFocused_ && !Designing()) {
      press_.mouseIn = true;
      morph_.Set(true);
      Invalidate();
    }
  }
}

void TvxSkinButton::CreateHandle() {
  TvxSkinCustomControl::CreateHandle();
  // A new window starts with the Default setting as the Enter target.
  defaultActive_ = default_;
}

void TvxSkinButton::Notification(TComponent* component, TOperation operation) {
  TvxButtonFaceCore::Notification(component, operation);
  // Drops the pointer to a layer manager that is being removed.
  if (operation == opRemove && component == glow_) glow_ = nullptr;
}

// ---- messages ----------------------------------------------------------------------------------

void TvxSkinButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // An unfocused button is focused first; a click that brings no focus is dropped.
      if (!FocusOnPress(canFocused_)) return;
      break;
    case WM_TIMER:
      // Every window timer of the button (fade, animation, repeat) is handled here and goes no
      // further.
      TimerTick(uintptr_t(m.WParam));
      return;
    case VXM_SHOWGLOW:
      ShowGlow();
      return;
    case VXM_HIDEGLOW:
      if (glow_ && glow_->LayerVisible()) {
        const TvxSkinData* sd = LoadedSkin();
        // Only glows shown for the skin's glow frames are hidden here.
        if (sd && sd->ShowButtonGlowFrames() && glowlayerpictureindex != -1 && !glowAlwaysOnly_) HideGlow();
      }
      return;
    case CM_MOUSEENTER:
      // LParam 0 or this button; notices about other controls are ignored.
      if (m.LParam == 0 || m.LParam == ToLParam<TControl>(this)) MouseEnter();
      break;
    case CM_MOUSELEAVE:
      if (m.LParam == 0 || m.LParam == ToLParam<TControl>(this)) MouseLeave();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const bool gained = m.Msg == WM_SETFOCUS;
      // The base class runs first; the button may be destroyed by the time it returns.
      TvxSkinCustomControl::WndProc(m);
      if (HasState(csDestroying)) return;
      if (canFocused_ && !press_.droppedDown) {
        StartAnim(gained);
        StartFade();
        if (!gained) {
          press_.StopRepeat();
          spaceDown_ = false;
          // Losing focus releases an ungrouped button that was held down by the space key.
          if (press_.down && press_.groupIndex == 0) SetDown(false);
        }
      }
      Invalidate();
      return;
    }
    case CM_FOCUSCHANGED:
      FocusChanged(reinterpret_cast<TControl*>(m.LParam));
      break;
    case CM_DIALOGKEY:
      // Enter clicks the enabled button that is currently the Enter target.
      if (m.WParam == VK_RETURN && defaultActive_ && enabled_) {
        ButtonAction();
        m.Result = 1;
        return;
      }
      // Escape clicks a Cancel button only when Shift, Ctrl and Alt are all up.
      if (m.WParam == VK_ESCAPE && cancel_ && canFocused_ &&
          (KeyDataToShiftState(m.LParam) & (ssShift | ssCtrl | ssAlt)) == 0 && CanFocus()) {
        ButtonAction();
        m.Result = 1;
        return;
      }
      break;
    case CM_DIALOGCHAR:
      if (canFocused_ && IsAccel(char32_t(m.WParam), text_) && CanFocus()) {
        SetFocus();
        // Taking focus can destroy the button; then the click is skipped.
        if (HasState(csDestroying)) return;
        ButtonAction();
        m.Result = 1;
        return;
      }
      break;
    case WM_GETDLGCODE:
      // The dialog code tells the dialog manager whether this button is the current Enter target.
      m.Result = DLGC_BUTTON | (defaultActive_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
      return;
    case CM_ENABLEDCHANGED:
      // Enabling or disabling ends any fade with the morph at rest.
      StopFade();
      morph_.Set(false);
      Invalidate();
      break;
    case CM_TEXTCHANGED:
      Invalidate();
      break;
    case CM_VISIBLECHANGED:
    case CM_SHOWINGCHANGED:
      // Hiding the button takes its glow with it.
      if (!visible_ && glow_ && glow_->LayerVisible()) HideGlow();
      break;
    case WM_WINDOWPOSCHANGED:
      // The glow stays where the button was: it goes when the button moves or hides.
      if (glow_ && glow_->LayerVisible()) {
        const auto* pos = FromLParam<WINDOWPOS>(m.LParam);
        if (pos && (!(pos->flags & SWP_NOMOVE) || (pos->flags & SWP_HIDEWINDOW))) HideGlow();
      }
      break;
    case WM_ERASEBKGND:
      // Outside a paint the button paints itself into the given context.
      if (!InPaint()) PaintToDC(reinterpret_cast<HDC>(m.WParam));
      m.Result = 1;
      return;
    default: break;
  }
  TvxSkinCustomControl::WndProc(m);
}

}  // namespace vx
