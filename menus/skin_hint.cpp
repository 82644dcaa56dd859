// TvxSkinHint and TvxSkinHintWindow: text preparation, size, placement in the
// work area, fade-in and painting of skinned hints; direct hints on a timer.
#include "menus/skin_hint.h"

#include <algorithm>

#include "platform/framework/forms.h"
#include "platform/framework/popups.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/text.h"
#include "raster/skin_image.h"
#include "raster/skin_system.h"
#include "raster/vx_bitmap.h"
#include "skin/vxResStrData.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

// Count of live TvxSkinHint components. The constructor raises it and the destructor lowers it,
// and the application gets its plain hint window class back only when it drops to zero.
int g_liveHints = 0;

// Returns the skin's active picture at index, or null when the skin data is missing, the index is
// out of range (the -1 used for "none" included) or the bitmap is empty, so callers need test only
// one pointer.
const TvxBitmap* PictureAt(const TvxSkinData* sd, int index) {
  if (sd == nullptr || index < 0 || index >= int(sd->ActivePictures.size())) return nullptr;
  const TvxBitmap* b = sd->ActivePictures[size_t(index)].get();
  return b && !b->Empty() ? b : nullptr;
}

// The handler a TvxSkinHint installs on the application; a type of its own
// so that the component can tell whether the installed one is still its.
struct THintHandler {
  // A weak reference, so the installed handler can be matched against a component and a freed
  // component is never called through it.
  TWeakRef<TvxSkinHint> self;
  std::function<void(std::string&, bool&, THintInfo&)> call;
  void operator()(std::string& s, bool& canShow, THintInfo& info) const { call(s, canShow, info); }
};

// True only when the application's current OnShowHint holds a THintHandler pointing at this hint.
// The destructor and SetActive use it so they clear only their own handler and leave another
// component's in place.
bool HandlerIsOf(const TvxSkinHint* hint) {
  if (Application == nullptr) return false;
  const auto* h = Application->OnShowHint.target<THintHandler>();
  return h && h->self.get() == hint;
}

// DrawText with DT_CALCRECT grows the zero rect to the text's extent, counting every line since
// DT_SINGLELINE is not set. The font must be applied to the device context first. An empty string
// measures 0 x 0.
TSize MeasureText(TCanvas& c, const std::string& text) {
  if (text.empty()) return {0, 0};
  TRect r{0, 0, 0, 0};
  c.ApplyFont();
  DrawText(c.Handle(), text, r, DT_CALCRECT | DT_NOPREFIX);
  return {r.Width(), r.Height()};
}

}  // namespace

// Matches are found in the original text and the search resumes after each one, so matches never
// overlap. For example, "a@b@" with "@" gives "a\n\rb\n\r", and "@@@" with "@@" gives "\n\r@".
std::string PrepareHintText(const std::string& text, const std::string& separator) {
  if (separator.empty()) return text;
  std::string out;
  size_t pos = 0;
  for (;;) {
    const size_t at = text.find(separator, pos);
    if (at == std::string::npos) break;
    out.append(text, pos, at - pos);
    out += "\n\r";
    pos = at + separator.size();
  }
  // The tail after the last match, which is the whole text when there is none.
  out.append(text, pos, std::string::npos);
  return out;
}

