/*
 * Keeps 32-bit pixels in a surface selected into the bitmap's own memory DC. A process-wide map
 * from each such DC back to its TvxBitmap lets DrawRect spot a DC that belongs to another
 * TvxBitmap and compose straight into its pixels instead of blitting. Pixels are reached through
 * bits_, treated as width_ × height_ contiguous 32-bit values with alpha in the top byte. The
 * hasAlpha_ and transparent_ flags, set by CheckAlpha and SetTransparentColor, choose Blend, Key
 * or Copy for every draw. Allocate, Clear, Canvas and the move operations keep the DC registration
 * and the selected surface in step.
 */
#include "raster/vx_bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/pixel_core.h"
#include "raster/compose.h"

namespace vx {

namespace {

// The process-wide list of device contexts that belong to a TvxBitmap.
struct Registry {
  std::mutex mu;
  // The values are raw pointers, so each bitmap must remove its DC before it dies, which the
  // destructor does through Leave.
  std::unordered_map<HDC, TvxBitmap*> map;
};
Registry& Reg() {
  static Registry* r = new Registry;  // never destroyed: bitmaps may outlive static teardown
  return *r;
}
void Enter(HDC dc, TvxBitmap* b) {
  std::lock_guard<std::mutex> lock(Reg().mu);
  // operator[] overwrites any entry for the same DC, so re-entering a DC moves it to the new
  // owner.
  Reg().map[dc] = b;
}
void Leave(HDC dc) {
  std::lock_guard<std::mutex> lock(Reg().mu);
  Reg().map.erase(dc);
}

}  // namespace

// Returns null both for a null DC and for a DC no bitmap has registered. The pointer stays valid
// only while that bitmap lives.
TvxBitmap* FindBitmapByDC(HDC dc) {
  if (dc == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(Reg().mu);
  auto it = Reg().map.find(dc);
  return it == Reg().map.end() ? nullptr : it->second;
}

// A 32-bit surface gives a direct pixel pointer with a stride equal to its width. Other formats
// give no pointer and pass the surface itself.
TvxPixelView ViewOf(const TSurface* surface) {
  if (surface == nullptr || surface->IsEmpty()) return {};
  if (surface->Format() == TPixelFormat::pf32bit)
    return {surface->Row32(0), surface->Width(), surface->Height(), surface->Width(), nullptr};
  return {nullptr, surface->Width(), surface->Height(), 0, surface};
}

TvxPixelView ViewOf(const TBitmap& bitmap) { return ViewOf(bitmap.Surface().get()); }

TvxBitmap::TvxBitmap() = default;

TvxBitmap::TvxBitmap(int width, int height) { SetSize(width, height); }

TvxBitmap::~TvxBitmap() {
  if (dc_) Leave(dc_.get());
}

TvxBitmap::TvxBitmap(TvxBitmap&& other) noexcept { *this = std::move(other); }

TvxBitmap& TvxBitmap::operator=(TvxBitmap&& other) noexcept {
  if (&other == this) return *this;
  if (dc_) Leave(dc_.get());
  surface_ = std::move(other.surface_);
  dc_ = std::move(other.dc_);
  canvas_ = std::move(other.canvas_);
  // The DC came from other, and its map entry still names other, so it is re-entered under this.
  if (dc_) Enter(dc_.get(), this);
  bits_ = std::exchange(other.bits_, nullptr);
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  hasAlpha_ = std::exchange(other.hasAlpha_, false);
  transparent_ = std::exchange(other.transparent_, false);
  name_ = std::move(other.name_);
  return *this;
}

// Clear deselects the old surface first, so a failed allocation leaves the bitmap empty. Any
// exception from creation becomes EOutOfResources. The DC is created once and kept across later
// allocations.
void TvxBitmap::Allocate(int width, int height, TSurfaceFill fill) {
  Clear();
  TSurfacePtr s;
  try {
    s = TSurface::Create(width, height, TPixelFormat::pf32bit, fill);
  } catch (const std::exception&) {
    throw EOutOfResources("Can't allocate the DIB handle");
  }
  if (!dc_) {
    dc_ = CreateMemoryDC();
    Enter(dc_.get(), this);
  }
  dc_->SelectSurface(s);
  surface_ = std::move(s);
  // Later code indexes every row from this first-row pointer.
  bits_ = surface_->Row32(0);
  width_ = width;
  height_ = height;
}

void TvxBitmap::SetSize(int width, int height) { Resize(width, height, TSurfaceFill::Zero); }

void TvxBitmap::SetSizeForOverwrite(int width, int height) { Resize(width, height, TSurfaceFill::Uninitialized); }

// Negative sizes are taken as their absolute value, so SetSize(-10, 5) gives 10×5. A zero in
// either dimension leaves the bitmap as it was rather than clearing it.
void TvxBitmap::Resize(int width, int height, TSurfaceFill fill) {
  // std::abs of INT_MIN is undefined; treat it as the largest value, which the cap refuses.
  const int w = width == INT32_MIN ? INT32_MAX : std::abs(width);
  const int h = height == INT32_MIN ? INT32_MAX : std::abs(height);
  if (w == 0 || h == 0) return;
  // With the same size nothing is reallocated, so even SetSize keeps the existing pixels instead
  // of zeroing them.
  if (w == width_ && h == height_) return;
  Allocate(w, h, fill);
}

void TvxBitmap::Clear() {
  if (dc_) dc_->SelectSurface(nullptr);
  surface_.reset();
  bits_ = nullptr;
  width_ = height_ = 0;
}

void TvxBitmap::Assign(const TvxBitmap& source) {
  if (&source == this) return;
  if (source.Empty()) {
    Clear();
  } else {
    // The copy below writes every pixel.
    if (source.width_ != width_ || source.height_ != height_)
      Allocate(source.width_, source.height_, TSurfaceFill::Uninitialized);
    // Copies width × height × 4 bytes; for example, 100×50 copies 20000 bytes.
    std::memcpy(bits_, source.bits_, static_cast<size_t>(width_) * height_ * sizeof(uint32_t));
  }
  // The name and both draw flags are copied even when the source is empty.
  name_ = source.name_;
  hasAlpha_ = source.hasAlpha_;
  transparent_ = source.transparent_;
}

void TvxBitmap::Assign(const TBitmap& source) {
  const TvxPixelView v = ViewOf(source);
  if (v.Empty()) {
    Clear();
    return;
  }
  // A different size reallocates, zero-filled, before the clipped copy.
  if (v.Width != width_ || v.Height != height_) Allocate(v.Width, v.Height, TSurfaceFill::Zero);
  CopyClipped(TargetOf(*this), 0, 0, v, BoundsRect());
  // A 32-bit source keeps its own alpha and sets hasAlpha_ from it. Any other format gets opaque
  // alpha, without touching hasAlpha_.
  if (source.PixelFormat() == TPixelFormat::pf32bit)
    CheckAlpha();
  else
    FillAlpha(255);
}

// A non-TBitmap graphic is drawn at the current size over magenta. Pixels that stay magenta keep
// this bitmap's old value. An empty bitmap has no size to draw at, so it is left alone.
void TvxBitmap::Assign(TGraphic& source) {
  if (auto* bmp = dynamic_cast<TBitmap*>(&source)) {
    Assign(*bmp);
    return;
  }
  if (Empty()) return;
  constexpr uint32_t kMagenta = 0xFFFF00FFu;
  TBitmap work(width_, height_, TPixelFormat::pf32bit);
  FillPixels(work.DC(), BoundsRect(), kMagenta);
  work.Canvas().StretchDraw(BoundsRect(), source);
  for (int y = 0; y < height_; ++y) {
    const uint32_t* s = work.Surface()->Row32(y);
    uint32_t* d = ScanLine(y);
    for (int x = 0; x < width_; ++x)
      if ((s[x] & 0x00FFFFFFu) != (kMagenta & 0x00FFFFFFu)) d[x] = s[x];
  }
  FillAlpha(255);
}

void TvxBitmap::AssignTo(TBitmap& dest) const {
  dest.SetPixelFormat(TPixelFormat::pf32bit);
  dest.SetSize(width_, height_);
  // Rows are copied one at a time through dest's own row pointers rather than as one block.
  for (int y = 0; y < height_; ++y)
    std::memcpy(dest.Surface()->Row32(y), ScanLine(y), static_cast<size_t>(width_) * sizeof(uint32_t));
}

// Creates and registers the DC on first use, the same way Allocate does, so a canvas can exist
// before any pixels.
TCanvas& TvxBitmap::Canvas() {
  if (!dc_) {
    dc_ = CreateMemoryDC();
    Enter(dc_.get(), this);
  }
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(dc_.get());
  return *canvas_;
}

void TvxBitmap::SetPixel(int x, int y, uint32_t value) {
  // Writes outside the bitmap are ignored. Pixel below returns 0 for the same cases.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  *PixelPtr(x, y) = value;
}

uint32_t TvxBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return *PixelPtr(x, y);
}

void TvxBitmap::FillAlpha(uint8_t a) {
  const size_t n = static_cast<size_t>(width_) * height_;
  const uint32_t alpha = uint32_t(a) << 24;
  // RGB is kept and only the top byte is replaced. hasAlpha_ is not updated.
  for (size_t i = 0; i < n; ++i) bits_[i] = (bits_[i] & 0x00FFFFFFu) | alpha;
}

// hasAlpha_ becomes true only if some alpha lies strictly between 0 and 255. A bitmap whose alphas
// are all 0 or all 255 draws as Copy or Key.
void TvxBitmap::CheckAlpha() {
  const size_t n = static_cast<size_t>(width_) * height_;
  hasAlpha_ = false;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t a = bits_[i] >> 24;
    if (a != 0 && a != 255) {
      hasAlpha_ = true;
      return;
    }
  }
}

