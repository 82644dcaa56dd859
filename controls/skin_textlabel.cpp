// The std, link and glow labels.
#include "controls/describe_controls.h"
#include "controls/skin_textlabel.h"

#include <algorithm>

#include "platform/core/shell.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"
#include "raster/parent_image.h"
#include "raster/skin_draw.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

// ---- TvxSkinTextLabel -----------------------------------------------------------------------

TvxSkinTextLabel::TvxSkinTextLabel(TComponent* owner) : TLabel(owner) {
  // The default font is used when UseSkinFont is on but no definition resolves, so its changes
  // re-size and repaint the label.
  RegisterSkinControlDescribers();
  defaultFont_.SetName("Tahoma");
  defaultFont_.SetHeight(13);
  defaultFont_.OnChange = [this](TGraphicsObject*) {
    AdjustSize();
    Invalidate();
  };
  SetTransparent(true);
}

void TvxSkinTextLabel::SetSkinData(TvxSkinData* value) {
  skinLink_.Set(value);
  ChangeSkinData();
}

void TvxSkinTextLabel::FormSkinDataChanged() { skinLink_.FollowForm(*this); }

void TvxSkinTextLabel::SetParent(TWinControl* parent) {
  // Only follows the form's skin when the label still exists after the base SetParent and is not
  // being destroyed.
  const TComponentCall call(this);
  TLabel::SetParent(parent);
  if (call.Alive() && !HasState(csDestroying)) FormSkinDataChanged();
}

void TvxSkinTextLabel::SetSkinDataName(const std::string& v) {
  skinDataName_ = v;
  ChangeSkinData();
}

void TvxSkinTextLabel::SetUseSkinFont(bool v) {
  useSkinFont_ = v;
  AdjustSize();
  Invalidate();
}

void TvxSkinTextLabel::Notification(TComponent* component, TOperation operation) {
  TLabel::Notification(component, operation);
  // When the referenced skin data goes away, the index is dropped so the copied definition values
  // are no longer used.
  if (operation == opRemove && skinLink_.Removed(component)) {
    defIndex_ = -1;
  }
}

// Follow runs first so a label without its own skin data picks up its form's. The index is reset
// before any check, so an empty skin, a name out of range or a section of another kind leaves -1.
// The font fields then keep old values, but nothing reads them while the index is -1.
void TvxSkinTextLabel::ResolveSkinDef() {
  skinLink_.Follow();
  defIndex_ = -1;
  if (!skinData_ || skinData_->Empty) return;
  const int i = skinData_->GetControlIndex(skinDataName_);
  if (i < 0 || i >= int(skinData_->ControlList.size())) return;
  const auto* d = dynamic_cast<const TvxDataSkinStdLabelControl*>(skinData_->ControlList[size_t(i)].get());
  if (!d) return;
  defIndex_ = i;
  fontname = d->fontname;
  fontheight = d->fontheight;
  fontstyle = d->fontstyle;
  fontcolor = d->fontcolor;
  activefontcolor = d->activefontcolor;
}

void TvxSkinTextLabel::ChangeSkinData() {
  ResolveSkinDef();
  AdjustSize();  // the framework label's auto size, with the new font
  Invalidate();
}

// Measures on a 1x1 bitmap with the same font the text is painted with. Wrapping limits the width
// to w (at least 1), otherwise 0x7FFF keeps it on one line. An empty text, or a lone "&" that
// prefix handling would hide, gets a space so the label keeps one line's height.
bool TvxSkinTextLabel::CanAutoSize(int& w, int& h) {
  ResolveSkinDef();
  TvxBitmap measure(1, 1);
  TCanvas& c = measure.Canvas();
  SetTextFont(c.Font());
  c.ApplyFont();
  TRect r{0, 0, WordWrap() ? std::max(1, w) : 0x7FFF, 0};
  const std::string s = text_.empty() || text_ == "&" ? text_ + " " : text_;
  DrawText(c.Handle(), s, r, TextFlags() | DT_CALCRECT);
  // A side the alignment stretches is left alone: with alTop the width stays and only the height
  // follows the text; with alClient neither changes.
  if (!WordWrap() && align_ != alTop && align_ != alBottom && align_ != alClient) w = r.Width();
  if (align_ != alLeft && align_ != alRight && align_ != alClient) h = r.Height();
  return true;
}