int CursorShapeHeightOf(const TvxCursorMask* mask) {
  // Returned for a missing mask, for one whose bits are shorter than BytesPerRow * Height, and for
  // a cursor with no visible row.
  const int fallback = GetSystemMetrics(SM_CYCURSOR);
  if (mask == nullptr || mask->Width <= 0 || mask->Height <= 0 || mask->BytesPerRow <= 0 ||
      mask->Bits.size() < size_t(mask->BytesPerRow) * size_t(mask->Height))
    return fallback;
  // A 32x64 mask, for example, is read as 32 AND rows over 32 XOR rows; a 32x32 mask is all AND
  // rows.
  const bool hasXor = mask->Height >= 2 * mask->Width;
  const int andRows = hasXor ? mask->Height / 2 : mask->Height;
  auto row = [&](int y) { return mask->Bits.data() + size_t(y) * size_t(mask->BytesPerRow); };
  // Scans bottom-up. The first row with a byte other than 0xFF holds an opaque pixel (a clear AND
  // bit), so row 20 with HotSpotY 2 gives 18.
  for (int y = andRows - 1; y >= 0; --y) {
    const uint8_t* r = row(y);
    if (std::any_of(r, r + mask->BytesPerRow, [](uint8_t b) { return b != 0xFF; })) return y - mask->HotSpotY;
  }
  if (hasXor) {
    // Used only when the AND mask is all transparent. The XOR rows are scanned bottom-up for any
    // set bit, with y counted from the XOR image's first row.
    for (int y = mask->Height - andRows - 1; y >= 0; --y) {
      const uint8_t* r = row(andRows + y);
      if (std::any_of(r, r + mask->BytesPerRow, [](uint8_t b) { return b != 0; })) return y - mask->HotSpotY;
    }
  }
  return fallback;  // nothing of the cursor is visible
}

// Always passes no mask, so the result is the system cursor height.
int CursorShapeHeight() { return CursorShapeHeightOf(nullptr); }

// ---- TvxSkinHintWindow -------------------------------------------------------------

TvxSkinHintWindow::TvxSkinHintWindow(TComponent* owner) : THintWindow(owner) {}

// Registers its own class name, drops the border because Paint draws its own frame or skin
// picture, and asks for a drop shadow.
void TvxSkinHintWindow::CreateParams(TCreateParams& p) {
  THintWindow::CreateParams(p);
  p.WinClassName = "TvxSkinHintWindow";
  p.Style &= ~DWORD(WS_BORDER);
  p.WindowClassStyle |= CS_DROPSHADOW;
}

