// The bases of the skinned controls: skin link and lookup, the paint model,
// the nine-slice geometry with size snapping, window regions and split
// painting.
#include "controls/describe_controls.h"
#include "controls/skin_form_controls.h"
#include "controls/skin_control.h"

#include <algorithm>
#include <cstring>

#include "platform/core/exceptions.h"
#include "platform/gfx/dc.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxMessages.h"
#include "skin/vxResStrData.h"
#include "skin/vxSkinControlBase.h"
#include "skin/vxSkinData.h"

namespace vx {

// ---- helpers ------------------------------------------------------------------------

void SetSkinFont(TFont& font, const std::string& name, int height, TFontStyles style) {
  // A skin that names no font gets Tahoma.
  font.SetName(name.empty() ? "Tahoma" : name);
  // A skin may hold any number; no control text is taller than this.
  constexpr int kTallest = 512;
  // The sign of the height is kept and only its size is limited: 900 becomes 512 and -700 becomes
  // -512.
  font.SetHeight(std::clamp(height, -kTallest, kTallest));
  font.SetStyle(style);
}

// The charset of the skin's resource strings wins when a skin with such strings is given;
// otherwise the fallback font's charset is used.
int SkinCharset(const TvxSkinData* skin, const TFont& fallback) {
  if (skin && skin->ResourceStrData()) return skin->ResourceStrData()->CharSet();
  return fallback.Charset();
}

// An index outside the list, such as -1 for a definition without a picture, gives nullptr, and so
// does an empty bitmap, so callers test only for null.
const TvxBitmap* SkinPictureAt(const TvxSkinContent& skin, int i) {
  if (i < 0 || i >= int(skin.ActivePictures.size())) return nullptr;
  const TvxBitmap* b = skin.ActivePictures[size_t(i)].get();
  return b && !b->Empty() ? b : nullptr;
}

namespace {
// The part of r that lies on the picture.
TRect OnPicture(const TRect& r, const TvxBitmap& pic) { return IntersectRect(r, pic.BoundsRect()); }
}  // namespace

void CopyPictureRect(TvxBitmap& dst, int x, int y, const TvxBitmap* pic, const TRect& src) {
  if (!pic || pic->Empty() || src.IsEmpty() || dst.Empty()) return;
  const TRect s = OnPicture(src, *pic);
  if (s.IsEmpty()) return;
  BitBlt(dst.DC(), x + (s.Left - src.Left), y + (s.Top - src.Top), s.Width(), s.Height(), pic->DC(), s.Left, s.Top,
         SRCCOPY);
}

// Stretches src over dest, which must both be non-empty.
void StretchPictureRect(TvxBitmap& dst, const TRect& dest, const TvxBitmap* pic, const TRect& src) {
  if (!pic || pic->Empty() || src.IsEmpty() || dest.IsEmpty() || dst.Empty()) return;
  if (!pic->BoundsRect().Contains(src)) {
    // Only whole source rectangles are stretched; one reaching off the
    // picture is cut first.
    TvxBitmap piece;
    // The piece has the full size of src with the off-picture part filled, so the on-picture part
    // keeps its place and proportion inside the stretched result.
    PicturePiece(piece, pic, src);
    if (piece.Empty()) return;
    StretchBlt(dst.DC(), dest.Left, dest.Top, dest.Width(), dest.Height(), piece.DC(), 0, 0, piece.Width(),
               piece.Height(), SRCCOPY);
    return;
  }
  StretchBlt(dst.DC(), dest.Left, dest.Top, dest.Width(), dest.Height(), pic->DC(), src.Left, src.Top, src.Width(),
             src.Height(), SRCCOPY);
}

// The bitmap is cleared first, so every early return leaves it empty, and callers test Empty() to
// see whether a piece was made.
void PicturePiece(TvxBitmap& out, const TvxBitmap* pic, const TRect& src) {
  out.Clear();
  if (!pic || pic->Empty() || src.IsEmpty()) return;
  out.SetSize(src.Width(), src.Height());
  // Pixels the picture does not cover keep this fill value rather than whatever the bitmap held.
  out.FillRect(out.BoundsRect(), 0xFF000000u);
  CopyPictureRect(out, 0, 0, pic, src);
}

// Fills area with the piece in one of four ways: tiled in both directions, stretched to the area
// height and tiled across, stretched to the area width and tiled down, or stretched whole.
void PaintSkinPiece(HDC dc, const TRect& area, const TvxBitmap* pic, const TRect& piece, bool stretch,
                    TvxStretchType type, TColor plain) {
  if (!dc || area.IsEmpty()) return;
  TvxBitmap p;
  // A piece that misses the picture entirely leaves p empty, which leads to the plain fill below.
  if (pic && !OnPicture(piece, *pic).IsEmpty()) PicturePiece(p, pic, piece);
  if (p.Empty()) {
    // Nothing to repeat: a step of zero would never end.
    FillSolidRect(dc, area, plain);
    return;
  }
  // p is not empty here, so cw and ch are at least 1 and the loop divisions are defined.
  const int cw = p.Width(), ch = p.Height();
  // The clip below is undone by RestoreDC, so the caller's DC keeps its own clipping.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.Left, area.Top, area.Right, area.Bottom);
  // Width 50 with cw 20 draws at 0, 20 and 40, and the clip cuts the last tile to 10 pixels. An
  // exact multiple draws one extra tile, which lies wholly outside the clip.
  if (!stretch) {
    // Up to the quotients inclusive: the last row and column are cut by the clip.
    for (int i = 0; i <= area.Width() / cw; ++i)
      for (int j = 0; j <= area.Height() / ch; ++j) p.Draw(dc, area.Left + i * cw, area.Top + j * ch);
  } else if (type == vxstHorz) {
    // The piece is stretched to the area height only once and then tiled across.
    TvxBitmap s(cw, area.Height());
    StretchBlt(s.DC(), 0, 0, cw, area.Height(), p.DC(), 0, 0, cw, ch, SRCCOPY);
    for (int i = 0; i <= area.Width() / cw; ++i) s.Draw(dc, area.Left + i * cw, area.Top);
  } else if (type == vxstVert) {
    // The same as the horizontal case with the axes swapped: stretched to the area width once and
    // tiled down.
    TvxBitmap s(area.Width(), ch);
    StretchBlt(s.DC(), 0, 0, area.Width(), ch, p.DC(), 0, 0, cw, ch, SRCCOPY);
    for (int j = 0; j <= area.Height() / ch; ++j) s.Draw(dc, area.Left, area.Top + j * ch);
  } else {
    // Any other stretch type scales the piece over the whole area.
    p.DrawRect(dc, area, p.BoundsRect());
  }
  RestoreDC(dc, saved);
}

// The frame uses the same brush as the fill, so the canvas brush keeps the frame colour
// afterwards.
void FillFramed(TCanvas& c, const TRect& r, TColor fill, TColor frame) {
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(fill);
  c.FillRect(r);
  c.Brush().SetColor(frame);
  c.FrameRect(r);
}

// Pressed wins over hot. Only those two states get the darker frame; the normal state has a
// button-shadow frame on button face.
void FillPlainPart(TCanvas& c, const TRect& r, bool hot, bool pressed) {
  FillFramed(c, r, pressed ? kPlainDownFill : hot ? kPlainHotFill : TColor(clBtnFace),
             pressed || hot ? kPlainFrame : TColor(clBtnShadow));
}

// Returns false when it drew nothing (neither tracking nor hot), so the caller paints its normal
// state itself. Tracking shows the main part hot and the menu part pressed; down without hot also
// counts as normal.
bool FillPlainTrackParts(TCanvas& c, const TRect& main, const TRect& menuPart, bool tracking, bool down,
                         bool hot) {
  if (tracking) {
    FillFramed(c, main, kPlainHotFill, kPlainFrame);
    FillFramed(c, menuPart, kPlainDownFill, kPlainFrame);
  } else if (down && hot) {
    FillFramed(c, main, kPlainDownFill, kPlainFrame);
    FillFramed(c, menuPart, kPlainDownFill, kPlainFrame);
  } else if (hot) {
    FillFramed(c, main, kPlainHotFill, kPlainFrame);
    FillFramed(c, menuPart, kPlainHotFill, kPlainFrame);
  } else {
    return false;
  }
  return true;
}

// ---- geometry -----------------------------------------------------------------------

void TvxSkinGeometry::CopyFrom(const TvxDataSkinCustomControl& d, const TvxSkinContent& skin) {
  // The geometry is copied by value and the pictures are looked up in the given skin, so the
  // result does not depend on the definition object staying alive.
  lefttoppoint = d.lefttoppoint;
  righttoppoint = d.righttoppoint;
  leftbottompoint = d.leftbottompoint;
  rightbottompoint = d.rightbottompoint;
  skinrect = d.skinrect;
  leftstretch = d.leftstretch;
  topstretch = d.topstretch;
  rightstretch = d.rightstretch;
  bottomstretch = d.bottomstretch;
  stretcheffect = d.stretcheffect;
  stretchtype = d.stretchtype;
  clientrect = d.clientrect;
  SkinPicture = SkinPictureAt(skin, d.pictureindex);
  SkinMask = SkinPictureAt(skin, d.maskpictureindex);
  // The order of the tests decides the mode. An empty skin rect means -1 (no sizing). A
  // right-bottom point with both coordinates set means a nine-slice (1). A set right-top point
  // means a horizontal three-slice (2), and a set left-bottom point a vertical one (3). Anything
  // else has a fixed size (0).
  if (skinrect.IsEmpty()) {
    SizingMode = -1;
  } else if (rightbottompoint.X != 0 && rightbottompoint.Y != 0) {
    SizingMode = 1;
  } else if (righttoppoint.X != 0 || righttoppoint.Y != 0) {
    SizingMode = 2;
  } else if (leftbottompoint.X != 0 || leftbottompoint.Y != 0) {
    SizingMode = 3;
  } else {
    SizingMode = 0;
  }
}

// A definition that is not a custom-control definition: fixed mode and no pictures, so drawing it
// does nothing.
void TvxSkinGeometry::SetNotCustom() {
  SizingMode = 0;
  ClearPictures();
}

// Snaps w and h to what the mode allows and moves the corner points and the client rect to match.
// Example with a 100x20 skin, mode 2 and a request of 150x30: h becomes 20, dw = 50, and a
// right-top X of 80 becomes 130.
void TvxSkinGeometry::Fit(bool hasDefinition, int& w, int& h) {
  // The New* values are not touched here, so they keep the last snap.
  if (!hasDefinition || SizingMode == -1) return;
  // dw and dh are taken from the requested size before any case overwrites w or h.
  const int dw = w - SkinWidth(), dh = h - SkinHeight();
  switch (SizingMode) {
    // Fixed: the control always takes the skin's own size, and the points stay as defined.
    case 0:
      w = SkinWidth();
      h = SkinHeight();
      NewLTPoint = lefttoppoint;
      NewRTPoint = righttoppoint;
      NewLBPoint = leftbottompoint;
      NewRBPoint = rightbottompoint;
      NewClRect = clientrect;
      break;
    // Nine-slice: any size is kept, and the right and bottom corners and the client rect follow
    // the growth.
    case 1:
      NewLTPoint = lefttoppoint;
      NewRTPoint = {righttoppoint.X + dw, righttoppoint.Y};
      NewLBPoint = {leftbottompoint.X, leftbottompoint.Y + dh};
      NewRBPoint = {rightbottompoint.X + dw, rightbottompoint.Y + dh};
      NewClRect = {clientrect.Left, clientrect.Top, clientrect.Right + dw, clientrect.Bottom + dh};
      break;
    // Horizontal three-slice: the width is free and the height is forced.
    case 2:
      h = SkinHeight();
      NewLTPoint = lefttoppoint;
      NewRTPoint = {righttoppoint.X + dw, righttoppoint.Y};
      NewLBPoint = leftbottompoint;
      NewRBPoint = {rightbottompoint.X + dw, rightbottompoint.Y};
      NewClRect = {clientrect.Left, clientrect.Top, clientrect.Right + dw, clientrect.Bottom};
      break;
    // Vertical three-slice: the height is free and the width is forced.
    case 3:
      w = SkinWidth();
      NewLTPoint = lefttoppoint;
      NewRTPoint = righttoppoint;
      NewLBPoint = {leftbottompoint.X, leftbottompoint.Y + dh};
      NewRBPoint = {rightbottompoint.X, rightbottompoint.Y + dh};
      NewClRect = {clientrect.Left, clientrect.Top, clientrect.Right, clientrect.Bottom + dh};
      break;
    default: break;
  }
}

// Moves a rectangle given in skin coordinates to where it belongs on a control of size w x h, the
// way the slices move.
TRect TvxSkinGeometry::Map(const TRect& r, int w, int h) const {
  const int dw = w - SkinWidth(), dh = h - SkinHeight();
  switch (SizingMode) {
    case 1: {
      // The four corner cells of the nine-slice, in skin coordinates.
      const int sw = SkinWidth(), sh = SkinHeight();
      const TRect tl{0, 0, lefttoppoint.X, lefttoppoint.Y};
      const TRect tr{righttoppoint.X, 0, sw, righttoppoint.Y};
      const TRect bl{0, leftbottompoint.Y, leftbottompoint.X, sh};
      const TRect br{rightbottompoint.X, rightbottompoint.Y, sw, sh};
      // Edges included.
      auto in = [](const TRect& z, TPoint p) { return p.X >= z.Left && p.X <= z.Right && p.Y >= z.Top && p.Y <= z.Bottom; };
      auto inside = [&](const TRect& z) { return in(z, r.TopLeft()) && in(z, r.BottomRight()); };
      // A rect that lies wholly inside one corner moves with that corner. With a skin 100 wide on
      // a control 160 wide, a rect inside the top-right corner shifts right by 60.
      if (inside(tl)) return r;
      if (inside(tr)) return r.Offset(dw, 0);
      if (inside(bl)) return r.Offset(0, dh);
      if (inside(br)) return r.Offset(dw, dh);
      // A rect that spans two corners stretches between them. The pairs are tested in order, so
      // top-left to bottom-right (both directions) is checked before the one-direction spans.
      const TPoint a = r.TopLeft(), b = r.BottomRight();
      if (in(tl, a) && in(br, b)) return {r.Left, r.Top, r.Right + dw, r.Bottom + dh};
      if (in(tl, a) && in(tr, b)) return {r.Left, r.Top, r.Right + dw, r.Bottom};
      if (in(bl, a) && in(br, b)) return {r.Left, r.Top + dh, r.Right + dw, r.Bottom + dh};
      if (in(tl, a) && in(bl, b)) return {r.Left, r.Top, r.Right, r.Bottom + dh};
      if (in(tr, a) && in(br, b)) return {r.Left + dw, r.Top, r.Right + dw, r.Bottom + dh};
      // A rect that fits none of the cases stays as given.
      return r;
    }
    case 2:
      // A rect reaching from the left slice across to the right slice stretches; one that starts
      // at or past the right slice moves with it.
      if (r.Left <= lefttoppoint.X && r.Right >= righttoppoint.X) return {r.Left, r.Top, r.Right + dw, r.Bottom};
      if (r.Left >= righttoppoint.X && r.Right > righttoppoint.X) return r.Offset(dw, 0);
      return r;
    case 3:
      // The same rule as mode 2, applied to the top and bottom slices.
      if (r.Top <= lefttoppoint.Y && r.Bottom >= leftbottompoint.Y) return {r.Left, r.Top, r.Right, r.Bottom + dh};
      if (r.Top >= leftbottompoint.Y && r.Bottom > leftbottompoint.Y) return r.Offset(0, dh);
      return r;
    default: return r;
  }
}

// Renders the face at the size of bmp. With byParts set, the nine-slice is left to the caller,
// which paints its border strips separately.
void TvxSkinGeometry::Draw(TvxBitmap& bmp, const TvxBitmap* pic, const TRect& source, bool byParts) const {
  if (!pic || pic->Empty() || bmp.Empty() || source.IsEmpty()) return;
  const int w = bmp.Width(), h = bmp.Height();
  // The fixed and three-slice forms have a size of their own; at another
  // size they are built aside and the rest of the control is button face.
  auto placed = [&](auto build, int bw, int bh) {
    if (bw == w && bh == h) {
      build(bmp);
      return;
    }
    TvxBitmap tmp;
    build(tmp);
    FillSolidRect(bmp.DC(), bmp.BoundsRect(), clBtnFace);
    if (!tmp.Empty()) BitBlt(bmp.DC(), 0, 0, tmp.Width(), tmp.Height(), tmp.DC(), 0, 0, SRCCOPY);
  };
  switch (SizingMode) {
    case 0:
      placed(
          [&](TvxBitmap& b) {
            // Only the temporary bitmap needs sizing; when building into bmp, its size already
            // equals the source size.
            if (&b != &bmp) b.SetSize(source.Width(), source.Height());
            CopyPictureRect(b, 0, 0, pic, source);
          },
          source.Width(), source.Height());
      break;
    case 1: {
      if (byParts) return;
      // A control smaller than its corners has an empty or inverted client
      // area: no client is drawn then, whatever the stretch mode.
      const bool client = !clientrect.IsEmpty() && !NewClRect.IsEmpty();
      CreateSkinImage(lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint, clientrect, NewLTPoint,
                      NewRTPoint, NewLBPoint, NewRBPoint, NewClRect, bmp, *pic, source, w, h, client, leftstretch,
                      topstretch, rightstretch, bottomstretch, stretcheffect, stretchtype);
      break;
    }
    case 2:
      placed([&](TvxBitmap& b) {
        // The left slice width and the right slice width are given, and the face is built at the
        // full control width and the source height.
        CreateHSkinImage(lefttoppoint.X, SkinWidth() - righttoppoint.X, b, stretcheffect, w, source, *pic);
      }, w, source.Height());
      break;
    case 3:
      placed([&](TvxBitmap& b) {
        // The top slice height and the bottom slice height are given, and the face is built at the
        // source width and the full control height.
        CreateVSkinImage(lefttoppoint.Y, SkinHeight() - leftbottompoint.Y, b, stretcheffect, h, source, *pic);
      }, source.Width(), h);
      break;
    default: break;
  }
}

TvxSkinFaceCache::TvxSkinFaceCache() = default;
TvxSkinFaceCache::~TvxSkinFaceCache() = default;

// Keeps at most two faces, the most recently used first. A face is keyed by geometry, skin serial,
// picture, source and size, so any change to one of these gives a new entry.
void TvxSkinFaceCache::Draw(const TvxSkinGeometry& geo, uint64_t skinSerial, TvxBitmap& bmp, const TvxBitmap* pic,
                            const TRect& source) {
  if (bmp.Empty()) return;
  const int w = bmp.Width(), h = bmp.Height();
  // Four bytes per pixel, matching the Bits() copies and compares below.
  const size_t bytes = size_t(w) * size_t(h) * 4;
  Key key{geo, skinSerial, pic, source, w, h};
  auto it = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) { return f.key == key; });
  if (it == faces_.end()) {
    // Drawn over all-zero and over all-one pixels: the face is kept when both agree.
    auto face = std::make_unique<TvxBitmap>(w, h);
    geo.Draw(*face, pic, source, false);
    TvxBitmap ones;
    ones.SetSizeForOverwrite(w, h);
    std::memset(ones.Bits(), 0xFF, bytes);
    geo.Draw(ones, pic, source, false);
    // A face that leaves some pixels as they were would show the old content, so it cannot be
    // replayed. The entry is still stored, with null pixels, so the two-pass test is not repeated
    // for the same key.
    if (std::memcmp(face->Bits(), ones.Bits(), bytes) != 0) face.reset();
    faces_.insert(faces_.begin(), Face{std::move(key), std::move(face)});
    // With a third key the least recently used entry is dropped.
    if (faces_.size() > 2) faces_.pop_back();
    it = faces_.begin();
  } else if (it != faces_.begin()) {
    // Moves the found entry to the front and keeps the order of the others.
    std::rotate(faces_.begin(), it, it + 1);
    it = faces_.begin();
  }
  if (it->pixels)
    std::memcpy(bmp.Bits(), it->pixels->Bits(), bytes);
  else
    geo.Draw(bmp, pic, source, false);
}

