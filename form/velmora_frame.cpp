// TvxVelmora: frame geometry, frame painting (skinned and default), the
// window region, hit testing, track sizes and the client background.
#include <algorithm>
#include <vector>

#include "form/caption_objects.h"
#include "form/frame_coords.h"
#include "form/velmora.h"
#include "raster/effect_bmp.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxResStrData.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

// Restores a device context's state (clip included) when the scope ends.
class TSavedDC {
 public:
  // A null DC records level 0 and SaveDC reports failure as 0, so the destructor restores only a
  // level that SaveDC actually returned.
  explicit TSavedDC(HDC dc) : dc_(dc), level_(dc ? SaveDC(dc) : 0) {}
  ~TSavedDC() {
    if (dc_ && level_ > 0) RestoreDC(dc_, level_);
  }
  TSavedDC(const TSavedDC&) = delete;
  TSavedDC& operator=(const TSavedDC&) = delete;

 private:
  HDC dc_;
  int level_;
};

// The window DC of the form, or the DC handed in; released when obtained here.
class TFrameDC {
 public:
  // A handed-in DC is used as it is and wnd_ stays null, so it is never released here. Without a
  // handle, dc_ stays null and callers return before painting.
  TFrameDC(TCustomForm* form, HDC given, bool useGiven) {
    if (useGiven) {
      dc_ = given;
    } else if (form->HandleAllocated()) {
      wnd_ = form->Handle();
      dc_ = GetWindowDC(wnd_);
    }
  }
  ~TFrameDC() {
    if (wnd_ && dc_) ReleaseDC(wnd_, dc_);
  }
  TFrameDC(const TFrameDC&) = delete;
  TFrameDC& operator=(const TFrameDC&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND wnd_ = nullptr;
  HDC dc_ = nullptr;
};

// Only the low 24 colour bits count, so the top byte is ignored; PointInShape treats a black mask
// pixel as part of the window's shape.
bool IsBlack(uint32_t px) { return (px & 0x00FFFFFFu) == 0; }

// One 1-pixel ring: top and left in `tl`, bottom and right in `br`.
void DrawRing(HDC dc, const TRect& r, TColor tl, TColor br) {
  // Bottom and right are drawn last and take the corners. For r = {0,0,10,10}: the top row covers
  // x 0..8, the left column y 0..8, the bottom row y 9 with x 0..9, and the right column x 9 with
  // y 0..9.
  if (r.IsEmpty()) return;
  FillSolidRect(dc, {r.Left, r.Top, r.Right - 1, r.Top + 1}, tl);
  FillSolidRect(dc, {r.Left, r.Top, r.Left + 1, r.Bottom - 1}, tl);
  FillSolidRect(dc, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, br);
  FillSolidRect(dc, {r.Right - 1, r.Top, r.Right, r.Bottom}, br);
}

// The skin's frame points and rectangles within its main picture (see InPicture).
struct TPictureFrame {
  // Reads s.Picture's size, so it may only be built when a skin with a picture is active, as every
  // caller here checks with ActiveSkin first.
  explicit TPictureFrame(const TvxSkinData& s) {
    const int pw = s.Picture->Width(), ph = s.Picture->Height();
    lt = InPicture(s.lefttoppoint, pw, ph);
    rt = InPicture(s.righttoppoint, pw, ph);
    lb = InPicture(s.leftbottompoint, pw, ph);
    rb = InPicture(s.rightbottompoint, pw, ph);
    client = InPicture(s.clientrect, pw, ph);
    mask = InPicture(s.maskrectarea, pw, ph);
  }
  TPoint lt, rt, lb, rb;
  TRect client, mask;
};

// Appends the strip's runs shifted by dx,dy into frame coordinates; an empty strip adds nothing.
void AddMask(std::vector<TRect>& rects, const TvxBitmap& strip, int dx, int dy) {
  if (strip.Empty()) return;
  std::vector<TRect> runs = MaskRuns(strip, dx, dy);
  rects.insert(rects.end(), runs.begin(), runs.end());
}

}  // namespace

// ---- metrics ---------------------------------------------------------------------

int TvxVelmora::CaptionHeight() const {
  const TFormBorderStyle bs = form_->BorderStyle();
  // Tool windows get a caption 4 px lower; the caption button size below keeps 2 px less than the
  // caption in both cases.
  return (bs == bsToolWindow || bs == bsSizeToolWin) ? 15 : 19;
}

int TvxVelmora::CaptionButtonSize() const {
  const TFormBorderStyle bs = form_->BorderStyle();
  return (bs == bsToolWindow || bs == bsSizeToolWin) ? 13 : 17;
}

TSize TvxVelmora::SmallIconSize() const {
  // Falls back to the caption-button metrics when the small-icon metrics report zero.
  int w = GetSystemMetrics(SM_CXSMICON), h = GetSystemMetrics(SM_CYSMICON);
  if (w == 0 || h == 0) {
    w = GetSystemMetrics(SM_CXSIZE);
    h = GetSystemMetrics(SM_CYSIZE);
  }
  return {w, h};
}

namespace {
constexpr int kDefaultBorder = 3;  // the frame's width on each side without a skin
}  // namespace