// Fills all the per-showing state that ActivateHint and Paint read afterwards and returns the
// window size. That state is the component, skin definition, pictures, font, text, title, image,
// sizes and stretched corner points. Without an active component the size is 0 x 0.
TSize TvxSkinHintWindow::Prepare(const std::string& hint) {
  // The component's own window serves its component; the application's the
  // first active one of the main form.
  TvxSkinHint* h = dynamic_cast<TvxSkinHint*>(Owner());
  if (h == nullptr || !h->Active() || h->HasState(csDestroying)) h = TvxSkinHint::FindActive();
  hint_ = h;
  def_ = nullptr;
  picture_ = mask_ = nullptr;
  if (h == nullptr) return {0, 0};
  TvxSkinData* sd = h->SkinData();
  // The skin is used only when it is non-empty, names a window picture and that picture exists.
  // Otherwise def_ stays null and the plain framed layout follows.
  if (sd && !sd->Empty && sd->HintWindow.windowpictureindex != -1) {
    picture_ = PictureAt(sd, sd->HintWindow.windowpictureindex);
    if (picture_) {
      def_ = &sd->HintWindow;
      mask_ = PictureAt(sd, def_->maskpictureindex);
    }
  }
  TFont& f = canvas_.Font();
  if (def_ && h->UseSkinFont()) {
    f.SetName(def_->fontname.empty() ? "Tahoma" : def_->fontname);
    // The skin's font height is held to the range -200..200.
    f.SetHeight(std::clamp(def_->fontheight, -200, 200));
    f.SetStyle(def_->fontstyle);
  } else {
    f.Assign(h->DefaultFont());
  }
  // The charset comes from the skin's resource strings when there are any, whichever font was
  // chosen above.
  if (sd && sd->ResourceStrData()) f.SetCharset(sd->ResourceStrData()->CharSet());
  textColor_ = def_ ? def_->fontcolor : clInfoText;
  text_ = PrepareHintText(hint, h->LineSeparator());
  title_ = h->Title();
  images_ = h->ImageList();
  imageIndex_ = h->ImageIndex();
  // The image counts only when the list exists and the index lies within its Count; Paint repeats
  // the same test.
  const bool image = images_ && imageIndex_ >= 0 && imageIndex_ < images_->Count();
  rich_ = !title_.empty() || image;

  // A 1x1 bitmap serves only as a device context for measuring with the chosen font.
  TvxBitmap m(1, 1);
  TCanvas& mc = m.Canvas();
  mc.Font().Assign(f);
  textSize_ = MeasureText(mc, text_);
  int w = textSize_.cx, ht = textSize_.cy;
  titleSize_ = {0, 0};
  // Extra width used by the skinned path for plain text. Rich layouts set it to 0 and add their
  // own margins instead.
  int extra = 5;
  if (rich_) {
    if (!title_.empty()) {
      TFontStyles bold = f.Style();
      bold.Include(fsBold);
      mc.Font().SetStyle(bold);
      titleSize_ = MeasureText(mc, title_);
      // The title sits above the text, so the height grows by the title's height plus 10 and the
      // width becomes the wider of the two.
      ht += titleSize_.cy + 10;
      w = std::max(w, titleSize_.cx);
    }
    if (image) {
      // The image sits left of the text. For example, text 100x13, bold title 60x13 and a 16x16
      // image give w = 100+16+10 = 126 and ht = max(13+13+10, 16+13+5) = 36.
      w += images_->Width() + 10;
      ht = std::max(ht, images_->Height() + titleSize_.cy + 5);
    }
    // In the skinned rich layout Paint starts content 5 pixels inside the client rect, so 10 more
    // pixels of width are added.
    if (def_) w += 10;
    extra = 0;
  }
  // Without a skin picture there is a 2-pixel margin on each side, matching the 2,2 inset Paint
  // uses for the plain frame.
  if (!def_) return {w + 4, ht + 4};
  const TvxDataSkinHintWindow& d = *def_;
  const int pw = picture_->Width(), ph = picture_->Height();
  const TRect& cr = d.clientrect;
  // Adds the picture's borders outside its client rect. For example, a 50x30 picture with client
  // rect 6,4,44,26 adds 6+6 to the width and 4+4 to the height.
  w += cr.Left + (pw - cr.Right) + extra;
  ht += cr.Top + (ph - cr.Bottom);
  // dx and dy are how far the window is larger (or, when negative, smaller) than the picture; the
  // right and bottom points and client edges shift by them.
  int dx = w - pw, dy = ht - ph;
  // A narrow picture: the window grows until the right corners do not cross
  // the left ones (and the bottom ones not the top ones).
  if (d.righttoppoint.X + dx < d.lefttoppoint.X) {
    w += d.lefttoppoint.X - (d.righttoppoint.X + dx);
    dx = w - pw;
  }
  if (d.rightbottompoint.X + dx < d.leftbottompoint.X) {
    w += d.leftbottompoint.X - (d.rightbottompoint.X + dx);
    dx = w - pw;
  }
  if (d.leftbottompoint.Y + dy < d.lefttoppoint.Y) {
    ht += d.lefttoppoint.Y - (d.leftbottompoint.Y + dy);
    dy = ht - ph;
  }
  if (d.rightbottompoint.Y + dy < d.righttoppoint.Y) {
    ht += d.righttoppoint.Y - (d.rightbottompoint.Y + dy);
    dy = ht - ph;
  }
  // Stored for CreateSkinImage in Paint and CreateSkinRegion in ActivateHint. The left-top point
  // never moves, the right points shift by dx and the bottom points by dy.
  hintClientRect_ = {cr.Left, cr.Top, cr.Right + dx, cr.Bottom + dy};
  newLT_ = d.lefttoppoint;
  newRT_ = {d.righttoppoint.X + dx, d.righttoppoint.Y};
  newLB_ = {d.leftbottompoint.X, d.leftbottompoint.Y + dy};
  newRB_ = {d.rightbottompoint.X + dx, d.rightbottompoint.Y + dy};
  // Never below 1x1.
  return {std::max(w, 1), std::max(ht, 1)};
}