void TvxSkinFaceCache::Forget() { faces_.clear(); }

// True only when a cached face exists for this key and overwrites every pixel. Painting can then
// skip clearing the bitmap.
bool TvxSkinFaceCache::Covers(const TvxSkinGeometry& geo, uint64_t skinSerial, const TvxBitmap* pic,
                              const TRect& source, int width, int height) const {
  const Key key{geo, skinSerial, pic, source, width, height};
  auto it = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) { return f.key == key; });
  return it != faces_.end() && it->pixels;
}

// Paints a definition's face into bmp without a control, for example for a preview. Returns the
// size the definition would snap to for the bitmap's size, or 0x0 for an empty bitmap.
TSize DrawDefinitionFace(TvxBitmap& bmp, const TvxDataSkinCustomControl& d, const TvxSkinContent& skin,
                         const TRect& src) {
  if (bmp.Empty()) return {0, 0};
  TvxSkinGeometry g;
  g.CopyFrom(d, skin);
  // Whatever the face does not cover shows button face.
  FillSolidRect(bmp.DC(), bmp.BoundsRect(), clBtnFace);
  int w = bmp.Width(), h = bmp.Height();
  // With a definition given, mode -1 leaves w and h at the bitmap size, and modes 0, 2 and 3 force
  // one or both sides.
  g.Fit(true, w, h);
  // Only the nine-slice is drawn by its geometry; the other modes stretch the source over the
  // whole bitmap.
  if (g.SizingMode == 1) {
    g.Draw(bmp, g.SkinPicture, src, false);
  } else {
    StretchPictureRect(bmp, bmp.BoundsRect(), g.SkinPicture, src);
  }
  return {w, h};
}

