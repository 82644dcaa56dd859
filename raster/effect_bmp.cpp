/*
 * Implements TvxEffectBmp, a 24-bit buffer held in a platform surface that is filled from 32-bit
 * pixels, changed in place by morphs and image effects, then copied back or drawn. The morph path,
 * as in MorphInto, loads A and B as two buffers of one size, morphs A towards B by a progress k,
 * and writes A back with opaque alpha. The morphs blend, copy or shift columns or rows of B into
 * A, using MixColumn, MixRow and CopyColumnFrom as shared steps whose weight w favours A. Every
 * morph does nothing unless SameSize holds. Effects work on the colour bytes of each row and leave
 * row padding untouched.
 */
#include "raster/effect_bmp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gfx/graphics.h"
#include "raster/vx_bitmap.h"

namespace vx {

namespace {

// Nearest integer (halves to even) of v, held to a range that cannot overflow.
int64_t Nearest(double v) {
  // NaN gives 0, and the clamp keeps the cast to int64_t in range, so a k far outside 0..1 still
  // yields a finite count that the morphs then clamp.
  if (std::isnan(v)) return 0;
  v = std::clamp(v, -1e12, 1e12);
  return static_cast<int64_t>(std::nearbyint(v));
}

// Rounds with nearbyint first, then saturates: 255.6 gives 255 and -3.2 gives 0.
uint8_t Clamp255(double v) {
  const double r = std::nearbyint(v);
  return static_cast<uint8_t>(r < 0 ? 0 : r > 255 ? 255 : r);
}

// Weight w belongs to a and 1 - w to b: with a = 200, b = 100 and w = 0.25 the result is 50 + 75 =
// 125; w = 0 yields b exactly and w = 1 yields a.
uint8_t Mix(uint8_t a, uint8_t b, double w) { return Clamp255(w * a + (1 - w) * b); }

}  // namespace

// The surface decides the real size and row stride, so width_, height_ and stride_ are read back
// from it rather than taken from the arguments; negative sizes become 0 before the call.
TvxEffectBmp::TvxEffectBmp(int width, int height) {
  surface_ = TSurface::Create(std::max(0, width), std::max(0, height), TPixelFormat::pf24bit);
  width_ = surface_->Width();
  height_ = surface_->Height();
  stride_ = static_cast<int>(surface_->Stride());
}

TvxEffectBmp::~TvxEffectBmp() = default;

// Members start from their defaults, then the move assignment takes over the other buffer and
// leaves it with zero size.
TvxEffectBmp::TvxEffectBmp(TvxEffectBmp&& other) noexcept { *this = std::move(other); }

// Returns at once on self-move, so the surface pointer is never moved onto itself.
TvxEffectBmp& TvxEffectBmp::operator=(TvxEffectBmp&& other) noexcept {
  if (&other == this) return *this;
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  stride_ = std::exchange(other.stride_, 0);
  surface_ = std::move(other.surface_);
  dc_ = std::move(other.dc_);
  return *this;
}

// Each 32-bit pixel is split into its three low bytes, stored as B, G, R, and the top (alpha) byte
// is dropped; ReadSpan fills row one row at a time.
TvxEffectBmp::TvxEffectBmp(const TSurface& source) : TvxEffectBmp(source.Width(), source.Height()) {
  std::vector<uint32_t> row(static_cast<size_t>(width_));
  for (int y = 0; y < height_; ++y) {
    const uint32_t* s = source.ReadSpan(0, y, width_, row.data());
    uint8_t* d = ScanLine(y);
    for (int x = 0; x < width_; ++x) {
      d[3 * x] = uint8_t(s[x]);
      d[3 * x + 1] = uint8_t(s[x] >> 8);
      d[3 * x + 2] = uint8_t(s[x] >> 16);
    }
  }
}

// A bitmap without a surface leaves this buffer in its default empty state; otherwise a temporary
// built from the surface is moved in.
TvxEffectBmp::TvxEffectBmp(const TBitmap& source) {
  if (source.Surface()) *this = TvxEffectBmp(*source.Surface());
}

void TvxEffectBmp::Draw(HDC dc, int x, int y) const {
  if (dc == nullptr || width_ == 0 || height_ == 0) return;
  // The memory device context is made on the first draw and kept in the mutable dc_, so later
  // draws reuse it; a null dc or a zero-sized buffer returns before any context is made.
  if (!dc_) dc_ = CreateMemoryDC(surface_);
  BitBlt(dc, x, y, width_, height_, dc_.get(), 0, 0, SRCCOPY);
}

TvxEffectBmp::TvxEffectBmp(const TvxBitmap& source) : TvxEffectBmp(source.Width(), source.Height()) {
  for (int y = 0; y < height_; ++y) {
    const uint32_t* s = source.ScanLine(y);
    uint8_t* d = ScanLine(y);
    for (int x = 0; x < width_; ++x) {
      d[3 * x] = uint8_t(s[x]);
      d[3 * x + 1] = uint8_t(s[x] >> 8);
      d[3 * x + 2] = uint8_t(s[x] >> 16);
    }
  }
}

uint32_t TvxEffectBmp::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = ScanLine(y) + 3 * x;
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
}

