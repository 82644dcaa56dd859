// TvxSkinCheckRadioBox: states, groups, the three looks, clicks and keys.
#include "controls/skin_checkradio.h"

#include <algorithm>

#include "platform/framework/forms.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"
#include "raster/effect_bmp.h"
#include "raster/parent_image.h"
#include "raster/skin_draw.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {
// Draws rectangle src of pic at (x, y) of dst with the colour of its
// bottom-left pixel transparent and the rest at opacity `alpha`.
void DrawKeyed(TvxBitmap& dst, int x, int y, const TvxBitmap* pic, const TRect& src, uint8_t alpha) {
  // PicturePiece fills piece from rectangle src of pic; when it comes back empty, nothing is
  // drawn.
  TvxBitmap piece;
  PicturePiece(piece, pic, src);
  if (piece.Empty()) return;
  // The colour key is the RGB of the piece's bottom-left pixel, with its alpha byte masked off;
  // for example 0xFF00FF00 gives the key 0x0000FF00.
  const uint32_t key = piece.Pixel(0, piece.Height() - 1) & 0x00FFFFFFu;
  for (int j = 0; j < piece.Height(); ++j) {
    uint32_t* row = piece.ScanLine(j);
    for (int i = 0; i < piece.Width(); ++i) {
      const uint32_t rgb = row[i] & 0x00FFFFFFu;
      // Key-coloured pixels become 0, fully transparent; every other pixel keeps its RGB and gets
      // alpha in the top byte, so alpha 128 turns 0x00336699 into 0x80336699.
      row[i] = rgb == key ? 0 : (rgb | uint32_t(alpha) << 24);
    }
  }
  // The colours are scaled by the alpha just written before the piece is marked as having alpha
  // and drawn onto dst.
  piece.PreMultiply();
  piece.SetHasAlpha(true);
  piece.DrawTo(dst, x, y);
}

}  // namespace

TvxSkinCheckRadioBox::TvxSkinCheckRadioBox(TComponent* owner) : TvxSkinCustomControl(owner) {
  width_ = 150;
  height_ = 25;
  // SetRadio swaps this default name with "radiobox".
  skinDataName_ = "checkbox";
  // OnClick is fired by the box itself, never by the framework's release.
  controlStyle_ = (controlStyle_ | csOpaque | csCaptureMouse | csSetCaption) & ~csClickEvents;
  tabStop_ = false;  // although CanFocused is on
}

// ---- properties -------------------------------------------------------------------------

void TvxSkinCheckRadioBox::SetRadio(bool v) {
  if (v == radio_) return;
  radio_ = v;
  // The definition name is swapped only while it still holds the other kind's default: turning
  // Radio on changes "checkbox" to "radiobox", but any other name is left as it is.
  if (skinDataName_ == (v ? "checkbox" : "radiobox")) skinDataName_ = v ? "radiobox" : "checkbox";
  // At design time, outside loading, a radio box is put into group 1 and a check box back into
  // group 0; a box being loaded keeps its stored group.
  if (Designing() && !HasState(csLoading)) groupIndex_ = v ? 1 : 0;
  Invalidate();
}

void TvxSkinCheckRadioBox::FireClick() {
  if (!OnClick || HasState(csDestroying)) return;
  TNotifyEvent e = OnClick;
  e(this);
}

void TvxSkinCheckRadioBox::SetChecked(bool v) {
  // call.Alive() later tells whether this box survived the OnClick handlers that UncheckSiblings
  // runs on other boxes.
  const TComponentCall call(this);
  checked_ = v;
  // State follows only when checking, or when unchecking a cbChecked box; unchecking a cbGrayed
  // box clears checked_ but leaves the state at cbGrayed.
  if (v || state_ == cbChecked) state_ = v ? cbChecked : cbUnchecked;
  Invalidate();
  // Group 0 means no group; any other index unchecks the sibling boxes that share it.
  if (v && groupIndex_ != 0) {
    UncheckSiblings();
    if (!call.Alive()) return;
  }
  // A radio box fires OnClick only when it becomes checked, so being unchecked by a sibling stays
  // silent; a check box fires on both changes.
  if (!radio_ || v) FireClick();
}

void TvxSkinCheckRadioBox::SetState(TCheckBoxState v) {
  state_ = v;
  // Only cbChecked counts as checked; cbGrayed and cbUnchecked both clear checked_. OnClick fires
  // even when the state is unchanged.
  checked_ = v == cbChecked;
  Invalidate();
  FireClick();
}