void TvxSkinTextLabel::DrawLabelText(TCanvas& c, TRect r, uint32_t flags) {
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  // For centre or bottom layout the text is measured and the top moved down. Example: a rectangle
  // 30 high and text 13 high give dy 17, so centre moves the top by 8 and bottom by 17.
  if (Layout() != tlTop) {
    TRect calc = r;
    DrawText(c.Handle(), text_, calc, flags | DT_CALCRECT);
    const int dy = r.Height() - calc.Height();
    r.Top += Layout() == tlCenter ? dy / 2 : dy;
  }
  if (enabled_) {
    DrawText(c.Handle(), text_, r, flags);
  } else {
    // Embossed: the highlight one pixel down and right, the shadow in place.
    const TvxSkinData* sd = defIndex_ != -1 ? skinData_ : nullptr;
    SetTextColor(c.Handle(), sd ? sd->SkinColors.cbtnhighlight : ColorToRGB(clBtnHighlight));
    TRect moved = r.Offset(1, 1);
    DrawText(c.Handle(), text_, moved, flags);
    SetTextColor(c.Handle(), sd ? sd->SkinColors.cbtnshadow : ColorToRGB(clBtnShadow));
    DrawText(c.Handle(), text_, r, flags);
  }
  c.Brush().SetStyle(bsSolid);
}

// ---- TvxSkinStdLabel ---------------------------------------------------------------------------

TvxSkinStdLabel::TvxSkinStdLabel(TComponent* owner) : TvxSkinTextLabel(owner) {}

void TvxSkinStdLabel::SetEllipsType(TvxEllipsType v) {
  ellipsType_ = v;
  Invalidate();
}

void TvxSkinStdLabel::SetUseSkinColor(bool v) {
  useSkinColor_ = v;
  Invalidate();
}

// Ellipsis flags are added to the inherited flags; vxetNone adds nothing.
uint32_t TvxSkinStdLabel::TextFlags() const {
  uint32_t f = DrawTextFlags();
  if (ellipsType_ == vxetEndEllips) f |= DT_END_ELLIPSIS;
  if (ellipsType_ == vxetPathEllips) f |= DT_PATH_ELLIPSIS;
  return f;
}

// Three sources for the face: the skin's name, height and style with the label's own colour; the
// default font when the skin font is wanted but no definition exists; or the label's own font. A
// resolved definition with UseSkinColor then overrides the colour.
void TvxSkinStdLabel::SetTextFont(TFont& f) {
  const bool skinned = defIndex_ != -1;
  if (skinned && useSkinFont_) {
    SetSkinFont(f, fontname, fontheight, fontstyle);
    f.SetColor(font_.Color());
  } else if (!skinned && useSkinFont_) {
    f.Assign(defaultFont_);
  } else {
    f.Assign(font_);
  }
  if (skinned && useSkinColor_) f.SetColor(fontcolor);
  f.SetCharset(SkinCharset(skinned ? skinData_ : nullptr, useSkinFont_ ? defaultFont_ : font_));
}

void TvxSkinStdLabel::Paint() {
  // The definition is resolved on each paint, so the label reflects the skin currently in effect.
  // Only an opaque label fills its background.
  ResolveSkinDef();
  TCanvas& c = canvas_;
  const TRect r = ClientRect();
  if (!Transparent()) {
    c.Brush().SetColor(color_);
    c.FillRect(r);
  }
  SetTextFont(c.Font());
  DrawLabelText(c, r, TextFlags());
}

// ---- TvxSkinLinkLabel -------------------------------------------------------------------------

TvxSkinLinkLabel::TvxSkinLinkLabel(TComponent* owner) : TvxSkinTextLabel(owner) {
  // A link label starts underlined, with its own font copied from the default font, and shows the
  // hand cursor.
  defaultFont_.SetStyle(TFontStyles{fsUnderline});
  font_.Assign(defaultFont_);
  cursor_ = IDC_HAND;
}

void TvxSkinLinkLabel::SetGlowEffect(bool v) {
  glowEffect_ = v;
  Invalidate();
}
void TvxSkinLinkLabel::SetGlowSize(int v) {
  glowSize_ = v;
  Invalidate();
}
void TvxSkinLinkLabel::SetUseUnderLine(bool v) {
  useUnderLine_ = v;
  Invalidate();
}
void TvxSkinLinkLabel::SetDefaultActiveFontColor(TColor v) {
  defaultActiveFontColor_ = v;
  Invalidate();
}

void TvxSkinLinkLabel::SetTextFont(TFont& f) {
  const bool skinned = defIndex_ != -1;
  if (useSkinFont_ && skinned) {
    SetSkinFont(f, fontname, fontheight, fontstyle);
    f.SetColor(fontcolor);
  } else if (useSkinFont_) {
    f.Assign(defaultFont_);
  } else {
    f.Assign(font_);
  }
  // Without a definition a hot label takes DefaultActiveFontColor. With one, a hot label takes the
  // active colour unless the glow is on, in which case the text keeps the normal colour and the
  // glow carries the active one. The underline follows UseUnderLine and Enabled alone, whatever
  // the font's style says.
  if (!skinned && hot_) f.SetColor(defaultActiveFontColor_);
  if (skinned) f.SetColor(hot_ && !glowEffect_ ? activefontcolor : fontcolor);
  TFontStyles st = f.Style();
  if (useUnderLine_ && enabled_) {
    st.Include(fsUnderline);
  } else {
    st.Exclude(fsUnderline);
  }
  f.SetStyle(st);
  f.SetCharset(SkinCharset(skinned ? skinData_ : nullptr, useSkinFont_ ? defaultFont_ : font_));
}