// ---- TvxSkinControlCore -------------------------------------------------------------

template <class Base>
TvxSkinControlCore<Base>::TvxSkinControlCore(TComponent* owner) : Base(owner) {
  RegisterSkinControlDescribers();
  RegisterSkinFormControls();
  // Action changes update the control's caption, enabled state, hint and visibility; a null action
  // is ignored.
  actionLink_.OnChange = [this](TBasicAction* a) {
    if (a) ActionChange(a);
  };
}

template <class Base>
TvxSkinControlCore<Base>::~TvxSkinControlCore() = default;

template <class Base>
const TvxDataSkinControl* TvxSkinControlCore<Base>::Definition() const {
  // Null when no loaded skin is set, when the index is -1, or when an index kept from another skin
  // no longer fits its control list.
  const TvxSkinData* sd = LoadedSkin();
  if (!sd || defIndex_ < 0 || defIndex_ >= int(sd->ControlList.size())) return nullptr;
  return sd->ControlList[size_t(defIndex_)].get();
}

template <class Base>
TvxSkinData* TvxSkinControlCore<Base>::LoadedSkin() const {
  // A skin object that is marked Empty counts as no skin.
  return skinData_ && !skinData_->Empty ? skinData_ : nullptr;
}

template <class Base>
void TvxSkinControlCore<Base>::SetDefIndex(int i) {
  // Only the index -1 makes the control forget the skin.
  defIndex_ = i;
  if (i == -1) ForgetSkin();
}

