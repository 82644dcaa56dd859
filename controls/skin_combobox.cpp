// The skinned combo box: layout, the closed box's faces, opening (below or
// above, faded in) and closing the drop-down list, dragging into the list with
// auto scroll, keys and incremental search, the edit field with completion.
#include "controls/skin_combobox.h"

#include <algorithm>

#include "controls/skin_scrollbar.h"
#include "platform/core/sysutils.h"
#include "platform/framework/forms.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/skin_system.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinControlsLists.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {
bool StartsWithText(const std::string& item, const std::string& prefix) {
  return item.size() >= prefix.size() && SameText(std::string_view(item).substr(0, prefix.size()), prefix);
}
}  // namespace

// ---- TvxPopupListBox --------------------------------------------------------------------------

TvxPopupListBox::TvxPopupListBox(TComponent* owner, TvxSkinCustomComboBox* combo)
    : TvxSkinListBox(owner), combo_(combo) {
  // The popup starts hidden and with no section name, so it draws in the plain look until
  // ChangeSkinData or DropDown hands it the definition's listboxname.
  visible_ = false;
  skinDataName_.clear();
}

void TvxPopupListBox::CreateParams(TCreateParams& p) {
  TvxSkinListBox::CreateParams(p);
  // A class of its own: the list saves what it covers and drops a shadow, as
  // the menus do.
  p.WinClassName = "TvxPopupListBox";
  p.WindowClassStyle |= CS_SAVEBITS | CS_DROPSHADOW;
}

// True only while the drop-down helper exists and reports itself shown, not merely while the
// combo's droppedDown_ flag is set.
bool TvxPopupListBox::ListVisible() { return combo_->dropDown_ && combo_->dropDown_->Shown(); }

// Sees each message of the inner list before the list handles it; setting pass to false swallows
// the message. Mouse moves still reach the list after the combo box has been told of them.
void TvxPopupListBox::FilterListMessage(TMessage& m, bool& pass) {
  switch (m.Msg) {
    // A left press starts the combo box's drag tracking with capture on the combo box. The release
    // then arrives at the combo's MouseUp, which decides whether to accept the item, so the list
    // never changes its own selection on a click.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The combo box takes the mouse; the list never gets the press.
      combo_->ListPressed();
      pass = false;
      return;
    // Right and middle buttons and the left release are dropped, so the list itself never reacts
    // to a click.
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
      pass = false;
      return;
    case WM_MOUSEMOVE:
      // Hover highlighting is done by the combo box; ListHover ignores it while a drag is being
      // tracked.
      combo_->ListHover(LParamToPoint(m.LParam));
      return;
    case WM_MOUSEACTIVATE:
      // The popup is never activated by a click. Activating it would take the activation from the
      // form, and the form losing the activation closes the list (see DropDown).
      m.Result = MA_NOACTIVATE;
      pass = false;
      return;
    default: return;
  }
}

void TvxPopupListBox::ListClick() {
  // The caption's check button clicks the inner list: the highlighted item is taken.
  TvxSkinListBox::ListClick();
  // The base click may start destruction of this list; nothing more is touched then.
  if (HasState(csDestroying)) return;
  // Closing with accept takes the highlighted item as the combo's selection.
  if (combo_->DroppedDown()) combo_->CloseUp(true);
}

void TvxPopupListBox::WndProc(TMessage& m) {
  // The same no-activate answer for the popup's own window, as the filter above only sees the
  // inner list's messages.
  if (m.Msg == WM_MOUSEACTIVATE) {
    m.Result = MA_NOACTIVATE;
    return;
  }
  TvxSkinListBox::WndProc(m);
}

// ---- TvxComboEdit -------------------------------------------------------------------------------

TvxComboEdit::TvxComboEdit(TComponent* owner, TvxSkinCustomComboBox* combo) : TEdit(owner), combo_(combo) {
  // The combo box paints the frame around the field, so the edit draws none.
  SetBorderVisible(false);
}

// Every message of the edit goes through the combo box. EditWindowProc passes whatever it does not
// consume to InheritedWndProc.
void TvxComboEdit::WndProc(TMessage& m) { combo_->EditWindowProc(m); }

void TvxComboEdit::KeyDown(WORD& key, TShiftState shift) {
  // Order: the combo's OnKeyDown first (with the combo as sender, and it may zero the key), then
  // the combo's list keys, and the edit's default handling only if the key is still nonzero.
  if (TKeyEvent e = combo_->OnKeyDown) e(combo_, key, shift);
  if (key == 0 || HasState(csDestroying)) return;
  combo_->EditKeyDown(key, shift);
  if (key == 0) return;
  TEdit::KeyDown(key, shift);
}

void TvxComboEdit::KeyUp(WORD& key, TShiftState shift) {
  if (TKeyEvent e = combo_->OnKeyUp) e(combo_, key, shift);
  if (key == 0) return;
  // The edit handles the key first, so its text is already updated when EditKeyUp runs the
  // completion.
  TEdit::KeyUp(key, shift);
  combo_->EditKeyUp(key, shift);
}

void TvxComboEdit::KeyPress(char32_t& key) {
  if (TKeyPressEvent e = combo_->OnKeyPress) e(combo_, key);
  if (key == 0) return;
  TEdit::KeyPress(key);
}

// ---- TvxSkinCustomComboBox ------------------------------------------------------------------------

TvxSkinCustomComboBox::TvxSkinCustomComboBox(TComponent* owner) : TvxSkinCustomControl(owner) {
  // At the default 120 x 20 size the plain layout gives a button of {101, 2, 118, 18} and a text
  // rectangle of {2, 2, 100, 18}.
  width_ = 120;
  height_ = 20;
  skinDataName_ = "combobox";
  tabStop_ = true;
  // csClickEvents is removed, so OnClick is not raised by mouse clicks; FireClick raises it when
  // an item is chosen.
  controlStyle_ = (controlStyle_ | csOpaque | csCaptureMouse | csDoubleClicks) & ~csClickEvents;
  font_.SetName("Tahoma");
  font_.SetHeight(13);
  font_.SetColor(clWindowText);
  parentFont_ = false;
  // The popup is owned and parented by the combo box. list_ points at the popup's inner list, and
  // the drop-down helper keeps references to both, so it must be created after them.
  popup_ = new TvxPopupListBox(this, this);
  popup_->SetParent(this);
  popup_->SetPopupMode(true);
  list_ = popup_->ListBox();
  dropDown_ = std::make_unique<TvxDropDown>(*this, *popup_);
  Layout();
}

// The drop-down's watch goes with it.
TvxSkinCustomComboBox::~TvxSkinCustomComboBox() = default;

// ---- properties ---------------------------------------------------------------------------------