void TvxSkinCheckRadioBox::UncheckSiblings() {
  if (!parent_) return;
  const TComponentCall call(this);
  std::vector<TControl*> siblings;
  // The parent's controls are listed first, because the SetChecked calls below run handlers that
  // may add or remove controls.
  for (int i = 0; i < parent_->ControlCount(); ++i) siblings.push_back(parent_->Controls(i));
  for (TControl* c : siblings) {
    auto* b = dynamic_cast<TvxSkinCheckRadioBox*>(c);
    // Skips anything that is not a check/radio box, this box itself, boxes of another group,
    // unchecked boxes and boxes being destroyed.
    if (!b || b == this || b->groupIndex_ != groupIndex_ || !b->checked_ || b->HasState(csDestroying)) continue;
    // A handler may have taken it off the parent meanwhile.
    if (!parent_ || !parent_->ContainsControl(b)) continue;
    // Unchecking never reaches UncheckSiblings again, because that runs only for a true value.
    b->SetChecked(false);
    if (!call.Alive()) return;
  }
}

void TvxSkinCheckRadioBox::Toggle() {
  // A check box flips; a radio box can only be checked, so clicking an already checked radio
  // changes nothing. A grayed check box has checked_ false, so it becomes checked.
  if (!radio_) {
    SetChecked(!checked_);
  } else if (!checked_) {
    SetChecked(true);
  }
}

void TvxSkinCheckRadioBox::SetAllowGrayed(bool v) {
  allowGrayed_ = v;
  Invalidate();
}

void TvxSkinCheckRadioBox::SetFlat(bool v) {
  flat_ = v;
  // Flat changes how the definition is applied (no fade, no region), so a loaded skin is resolved
  // again through ChangeSkinData.
  if (LoadedSkin()) ChangeSkinData();
  Invalidate();
}

void TvxSkinCheckRadioBox::SetWordWrap(bool v) {
  wordWrap_ = v;
  // Word wrap is used only by DrawFlat, so only a flat box needs repainting.
  if (flat_) Invalidate();
}

void TvxSkinCheckRadioBox::SetImages(TImageList* v) {
  images_.Set(v);
  Invalidate();
}

void TvxSkinCheckRadioBox::SetImageIndex(int v) {
  imageIndex_ = v;
  Invalidate();
}

void TvxSkinCheckRadioBox::SetUseSkinFontColor(bool v) {
  useSkinFontColor_ = v;
  Invalidate();
}

void TvxSkinCheckRadioBox::SetCanFocused(bool v) {
  canFocused_ = v;
  SetTabStop(v);
}

void TvxSkinCheckRadioBox::Notification(TComponent* component, TOperation operation) {
  TvxSkinCustomControl::Notification(component, operation);
  // images_.Notification returns true when the notification concerned the held image list.
  if (images_.Notification(component, operation)) Invalidate();
}

void TvxSkinCheckRadioBox::ActionChange(TBasicAction* action) {
  TvxSkinCustomControl::ActionChange(action);
  // The action's Checked is copied only when it differs, so an unchanged action fires no OnClick
  // through SetChecked.
  if (auto* a = dynamic_cast<TCustomAction*>(action); a && a->Checked() != checked_) SetChecked(a->Checked());
}

// ---- definition -------------------------------------------------------------------------

void TvxSkinCheckRadioBox::ResolveSkinDef() {
  TvxSkinCustomControl::ResolveSkinDef();
  if (defIndex_ == -1) return;
  const auto* d = dynamic_cast<const TvxDataSkinCheckRadioControl*>(Definition());
  if (!d) {
    // A definition of another kind is dropped, and Paint then falls back to the base control's
    // default image.
    SetDefIndex(-1);
    return;
  }
  // Copies the definition's check/radio values into this object's TvxCheckRadioValues part.
  static_cast<TvxCheckRadioValues&>(*this) = *d;
  // An empty hot or disabled picture is the normal one.
  if (activeskinrect.IsEmpty()) activeskinrect = d->skinrect;
  if (activecheckimagerect.IsEmpty()) activecheckimagerect = checkimagerect;
  if (activeuncheckimagerect.IsEmpty()) activeuncheckimagerect = uncheckimagerect;
  if (unenabledcheckimagerect.IsEmpty()) unenabledcheckimagerect = checkimagerect;
  if (unenableduncheckimagerect.IsEmpty()) unenableduncheckimagerect = uncheckimagerect;
  if (flat_) {
    // Only the check image comes from the skin: no fade, no window region.
    morphing = false;
    geo_.SkinMask = nullptr;
  }
}

