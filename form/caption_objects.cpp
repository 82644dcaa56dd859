// The base caption object, user objects and the pixel helpers they share.
#include "form/caption_objects.h"

#include <algorithm>

#include "form/caption_internal.h"
#include "form/frame_coords.h"
#include "form/velmora.h"
#include "raster/effect_bmp.h"
#include "raster/glow_layer.h"
#include "skin/vxSkinData.h"
#include "skin/vxSkinObjects.h"

namespace vx {

namespace caption_detail {

// Copies the src rectangle of pic one to one, so its top-left lands at (x, y) on dst. Nothing is
// drawn when there is no target or picture, when the picture is empty, or when src is empty.
void CopyPicRect(HDC dst, int x, int y, const TvxBitmap* pic, const TRect& src) {
  if (dst == nullptr || pic == nullptr || pic->Empty() || IsEmptyRect(src)) return;
  BitBlt(dst, x, y, W(src), H(src), pic->DC(), src.Left, src.Top, SRCCOPY);
}

// Sizes out to the piece AtMostPicture gives for src and fills it with a fixed colour before
// copying. Any part the copy leaves uncovered then has a defined value instead of old contents.
// With no picture or an empty src, out is left as it was.
void PicPiece(TvxBitmap& out, const TvxBitmap* pic, const TRect& src) {
  if (pic == nullptr || IsEmptyRect(src)) return;
  const TRect piece = AtMostPicture(src, *pic);
  out.SetSize(W(piece), H(piece));
  out.FillRect(out.BoundsRect(), 0xFF000000u);
  CopyPicRect(out.DC(), 0, 0, pic, src);
}

// Runs the effect on a TvxEffectBmp made from bmp and copies the result back over bmp. An empty
// bitmap is left untouched.
void ApplyImageEffect(TvxBitmap& bmp, TvxImageEffect effect) {
  if (bmp.Empty()) return;
  TvxEffectBmp e(bmp);
  e.ApplyEffect(effect);
  e.CopyTo(bmp);
}

}  // namespace caption_detail

using namespace caption_detail;

// ---- TvxActiveSkinObject ----

TvxActiveSkinObject::TvxActiveSkinObject(TvxCaptionObjects& list, const std::string& idName,
                                         const TvxDataSkinObject* def)
    : list_(list), idName_(idName) {
  // A null definition leaves every field at its declared default: indexes -1, empty rects,
  // morphing off.
  if (def == nullptr) return;
  hint = def->hint;
  skinrect = def->skinrect;
  activeskinrect = def->activeskinrect;
  inactiveskinrect = def->inactiveskinrect;
  skinrectinapicture = def->skinrectinapicture;
  morphing = def->morphing;
  morphkind = def->morphkind;
  glowlayerpictureindex = def->glowlayerpictureindex;
  glowlayermaskpictureindex = def->glowlayermaskpictureindex;
  glowlayeroffsetx = def->glowlayeroffsetx;
  glowlayeroffsety = def->glowlayeroffsety;
  glowlayeralphablendvalue = def->glowlayeralphablendvalue;
  // Picture indexes outside the skin's list mean "no picture"; without an
  // active picture there is no highlighted image either.
  const TvxSkinData* sd = list.Form().SkinData();
  // With no skin data the count is zero, so every index becomes -1. With 3 pictures, index 2 stays
  // 2, while 3 or -4 become -1.
  const int count = sd ? static_cast<int>(sd->ActivePictures.size()) : 0;
  auto valid = [&](int i) { return i >= 0 && i < count ? i : -1; };
  activepictureindex = valid(def->activepictureindex);
  activemaskpictureindex = valid(def->activemaskpictureindex);
  if (activepictureindex < 0) activeskinrect = TRect{};
  // Morphing needs a highlighted image to blend towards. An empty activeskinrect, including one
  // just cleared above, turns it off, so Morphs() stays false.
  if (IsEmptyRect(activeskinrect)) morphing = false;
  // ObjectRect starts as the object's place in the picture.
  ObjectRect = skinrect;
}

TvxActiveSkinObject::~TvxActiveSkinObject() = default;

TvxVelmora& TvxActiveSkinObject::Form() const { return list_.Form(); }

TvxSkinData* TvxActiveSkinObject::Skin() const {
  TvxSkinData* sd = Form().SkinData();
  // Skin data that exists but is marked Empty counts as no skin, so callers test a single null.
  return sd != nullptr && !sd->Empty ? sd : nullptr;
}

const TvxBitmap* TvxActiveSkinObject::PictureAt(int index) const {
  const TvxSkinData* sd = Skin();
  if (sd == nullptr || index < 0 || index >= static_cast<int>(sd->ActivePictures.size())) return nullptr;
  const TvxBitmap* b = sd->ActivePictures[static_cast<size_t>(index)].get();
  return b != nullptr && !b->Empty() ? b : nullptr;
}

const TvxBitmap* TvxActiveSkinObject::ActivePicture() const { return PictureAt(activepictureindex); }
const TvxBitmap* TvxActiveSkinObject::MaskPicture() const { return PictureAt(activemaskpictureindex); }

const TvxBitmap* TvxActiveSkinObject::FramePicture() const {
  const TvxSkinData* sd = Skin();
  if (sd == nullptr) return nullptr;
  // The frame of an inactive form is drawn from the inactive picture when
  // the skin has one; its objects are repainted from the same picture.
  if (!Form().IsFormActive() && sd->InactivePicture != nullptr && !sd->InactivePicture->Empty())
    return sd->InactivePicture.get();
  // An active form, or a skin without a usable inactive picture, uses the main picture.
  if (sd->Picture == nullptr || sd->Picture->Empty()) return nullptr;
  return sd->Picture.get();
}

const TvxBitmap* TvxActiveSkinObject::NormalPicture() const {
  // With skinrectinapicture the normal image is read from the object's active picture; otherwise
  // it is read from the frame picture of the current form state.
  return skinrectinapicture ? ActivePicture() : FramePicture();
}

bool TvxActiveSkinObject::InObject(int x, int y) const {
  const TvxBitmap* mask = MaskPicture();
  // Without a skin or a mask the whole ObjectRect counts as the object.
  if (Skin() == nullptr || mask == nullptr) return true;
  // Only pixels of the mask picture can say yes.
  if (x < 0 || y < 0 || x >= mask->Width() || y >= mask->Height()) return false;
  // Alpha is ignored: a pixel is inside only when its colour bits are all zero. So 0xFF000000 is
  // inside and 0x00000001 is outside.
  return (mask->Pixel(x, y) & 0x00FFFFFFu) == 0;
}

void TvxActiveSkinObject::ShowGlow() {
  TvxSkinData* sd = Skin();
  // The glow needs a loaded skin, a glow picture index and the skin's glow-frames setting.
  // HideGlow tests the same three, so a shown layer is always hidden by the same object.
  if (sd == nullptr || glowlayerpictureindex == -1 || !sd->ShowCaptionButtonGlowFrames()) return;
  const TvxBitmap* pic = PictureAt(glowlayerpictureindex);
  if (pic == nullptr) return;
  const TvxBitmap* mask = PictureAt(glowlayermaskpictureindex);
  const TRect r = Form().FrameRectToScreen(ObjectRect);
  // Out-of-range alpha values are pinned: 300 becomes 255 and -5 becomes 0.
  const int alpha = std::clamp(glowlayeralphablendvalue, 0, 255);
  // The layer sits at the object's screen rectangle shifted left and up by the offsets. The sums
  // are formed in 64 bits before SatCoord. A missing mask picture is passed as an empty view.
  Form().GlowManager(HasMenuItem())
      .ShowLayer(SatCoord(int64_t(r.Left) - glowlayeroffsetx), SatCoord(int64_t(r.Top) - glowlayeroffsety),
                 static_cast<uint8_t>(alpha),
                 mask ? mask->View() : TvxPixelView{}, pic->View());
}

void TvxActiveSkinObject::HideGlow() {
  TvxSkinData* sd = Skin();
  if (sd == nullptr || glowlayerpictureindex == -1 || !sd->ShowCaptionButtonGlowFrames()) return;
  Form().GlowManager(HasMenuItem()).HideLayer();
}

bool TvxActiveSkinObject::NeedsMorphStep() const {
  // True while the morph position has not yet reached the end that Highlighted asks for.
  return !Morph.Settled(Highlighted);
}

bool TvxActiveSkinObject::InTransition() const { return NeedsMorphStep(); }

bool TvxActiveSkinObject::Morphs() const {
  const TvxSkinData* sd = Skin();
  return morphing && sd != nullptr && sd->EnableSkinEffects() && !Form().FullBorderMode();
}

void TvxActiveSkinObject::StartMorphOrRepaint() {
  if (Morphs())
    list_.StartMorphTimer();
  else
    Repaint();
}

void TvxActiveSkinObject::MorphStep() {
  // Advances the morph one step towards the current hover state before showing it.
  Morph.Tick(Highlighted);
  Repaint();
}

bool TvxActiveSkinObject::Repaint() {
  // The repaint can run user code, so it holds a call. False tells the caller the object left the
  // list meanwhile.
  const TvxObjectCall call(list_);
  list_.RepaintObject(this);
  return !call.Gone(this);
}

void TvxActiveSkinObject::DrawPicRect(TCanvas& c, const TvxBitmap* pic, const TRect& src) const {
  CopyPicRect(c.Handle(), ObjectRect.Left, ObjectRect.Top, pic, src);
}

void TvxActiveSkinObject::DrawMorph(TCanvas& c, const TvxBitmap* normalPic, const TRect& normalSrc,
                                    const TRect& activeSrc) const {
  // An empty normal rectangle draws nothing, not even the highlighted image.
  if (IsEmptyRect(normalSrc)) return;
  TvxBitmap a, b;
  PicPiece(a, normalPic, normalSrc);
  // The highlighted image is read at the normal image's size.
  PicPiece(b, ActivePicture(), {activeSrc.Left, activeSrc.Top, activeSrc.Left + W(normalSrc),
                                activeSrc.Top + H(normalSrc)});
  MorphInto(a, b, morphkind, Morph.Factor());
  // The blend result is drawn at its own size, which PicPiece gave it.
  BitBlt(c.Handle(), ObjectRect.Left, ObjectRect.Top, a.Width(), a.Height(), a.DC(), 0, 0, SRCCOPY);
}

void TvxActiveSkinObject::PaintBase(TCanvas& c, bool intoFrame) {
  if (Skin() == nullptr) return;
  const bool active = Form().IsFormActive();
  // Priority order: inactive image, then mid-morph blend, then highlighted image, then normal
  // image. A highlighted enabled object on an inactive form with an inactive image shows that
  // image. Disabled objects skip the inactive branch.
  if (Enabled && !active && !IsEmptyRect(inactiveskinrect)) {
    DrawPicRect(c, ActivePicture(), inactiveskinrect);
  } else if (Morphs() && InTransition()) {
    DrawMorph(c, NormalPicture(), skinrect, activeskinrect);
  } else if (Highlighted && !IsEmptyRect(activeskinrect)) {
    DrawPicRect(c, ActivePicture(), activeskinrect);
  } else if (intoFrame || skinrectinapicture) {
    // The frame strips already hold the normal image of a frame-picture object.
    DrawPicRect(c, NormalPicture(), skinrect);
  }
}

void TvxActiveSkinObject::Paint(TCanvas& c, bool intoFrame) { PaintBase(c, intoFrame); }

void TvxActiveSkinObject::PaintAlpha(TCanvas&, TvxBitmap&) {}

void TvxActiveSkinObject::DblClick() {}

// The handlers are copied before they are called: a handler may replace
// itself, or free the component (which then lives on, marked, until the call
// returns).
bool TvxActiveSkinObject::FireDown(int x, int y, TMouseBtn button) {
  const TvxObjectCall call(list_);
  // A retired object raises no events. The handler gets the object's name and its frame rectangle.
  if (call.Gone(this)) return false;
  if (auto ev = Form().OnMouseDownEvent) ev(idName_, x, y, ObjectRect, button);
  return !call.Gone(this);
}

bool TvxActiveSkinObject::FireUp(int x, int y, TMouseBtn button) {
  const TvxObjectCall call(list_);
  if (call.Gone(this)) return false;
  // A release away from the object is not reported; the object is still alive, so the result is
  // true.
  if (!MouseInside) return true;
  if (auto ev = Form().OnMouseUpEvent) ev(idName_, x, y, ObjectRect, button);
  return !call.Gone(this);
}

bool TvxActiveSkinObject::FireEnter() {
  const TvxObjectCall call(list_);
  if (call.Gone(this)) return false;
  if (auto ev = Form().OnMouseEnterEvent) ev(idName_);
  return !call.Gone(this);
}

bool TvxActiveSkinObject::FireLeave() {
  const TvxObjectCall call(list_);
  if (call.Gone(this)) return false;
  if (auto ev = Form().OnMouseLeaveEvent) ev(idName_);
  return !call.Gone(this);
}

// The result is dropped because nothing follows the call.
void TvxActiveSkinObject::MouseDown(int x, int y, TMouseBtn button) { FireDown(x, y, button); }

void TvxActiveSkinObject::MouseUp(int x, int y, TMouseBtn button) { FireUp(x, y, button); }

void TvxActiveSkinObject::MouseMove(int x, int y) {
  const TvxObjectCall call(list_);
  if (call.Gone(this)) return;
  if (auto ev = Form().OnMouseMoveEvent) ev(idName_, x, y, ObjectRect);
}

bool TvxActiveSkinObject::SetHover(bool inside) {
  MouseInside = inside;
  // The highlighted image follows the pointer. Objects without one only record the state and skip
  // the repaint.
  Highlighted = inside;
  if (IsEmptyRect(activeskinrect)) return true;
  const TvxObjectCall call(list_);
  StartMorphOrRepaint();
  return !call.Gone(this);
}

void TvxActiveSkinObject::MouseEnter() {
  // The outer call keeps this object from being freed until the method returns. The glow shows
  // only if the object survived both the hover update and the enter handler.
  const TvxObjectCall call(list_);
  if (!SetHover(true) || !FireEnter()) return;
  ShowGlow();
}

void TvxActiveSkinObject::MouseLeave() {
  // Same order as MouseEnter: hover state, then the leave handler, then the glow is hidden, each
  // only if the object is still there.
  const TvxObjectCall call(list_);
  if (!SetHover(false) || !FireLeave()) return;
  HideGlow();
}

// ---- TvxUserObject ----

void TvxUserObject::Paint(TCanvas& c, bool) {
  // Without a skin nothing is painted. Otherwise the drawing is left entirely to OnPaintEvent,
  // which receives the name, the canvas and ObjectRect.
  if (Skin() == nullptr) return;
  const TvxObjectCall call(Objects());
  if (call.Gone(this)) return;
  if (auto ev = Form().OnPaintEvent) ev(IDName(), c, ObjectRect);
}

}  // namespace vx
