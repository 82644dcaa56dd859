/*
 * Draws a skin's layer frame around a form as four layered popup windows: top, bottom, left and
 * right strips, cut and stretched from the frame picture. LoadFromSkin must run first to set
 * frame_; every other method returns early while it is null. Show computes the places, builds the
 * strip bitmaps (with blur regions from an optional mask), creates the windows and places them.
 * Resize and Update rebuild, Move only shifts, SetActive and SetAlpha re-push pictures, and Hide
 * destroys everything. Window messages reach WindowMessage through the window's user data, which
 * handles hit-testing, drags that move or size the form, fading, and mouse handling for the
 * caption objects painted on the top strip in full-border mode.
 */
#include "form/layer_border.h"

#include <algorithm>
#include <cmath>

#include "form/caption_objects.h"
#include "form/velmora.h"
#include "platform/gfx/text.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "raster/skin_image.h"
#include "raster/skin_system.h"
#include "raster/vx_bitmap.h"
#include "skin/skin_messages.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

// Timer ids are per window. The fade timer ticks every 5 ms on the top (or bottom) window; the
// hover timer checks every 500 ms whether the pointer has left the top window.
constexpr uintptr_t kFadeTimerId = 1;
constexpr unsigned kFadeStepMs = 5;
constexpr uintptr_t kHoverTimerId = 2;
constexpr unsigned kHoverMs = 500;

// The window's user data holds the border and its id holds the strip kind. Both are set after
// creation and the user data is cleared by Hide, so messages outside that span fall through to
// DefWindowProc.
LRESULT LayerWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto* border = reinterpret_cast<TvxFormLayerBorder*>(GetWindowLong(h, GWL_USERDATA));
  LRESULT result = 0;
  if (border && border->WindowMessage(int(GetWindowLong(h, GWL_ID)), msg, wp, lp, result)) return result;
  return DefWindowProc(h, msg, wp, lp);
}

// Registers the class once; later calls find it through GetClassInfo and return.
void EnsureClass() {
  WNDCLASS existing;
  if (GetClassInfo(kFormLayerWindowClassName, &existing)) return;
  WNDCLASS cls;
  cls.lpszClassName = kFormLayerWindowClassName;
  cls.style = CS_DBLCLKS;
  cls.lpfnWndProc = LayerWindowProc;
  cls.hbrBackground = clNone;
  RegisterClass(cls);
}

// One horizontal band of the picture (rows srcTop .. srcTop + rows) into a
// strip of width w: the columns left of splitL and right of splitR keep their
// size at the two ends, the columns between are stretched over the middle.
void HorizontalBand(TvxBitmap& dst, int dstTop, const TvxBitmap& src, int srcTop, int rows, int splitL,
                    int splitR) {
  const int w = dst.Width(), pw = src.Width();
  // The splits are clamped into the picture with splitL <= splitR, so the left end, middle and
  // right end never overlap. Example: a 100-wide picture split at 20 and 80, drawn into a 300-wide
  // strip, keeps 20 columns at each end and spreads 60 source columns over 260. Destination column
  // 130 of the middle reads source 20 + 130*60/260 = 50.
  splitL = std::clamp(splitL, 0, pw);
  splitR = std::clamp(splitR, splitL, pw);
  const int rightW = pw - splitR;
  const int midDst = std::max(0, w - splitL - rightW);
  const int midSrc = splitR - splitL;
  for (int r = 0; r < rows; ++r) {
    const int sy = srcTop + r, dy = dstTop + r;
    // Rows outside either bitmap are skipped, so a strip taller than the band leaves its extra
    // rows untouched.
    if (sy < 0 || sy >= src.Height() || dy < 0 || dy >= dst.Height()) continue;
    const uint32_t* s = src.ScanLine(sy);
    uint32_t* d = dst.ScanLine(dy);
    for (int x = 0; x < splitL && x < w; ++x) d[x] = s[x];
    // The 64-bit product keeps x*midSrc from overflowing. With no middle columns in the picture,
    // the middle of the strip is left as it was.
    if (midSrc > 0)
      for (int x = 0; x < midDst; ++x) d[splitL + x] = s[splitL + int(int64_t(x) * midSrc / midDst)];
    // A strip narrower than both ends: the right end wins its columns.
    for (int x = 0; x < rightW; ++x) {
      const int dx = w - rightW + x;
      if (dx >= 0 && dx < w) d[dx] = s[splitR + x];
    }
  }
}

// A column band (columns srcLeft .. srcLeft + dst width, rows bandTop ..
// bandBottom of the picture) down the whole strip: tiled, or stretched.
void VerticalBand(TvxBitmap& dst, const TvxBitmap& src, int srcLeft, int bandTop, int bandBottom, bool stretch) {
  const int band = bandBottom - bandTop;
  // An empty or inverted band draws nothing.
  if (band <= 0) return;
  const int h = dst.Height(), w = dst.Width();
  for (int y = 0; y < h; ++y) {
    // Example with band rows 10..30 (20 rows) in a 50-row strip: at y = 25, stretching reads row
    // 10 + 25*20/50 = 20, while tiling reads 10 + 25 % 20 = 15.
    const int sy = bandTop + (stretch ? int(int64_t(y) * band / h) : y % band);
    if (sy < 0 || sy >= src.Height()) continue;
    const uint32_t* s = src.ScanLine(sy);
    uint32_t* d = dst.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const int sx = srcLeft + x;
      if (sx >= 0 && sx < src.Width()) d[x] = s[sx];
    }
  }
}

// Scales alpha a by v/255 with rounding. Example: a = 200 and v = 128 give 200*128/255 = 100.4,
// which rounds to 100.
int Round255(int a, int v) { return int(std::lround(double(a) * v / 255.0)); }

}  // namespace

// Caption, object, none and any other code get the arrow.
HCURSOR LayerHitCursor(int code) {
  switch (code) {
    case lhLeft:
    case lhRight: return IDC_SIZEWE;
    case lhTop:
    case lhBottom: return IDC_SIZENS;
    case lhTopLeft:
    case lhBottomRight: return IDC_SIZENWSE;
    case lhTopRight:
    case lhBottomLeft: return IDC_SIZENESW;
    default: return IDC_ARROW;
  }
}