void TvxSkinCheckRadioBox::ChangeSkinData() {
  StopMorph();
  // The fade timer stops and the fade goes back to its normal end before the definition is read
  // again.
  morph_.Set(false);
  if (flat_) {
    ResolveSkinDef();
    ApplySkinRegion();  // a region from an earlier normal look goes
    Invalidate();
    return;
  }
  TvxSkinCustomControl::ChangeSkinData();
}

void TvxSkinCheckRadioBox::FitSizeToSkin(int& w, int& h) {
  // A flat box keeps the size it was given; only the skinned look is fitted to the skin.
  if (flat_) return;
  TvxSkinCustomControl::FitSizeToSkin(w, h);
  if (defIndex_ == -1) return;
  // dw is how far the control is wider than the skin picture: w 150 against a skin 100 wide gives
  // dw 50, and the text area's right edge moves out by 50.
  const int dw = w - geo_.SkinWidth();
  textRect_ = {textarea.Left, textarea.Top, textarea.Right + dw, textarea.Bottom};
  // A check image right of the text follows the right edge.
  const TRect area = textarea.Right < checkimagearea.Right ? checkimagearea.Offset(dw, 0) : checkimagearea;
  const int iw = checkimagerect.Width(), ih = checkimagerect.Height();
  // The check image is centred in its area with integer halves: area Left 10 and Width 20 with iw
  // 13 gives l = 10 + 10 - 6 = 14.
  const int l = area.Left + area.Width() / 2 - iw / 2, t = area.Top + area.Height() / 2 - ih / 2;
  checkRect_ = {l, t, l + iw, t + ih};
}

// ---- painting ---------------------------------------------------------------------------

bool TvxSkinCheckRadioBox::FocusedAndFocusable() { return canFocused_ && HandleAllocated() && Focused(); }

bool TvxSkinCheckRadioBox::MorphActive() const {
  const TvxSkinData* sd = LoadedSkin();
  // The fade runs only for a non-flat box with a resolved definition whose morphing flag is set,
  // and only while a skin is loaded with its effects enabled.
  return !flat_ && defIndex_ != -1 && morphing && sd && sd->EnableSkinEffects();
}

TRect TvxSkinCheckRadioBox::CheckImageSource(bool& halfOpacity) const {
  halfOpacity = false;
  // Only a check box shows a grayed state; a radio box in cbGrayed is drawn from checked_.
  const bool grayed = state_ == cbGrayed && !radio_;
  const bool hot = mouseIn_;
  if (!enabled_) {
    // Disabled and grayed: the grayed picture when the skin has one, otherwise the disabled
    // checked picture at half opacity.
    if (grayed) {
      if (!grayedcheckimagerect.IsEmpty()) return grayedcheckimagerect;
      halfOpacity = true;
      return unenabledcheckimagerect;
    }
    return checked_ ? unenabledcheckimagerect : unenableduncheckimagerect;
  }
  if (grayed) {
    // Enabled and grayed with a grayed picture: the hot grayed picture when hot and present,
    // otherwise the plain grayed one. Without a grayed picture, the checked picture is drawn at
    // half opacity instead.
    if (!grayedcheckimagerect.IsEmpty()) {
      return hot && !activegrayedcheckimagerect.IsEmpty() ? activegrayedcheckimagerect : grayedcheckimagerect;
    }
    halfOpacity = true;
    return hot ? activecheckimagerect : checkimagerect;
  }
  if (hot) return checked_ ? activecheckimagerect : activeuncheckimagerect;
  return checked_ ? checkimagerect : uncheckimagerect;
}

void TvxSkinCheckRadioBox::DrawCheckImage(TvxBitmap& bmp, int x, int y) {
  bool half = false;
  const TRect src = CheckImageSource(half);
  // Half opacity means alpha 128; otherwise the image is drawn fully opaque.
  DrawKeyed(bmp, x, y, geo_.SkinPicture, src, half ? 128 : 255);
}