TRect TvxVelmora::DefaultFrameMargins() const {
  // Margins are left, top, right, bottom. With a 19 px caption the top is 22, so a 200x150 frame
  // gets the client {3,22,197,147}.
  return {kDefaultBorder, CaptionHeight() + kDefaultBorder, kDefaultBorder, kDefaultBorder};
}

TRect TvxVelmora::DefaultClientRect() const {
  const TRect m = DefaultFrameMargins();
  return {m.Left, m.Top, frameWidth_ - m.Right, frameHeight_ - m.Bottom};
}

// Out-of-range indices clamp: -1 gives strip 0 and 7 gives strip 3. The order is top, bottom,
// left, right, as BuildWindowRegion fills them.
const TvxBitmap& TvxVelmora::MaskStrip(int i) const { return *maskStrips_[std::clamp(i, 0, 3)]; }

// ---- geometry --------------------------------------------------------------------

void TvxVelmora::CalcFrameGeometry() {
  // Geometry is derived from the frame size, so a size still unknown is fetched first.
  if (frameWidth_ == 0 || frameHeight_ == 0) RefreshFrameSize();
  TvxFrameGeometry g;
  if (!ActiveSkin()) {
    // The client below the caption strip, inside the plain border.
    const TRect c = g.FrameClientRect = DefaultClientRect();
    g.FrameCaptionRect = {c.Left, kDefaultBorder, c.Right, c.Top};
    g.FrameMaskRect = {0, 0, frameWidth_, frameHeight_};
    g.FrameLeftTop = {c.Left, kDefaultBorder};
    g.FrameRightTop = {c.Right, kDefaultBorder};
    g.FrameLeftBottom = {c.Left, c.Bottom};
    g.FrameRightBottom = {c.Right, c.Bottom};
    geom_ = g;
    return;
  }
  const TvxSkinData& s = *skinData_;
  const int pw = s.Picture->Width(), ph = s.Picture->Height();
  // dx,dy are how much the frame exceeds the picture, which can be negative. They are computed in
  // 64 bits so the difference itself cannot overflow. For a 300x200 picture in a 500x260 frame,
  // dx=200 and dy=60, so a right-top point at (280,10) lands at (480,10).
  const int64_t dx = int64_t(frameWidth_) - pw, dy = int64_t(frameHeight_) - ph;
  const TPictureFrame pf(s);
  g.FrameLeftTop = pf.lt;
  g.FrameRightTop = SatMoved(pf.rt, dx, 0);
  g.FrameLeftBottom = SatMoved(pf.lb, 0, dy);
  g.FrameRightBottom = SatMoved(pf.rb, dx, dy);
  // The client keeps its left and top and grows at the right and bottom with the frame.
  g.FrameClientRect = SatMoved(pf.client, 0, 0, dx, dy);
  // Only a caption the skin defines is widened by dx; an empty one stays where it was.
  g.FrameCaptionRect = SatMoved(s.captionrect, 0, 0, s.captionrect.IsEmpty() ? 0 : dx, 0);
  g.FrameButtonsRect = SatMoved(s.buttonsrect, 0, 0, 0, 0);
  // The buttons follow the edge of the picture's half they sit in. With pw=300, a Left of 200
  // moves by dx and a Left of 100 stays and is flagged as left-hand. A Left of exactly 150 is
  // neither moved nor flagged.
  if (!s.buttonsrect.IsEmpty()) {
    if (s.buttonsrect.Left > pw / 2) {
      g.FrameButtonsRect = SatMoved(s.buttonsrect, dx, 0, dx, 0);
    } else if (s.buttonsrect.Left < pw / 2) {
      g.ButtonsRectOnLeft = true;
    }
  }
  g.ButtonsOffset = SatCoord(s.buttonsoffset);
  g.ButtonsInLeft = s.buttonsinleft;
  // Each hit-test point moves with its own corner, just as the frame points do.
  g.HitLeftTop = SatMoved(s.hittestlefttoppoint, 0, 0);
  g.HitRightTop = SatMoved(s.hittestrighttoppoint, dx, 0);
  g.HitLeftBottom = SatMoved(s.hittestleftbottompoint, 0, dy);
  g.HitRightBottom = SatMoved(s.hittestrightbottompoint, dx, dy);
  g.FrameMaskRect = SatMoved(pf.mask, 0, 0, dx, dy);
  geom_ = g;
}