// The picture is placed so that its clientrect lines up with the form's bounds, shifted by the
// frame offsets. The outer size is the form's size plus the picture's margins around clientrect.
// Example: a 200x150 picture with clientrect (20,30,180,130) and a 400x300 form at (100,50), all
// offsets 0, gives x = 80, y = 20, w = 400+200-160 = 440 and h = 300+150-100 = 350. A rolled-up
// height replaces form height plus heightoffset.
TvxLayerPlaces LayerPlaces(const TvxDataSkinLayerFrame& f, TSize pic, const TRect& form,
                           std::optional<int> rolledUpHeight) {
  const TRect& cr = f.clientrect;
  const int pw = pic.cx, ph = pic.cy;
  const int x = form.Left + f.leftoffset - cr.Left;
  const int y = form.Top + f.topoffset - cr.Top;
  const int formH = rolledUpHeight ? *rolledUpHeight : form.Height() + f.heightoffset;
  const int h = std::max(0, formH + ph - cr.Height());
  const int w = std::max(0, form.Width() + f.widthoffset + pw - cr.Width());
  // The bands of the picture; a form shorter than them clips the bottom band
  // to what the top band leaves, and the sides get nothing.
  const int topH = std::clamp(std::max(f.lefttoppoint.Y, f.righttoppoint.Y), 0, h);
  const int botH = std::clamp(ph - std::min(f.leftbottompoint.Y, f.rightbottompoint.Y), 0, h - topH);
  const int sideH = std::max(0, h - topH - botH);
  // Side strip widths are the picture's columns left of clientrect and right of it, clamped to the
  // outer width.
  const int leftW = std::clamp(int(cr.Left), 0, w);
  const int rightW = std::clamp(pw - cr.Right, 0, w);
  TvxLayerPlaces p;
  p.Outer = {x, y, x + w, y + h};
  p.Strips[lkTop] = {x, y, x + w, y + topH};
  p.Strips[lkBottom] = {x, y + h - botH, x + w, y + h};
  p.Strips[lkLeft] = {x, y + topH, x + leftW, y + topH + sideH};
  p.Strips[lkRight] = {x + w - rightW, y + topH, x + w, y + topH + sideH};
  return p;
}

std::optional<TRegion> LayerBlurRegion(const TvxDataSkinLayerFrame& f, const TvxBitmap* mask, TSize pic, int kind,
                                       TSize strip) {
  // No region (no blur for that strip) when there is no mask, the strip is empty, or the kind is
  // unknown.
  if (!mask || mask->Empty() || strip.cx <= 0 || strip.cy <= 0) return std::nullopt;
  const int pw = pic.cx, ph = pic.cy;
  const TRect& in = f.intersectblurmaskrect;
  // An empty exclusion rectangle excludes nothing.
  const TRect ex = f.excludeblurmaskrect.IsEmpty() ? TRect{} : f.excludeblurmaskrect;
  // The extra width of a stretched top or bottom strip is added to the right edges of the
  // intersection and exclusion rectangles, so those rectangles stretch with the strip.
  const int growX = strip.cx - pw;
  TRect area;
  std::optional<TRect> cut;
  TvxBitmap piece(strip.cx, strip.cy);
  // The mask slice is cut exactly as BuildStrips cuts the picture. Pixels that no band writes stay
  // white.
  piece.FillRect(piece.BoundsRect(), 0xFFFFFFFFu);
  switch (kind) {
    case lkTop: {
      const int splitR = std::max(f.righttoppoint.X, f.lefttoppoint.X);
      HorizontalBand(piece, 0, *mask, 0, strip.cy, f.lefttoppoint.X, splitR);
      area = {in.Left, in.Top, in.Right + growX, in.Bottom};
      if (!ex.IsEmpty()) cut = TRect{ex.Left, ex.Top, ex.Right + growX, ex.Bottom};
      break;
    }
    case lkBottom: {
      // Bottom strips take the picture's last strip.cy rows; subtracting top moves the rectangles
      // into strip coordinates.
      const int top = ph - strip.cy;
      const int splitR = std::max(f.rightbottompoint.X, f.leftbottompoint.X);
      HorizontalBand(piece, 0, *mask, top, strip.cy, f.leftbottompoint.X, splitR);
      area = {in.Left, in.Top - top, in.Right + growX, in.Bottom - top};
      if (!ex.IsEmpty()) cut = TRect{ex.Left, ex.Top - top, ex.Right + growX, ex.Bottom - top};
      break;
    }
    case lkLeft:
    case lkRight: {
      // The right strip starts at the clientrect.Right column of the picture, as in BuildStrips.
      const int left = kind == lkLeft ? 0 : f.clientrect.Right;
      const int band0 = std::max(f.lefttoppoint.Y, f.righttoppoint.Y);
      const int band1 = std::min(f.leftbottompoint.Y, f.rightbottompoint.Y);
      VerticalBand(piece, *mask, left, band0, band1, f.fullstretch);
      // Across the strip: from the intersection's edge to the exclusion's
      // (or the strip's inner side when nothing is excluded).
      if (kind == lkLeft)
        area = {in.Left, 0, ex.IsEmpty() ? strip.cx : ex.Left, strip.cy};
      else
        area = {(ex.IsEmpty() ? left : ex.Right) - left, 0, in.Right - left, strip.cy};
      break;
    }
    default: return std::nullopt;
  }
  // An empty or inverted rectangle gives no region.
  area = IntersectRect(area, TRect{0, 0, strip.cx, strip.cy});
  if (area.IsEmpty()) return std::nullopt;
  TRegion black;
  CreateRegionFromMask(black, piece.View());
  TRegion rgn = black.Intersect(TRegion(area));
  if (cut) rgn = rgn.Subtract(TRegion(*cut));
  if (rgn.IsEmpty()) return std::nullopt;
  return rgn;
}

TvxFormLayerBorder::TvxFormLayerBorder(TvxVelmora& owner) : owner_(owner) {}