// Prepare runs again in ActivateHint with the same text, so both sizes agree while the component's
// settings stay unchanged.
TRect TvxSkinHintWindow::CalcHintRect(int, const std::string& hint) {
  const TSize s = Prepare(hint);
  return {0, 0, s.cx, s.cy};
}

void TvxSkinHintWindow::ActivateHint(const TRect& rect, const std::string& hint) {
  // Guards this window across the fade loop; call.Alive() reports whether it still exists.
  const TComponentCall call(this);
  const TSize s = Prepare(hint);
  TvxSkinHint* h = hint_.get();
  if (h == nullptr || s.cx <= 0) return;  // no active hint component: nothing shows
  SetText(text_);
  TRect r{rect.Left, rect.Top, rect.Left + s.cx, rect.Top + s.cy};
  TRect area;
  // The work area is that of the monitor of the active form, else of the visible main form, else
  // the whole screen.
  TCustomForm* ref = Screen ? Screen->ActiveForm() : nullptr;
  if (ref == nullptr && Application && Application->MainForm() && Application->MainForm()->Visible())
    ref = Application->MainForm();
  if (ref && ref->HandleAllocated()) {
    area = GetMonitorWorkArea(ref->Handle(), true);
  } else {
    const TSize scr = GetScreenSize();
    area = {0, 0, scr.cx, scr.cy};
  }
  // A hint crossing the right edge moves left by its width plus 2. For example, a 200-wide hint at
  // x 1800 in an area ending at 1920 moves to 1598..1798. The bottom edge is handled the same way.
  if (r.Right > area.Right) r = r.Offset(-(s.cx + 2), 0);
  if (r.Bottom > area.Bottom) r = r.Offset(0, -(s.cy + 2));

  HandleNeeded();
  if (!handle_) return;
  const HWND wnd = handle_;
  // Position and size kept for Paint.
  left_ = r.Left;
  top_ = r.Top;
  width_ = s.cx;
  height_ = s.cy;
  SetWindowPos(wnd, nullptr, r.Left, r.Top, s.cx, s.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  const bool blend = h->AlphaBlend();
  const bool fade = blend && h->AlphaBlendAnimation();
  const int value = h->AlphaBlendValue();
  const DWORD ex = DWORD(GetWindowLong(wnd, GWL_EXSTYLE));
  // The layered style changes only when the blend setting does, and each change resets
  // appliedAlpha_ so the alpha is set again.
  if (blend && !layered_) {
    SetWindowLong(wnd, GWL_EXSTYLE, intptr_t(ex | WS_EX_LAYERED));
    layered_ = true;
    appliedAlpha_ = -1;
  } else if (!blend && layered_) {
    SetWindowLong(wnd, GWL_EXSTYLE, intptr_t(ex & ~DWORD(WS_EX_LAYERED)));
    layered_ = false;
    appliedAlpha_ = -1;
  }
  // A fade starts fully transparent; FadeInPopup then raises the alpha toward value, which
  // appliedAlpha_ records as the target.
  if (fade) SetLayeredWindowAttributes(wnd, 0, 0, LWA_ALPHA);
  if (blend && value != appliedAlpha_) {
    if (!fade) SetLayeredWindowAttributes(wnd, 0, BYTE(value), LWA_ALPHA);
    appliedAlpha_ = value;
  }
  // The old region is dropped, and a new one is built only for a skin with a mask picture. A plain
  // or unmasked hint passes the empty region_ on.
  region_.reset();
  if (def_ && mask_ && def_->maskpictureindex != -1) {
    const TvxDataSkinHintWindow& d = *def_;
    CreateSkinRegion(region_, d.lefttoppoint, d.righttoppoint, s.cy, s.cx, *mask_, hintClientRect_, newRB_, newLB_,
                     newRT_, newLT_, d.clientrect, d.rightbottompoint, d.leftbottompoint);
  }
  SetWindowRgn(wnd, region_, false);
  visible_ = true;
  // Shown topmost without activation, so the focus stays where it was.
  SetWindowPos(wnd, HWND_TOPMOST, r.Left, r.Top, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  InvalidateRect(wnd, nullptr, true);
  // Each step is a tenth of the target alpha, at least 1 (200 gives 20). The loop ends once call
  // reports the window gone.
  if (fade) FadeInPopup(wnd, value, {std::max(1, value / 10), 4, true}, [&call] { return call.Alive(); });
}

// Hides without moving, sizing or activating; the handle and layered state remain for the next
// showing.
void TvxSkinHintWindow::ReleaseHint() {
  visible_ = false;
  if (handle_) SetWindowPos(handle_, HWND_TOPMOST, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
}

// Non-client painting is suppressed and erasing is reported as done, because Paint covers the
// whole window with one BitBlt.
void TvxSkinHintWindow::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_NCPAINT:
      m.Result = 0;
      return;
    case WM_ERASEBKGND:
      m.Result = 1;
      return;
    default:
      break;
  }
  THintWindow::WndProc(m);
}

// Composes the hint in an offscreen bitmap and copies it to the window only at the end.
void TvxSkinHintWindow::Paint() {
  const int w = width_, h = height_;
  if (w <= 0 || h <= 0) return;
  TvxBitmap b;
  if (def_ && picture_) {
    const TvxDataSkinHintWindow& d = *def_;
    // Stretches the skin picture from its own corner points and client rect to the ones Prepare
    // computed, filling w x h.
    CreateSkinImage(d.lefttoppoint, d.righttoppoint, d.leftbottompoint, d.rightbottompoint, d.clientrect, newLT_,
                    newRT_, newLB_, newRB_, hintClientRect_, b, *picture_, picture_->BoundsRect(), w, h, true,
                    d.leftstretch, d.topstretch, d.rightstretch, d.bottomstretch, d.stretcheffect, d.stretchtype);
  } else {
    b.SetSize(w, h);
    TCanvas& bc = b.Canvas();
    bc.Brush().SetStyle(bsSolid);
    bc.Brush().SetColor(clInfoBk);
    bc.FillRect({0, 0, w, h});
    bc.Brush().SetColor(clBtnShadow);
    bc.FrameRect({0, 0, w, h});
  }
  TCanvas& c = b.Canvas();
  c.Font().Assign(canvas_.Font());
  c.Font().SetColor(textColor_);
  // A clear brush, so text is drawn over the background without a filled box.
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  if (!rich_) {
    if (def_) {
      const TRect& cr = hintClientRect_;
      // Centres the text in the stretched client rect. For example, a client rect at x 6 that is
      // 88 wide with 60-wide text gives x = 6 + 44 - 30 = 20.
      const int x = cr.Left + cr.Width() / 2 - textSize_.cx / 2;
      const int y = cr.Top + cr.Height() / 2 - textSize_.cy / 2;
      TRect tr{x, y, x + textSize_.cx, y + textSize_.cy};
      DrawText(c.Handle(), text_, tr, DT_NOPREFIX);
    } else {
      TRect tr{2, 2, w - 2, h - 2};
      DrawText(c.Handle(), text_, tr, DT_NOPREFIX);
    }
  } else {
    // Rich content starts 5 pixels inside the skin client rect, matching the 10 Prepare added, or
    // at the plain frame's 2,2 inset.
    const TPoint o = def_ ? TPoint{hintClientRect_.Left + 5, hintClientRect_.Top} : TPoint{2, 2};
    const TRect area = def_ ? hintClientRect_ : TRect{2, 2, w - 2, h - 2};
    int textX = o.X, textY = o.Y;
    if (!title_.empty()) {
      TFontStyles bold = c.Font().Style();
      bold.Include(fsBold);
      c.Font().SetStyle(bold);
      c.ApplyFont();
      TRect tr{o.X, o.Y, o.X + titleSize_.cx, o.Y + titleSize_.cy};
      DrawText(c.Handle(), title_, tr, DT_NOPREFIX);
      // After the bold title the measured font is restored, and its colour is set again because
      // Assign replaced it.
      c.Font().Assign(canvas_.Font());
      c.Font().SetColor(textColor_);
      c.ApplyFont();
      textY = o.Y + titleSize_.cy + 5;
    }
    const bool image = images_ && imageIndex_ >= 0 && imageIndex_ < images_->Count();
    if (image) {
      // With a title the image aligns with the text below it; without one it is centred vertically
      // in area.
      const int iy = !title_.empty() ? textY : area.Top + (area.Height() - images_->Height()) / 2;
      images_->Draw(c, o.X, iy, imageIndex_, true);
      textX = o.X + images_->Width() + 5;
    }
    if (title_.empty()) textY = area.Top + (area.Height() - textSize_.cy) / 2;
    TRect tr{textX, textY, textX + textSize_.cx, textY + textSize_.cy};
    DrawText(c.Handle(), text_, tr, DT_NOPREFIX);
  }
  BitBlt(canvas_.Handle(), 0, 0, w, h, b.DC(), 0, 0, SRCCOPY);
}

// ---- TvxSkinHint -------------------------------------------------------------------

TvxSkinHint::TvxSkinHint(TComponent* owner) : TComponent(owner) {
  ++g_liveHints;
  defaultFont_.SetName("Tahoma");
  defaultFont_.SetHeight(13);
  defaultFont_.SetColor(clInfoText);
  // Owned by this component, so Prepare uses this component's settings for direct hints while it
  // is active.
  window_ = new TvxSkinHintWindow(this);
  // At design time or without an application only the own window is made; the application's hint
  // class, handler and pause are left untouched.
  if (!HasState(csDesigning) && Application) {
    Application->SetHintWindowClass([](TComponent* o) -> THintWindow* { return new TvxSkinHintWindow(o); });
    // The application makes its hint window anew of the new class.
    const bool show = Application->ShowHint();
    Application->SetShowHint(false);
    Application->SetShowHint(show);
    InstallHandler();
    Application->SetHintShortPause(100);
  }
}

TvxSkinHint::~TvxSkinHint() {
  // Marked first so that Prepare and FindActive skip this component while it goes.
  SetState(csDestroying, true);
  FreeTimer();
  if (HandlerIsOf(this)) Application->OnShowHint = nullptr;
  if (skinData_) skinData_->RemoveFreeNotification(this);
  if (--g_liveHints == 0 && Application && !HasState(csDesigning)) {
    // The last skinned hint went: the application gets its plain hint window back.
    Application->SetHintWindowClass(nullptr);
    const bool show = Application->ShowHint();
    Application->SetShowHint(false);
    Application->SetShowHint(show);
  }
}

// Drops pointers to removed components so no freed skin data, window or timer is used afterwards.
void TvxSkinHint::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == skinData_) skinData_ = nullptr;
  if (component == window_) window_ = nullptr;
  if (component == timer_) timer_ = nullptr;
}

