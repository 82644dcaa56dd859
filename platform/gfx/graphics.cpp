/*
 * Implements bitmap and icon graphics over device contexts. A TBitmap owns a surface and a memory
 * context kept selected on it; its canvas draws through that context, so each step that replaces
 * the surface reselects it. Draw picks one blit: TransparentBlt for transparent bitmaps,
 * AlphaBlend for 32-bit bitmaps with alpha, otherwise StretchBlt with the canvas copy mode.
 * Straight-alpha pixels are premultiplied into a temporary PremulCopy before blending. A TIcon
 * holds either straight-alpha pixels or colour pixels with a per-pixel AND mask, and DrawIconEx
 * blends the first kind and applies AND then XOR for the second.
 */
#include "platform/gfx/graphics.h"

#include <algorithm>
#include <cstring>

#include "platform/codecs/bmp.h"
#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "platform/gfx/pixel_core.h"

namespace vx {

namespace {
// A premultiplied 32-bit copy of straight-alpha pixels, with its context.
struct PremulCopy {
  TSurfacePtr s;
  TDCPtr dc;
  PremulCopy(int w, int h, const uint32_t* px, size_t stride) : s(TSurface::Create(w, h, TPixelFormat::pf32bit)) {
    // Each source row starts stride pixels after the previous one; only w pixels of it are read.
    for (int y = 0; y < h; ++y) pixel::PremultiplyRow(s->Row32(y), px + size_t(y) * stride, size_t(w));
    // The context is made after the surface is filled, so it is selected on the finished copy.
    dc = CreateMemoryDC(s);
  }
};

// With the default constant alpha of 255, div255(s * 255) is s, so AlphaBlend's rule reduces to d
// = min(255, s + div255(d * (255 - alpha(s)))).
BLENDFUNCTION PremulBlend() {
  BLENDFUNCTION bf;
  bf.AlphaFormat = AC_SRC_ALPHA;
  return bf;
}
}  // namespace

void TGraphic::SetTransparent(bool t) {
  if (t == transparent_) return;
  transparent_ = t;
  Changed();
}

void TGraphic::LoadFromFile(const std::string& fileName) {
  TFileStream f(fileName, fmOpenRead);
  LoadFromStream(f);
}

void TGraphic::SaveToFile(const std::string& fileName) {
  TFileStream f(fileName, fmCreate);
  SaveToStream(f);
}

// ---------------------------------------------------------------------------
// TBitmap

TBitmap::TBitmap() : surface_(TSurface::Create(0, 0, TPixelFormat::pf32bit)), dc_(CreateMemoryDC(surface_)) {
  // The canvas keeps the raw context pointer; dc_ lives as long as the bitmap and only has
  // surfaces swapped into it.
  canvas_ = std::make_unique<TCanvas>(dc_.get());
}

TBitmap::TBitmap(int width, int height, TPixelFormat format) : TBitmap() {
  format_ = format;
  Recreate(width, height, format, false);
}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return surface_->Width(); }
int TBitmap::Height() const { return surface_->Height(); }

// With keep, the top-left overlap is copied: resizing 100x50 to 60x80 copies a 60x50 block and
// leaves the rest as TSurface::Create made it.
void TBitmap::Recreate(int w, int h, TPixelFormat f, bool keep) {
  w = std::max(0, w);
  h = std::max(0, h);
  TSurfacePtr n = TSurface::Create(w, h, f);
  if (keep) {
    const int cw = std::min(w, surface_->Width()), ch = std::min(h, surface_->Height());
    std::vector<uint32_t> row(static_cast<size_t>(std::max(cw, 0)));
    for (int y = 0; y < ch; ++y) {
      const uint32_t* p = surface_->ReadSpan(0, y, cw, row.data());
      // WriteSpan is used when either side is 24-bit; between two 32-bit surfaces the read pixels
      // are copied raw, alpha included.
      if (surface_->Format() == TPixelFormat::pf24bit || f == TPixelFormat::pf24bit) {
        n->WriteSpan(0, y, cw, p);
      } else {
        std::memcpy(n->Row32(y), p, size_t(cw) * 4);
      }
    }
  }
  surface_ = n;
  // Reselecting makes the canvas draw into the new pixels instead of the old surface.
  dc_->SelectSurface(n);
  format_ = f;
}

void TBitmap::SetSize(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  // Negative sizes are clamped first, so asking for -5 x -5 on an empty bitmap does nothing and
  // raises no change.
  if (w == Width() && h == Height()) return;
  Recreate(w, h, format_, true);
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat f) {
  if (f == format_) return;
  Recreate(Width(), Height(), f, true);
  Changed();
}

void TBitmap::SetAlphaFormat(TAlphaFormat a) {
  if (a == alphaFormat_) return;
  alphaFormat_ = a;
  Changed();
}

TCanvas& TBitmap::Canvas() { return *canvas_; }

uint8_t* TBitmap::ScanLine(int y) {
  // Every index throws on an empty bitmap, since Height() is 0.
  if (y < 0 || y >= Height()) throw EInvalidGraphic("Scan line index out of range");
  return surface_->Row(y);
}
const uint8_t* TBitmap::ScanLine(int y) const {
  if (y < 0 || y >= Height()) throw EInvalidGraphic("Scan line index out of range");
  return surface_->Row(y);
}