// Destroying the border destroys its windows through Hide.
TvxFormLayerBorder::~TvxFormLayerBorder() { Hide(); }

HWND TvxFormLayerBorder::Window(int kind) const {
  // Null for a kind outside 0..3.
  return kind >= 0 && kind < 4 ? windows_[size_t(kind)] : nullptr;
}

void TvxFormLayerBorder::LoadFromSkin(TvxSkinData* sd) {
  // Everything is reset first. A skin without a usable layer frame (no data, empty data,
  // pictureindex -1 or no active image) therefore leaves frame_ null and disables the border. The
  // pictures are borrowed from the skin data, not owned.
  frame_ = nullptr;
  activeImage_ = inactiveImage_ = blurMask_ = nullptr;
  layerLeft_ = layerTop_ = layerRight_ = layerBottom_ = 0;
  // Compositor support is sampled here, at load time, and BuildStrips uses this stored value.
  blurAvailable_ = IsDwmCompositionEnabled();
  if (!sd || sd->Empty || sd->LayerFrame.pictureindex == -1 || !sd->LayerFrame.ActiveImage) return;
  const TvxDataSkinLayerFrame& f = sd->LayerFrame;
  frame_ = &f;
  activeImage_ = f.ActiveImage.get();
  inactiveImage_ = f.InactiveImage.get();
  picture_ = {activeImage_->Width(), activeImage_->Height()};
  activeAlpha_ = std::clamp(int(f.alphablendvalue), 0, 255);
  inactiveAlpha_ = std::clamp(int(f.inactivealphablendvalue), 0, 255);
  if (!f.borderrect.IsEmpty()) {
    // The band between the interactive rectangle and the form.
    layerLeft_ = std::max(0, f.clientrect.Left - f.borderrect.Left);
    layerTop_ = std::max(0, f.clientrect.Top - f.borderrect.Top);
    layerRight_ = std::max(0, f.borderrect.Right - f.clientrect.Right);
    layerBottom_ = std::max(0, f.borderrect.Bottom - f.clientrect.Bottom);
  }
  // An index outside ActivePictures or a null picture leaves blurMask_ null, so LayerBlurRegion
  // gives no regions.
  const int bi = f.blurmaskpictureindex;
  if (bi >= 0 && bi < int(sd->ActivePictures.size()) && sd->ActivePictures[size_t(bi)])
    blurMask_ = sd->ActivePictures[size_t(bi)].get();
}

TRect TvxFormLayerBorder::FormBounds() const {
  TCustomForm* f = owner_.Form();
  // An empty rectangle when the owner has no form.
  return f ? f->BoundsRect() : TRect{};
}

// Windows that do not take the mouse are created click-through (WS_EX_TRANSPARENT).
bool TvxFormLayerBorder::TakesMouse() const { return frame_ && frame_->hittestenable && !frame_->borderrect.IsEmpty(); }

bool TvxFormLayerBorder::SizingAllowed() const {
  return owner_.Resizable() && !owner_.RolledUp() && !owner_.IsMaximized() && !owner_.IsMinimized();
}

void TvxFormLayerBorder::BuildStrips(const TvxLayerPlaces& p) {
  // The inactive picture is used only while inactive and only if the skin has one.
  const TvxBitmap& src = (!active_ && inactiveImage_) ? *inactiveImage_ : *activeImage_;
  const TvxDataSkinLayerFrame& f = *frame_;
  const int ph = picture_.cy;
  const int band0 = std::max(f.lefttoppoint.Y, f.righttoppoint.Y);
  const int band1 = std::min(f.leftbottompoint.Y, f.rightbottompoint.Y);
  for (int k = 0; k < 4; ++k) {
    const TRect& r = p.Strips[size_t(k)];
    // An empty strip drops its bitmap, and PlaceWindows then hides that window.
    if (r.IsEmpty()) {
      strips_[size_t(k)].reset();
      continue;
    }
    auto bmp = std::make_unique<TvxBitmap>(r.Width(), r.Height());
    switch (k) {
      case lkTop:
        HorizontalBand(*bmp, 0, src, 0, r.Height(), f.lefttoppoint.X, std::max(f.righttoppoint.X, f.lefttoppoint.X));
        break;
      case lkBottom:
        // Clipped: the top of the picture's bottom band is cut off.
        HorizontalBand(*bmp, 0, src, ph - r.Height(), r.Height(), f.leftbottompoint.X,
                       std::max(f.rightbottompoint.X, f.leftbottompoint.X));
        break;
      case lkLeft: VerticalBand(*bmp, src, 0, band0, band1, f.fullstretch); break;
      case lkRight: VerticalBand(*bmp, src, f.clientrect.Right, band0, band1, f.fullstretch); break;
    }
    // Alpha is premultiplied before the caption objects paint onto the top strip with PaintAlpha.
    bmp->PreMultiply();
    bmp->SetHasAlpha(true);
    // In full-border mode the objects are laid out for this strip's width and painted on every
    // rebuild. A hover or press therefore shows only after a rebuild (Refresh).
    if (k == lkTop && f.fullborder) {
      LayoutObjects(bmp->Width());
      PaintObjects(*bmp);
    }
    strips_[size_t(k)] = std::move(bmp);
  }
  // Blur behind the strips: only where the compositor offers it, the skin
  // data asks for it and the form is not translucent itself.
  TvxSkinData* sd = owner_.SkinData();
  blurWanted_ = blurAvailable_ && sd && sd->AeroBlurEnabled() && !owner_.AlphaBlend();
  for (int k = 0; k < 4; ++k) {
    const TvxBitmap* s = strips_[size_t(k)].get();
    // Each strip gets its own mask region computed for its actual size.
    blur_[size_t(k)] = (blurWanted_ && s) ? LayerBlurRegion(f, blurMask_, picture_, k, {s->Width(), s->Height()})
                                          : std::nullopt;
  }
}

