#include "platform/win/compositor.h"

#include <algorithm>

#include "platform/gfx/dc.h"
#include "platform/gfx/pixel_core.h"
#include "platform/win/internal.h"

namespace vx {

using namespace detail;

namespace {

// An opaque window shows opaque whatever its alpha bytes were: its pixels are
// copied with alpha 255 in one pass, and the part of the clip its surface does
// not reach (a surface smaller than the window) only gets alpha 255.
void ComposeOpaque(TSurface& screen, const TSurface& surface, const TRect& blit, const TRegion& clip) {
  std::vector<uint32_t> buf;
  for (const TRect& r : clip.Rects()) {
    const TRect c = IntersectRect(r, blit);
    for (int y = r.Top; y < r.Bottom; ++y) {
      uint32_t* row = screen.Row32(y);
      if (c.IsEmpty() || y < c.Top || y >= c.Bottom) {
        for (int x = r.Left; x < r.Right; ++x) row[x] |= 0xFF000000u;
        continue;
      }
      for (int x = r.Left; x < c.Left; ++x) row[x] |= 0xFF000000u;
      buf.resize(size_t(c.Width()));
      const uint32_t* src = surface.ReadSpan(c.Left - blit.Left, y - blit.Top, c.Width(), buf.data());
      pixel::OpaqueCopyRow(row + c.Left, src, size_t(c.Width()));
      for (int x = c.Right; x < r.Right; ++x) row[x] |= 0xFF000000u;
    }
  }
}

// True when every pixel of r on the screen has one value: a stack blur
// gives such a picture back unchanged.
bool Uniform(const TSurface& screen, const TRect& r) {
  const uint32_t v = screen.Row32(r.Top)[r.Left];
  for (int y = r.Top; y < r.Bottom; ++y) {
    const uint32_t* row = screen.Row32(y);
    uint32_t diff = 0;
    for (int x = r.Left; x < r.Right; ++x) diff |= row[x] ^ v;
    if (diff) return false;
  }
  return true;
}

// What lies below a window inside its blur region rgn (screen coordinates):
// the picture is the stack blur of the region's bounding box box, written
// back inside the region alone. A pixel of the blur reads only pixels within
// the radius, and the box's edges where they are that near, so each group of
// the region's rectangles is blurred over their band of the radius inside the
// box, with the same bytes as the whole box gives; a band of one colour is
// left as it is.
void BlurBehind(TSurface& screen, const TRegion& rgn, const TRect& box, std::vector<uint32_t>& buf) {
  constexpr int kR = TCompositor::kBlurRadius;
  const std::vector<TRect>& rects = rgn.Rects();
  if (rects.empty()) return;
  // Bands of the rectangles, those that overlap merged into their bounds
  // (owner[i]: the band of rectangle i).
  std::vector<TRect> bands;
  std::vector<size_t> owner(rects.size());
  bands.reserve(rects.size());
  for (size_t i = 0; i < rects.size(); ++i) {
    const TRect& r = rects[i];
    bands.push_back(IntersectRect(TRect{r.Left - kR, r.Top - kR, r.Right + kR, r.Bottom + kR}, box));
    owner[i] = i;
  }
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < bands.size(); ++a)
      for (size_t b = a + 1; b < bands.size(); ++b) {
        if (bands[a].IsEmpty() || bands[b].IsEmpty() || IntersectRect(bands[a], bands[b]).IsEmpty()) continue;
        bands[a] = UnionRect(bands[a], bands[b]);
        bands[b] = TRect{};
        for (size_t& o : owner)
          if (o == b) o = a;
        merged = true;
      }
  }
  for (size_t k = 0; k < bands.size(); ++k) {
    const TRect& band = bands[k];
    if (band.IsEmpty() || Uniform(screen, band)) continue;
    const int w = band.Width(), h = band.Height();
    buf.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = screen.Row32(band.Top + y) + band.Left;
      std::copy(row, row + w, buf.begin() + ptrdiff_t(y) * w);
    }
    pixel::StackBlur(buf.data(), w, h, kR);
    for (size_t i = 0; i < rects.size(); ++i) {
      if (owner[i] != k) continue;
      const TRect& r = rects[i];
      for (int y = r.Top; y < r.Bottom; ++y) {
        const uint32_t* src = buf.data() + ptrdiff_t(y - band.Top) * w + (r.Left - band.Left);
        std::copy(src, src + r.Width(), screen.Row32(y) + r.Left);
      }
    }
  }
}