void TvxSkinCheckRadioBox::Paint() {
  const int w = width_, h = height_;
  if (w <= 0 || h <= 0) return;
  // The definition and geometry are refreshed on every paint, so skin changes show on the next
  // repaint.
  ResolveSkinDef();
  RefreshGeometry();
  // A non-flat box with no usable definition is painted by the base control.
  if (!flat_ && defIndex_ == -1) {
    TvxSkinCustomControl::Paint();
    return;
  }
  try {
    TvxBitmap bmp(w, h);
    if (flat_) {
      DrawFlat(bmp, defIndex_ != -1);
    } else if (MorphActive() && morph_.Between()) {
      TvxBitmap hot(w, h);
      DrawFace(bmp, geo_.skinrect, false);
      DrawFace(hot, activeskinrect, true);
      MorphInto(bmp, hot, morphkind, morph_.Factor());
    } else if (mouseIn_ || FocusedAndFocusable()) {
      DrawFace(bmp, activeskinrect, true);
    } else {
      DrawFace(bmp, geo_.skinrect, false);
    }
    bmp.Draw(Canvas(), 0, 0);
  } catch (const Exception&) {
  }
}

void TvxSkinCheckRadioBox::DrawFace(TvxBitmap& bmp, const TRect& r, bool active) {
  // The check image goes at checkRect_, the position FitSizeToSkin worked out.
  DrawSkinPart(bmp, geo_.SkinPicture, r);
  DrawCheckImage(bmp, checkRect_.Left, checkRect_.Top);
  TCanvas& c = bmp.Canvas();
  TFont& f = c.Font();
  if (useSkinFont_) {
    SetSkinFont(f, fontname, fontheight, fontstyle);
  } else {
    f.Assign(defaultFont_);
  }
  f.SetCharset(SkinCharset(skinData_, defaultFont_));
  // Disabled takes precedence over the active and normal colours.
  f.SetColor(!enabled_ ? unenabledfontcolor : active ? activefontcolor : fontcolor);
  c.Brush().SetStyle(bsClear);
  WriteTextLeft(c, text_, textRect_);
}

void TvxSkinCheckRadioBox::DrawPlainMark(TCanvas& c, int h) {
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(mouseIn_ ? kPlainFrame : clBtnShadow);
  // A 14-pixel square at x 3..17 centred on h: with h 25 it spans y 5..19.
  c.FrameRect({3, h / 2 - 7, 17, h / 2 + 7});
  // A grayed check box shows a gray tick whatever checked_ holds.
  if (state_ == cbGrayed && !radio_) {
    vx::DrawCheckImage(c, 7, h / 2 - 4, clGrayText);
  } else if (checked_) {
    const TColor mark = enabled_ ? clBlack : clBtnShadow;
    if (radio_) {
      DrawRadioImage(c, 7, h / 2 - 3, mark);
    } else {
      vx::DrawCheckImage(c, 7, h / 2 - 4, mark);
    }
  }
}

void TvxSkinCheckRadioBox::DrawDefaultImage(TvxBitmap& bmp) {
  TvxSkinCustomControl::DrawDefaultImage(bmp);  // button face
  TCanvas& c = bmp.Canvas();
  const int w = bmp.Width(), h = bmp.Height();
  if (FocusedAndFocusable() || mouseIn_) {
    c.Brush().SetColor(clBtnShadow);
    c.FrameRect(bmp.BoundsRect());
  }
  TFont& f = c.Font();
  f.Assign(defaultFont_);
  f.SetCharset(SkinCharset(skinData_, defaultFont_));
  if (!enabled_) f.SetColor(clBtnShadow);
  c.Brush().SetStyle(bsClear);
  // The caption starts at x 19, just past the plain mark's frame.
  WriteTextLeft(c, text_, {19, 0, w, h});
  DrawPlainMark(c, h);
}