void TvxSkinCustomComboBox::SetStyle(TvxSkinCustomComboBoxStyle v) {
  style_ = v;
  if (v == bscbEditStyle) {
    // Edit style creates the edit field, or reapplies its settings if it exists. Any other style
    // frees it.
    CreateEditField();
  } else if (edit_) {
    TvxComboEdit* e = edit_;
    // edit_ is cleared before Free, so messages the edit gets while it is being destroyed find no
    // edit field in EditWindowProc and are dropped.
    edit_ = nullptr;
    // Focus is read before the edit is freed, so that it can move back to the combo box
    // afterwards.
    const bool hadFocus = e->HandleAllocated() && e->Focused();
    e->Free();
    SetTabStop(true);
    if (hadFocus && CanFocus()) SetFocus();
  }
  Layout();
  Invalidate();
}

void TvxSkinCustomComboBox::CreateEditField() {
  // The tool-button look never has an edit field; SetToolButtonStyle switches to the fixed style
  // for this reason.
  if (toolButtonStyle_) return;
  if (!edit_) {
    edit_ = new TvxComboEdit(this, this);
    edit_->SetParent(this);
    edit_->OnChange = [this](TObject*) { EditChange(); };
  }
  // These settings are reapplied on every call, even when the edit already existed.
  edit_->SetColor(defaultColor_);
  edit_->SetHideSelection(hideSelection_);
  edit_->SetCharCase(charCase_);
  UpdateEditLook();
  const bool hadFocus = HandleAllocated() && Focused();
  if (!Designing() && tabStop_) {
    // The tab stop moves to the edit field.
    SetTabStop(false);
    edit_->SetTabStop(true);
  }
  // While the flag is set, the edit's OnChange reaches EditChange and returns there at once. The
  // copy into the edit therefore does not loop back into SetText and Change.
  inEditChange_ = true;
  edit_->SetText(text_);
  inEditChange_ = false;
  Layout();
  if (hadFocus && edit_->CanFocus()) edit_->SetFocus();
}

void TvxSkinCustomComboBox::SetItemIndex(int v) {
  // Events fired from here may free the control; call.Alive() is checked before any member is
  // touched after them.
  const TComponentCall call(this);
  const int count = list_->Items().Count();
  // The value is checked before the item is read.
  if (v < -1 || v >= count) v = -1;
  list_->SetItemIndex(v);
  // With -1 the current text stays as it is; only a real item replaces it.
  if (count > 0 && v != -1) SetText(list_->Items().Get(v));
  if (!call.Alive()) return;
  savedIndex_ = v;
  popup_->UpdateScrollBars();
  if (!edit_) Invalidate();
  // Fires even when the index did not change, because no equality check is made. It does not fire
  // while designing or loading.
  if (!Designing() && !HasState(csLoading)) FireClick();
}

void TvxSkinCustomComboBox::FireClick() {
  const TComponentCall call(this);
  // OnClick runs first; Change is skipped if the handler freed the control.
  if (TNotifyEvent e = OnClick) e(this);
  if (!call.Alive()) return;
  Change();
}

void TvxSkinCustomComboBox::SetImages(TImageList* v) {
  popup_->SetImages(v);
  Invalidate();
}

void TvxSkinCustomComboBox::SetImageIndex(int v) {
  popup_->SetImageIndex(v);
  Invalidate();
}

void TvxSkinCustomComboBox::SetTabWidths(const TStrings& v) {
  popup_->SetTabWidths(v);
  Invalidate();
}

void TvxSkinCustomComboBox::SetDropDownCount(int v) {
  // Zero or a negative value is ignored and the previous count stays.
  if (v > 0) dropDownCount_ = v;
}

void TvxSkinCustomComboBox::SetUseSkinSize(bool v) {
  useSkinSize_ = v;
  // The definition is only reapplied when a skin is loaded.
  if (LoadedSkin()) ChangeSkinData();
  Layout();
  Invalidate();
}

void TvxSkinCustomComboBox::SetToolButtonStyle(bool v) {
  toolButtonStyle_ = v;
  // Tool-button style removes the edit field and turns to free size. With useSkinSize_ false,
  // ApplySkinRegion clears the mask, so the window has no skin region.
  if (v) {
    SetStyle(bscbFixedStyle);
    useSkinSize_ = false;
    ApplySkinRegion();
  }
  Layout();
  Invalidate();
}

void TvxSkinCustomComboBox::SetHideSelection(bool v) {
  hideSelection_ = v;
  if (edit_) edit_->SetHideSelection(v);
}

void TvxSkinCustomComboBox::SetCharCase(TEditCharCase v) {
  charCase_ = v;
  if (edit_) edit_->SetCharCase(v);
}

void TvxSkinCustomComboBox::SetDefaultColor(TColor v) {
  defaultColor_ = v;
  // Only the plain look paints defaultColor_ into the face, so a skinned face needs no repaint.
  if (defIndex_ == -1) Invalidate();
  if (edit_) edit_->SetColor(v);
}

void TvxSkinCustomComboBox::SetOnListBoxDrawItem(TvxDrawSkinItemEvent e) {
  onListBoxDrawItem_ = e;
  // A copy is kept here; the popup gets its own copy so that its rows are drawn by the same
  // handler.
  popup_->OnDrawItem = std::move(e);
}

void TvxSkinCustomComboBox::SetText(const std::string& s) {
  // The same text again changes nothing and fires no OnChange.
  if (s == text_) return;
  const TComponentCall call(this);
  TvxSkinCustomControl::SetText(s);
  // The edit is only written when the change did not come from the edit itself and its text
  // differs. The flag keeps the edit's change event from feeding back.
  if (edit_ && !inEditChange_ && edit_->Text() != s) {
    inEditChange_ = true;
    edit_->SetText(s);
    inEditChange_ = false;
  }
  if (!call.Alive()) return;
  if (TNotifyEvent e = OnChange) e(this);
}

// ---- definition and layout --------------------------------------------------------------------------

void TvxSkinCustomComboBox::ResolveSkinDef() {
  TvxSkinCustomControl::ResolveSkinDef();
  if (defIndex_ == -1) return;
  // A definition of another kind falls back to the plain look.
  const auto* d = dynamic_cast<const TvxDataSkinComboBox*>(Definition());
  if (!d) {
    SetDefIndex(-1);
    return;
  }
  // The definition's values are copied into this control, so nothing points into a skin that may
  // be freed later.
  static_cast<TvxComboBoxValues&>(*this) = *d;
  // An empty hot or focused item is the normal one.
  if (activeitemrect.IsEmpty()) activeitemrect = itemrect;
  if (focusitemrect.IsEmpty()) focusitemrect = itemrect;
  // In free size the whole window is used, with no skin region.
  if (!useSkinSize_) geo_.SkinMask = nullptr;  // a free-sized box has no region
}