// A layer's blur region on the screen, inside the screen.
TRegion ScreenBlur(const TCompositeLayer& l, TSize size) {
  if (!l.blur) return TRegion();
  TRegion r = l.blur->Offset(l.rect.Left, l.rect.Top).Intersect(TRegion(l.rect));
  if (l.region) r = r.Intersect(l.region->Offset(l.rect.Left, l.rect.Top));
  return r.Intersect(TRegion(TRect{0, 0, size.cx, size.cy}));
}

}  // namespace

void TCompositor::Resize(int width, int height) {
  if (size_.cx == width && size_.cy == height) return;
  size_ = {width, height};
  // The framebuffer is made when it is first composed: a backend that shows
  // windows one by one never needs it.
  if (screen_) screen_ = TSurface::Create(width, height, TPixelFormat::pf32bit);
  DamageAll();
}

TSize TCompositor::Size() const { return size_; }

void TCompositor::Damage(const TRect& r) {
  const TRect c = IntersectRect(r, TRect{0, 0, size_.cx, size_.cy});
  // Moving and painting mostly damage what is damaged already.
  if (!c.IsEmpty() && !damage_.Contains(c)) damage_.UnionWith(TRegion(c));
}

void TCompositor::MovePixels(const TRegion& dst, int dx, int dy) {
  const TRect all{0, 0, size_.cx, size_.cy};
  const TRegion onScreen = dst.Intersect(all);
  if (onScreen.IsEmpty()) return;
  if (!screen_) {
    damage_.UnionWith(onScreen);
    return;
  }
  const TRegion movable = onScreen.Intersect(all.Offset(dx, dy));
  detail::MoveSurfacePixels(*screen_, movable, dx, dy);
  damage_.UnionWith(onScreen.Subtract(movable));
  if (!damage_.IsEmpty()) damage_.UnionWith(damage_.Intersect(movable.Offset(-dx, -dy)).Offset(dx, dy));
  present_.UnionWith(movable);
}

void TCompositor::DamageAll() { damage_ = TRegion(TRect{0, 0, size_.cx, size_.cy}); }