template <class Base>
void TvxSkinControlCore<Base>::SetSkinData(TvxSkinData* value) {
  // Nothing may point into the skin that was in effect before.
  if (skinLink_.Set(value)) SetDefIndex(-1);
  // While designing, the new skin is linked but not applied.
  if (LoadedSkin() && !Designing()) ChangeSkinData();
}

template <class Base>
void TvxSkinControlCore<Base>::FormSkinDataChanged() {
  // A control with a skin of its own ignores the form's skin, and a control being destroyed does
  // nothing.
  if (skinLink_.Own() || this->HasState(csDestroying)) return;
  // BeforeChangeSkinData runs as the link's callback, before the form's skin is taken up.
  const bool apply = skinLink_.TakeUpFormSkin([this] { BeforeChangeSkinData(); });
  SetDefIndex(-1);
  // A skin to apply or one to drop (the plain look, also for the parts a
  // control gives its skin on); between two without a skin only a repaint.
  if (apply && !Designing()) {
    ChangeSkinData();
  } else {
    this->Invalidate();
  }
}

template <class Base>
void TvxSkinControlCore<Base>::SetParent(TWinControl* parent) {
  // The guard lets the code tell whether the control still exists after the base SetParent, whose
  // handlers may free it.
  const TComponentCall call(this);
  Base::SetParent(parent);
  if (call.Alive() && !this->HasState(csDestroying)) FollowFormSkin(this);
}