void TvxVelmora::UpdateFrame(bool arrangeObjects) {
  // Alive() is checked after each step that can run outside code, because that code may free this
  // component.
  const TComponentCall call(this);
  if (!call.Alive() || Designing() || !skinData_ || skinData_->Empty) return;
  // Geometry and object layout need the skinnable state. The region is built in either case:
  // BuildWindowRegion drops the region itself when the form isn't skinnable.
  if (skinnable_) {
    CalcFrameGeometry();
    if (arrangeObjects) objects_->ArrangeObjects();
  }
  BuildWindowRegion(arrangeObjects);
  if (!call.Alive()) return;
  // The frame is invalidated here only when no window region was set.
  if (!windowRegion_ && skinnable_ && HasBorder()) InvalidateFrame();
  if (!call.Alive()) return;
  // A stretched background depends on the client's size, so the form and each child are told to
  // repaint it.
  if (skinInUse_ && skinData_ && skinData_->stretcheffect && form_->HandleAllocated()) {
    form_->Invalidate();
    // Windowless children (transparent labels) hear it too; the list is read
    // afresh after each message, which may free or add controls.
    for (int i = 0; i < form_->ControlCount(); ++i) {
      TControl* c = form_->Controls(i);
      if (auto* w = dynamic_cast<TWinControl*>(c)) {
        if (w->HandleAllocated()) SendMessage(w->Handle(), VXM_PARENTBACKGROUNDCHANGED, 0, 0);
      } else {
        c->Perform(VXM_PARENTBACKGROUNDCHANGED, 0, 0);
      }
      // ControlCount is read again on each pass, so controls freed or added by a handler are seen.
      if (!call.Alive() || !form_) return;  // a child's handler freed the component or the form
    }
  }
}

// ---- skinned frame ---------------------------------------------------------------

void TvxVelmora::PaintSkinFrame(HDC dc, bool useGivenDC) {
  // Objects that a paint handler takes out of the list stay valid until the
  // paint is over.
  const TvxObjectCall call(*objects_);
  // TvxObjectCall keeps removed objects valid during the paint. Nothing is painted without an
  // active skin.
  if (call.Gone() || !ActiveSkin()) return;
  if (frameWidth_ == 0 || frameHeight_ == 0) RefreshFrameSize();
  // A frame smaller than the minimum track size is not painted.
  if (frameWidth_ < GetMinWidth() || frameHeight_ < GetMinHeight()) return;
  CalcFrameGeometry();
  objects_->ArrangeObjects();

  const TvxSkinData& s = *skinData_;
  const bool active = IsFormActive();
  // The inactive picture is used only when the form is inactive and the skin has one. Otherwise
  // the active picture is used, and the inactive effect below may then alter it.
  const TvxBitmap& source = (active || s.InactivePicture->Empty()) ? *s.Picture : *s.InactivePicture;
  const TvxFrameGeometry& g = geom_;
  TvxBitmap top, bottom, left, right;
  const TPictureFrame pf(s);
  // Builds the four border strips at the frame's size from the chosen picture. The outputs are
  // passed in the order bottom, right, top, left.
  CreateSkinBorderImages(pf.lt, pf.rt, pf.lb, s.bottomstretch, s.rightstretch,
                         s.topstretch, s.leftstretch, frameHeight_, frameWidth_, source.BoundsRect(), source, bottom,
                         right, top, left, g.FrameClientRect, g.FrameRightBottom, g.FrameLeftBottom,
                         g.FrameRightTop, g.FrameLeftTop, pf.client, pf.rb);

  // Objects live in the top and bottom bands; those below the client's top
  // edge are painted into the bottom strip, moved up by its offset.
  const int clientBottom = g.FrameClientRect.Bottom;
  // Example: with the client's bottom at 400, an object at top 405 is painted at y 5 in the bottom
  // strip.
  for (int i = 0; i < objects_->Count(); ++i) {
    TvxActiveSkinObject* o = objects_->Object(i);
    if (!o || !o->Visible) continue;
    if (o->ObjectRect.Bottom > g.FrameClientRect.Top) {
      if (bottom.Empty()) continue;
      // The rectangle is restored afterwards, so hit testing and layout keep seeing frame
      // coordinates.
      const TRect saved = o->ObjectRect;
      o->ObjectRect = SatMoved(saved, 0, -int64_t(clientBottom), 0, -int64_t(clientBottom));
      o->Paint(bottom.Canvas(), false);
      o->ObjectRect = saved;
    } else if (!top.Empty()) {
      o->Paint(top.Canvas(), false);
    }
    if (call.Gone()) return;  // a paint handler freed the component
  }

  TFrameDC target(form_.get(), dc, useGivenDC);
  if (!target.dc()) return;
  // Only paints on the form's own window DC are counted.
  if (!useGivenDC) ++frameWork_.FramePaints;
  // Declared after target, so it is destroyed first. The clip exclusion is undone before the
  // window DC is released.
  TSavedDC saved(target.dc());
  if (!g.FrameClientRect.IsEmpty())
    ExcludeClipRect(target.dc(), g.FrameClientRect.Left, g.FrameClientRect.Top, g.FrameClientRect.Right,
                    g.FrameClientRect.Bottom);
  // The left and right strips start below the top strip.
  const int topH = top.Height();
  struct Placed {
    TvxBitmap* bmp;
    int x, y;
  };
  // The right and bottom strips hug the far edges. In a 500x400 frame, an 8 px right strip is
  // drawn at x 492.
  const Placed strips[4] = {{&top, 0, 0},
                            {&left, 0, topH},
                            {&right, frameWidth_ - right.Width(), topH},
                            {&bottom, 0, frameHeight_ - bottom.Height()}};
  // The effect is applied to a fresh copy of each strip on every paint. An inactiveeffect value
  // not listed in the switch draws the copy unchanged.
  const bool effect = !active && s.autorenderinginactiveimage;
  for (const Placed& p : strips) {
    if (p.bmp->Empty()) continue;
    if (effect) {
      TvxEffectBmp e(*p.bmp);
      switch (s.inactiveeffect) {
        case vxieBrightness: e.Brightness(0.5); break;
        case vxieDarkness: e.Darkness(0.3); break;
        case vxieGrayScale: e.GrayScale(); break;
        case vxieNoise: e.AddNoise(50); break;
        case vxieSplitBlur: e.SplitBlur(1); break;
        case vxieInvert: e.Invert(); break;
      }
      e.Draw(target.dc(), p.x, p.y);
    } else {
      BitBlt(target.dc(), p.x, p.y, p.bmp->Width(), p.bmp->Height(), p.bmp->DC(), 0, 0, SRCCOPY);
    }
  }
}