void TvxEffectBmp::SetPixel(int x, int y, uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = ScanLine(y) + 3 * x;
  p[0] = uint8_t(rgb);
  p[1] = uint8_t(rgb >> 8);
  p[2] = uint8_t(rgb >> 16);
}

void TvxEffectBmp::CopyTo(TvxBitmap& dest) const {
  if (width_ == 0 || height_ == 0) {
    dest.Clear();
    return;
  }
  // The destination takes this buffer's size and every pixel gets alpha 0xFF, so a morph result
  // written back is opaque whatever alpha the original had.
  dest.SetSize(width_, height_);
  for (int y = 0; y < height_; ++y) {
    uint32_t* d = dest.ScanLine(y);
    for (int x = 0; x < width_; ++x) d[x] = 0xFF000000u | Pixel(x, y);
  }
}

// Only x is checked against this buffer, and b is indexed with the same x and rows; the morphs
// that call this check SameSize first.
void TvxEffectBmp::MixColumn(const TvxEffectBmp& b, int x, double w) {
  if (x < 0 || x >= width_) return;
  for (int y = 0; y < height_; ++y) {
    uint8_t* d = ScanLine(y) + 3 * x;
    const uint8_t* s = b.ScanLine(y) + 3 * x;
    for (int c = 0; c < 3; ++c) d[c] = Mix(d[c], s[c], w);
  }
}

void TvxEffectBmp::MixRow(const TvxEffectBmp& b, int y, double w) {
  if (y < 0 || y >= height_) return;
  uint8_t* d = ScanLine(y);
  const uint8_t* s = b.ScanLine(y);
  for (int i = 0; i < 3 * width_; ++i) d[i] = Mix(d[i], s[i], w);
}

void TvxEffectBmp::CopyColumnFrom(const TvxEffectBmp& b, int destX, int srcX) {
  if (destX < 0 || destX >= width_ || srcX < 0 || srcX >= width_) return;
  for (int y = 0; y < height_; ++y) std::memcpy(ScanLine(y) + 3 * destX, b.ScanLine(y) + 3 * srcX, 3);
}

// k is held to 0..1 (NaN counts as 0) and each byte becomes (1 - k) A + k B: with A = 100, B = 200
// and k = 0.4 that is 60 + 80 = 140.
void TvxEffectBmp::Morph(const TvxEffectBmp& b, double k) {
  if (!SameSize(b)) return;
  k = std::isnan(k) ? 0 : std::clamp(k, 0.0, 1.0);
  for (int y = 0; y < height_; ++y) {
    uint8_t* d = ScanLine(y);
    const uint8_t* s = b.ScanLine(y);
    for (int i = 0; i < 3 * width_; ++i) d[i] = Clamp255((1 - k) * d[i] + k * s[i]);
  }
}

void TvxEffectBmp::MorphGradient(const TvxEffectBmp& b, double k) {
  // Portrait buffers get the row version; square and landscape buffers get the column version.
  if (width_ < height_)
    MorphVGradient(b, k);
  else
    MorphHGradient(b, k);
}