template <class Base>
void TvxSkinControlCore<Base>::Notification(TComponent* component, TOperation operation) {
  Base::Notification(component, operation);
  if (operation != opRemove) return;
  // Cleared, not repainted: the next paint draws from the form's skin, if any.
  if (skinLink_.Removed(component)) SetDefIndex(-1);
  hintImageList_.Notification(component, operation);
  actionLink_.Notification(component, operation);
}

template <class Base>
void TvxSkinControlCore<Base>::ResolveSkinDef() {
  // When following the form's skin changes the link, the old index is dropped first.
  if (skinLink_.Follow()) SetDefIndex(-1);
  // The definition is looked up by name on every call, so a renamed or reloaded skin is found
  // again; an unknown name gives -1.
  SetDefIndex(LoadedSkin() ? skinData_->GetControlIndex(skinDataName_) : -1);
}

template <class Base>
void TvxSkinControlCore<Base>::BeforeChangeSkinData() {
  SetDefIndex(-1);
}

template <class Base>
void TvxSkinControlCore<Base>::ChangeSkinData() {
  ResolveSkinDef();
  this->Invalidate();
}

// Draws into an off-screen bitmap and copies it to the canvas in one step. A size of zero or less
// in either direction draws nothing.
template <class Base>
void TvxSkinControlCore<Base>::Paint() {
  const int w = this->Width(), h = this->Height();
  if (w <= 0 || h <= 0) return;
  ResolveSkinDef();
  RefreshGeometry();
  try {
    TvxBitmap bmp;
    // When the face will overwrite every pixel, the bitmap is not cleared first.
    if (ImageCoversAll())
      bmp.SetSizeForOverwrite(w, h);
    else
      bmp.SetSize(w, h);
    if (defIndex_ == -1) {
      DrawDefaultImage(bmp);
    } else {
      DrawSkinImage(bmp);
    }
    bmp.Draw(this->Canvas(), 0, 0);
  } catch (const Exception&) {
    // Painting never throws: a size whose pixels cannot be had paints nothing.
  }
}

template <class Base>
void TvxSkinControlCore<Base>::ActionChange(TBasicAction* action) {
  // Only TCustomAction carries these properties; any other action changes nothing.
  auto* a = dynamic_cast<TCustomAction*>(action);
  if (!a) return;
  this->SetCaption(a->Caption());
  this->SetEnabled(a->Enabled());
  this->SetHint(a->Hint());
  this->SetVisible(a->Visible());
}

// A handler of its own comes first, then the linked action (not while designing), then the handler
// without an action. The handler is copied before the call, so a handler that replaces OnClick
// does not change the call that is running.
template <class Base>
void TvxSkinControlCore<Base>::ClickOrAction() {
  const TComponentCall call(this);
  TBasicAction* action = actionLink_.Action();
  if (this->OnClick && action) {
    // A handler of its own wins over the linked action.
    TNotifyEvent e = this->OnClick;
    e(this);
    return;
  }
  // While designing with a linked action and no handler, nothing is called.
  if (!Designing() && action) {
    actionLink_.Execute();
    return;
  }
  if (this->OnClick) {
    TNotifyEvent e = this->OnClick;
    e(this);
  }
}