void TvxSkinCheckRadioBox::DrawFlat(TvxBitmap& bmp, bool skinned) {
  const int w = bmp.Width(), h = bmp.Height();
  TCanvas& c = bmp.Canvas();
  // What the parent shows under the box.
  FillSolidRect(bmp.DC(), bmp.BoundsRect(), parent_ ? parent_->Color() : clBtnFace);
  GetParentImage(this, &c);
  // Text starts past the mark: the skin's check image width plus 7 (a 3-pixel margin and a 4-pixel
  // gap), or 22 for the plain mark.
  const int x0 = skinned ? checkimagerect.Width() + 7 : 22;
  TImageList* il = images_.get();
  // The picture is shown only for an index inside the image list.
  const bool picture = il && imageIndex_ >= 0 && imageIndex_ < il->Count();
  // 1. The mark.
  if (skinned) {
    DrawCheckImage(bmp, 3, (h - checkimagerect.Height()) / 2);
  } else {
    DrawPlainMark(c, h);
  }
  // 2. The font and its colour.
  TFont& f = c.Font();
  if (skinned && useSkinFont_) {
    SetSkinFont(f, fontname, fontheight, fontstyle);
  } else {
    f.Assign(defaultFont_);
  }
  f.SetCharset(SkinCharset(skinData_, defaultFont_));
  TColor color;
  if (!skinned) {
    color = enabled_ ? defaultFont_.Color() : TColor(clBtnShadow);
  } else if (!useSkinFontColor_) {
    color = defaultFont_.Color();
  } else {
    color = enabled_ ? framefontcolor : unenabledfontcolor;
  }
  f.SetColor(color);
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  // 3. The text rectangle.
  TRect tr;
  TRect reference;
  if (!wordWrap_) {
    const std::string shown = StripHotkey(text_);
    // An empty caption is measured as one space, so the rectangle still has the font's height.
    const TSize ext = c.TextExtent(shown.empty() ? std::string(" ") : shown);
    // Centred vertically: h 25 with a text height of 13 gives a top of 6; the right edge is kept 2
    // pixels inside the control.
    tr = Bounds(x0, (h - ext.cy) / 2, ext.cx, ext.cy);
    tr.Right = std::min(tr.Right, w - 2);
    reference = tr;
  } else {
    TRect calc{x0 + (picture ? il->Width() : 0), 0, w, h};
    DrawText(c.Handle(), text_, calc, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    // Wrapped text is measured from just past the picture and centred, but its top is never above
    // 0, so text taller than the box starts at the top.
    const int top = std::max(0, (h - calc.Height()) / 2);
    tr = {x0 + (picture ? il->Width() : 0), top, w, top + calc.Height()};
    reference = TRect{0, 0, w, h}.Offset(x0, 0);
  }
  // 4. The picture.
  TRect pictureRect;
  if (picture) {
    // The picture sits at the reference left edge, centred vertically.
    pictureRect = Bounds(reference.Left, (h - il->Height()) / 2, il->Width(), il->Height());
    il->Draw(c, pictureRect.Left, pictureRect.Top, imageIndex_, enabled_);
    // Unwrapped text moves right by the picture width plus a gap of 8 (skinned) or 5; wrapped text
    // already starts past the picture.
    if (!wordWrap_) tr = tr.Offset(il->Width() + (skinned ? 8 : 5), 0);
    tr.Right = std::min(tr.Right, w - 2);
  }
  // 5, 6. The caption.
  c.Font().SetColor(color);
  c.Brush().SetStyle(bsClear);
  if (wordWrap_) {
    c.ApplyFont();
    TRect r = tr;
    DrawText(c.Handle(), text_, r, DT_WORDBREAK | DT_EXPANDTABS);
  } else {
    WriteTextLeft(c, text_, tr);
  }
  // 7. The focus frame.
  if (FocusedAndFocusable()) {
    const TvxSkinData* sd = LoadedSkin();
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(skinned && sd ? sd->SkinColors.cbtnface : TColor(clBtnFace));
    if (!text_.empty()) {
      // The frame is the text rectangle grown by 2 horizontally and 1 vertically; with no caption,
      // it goes around the picture instead.
      TRect fr = tr.Inflate(2, 1);
      if (!wordWrap_) fr.Right += 1;
      DrawSkinFocusRect(c, fr);
    } else if (picture) {
      DrawSkinFocusRect(c, pictureRect.Inflate(1, 1));
    }
  }
}

void TvxSkinCheckRadioBox::RepaintIfTransparent() {
  // Only a flat box shows the parent through it, so only a flat box is repainted.
  if (flat_) Invalidate();
}

// ---- hot transition --------------------------------------------------------------------------

void TvxSkinCheckRadioBox::HotTransition() {
  // Without a fade, the look switches at once on the next paint.
  if (!MorphActive()) {
    Invalidate();
    return;
  }
  // The timer is started once; each tick in WndProc moves the fade on. Without a window handle, no
  // timer starts.
  if (!morphTimer_ && HandleAllocated()) {
    morphTimer_ = true;
    SetTimer(Handle(), kMorphTimer, kMorphInterval);
  }
}

void TvxSkinCheckRadioBox::StopMorph() {
  // KillTimer runs only for a started timer on a live handle, but the flag is always cleared.
  if (morphTimer_ && HandleAllocated()) KillTimer(Handle(), kMorphTimer);
  morphTimer_ = false;
}

// ---- mouse and keys ----------------------------------------------------------------------------

void TvxSkinCheckRadioBox::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    mousePressed_ = true;
    // A press also makes the box hot if the enter message has not done so already.
    if (!mouseIn_) {
      mouseIn_ = true;
      HotTransition();
    }
  }
  TvxSkinCustomControl::MouseDown(button, shift, x, y);
}