// Moves the free notification from the old skin data to the new, so Notification can clear
// skinData_ when the skin is freed.
void TvxSkinHint::SetSkinData(TvxSkinData* v) {
  if (skinData_) skinData_->RemoveFreeNotification(this);
  skinData_ = v;
  if (v) v->FreeNotification(this);
}

// Searches only components owned directly by the main form, in component order.
TvxSkinHint* TvxSkinHint::FindActive() {
  TCustomForm* main = Application ? Application->MainForm() : nullptr;
  if (main == nullptr) return nullptr;
  for (int i = 0; i < main->ComponentCount(); ++i) {
    auto* h = dynamic_cast<TvxSkinHint*>(main->Components(i));
    if (h && h->Active() && !h->HasState(csDestroying)) return h;
  }
  return nullptr;
}

// Turning off clears only this component's own handler. Turning on switches off every other active
// hint of the main form, each clearing its own handler, before this one installs its own.
void TvxSkinHint::SetActive(bool v) {
  if (v == active_) return;
  active_ = v;
  if (!v) {
    if (HandlerIsOf(this)) Application->OnShowHint = nullptr;
    return;
  }
  if (TCustomForm* main = Application ? Application->MainForm() : nullptr) {
    for (int i = 0; i < main->ComponentCount(); ++i) {
      auto* h = dynamic_cast<TvxSkinHint*>(main->Components(i));
      if (h && h != this && h->Active()) h->SetActive(false);
    }
  }
  if (!HasState(csDesigning)) InstallHandler();
}