// ---- default frame ---------------------------------------------------------------

void TvxVelmora::PaintDefaultFrame(HDC dc, bool useGivenDC) {
  const TvxObjectCall call(*objects_);
  if (call.Gone()) return;
  if (frameWidth_ == 0 || frameHeight_ == 0) RefreshFrameSize();
  CalcFrameGeometry();
  const int ch = CaptionHeight();
  // Default objects are created only when the list is empty and no skin is in use, and the caption
  // area is then laid out again.
  TRect cap = objects_->LayoutDefaultObjects();
  if (objects_->Empty() && !skinInUse_) {
    objects_->CreateDefaultObjects();
    cap = objects_->LayoutDefaultObjects();
  }
  const bool active = IsFormActive();

  TvxBitmap bmp;
  // The bitmap spans the frame minus the 3 px border on each side and is blitted at (3,3). A 400
  // px frame gives 394.
  const int bw = frameWidth_ - 6;
  if (bw > 0 && ch > 0) {
    bmp.SetSize(bw, ch);
    TCanvas& c = bmp.Canvas();
    c.Brush().SetColor(clBtnFace);
    c.FillRect(bmp.BoundsRect());
    // Grip lines, stopped around the text below.
    if (ch - 4 > 1) {
      // cap is in frame coordinates, and subtracting 3 turns it into bitmap coordinates. With
      // ch=19, the lines fill rows 2..15, alternating highlight and shadow.
      const int x0 = (cap.Left - 3) + 2, x1 = (cap.Right - 3) - 3;
      for (int i = 0; i < ch - 5; ++i) {
        c.Pen().SetColor(i % 2 == 0 ? clBtnHighlight : clBtnShadow);
        c.MoveTo(x0, 2 + i);
        c.LineTo(x1, 2 + i);
      }
    }
    c.Font().Assign(active ? defCaptionFont_ : defInActiveCaptionFont_);
    // The caption font takes the charset of the skin's resource strings when there are any.
    if (skinData_ && skinData_->ResourceStrData()) c.Font().SetCharset(skinData_->ResourceStrData()->CharSet());
    std::string text = form_->Caption();
    // An MDI frame with a maximized child shows "Caption - [Child]".
    if (IsMDIForm()) {
      TCustomForm* child = form_->ActiveMDIChild();
      if (child && child->WindowState() == wsMaximized) text += " - [" + child->Caption() + "]";
    }
    const TRect area{cap.Left - 3, 0, cap.Right - 3, ch};
    if (auto ev = OnCaptionPaint) {  // a copy: the handler may replace itself
      ev(c, area, active);
      if (call.Gone()) return;
    } else if (!text.empty()) {
      CorrectTextByWidth(c, text, area.Width());
      const TSize ext = c.TextExtent(text);
      // Centres the text, allowing 5 px extra. For an area with Left 20 and width 200 and a text
      // 60 wide: x = 20 + 100 - 32 = 88.
      const int x = area.Left + area.Width() / 2 - (ext.cx + 5) / 2;
      const int y = ch / 2 - ext.cy / 2;
      c.Brush().SetColor(clBtnFace);
      // Clears a 2 px margin around the text in the face colour, which is where the grip lines
      // stop.
      c.FillRect(TRect{x, y, x + ext.cx, y + ext.cy}.Inflate(2, 2));
      c.Brush().SetStyle(bsClear);
      c.TextOut(x, y, text);
    }
    for (int i = 0; i < objects_->Count(); ++i) {
      TvxActiveSkinObject* o = objects_->Object(i);
      if (!o || !o->Visible) continue;
      const TRect saved = o->ObjectRect;
      // Object rectangles are in frame coordinates and are moved by (-3,-3) into the bitmap.
      o->ObjectRect = saved.Offset(-3, -3);
      o->Paint(c, false);
      o->ObjectRect = saved;
    }
  }

  TFrameDC target(form_.get(), dc, useGivenDC);
  if (!target.dc()) return;
  if (!useGivenDC) ++frameWork_.FramePaints;
  TSavedDC saved(target.dc());
  const TRect client = DefaultClientRect();
  // Excluding the client keeps the frame paint off it; the saved DC restores the clip.
  if (!client.IsEmpty()) ExcludeClipRect(target.dc(), client.Left, client.Top, client.Right, client.Bottom);
  if (!bmp.Empty()) BitBlt(target.dc(), 3, 3, bmp.Width(), bmp.Height(), bmp.DC(), 0, 0, SRCCOPY);
  const TRect outer{0, 0, frameWidth_, frameHeight_};
  // Three 1 px rings fill the 3 px default border: light and dark shadow outermost, then highlight
  // and shadow, then flat face.
  DrawRing(target.dc(), outer, cl3DLight, cl3DDkShadow);
  DrawRing(target.dc(), outer.Inflate(-1, -1), clBtnHighlight, clBtnShadow);
  DrawRing(target.dc(), outer.Inflate(-2, -2), clBtnFace, clBtnFace);
}