TRegion TCompositor::Compose(const std::vector<TCompositeLayer>& layers) {
  if (!screen_ && size_.cx > 0 && size_.cy > 0) {
    screen_ = TSurface::Create(size_.cx, size_.cy, TPixelFormat::pf32bit);
    DamageAll();
  }
  if (!screen_ || damage_.IsEmpty()) return TRegion();
  // A blur reads what lies below its whole region: a damaged part of it
  // recomposes all of it.
  std::vector<TRegion> blurs(layers.size());
  for (size_t i = 0; i < layers.size(); ++i) {
    blurs[i] = ScreenBlur(layers[i], size_);
    if (!blurs[i].IsEmpty() && damage_.Intersects(blurs[i].Bounds()))
      damage_.UnionWith(TRegion(blurs[i].Bounds()));
  }
  const TRegion area = damage_;
  damage_ = TRegion();
  // What each layer must draw: its part of the damaged area that no opaque
  // layer above it hides. Nothing is drawn twice where opaque windows overlap.
  std::vector<TRegion> clips(layers.size());
  TRegion covered;
  for (size_t i = layers.size(); i-- > 0;) {
    const TCompositeLayer& l = layers[i];
    if (!l.surface || l.surface->IsEmpty()) continue;
    TRegion shape = area.Intersect(l.rect);
    if (l.region) shape = shape.Intersect(l.region->Offset(l.rect.Left, l.rect.Top));
    if (shape.IsEmpty()) continue;
    clips[i] = shape.Subtract(covered);
    if (l.mode == TCompositeLayer::Mode::Opaque) covered = covered.Union(shape);
    // What lies below a blur is read whole, also where windows above hide it.
    if (!blurs[i].IsEmpty()) covered = covered.Subtract(TRegion(blurs[i].Bounds()));
  }
  auto dc = CreateMemoryDC(screen_);
  HDC d = dc.get();
  const TRegion background = area.Subtract(covered);
  for (const TRect& r : background.Rects()) FillPixels(d, r, kDesktopPixel);
  for (size_t i = 0; i < layers.size(); ++i) {
    const TCompositeLayer& l = layers[i];
    const TRegion& clip = clips[i];
    if (!blurs[i].IsEmpty()) BlurBehind(*screen_, blurs[i].Intersect(area), blurs[i].Bounds(), blurBuf_);
    if (clip.IsEmpty()) continue;
    const int w = std::min(l.rect.Width(), l.surface->Width());
    const int h = std::min(l.rect.Height(), l.surface->Height());
    if (l.mode == TCompositeLayer::Mode::Opaque) {
      ComposeOpaque(*screen_, *l.surface, Bounds(l.rect.Left, l.rect.Top, w, h), clip);
      continue;
    }
    SelectClipRgn(d, &clip);
    auto src = CreateMemoryDC(l.surface);
    switch (l.mode) {
      case TCompositeLayer::Mode::Opaque:  // composed above
        break;
      case TCompositeLayer::Mode::ConstAlpha:
        AlphaBlend(d, l.rect.Left, l.rect.Top, w, h, src.get(), 0, 0, w, h, BLENDFUNCTION{AC_SRC_OVER, 0, l.alpha, 0});
        break;
      case TCompositeLayer::Mode::PerPixel:
        AlphaBlend(d, l.rect.Left, l.rect.Top, w, h, src.get(), 0, 0, w, h,
                   BLENDFUNCTION{AC_SRC_OVER, 0, l.alpha, AC_SRC_ALPHA});
        break;
      case TCompositeLayer::Mode::ColorKey:
        TransparentBlt(d, l.rect.Left, l.rect.Top, w, h, src.get(), 0, 0, w, h, PixelToColor(l.keyColor));
        break;
    }
  }
  SelectClipRgn(d, nullptr);
  present_ = present_.Union(area);
  return area;
}

TRegion TCompositor::TakePresentDamage() {
  TRegion r = std::move(present_);
  present_ = TRegion();
  return r;
}

namespace {

bool LayerOf(Wnd* w, TCompositeLayer& l) {
  if (!(w->style & WS_VISIBLE) || !w->surface) return false;
  l.surface = w->surface;
  l.rect = w->rect;
  l.region = w->region ? &*w->region : nullptr;
  l.blur = w->blurBehind ? &*w->blurBehind : nullptr;
  const TWindowLayer layer = WindowLayer(w);
  switch (layer.Mode) {
    case TLayerMode::kOpaque: l.mode = TCompositeLayer::Mode::Opaque; break;
    case TLayerMode::kConstAlpha:
      l.mode = TCompositeLayer::Mode::ConstAlpha;
      l.alpha = layer.Alpha;
      break;
    case TLayerMode::kColorKey:
      l.mode = TCompositeLayer::Mode::ColorKey;
      l.keyColor = ColorToPixel(layer.Key) & 0x00FFFFFFu;
      break;
    case TLayerMode::kPerPixel:
      l.mode = TCompositeLayer::Mode::PerPixel;
      l.alpha = layer.Alpha;
      break;
  }
  return true;
}

}  // namespace