void TvxBitmap::PreMultiply() {
  pixel::PremultiplyRow(bits_, bits_, static_cast<size_t>(width_) * height_);
}

void TvxBitmap::ClampColorsToAlpha() {
  const size_t n = static_cast<size_t>(width_) * height_;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t p = bits_[i];
    const uint32_t a = p >> 24;
    // Each channel is clamped to alpha so the pixel is valid premultiplied data; for example, a =
    // 0x80 and r = 0xC0 gives r = 0x80.
    const uint32_t r = std::min((p >> 16) & 0xFF, a);
    const uint32_t g = std::min((p >> 8) & 0xFF, a);
    const uint32_t b = std::min(p & 0xFF, a);
    bits_[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
}

void TvxBitmap::SetTransparentColor(TColor color) {
  const int kr = GetRValue(color), kg = GetGValue(color), kb = GetBValue(color);
  const size_t n = static_cast<size_t>(width_) * height_;
  transparent_ = false;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t p = bits_[i];
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // A match needs every channel within 5 of the key; with key red 255, a red of 250 matches and
    // 249 does not. transparent_ ends true only if some pixel matched.
    if (std::abs(r - kr) < 6 && std::abs(g - kg) < 6 && std::abs(b - kb) < 6) {
      bits_[i] = pixel::kKeyColor;
      transparent_ = true;
    }
  }
}

