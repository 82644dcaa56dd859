// Icon sets and the default application icon.
#include "platform/framework/icons.h"

#include <algorithm>
#include <cstdint>

namespace vx {

void TIconSet::Add(std::shared_ptr<const TIcon> image) {
  if (!image || image->Width() <= 0 || image->Height() <= 0) return;
  const auto same = [&](const std::shared_ptr<const TIcon>& i) { return i->Width() == image->Width(); };
  images_.erase(std::remove_if(images_.begin(), images_.end(), same), images_.end());
  const auto at = std::find_if(images_.begin(), images_.end(),
                               [&](const std::shared_ptr<const TIcon>& i) { return i->Width() > image->Width(); });
  images_.insert(at, std::move(image));
}

std::shared_ptr<const TIcon> TIconSet::ForSize(int size) const {
  for (const auto& i : images_)
    if (i->Width() >= size) return i;
  return images_.empty() ? nullptr : images_.back();
}

TSurfacePtr TIconSet::WindowIcon() const {
  if (images_.empty()) return nullptr;
  const TIcon& i = *images_.back();
  TSurfacePtr s = TSurface::Create(i.Width(), i.Height(), TPixelFormat::pf32bit);
  const std::vector<uint32_t>& px = i.Pixels();
  const std::vector<uint8_t>& mask = i.Mask();
  for (int y = 0; y < i.Height(); ++y)
    for (int x = 0; x < i.Width(); ++x) {
      const size_t k = size_t(y) * size_t(i.Width()) + size_t(x);
      // A mask icon is opaque where its AND mask is 0 and clear elsewhere.
      uint32_t p = px[k];
      if (!i.HasAlpha()) p = mask[k] ? 0u : (p | 0xFF000000u);
      s->Row32(y)[x] = p;
    }
  return s;
}

namespace {

uint32_t Argb(uint32_t rgb, uint32_t alpha = 255) { return (alpha << 24) | (rgb & 0xFFFFFFu); }

uint32_t Blend(uint32_t a, uint32_t b, int t, int n) {
  auto ch = [&](int shift) {
    const int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
    return uint32_t(ca + (cb - ca) * t / std::max(1, n)) << shift;
  };
  return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

// The default icon at N x N pixels (N a multiple of 16): a window with a dark
// blue outline and slightly rounded corners, a blue title bar with a light
// close box, and a white client with a faint shade at the bottom.
std::shared_ptr<TIcon> DrawDefaultIcon(int n) {
  const int u = n / 16;  // pixels a unit
  std::vector<uint32_t> px(size_t(n) * size_t(n), 0);
  auto set = [&](int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < n && y < n) px[size_t(y) * size_t(n) + size_t(x)] = c;
  };
  const int l = u, r = n - u, t = 2 * u, b = n - 2 * u;  // the outline, right and bottom exclusive
  const int bar = t + 4 * u;                               // the title bar's bottom
  const uint32_t outline = 0x24497Fu, barTop = 0x5C9BE6u, barBottom = 0x2D69BDu;
  const uint32_t clientTop = 0xFFFFFFu, clientBottom = 0xDCE7F5u;
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) {
      const bool edge = x < l + 1 || x >= r - 1 || y < t + 1 || y >= b - 1;
      uint32_t c;
      if (edge)
        c = Argb(outline);
      else if (y < bar)
        c = Blend(Argb(barTop), Argb(barBottom), y - t - 1, std::max(1, bar - t - 2));
      else if (y == bar)
        c = Argb(outline);
      else
        c = Blend(Argb(clientTop), Argb(clientBottom), y - bar - 1, std::max(1, b - bar - 3));
      set(x, y, c);
    }
  // Rounded corners: the corner pixels of the outline half covered.
  for (const auto& [x, y] : {std::pair{l, t}, std::pair{r - 1, t}, std::pair{l, b - 1}, std::pair{r - 1, b - 1}})
    set(x, y, Argb(outline, 110));
  // The close box at the right end of the title bar.
  const int cs = 2 * u, cx = r - 1 - u - cs, cy = t + 1 + (bar - t - 1 - cs) / 2;
  for (int y = cy; y < cy + cs; ++y)
    for (int x = cx; x < cx + cs; ++x) set(x, y, Argb(0xF2F7FDu));
  return TIcon::FromAlpha(n, n, px.data());
}

}  // namespace

const TIconSet& DefaultApplicationIcon() {
  static const TIconSet icon = [] {
    TIconSet s;
    s.Add(DrawDefaultIcon(16));
    s.Add(DrawDefaultIcon(32));
    return s;
  }();
  return icon;
}

}  // namespace vx