void TvxSkinCustomComboBox::FitSizeToSkin(int& w, int& h) {
  if (defIndex_ == -1 || useSkinSize_) {
    TvxSkinCustomControl::FitSizeToSkin(w, h);
    return;
  }
  // Free size: only the geometry follows.
  const TRect& cl = geo_.clientrect;
  // The client rectangle grows by the size difference. For a 100 x 20 skin with a client rect of
  // {3, 3, 97, 17} and a 150 x 24 control, it becomes {3, 3, 147, 21}.
  geo_.NewClRect = {cl.Left, cl.Top, cl.Right + w - geo_.SkinWidth(), cl.Bottom + h - geo_.SkinHeight()};
}

void TvxSkinCustomComboBox::ApplySkinRegion() {
  // Skin-sized boxes keep the definition's mask; free-sized ones get a plain rectangular window.
  if (!useSkinSize_) geo_.SkinMask = nullptr;
  TvxSkinCustomControl::ApplySkinRegion();
}

void TvxSkinCustomComboBox::Layout() {
  const int w = width_, h = height_;
  // The definition and geometry are refreshed before any rectangle is computed, so the layout
  // follows the current skin and size.
  ResolveSkinDef();
  RefreshGeometry();
  if (defIndex_ == -1 || toolButtonStyle_) {
    // Plain and tool-button layout: a 17-pixel button inside a 2-pixel border, and the text to its
    // left.
    buttonRect_ = {w - 19, 2, w - 2, h - 2};
    textRect_ = {2, 2, buttonRect_.Left - 1, h - 2};
  } else {
    const int dw = w - geo_.SkinWidth();
    buttonRect_ = buttonrect;
    // A button at or right of the right stretch point moves with the right edge. For a 100-pixel
    // skin with righttoppoint.X 20 and button Left 82 (82 >= 80), a 150-pixel control shifts the
    // button by 50.
    if (buttonRect_.Left >= geo_.SkinWidth() - geo_.righttoppoint.X) buttonRect_ = buttonRect_.Offset(dw, 0);
    textRect_ = geo_.clientrect;
    textRect_.Right += dw;
    // In free size the text and button also grow with the height; skin-sized boxes keep the skin's
    // height.
    if (!useSkinSize_) {
      const int dh = h - geo_.SkinHeight();
      textRect_.Bottom += dh;
      buttonRect_.Bottom += dh;
    }
  }
  if (edit_) {
    TBitmap measure;
    measure.SetSize(1, 1);
    measure.Canvas().Font().Assign(edit_->Font());
    // The edit is one text line high: the height of "Wg" in the edit's font, at most the text
    // rectangle's height, centered in it. For a height of 16 and a text of 13, the edit sits 1
    // pixel lower.
    const int th = std::max(1, measure.Canvas().TextHeight("Wg"));
    const int eh = std::min(th, std::max(1, textRect_.Height()));
    edit_->SetBounds(textRect_.Left, textRect_.Top + (textRect_.Height() - eh) / 2, std::max(1, textRect_.Width()), eh);
  }
}

void TvxSkinCustomComboBox::UpdateEditLook() {
  if (!edit_) return;
  ResolveSkinDef();
  TFont& f = edit_->Font();
  const bool skinned = defIndex_ != -1;
  // The font comes from three sources: the skin font, the default font when skinned without the
  // skin font, or the control's own font in the plain look.
  if (skinned && UseSkinFont()) {
    SetSkinFont(f, fontname, fontheight, fontstyle);
  } else if (skinned) {
    f.Assign(defaultFont_);
  } else {
    f.Assign(font_);
  }
  f.SetCharset(SkinCharset(skinData_, defaultFont_));
  // Hot means the pointer is over the box or the edit has focus, and the definition has an active
  // face.
  const bool hot = (mouseIn_ || (edit_->HandleAllocated() && edit_->Focused())) && skinned && !activeskinrect.IsEmpty();
  TColor color = skinned ? (hot ? activefontcolor : fontcolor) : font_.Color();
  if (!enabled_) {
    // A disabled field uses the disabled font color of the skin's "edit" definition, or clGrayText
    // without one.
    const auto* ed = FindControlDef<TvxDataSkinEditControl>(LoadedSkin(), "edit");
    color = ed ? ed->disabledfontcolor : TColor(clGrayText);
  }
  f.SetColor(color);
  // A skinned field takes the skin's window color; the plain field takes defaultColor_.
  edit_->SetColor(skinned && LoadedSkin() ? LoadedSkin()->SkinColors.cwindow : defaultColor_);
  edit_->Invalidate();
}

void TvxSkinCustomComboBox::SetSkinData(TvxSkinData* value) {
  TvxSkinCustomControl::SetSkinData(value);
  if (HasState(csDestroying)) return;
  // A null or empty skin is passed on to the popup here, and the edit's look is redone for it.
  if (!value || value->Empty) {
    popup_->SetSkinData(value);
    UpdateEditLook();
  }
}

void TvxSkinCustomComboBox::ChangeSkinData() {
  TvxSkinCustomControl::ChangeSkinData();
  if (HasState(csDestroying)) return;
  ResolveSkinDef();
  Layout();
  UpdateEditLook();
  // The popup uses the definition's list section name, or none in the plain look.
  popup_->SetSkinDataName(defIndex_ == -1 ? std::string() : listboxname);
  popup_->SetSkinData(skinData_);
  // With no loaded skin the popup is refreshed directly.
  if (!LoadedSkin()) popup_->ChangeSkinData();
  popup_->UpdateScrollBars();
  Layout();
  Invalidate();
}

// ---- painting -------------------------------------------------------------------------------------

void TvxSkinCustomComboBox::Paint() {
  // The layout is redone before each paint, so the rectangles match the current size and
  // definition.
  Layout();
  TvxSkinCustomControl::Paint();
}

void TvxSkinCustomComboBox::DrawDefaultImage(TvxBitmap& bmp) {
  if (toolButtonStyle_) {
    DrawToolButtonFace(bmp);
    return;
  }
  TCanvas& c = bmp.Canvas();
  const TRect r = bmp.BoundsRect();
  // Plain face: the frame, an inner fill in defaultColor_, the button, and the selected item. The
  // item is only drawn when there is no edit field, because the edit paints its own text.
  FillPlainPart(c, r, false, false);
  c.Brush().SetColor(defaultColor_);
  c.FillRect(r.Inflate(-1, -1));
  DrawButton(bmp, false);
  if (!edit_) DrawSelectedItem(bmp, false);
}