void TvxSkinLinkLabel::Paint() {
  ResolveSkinDef();
  TCanvas& c = canvas_;
  TRect r = ClientRect();
  if (!Transparent()) {
    c.Brush().SetColor(color_);
    c.FillRect(r);
  }
  SetTextFont(c.Font());
  const uint32_t flags = TextFlags();
  // The text is moved down by the glow size whenever the glow effect is on, hot or not, so it
  // stays in the same place while the glow comes and goes.
  if (glowEffect_) r = r.Offset(0, glowSize_);
  if (enabled_ && hot_ && glowEffect_) {
    const TColor glow = defIndex_ != -1 ? activefontcolor : defaultActiveFontColor_;
    c.Brush().SetStyle(bsClear);
    DrawGlowText(c, r, text_, glowSize_, glow, 0, flags);
    c.Brush().SetStyle(bsSolid);
    return;
  }
  DrawLabelText(c, r, flags);
}

void TvxSkinLinkLabel::Click() {
  TLabel::Click();
  // The base click runs first. The URL is opened only if the label is not being destroyed and the
  // URL is not empty.
  if (HasState(csDestroying) || url_.empty()) return;
  ShellOpen(url_);
}

void TvxSkinLinkLabel::WndProc(TMessage& m) {
  // Hot tracking reacts only at run time, and only to enter and leave messages about the label
  // itself (LParam 0 or this control).
  if ((m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) && !HasState(csDesigning) &&
      (m.LParam == 0 || m.LParam == ToLParam<TControl>(this))) {
    hot_ = m.Msg == CM_MOUSEENTER;
    Invalidate();
  }
  TvxSkinTextLabel::WndProc(m);
}

// ---- TvxSkinVistaGlowLabel ----------------------------------------------------------------------

TvxSkinVistaGlowLabel::TvxSkinVistaGlowLabel(TComponent* owner) : TvxGraphicSkinControl(owner) {
  width_ = 65;
  height_ = 17;
  autoSize_ = true;
  // Not opaque, so the parent shows through around the glow. Double buffering turns the opaque
  // style back on.
  controlStyle_ &= ~(csOpaque | csCaptureMouse);
  controlStyle_ |= csSetCaption | csReplicatable;
}

TvxSkinVistaGlowLabel::~TvxSkinVistaGlowLabel() {
  // The focus control is told to stop sending free notifications to this label.
  if (focusControl_) focusControl_->RemoveFreeNotification(this);
}

void TvxSkinVistaGlowLabel::SetAutoSize(bool v) {
  autoSize_ = v;
  AdjustBounds();
}

void TvxSkinVistaGlowLabel::SetLayout(TVerticalLayout v) {
  layout_ = v;
  Invalidate();
}

void TvxSkinVistaGlowLabel::SetAlignment(TAlignment v) {
  alignment_ = v;
  Invalidate();
}

// The free-notification registration moves from the old focus control to the new one, so
// Notification can clear the pointer when that control is freed.
void TvxSkinVistaGlowLabel::SetFocusControl(TWinControl* c) {
  if (focusControl_) focusControl_->RemoveFreeNotification(this);
  focusControl_ = c;
  if (c) c->FreeNotification(this);
}

void TvxSkinVistaGlowLabel::SetShowAccelChar(bool v) {
  showAccelChar_ = v;
  AdjustBounds();
  Invalidate();
}

void TvxSkinVistaGlowLabel::SetWordWrap(bool v) {
  wordWrap_ = v;
  AdjustBounds();
  Invalidate();
}

void TvxSkinVistaGlowLabel::SetDoubleBuffered(bool v) {
  doubleBuffered_ = v;
  if (v) {
    controlStyle_ |= csOpaque;
  } else {
    controlStyle_ &= ~csOpaque;
  }
  Invalidate();
}

void TvxSkinVistaGlowLabel::SetGlowColor(TColor v) {
  glowColor_ = v;
  Invalidate();
}