void TvxEffectBmp::MorphHGradient(const TvxEffectBmp& b, double k) {
  if (!SameSize(b) || width_ == 0) return;
  const int64_t W = width_;
  // Worked case W = 10, k = 0.4: n = 4, ramp = 3, step = 1/3, left = 3, right = 7. Columns 3..7
  // become B; columns 2, 1, 0 get weights 1/3, 2/3, 1 on A; columns 8 and 9 get 1/3 and 2/3. B
  // spreads from the centre and fades into A on both sides.
  const int64_t n = Nearest(W * k);
  const int64_t ramp = (W - n) / 2;
  // With no ramp left the step is 1, so the first column outside the band already takes full A.
  const double step = ramp == 0 ? 1.0 : 1.0 / double(ramp);
  const int64_t left = std::max<int64_t>(0, W / 2 - n / 2);
  const int64_t right = std::min<int64_t>(W - 1, n / 2 + W / 2);
  for (int64_t x = left; x <= right; ++x) CopyColumnFrom(b, int(x), int(x));
  // Runs outwards from the band's edges; columns outside the buffer are skipped.
  for (int64_t x = std::min(left, W - 1); x >= 0; --x) MixColumn(b, int(x), std::min(1.0, double(left - x) * step));
  for (int64_t x = std::max<int64_t>(right, 0); x < W; ++x)
    MixColumn(b, int(x), std::min(1.0, double(x - right) * step));
}

void TvxEffectBmp::MorphVGradient(const TvxEffectBmp& b, double k) {
  if (!SameSize(b) || height_ == 0) return;
  const int64_t H = height_;
  const int64_t n = Nearest(H * k);
  // The ramp is one row shorter than in the column version. H = 10, k = 0.4 gives n = 4, ramp = 2,
  // step = 0.5, top = 3, bottom = 7: rows 3..7 become B, rows 2 and 8 get weight 0.5 on A, and
  // rows 0, 1 and 9 are full A.
  const int64_t ramp = (H - n - 1) / 2;
  // When ramp is 0 the step is 0, so every row outside the band gets weight 0 on A and takes B.
  const double step = ramp == 0 ? 0.0 : 1.0 / double(ramp);
  const int64_t top = std::max<int64_t>(0, H / 2 - n / 2);
  const int64_t bottom = std::min<int64_t>(H - 1, n / 2 + H / 2);
  for (int64_t y = top; y <= bottom; ++y) std::memcpy(ScanLine(int(y)), b.ScanLine(int(y)), size_t(3) * width_);
  for (int64_t y = std::min(top, H - 1); y >= 0; --y) MixRow(b, int(y), std::min(1.0, double(top - y) * step));
  for (int64_t y = std::max<int64_t>(bottom, 0); y < H; ++y) MixRow(b, int(y), std::min(1.0, double(y - bottom) * step));
}

void TvxEffectBmp::MorphLeftGradient(const TvxEffectBmp& b, double k) {
  if (!SameSize(b) || width_ == 0) return;
  // n is held to 1..W - 1, and is 1 when W is 1, so the division below never sees 0. W = 10, k =
  // 0.5 gives n = 5 and weights 0, 0.2, ... 1 on columns 0..5: column 0 is pure B fading into A,
  // and columns past n stay A.
  const int64_t n = std::max<int64_t>(1, std::min<int64_t>(Nearest(width_ * k), width_ - 1));
  // With a width of 1 the ramp still ends at the last column.
  for (int64_t x = 0; x <= std::min<int64_t>(n, width_ - 1); ++x)
    MixColumn(b, int(x), std::min(1.0, double(x) / double(n)));
}

void TvxEffectBmp::MorphRightGradient(const TvxEffectBmp& b, double k) {
  if (!SameSize(b) || width_ == 0) return;
  const int64_t W = width_;
  // m is the first column of the ramp, held to 0..W - 1, so W - m is at least 1. W = 10, k = 0.3
  // gives m = 7 and step 1/3: column 9 is pure B, columns 8 and 7 get 1/3 and 2/3 of A, and
  // columns 0..6 stay A.
  const int64_t m = std::max<int64_t>(0, std::min<int64_t>(W - Nearest(W * k), W - 1));
  const double step = 1.0 / double(W - m);
  for (int64_t x = W - 1; x >= m; --x) MixColumn(b, int(x), std::min(1.0, double(W - 1 - x) * step));
}