// The templates are defined in this file, so both bases are instantiated here.
template class TvxSkinControlCore<TCustomControl>;
template class TvxSkinControlCore<TGraphicControl>;

// ---- TvxSkinControl -----------------------------------------------------------------

TvxSkinControl::TvxSkinControl(TComponent* owner) : TvxSkinControlCore<TCustomControl>(owner) {
  // The whole surface is painted every time: no erase.
  controlStyle_ |= csOpaque;
}

void TvxSkinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT: {
      // The destructor restores the old flag on every exit, including an exception, and a nested
      // paint keeps the outer value.
      struct Flag {
        bool& f;
        bool old;
        ~Flag() { f = old; }
      } flag{inPaint_, inPaint_};
      inPaint_ = true;
      TvxSkinControlCore<TCustomControl>::WndProc(m);
      return;
    }
    case WM_ERASEBKGND:
      // Result 1 reports the background as erased; the opaque paint covers the whole surface.
      m.Result = 1;
      return;
    case VXM_PARENTBACKGROUNDCHANGED:
      // A windowed control repaints only when it is transparent.
      RepaintIfTransparent();
      return;
    default: TvxSkinControlCore<TCustomControl>::WndProc(m);
  }
}

void TvxSkinControl::PaintToDC(HDC dc) {
  // A null DC is ignored.
  if (dc) PaintWindow(dc);
}

// ---- TvxGraphicSkinControl ------------------------------------------------------------

TvxGraphicSkinControl::TvxGraphicSkinControl(TComponent* owner) : TvxSkinControlCore<TGraphicControl>(owner) {}

// A graphic control has no window of its own, so this notice reaches it through Perform from its
// parent.
void TvxGraphicSkinControl::WndProc(TMessage& m) {
  if (m.Msg == VXM_PARENTBACKGROUNDCHANGED) {
    // What shows through a control that is not opaque has changed.
    if (!(controlStyle_ & csOpaque)) Invalidate();
    return;
  }
  TvxSkinControlCore<TGraphicControl>::WndProc(m);
}

// ---- TvxSkinCustomCore -----------------------------------------------------------------

template <class Base>
TvxSkinCustomCore<Base>::TvxSkinCustomCore(TComponent* owner) : Base(owner) {
  // The plain look's font until a skin font is used.
  defaultFont_.SetName("Tahoma");
  defaultFont_.SetHeight(13);
  defaultFont_.SetStyle({});
  // A subclass reacts first. The repaint happens only without a definition, because only the plain
  // look draws with this font.
  defaultFont_.OnChange = [this](TGraphicsObject*) {
    DefaultFontChanged();
    if (this->defIndex_ == -1) this->Invalidate();
  };
}

template <class Base>
void TvxSkinCustomCore<Base>::SetDefaultWidth(int v) {
  // A skinned control takes its size from the skin, so the width is applied only when there is no
  // definition, and only when it is positive.
  defaultWidth_ = v;
  this->ResolveSkinDef();
  if (this->defIndex_ == -1 && v > 0) this->SetWidth(v);
}

template <class Base>
void TvxSkinCustomCore<Base>::SetDefaultHeight(int v) {
  // The same rule as the default width.
  defaultHeight_ = v;
  this->ResolveSkinDef();
  if (this->defIndex_ == -1 && v > 0) this->SetHeight(v);
}

template <class Base>
void TvxSkinCustomCore<Base>::SetUseSkinFont(bool v) {
  useSkinFont_ = v;
  this->Invalidate();
}

template <class Base>
void TvxSkinCustomCore<Base>::ResolveSkinDef() {
  // After the base lookup, a found definition's geometry is copied in. A definition that is not a
  // custom-control definition gets the fixed mode without pictures.
  Base::ResolveSkinDef();
  if (this->defIndex_ == -1) return;
  const auto* d = dynamic_cast<const TvxDataSkinCustomControl*>(this->Definition());
  if (!d) {
    geo_.SetNotCustom();
    return;
  }
  geo_.CopyFrom(*d, *this->skinData_);
}

template <class Base>
void TvxSkinCustomCore<Base>::FitSizeToSkin(int& w, int& h) {
  // Without a definition, w, h and the New* values stay as they are.
  geo_.Fit(this->defIndex_ != -1, w, h);
}

template <class Base>
void TvxSkinCustomCore<Base>::RefreshGeometry() {
  // The New* values follow the current size, also after SkinDataName named
  // another definition since the last snap.
  if (this->defIndex_ == -1) return;
  // Works on copies: only the New* values are refreshed, and the control's size is not changed.
  int w = this->Width(), h = this->Height();
  FitSizeToSkin(w, h);
}

template <class Base>
void TvxSkinCustomCore<Base>::DrawSkinPart(TvxBitmap& bmp, const TvxBitmap* pic, const TRect& source) {
  // Only a TvxSkinCustomControl can paint by parts; any other control takes the whole-face path.
  bool byParts = false;
  if (auto* c = dynamic_cast<TvxSkinCustomControl*>(this)) byParts = c->PaintByParts();
  // The cache needs the skin's content serial, so it is used only with a loaded skin, and only for
  // whole faces.
  if (faces_ && !byParts && this->LoadedSkin())
    faces_->Draw(geo_, this->skinData_->ContentSerial(), bmp, pic, source);
  else
    geo_.Draw(bmp, pic, source, byParts);
}

template <class Base>
bool TvxSkinCustomCore<Base>::SkinPartCovers(const TvxBitmap* pic, const TRect& source) const {
  bool byParts = false;
  if (auto* c = dynamic_cast<const TvxSkinCustomControl*>(this)) byParts = c->PaintByParts();
  // Uses the control's current size, the size the next face will have.
  return faces_ && !byParts && this->LoadedSkin() &&
         faces_->Covers(geo_, this->skinData_->ContentSerial(), pic, source, this->Width(), this->Height());
}