// The THintHandler wrapper lets HandlerIsOf recognise the handler later. Its lambda holds only a
// weak reference, so a freed hint is never called.
void TvxSkinHint::InstallHandler() {
  if (Application == nullptr) return;
  THintHandler h;
  h.self = this;
  const TWeakRef<TvxSkinHint> self = this;
  h.call = [self](std::string& s, bool& canShow, THintInfo& info) {
    if (TvxSkinHint* me = self.get()) me->ShowHintHandler(s, canShow, info);
  };
  Application->OnShowHint = std::move(h);
}

// Every application hint starts without title or image. A control implementing IvxHintSource
// supplies them, and the user's OnShowHint can still change text, flag or info. The copy keeps
// that handler alive if it reassigns OnShowHint.
void TvxSkinHint::ShowHintHandler(std::string& hintStr, bool& canShow, THintInfo& info) {
  ClearTitle();
  if (auto* src = dynamic_cast<IvxHintSource*>(info.HintControl)) {
    title_ = src->HintTitle();
    imageIndex_ = src->HintImageIndex();
    imageList_ = src->HintImageList();
  }
  if (auto ev = OnShowHint) ev(hintStr, canShow, info);
}

void TvxSkinHint::SetTitle(const std::string& title, TImageList* images, int index) {
  title_ = title;
  imageList_ = images;
  imageIndex_ = index;
}