void TvxSkinCustomComboBox::DrawSkinImage(TvxBitmap& bmp) {
  if (toolButtonStyle_) {
    DrawToolButtonFace(bmp);
    return;
  }
  // Focus on either the combo box or its edit field counts as focus.
  const bool focused = (HandleAllocated() && Focused()) || (edit_ && edit_->HandleAllocated() && edit_->Focused());
  const bool hot = !activeskinrect.IsEmpty() && (mouseIn_ || focused);
  const TvxBitmap* pic = geo_.SkinPicture;
  // In free size the normal or hot face is stretched over the whole bitmap, using the client
  // rectangle shrunk by 3 pixels sideways and 1 pixel up and down.
  if (!useSkinSize_) {
    if (pic) {
      const TRect src = hot ? activeskinrect : geo_.skinrect;
      TRect cl = geo_.clientrect;
      cl = {cl.Left + 3, cl.Top + 1, cl.Right - 3, cl.Bottom - 1};
      CreateStretchImage(bmp, *pic, src, cl, true);
    }
  } else if (hot && pic) {
    TvxBitmap face;
    // In skin size the hot face is built from the active rectangle, with its left and right ends
    // from the stretch points kept fixed, over a clWindow fill.
    CreateHSkinImage(geo_.lefttoppoint.X, activeskinrect.Width() - geo_.righttoppoint.X, face, geo_.stretcheffect,
                     bmp.Width(), activeskinrect, *pic);
    FillSolidRect(bmp.DC(), bmp.BoundsRect(), clWindow);
    if (!face.Empty()) face.DrawTo(bmp, 0, 0);
  } else {
    DrawSkinPart(bmp, pic, geo_.skinrect);
  }
  DrawButton(bmp, true);
  if (!edit_) DrawSelectedItem(bmp, true);
}

void TvxSkinCustomComboBox::DrawButton(TvxBitmap& bmp, bool skinned) {
  TCanvas& c = bmp.Canvas();
  const TRect& b = buttonRect_;
  if (b.IsEmpty()) return;
  if (!skinned) {
    // The pressed look needs both the button held and the pointer still over it; dragging off
    // shows it released.
    FillPlainPart(c, b, buttonHot_, buttonDown_ && buttonHot_);
    DrawArrowImage(c, b, enabled_ ? clBlack : clBtnShadow, 4);
    return;
  }
  // In skin size the normal button is already part of the face, so only a disabled, pressed or hot
  // piece is drawn over it.
  if (useSkinSize_) {
    TRect src;
    if (!enabled_ && !unenabledbuttonrect.IsEmpty()) {
      src = unenabledbuttonrect;
    } else if (buttonDown_ && buttonHot_) {
      src = downbuttonrect;
    } else if (buttonHot_) {
      src = activebuttonrect;
    }
    if (!src.IsEmpty()) StretchPictureRect(bmp, b, geo_.SkinPicture, src);
    return;
  }
  // Free size: the first button definition of the skin, nine-sliced.
  const TvxSkinData* sd = LoadedSkin();
  const TvxDataSkinButtonControl* d = nullptr;
  // The first of these three definitions that the skin has is used.
  for (const char* name : {"combobutton", "editbutton", "resizebutton"})
    if (!d) d = FindControlDef<TvxDataSkinButtonControl>(sd, name);
  if (!d) return;
  const bool down = buttonDown_ && buttonHot_;
  // An empty pressed or active rectangle falls back to the next state, and finally to the normal
  // rectangle.
  const TRect src = down && !d->downskinrect.IsEmpty() ? d->downskinrect
                    : buttonHot_ && !d->activeskinrect.IsEmpty() ? d->activeskinrect
                                                                 : d->skinrect;
  TvxBitmap face(b.Width(), b.Height());
  const TSize fitted = DrawDefinitionFace(face, *d, *sd, src);
  const int w = fitted.cx, h = fitted.cy;
  // Without a marker picture the arrow is drawn in the state's font color, 2 pixels lower while
  // pressed, and not at all when disabled.
  if (d->menumarkerrect.IsEmpty()) {
    if (enabled_) {
      const TColor color = down ? d->downfontcolor : buttonHot_ ? d->activefontcolor : d->fontcolor;
      DrawArrowImage(face.Canvas(), face.BoundsRect().Offset(0, down ? 2 : 0), color, 4);
    }
  } else {
    const TRect msrc = down && !d->menumarkerdownrect.IsEmpty()      ? d->menumarkerdownrect
                       : buttonHot_ && !d->menumarkeractiverect.IsEmpty() ? d->menumarkeractiverect
                                                                         : d->menumarkerrect;
    TvxBitmap marker;
    PicturePiece(marker, SkinPictureAt(*sd, d->pictureindex), msrc);
    if (!marker.Empty()) {
      marker.SetTransparentColor(d->menumarkertransparentcolor);
      // The marker is centered in the fitted face size, 1 pixel lower while pressed.
      marker.DrawTo(face, (w - marker.Width()) / 2, (h - marker.Height()) / 2 + (down ? 1 : 0));
    }
  }
  face.DrawTo(bmp, b.Left, b.Top);
}