void TvxBitmap::AlphaFromMask(const TvxBitmap& mask) {
  // Only the overlap of the two bitmaps changes; pixels outside it keep their alpha.
  const int w = std::min(width_, mask.width_), h = std::min(height_, mask.height_);
  for (int y = 0; y < h; ++y) {
    uint32_t* d = ScanLine(y);
    const uint32_t* m = mask.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = m[x];
      // (R + G + B) / 3 is never half-way, so adding 1 rounds to nearest.
      const uint32_t a = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) + 1) / 3;
      d[x] = (d[x] & 0x00FFFFFFu) | (a << 24);
    }
  }
}

void TvxBitmap::AlphaFromMaskPremultiplied(const TvxBitmap& mask) {
  AlphaFromMask(mask);
  PreMultiply();
}

void TvxBitmap::FillRect(const TRect& rect, uint32_t value) {
  const TRect r = IntersectRect(rect, BoundsRect());
  if (r.IsEmpty()) return;
  const size_t n = static_cast<size_t>(r.Width());
  // With hasAlpha_ set, the value is blended over each row. Otherwise it overwrites the pixels.
  if (hasAlpha_) {
    std::vector<uint32_t> row(n, value);
    for (int y = r.Top; y < r.Bottom; ++y) pixel::BlendRow(PixelPtr(r.Left, y), row.data(), n);
  } else {
    for (int y = r.Top; y < r.Bottom; ++y) std::fill_n(PixelPtr(r.Left, y), n, value);
  }
}