// ---- region ----------------------------------------------------------------------

void TvxVelmora::SetRegion(std::optional<TRegion> rgn) {
  // Regions are values: the window keeps its own copy, ours is only a record.
  if (rgn) ++frameWork_.RegionBuilds;
  // Forgetting the source also keeps RegionUpToDate from reporting a cleared region as current.
  if (!rgn) regionSource_.reset();
  windowRegion_ = rgn;
  // Records the window that got the region, or null when no handle exists yet.
  regionWnd_ = nullptr;
  if (form_->HandleAllocated()) {
    regionWnd_ = form_->Handle();
    SetWindowRgn(regionWnd_, std::move(rgn), true);
  }
}

// True means the caller may skip building. If the handle was recreated, the recorded region is
// first applied to the new window.
bool TvxVelmora::RegionUpToDate(const TRegionSource& source) {
  if (!windowRegion_ || regionSource_ != source) return false;
  if (form_->HandleAllocated() && regionWnd_ != form_->Handle()) {
    regionWnd_ = form_->Handle();
    SetWindowRgn(regionWnd_, windowRegion_, true);
  }
  return true;
}

void TvxVelmora::BuildWindowRegion(bool stretch) {
  // While NudgeSize defers, the request is only noted; NudgeSize builds once when it is done.
  if (regionDeferred_) {
    regionWanted_ = true;
    return;
  }
  if (frameWidth_ == 0 || frameHeight_ == 0) RefreshFrameSize();
  const TRect whole{0, 0, frameWidth_, frameHeight_};
  // A form that isn't skinnable or has no border has no region; one is cleared only if set.
  if (!skinnable_ || !HasBorder()) {
    if (windowRegion_) SetRegion(std::nullopt);
    return;
  }
  // Resizes, style changes and window state changes that leave the size as
  // it was (and the same skin) keep the region built for it.
  TRegionSource source{frameWidth_, frameHeight_, 0};
  if (!ActiveSkin()) {
    if (RegionUpToDate(source)) return;
    // Strips left from an earlier skin are dropped before the plain rectangle is used.
    for (auto& s : maskStrips_) s->Clear();
    SetRegion(TRegion(whole));
    regionSource_ = source;
    return;
  }
  const TvxSkinData& s = *skinData_;
  // An empty mask, or a maximized MDI child, gives the whole rectangle.
  if (s.MaskPicture->Empty() || IsMaximizedMDIChild()) {
    if (RegionUpToDate(source)) return;
    SetRegion(TRegion(whole));
    regionSource_ = source;
    return;
  }
  source.kind = stretch ? 1 : 2;
  if (RegionUpToDate(source)) return;
  CalcFrameGeometry();
  const TvxFrameGeometry& g = geom_;
  std::vector<TRect> rects;
  // The stretched mask is the mask rectangle plus each strip's runs placed around it. Top goes at
  // the origin, bottom at the rectangle's bottom, left at (0, top), and right at (right, top).
  if (stretch) {
    TvxBitmap& top = *maskStrips_[0];
    TvxBitmap& bottom = *maskStrips_[1];
    TvxBitmap& left = *maskStrips_[2];
    TvxBitmap& right = *maskStrips_[3];
    const TPictureFrame pf(s);
    CreateSkinMaskStrips(pf.lt, pf.rt, pf.lb, frameHeight_, frameWidth_, bottom, right,
                         left, top, *s.MaskPicture, g.FrameMaskRect, g.FrameRightBottom, g.FrameLeftBottom,
                         g.FrameRightTop, g.FrameLeftTop, pf.mask, pf.rb);
    if (!g.FrameMaskRect.IsEmpty()) rects.push_back(g.FrameMaskRect);
    AddMask(rects, top, 0, 0);
    AddMask(rects, bottom, 0, g.FrameMaskRect.Bottom);
    AddMask(rects, left, 0, g.FrameMaskRect.Top);
    AddMask(rects, right, g.FrameMaskRect.Right, g.FrameMaskRect.Top);
  } else {
    // Without stretching, the mask picture is taken at its own size from the origin.
    rects = MaskRuns(*s.MaskPicture, 0, 0);
  }
  // A mask that gives nothing leaves the previous region in place (the
  // strips are those of this size now).
  if (rects.empty()) {
    // The source is reset so the next call tries again instead of counting as up to date.
    regionSource_.reset();
    return;
  }
  SetRegion(TRegion::FromRects(rects));
  regionSource_ = source;
}