namespace detail {

void NotifyScreenChanged() { FlushDisplay(); }

bool MoveScreenPixels(Wnd* root, const TRegion& dst, int dx, int dy) {
  Desktop& d = D();
  if (!d.compositor.Framebuffer() || dst.IsEmpty() || root->parent || !root->surface || !VisibleChain(root) ||
      WindowLayer(root).Mode != TLayerMode::kOpaque)
    return false;
  // The pixels shown there are the window's own only inside its shape and
  // when no window above it reaches where they come from or go.
  const TRect inWindow = UnionRect(dst.Bounds(), dst.Bounds().Offset(-dx, -dy));
  if (root->region && !root->region->Contains(inWindow)) return false;
  const TRect way = inWindow.Offset(root->rect.Left, root->rect.Top);
  for (HWND h : d.topLevel) {
    if (h == root->self) break;
    const Wnd* o = d.Lookup(h);
    if (o && (o->style & WS_VISIBLE) && !IntersectRect(o->rect, way).IsEmpty()) return false;
  }
  d.compositor.MovePixels(dst.Offset(root->rect.Left, root->rect.Top), dx, dy);
  return true;
}

}  // namespace detail

const TSurfacePtr& ComposeScreen() {
  Desktop& d = D();
  std::vector<TCompositeLayer> layers;
  layers.reserve(d.topLevel.size() + 1);
  // The task bar lies below every window.
  TCompositeLayer bar;
  if ((bar.surface = UpdateTaskBar(bar.rect))) layers.push_back(bar);
  for (auto it = d.topLevel.rbegin(); it != d.topLevel.rend(); ++it) {
    Wnd* w = d.Lookup(*it);
    if (!w) continue;
    EnsureSurface(w);
    TCompositeLayer l;
    if (LayerOf(w, l)) layers.push_back(l);
  }
  d.compositor.Compose(layers);
  return d.compositor.Framebuffer();
}

TSurfacePtr ComposeWindowImage(HWND hwnd) {
  Desktop& d = D();
  Wnd* w = d.Lookup(hwnd);
  if (!w) return nullptr;
  w = Root(w);
  EnsureSurface(w);
  const TSurface& s = *w->surface;
  auto out = TSurface::Create(s.Width(), s.Height(), TPixelFormat::pf32bit);
  TCompositeLayer l;
  LayerOf(w, l);
  if (!(w->exStyle & WS_EX_LAYERED)) l.mode = TCompositeLayer::Mode::Opaque;
  TRegion area(s.BoundsRect());
  if (w->region) area = area.Intersect(*w->region);
  // Straight (not premultiplied) RGBA, as an image file wants it.
  // The mode is chosen once per row, so that each row is one simple loop.
  for (const TRect& r : area.Rects())
    for (int y = r.Top; y < r.Bottom; ++y) {
      const uint32_t* src = s.Row32(y) + r.Left;
      uint32_t* dst = out->Row32(y) + r.Left;
      const int n = r.Width();
      switch (l.mode) {
        case TCompositeLayer::Mode::Opaque: pixel::OpaqueCopyRow(dst, src, size_t(n)); break;
        case TCompositeLayer::Mode::ConstAlpha:
          for (int x = 0; x < n; ++x) dst[x] = (src[x] & 0x00FFFFFFu) | (uint32_t(l.alpha) << 24);
          break;
        case TCompositeLayer::Mode::ColorKey:
          for (int x = 0; x < n; ++x) dst[x] = (src[x] & 0x00FFFFFFu) == l.keyColor ? 0 : (src[x] | 0xFF000000u);
          break;
        case TCompositeLayer::Mode::PerPixel:
          // The window's own alpha times the layer's constant alpha (a clear
          // pixel stays 0).
          for (int x = 0; x < n; ++x)
            dst[x] = (pixel::Unpremultiply(src[x]) & 0x00FFFFFFu) | (pixel::Div255((src[x] >> 24) * l.alpha) << 24);
          break;
      }
    }
  return out;
}

TRegion TakeScreenDamage() { return D().compositor.TakePresentDamage(); }

void DamageScreen(const TRect* r) {
  if (r)
    D().compositor.Damage(*r);
  else
    D().compositor.DamageAll();
}

}  // namespace vx