void TvxBitmap::DrawTo(TvxBitmap& target, int x, int y) const {
  DrawToRect(target, Bounds(x, y, width_, height_), BoundsRect());
}

void TvxBitmap::DrawToRect(TvxBitmap& target, const TRect& destRect, const TRect& srcRect) const {
  // hasAlpha_ takes priority over transparent_ when both are set.
  const TvxComposeMode mode = hasAlpha_      ? TvxComposeMode::Blend
                              : transparent_ ? TvxComposeMode::Key
                                             : TvxComposeMode::Copy;
  if (&target == this) {
    // Composing a bitmap onto itself reads what it writes; work from a copy.
    TvxBitmap copy;
    copy.Assign(*this);
    ComposeRect(TargetOf(target), destRect, copy.View(), srcRect, mode);
    return;
  }
  ComposeRect(TargetOf(target), destRect, View(), srcRect, mode);
}

void TvxBitmap::Draw(TCanvas& canvas, int x, int y) const { Draw(canvas.Handle(), x, y); }

void TvxBitmap::Draw(HDC dc, int x, int y) const { DrawRect(dc, Bounds(x, y, width_, height_), BoundsRect()); }

// Nothing is drawn when srcRect is empty or not wholly inside the bitmap.
void TvxBitmap::DrawRect(HDC dc, const TRect& destRect, const TRect& srcRect) const {
  if (dc == nullptr || Empty() || destRect.IsEmpty()) return;
  if (srcRect.IsEmpty() || !BoundsRect().Contains(srcRect)) return;
  const TvxComposeMode mode = hasAlpha_      ? TvxComposeMode::Blend
                              : transparent_ ? TvxComposeMode::Key
                                             : TvxComposeMode::Copy;
  TvxBitmap* target = FindBitmapByDC(dc);
  // The direct path needs a registered target other than this, whose surface is still the one
  // selected in the DC, with no clipping. destRect is then mapped from logical to surface
  // coordinates.
  if (target != nullptr && target != this && target->surface_ && dc->Surface() == target->surface_ &&
      !dc->St().clip && !dc->SystemClip()) {
    ComposeRect(TargetOf(*target), dc->LogicalToSurface(destRect), View(), srcRect, mode);
    return;
  }
  const int dw = destRect.Width(), dh = destRect.Height();
  const int sw = srcRect.Width(), sh = srcRect.Height();
  switch (mode) {
    case TvxComposeMode::Copy:
      StretchBlt(dc, destRect.Left, destRect.Top, dw, dh, dc_.get(), srcRect.Left, srcRect.Top, sw, sh, SRCCOPY);
      return;
    case TvxComposeMode::Key:
      TransparentBlt(dc, destRect.Left, destRect.Top, dw, dh, dc_.get(), srcRect.Left, srcRect.Top, sw, sh,
                     RGB(127, 0, 127));
      return;
    case TvxComposeMode::Blend: {
      // Only the part that can be written is read back, blended and written back.
      TRect box;
      // For example, destRect (10,10,60,40) with clip box (0,0,50,50) gives area (10,10,50,40) and
      // a 40×30 tmp, and destRect is shifted to (0,0,50,30) in tmp's coordinates.
      if (GetClipBox(dc, &box) == RGN_ERROR) return;
      const TRect area = IntersectRect(destRect, box);
      if (area.IsEmpty()) return;
      TvxBitmap tmp(area.Width(), area.Height());
      ReadPixels(dc, area, tmp.Bits(), static_cast<size_t>(area.Width()));
      ComposeRect(TargetOf(tmp), destRect.Offset(-area.Left, -area.Top), View(), srcRect, mode);
      WritePixels(dc, area.Left, area.Top, area.Width(), area.Height(), tmp.Bits(), static_cast<size_t>(area.Width()));
      return;
    }
  }
}

void TvxBitmap::StackBlur(int radius) {
  // An empty bitmap is left as it is.
  if (Empty()) return;
  pixel::StackBlur(bits_, width_, height_, radius);
}

}  // namespace vx