// Inside the mask rectangle is always in the shape. Elsewhere the point is moved into the strip of
// its band. With mask {8,30,492,390}, p=(495,100) reads the right strip at (3,70).
bool TvxVelmora::PointInShape(TPoint p) const {
  const TRect& mr = geom_.FrameMaskRect;
  if (mr.Contains(p)) return true;
  const TvxBitmap* strip = nullptr;
  int x = p.X, y = p.Y;
  if (p.Y < mr.Top) {
    strip = maskStrips_[0].get();
  } else if (p.Y < mr.Bottom) {
    y = p.Y - mr.Top;
    if (p.X > mr.Left) {
      strip = maskStrips_[3].get();
      x = p.X - mr.Right;
    } else {
      strip = maskStrips_[2].get();
    }
  } else {
    strip = maskStrips_[1].get();
    y = p.Y - mr.Bottom;
  }
  // Points beyond the strip are outside the shape, never read.
  if (!strip || x < 0 || y < 0 || x >= strip->Width() || y >= strip->Height()) return false;
  // Uses the strips of the last stretched region build.
  return IsBlack(strip->Pixel(x, y));
}

// ---- hit testing -----------------------------------------------------------------

bool TvxVelmora::CaptionHitTest(TPoint p) {
  // A shown button laid over the caption's rectangle (a skin's caption made
  // for fewer buttons than the form shows) is no caption.
  for (int i = 0; i < objects_->Count(); ++i) {
    TvxActiveSkinObject* o = objects_->Object(i);
    if (o && !o->IsCaption() && o->Visible && o->ObjectRect.Contains(p)) return false;
  }
  for (int i = 0; i < objects_->Count(); ++i) {
    TvxActiveSkinObject* o = objects_->Object(i);
    if (!o || !o->IsCaption()) continue;
    TRect r = o->ObjectRect;
    // The quick buttons' row, up to its last painted pixel, is not the caption.
    auto* cap = dynamic_cast<TvxSkinCaptionObject*>(o);
    // The caption starts after the quick-button row, so that row never moves the window.
    if (cap != nullptr && cap->QuickButtonsShown()) r.Left = std::max(r.Left, cap->QuickRowRight());
    if (r.Contains(p)) return true;
  }
  return false;
}

int TvxVelmora::SkinHitTest(TPoint p) {
  const TvxFrameGeometry& g = geom_;
  // A rolled-up or minimized form offers no sizing, only the caption and its objects.
  if (RolledUp() || IsMinimized()) return CaptionHitTest(p) ? HTCAPTION : HTOBJECT;
  const bool onCaption = CaptionHitTest(p);
  // A hovered object outside the caption and client wins, except during a move or size loop.
  if (objects_->HotIndex() >= 0 && !onCaption && !g.FrameClientRect.Contains(p) && !inMoveSizeLoop_)
    return HTOBJECT;
  if (!IsMaximized() && Resizable()) {
    // The point is near an edge if a probe b px away in any direction leaves the window or, with a
    // mask, the shape. Points inside the mask rectangle never count. With b=4 in a 500 px frame,
    // x=497 probes 501 and so is near the edge.
    const int b = SatCoord(skinData_->borderwidth);
    const TPoint probes[4] = {{p.X - b, p.Y}, {p.X, p.Y - b}, {p.X + b, p.Y}, {p.X, p.Y + b}};
    bool nearEdge = false;
    if (skinData_->MaskPicture->Empty()) {
      const TRect whole{0, 0, frameWidth_, frameHeight_};
      for (const TPoint& q : probes) nearEdge = nearEdge || !whole.Contains(q);
    } else if (!g.FrameMaskRect.Contains(p)) {
      for (const TPoint& q : probes) nearEdge = nearEdge || !PointInShape(q);
    }
    if (!nearEdge) {
      if (g.FrameClientRect.Contains(p)) return HTCLIENT;
      return onCaption ? HTCAPTION : HTOBJECT;
    }
    // Corners are tested against the hit points first. Then come the edge bands between them,
    // running from the frame edge to the client.
    if (p.X <= g.HitLeftTop.X && p.Y <= g.HitLeftTop.Y) return HTTOPLEFT;
    if (p.X >= g.HitRightTop.X && p.Y <= g.HitRightTop.Y) return HTTOPRIGHT;
    if (p.X <= g.HitLeftBottom.X && p.Y >= g.HitLeftBottom.Y) return HTBOTTOMLEFT;
    if (p.X >= g.HitRightBottom.X && p.Y >= g.HitRightBottom.Y) return HTBOTTOMRIGHT;
    if (TRect{g.HitLeftTop.X, 0, g.HitRightTop.X, g.FrameClientRect.Top}.Contains(p)) return HTTOP;
    if (TRect{g.HitLeftBottom.X, g.FrameClientRect.Bottom, g.HitRightBottom.X, frameHeight_}.Contains(p))
      return HTBOTTOM;
    if (TRect{0, g.HitLeftTop.Y, g.FrameClientRect.Left, g.HitLeftBottom.Y}.Contains(p)) return HTLEFT;
    if (TRect{g.FrameClientRect.Right, g.HitRightTop.Y, frameWidth_, g.HitRightBottom.Y}.Contains(p))
      return HTRIGHT;
  }
  // Reached when sizing is off, or when a point near the edge falls in no corner or band.
  if (g.FrameClientRect.Contains(p)) return HTCLIENT;
  return onCaption ? HTCAPTION : HTOBJECT;
}