void TvxEffectBmp::MorphLeftSlide(const TvxEffectBmp& b, double k) {
  if (!SameSize(b) || width_ == 0) return;
  const int W = width_;
  // n, the count of columns taken, is held to 1..W - 1 and then to at most W. B's rightmost n
  // columns replace A's leftmost n: W = 10, k = 0.3 copies B columns 7..9 onto A columns 0..2, as
  // if B slid in from the left.
  const int n = int(std::min<int64_t>(W, std::max<int64_t>(1, std::min<int64_t>(Nearest(W * k), W - 1))));
  for (int y = 0; y < height_; ++y) std::memcpy(ScanLine(y), b.ScanLine(y) + 3 * (W - n), size_t(3) * n);
}

void TvxEffectBmp::MorphRightSlide(const TvxEffectBmp& b, double k) {
  if (!SameSize(b) || width_ == 0) return;
  const int W = width_;
  const int n = int(std::min<int64_t>(W, std::max<int64_t>(1, std::min<int64_t>(Nearest(W * k), W - 1))));
  // Mirror of MorphLeftSlide: B's leftmost n columns replace A's rightmost n, so W = 10, k = 0.3
  // copies B columns 0..2 onto A columns 7..9.
  for (int y = 0; y < height_; ++y) std::memcpy(ScanLine(y) + 3 * (W - n), b.ScanLine(y), size_t(3) * n);
}

void TvxEffectBmp::MorphPush(const TvxEffectBmp& b, double k) {
  if (!SameSize(b) || width_ == 0) return;
  const int W = width_;
  // n is held to 0..W - 1, so the shift n + 1 lies in 1..W and even k = 0 pushes one column. W =
  // 10, k = 0.3 gives n = 3 and shift 4: A columns 0..5 move to 4..9, A's last four drop off, and
  // B columns 6..9 fill 0..3. memmove is used because the moved range overlaps itself.
  const int n = int(std::max<int64_t>(0, std::min<int64_t>(Nearest(W * k), W - 1)));
  const size_t shift = size_t(n) + 1;
  for (int y = 0; y < height_; ++y) {
    uint8_t* d = ScanLine(y);
    // A moves right by n + 1, then columns 0..n take B's last n + 1 columns.
    std::memmove(d + 3 * shift, d, 3 * (size_t(W) - shift));
    std::memcpy(d, b.ScanLine(y) + 3 * (W - n - 1), 3 * shift);
  }
}

void TvxEffectBmp::MorphByKind(TvxMorphKind kind, const TvxEffectBmp& b, double k) {
  switch (kind) {
    case vxmkGradient: MorphGradient(b, k); break;
    case vxmkLeftGradient: MorphLeftGradient(b, k); break;
    case vxmkRightGradient: MorphRightGradient(b, k); break;
    case vxmkLeftSlide: MorphLeftSlide(b, k); break;
    case vxmkRightSlide: MorphRightSlide(b, k); break;
    case vxmkPush: MorphPush(b, k); break;
    // The default kind and any value not listed fall back to the plain cross-fade.
    case vxmkDefault:
    default: Morph(b, k); break;
  }
}

void TvxEffectBmp::Brightness(double amount) {
  amount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0, 1.0);
  for (int y = 0; y < height_; ++y) {
    uint8_t* d = ScanLine(y);
    // Blends each byte towards 255: amount 0.5 turns 100 into 50 + 127.5 = 177.5, rounded to 178.
    for (int i = 0; i < 3 * width_; ++i) d[i] = Clamp255((1 - amount) * d[i] + 255 * amount);
  }
}

void TvxEffectBmp::Darkness(double amount) {
  amount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0, 1.0);
  for (int y = 0; y < height_; ++y) {
    uint8_t* d = ScanLine(y);
    // Scales each byte towards 0: amount 0.3 turns 200 into 140.
    for (int i = 0; i < 3 * width_; ++i) d[i] = Clamp255((1 - amount) * d[i]);
  }
}