template <class Base>
void TvxSkinCustomCore<Base>::SetKeepFaces(bool v) {
  // Setting it on again keeps the faces already cached; setting it off frees them.
  if (v && !faces_)
    faces_ = std::make_unique<TvxSkinFaceCache>();
  else if (!v)
    faces_.reset();
}

template <class Base>
TRect TvxSkinCustomCore<Base>::MapSkinRect(const TRect& r) const {
  // Uses the current width and height.
  return geo_.Map(r, this->width_, this->height_);
}

template <class Base>
void TvxSkinCustomCore<Base>::DrawDefaultImage(TvxBitmap& bmp) {
  // The plain look without a definition: button face over the whole bitmap.
  FillSolidRect(bmp.DC(), bmp.BoundsRect(), clBtnFace);
}

template <class Base>
void TvxSkinCustomCore<Base>::DrawSkinImage(TvxBitmap& bmp) {
  DrawSkinPart(bmp, geo_.SkinPicture, geo_.skinrect);
}

template <class Base>
void TvxSkinCustomCore<Base>::SetBounds(int left, int top, int width, int height) {
  // The definition is resolved first, so the snap below uses the current definition. Only a
  // skinned control whose size changes is snapped.
  this->ResolveSkinDef();
  const bool changed = (width != this->width_ || height != this->height_) && this->defIndex_ != -1;
  if (changed) FitSizeToSkin(width, height);
  // Inside a parent that adjusts its controls, the control is centred vertically in the parent's
  // area: top 10, height 30 and a control 20 high give 10 + 15 - 10 = 15.
  if (auto* adj = dynamic_cast<IvxControlAdjuster*>(this->parent_); adj && adj->AdjustControls()) {
    const TRect a = adj->AdjustArea();
    top = a.Top + a.Height() / 2 - height / 2;
  }
  // The old size is kept because the base may settle on another size than the one asked for; the
  // second flag reports what really changed.
  const int oldW = this->width_, oldH = this->height_;
  Base::SetBounds(left, top, width, height);
  // A control being destroyed skips the follow-up.
  if (this->HasState(csDestroying)) return;
  BoundsApplied(changed, oldW != this->width_ || oldH != this->height_);
}

template <class Base>
void TvxSkinCustomCore<Base>::BoundsApplied(bool changed, bool) {
  // The flag that says whether the size really changed is not used here.
  if (changed) this->Invalidate();
}

template <class Base>
void TvxSkinCustomCore<Base>::ChangeSkinData() {
  // Without a definition the default size (when positive) comes back. With one, the current size
  // is snapped to the skin.
  this->ResolveSkinDef();
  bool resized = false;
  if (this->defIndex_ == -1) {
    if (defaultWidth_ > 0) this->SetWidth(defaultWidth_);
    if (defaultHeight_ > 0) this->SetHeight(defaultHeight_);
  } else {
    int w = this->width_, h = this->height_;
    FitSizeToSkin(w, h);
    if (w != this->width_ || h != this->height_) {
      // SetBounds goes through BoundsApplied with a changed size, which repaints (and in
      // TvxSkinCustomControl also sets the region), so that work is not done twice below.
      this->SetBounds(this->left_, this->top_, w, h);
      resized = true;
    }
  }
  if (!resized || this->defIndex_ == -1) {
    ApplySkinRegion();
    this->Invalidate();
  }
}

// Instantiated for the windowed and the graphic base.
template class TvxSkinCustomCore<TvxSkinControl>;
template class TvxSkinCustomCore<TvxGraphicSkinControl>;

// ---- TvxSkinCustomControl ---------------------------------------------------------------

TvxSkinCustomControl::TvxSkinCustomControl(TComponent* owner) : TvxSkinCustomCore<TvxSkinControl>(owner) {}

TvxSkinCustomControl::~TvxSkinCustomControl() = default;

// Returns whether the press should go on. It goes on when the control cannot or need not take the
// focus. Otherwise it goes on only if SetFocus really gave the focus and the control was not freed
// on the way, since focus handlers elsewhere may refuse it or destroy the control.
bool TvxSkinCustomControl::FocusOnPress(bool canFocus) {
  if (!canFocus || Designing() || !HandleAllocated() || Focused()) return true;
  if (CanFocus()) SetFocus();
  return !HasState(csDestroying) && Focused();
}

void TvxSkinCustomControl::CreateHandle() {
  TvxSkinCustomCore<TvxSkinControl>::CreateHandle();
  // A window region belongs to one window handle, so a recreated handle gets the kept region
  // again.
  if (skinRegion_ && handle_) SetWindowRgn(handle_, *skinRegion_, false);
}