void TvxSkinHint::ClearTitle() {
  title_.clear();
  imageList_ = nullptr;
  imageIndex_ = -1;
}

void TvxSkinHint::FreeTimer() {
  if (timer_ == nullptr) return;
  // Freed from inside its own tick, the timer goes when the tick returns.
  TTimer* t = timer_;
  timer_ = nullptr;
  t->SetEnabled(false);
  t->Free();
}

// Replaces any pending direct hint with this text, without title or image.
void TvxSkinHint::ShowHintText(const std::string& text) {
  if (HasState(csDestroying)) return;
  FreeTimer();
  text_ = text;
  ClearTitle();
  timer_ = new TTimer(this);
  // The application's HintPause, or 500 ms without an application, and at least 1 ms.
  timer_->SetInterval(UINT(std::max(1, Application ? Application->HintPause() : 500)));
  timer_->SetOnTimer([this](TObject*) { ShowHintNow(); });
}

void TvxSkinHint::ShowHintNow() {
  const TComponentCall call(this);
  if (!call.Alive() || window_ == nullptr) return;
  TPoint p;
  GetCursorPos(&p);
  // The anchor moves below the cursor shape so the hint does not cover the cursor.
  p.Y += CursorShapeHeight();
  window_->ActivateHint({p.X, p.Y, p.X, p.Y}, text_);
  // ActivateHint may run a fade loop, after which this component may be gone.
  if (!call.Alive()) return;
  // The timer whose tick called this is re-armed for hiding rather than freed inside its own tick.
  if (timer_ == nullptr) timer_ = new TTimer(this);
  timer_->SetInterval(UINT(std::max(1, Application ? Application->HintHidePause() : 2500)));
  timer_->SetOnTimer([this](TObject*) { HideHintNow(); });
}

void TvxSkinHint::HideHintNow() {
  FreeTimer();
  if (window_ && window_->Showing()) window_->ReleaseHint();
  ClearTitle();
}

}  // namespace vx
