// The ribbon pages: the page area taken from the ribbon and the skinned
// background.
#include "ribbon/ribbon_page.h"

#include "controls/skin_control.h"
#include "platform/gfx/dc.h"
#include "raster/vx_bitmap.h"
#include "ribbon/describe_ribbon.h"
#include "ribbon/ribbon.h"
#include "skin/vxSkinControls.h"

namespace vx {

// ---- TvxRibbonCustomPage -----------------------------------------------------------------------

TvxRibbonCustomPage::TvxRibbonCustomPage(TComponent* owner) : TvxScrollPage(owner, TvxScrollStrip::soHorizontal) {
  SetCanScroll(true);
}

// ---- TvxRibbonPage --------------------------------------------------------------------------------

TvxRibbonPage::TvxRibbonPage(TComponent* owner) : TvxRibbonCustomPage(owner) {
  RegisterRibbonDescribers();
  controlStyle_ |= csAcceptsControls | csNoDesignVisible;
  SetAnchors(akLeft | akTop | akRight | akBottom);
}

void TvxRibbonPage::SetCaption(const std::string& value) {
  caption_ = value;
  if (TvxRibbon* r = Ribbon()) r->PageCaptionChanged();
}

void TvxRibbonPage::SetRibbon(TvxRibbon* ribbon) { ribbon_ = ribbon; }

void TvxRibbonPage::SetBounds(int left, int top, int width, int height) {
  if (TvxRibbon* r = Ribbon(); r && parent_) {
    const TRect b = r->GetPageBounds();
    left = b.Left;
    top = b.Top;
    width = b.Width();
    height = b.Height();
  }
  TvxRibbonCustomPage::SetBounds(left, top, width, height);
}

const TvxDataSkinButtonControl* TvxRibbonPage::ScrollButtonSkin(const TvxSkinContent*& skin) {
  skin = nullptr;
  TvxRibbon* r = Ribbon();
  if (!r) return nullptr;
  r->ResolveSkinDef();  // a skin load may have come since the ribbon's last paint
  if (!r->TabDef()) return nullptr;
  const TvxSkinData* sd = r->LoadedSkin();
  const auto* d = FindControlDef<TvxDataSkinButtonControl>(sd, "resizetoolbutton");
  if (d) skin = sd;
  return d;
}

namespace {

// Whether every row of the piece is a single colour. A background made of
// such a piece looks the same at every x, so content moved sideways over it
// leaves every background pixel right.
bool RowsUniform(const TvxBitmap* pic, const TRect& piece) {
  if (pic == nullptr) return true;
  const TRect r = IntersectRect(piece, pic->BoundsRect());
  for (int y = r.Top; y < r.Bottom; ++y) {
    const uint32_t* row = pic->PixelPtr(r.Left, y);
    for (int x = 1; x < r.Width(); ++x)
      if (row[x] != row[0]) return false;
  }
  return true;
}

}  // namespace

TRect TvxRibbonPage::BackgroundPiece(const TvxBitmap*& pic) const {
  pic = nullptr;
  TvxRibbon* r = Ribbon();
  const TvxDataSkinTabControl* d = r ? r->TabDef() : nullptr;
  const TvxSkinData* sd = r ? r->LoadedSkin() : nullptr;
  if (d == nullptr || sd == nullptr) return {};
  if (const TvxBitmap* bg = SkinPictureAt(*sd, d->bgpictureindex)) {
    pic = bg;
    return bg->BoundsRect();
  }
  pic = r->TabPicture();
  return {d->skinrect.Left + d->clientrect.Left, d->skinrect.Top + d->clientrect.Top,
          d->skinrect.Left + d->clientrect.Right, d->skinrect.Top + d->clientrect.Bottom};
}

void TvxRibbonPage::ContentScrolled(int) {
  // A stretched background does not move with the content: paint it anew,
  // unless it looks the same at every x.
  TvxRibbon* r = Ribbon();
  if (!r) return;
  r->ResolveSkinDef();
  if (!r->TabDef() || !r->TabDef()->stretcheffect) return;
  const TvxBitmap* pic = nullptr;
  const TRect piece = BackgroundPiece(pic);
  if (!RowsUniform(pic, piece)) Invalidate();
}

void TvxRibbonPage::DrawBackground(HDC dc) {
  TvxRibbon* r = Ribbon();
  if (!dc || !r || width_ <= 0 || height_ <= 0) return;
  r->ResolveSkinDef();
  const TvxDataSkinTabControl* d = r->TabDef();
  const TRect area{0, 0, width_, height_};
  if (d && r->LoadedSkin()) {
    const TvxBitmap* pic = nullptr;
    const TRect piece = BackgroundPiece(pic);
    // The background picture stretches by the flag alone, the skin's own
    // piece only while the ribbon has a size.
    const bool own = pic == r->TabPicture();
    const bool stretch = d->stretcheffect && (!own || (r->Width() > 0 && r->Height() > 0));
    PaintSkinPiece(dc, area, pic, piece, stretch, d->stretchtype);
    return;
  }
  FillSolidRect(dc, area, clBtnFace);
}

void TvxRibbonPage::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_ERASEBKGND:
      if (!Ribbon()) break;  // no ribbon: the plain window colour
      DrawBackground(reinterpret_cast<HDC>(m.WParam));
      m.Result = 1;
      return;
    case WM_SIZE:
      TvxRibbonCustomPage::WndProc(m);
      Invalidate();
      return;
    default: break;
  }
  TvxRibbonCustomPage::WndProc(m);
}

}  // namespace vx