int TvxVelmora::DefaultHitTest(TPoint p) {
  const int w = frameWidth_, h = frameHeight_;
  const TRect client = DefaultClientRect();
  // Sizing is offered only for a restored, unrolled, resizable form.
  if (!IsMinimized() && !IsMaximized() && !RolledUp() && Resizable()) {
    // The client area answers first, so a hovered caption button never
    // swallows clicks on the client.
    if (client.Contains(p)) return HTCLIENT;
    if (objects_->HotIndex() >= 0) return HTOBJECT;
    // Border bands are 3 px (0..2 and w-2..w), with corners before sides. For w=400, that means x
    // >= 398.
    if (p.X <= 2 && p.Y <= 2) return HTTOPLEFT;
    if (p.X >= w - 2 && p.Y <= 2) return HTTOPRIGHT;
    if (p.X <= 2 && p.Y >= h - 2) return HTBOTTOMLEFT;
    if (p.X >= w - 2 && p.Y >= h - 2) return HTBOTTOMRIGHT;
    if (p.X <= 2) return HTLEFT;
    if (p.Y <= 2) return HTTOP;
    if (p.X >= w - 2) return HTRIGHT;
    if (p.Y >= h - 2) return HTBOTTOM;
  }
  // The caption area is the one LayoutDefaultObjects returns.
  if (objects_->LayoutDefaultObjects().Contains(p)) return HTCAPTION;
  return client.Contains(p) ? HTCLIENT : HTOBJECT;
}

// ---- track sizes -----------------------------------------------------------------

int TvxVelmora::GetMinWidth() { return std::min(MinTrackWidth(), GetMaxWidth()); }

// Taking the minimum keeps the minimum track size from exceeding the maximum.
int TvxVelmora::GetMinHeight() { return std::min(MinTrackHeight(), GetMaxHeight()); }

int TvxVelmora::MinTrackWidth() {
  // Without a skin, the minimum is minWidth_ or, when that is unset, 120.
  if (!ActiveSkin()) return minWidth_ > 0 ? minWidth_ : 120;
  const int pw = skinData_->Picture->Width();
  const bool minimized = IsMinimized();
  // Example with minWidth_ 200 and picture width 300: formminwidth 0 gives 300, and formminwidth
  // 250 gives 250. A minimized form takes formminwidth even below minWidth_.
  if (pw < minWidth_ && !minimized) return minWidth_;
  const int fmw = skinData_->formminwidth;
  if (fmw > 0) return (fmw >= minWidth_ || minimized) ? fmw : minWidth_;
  return pw;
}

int TvxVelmora::MinTrackHeight() {
  // Rolled-up or minimized forms ignore minHeight_.
  const bool relaxed = RolledUp() || IsMinimized();
  if (!ActiveSkin()) {
    // Caption plus the two 3 px borders: 19 + 6 = 25.
    const int v = CaptionHeight() + 6;
    return (v >= minHeight_ || relaxed) ? v : minHeight_;
  }
  const TvxSkinData& s = *skinData_;
  // The skin's non-client height: the picture's height less the client's.
  const int frame = s.Picture->Height() - s.clientrect.Height();
  // In full-border mode the minimum is 10 unless minHeight_ is larger and the form is neither
  // rolled up nor minimized.
  if (FullBorderMode()) return (frame >= minHeight_ || relaxed) ? 10 : minHeight_;
  // Rolled up, the window is the caption and the bottom border alone: a
  // formminheight taller than that would leave rows of the client area (and
  // the bars aligned to its bottom) showing under the caption.
  if (RolledUp() && !IsMinimized()) return frame;
  // formminheight applies when nonzero, and otherwise the skin's frame height.
  const int v = s.formminheight != 0 ? s.formminheight : frame;
  return (v >= minHeight_ || relaxed) ? v : minHeight_;
}

TSize TvxVelmora::MonitorAreaSize() const {
  // Uses the window's monitor when there is a handle, and otherwise the monitor nearest the form's
  // bounds.
  HMONITOR mon = form_->HandleAllocated() ? MonitorFromWindow(form_->Handle(), MONITOR_DEFAULTTONEAREST)
                                          : MonitorFromRect(form_->BoundsRect(), MONITOR_DEFAULTTONEAREST);
  MONITORINFO mi;
  // If the monitor info can't be read, the screen size is used.
  if (!GetMonitorInfo(mon, &mi)) return GetScreenSize();
  // maximizeOnFullScreen_ picks the whole monitor; otherwise the work area, which leaves out
  // taskbars.
  const TRect& r = maximizeOnFullScreen_ ? mi.rcMonitor : mi.rcWork;
  return {r.Width(), r.Height()};
}

// Zero means no explicit maximum, so the monitor's size is used.
int TvxVelmora::GetMaxWidth() { return maxWidth_ != 0 ? maxWidth_ : MonitorAreaSize().cx; }

int TvxVelmora::GetMaxHeight() { return maxHeight_ != 0 ? maxHeight_ : MonitorAreaSize().cy; }