void TvxSkinCustomComboBox::DrawSelectedItem(TvxBitmap& bmp, bool skinned) {
  // While the list is open, the item chosen at opening is shown, not the row being highlighted.
  const int index = droppedDown_ ? savedIndex_ : list_->ItemIndex();
  if (index < 0 || index >= list_->Items().Count()) return;
  const TRect& tr = textRect_;
  if (tr.IsEmpty()) return;
  const bool focused = HandleAllocated() && Focused();
  const bool hot = mouseIn_ && !activeskinrect.IsEmpty();
  TvxBitmap item(tr.Width(), tr.Height());
  TCanvas& c = item.Canvas();
  TRect text{0, 0, tr.Width(), tr.Height()};
  TColor color;
  const TvxSkinData* sd = LoadedSkin();
  if (!skinned) {
    // Plain look: the highlight color when focused, otherwise defaultColor_.
    FillSolidRect(item.DC(), item.BoundsRect(), focused ? clHighlight : defaultColor_);
    c.Font().Assign(defaultFont_);
    color = focused ? TColor(clHighlightText) : defaultFont_.Color();
    text = {2, 0, tr.Width() - 2, tr.Height()};
  } else {
    // The face's own pixels under the item, then the item picture.
    BitBlt(item.DC(), 0, 0, tr.Width(), tr.Height(), bmp.DC(), tr.Left, tr.Top, SRCCOPY);
    TRect src = itemrect;
    bool stretch = itemstretcheffect;
    // Focus wins over hot. Only the focus state has its own stretch setting.
    if (focused) {
      src = focusitemrect;
      stretch = focusitemstretcheffect;
    } else if (hot && !activeitemrect.IsEmpty()) {
      src = activeitemrect;
    }
    if (!src.IsEmpty() && geo_.SkinPicture) {
      TvxBitmap strip;
      if (useSkinSize_) {
        CreateHSkinImage(itemleftoffset, itemrightoffset, strip, stretch, tr.Width(), src, *geo_.SkinPicture);
      } else {
        strip.SetSize(tr.Width(), tr.Height());
        CreateStretchImage(strip, *geo_.SkinPicture, src, itemtextrect, true);
      }
      if (!strip.Empty()) strip.DrawTo(item, 0, (tr.Height() - strip.Height()) / 2);
    }
    if (!itemtextrect.IsEmpty()) {
      text = itemtextrect;
      // The skin's text rectangle widens by as much as the control's text area is wider than the
      // item picture. With itemrect 80 wide and tr 130 wide it grows by 50, and it takes the full
      // height.
      text.Right += tr.Width() - itemrect.Width();
      text.Top = 0;
      text.Bottom = tr.Height();
    }
    if (UseSkinFont()) {
      SetSkinFont(c.Font(), fontname, fontheight, fontstyle);
    } else {
      c.Font().Assign(defaultFont_);
    }
    color = focused ? focusfontcolor : hot ? activefontcolor : fontcolor;
    if (!enabled_) {
      const auto* ed = FindControlDef<TvxDataSkinEditControl>(sd, "edit");
      color = ed ? ed->disabledfontcolor : TColor(clGrayText);
    }
  }
  if (!skinned && !enabled_) color = clGrayText;
  c.Font().SetCharset(SkinCharset(skinData_, defaultFont_));
  c.Font().SetColor(color);
  TOwnerDrawState st = odSelected;
  if (focused) st |= odFocused;
  if (!enabled_) st |= odDisabled;
  // With a handler set, it draws everything: the item canvas, the item index and the text
  // rectangle. The default drawing is skipped.
  if (OnComboBoxDrawItem) {
    TvxDrawSkinItemEvent e = OnComboBoxDrawItem;
    e(c, index, tr.Width(), tr.Height(), text, st);
  } else {
    // The plain look always draws the focus rectangle; the skinned look only when the definition's
    // showfocus is set.
    if (focused && (!skinned || showfocus)) DrawSkinFocusRect(c, item.BoundsRect());
    TRect t = text;
    TImageList* il = popup_->Images();
    // A popup ImageIndex of 0 or more gives every item the same image; otherwise the item's own
    // index picks it.
    const int image = popup_->ImageIndex() >= 0 ? popup_->ImageIndex() : index;
    if (il && image >= 0 && image < il->Count()) {
      il->Draw(c, t.Left, t.Top + t.Height() / 2 - il->Height() / 2, image, enabled_);
      t.Left += il->Width() + 2;
    }
    const std::string s = list_->Items().Get(index);
    c.Brush().SetStyle(bsClear);
    c.ApplyFont();
    // An empty item is measured as one space, so the vertical centering still has a height.
    const TSize ext = c.TextExtent(s.empty() ? std::string(" ") : s);
    int y = t.Top + t.Height() / 2 - ext.cy / 2;
    // For an odd font height the text moves up 1 pixel.
    if (std::abs(c.Font().Height()) % 2 == 1) --y;
    const std::vector<int> stops = popup_->TabStops();
    // With tab stops the text is written with tab expansion from t.Left + 2, clipped to t, and the
    // DC state is restored afterwards.
    if (!stops.empty()) {
      HDC dc = c.Handle();
      const int saved = SaveDC(dc);
      IntersectClipRect(dc, t.Left, t.Top, t.Right, t.Bottom);
      TabbedTextOut(dc, t.Left + 2, y, s, stops, t.Left + 2);
      RestoreDC(dc, saved);
    } else {
      c.TextRect(t, t.Left + 2, y, s);
    }
    c.Brush().SetStyle(bsSolid);
  }
  item.DrawTo(bmp, tr.Left, tr.Top);
}

void TvxSkinCustomComboBox::DrawToolButtonFace(TvxBitmap& bmp) {
  TCanvas& c = bmp.Canvas();
  const int w = bmp.Width(), h = bmp.Height();
  const bool focused = HandleAllocated() && Focused();
  const bool hot = mouseIn_ || focused;
  // The rightmost 15 pixels hold the arrow or the marker; the text stops 2 pixels before them.
  const TRect zone{w - 15, 0, w, h};
  const int index = droppedDown_ ? savedIndex_ : list_->ItemIndex();
  const std::string s = index >= 0 && index < list_->Items().Count() ? list_->Items().Get(index) : std::string();
  const TvxSkinData* sd = LoadedSkin();
  const TvxDataSkinButtonControl* d = nullptr;
  // Only a skinned box looks for a tool-button definition: "resizetoolbutton" first, then
  // "resizebutton".
  if (defIndex_ != -1) {
    d = FindControlDef<TvxDataSkinButtonControl>(sd, "resizetoolbutton");
    if (!d) d = FindControlDef<TvxDataSkinButtonControl>(sd, "resizebutton");
  }
  if (!d) {
    // Plain tool button: it looks pressed and its text moves 2 pixels right and down while the
    // list is open.
    FillPlainPart(c, bmp.BoundsRect(), hot, droppedDown_);
    c.Font().Assign(defaultFont_);
    c.Font().SetColor(enabled_ ? defaultFont_.Color() : TColor(clBtnShadow));
    c.Brush().SetStyle(bsClear);
    TRect t{2, 2, w - 17, h - 2};
    if (droppedDown_) t = t.Offset(2, 2);
    WriteTextLeft(c, s, t);
    DrawTrackArrowImage(c, zone, clBtnText);
    c.Brush().SetStyle(bsSolid);
    return;
  }
  TvxSkinGeometry g;
  g.CopyFrom(*d, *sd);
  const TRect src = droppedDown_ && !d->downskinrect.IsEmpty() ? d->downskinrect
                    : hot && !d->activeskinrect.IsEmpty()      ? d->activeskinrect
                                                               : d->skinrect;
  int fw = w, fh = h;
  FillSolidRect(bmp.DC(), bmp.BoundsRect(), clBtnFace);
  g.Fit(true, fw, fh);
  // SizingMode 1 draws through the geometry; any other mode stretches the whole piece.
  if (g.SizingMode == 1) {
    g.Draw(bmp, g.SkinPicture, src, false);
  } else {
    StretchPictureRect(bmp, bmp.BoundsRect(), g.SkinPicture, src);
  }
  // Color priority: disabled, then open, then hot, then normal.
  const TColor color = !enabled_ ? d->disabledfontcolor : droppedDown_ ? d->downfontcolor : hot ? d->activefontcolor : d->fontcolor;
  SetSkinFont(c.Font(), d->fontname, d->fontheight, d->fontstyle);
  c.Font().SetColor(color);
  c.Brush().SetStyle(bsClear);
  WriteTextLeft(c, s, {2, 0, w - 17, h});
  c.Brush().SetStyle(bsSolid);
  if (!d->menumarkerrect.IsEmpty()) {
    TvxBitmap marker;
    PicturePiece(marker, g.SkinPicture, droppedDown_ && !d->menumarkerdownrect.IsEmpty() ? d->menumarkerdownrect
                                        : hot && !d->menumarkeractiverect.IsEmpty()      ? d->menumarkeractiverect
                                                                                         : d->menumarkerrect);
    if (!marker.Empty()) {
      marker.SetTransparentColor(d->menumarkertransparentcolor);
      marker.DrawTo(bmp, zone.Left + (zone.Width() - marker.Width()) / 2, (h - marker.Height()) / 2);
      // A marker picture replaces the arrow.
      return;
    }
  }
  DrawTrackArrowImage(c, zone, color);
}