void TvxSkinVistaGlowLabel::Notification(TComponent* component, TOperation operation) {
  TvxGraphicSkinControl::Notification(component, operation);
  if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

// Vertical layout is not a DrawText flag here; Paint shifts the rectangle itself.
uint32_t TvxSkinVistaGlowLabel::Flags() const {
  uint32_t f = DT_EXPANDTABS;
  if (wordWrap_) f |= DT_WORDBREAK;
  if (!showAccelChar_) f |= DT_NOPREFIX;
  if (alignment_ == taCenter) f |= DT_CENTER;
  if (alignment_ == taRightJustify) f |= DT_RIGHT;
  return f;
}

void TvxSkinVistaGlowLabel::AdjustBounds() {
  // Skipped without auto size, while loading or reading, and while a resize is under way.
  // adjusting_ stops SetBounds from starting another one.
  if (!autoSize_ || adjusting_ || HasState(csLoading | csReading)) return;
  TvxBitmap measure(1, 1);
  TCanvas& c = measure.Canvas();
  c.Font().Assign(font_);
  c.ApplyFont();
  TRect r = ClientRect();
  if (!wordWrap_) r.Right = 0x7FFF;
  const std::string s = text_.empty() ? std::string(" ") : text_;
  DrawText(c.Handle(), s, r, DT_CALCRECT | DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0u) |
                                 (showAccelChar_ ? 0u : DT_NOPREFIX));
  // The glow takes kGlowSize on every side, plus 8. Example: text 40×13 gives 68×41. With right
  // alignment and a current width of 100, left moves 32 to the right, so the right edge stays put.
  const int w = r.Width() + 2 * kGlowSize + 8, h = r.Height() + 2 * kGlowSize + 8;
  int left = left_;
  // Right-aligned text keeps its right edge where it is.
  if (alignment_ == taRightJustify) left += width_ - w;
  // The guard clears adjusting_ when the function leaves, even if SetBounds throws.
  struct Guard {
    bool& f;
    ~Guard() { f = false; }
  } guard{adjusting_};
  adjusting_ = true;
  SetBounds(left, top_, w, h);
}

void TvxSkinVistaGlowLabel::SetBounds(int left, int top, int width, int height) {
  const bool moved = left != left_ || top != top_;
  TvxGraphicSkinControl::SetBounds(left, top, width, height);
  // What shows behind a buffered label changed with the move.
  if (moved && doubleBuffered_) Invalidate();
}

void TvxSkinVistaGlowLabel::ChangeSkinData() {
  ResolveSkinDef();
  // Only a loaded skin replaces the glow colour (with its highlight colour); otherwise the current
  // colour stays.
  if (TvxSkinData* sd = LoadedSkin()) glowColor_ = sd->SkinColors.chighlight;
  Invalidate();
}

void TvxSkinVistaGlowLabel::Paint() {
  const int w = width_, h = height_;
  if (w <= 0 || h <= 0) return;
  // The text is inset by the glow size so the halo fits inside the bounds. Example: 68×41 gives
  // {10,10,58,31}.
  TRect r{std::max(0, kGlowSize), std::max(0, kGlowSize), w - kGlowSize, h - kGlowSize};
  const uint32_t flags = Flags();
  auto draw = [&](TCanvas& c) {
    c.Font().Assign(font_);
    c.Brush().SetStyle(bsClear);
    c.ApplyFont();
    TRect tr = r;
    if (layout_ != tlTop) {
      TRect calc = tr;
      DrawText(c.Handle(), text_, calc, flags | DT_CALCRECT);
      const int dy = tr.Height() - calc.Height();
      tr.Top += layout_ == tlCenter ? dy / 2 : dy;
    }
    DrawVistaGlowText(c, tr, text_, glowColor_, flags);
    c.Brush().SetStyle(bsSolid);
  };
  if (!doubleBuffered_) {
    draw(canvas_);
    return;
  }
  // Buffered painting fills the bitmap with the parent's colour (button face without a parent),
  // copies the parent's image, then draws the text and copies the result to the canvas. An
  // exception on this path ends the paint without passing it on.
  try {
    TvxBitmap bmp(w, h);
    FillSolidRect(bmp.DC(), bmp.BoundsRect(), parent_ ? parent_->Color() : clBtnFace);
    GetParentImage(this, &bmp.Canvas());
    draw(bmp.Canvas());
    bmp.Draw(canvas_, 0, 0);
  } catch (const Exception&) {
  }
}

void TvxSkinVistaGlowLabel::WndProc(TMessage& m) {
  switch (m.Msg) {
    // Dialog characters never reach the base class. Result 1 marks the accelerator as handled only
    // when it moved the focus.
    case CM_DIALOGCHAR:
      if (focusControl_ && enabled_ && showAccelChar_ && IsAccel(char32_t(m.WParam), text_) &&
          focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        m.Result = 1;
      }
      return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      // The base class runs first so the new text or font is in place before measuring.
      TvxGraphicSkinControl::WndProc(m);
      AdjustBounds();
      Invalidate();
      return;
    default: break;
  }
  TvxGraphicSkinControl::WndProc(m);
}

}  // namespace vx