void TvxEffectBmp::GrayScale() {
  for (int y = 0; y < height_; ++y) {
    uint8_t* d = ScanLine(y);
    for (int x = 0; x < width_; ++x) {
      uint8_t* p = d + 3 * x;
      // p[2] is red and p[0] is blue; the weights sum to 1, so white stays 255 and black stays 0.
      const uint8_t g = Clamp255(0.3 * p[2] + 0.59 * p[1] + 0.11 * p[0]);
      p[0] = p[1] = p[2] = g;
    }
  }
}

void TvxEffectBmp::AddNoise(int range) {
  // One engine with a fixed seed is shared by every call of this overload, so the noise continues
  // its sequence from call to call and starts from the same point in each run of the program.
  static std::mt19937 rng(0x5EED1234u);
  AddNoise(range, rng);
}

void TvxEffectBmp::AddNoise(int range, std::mt19937& rng) {
  if (range <= 0) return;
  std::uniform_int_distribution<int> dist(0, range - 1);
  const int half = range / 2;
  for (int y = 0; y < height_; ++y) {
    uint8_t* d = ScanLine(y);
    for (int x = 0; x < width_; ++x) {
      // One offset per pixel goes to all three bytes, so the noise changes brightness and not hue;
      // range 50 gives offsets -25..24, saturated at 0 and 255.
      const int off = dist(rng) - half;
      for (int c = 0; c < 3; ++c) d[3 * x + c] = uint8_t(std::clamp(d[3 * x + c] + off, 0, 255));
    }
  }
}

void TvxEffectBmp::SplitBlur(int amount) {
  if (amount <= 0) return;
  // Rows and columns beyond the buffer fall back to the pixel's own row or
  // column, on every side.
  for (int i = 0; i < height_; ++i) {
    // Works in place: rows up and down are read from the buffer being written, so a row above i
    // has already been blurred when row i reads it. At an edge, up or down is row i itself.
    const int up = i - amount < 0 ? i : i - amount;
    const int down = i + amount >= height_ ? i : i + amount;
    uint8_t* row = ScanLine(i);
    const uint8_t* ru = ScanLine(up);
    const uint8_t* rd = ScanLine(down);
    for (int j = 0; j < width_; ++j) {
      const int l = j - amount < 0 ? j : j - amount;
      const int r = j + amount >= width_ ? j : j + amount;
      // Each byte becomes the truncated mean of the four pixels at (i ± amount, j ± amount), so
      // the pixel's own value counts only where an edge falls back to its own row or column.
      // Neighbours 10, 20, 30 and 41 give 101 >> 2 = 25.
      for (int c = 0; c < 3; ++c)
        row[3 * j + c] = uint8_t((ru[3 * l + c] + rd[3 * l + c] + ru[3 * r + c] + rd[3 * r + c]) >> 2);
    }
  }
}

void TvxEffectBmp::Invert() {
  for (int y = 0; y < height_; ++y) {
    uint8_t* d = ScanLine(y);
    for (int i = 0; i < 3 * width_; ++i) d[i] = uint8_t(255 - d[i]);
  }
}

void TvxEffectBmp::ApplyEffect(TvxImageEffect effect) {
  switch (effect) {
    // Each keyword uses a fixed parameter; a value of the effect type not listed here leaves the
    // buffer unchanged.
    case vxieBrightness: Brightness(0.5); break;
    case vxieDarkness: Darkness(0.3); break;
    case vxieGrayScale: GrayScale(); break;
    case vxieNoise: AddNoise(50); break;
    case vxieSplitBlur: SplitBlur(1); break;
    case vxieInvert: Invert(); break;
  }
}

void MorphInto(TvxBitmap& a, const TvxBitmap& b, TvxMorphKind kind, double k) {
  if (a.Empty() || a.Width() != b.Width() || a.Height() != b.Height()) return;
  // Both bitmaps go through 24-bit buffers, so a's alpha is lost and CopyTo writes 255 back; an
  // empty a, or one whose size differs from b, is left untouched.
  TvxEffectBmp ea(a);
  TvxEffectBmp eb(b);
  ea.MorphByKind(kind, eb, k);
  ea.CopyTo(a);
}

}  // namespace vx