void TvxVelmora::NudgeSize() {
  const int w = form_->Width();
  // The width changes and comes back. f=1 grows first when shrinking would go below the minimum:
  // with w=300 and minimum 300 the steps are 301 then 300. With w=400 and minimum 300 they are 399
  // then 400.
  const int f = (w - 1 < GetMinWidth()) ? 1 : 0;
  // Both steps run even when a handler of the first frees the component: the
  // form gets its width back. The region waits for the width the form ends
  // with (most often the one it had).
  const TComponentCall call(this);
  TCustomForm* form = form_.get();
  // Only the outermost call lifts the deferral and builds. Nested calls leave it to that outer
  // call.
  const bool outer = !regionDeferred_;
  regionDeferred_ = true;
  form->SetWidth(w + 2 * f - 1);
  form->SetWidth(form->Width() - 2 * f + 1);
  if (!outer || !call.Alive()) return;
  regionDeferred_ = false;
  // The region is built only if a build was asked for while deferred.
  if (!regionWanted_) return;
  regionWanted_ = false;
  RefreshFrameSize();
  BuildWindowRegion(true);
}

// ---- client background -----------------------------------------------------------

void TvxVelmora::PaintClientBackground(HDC dc) {
  // Nothing is painted without a DC.
  if (!dc) return;
  const TRect cr = form_->ClientRect();
  const int cw = cr.Width(), chh = cr.Height();
  // The logo is centred and clamped to 0 when larger than the client. A 100x50 logo in 400x300
  // goes at (150,125).
  auto drawLogo = [&] {
    if (logo_->Empty()) return;
    logo_->SetTransparent(logoTransparent_);
    logo_->Draw(dc, std::max(0, (cw - logo_->Width()) / 2), std::max(0, (chh - logo_->Height()) / 2));
  };
  if (!ActiveSkin()) {
    FillSolidRect(dc, cr, clBtnFace);
    drawLogo();
    return;
  }
  const TvxSkinData& s = *skinData_;
  const TvxBitmap* tile = nullptr;
  TRect src;
  // Index -1 tiles the main picture's client rectangle, or paints face colour if the skin has
  // none. A valid index tiles that whole picture. Any other index leaves tile null, which paints
  // the plain colour.
  if (s.bgpictureindex == -1) {
    if (s.clientrect.IsEmpty()) {
      FillSolidRect(dc, cr, clBtnFace);
      return;
    }
    tile = s.Picture.get();
    src = s.clientrect;
  } else if (s.bgpictureindex >= 0 && size_t(s.bgpictureindex) < s.ActivePictures.size() &&
             s.ActivePictures[size_t(s.bgpictureindex)]) {
    tile = s.ActivePictures[size_t(s.bgpictureindex)].get();
    src = tile->BoundsRect();
  }
  // The strips of the one-way stretches span the frame's size.
  PaintBackgroundTile(dc, cw, chh, frameWidth_, frameHeight_, tile, src, s.stretcheffect, s.stretchtype, clBtnFace);
  drawLogo();
}

// Tiles (or stretches) src of tile over cw x ch; a tile the picture cannot
// give (no picture, a rectangle outside it) paints the plain colour.
void TvxVelmora::PaintBackgroundTile(HDC dc, int cw, int chh, int stripW, int stripH, const TvxBitmap* tile, TRect src,
                                     bool stretch, int stretchType, TColor plain) {
  // A null tile intersects to an empty rectangle, so both cases paint the plain colour.
  src = IntersectRect(src, tile ? tile->BoundsRect() : TRect{});
  if (!tile || src.IsEmpty()) {
    FillSolidRect(dc, TRect{0, 0, cw, chh}, plain);
    return;
  }
  const int w = src.Width(), h = src.Height();
  if (cw <= 0 || chh <= 0) return;
  if (!stretch) {
    // The <= covers a partial last tile. With cw 250 and w 100, columns 0, 1 and 2 are drawn.
    for (int col = 0; col <= cw / w; ++col)
      for (int row = 0; row <= chh / h; ++row) BitBlt(dc, col * w, row * h, w, h, tile->DC(), src.Left, src.Top, SRCCOPY);
  } else if (stretchType == vxstFull) {
    StretchBlt(dc, 0, 0, cw, chh, tile->DC(), src.Left, src.Top, w, h, SRCCOPY);
  } else if (stretchType == vxstVert) {
    // Vertical type: src is stretched to stripW wide and the strip is repeated down stripH. The
    // other branch stretches it to stripH tall and repeats it across stripW.
    TvxBitmap strip(stripW, h);
    StretchBlt(strip.DC(), 0, 0, stripW, h, tile->DC(), src.Left, src.Top, w, h, SRCCOPY);
    for (int i = 0; i <= stripH / h; ++i) BitBlt(dc, 0, i * h, stripW, h, strip.DC(), 0, 0, SRCCOPY);
  } else {
    TvxBitmap strip(w, stripH);
    StretchBlt(strip.DC(), 0, 0, w, stripH, tile->DC(), src.Left, src.Top, w, h, SRCCOPY);
    for (int i = 0; i <= stripW / w; ++i) BitBlt(dc, i * w, 0, w, stripH, strip.DC(), 0, 0, SRCCOPY);
  }
}

}  // namespace vx