void TvxSkinCustomControl::ApplySkinRegion() {
  // Without a parent there is nothing to shape yet; the region follows later through
  // ChangeSkinData or BoundsApplied.
  if (!parent_) return;
  const TvxBitmap* mask = geo_.SkinMask;
  // Without a mask or a definition, any earlier region is dropped and the window becomes
  // rectangular again.
  if (!mask || defIndex_ == -1) {
    if (skinRegion_) {
      skinRegion_.reset();
      if (handle_) SetWindowRgn(handle_, std::nullopt, true);
    }
    return;
  }
  int w = width_, h = height_;
  // The snapped size and the New* points give the region the same geometry as the paint.
  FitSizeToSkin(w, h);
  const TvxSkinGeometry& g = geo_;
  std::optional<TRegion> rgn;
  switch (g.SizingMode) {
    case 0: {
      TRegion r;
      // The fixed mode uses the mask as it is, at the skin's size.
      CreateRegionFromMask(r, *mask);
      rgn = std::move(r);
      break;
    }
    case 1:
      CreateSkinRegion(rgn, g.lefttoppoint, g.righttoppoint, h, w, *mask, g.NewClRect, g.NewRBPoint, g.NewLBPoint,
                       g.NewRTPoint, g.NewLTPoint, g.clientrect, g.rightbottompoint, g.leftbottompoint);
      break;
    case 2: {
      // A horizontal three-slice: the bottom points are the top ones.
      const TPoint right{w + g.righttoppoint.X - g.SkinWidth(), g.righttoppoint.Y};
      CreateSkinRegion(rgn, g.lefttoppoint, g.righttoppoint, h, w, *mask, g.NewClRect, right, g.lefttoppoint, right,
                       g.lefttoppoint, g.clientrect, g.righttoppoint, g.lefttoppoint);
      break;
    }
    case 3: {
      // A vertical three-slice: the right points are the left ones.
      const TPoint bottom{g.leftbottompoint.X, h + g.leftbottompoint.Y - g.SkinHeight()};
      CreateSkinRegion(rgn, g.lefttoppoint, g.lefttoppoint, h, w, *mask, g.NewClRect, bottom, bottom, g.lefttoppoint,
                       g.lefttoppoint, g.clientrect, g.leftbottompoint, g.leftbottompoint);
      break;
    }
    default: break;
  }
  // A copy is kept for CreateHandle, and the original moves into the window.
  skinRegion_ = rgn;
  if (handle_) SetWindowRgn(handle_, std::move(rgn), true);
}

void TvxSkinCustomControl::BoundsApplied(bool changed, bool resized) {
  // BoundsApplied is called with changed set only for a skinned control whose size changed, so the
  // region follows the new slice positions.
  if (changed) {
    ApplySkinRegion();
    Invalidate();
  }
  // Transparent children show a background that was stretched anew.
  if (resized && defIndex_ != -1 && geo_.stretcheffect) NotifyChildrenBackground();
}

void TvxSkinCustomControl::NotifyChildrenBackground() {
  // The guard tells whether a child's handler freed this control.
  const TComponentCall call(this);
  // A child's handler may free or add controls: the list is read afresh.
  std::vector<TControl*> children(controls_.begin(), controls_.end());
  for (TControl* c : children) {
    // Stops when this control was freed during an earlier child's handler.
    if (!call.Alive()) return;
    // Skips a child that an earlier handler removed.
    if (std::find(controls_.begin(), controls_.end(), c) == controls_.end()) continue;
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      // Windowed children get the message synchronously and only when their handle exists; a
      // graphic child has no window and gets it through Perform.
      if (w->HandleAllocated()) SendMessage(w->Handle(), VXM_PARENTBACKGROUNDCHANGED, 0, 0);
    } else {
      c->Perform(VXM_PARENTBACKGROUNDCHANGED, 0, 0);
    }
  }
}

// Paints the border strips apart from the client area. This is done only for a nine-slice with a
// picture and painting by parts switched on; everything else takes the whole-face paint.
void TvxSkinCustomControl::Paint() {
  const int w = width_, h = height_;
  if (w < 1 || h < 1) return;
  ResolveSkinDef();
  RefreshGeometry();
  const TvxBitmap* pic = geo_.SkinPicture;
  if (defIndex_ == -1 || !paintByParts_ || geo_.SizingMode != 1 || !pic) {
    TvxSkinCustomCore<TvxSkinControl>::Paint();
    return;
  }
  const TvxSkinGeometry& g = geo_;
  try {
    TvxBitmap top, left, right, bottom;
    // The four border strips are built at the snapped size.
    CreateSkinBorderImages(g.lefttoppoint, g.righttoppoint, g.leftbottompoint, g.bottomstretch, g.rightstretch,
                           g.topstretch, g.leftstretch, h, w, g.skinrect, *pic, bottom, right, top, left, g.NewClRect,
                           g.NewRBPoint, g.NewLBPoint, g.NewRTPoint, g.NewLTPoint, g.clientrect, g.rightbottompoint);
    // The subclass decorates the top strip (a panel's caption).
    if (!top.Empty()) DrawSkinImage(top);
    TCanvas& c = Canvas();
    // The client piece is painted first, so the strips drawn after it lie on top at the edges.
    if (paintClientArea_) PaintClientPiece(c);
    top.Draw(c, 0, 0);
    // The side strips start below the top strip, and the right strip sits flush with the right
    // edge.
    left.Draw(c, 0, top.Height());
    right.Draw(c, w - right.Width(), top.Height());
    bottom.Draw(c, 0, h - bottom.Height());
  } catch (const Exception&) {
  }
}

// Cuts the skin's client area out of the picture: the client rect is relative to the skin rect. A
// skin rect at (200,40) with a client rect (5,5,95,15) gives the piece (205,45,295,55).
void TvxSkinCustomControl::PaintClientPiece(TCanvas& canvas) {
  const TvxSkinGeometry& g = geo_;
  const TRect piece{g.skinrect.Left + g.clientrect.Left, g.skinrect.Top + g.clientrect.Top,
                    g.skinrect.Left + g.clientrect.Right, g.skinrect.Top + g.clientrect.Bottom};
  // Filled into the moved client rect, tiled or stretched as the definition says.
  PaintSkinPiece(canvas.Handle(), g.NewClRect, g.SkinPicture, piece, g.stretcheffect, g.stretchtype);
}

// ---- TvxGraphicSkinCustomControl ------------------------------------------------------

TvxGraphicSkinCustomControl::TvxGraphicSkinCustomControl(TComponent* owner)
    : TvxSkinCustomCore<TvxGraphicSkinControl>(owner) {}

}  // namespace vx