TColor TBitmap::TransparentColor() const {
  // In any mode but tmFixed the colour comes from the bottom-left pixel, or clNone when there are
  // no pixels.
  if (transparentMode_ == tmFixed) return transparentColor_;
  if (surface_->IsEmpty()) return clNone;
  return PixelToColor(surface_->GetPixel(0, Height() - 1));
}

void TBitmap::SetTransparentColor(TColor c) {
  transparentColor_ = c;
  // Setting a colour also switches to tmFixed, and Changed runs even when nothing differs.
  transparentMode_ = tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode m) {
  if (m == transparentMode_) return;
  transparentMode_ = m;
  Changed();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& r) {
  HDC dst = canvas.Handle();
  if (!dst || Empty()) return;
  const int w = Width(), h = Height();
  // Transparency is checked first, so a transparent 32-bit bitmap with alpha is still
  // key-coloured, not blended.
  if (Transparent()) {
    TransparentBlt(dst, r.Left, r.Top, r.Width(), r.Height(), dc_.get(), 0, 0, w, h, TransparentColor());
  } else if (format_ == TPixelFormat::pf32bit && alphaFormat_ == afPremultiplied) {
    AlphaBlend(dst, r.Left, r.Top, r.Width(), r.Height(), dc_.get(), 0, 0, w, h, PremulBlend());
  } else if (format_ == TPixelFormat::pf32bit && alphaFormat_ == afDefined) {
    // The straight-alpha pixels are premultiplied into a new surface on every Draw, leaving the
    // bitmap's own pixels untouched.
    PremulCopy p(w, h, surface_->Row32(0), size_t(w));
    AlphaBlend(dst, r.Left, r.Top, r.Width(), r.Height(), p.dc.get(), 0, 0, w, h, PremulBlend());
  } else {
    StretchBlt(dst, r.Left, r.Top, r.Width(), r.Height(), dc_.get(), 0, 0, w, h, canvas.CopyMode());
  }
}

void TBitmap::LoadFromStream(TStream& s) {
  const TBmpImage img = ReadBmp(s);
  // Any bit count other than 32 loads as a 24-bit surface.
  const TPixelFormat f = img.BitCount == 32 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit;
  const std::vector<uint8_t> bgra = img.ToBGRA();
  TSurfacePtr n = TSurface::Create(img.Width, img.Height, f);
  for (int y = 0; y < img.Height; ++y)
    n->WriteSpan(0, y, img.Width, reinterpret_cast<const uint32_t*>(bgra.data() + size_t(y) * size_t(img.Width) * 4));
  // The alpha format and transparency settings stay as they were before the load.
  surface_ = n;
  dc_->SelectSurface(n);
  format_ = f;
  Changed();
}

void TBitmap::SaveToStream(TStream& s) {
  if (Empty()) throw EInvalidGraphic("Cannot save an empty bitmap");
  const int w = Width(), h = Height();
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    const uint32_t* p = surface_->ReadSpan(0, y, w, px.data() + size_t(y) * size_t(w));
    // ReadSpan may return a pointer to other storage instead of filling px, so the row is copied
    // in when that happens.
    if (p != px.data() + size_t(y) * size_t(w)) std::memcpy(px.data() + size_t(y) * size_t(w), p, size_t(w) * 4);
  }
  const TBmpImage img = TBmpImage::FromBGRA(w, h, reinterpret_cast<const uint8_t*>(px.data()),
                                            format_ == TPixelFormat::pf32bit ? 32 : 24);
  WriteBmp(s, img);
}

void TBitmap::Assign(const TBitmap& src) {
  if (&src == this) return;
  TSurfacePtr n = TSurface::Create(src.Width(), src.Height(), src.format_);
  if (!src.surface_->IsEmpty())
    std::memcpy(n->Bits(), src.surface_->Bits(), src.surface_->Stride() * size_t(src.Height()));
  surface_ = n;
  dc_->SelectSurface(n);
  format_ = src.format_;
  alphaFormat_ = src.alphaFormat_;
  transparentMode_ = src.transparentMode_;
  transparentColor_ = src.transparentColor_;
  transparent_ = src.transparent_;
  Changed();
}

void TBitmap::Assign(TGraphic& src) {
  if (auto* b = dynamic_cast<TBitmap*>(&src)) {
    Assign(*b);
    return;
  }
  // Any other graphic is drawn onto a fresh 32-bit surface of its size; an empty size draws
  // nothing.
  Recreate(src.Width(), src.Height(), TPixelFormat::pf32bit, false);
  if (!Empty()) src.Draw(*canvas_, TRect{0, 0, Width(), Height()});
  Changed();
}

// ---------------------------------------------------------------------------
// TIcon