void TvxSkinCheckRadioBox::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    // Cleared on every release, inside or outside.
    const bool pressed = mousePressed_;
    mousePressed_ = false;
    // A release counts only when the press began on the box and the pointer is still inside it.
    if (pressed && mouseIn_) {
      // With AllowGrayed, a click cycles a check box from unchecked to grayed, then to checked
      // through Toggle (checked_ is false), then back to unchecked.
      if (!radio_ && allowGrayed_ && state_ == cbUnchecked) {
        state_ = cbGrayed;
        checked_ = false;
        Invalidate();
        FireClick();
      } else {
        Toggle();
      }
      // A handler that destroyed the box ends the release here, before the base handler runs.
      if (HasState(csDestroying)) return;
    }
  }
  TvxSkinCustomControl::MouseUp(button, shift, x, y);
}

void TvxSkinCheckRadioBox::KeyUp(WORD& key, TShiftState shift) {
  TvxSkinCustomControl::KeyUp(key, shift);
  // The base handler runs first; releasing Space on the focused box toggles it and consumes the
  // key.
  if (key == VK_SPACE && canFocused_ && FocusedAndFocusable() && !HasState(csDestroying)) {
    Toggle();
    key = 0;
  }
}

void TvxSkinCheckRadioBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // An unfocused box is focused first; a click that brings no focus is dropped.
      if (!FocusOnPress(canFocused_)) return;
      break;
    case WM_TIMER:
      if (m.WParam == kMorphTimer) {
        // A tick arriving after StopMorph is ignored.
        if (!morphTimer_) return;
        // The fade moves toward the hot end while the pointer is inside or the box has the focus,
        // and toward the normal end otherwise; a false result stops the timer.
        if (!morph_.Tick(mouseIn_ || FocusedAndFocusable())) StopMorph();
        Invalidate();
        return;
      }
      break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      // Only messages about this box itself (LParam 0 or this) change the hot state, and never at
      // design time.
      if (!Designing() && (m.LParam == 0 || m.LParam == ToLParam<TControl>(this))) {
        mouseIn_ = m.Msg == CM_MOUSEENTER;
        HotTransition();
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The base handler finishes the focus change first; if that destroyed the box, nothing more
      // is done.
      TvxSkinCustomControl::WndProc(m);
      if (HasState(csDestroying)) return;
      if (flat_) {
        Invalidate();
      } else {
        HotTransition();
      }
      return;
    case CM_DIALOGCHAR:
      // A caption accelerator focuses the box and toggles it; a Result of 1 marks the character as
      // handled.
      if (canFocused_ && IsAccel(char32_t(m.WParam), text_) && CanFocus()) {
        SetFocus();
        if (HasState(csDestroying)) return;
        Toggle();
        m.Result = 1;
        return;
      }
      break;
    case CM_ENABLEDCHANGED:
      // A change of Enabled drops any running fade to its normal end and clears the hot state.
      if (MorphActive()) {
        StopMorph();
        morph_.Set(false);
      }
      mouseIn_ = false;
      Invalidate();
      break;
    case CM_TEXTCHANGED:
      Invalidate();
      break;
    case WM_WINDOWPOSCHANGED:
      TvxSkinCustomControl::WndProc(m);
      // The parent's background under a flat box changed with the move.
      if (flat_) {
        const auto* pos = FromLParam<WINDOWPOS>(m.LParam);
        if (pos && !(pos->flags & SWP_NOMOVE)) Invalidate();
      }
      return;
    case WM_ERASEBKGND:
      // The background message paints the whole skinned box into the given DC and reports it as
      // erased. A flat box skips this, since it draws the parent's image itself.
      if (!InPaint() && !flat_) PaintToDC(reinterpret_cast<HDC>(m.WParam));
      m.Result = 1;
      return;
    default: break;
  }
  TvxSkinCustomControl::WndProc(m);
}

}  // namespace vx