// ---- opening and closing ---------------------------------------------------------------------------

void TvxSkinCustomComboBox::DropDown() {
  const int count = list_->Items().Count();
  // Opening needs items, a window handle and a closed list; otherwise nothing happens.
  if (count == 0 || droppedDown_ || !HandleAllocated()) return;
  const TComponentCall call(this);
  listTracking_ = false;
  SetAutoScroll(0);
  if (TNotifyEvent e = OnDropDown) e(this);
  // OnDropDown may free the control or empty the list, so both are checked again.
  if (!call.Alive() || list_->Items().Count() == 0) return;
  // The list is skinned first so that its rows are measured in its own look.
  popup_->SetSkinDataName(defIndex_ == -1 ? std::string() : listboxname);
  if (popup_->SkinData() != skinData_) popup_->SetSkinData(skinData_);
  // The width is listBoxWidth_ when set, otherwise the combo's width.
  popup_->SetWidth(listBoxWidth_ > 0 ? listBoxWidth_ : width_);
  // At most dropDownCount_ rows are shown. For example, 20 items with a count of 8 give 8 rows.
  popup_->SetRowCount(std::min(list_->Items().Count(), dropDownCount_));
  const TPoint at = dropDown_->PlaceBelow();
  if (edit_ && edit_->CanFocus()) edit_->SetFocus();
  if (!call.Alive()) return;
  // The index at opening is kept, so that canceling can restore it.
  savedIndex_ = list_->ItemIndex();
  // The list opens on the current item, without any event.
  if (savedIndex_ >= 0) list_->SetTopIndex(savedIndex_);
  droppedDown_ = true;
  Invalidate();
  popup_->UpdateScrollBars();
  // The form losing the activation or in cancel mode closes the list.
  const TWeakRef<TvxSkinCustomComboBox> self(this);
  // The callback holds only a weak reference, so it does nothing once the control is gone.
  dropDown_->Open(at, [self] {
    TvxSkinCustomComboBox* c = self.get();
    if (c && !c->HasState(csDestroying) && c->DroppedDown()) c->CloseUp(false);
  });
}

void TvxSkinCustomComboBox::CloseUp(bool accept) {
  const TComponentCall call(this);
  // Auto scroll stops on every call, even when nothing is open.
  SetAutoScroll(0);
  // Closing proceeds if either the flag or the helper says the list is open.
  if (!droppedDown_ && !dropDown_->Shown()) return;
  dropDown_->Hide();
  const int index = list_->ItemIndex();
  const int count = list_->Items().Count();
  bool taken = false;
  // Without a highlighted row, or when not accepting, the index from opening is restored.
  if (index < 0) {
    list_->SetItemIndex(savedIndex_);
  } else if (accept && index < count) {
    taken = true;
    savedIndex_ = index;
  } else {
    list_->SetItemIndex(savedIndex_);
  }
  droppedDown_ = false;
  if (taken) {
    if (edit_) {
      // In edit style the text goes into the edit, and the whole text is selected.
      edit_->SetText(list_->Items().Get(index));
      if (!call.Alive()) return;
      if (edit_) edit_->SelectAll();
    } else {
      SetText(list_->Items().Get(index));
      if (!call.Alive()) return;
    }
    Invalidate();
    // Accepting fires OnClick and Change even when the same item was taken again.
    FireClick();
    if (!call.Alive()) return;
  }
  Invalidate();
  if (TNotifyEvent e = OnCloseUp) e(this);
}

// ---- the mouse ---------------------------------------------------------------------------------------

void TvxSkinCustomComboBox::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  // Without an edit field the combo box takes the focus itself on a press.
  if (!edit_ && !Focused() && CanFocus()) {
    SetFocus();
    if (!call.Alive()) return;
  }
  TvxSkinCustomControl::MouseDown(button, shift, x, y);
  if (!call.Alive() || button != mbLeft) return;
  const TPoint p{x, y};
  // In tool-button style the whole control is the button; without an edit field the text area also
  // opens the list.
  const bool hit = toolButtonStyle_ || buttonRect_.Contains(p) || (!edit_ && textRect_.Contains(p));
  if (hit) {
    buttonDown_ = true;
    buttonHot_ = true;
    Invalidate();
    if (!droppedDown_) {
      listTracking_ = false;
      listCapture_ = true;
      // Capture keeps the drag coming here as mouse moves, so the pointer can be pulled into the
      // list.
      SetCapture(Handle());
      DropDown();
      if (!call.Alive()) return;
      // DropDown may have refused (for example on an empty list), and then no drag is tracked.
      if (!droppedDown_) listCapture_ = false;
    } else {
      // A press while open closes without accepting, both on the button and elsewhere.
      CloseUp(false);
    }
  } else if (droppedDown_) {
    CloseUp(false);
  }
}

void TvxSkinCustomComboBox::MouseMove(TShiftState shift, int x, int y) {
  if (listCapture_ && droppedDown_) {
    // While a drag from a press is tracked, the moves drive the list highlight instead of the
    // button's hot state.
    TrackListDrag();
  } else {
    const bool hot = buttonRect_.Contains({x, y});
    if (hot != buttonHot_) {
      buttonHot_ = hot;
      Invalidate();
    }
  }
  TvxSkinCustomControl::MouseMove(shift, x, y);
}

void TvxSkinCustomComboBox::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  if (button == mbLeft) {
    // Only a drag that has entered the list closes the list on release, accepting only if released
    // over the list window. A plain click on the button leaves the list open.
    if (listCapture_ && listTracking_) {
      listCapture_ = false;
      if (GetCapture() == Handle()) ReleaseCapture();
      TPoint p;
      GetCursorPos(&p);
      CloseUp(list_->HandleAllocated() && WindowFromPoint(p) == list_->Handle());
      if (!call.Alive()) return;
    }
    listCapture_ = false;
    SetAutoScroll(0);
    if (GetCapture() == Handle()) ReleaseCapture();
    buttonDown_ = false;
    // The hot state is recomputed from where the button was released.
    buttonHot_ = buttonRect_.Contains({x, y});
    Invalidate();
  }
  TvxSkinCustomControl::MouseUp(button, shift, x, y);
}

void TvxSkinCustomComboBox::ListPressed() {
  if (!droppedDown_) return;
  listCapture_ = true;
  // A press inside the open list starts tracking at once, so releasing over the list accepts the
  // item.
  listTracking_ = true;
  SetCapture(Handle());
  TrackListDrag();
}

void TvxSkinCustomComboBox::ListHover(TPoint p) {
  // Hover highlights rows only when no drag is being tracked.
  if (listCapture_ || !droppedDown_) return;
  const int i = list_->ItemAtPos(p, true);
  if (i >= 0 && i != list_->ItemIndex()) list_->SetItemIndex(i);
}