std::shared_ptr<TIcon> TIcon::FromAlpha(int w, int h, const uint32_t* argb) {
  auto i = std::make_shared<TIcon>();
  i->w_ = std::max(0, w);
  i->h_ = std::max(0, h);
  i->hasAlpha_ = true;
  i->color_.assign(argb, argb + size_t(i->w_) * size_t(i->h_));
  // The mask is all zero; HasAlpha icons never read it in DrawIconEx.
  i->mask_.assign(i->color_.size(), 0);
  return i;
}

std::shared_ptr<TIcon> TIcon::FromMask(int w, int h, const uint32_t* color, const uint8_t* andMask) {
  auto i = std::make_shared<TIcon>();
  i->w_ = std::max(0, w);
  i->h_ = std::max(0, h);
  const size_t n = size_t(i->w_) * size_t(i->h_);
  i->color_.assign(color, color + n);
  i->mask_.resize(n);
  // Any nonzero mask byte counts as 1.
  for (size_t k = 0; k < n; ++k) i->mask_[k] = andMask[k] ? 1 : 0;
  return i;
}

std::shared_ptr<TIcon> TIcon::FromBitmaps(const TBitmap& color, const TBitmap* mask) {
  const int w = color.Width(), h = color.Height();
  // A mask larger than the image is accepted; only its top-left w x h pixels are read.
  if (mask && (mask->Width() < w || mask->Height() < h)) throw EInvalidGraphic("Icon mask is smaller than the image");
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) color.Surface()->ReadSpan(0, y, w, px.data() + size_t(y) * size_t(w));
  // ReadSpan may return a pointer into a 32-bit surface without filling px.
  if (color.PixelFormat() == TPixelFormat::pf32bit)
    for (int y = 0; y < h; ++y) std::memcpy(px.data() + size_t(y) * size_t(w), color.Surface()->Row32(y), size_t(w) * 4);
  bool alpha = false;
  if (color.PixelFormat() == TPixelFormat::pf32bit)
    for (uint32_t p : px) alpha = alpha || (p >> 24) != 0;
  if (alpha) return FromAlpha(w, h, px.data());
  std::vector<uint8_t> m(px.size(), 0);
  if (mask)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) m[size_t(y) * size_t(w) + size_t(x)] = (mask->Surface()->GetPixel(x, y) & 0xFFFFFF) != 0;
  return FromMask(w, h, px.data(), m.data());
}

void TIcon::Draw(TCanvas& canvas, const TRect& r) { DrawIconEx(canvas.Handle(), r.Left, r.Top, *this, r.Width(), r.Height(), DI_NORMAL); }

void TIcon::LoadFromStream(TStream&) { throw EInvalidGraphic("Icon files are not supported"); }
void TIcon::SaveToStream(TStream&) { throw EInvalidGraphic("Icon files are not supported"); }

bool DrawIconEx(HDC dc, int x, int y, const TIcon& icon, int cx, int cy, uint32_t flags) {
  if (!dc || !dc->Surface() || icon.Empty() || cx < 0 || cy < 0) return false;
  const int w = icon.Width(), h = icon.Height();
  // A size of 0 means the icon's own width or height.
  if (cx == 0) cx = w;
  if (cy == 0) cy = h;
  if (icon.HasAlpha()) {
    // Alpha icons ignore DI_MASK; without DI_IMAGE nothing is drawn, yet the call succeeds.
    if (!(flags & DI_IMAGE)) return true;
    PremulCopy p(w, h, icon.Pixels().data(), size_t(w));
    return AlphaBlend(dc, x, y, cx, cy, p.dc.get(), 0, 0, w, h, PremulBlend());
  }
  std::vector<int> xm(static_cast<size_t>(cx)), ym(static_cast<size_t>(cy));
  pixel::NearestMap(xm.data(), 0, cx, 0, cx, 0, w);
  pixel::NearestMap(ym.data(), 0, cy, 0, cy, 0, h);
  std::vector<uint32_t> area(size_t(cx) * size_t(cy));
  // Parts outside the surface read as 0; WritePixels clips them again on the way back.
  ReadPixels(dc, TRect{x, y, x + cx, y + cy}, area.data(), size_t(cx));
  for (int j = 0; j < cy; ++j)
    for (int i = 0; i < cx; ++i) {
      const size_t s = size_t(ym[size_t(j)]) * size_t(w) + size_t(xm[size_t(i)]);
      uint32_t& d = area[size_t(j) * size_t(cx) + size_t(i)];
      uint32_t v = d;
      // Mask 1 keeps the destination; mask 0 keeps only its alpha byte and clears the colour
      // bytes.
      if (flags & DI_MASK) v &= icon.Mask()[s] ? 0xFFFFFFFFu : 0xFF000000u;
      if (flags & DI_IMAGE) v ^= icon.Pixels()[s] & 0x00FFFFFFu;
      // Example: mask 0, colour 0x00FF0000, destination 0x80123456 gives 0x80000000 after AND,
      // 0x80FF0000 after XOR, then alpha 255: 0xFFFF0000. With mask 1 and colour 0 the pixel is
      // left as it was.
      if (v != d || !icon.Mask()[s]) v |= 0xFF000000u;
      d = v;
    }
  return WritePixels(dc, x, y, cx, cy, area.data(), size_t(cx));
}

}  // namespace vx