void TvxFormLayerBorder::CreateWindows() {
  EnsureClass();
  TCustomForm* form = owner_.Form();
  // The form's window, when it exists, owns the popups.
  const HWND owner = form && form->HandleAllocated() ? form->Handle() : nullptr;
  DWORD ex = WS_EX_TOOLWINDOW;
  if (!TakesMouse()) ex |= WS_EX_TRANSPARENT;
  if (form && form->FormStyle() == fsStayOnTop) ex |= WS_EX_TOPMOST;
  for (int k = 0; k < 4; ++k) {
    // Owned by the form: they stay just above it and go up and down with it.
    const HWND h = CreateWindowEx(ex, kFormLayerWindowClassName, "", WS_POPUP, 0, 0, 0, 0, owner);
    // A failed creation leaves that slot null, and every other method skips null windows.
    if (!h) continue;
    SetWindowLong(h, GWL_USERDATA, reinterpret_cast<intptr_t>(this));
    SetWindowLong(h, GWL_ID, k);
    // Made layered after creation. Windows start at zero size, and PlaceWindows and GiveStrip give
    // them position and content.
    SetWindowLong(h, GWL_EXSTYLE, GetWindowLong(h, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetWindowKind(h, TWindowKind::kLayer);
    windows_[size_t(k)] = h;
  }
}

// Pushes the strip's bitmap at the given alpha. Blur behind is switched on only when the strip has
// a region, and switched off otherwise.
void TvxFormLayerBorder::GiveStrip(int k, int alpha) {
  const HWND h = windows_[size_t(k)];
  const TvxBitmap* s = strips_[size_t(k)].get();
  if (!h || !s) return;
  UpdateLayeredControl(*s, uint8_t(std::clamp(alpha, 0, 255)), h);
  EnableBlurBehind(h, blur_[size_t(k)].has_value(), blur_[size_t(k)]);
}

void TvxFormLayerBorder::PlaceWindows(const TvxLayerPlaces& p, bool giveStrips) {
  // The places are kept for Move, HitCode and later re-pushes.
  places_ = p;
  for (int k = 0; k < 4; ++k) {
    const HWND h = windows_[size_t(k)];
    if (!h) continue;
    const TRect& r = p.Strips[size_t(k)];
    if (r.IsEmpty() || !strips_[size_t(k)]) {
      SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      continue;
    }
    // The window is moved, given its picture and only then shown, so it never appears at a stale
    // place or with a stale picture.
    SetWindowPos(h, nullptr, r.Left, r.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (giveStrips) GiveStrip(k, CurrentAlpha());
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TvxFormLayerBorder::Show() {
  if (!frame_) return;
  TCustomForm* form = owner_.Form();
  if (!form || !form->HandleAllocated()) return;
  // Hide first, so Show always rebuilds windows and strips from scratch.
  Hide();
  const TvxLayerPlaces p = LayerPlaces(*frame_, picture_, FormBounds());
  BuildStrips(p);
  CreateWindows();
  shown_ = true;
  PlaceWindows(p, true);
}

void TvxFormLayerBorder::Hide() {
  // Capture is released only if one of these windows holds it.
  if (dragging_ || GetCapture() != nullptr)
    for (HWND h : windows_)
      if (h && GetCapture() == h) ReleaseCapture();
  dragging_ = sizing_ = false;
  hoverTimer_ = false;
  for (HWND& h : windows_) {
    if (h && IsWindow(h)) {
      KillTimer(h, kFadeTimerId);
      KillTimer(h, kHoverTimerId);
      // User data is cleared before DestroyWindow, so the window's last messages go to
      // DefWindowProc rather than to this border. Hide can run any number of times.
      SetWindowLong(h, GWL_USERDATA, 0);
      DestroyWindow(h);
    }
    h = nullptr;
  }
  for (auto& s : strips_) s.reset();
  for (auto& b : blur_) b.reset();
  shown_ = false;
}

void TvxFormLayerBorder::Update() {
  const TRect b = FormBounds();
  // Resize takes height before width.
  Resize(b.Left, b.Top, b.Height(), b.Width());
}

void TvxFormLayerBorder::Resize(int Left, int Top, int Height, int Width) {
  if (!shown_ || !frame_) return;
  // A full rebuild of strips and blur regions for the new bounds; a no-op until Show succeeds.
  const TvxLayerPlaces p = LayerPlaces(*frame_, picture_, TRect{Left, Top, Left + Width, Top + Height});
  BuildStrips(p);
  PlaceWindows(p, true);
}

void TvxFormLayerBorder::Move(int Left, int Top) {
  if (!shown_ || !frame_) return;
  // Recovers the form's previous position by inverting LayerPlaces (x = form.Left + leftoffset -
  // clientrect.Left). Example: Outer.Left 80, leftoffset 0 and clientrect.Left 20 give a previous
  // left of 100, so a new Left of 110 gives dx = 10.
  const int dx = Left - (places_.Outer.Left - frame_->leftoffset + frame_->clientrect.Left);
  const int dy = Top - (places_.Outer.Top - frame_->topoffset + frame_->clientrect.Top);
  if (dx == 0 && dy == 0) return;
  places_.Outer = places_.Outer.Offset(dx, dy);
  for (int k = 0; k < 4; ++k) {
    places_.Strips[size_t(k)] = places_.Strips[size_t(k)].Offset(dx, dy);
    const HWND h = windows_[size_t(k)];
    // All stored places shift, but only visible windows are moved; nothing is rebuilt.
    if (h && IsWindowVisible(h))
      SetWindowPos(h, nullptr, places_.Strips[size_t(k)].Left, places_.Strips[size_t(k)].Top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TvxFormLayerBorder::SetAlpha(int Value, bool Apply) {
  if (!frame_) return;
  Value = std::clamp(Value, 0, 255);
  // Value scales both of the skin's alphas. Example: alphablendvalue 200 with Value 128 gives 100.
  // With Apply false the values are only stored.
  activeAlpha_ = Round255(std::clamp(int(frame_->alphablendvalue), 0, 255), Value);
  inactiveAlpha_ = Round255(std::clamp(int(frame_->inactivealphablendvalue), 0, 255), Value);
  if (!Apply || !shown_) return;
  for (int k = 0; k < 4; ++k)
    if (windows_[size_t(k)] && IsWindowVisible(windows_[size_t(k)])) GiveStrip(k, CurrentAlpha());
}

void TvxFormLayerBorder::SetActive(bool Active, bool Reposition) {
  const bool changed = active_ != Active;
  // The state is stored even while hidden, so the next Show picks the right picture.
  active_ = Active;
  if (!shown_) return;
  // The strips change only where an inactive picture exists; the alpha always.
  if (!Active) {
    // Nothing stays hot or pressed on an inactive border: neither a quick
    // button of the caption under the mouse nor a press the top window held.
    TvxCaptionObjects& objs = owner_.Objects();
    for (int i : {hoverIndex_, pressedIndex_})
      if (i >= 0 && i < objs.Count())
        if (auto* cap = dynamic_cast<TvxSkinCaptionObject*>(objs.Object(i))) cap->ClearHotQuickButton();
    // The top window's capture is released unless a drag holds it.
    if (windows_[lkTop] && GetCapture() == windows_[lkTop] && !dragging_) ReleaseCapture();
    hoverIndex_ = pressedIndex_ = -1;
  }
  // A real change rebuilds everything when the picture differs or the caption objects must
  // repaint. Otherwise, when Reposition is set, the strips are re-pushed at the new alpha.
  if (changed && (inactiveImage_ || FullBorder())) {
    Update();
    return;
  }
  if (Reposition) PlaceWindows(places_, true);
}

void TvxFormLayerBorder::FadeIn() {
  if (!frame_) return;
  const int target = activeAlpha_;
  active_ = true;
  // Show pushes the strips at alpha 0 so the border appears transparent, and the real target is
  // restored afterwards for the timer to climb to.
  activeAlpha_ = 0;
  Show();
  activeAlpha_ = target;
  if (!shown_) return;
  // The timer runs on the top window, or on the bottom one when there is no top window.
  const HWND top = windows_[lkTop] ? windows_[lkTop] : windows_[lkBottom];
  if (!top) return;
  for (int k = 0; k < 4; ++k) GiveStrip(k, 0);
  fadeValue_ = 0;
  SetTimer(top, kFadeTimerId, kFadeStepMs);
}

int TvxFormLayerBorder::HitCode(int kind, TPoint pt) const {
  // pt is in screen coordinates; any point outside the strip gives lhNone.
  if (!frame_ || kind < 0 || kind > 3) return lhNone;
  const TRect strip = places_.Strips[size_t(kind)];
  if (!strip.Contains(pt)) return lhNone;
  const TRect form = FormBounds();
  const TvxDataSkinLayerFrame& f = *frame_;
  const bool size = SizingAllowed();
  // Points relative to the frame picture's borderrect corner of this strip.
  const TPoint local{pt.X - strip.Left, pt.Y - strip.Top};
  const int hs = std::max(0, int(f.hittestsize));
  switch (kind) {
    case lkLeft:
      // The side strips size only within layerLeft_ (or layerRight_) of the form's edge; points
      // further out hit nothing.
      return size && pt.X >= form.Left - layerLeft_ ? lhLeft : lhNone;
    case lkRight:
      return size && pt.X < form.Right + layerRight_ ? lhRight : lhNone;
    case lkTop: {
      // In full-border mode a caption object under the point wins over sizing and moving.
      if (f.fullborder) {
        const int i = ObjectAt(local);
        if (i >= 0) return owner_.Objects().Object(i)->IsCaption() ? lhCaption : lhObject;
      }
      const int bandTop = f.borderrect.Top;
      // x1 maps borderrect's right edge onto the stretched strip.
      const int x0 = f.borderrect.Left, x1 = strip.Width() - (picture_.cx - f.borderrect.Right);
      if (local.X < x0 || local.X >= x1 || local.Y < bandTop) return lhNone;
      // Corner zones come from the hit-test points, then a band hittestsize tall along the top,
      // then the parts beside the form. Everything else, and the whole band when sizing is not
      // allowed, moves the form.
      if (size) {
        const int ltx = f.hittestlefttoppoint.X - f.borderrect.Left, lty = f.hittestlefttoppoint.Y - bandTop;
        const int rtx = picture_.cx - f.hittestrighttoppoint.X - (picture_.cx - f.borderrect.Right);
        const int rty = f.hittestrighttoppoint.Y - bandTop;
        const int lx = local.X - x0, ly = local.Y - bandTop, rx = x1 - 1 - local.X;
        if (lx < ltx && ly < lty) return lhTopLeft;
        if (rx < rtx && ly < rty) return lhTopRight;
        if (ly < hs) return lhTop;
        if (pt.X < form.Left) return lhLeft;
        if (pt.X >= form.Right) return lhRight;
      }
      return lhCaption;
    }
    case lkBottom: {
      const int x0 = f.borderrect.Left, x1 = strip.Width() - (picture_.cx - f.borderrect.Right);
      const int bandBottom = strip.Height() - (picture_.cy - f.borderrect.Bottom);
      // The bottom strip only sizes, and hits nothing while sizing is not allowed.
      if (!size || local.X < x0 || local.X >= x1 || local.Y >= bandBottom) return lhNone;
      const int lbx = f.hittestleftbottompoint.X - f.borderrect.Left;
      const int lby = f.borderrect.Bottom - f.hittestleftbottompoint.Y;
      const int rbx = f.borderrect.Right - f.hittestrightbottompoint.X;
      const int rby = f.borderrect.Bottom - f.hittestrightbottompoint.Y;
      const int lx = local.X - x0, rx = x1 - 1 - local.X, by = bandBottom - 1 - local.Y;
      if (lx < lbx && by < lby) return lhBottomLeft;
      if (rx < rbx && by < rby) return lhBottomRight;
      if (pt.X < form.Left) return lhLeft;
      if (pt.X >= form.Right) return lhRight;
      return lhBottom;
    }
  }
  return lhNone;
}

void TvxFormLayerBorder::DragStep(TPoint cur) {
  TCustomForm* form = owner_.Form();
  if (!form) return;
  // The delta is taken from the last cursor position seen, not from the drag's start.
  const int dx = cur.X - dragCursor_.X, dy = cur.Y - dragCursor_.Y;
  if (dx == 0 && dy == 0) return;
  sizing_ = true;
  const TRect b = form->BoundsRect();
  if (dragCode_ == lhCaption) {
    const TComponentCall call(&owner_);
    TWeakRef<TCustomForm> weak(form);
    dragCursor_ = cur;
    form->SetBounds(b.Left + dx, b.Top + dy, b.Width(), b.Height());
    // SetBounds can run handlers that free the owner or the form, so both are checked before going
    // on.
    if (!call.Alive() || !weak) return;
    // The move's own messages (repaints, the border's placement) run now; a
    // handler among them may change the skin or free the form.
    ProcessPendingMessages();
    if (!call.Alive() || !weak || !shown_) {
      dragging_ = sizing_ = false;
      return;
    }
    return;
  }
  const int hs = std::max(0, int(frame_ ? frame_->hittestsize : 0));
  const bool left = dragCode_ == lhLeft || dragCode_ == lhTopLeft || dragCode_ == lhBottomLeft;
  const bool right = dragCode_ == lhRight || dragCode_ == lhTopRight || dragCode_ == lhBottomRight;
  const bool top = dragCode_ == lhTop || dragCode_ == lhTopLeft || dragCode_ == lhTopRight;
  const bool bottom = dragCode_ == lhBottom || dragCode_ == lhBottomLeft || dragCode_ == lhBottomRight;
  // A maximum below the minimum is raised to the minimum.
  const int minW = owner_.GetMinWidth(), maxW = std::max(minW, owner_.GetMaxWidth());
  const int minH = owner_.GetMinHeight(), maxH = std::max(minH, owner_.GetMaxHeight());
  int L = b.Left, T = b.Top, W = b.Width(), H = b.Height();
  bool applied = false;
  if (left && dx != 0) {
    const int nw = std::clamp(W - dx, minW, maxW);
    // Growing outwards only once the cursor is at the edge zone.
    if (nw != W && (dx > 0 || cur.X <= b.Left + hs - layerLeft_)) {
      L = b.Right - nw;
      W = nw;
      applied = true;
    }
  } else if (right && dx != 0) {
    const int nw = std::clamp(W + dx, minW, maxW);
    if (nw != W && (dx < 0 || cur.X >= b.Right + layerRight_ - hs)) {
      W = nw;
      applied = true;
    }
  }
  if (top && dy != 0) {
    const int nh = std::clamp(H - dy, minH, maxH);
    if (nh != H && (dy > 0 || cur.Y <= b.Top + hs - layerTop_)) {
      T = b.Bottom - nh;
      H = nh;
      applied = true;
    }
  } else if (bottom && dy != 0) {
    const int nh = std::clamp(H + dy, minH, maxH);
    if (nh != H && (dy < 0 || cur.Y >= b.Bottom + layerBottom_ - hs)) {
      H = nh;
      applied = true;
    }
  }
  // The cursor is stored even when nothing applied, so motion outside the edge zone is dropped
  // rather than saved up.
  dragCursor_ = cur;
  if (!applied) return;
  form->SetBounds(L, T, W, H);
}

bool TvxFormLayerBorder::WindowMessage(int kind, UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  // True means handled, with result set; false sends the message on to DefWindowProc.
  if (kind < 0 || kind > 3) return false;
  const HWND h = windows_[size_t(kind)];
  TCustomForm* form = owner_.Form();
  switch (msg) {
    case WM_TIMER:
      if (wp == kHoverTimerId) {
        // The hover ends once the pointer has left the top window.
        TPoint cur;
        GetCursorPos(&cur);
        // The hover also ends when another window covers the point inside the top strip.
        if (!places_.Strips[lkTop].Contains(cur) || WindowFromPoint(cur) != windows_[lkTop]) {
          KillTimer(h, kHoverTimerId);
          hoverTimer_ = false;
          SetHover(-1);
        }
        return true;
      }
      if (wp == kFadeTimerId) {
        const int target = activeAlpha_;
        // Steps by a fifteenth of the target, at least 1. Example: a target of 255 climbs 17 per
        // tick, 15 ticks in all.
        fadeValue_ = std::min(target, fadeValue_ + std::max(1, target / 15));
        for (int k = 0; k < 4; ++k)
          if (windows_[size_t(k)] && IsWindowVisible(windows_[size_t(k)])) GiveStrip(k, fadeValue_);
        if (fadeValue_ >= target) KillTimer(h, kFadeTimerId);
        return true;
      }
      return false;
    case WM_MOUSEACTIVATE:
      // The layer windows never take activation; a click activates the form instead when it is not
      // active.
      if (form && form->HandleAllocated() && !owner_.IsFormActive()) SetActiveWindow(form->Handle());
      result = MA_NOACTIVATE;
      return true;
    case WM_SETFOCUS:
      if (form && form->HandleAllocated()) SetActiveWindow(form->Handle());
      result = 1;
      return true;
    case WM_SETCURSOR:
      // Uses the code from the last mouse move or press.
      SetCursor(LayerHitCursor(lastCode_));
      result = 1;
      return true;
    case WM_MOUSEMOVE: {
      TPoint cur;
      // Coordinates come from GetCursorPos in screen space, as HitCode and DragStep expect, not
      // from the message.
      GetCursorPos(&cur);
      if (dragging_) {
        DragStep(cur);
      } else {
        sizing_ = false;
        lastCode_ = HitCode(kind, cur);
        SetCursor(LayerHitCursor(lastCode_));
        if (kind == lkTop && FullBorder()) ObjectMouse(msg, {cur.X - places_.Strips[lkTop].Left, cur.Y - places_.Strips[lkTop].Top});
      }
      result = 0;
      return true;
    }
    case WM_LBUTTONDOWN: {
      TPoint cur;
      GetCursorPos(&cur);
      lastCode_ = HitCode(kind, cur);
      // The form's focused control is told to cancel any mode it is in before the border handles
      // the press.
      if (form && form->ActiveControl())
        if (form->ActiveControl()->HandleAllocated())
          SendMessage(form->ActiveControl()->Handle(), CM_CANCELMODE, 0, 0);
      // Without sizing, only presses on the caption or an object go on.
      if (!SizingAllowed() && lastCode_ != lhCaption && lastCode_ != lhObject) return true;
      result = 0;
      if (kind == lkTop && FullBorder() && (lastCode_ == lhObject || lastCode_ == lhCaption)) {
        // The object under the mouse takes the press first; the caption lets
        // it drag the form unless the press is on its quick buttons.
        const TComponentCall call(&owner_);
        const bool took = ObjectMouse(msg, {cur.X - places_.Strips[lkTop].Left, cur.Y - places_.Strips[lkTop].Top});
        if (took || !call.Alive()) return true;
      }
      // Every code except none and object starts a drag. Capture keeps the moves coming when the
      // cursor leaves the strip.
      if (lastCode_ != lhNone && lastCode_ != lhObject && !owner_.IsMaximized()) {
        dragging_ = true;
        dragCode_ = lastCode_;
        dragCursor_ = cur;
        SetCapture(h);
      }
      return true;
    }
    case WM_LBUTTONUP: {
      dragging_ = sizing_ = false;
      if (GetCapture() == h) ReleaseCapture();
      result = 0;
      if (kind == lkTop && FullBorder() && pressedIndex_ >= 0) {
        TPoint cur;
        GetCursorPos(&cur);
        ObjectMouse(msg, {cur.X - places_.Strips[lkTop].Left, cur.Y - places_.Strips[lkTop].Top});
      }
      return true;
    }
    case WM_RBUTTONDOWN:
      if (kind == lkTop && FullBorder()) {
        TPoint cur;
        GetCursorPos(&cur);
        ObjectMouse(msg, {cur.X - places_.Strips[lkTop].Left, cur.Y - places_.Strips[lkTop].Top});
      }
      // False, so the default handling also runs.
      return false;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP: {
      if (kind != lkTop || !FullBorder()) return false;
      TPoint cur;
      GetCursorPos(&cur);
      result = 0;
      return ObjectMouse(msg, {cur.X - places_.Strips[lkTop].Left, cur.Y - places_.Strips[lkTop].Top});
    }
    case WM_DESTROY:
      // Gone with the form's window (it owns them).
      if (h) windows_[size_t(kind)] = nullptr;
      return false;
    case WM_CAPTURECHANGED:
      dragging_ = sizing_ = false;
      return false;
    default: return false;
  }
}

// ---- full-border mode: the caption objects on the top strip ------------------

bool TvxFormLayerBorder::FullBorder() const { return frame_ && frame_->fullborder; }

void TvxFormLayerBorder::Refresh() {
  // Rebuilds the strips from the form's bounds, which also re-lays and repaints the caption
  // objects.
  if (shown_) Update();
}

void TvxFormLayerBorder::LayoutObjects(int W) {
  if (!frame_) return;
  const TvxDataSkinLayerFrame& f = *frame_;
  TvxCaptionObjects& objs = owner_.Objects();
  TvxSkinData* sd = owner_.SkinData();
  // grow is how much wider the strip is than the picture; caption and buttonsrect stretch by it.
  const int grow = W - picture_.cx;
  const int gap = sd ? sd->buttonsoffset : 0;
  TRect caption = f.captionrect;
  caption.Right += grow;
  const bool buttonsRect = !f.buttonsrect.IsEmpty();
  int x = buttonsRect ? f.buttonsrect.Right + grow : caption.Right;
  const int y = f.buttonstopoffset != 0 ? f.buttonstopoffset : caption.Top;
  auto size = [](const TvxActiveSkinObject* o) { return TSize{o->skinrect.Width(), o->skinrect.Height()}; };
  auto takesPart = [](const TvxActiveSkinObject* o) { return o->Visible && o->skinrectinapicture; };
  // Close, maximize, minimize, roll-up, minimize-to-tray, right to left.
  int lastLeft = x + gap;
  // Buttons are placed command by command in this order, and in object order within each command.
  for (TvxSkinCommand cmd : {cmClose, cmMaximize, cmMinimize, cmRollUp, cmMinimizeToTray})
    for (int i = 0; i < objs.Count(); ++i) {
      auto* b = dynamic_cast<TvxSkinStdButtonObject*>(objs.Object(i));
      if (!b || b->command != cmd || !takesPart(b)) continue;
      const TSize s = size(b);
      x -= s.cx;
      b->ObjectRect = {x, y, x + s.cx, y + s.cy};
      lastLeft = x;
      x -= gap;
    }
  // The system-menu button: its own rectangle, or the caption's left end.
  for (int i = 0; i < objs.Count(); ++i) {
    auto* b = dynamic_cast<TvxSkinStdButtonObject*>(objs.Object(i));
    if (!b || b->command != cmSysMenu || !takesPart(b)) continue;
    const TSize s = size(b);
    if (!f.sysmenubuttonrect.IsEmpty()) {
      const TRect& r = f.sysmenubuttonrect;
      const int top = r.Top + (r.Height() - s.cy) / 2;
      b->ObjectRect = {r.Left, top, r.Left + s.cx, top + s.cy};
    } else {
      int top = caption.Top + (caption.Height() - s.cy) / 2;
      // sysbuttontopoffset applies only when the form shows no icon.
      if (f.sysbuttontopoffset != 0 && !owner_.ShowIcon()) top = f.sysbuttontopoffset;
      b->ObjectRect = {caption.Left, top, caption.Left + s.cx, top + s.cy};
      caption.Left += s.cx;
    }
  }
  for (int i = 0; i < objs.Count(); ++i) {
    TvxActiveSkinObject* o = objs.Object(i);
    if (!o->IsCaption()) continue;
    // Every caption object gets what is left of the caption, never with negative width.
    o->ObjectRect = {caption.Left, caption.Top, std::max(caption.Left, lastLeft - gap), caption.Bottom};
  }
}

int TvxFormLayerBorder::ObjectAt(TPoint p) const {
  // p is in top-strip coordinates. The first button whose InObject accepts p wins; otherwise the
  // last caption containing p, or -1.
  if (!FullBorder()) return -1;
  TvxCaptionObjects& objs = owner_.Objects();
  // Buttons before the caption they lie on.
  int caption = -1;
  for (int i = 0; i < objs.Count(); ++i) {
    const TvxActiveSkinObject* o = objs.Object(i);
    if (!o->Visible || o->ObjectRect.IsEmpty() || !o->ObjectRect.Contains(p)) continue;
    if (o->IsCaption()) {
      caption = i;
      continue;
    }
    if (!o->skinrectinapicture) continue;
    if (o->InObject(p.X - o->ObjectRect.Left, p.Y - o->ObjectRect.Top)) return i;
  }
  return caption;
}

void TvxFormLayerBorder::PaintObjects(TvxBitmap& strip) {
  TvxCaptionObjects& objs = owner_.Objects();
  for (int i = 0; i < objs.Count(); ++i) {
    TvxActiveSkinObject* o = objs.Object(i);
    if (!o->Visible || o->ObjectRect.IsEmpty()) continue;
    // The caption draws its divider, quick buttons and title keeping the
    // strip's alpha; the buttons only where their picture is.
    if (!o->IsCaption() && !o->skinrectinapicture) continue;
    o->PaintAlpha(strip.Canvas(), strip);
  }
}

void TvxFormLayerBorder::SetHover(int index) {
  // Each MouseLeave or MouseEnter may free the owner, so each is followed by a liveness check. The
  // hover timer starts once, to catch the pointer leaving the strip.
  if (index == hoverIndex_) return;
  TvxCaptionObjects& objs = owner_.Objects();
  const TComponentCall call(&owner_);
  if (hoverIndex_ >= 0 && hoverIndex_ < objs.Count()) {
    TvxActiveSkinObject* o = objs.Object(hoverIndex_);
    o->MouseInside = false;
    o->MouseLeave();
    if (!call.Alive()) return;
  }
  hoverIndex_ = index;
  if (index >= 0 && index < objs.Count()) {
    TvxActiveSkinObject* o = objs.Object(index);
    o->MouseInside = true;
    o->MouseEnter();
    if (!call.Alive()) return;
    if (!hoverTimer_ && windows_[lkTop]) hoverTimer_ = SetTimer(windows_[lkTop], kHoverTimerId, kHoverMs) != 0;
  }
  Refresh();
}

// True when a press at a top-strip point on the caption must not drag the
// form: one of its quick buttons is hot, or the point lies on the row (a
// disabled button's place does not move the window either).
static bool QuickRowPress(const TvxSkinCaptionObject& cap, TPoint local) {
  return cap.QuickHotIndex != -1 || (cap.QuickButtonsShown() && local.X < cap.QuickRowRight(true));
}

// Mouse messages of the top window for its objects, at top-strip points (the
// coordinates the objects are laid out and their quick buttons painted in);
// true when an object took the message (a press then starts no drag).
bool TvxFormLayerBorder::ObjectMouse(UINT msg, TPoint local) {
  TvxCaptionObjects& objs = owner_.Objects();
  const TComponentCall call(&owner_);
  const TvxObjectCall objCall(objs);
  auto at = [&](int i) -> TvxActiveSkinObject* { return i >= 0 && i < objs.Count() ? objs.Object(i) : nullptr; };
  switch (msg) {
    case WM_MOUSEMOVE: {
      // The hover follows every move, which lets a hovered object light up.
      SetHover(ObjectAt(local));
      if (!call.Alive()) return true;
      // A held object follows the mouse wherever it goes (a held quick button
      // lights up again when the mouse comes back to it).
      if (TvxActiveSkinObject* o = at(pressedIndex_ >= 0 ? pressedIndex_ : hoverIndex_)) o->MouseMove(local.X, local.Y);
      return false;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetHover(ObjectAt(local));
      if (!call.Alive()) return true;
      TvxActiveSkinObject* o = at(hoverIndex_);
      if (!o) return false;
      auto* cap = dynamic_cast<TvxSkinCaptionObject*>(o);
      // On the quick row a double click takes the press path below.
      if (msg == WM_LBUTTONDBLCLK && !(cap && QuickRowPress(*cap, local))) {
        // A double click on the row is one more press of its button.
        if (cap)
          owner_.CaptionDblClick();
        else
          o->DblClick();
        return true;
      }
      // The press is remembered so the release goes to the same object wherever the mouse is.
      pressedIndex_ = hoverIndex_;
      o->MouseDown(local.X, local.Y, mbLeft);
      // MouseDown may free the owner or the object itself.
      if (!call.Alive() || objCall.Gone(o)) return true;
      if (!cap) {
        Refresh();
        return true;
      }
      if (!QuickRowPress(*cap, local)) return false;  // the caption drags the form
      // A held quick button keeps the mouse until its release.
      if (cap->HoldsQuickPress() && windows_[lkTop]) SetCapture(windows_[lkTop]);
      return true;
    }
    case WM_LBUTTONUP: {
      // The press is cleared before MouseUp runs, so nothing re-entered sees it still held.
      TvxActiveSkinObject* o = at(pressedIndex_);
      pressedIndex_ = -1;
      if (!o) return false;
      o->MouseUp(local.X, local.Y, mbLeft);
      if (call.Alive()) Refresh();
      return true;
    }
    case WM_RBUTTONDOWN: {
      // Forwarded, but returns false so the default handling still runs.
      if (TvxActiveSkinObject* o = at(hoverIndex_)) o->MouseDown(local.X, local.Y, mbRight);
      return false;
    }
    case WM_RBUTTONUP: {
      pressedIndex_ = -1;
      TvxActiveSkinObject* o = at(hoverIndex_);
      // Only the caption takes a right release.
      if (!o || !o->IsCaption()) return false;
      // The caption opens the system menu at the cursor unless a quick button
      // is hot or the menu is switched off.
      o->MouseUp(local.X, local.Y, mbRight);
      return true;
    }
  }
  return false;
}

}  // namespace vx