void TvxSkinCustomComboBox::TrackListDrag() {
  TPoint p;
  GetCursorPos(&p);
  const TPoint lp = list_->ScreenToClient(p);
  const bool hasBar = popup_->VScrollBar() != nullptr;
  // Above or below the list, the timer scrolls the highlight, but only once tracking has begun and
  // the list has a scroll bar. The first drag from the button down into a list opened below
  // therefore does not scroll up.
  if (lp.Y < 0 && hasBar && listTracking_) {
    SetAutoScroll(1);
  } else if (lp.Y >= list_->ClientHeight() && hasBar && listTracking_) {
    SetAutoScroll(2);
  } else if (list_->ClientRect().Contains(lp)) {
    SetAutoScroll(0);
    // The item under the pointer, as a move at (1, y) of the list selects it.
    const int i = list_->ItemAtPos({1, lp.Y}, true);
    if (i >= 0 && i != list_->ItemIndex()) list_->SetItemIndex(i);
    // Tracking starts on the first move into the list's client area.
    listTracking_ = true;
  }
}

void TvxSkinCustomComboBox::SetAutoScroll(int mode) {
  // Mode 0 stops the timer, 1 moves the highlight up, 2 moves it down. The timer is only touched
  // on a change, and needs a handle.
  if (mode == autoScrollMode_) return;
  autoScrollMode_ = mode;
  if (!HandleAllocated()) return;
  if (mode != 0) {
    SetTimer(Handle(), kAutoScrollTimer, kAutoScrollInterval);
  } else {
    KillTimer(Handle(), kAutoScrollTimer);
  }
}

// ---- keys ---------------------------------------------------------------------------------------------

void TvxSkinCustomComboBox::Step(int delta, bool highlightOnly) {
  const int count = list_->Items().Count();
  if (count == 0) return;
  const int cur = list_->ItemIndex();
  // Without a current item any step lands on item 0. Otherwise the target is clamped to the list:
  // from item 3, a step of -5 gives 0.
  const int to = std::clamp(cur < 0 ? (delta > 0 ? 0 : 0) : cur + delta, 0, count - 1);
  if (to == cur) return;
  // highlightOnly moves the open list's highlight without choosing it; otherwise SetItemIndex
  // changes the text and fires the click.
  if (highlightOnly) {
    list_->SetItemIndex(to);
    popup_->UpdateScrollBars();
  } else {
    SetItemIndex(to);
  }
}

void TvxSkinCustomComboBox::KeyDown(WORD& key, TShiftState shift) {
  const TComponentCall call(this);
  TvxSkinCustomControl::KeyDown(key, shift);
  // In edit style the keys are handled by EditKeyDown instead.
  if (!call.Alive() || key == 0 || edit_) return;
  const bool alt = shift & ssAlt;
  // A page is one row less than the visible rows; 8 rows give 7, and the page is never below 1.
  const int page = std::max(1, dropDownCount_ - 1);
  switch (key) {
    case VK_RETURN:
      if (!droppedDown_) return;
      CloseUp(true);
      break;
    case VK_ESCAPE:
      if (!droppedDown_) return;
      CloseUp(false);
      break;
    case VK_PRIOR: Step(-page, false); break;
    case VK_NEXT: Step(page, false); break;
    case VK_UP:
    case VK_LEFT:
      if (alt) {
        CloseUp(false);
      } else {
        Step(-1, false);
      }
      break;
    case VK_DOWN:
    case VK_RIGHT:
      if (alt) {
        if (!droppedDown_) DropDown();
      } else {
        Step(1, false);
      }
      break;
    // Unhandled keys, and Enter or Escape with the list closed, keep their value for others.
    default: return;
  }
  key = 0;
}

int TvxSkinCustomComboBox::FindPrefix(const std::string& text, bool afterCurrent) const {
  const int count = list_->Items().Count();
  if (text.empty() || count == 0) return -1;
  // The search wraps around the list. With 5 items and item 3 current, it tries 4, 0, 1, 2 and 3.
  // With no current item it starts at 0.
  const int start = afterCurrent ? list_->ItemIndex() + 1 : 0;
  for (int k = 0; k < count; ++k) {
    const int i = (start + k) % count;
    if (StartsWithText(list_->Items().Get(i), text)) return i;
  }
  return -1;
}

void TvxSkinCustomComboBox::Search(char32_t ch) {
  const uint32_t now = GetTickCount();
  const std::string c = EncodeUtf8(std::u32string(1, ch));
  // Typing within the pause extends the search text when autoComplete_ is set; otherwise each key
  // starts anew. The unsigned difference also holds across the tick counter's wrap.
  if (autoComplete_ && searchStarted_ && now - lastKeyTime_ <= kSearchPause) {
    searchText_ += c;
  } else {
    searchText_ = c;
  }
  searchStarted_ = true;
  lastKeyTime_ = now;
  // One character steps through the items that begin with it; more start at the top.
  const int i = FindPrefix(searchText_, searchText_.size() == c.size());
  if (i >= 0 && i != list_->ItemIndex()) SetItemIndex(i);
}

void TvxSkinCustomComboBox::KeyPress(char32_t& key) {
  const TComponentCall call(this);
  TvxSkinCustomControl::KeyPress(key);
  // Control characters below 32 are not searched.
  if (!call.Alive() || key == 0 || edit_ || key < 32) return;
  Search(key);
  key = 0;
}

bool TvxSkinCustomComboBox::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
  if (TvxSkinCustomControl::DoMouseWheel(shift, delta, mousePos)) return true;
  if (edit_) return false;
  // Wheel down (delta 0 or less) moves to the next item. While the list is open, only the
  // highlight moves.
  Step(delta <= 0 ? 1 : -1, droppedDown_);
  return true;
}

// ---- the edit field -----------------------------------------------------------------------------------

void TvxSkinCustomComboBox::EditKeyDown(WORD& key, TShiftState shift) {
  const int page = std::max(1, dropDownCount_ - 1);
  switch (key) {
    case VK_RETURN:
      if (!droppedDown_) return;
      CloseUp(true);
      break;
    case VK_ESCAPE:
      if (!droppedDown_) return;
      CloseUp(false);
      break;
    case VK_PRIOR:
    case VK_NEXT:
      if (!droppedDown_) return;
      // While the list is open, paging and the arrows only move the highlight; Enter takes it.
      Step(key == VK_PRIOR ? -page : page, true);
      break;
    case VK_UP:
    case VK_DOWN: {
      if ((shift & ssAlt) && key == VK_DOWN) {
        if (!droppedDown_) DropDown();
        break;
      }
      if ((shift & ssAlt) && key == VK_UP) {
        CloseUp(false);
        break;
      }
      const int delta = key == VK_UP ? -1 : 1;
      if (droppedDown_) {
        Step(delta, true);
        break;
      }
      // With the list closed, the arrows choose the neighboring item directly. They copy it into
      // the edit with the text selected, and raise OnClick themselves rather than through
      // FireClick.
      const int count = list_->Items().Count();
      const int cur = list_->ItemIndex();
      const int to = std::clamp(cur + delta, 0, count - 1);
      if (count == 0 || to == cur) break;
      const TComponentCall call(this);
      list_->SetItemIndex(to);
      savedIndex_ = to;
      if (edit_) {
        edit_->SetText(list_->Items().Get(to));
        if (!call.Alive() || !edit_) return;
        edit_->SelectAll();
      }
      if (TNotifyEvent e = OnClick) e(this);
      break;
    }
    default: return;
  }
  key = 0;
}

void TvxSkinCustomComboBox::EditKeyUp(WORD& key, TShiftState) {
  // Keys below 48, which include Delete and Backspace, do not trigger completion, so deleting
  // never refills the text.
  if (key < 48 || key == VK_DELETE || key == VK_BACK) return;
  Complete();
}

void TvxSkinCustomComboBox::Complete() {
  if (!autoComplete_ || !edit_) return;
  const uint32_t now = GetTickCount();
  // Completion runs at most once per kCompletionPause.
  if (completed_ && now - lastCompletion_ < kCompletionPause) return;
  completed_ = true;
  lastCompletion_ = now;
  const std::string typed = edit_->Text();
  const int n = int(DecodeUtf8(typed).size());
  if (n == 0) return;
  // A single typed character searches after the current item, so repeating it steps through the
  // matches.
  const int i = FindPrefix(typed, n == 1);
  if (i < 0) return;
  const TComponentCall call(this);
  const std::string item = list_->Items().Get(i);
  list_->SetItemIndex(i);
  if (item != typed) {
    edit_->SetText(item);
    if (!call.Alive() || !edit_) return;
  }
  // What was typed stays; the rest of the item is selected, so that typing replaces it.
  edit_->SetSelStart(n);
  edit_->SetSelLength(int(DecodeUtf8(item).size()) - n);
}

void TvxSkinCustomComboBox::EditChange() {
  if (!edit_ || inEditChange_) return;
  const TComponentCall call(this);
  const std::string s = edit_->Text();
  int found = -1;
  // Only a whole-text match is sought, ignoring case.
  for (int i = 0; i < list_->Items().Count(); ++i)
    if (SameText(list_->Items().Get(i), s)) {
      found = i;
      break;
    }
  if (found >= 0) {
    // With autoComplete_ the match is highlighted; otherwise the list only scrolls to it.
    if (autoComplete_) {
      list_->SetItemIndex(found);
    } else {
      list_->SetTopIndex(found);
    }
  }
  // The flag stops SetText from writing the same text back into the edit.
  inEditChange_ = true;
  SetText(s);
  inEditChange_ = false;
  if (!call.Alive()) return;
  Change();
}

void TvxSkinCustomComboBox::EditWindowProc(TMessage& m) {
  TvxComboEdit* e = edit_;
  if (!e) return;
  const TComponentCall call(this);
  switch (m.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      e->InheritedWndProc(m);
      // Focus changes redo the edit's look and the face's hot state. Losing focus closes an open
      // list without accepting.
      if (!call.Alive() || !edit_) return;
      UpdateEditLook();
      Invalidate();
      if (m.Msg == WM_KILLFOCUS && droppedDown_) CloseUp(false);
      return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (droppedDown_) {
        CloseUp(false);
        if (!call.Alive() || !edit_) return;
      }
      break;
    case WM_MOUSEWHEEL: {
      // The wheel acts like the up and down keys on the field.
      WORD key = GET_WHEEL_DELTA_WPARAM(m.WParam) <= 0 ? VK_DOWN : VK_UP;
      EditKeyDown(key, 0);
      m.Result = 0;
      return;
    }
    case CM_CANCELMODE:
      if (droppedDown_ && dropDown_->ClosesOn(m)) CloseUp(false);
      return;
    case WM_GETDLGCODE:
      e->InheritedWndProc(m);
      // While open, the field asks for all keys, so Enter and Escape reach EditKeyDown instead of
      // the dialog.
      if (droppedDown_) m.Result |= DLGC_WANTALLKEYS;
      return;
    default: break;
  }
  e->InheritedWndProc(m);
}

// ---- messages ---------------------------------------------------------------------------------------

void TvxSkinCustomComboBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_TIMER:
      if (m.WParam == kAutoScrollTimer) {
        // Each timer tick moves the highlight one row and stops at either end of the list.
        if (autoScrollMode_ == 1) {
          if (list_->ItemIndex() > 0) list_->SetItemIndex(list_->ItemIndex() - 1);
        } else if (autoScrollMode_ == 2) {
          if (list_->ItemIndex() < list_->Items().Count() - 1) list_->SetItemIndex(list_->ItemIndex() + 1);
        }
        popup_->UpdateScrollBars();
        return;
      }
      break;
    case WM_GETDLGCODE:
      m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      // Arrows and characters are always wanted; while the list is open, all keys are wanted so
      // Enter and Escape close it.
      if (droppedDown_) m.Result |= DLGC_WANTALLKEYS;
      return;
    case WM_KILLFOCUS:
      TvxSkinCustomControl::WndProc(m);
      if (HasState(csDestroying)) return;
      if (!edit_ && droppedDown_) CloseUp(false);
      Invalidate();
      return;
    case WM_SETFOCUS:
      // With an edit field the focus goes straight on to it.
      if (edit_ && edit_->CanFocus()) {
        edit_->SetFocus();
        return;
      }
      TvxSkinCustomControl::WndProc(m);
      Invalidate();
      return;
    case WM_CANCELMODE:
      TvxSkinCustomControl::WndProc(m);
      if (HasState(csDestroying)) return;
      if (droppedDown_ && dropDown_->ClosesOn(m)) CloseUp(false);
      return;
    case CM_CANCELMODE:
      if (droppedDown_ && dropDown_->ClosesOn(m)) CloseUp(false);
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      // Only enter and leave messages for the combo box itself, or with no source, change the hot
      // state.
      if (m.LParam == 0 || m.LParam == ToLParam<TControl>(this)) {
        mouseIn_ = m.Msg == CM_MOUSEENTER;
        if (!mouseIn_) buttonHot_ = false;
        // A focused edit already looks hot, so its look is only redone when it has no focus.
        if (edit_ && !(edit_->HandleAllocated() && edit_->Focused())) UpdateEditLook();
        Invalidate();
      }
      break;
    case CM_ENABLEDCHANGED:
      if (edit_) edit_->SetEnabled(enabled_);
      UpdateEditLook();
      Invalidate();
      break;
    case WM_SIZE:
      TvxSkinCustomControl::WndProc(m);
      // The rectangles and the edit's bounds follow each resize.
      Layout();
      return;
    default: break;
  }
  TvxSkinCustomControl::WndProc(m);
}

}  // namespace vx
