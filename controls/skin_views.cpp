// The skinned tree and list views: skin colours and font, skinned item and
// node drawing, skinned column headers and the external scroll bars.
#include "controls/skin_views.h"

#include <algorithm>

#include "controls/describe_controls.h"
#include "controls/skin_control.h"
#include "controls/skin_scrollbar.h"
#include "platform/framework/header.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/text.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxMessages.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

// The font used whenever there is no view definition, or the skin font is not used.
void SetDefaultViewFont(TFont& f) {
  f.SetName("Tahoma");
  f.SetHeight(13);
  f.SetStyle({});
}

// The selected-item look of an item section: its picture, rectangles and colours.
struct TSelectedLook {
  const TvxBitmap* pic = nullptr;
  TRect src, text;
  TColor color = clHighlightText;
};

// Without a list box definition of that name, the result has no picture and keeps clHighlightText,
// so DrawSelected must check the section first.
TSelectedLook SelectedLook(const TvxSkinData* skin, const std::string& section, bool focused) {
  TSelectedLook l;
  const auto* d = FindControlDef<TvxDataSkinListBox>(skin, section);
  if (!d) return l;
  l.pic = SkinPictureAt(*skin, d->pictureindex);
  // A focused selection uses the focus rectangle and colour; otherwise the active ones are used.
  l.src = focused ? d->focusitemrect : d->activeitemrect;
  l.text = d->itemtextrect;
  l.color = focused ? d->focusfontcolor : d->activefontcolor;
  return l;
}

// A one-pixel horizontal line in c whose opacity is full over its first half
// and falls to 0 at its end.
void FadingLine(TCanvas& c, int x1, int x2, int y, TColor line, TColor bg) {
  const int n = x2 - x1;
  for (int k = 0; k < n; ++k) {
    // Example for n = 10: pixels 0 to 5 get alpha 255, and pixel 9 gets 255*1/5 = 51. With n <= 0
    // the loop draws nothing.
    const int alpha = k < n / 2 ? 255 : 255 * (n - k) / std::max(1, n - n / 2);
    auto mix = [&](int shift) {
      // Each 8-bit channel, at shifts 0, 8 and 16, is blended separately; the top byte is dropped.
      const int a = (line >> shift) & 0xFF, b = (bg >> shift) & 0xFF;
      return uint32_t((a * alpha + b * (255 - alpha)) / 255) << shift;
    };
    c.SetPixel(x1 + k, y, TColor(mix(0) | mix(8) | mix(16)));
  }
}

// A picture of a skin picture's piece keyed by its bottom-left pixel.
std::unique_ptr<TvxBitmap> KeyedPiece(const TvxBitmap* pic, const TRect& r) {
  // Returns null for a missing picture, an empty rectangle or an empty piece, so callers only test
  // the pointer.
  if (!pic || r.IsEmpty()) return nullptr;
  auto b = std::make_unique<TvxBitmap>();
  PicturePiece(*b, pic, r);
  if (b->Empty()) return nullptr;
  b->SetTransparent(true);
  b->SetTransparentColor(clDefault);
  return b;
}

}  // namespace

// ---- TvxSkinViewLink --------------------------------------------------------------------

const TvxDataSkinControl* TvxSkinViewLink::LookUpDef() {
  // defIndex becomes -1 with no skin, an empty skin or a missing section, and the definition is
  // then null.
  defIndex = skinData && !skinData->Empty ? skinData->GetControlIndex(skinDataName) : -1;
  return defIndex >= 0 ? skinData->ControlList[size_t(defIndex)].get() : nullptr;
}

void TvxSkinViewLink::Apply(bool hasDef, const std::string& name, int height, TFontStyles style, TColor fc,
                            TColor bg) {
  TFont& f = view.Font();
  // Without a definition, the default font and colour come back and fontColor and bgColor become
  // clNone; with one, useSkinFont only picks the face, while the colours always come from the
  // definition.
  if (!hasDef) {
    f.Assign(defaultFont);
    view.SetColor(defaultColor);
    fontColor = bgColor = clNone;
  } else {
    if (useSkinFont) SetSkinFont(f, name, height, style);
    else f.Assign(defaultFont);
    f.SetColor(fc);
    view.SetColor(bg);
    fontColor = fc;
    bgColor = bg;
  }
  // The charset is set in both branches, after the font has been assigned.
  f.SetCharset(SkinCharset(skinData, defaultFont));
}

bool TvxSkinViewLink::SetDrawSkin(bool v) {
  drawSkin = v;
  // drawSkin is stored either way; the result says whether the custom draw handler should be
  // hooked, which never happens in the designer.
  return v && !view.HasState(csDesigning);
}

bool TvxSkinViewLink::SetBar(TvxSkinScrollBar*& slot, TvxSkinScrollBar* bar, TScrollBarKind kind,
                             std::function<void(TvxSkinScrollBar&)> scroll) {
  // The old bar stops sending removal notices, and the new bar is followed so that Removed can
  // clear the slot when it is freed.
  if (slot) view.RemoveFreeNotification(slot);
  slot = bar;
  if (!bar) return false;
  view.FreeNotification(bar);
  bar->SetKind(kind);
  // slot is captured by reference to the member, so after Removed nulls it the handler does
  // nothing. While SyncBars runs, syncing makes the range updates not scroll the view back.
  bar->OnChange = [this, &slot, scroll = std::move(scroll)](TObject*) {
    if (syncing || !slot) return;
    scroll(*slot);
  };
  return true;
}

void TvxSkinViewLink::Removed(const TComponent* c) {
  // The definition index is dropped only when the link reports the removed component as its own.
  if (link.Removed(c)) defIndex = -1;
  if (c == vBar) vBar = nullptr;
  if (c == hBar) hBar = nullptr;
}

bool TvxSkinViewLink::ShowBar(TvxSkinScrollBar* bar, bool show) {
  // Returns true only when the visibility really changed; a null bar or the same state gives
  // false.
  if (!bar || bar->Visible() == show) return false;
  bar->SetVisible(show);
  return true;
}

void TvxSkinViewLink::SyncBars(const std::function<bool(bool showing)>& update) {
  if (syncing) return;
  syncing = true;
  // The view's own visibility is passed in, so a hidden view hides its bars.
  const bool changed = update(view.Visible());
  if (hBar) hBar->SetBoth(vBar && vBar->Visible());
  syncing = false;
  // The parent realigns only if some bar appeared or disappeared.
  Realign(changed);
}

void TvxSkinViewLink::HideBars() {
  ShowBar(vBar, false);
  ShowBar(hBar, false);
}

void TvxSkinViewLink::Realign(bool changed) {
  // The guard stops re-entry: the parent's realign can resize the view, and BarsFollow ignores
  // messages while it is set.
  if (!changed || view.Align() == alNone || !view.Parent() || realigning) return;
  realigning = true;
  view.Parent()->Realign();
  realigning = false;
}

bool TvxSkinViewLink::AnswerFrameless(TMessage& m) {
  switch (m.Msg) {
    case VXM_PAINTFRAMETODC:
      // The view reports that no frame was painted and treats its whole window as client area.
      m.Result = kNoFramePainted;
      return true;
    case WM_NCHITTEST:
      m.Result = HTCLIENT;
      return true;
    default:
      return false;
  }
}

// The messages after which the bars are re-synced; none are re-synced during a parent realign.
bool TvxSkinViewLink::BarsFollow(UINT msg) const {
  if (realigning) return false;
  switch (msg) {
    case WM_SIZE:
    case WM_PAINT:
    case WM_KEYDOWN:
    case WM_LBUTTONUP:
      return true;
    default:
      return false;
  }
}

bool TvxSkinViewLink::ItemSectionExists() const {
  return FindControlDef<TvxDataSkinListBox>(skinData, itemSkinDataName) != nullptr;
}

bool TvxSkinViewLink::DrawSelected(TCanvas& c, const TRect& r, bool focused, TColor& textColor) {
  // False leaves textColor unchanged and lets the caller draw the selection text in its own
  // colour; an empty rectangle or a missing item section gives false.
  if (r.IsEmpty() || !ItemSectionExists()) return false;
  const TSelectedLook l = SelectedLook(skinData, itemSkinDataName, focused);
  TvxBitmap bmp(r.Width(), r.Height());
  textColor = l.color;
  if (l.pic && !l.src.IsEmpty()) {
    // The selected piece is stretched into a bitmap the size of r and then drawn at r.
    CreateStretchImage(bmp, l.pic->View(), l.src, l.text, true);
  } else {
    // A section without item pictures: the skin's highlight colours.
    bmp.FillRect(bmp.BoundsRect(), ColorToPixel(skinData->SkinColors.chighlight));
    textColor = skinData->SkinColors.chighlighttext;
  }
  bmp.Draw(c.Handle(), r.Left, r.Top);
  return true;
}

// ---- TvxSkinViewBase --------------------------------------------------------------------

TvxSkinViewBase::TvxSkinViewBase(TControl& view, const std::string& skinDataName) : s_(view) {
  RegisterSkinControlDescribers();
  s_.skinDataName = skinDataName;
  SetDefaultViewFont(s_.defaultFont);
}

void TvxSkinViewBase::SetSkinData(TvxSkinData* value) {
  s_.link.Set(value);
  ChangeSkinData();
}

void TvxSkinViewBase::FormSkinDataChanged() { s_.link.FollowForm(*this); }

// ---- TvxSkinCustomTreeView --------------------------------------------------------------

TvxSkinCustomTreeView::TvxSkinCustomTreeView(TComponent* owner)
    : TTreeView(owner), TvxSkinViewBase(*this, "treeview") {
  // The external bars stand in for the view's own.
  SetShowScrollBars(false);
}

TvxSkinCustomTreeView::~TvxSkinCustomTreeView() = default;

void TvxSkinCustomTreeView::SetParent(TWinControl* parent) {
  const TComponentCall call(this);
  TTreeView::SetParent(parent);
  // After reparenting, the view takes up its form's skin, unless the control is being destroyed.
  if (call.Alive() && !HasState(csDestroying)) FormSkinDataChanged();
}

void TvxSkinCustomTreeView::SetDrawSkin(bool v) {
  // The handler is always cleared first, so turning drawing off, or the designer, leaves the
  // default drawing.
  OnCustomDrawItem = nullptr;
  if (s_.SetDrawSkin(v)) {
    OnCustomDrawItem = [this](TTreeView*, TTreeNode* n, const TRect& row, TCustomDrawState st, bool& def) {
      DrawSkinNode(n, row, st, def);
    };
  }
  Invalidate();
}

void TvxSkinCustomTreeView::SetVScrollBar(TvxSkinScrollBar* bar) {
  // Editing ends before the view scrolls to the bar's position as its top row.
  const bool set = s_.SetBar(s_.vBar, bar, sbVertical, [this](TvxSkinScrollBar& b) {
    EndEdit(false);
    SetTopIndex(b.Position());
  });
  if (set) SyncScrollBars();
}

void TvxSkinCustomTreeView::SetHScrollBar(TvxSkinScrollBar* bar) {
  const bool set = s_.SetBar(s_.hBar, bar, sbHorizontal, [this](TvxSkinScrollBar& b) {
    EndEdit(false);
    SetScrollX(b.Position());
  });
  if (set) SyncScrollBars();
}

void TvxSkinCustomTreeView::SetButtonImages(TImageList* v) {
  buttonImages_.Set(v);
  Invalidate();
}

int TvxSkinCustomTreeView::ButtonHalf() const {
  // Example: a 16 by 16 image list gives 8; a 13-pixel-wide expand picture gives (13-2)/2 = 5.
  // Without both, the plain box uses 5.
  if (buttonImages_) return std::max(buttonImages_->Width(), buttonImages_->Height()) / 2;
  if (expand_ && noExpand_) return (expand_->Width() - 2) / 2;
  return 5;
}

void TvxSkinCustomTreeView::Notification(TComponent* c, TOperation op) {
  TTreeView::Notification(c, op);
  if (op != opRemove) return;
  s_.Removed(c);
  buttonImages_.Notification(c, op);
}

void TvxSkinCustomTreeView::BeforeChangeSkinData() {
  // The definition and the keyed pictures are dropped before each lookup, so a skin without them
  // returns to plain buttons.
  s_.defIndex = -1;
  expand_.reset();
  noExpand_.reset();
}

void TvxSkinCustomTreeView::ChangeSkinData() {
  // Nothing is applied while loading.
  if (HasState(csLoading)) return;
  BeforeChangeSkinData();
  const auto* d = dynamic_cast<const TvxDataSkinTreeView*>(s_.LookUpDef());
  if (!d) {
    s_.Apply(false, {}, 0, {}, 0, 0);
    lineColor_ = buttonFrameColor_ = 0x808080;
  } else {
    s_.Apply(true, d->fontname, d->fontheight, d->fontstyle, d->fontcolor, d->bgcolor);
    // The frame colour mixes the font and background colours, and the line colour mixes that frame
    // colour with the background once more.
    buttonFrameColor_ = MixColors(d->fontcolor, d->bgcolor);
    lineColor_ = MixColors(buttonFrameColor_, d->bgcolor);
    const TvxBitmap* pic = SkinPictureAt(*s_.skinData, d->pictureindex);
    // The skinned pictures are used only when both rectangles and the picture exist; otherwise the
    // plain boxes are drawn.
    if (!d->expandimagerect.IsEmpty() && !d->noexpandimagerect.IsEmpty() && pic) {
      expand_ = KeyedPiece(pic, d->expandimagerect);
      noExpand_ = KeyedPiece(pic, d->noexpandimagerect);
    }
  }
  // The image list background follows the view colour set by Apply.
  if (Images()) Images()->SetBkColor(color_);
  SyncScrollBars();
  s_.Realign(true);
  Invalidate();
}

void TvxSkinCustomTreeView::SyncScrollBars() {
  s_.SyncBars([this](bool showing) {
    bool changed = false;
    if (s_.vBar) {
      const TScrollInfo si = ScrollInfo(true);
      const int visible = VisibleCount();
      // The vertical bar shows only for a visible view whose scroll maximum is positive, at least
      // one page and below the item count; the page is the number of visible rows.
      const bool show = showing && si.nMax > 0 && si.nMax >= visible && si.nMax < Items().Count();
      changed |= TvxSkinViewLink::ShowBar(s_.vBar, show);
      if (show) s_.vBar->SetRange(si.nMin, si.nMax, visible, si.nPos);
    }
    if (s_.hBar) {
      const TScrollInfo si = ScrollInfo(false);
      const int w = ItemsArea().Width();
      const bool show = showing && w < si.nMax;
      changed |= TvxSkinViewLink::ShowBar(s_.hBar, show);
      // The horizontal bar shows when the scroll maximum is larger than the items area, with that
      // width, at least 1, as its page.
      if (show) s_.hBar->SetRange(si.nMin, si.nMax, std::max(1, w), si.nPos);
    }
    return changed;
  });
}

void TvxSkinCustomTreeView::SetVisible(bool v) {
  TTreeView::SetVisible(v);
  if (v) SyncScrollBars();
  else s_.HideBars();
}

void TvxSkinCustomTreeView::WndProc(TMessage& m) {
  // The frame and hit-test answers replace the base handling entirely.
  if (TvxSkinViewLink::AnswerFrameless(m)) return;
  TTreeView::WndProc(m);
  if (s_.BarsFollow(m.Msg)) SyncScrollBars();
}

void TvxSkinCustomTreeView::DrawSkinNode(TTreeNode* node, const TRect& row, TCustomDrawState state, bool& def) {
  // Without an item section, def keeps its value and the default drawing stays.
  if (!s_.ItemSectionExists()) return;
  def = false;
  TCanvas& c = Canvas();
  c.Brush().SetColor(color_);
  c.FillRect(row);
  const int indentLeft = NodeIndentLeft(node);
  const bool hasColumn = ShowRoot() || node->Level() > 0;
  // x is the middle of the node's indent column and y the middle of the row; e.g. an indent left
  // of 19 with Indent 19 gives x = 28.
  const int x = indentLeft + Indent() / 2, y = (row.Top + row.Bottom) / 2;
  const int half = ButtonHalf();
  const bool button = hasColumn && ShowButtons() && node->HasChildren();
  if (ShowLines() && hasColumn) {
    const int itemLeft = indentLeft + Indent();
    // The horizontal connector starts just past the button box when there is one, otherwise at the
    // column, and fades out toward the item.
    FadingLine(c, button ? x + half + 1 : x - 1, itemLeft, y, lineColor_, color_);
    c.Pen().SetColor(lineColor_);
    // The first top-level node has no line above it, because the top-level nodes' parent has no
    // parent.
    const bool first = !node->Parent()->Parent() && node->Index() == 0;
    if (!first) {
      c.MoveTo(x, row.Top);
      c.LineTo(x, button ? y - half : y);
    }
    TTreeNode* next = RowNode(RowOf(node) + 1);
    // The line goes on downward when a sibling follows, or when the next visible row is at the
    // same level.
    if (node->GetNextSibling() || (next && next->Level() == node->Level())) {
      c.MoveTo(x, button ? y + half + 1 : y);
      c.LineTo(x, row.Bottom);
    }
    int ax = x - Indent();
    // Each ancestor that has a next sibling gets a full-height line, one indent further left per
    // level; the hidden top parent, and top-level nodes when the root is not shown, draw none.
    for (TTreeNode* a = node->Parent(); a && a->Parent() && (ShowRoot() || a->Level() > 0); a = a->Parent()) {
      if (a->GetNextSibling()) {
        c.MoveTo(ax, row.Top);
        c.LineTo(ax, row.Bottom);
      }
      ax -= Indent();
    }
  }
  if (button) {
    if (buttonImages_) {
      c.Brush().SetColor(color_);
      c.FillRect({x - half, y - half, x + half, y + half});
      buttonImages_->Draw(c, x - half, y - half, node->Expanded() ? buttonExpandedIndex_ : buttonCollapsedIndex_);
    } else if (expand_ && noExpand_) {
      (node->Expanded() ? noExpand_ : expand_)->Draw(c.Handle(), x - half - 3, y - half - 3);
    } else {
      c.Brush().SetColor(color_);
      c.FillRect({x - half, y - half, x + half, y + half});
      c.Brush().SetColor(buttonFrameColor_);
      // The plain box has a frame and a minus; a collapsed node also gets the vertical stroke that
      // makes a plus.
      c.FrameRect({x - half, y - half, x + half - 1, y + half - 1});
      c.Pen().SetColor(Font().Color());
      c.MoveTo(x - half + 2, y - 1);
      c.LineTo(x + half - 3, y - 1);
      if (!node->Expanded()) {
        c.MoveTo(x - 1, y - half + 2);
        c.LineTo(x - 1, y + half - 3);
      }
    }
  }
  TRect text = NodeRect(node, true);
  int left = indentLeft + (hasColumn ? Indent() : 0);
  if (CheckBoxes() || (StateImages() && node->StateIndex() >= 0)) {
    // A state image list takes precedence over the plain check, and reserves its width plus 2 even
    // when the node's state index is negative.
    if (StateImages()) {
      if (node->StateIndex() >= 0) StateImages()->Draw(c, left, y - StateImages()->Height() / 2, node->StateIndex());
      left += StateImages()->Width() + 2;
    } else {
      DrawPlainCheck(c, {left, row.Top, left + 16, row.Bottom}, node->Checked(), Enabled());
      left += 16;
    }
  }
  if (Images()) {
    // The selected image index is used only for a selected node that has one.
    const int img = (state & cdsSelected) && node->SelectedIndex() >= 0 ? node->SelectedIndex() : node->ImageIndex();
    if (img >= 0 && img < Images()->Count()) Images()->Draw(c, left, y - Images()->Height() / 2, img, Enabled());
  }
  c.Font().Assign(Font());
  TColor selColor = Font().Color();
  // The selected picture goes behind the text, and the font colour changes only if that picture
  // was drawn.
  if ((state & cdsSelected) && s_.DrawSelected(c, text, state & cdsFocused, selColor)) c.Font().SetColor(selColor);
  c.Brush().SetStyle(bsClear);
  WriteTextLeft(c, node->Text(), {text.Left + 2, text.Top + 1, text.Right, text.Bottom});
  c.Brush().SetStyle(bsSolid);
}

// ---- TvxSkinCustomListView --------------------------------------------------------------

TvxSkinCustomListView::TvxSkinCustomListView(TComponent* owner)
    : TListView(owner), TvxSkinViewBase(*this, "listview") {
  SetShowScrollBars(false);
  // The header's window procedure draws the skinned sections and follows presses.
  headerOldProc_ = Header()->WindowProc;
  // The old header procedure is kept, so HeaderProc can pass messages on and the destructor can
  // put it back.
  Header()->WindowProc = [this](TMessage& m) { HeaderProc(m); };
}

TvxSkinCustomListView::~TvxSkinCustomListView() {
  if (Header()) Header()->WindowProc = headerOldProc_;
}

void TvxSkinCustomListView::SetParent(TWinControl* parent) {
  const TComponentCall call(this);
  TListView::SetParent(parent);
  if (call.Alive() && !HasState(csDestroying)) FormSkinDataChanged();
}

void TvxSkinCustomListView::SetDrawSkin(bool v) {
  OnCustomDrawItem = nullptr;
  if (s_.SetDrawSkin(v)) {
    OnCustomDrawItem = [this](TListView*, int i, const TRect& b, TCustomDrawState st, bool& def) {
      DrawSkinItem(i, b, st, def);
    };
  }
  Invalidate();
}

int TvxSkinCustomListView::FirstItemHeight() {
  // Without items the row height still follows the font's line height.
  return ItemCount() > 0 ? ItemRect(0).Height() : ItemHeight();
}

int TvxSkinCustomListView::FirstItemWidth() { return ItemCount() > 0 ? ItemRect(0).Width() : ItemWidth(); }

void TvxSkinCustomListView::SetVScrollBar(TvxSkinScrollBar* bar) {
  const bool set = s_.SetBar(s_.vBar, bar, sbVertical, [this](TvxSkinScrollBar& b) {
    // The editor goes before the items move under it.
    EndEdit(false);
    const int pos = b.Position();
    // Scroll takes a delta, e.g. a view at row 10 and a bar at 25 scroll by 15.
    Scroll(0, pos - ScrollInfo(true).nPos);
  });
  if (set) SyncScrollBars();
}

void TvxSkinCustomListView::SetHScrollBar(TvxSkinScrollBar* bar) {
  const bool set = s_.SetBar(s_.hBar, bar, sbHorizontal, [this](TvxSkinScrollBar& b) {
    EndEdit(false);
    Scroll(b.Position() - ScrollInfo(false).nPos, 0);
  });
  if (set) SyncScrollBars();
}

void TvxSkinCustomListView::Notification(TComponent* c, TOperation op) {
  TListView::Notification(c, op);
  if (op == opRemove) s_.Removed(c);
}

void TvxSkinCustomListView::ItemsChanged() {
  // The bars follow the new items before the base class handles the change.
  SyncScrollBars();
  TListView::ItemsChanged();
}

void TvxSkinCustomListView::BeforeChangeSkinData() { s_.defIndex = -1; }

void TvxSkinCustomListView::ChangeSkinData() {
  if (HasState(csLoading)) return;
  const auto* d = dynamic_cast<const TvxDataSkinListView*>(s_.LookUpDef());
  if (!d) {
    s_.Apply(false, {}, 0, {}, 0, 0);
    gridColor_ = clBtnFace;
  } else {
    s_.Apply(true, d->fontname, d->fontheight, d->fontstyle, d->fontcolor, d->bgcolor);
    // The grid colour mixes font and background, then mixes with the background twice more.
    gridColor_ = MixColors(MixColors(MixColors(d->fontcolor, d->bgcolor), d->bgcolor), d->bgcolor);
  }
  if (LargeImages()) LargeImages()->SetBkColor(color_);
  if (SmallImages()) SmallImages()->SetBkColor(color_);
  SyncScrollBars();
  s_.Realign(true);
  Invalidate();
  if (Header()) Header()->Invalidate();
}

void TvxSkinCustomListView::SyncScrollBars() {
  // Without a window, or at 5 pixels or less in either size, the bars are left as they are.
  if (!HandleAllocated() || width_ <= 5 || height_ <= 5) return;
  s_.SyncBars([this](bool showing) { return UpdateBars(showing); });
}

bool TvxSkinCustomListView::UpdateBars(bool showing) {
  bool vShow = false, hShow = false;
  const TRect a = ItemsArea();
  const TScrollInfo v = ScrollInfo(true), h = ScrollInfo(false);
  int vPage = 1, hPage = 1, vSmall = 1, vLarge = 1, hSmall = 1, hLarge = 1;
  switch (ViewStyle()) {
    case vsIcon:
    case vsSmallIcon: {
      vShow = a.Height() < v.nMax;
      hShow = a.Width() < h.nMax;
      vPage = std::max(1, a.Height());
      hPage = std::max(1, a.Width());
      // Icon views scroll in pixels, and each step is half an item height.
      vSmall = vLarge = hSmall = hLarge = std::max(1, FirstItemHeight() / 2);
      break;
    }
    case vsList:
      // A list view scrolls only sideways; e.g. a 300-pixel area with 100-pixel items gives a page
      // of 3 columns.
      hShow = ItemsPerPage() < ItemCount();
      hPage = std::max(1, a.Width() / std::max(1, FirstItemWidth()));
      break;
    case vsReport:
      // A report view scrolls rows: the maximum plus one is the row count, and a page step is a
      // full page of rows.
      vShow = ItemsPerPage() < v.nMax + 1;
      vPage = std::max(1, ItemsPerPage());
      vLarge = vPage;
      hShow = a.Width() < h.nMax;
      hPage = std::max(1, a.Width());
      hSmall = hLarge = std::max(1, FirstItemHeight() / 2);
      break;
  }
  // A hidden view, or one with no need for a bar, hides it.
  bool changed = TvxSkinViewLink::ShowBar(s_.vBar, showing && vShow);
  changed |= TvxSkinViewLink::ShowBar(s_.hBar, showing && hShow);
  if (s_.vBar && vShow) {
    s_.vBar->SetRange(0, v.nMax, vPage, v.nPos);
    s_.vBar->SetSmallChange(vSmall);
    s_.vBar->SetLargeChange(vLarge);
  }
  if (s_.hBar && hShow) {
    s_.hBar->SetRange(0, h.nMax, hPage, h.nPos);
    s_.hBar->SetSmallChange(hSmall);
    s_.hBar->SetLargeChange(hLarge);
  }
  return changed;
}

void TvxSkinCustomListView::SetVisible(bool v) {
  TListView::SetVisible(v);
  if (v) SyncScrollBars();
  else s_.HideBars();
}

void TvxSkinCustomListView::WndProc(TMessage& m) {
  if (TvxSkinViewLink::AnswerFrameless(m)) return;
  // The header is painted into the view's DC at the header's offset, so PaintHeader can draw from
  // 0, 0.
  if (m.Msg == VXM_PAINTAFTERCLIENT && m.WParam && Header() && Header()->Visible()) {
    HDC dc = reinterpret_cast<HDC>(m.WParam);
    const int saved = SaveDC(dc);
    SetViewportOrgEx(dc, Header()->Left(), Header()->Top(), nullptr);
    PaintHeader(dc);
    RestoreDC(dc, saved);
  }
  TListView::WndProc(m);
  // A resize of an empty list leaves the bars as they are.
  if (s_.BarsFollow(m.Msg) && (m.Msg != WM_SIZE || ItemCount() > 0)) SyncScrollBars();
}

void TvxSkinCustomListView::HeaderProc(TMessage& m) {
  THeaderControl* h = Header();
  // Without a header definition, WM_PAINT goes to the old procedure, which draws the stock header.
  const auto* def = FindControlDef<TvxDataSkinButtonControl>(s_.skinData, headerSkinDataName_);
  switch (m.Msg) {
    case WM_PAINT:
      if (!def) break;
      // A DC in WParam is painted directly; otherwise the header's own update region is painted.
      if (m.WParam) {
        PaintHeader(reinterpret_cast<HDC>(m.WParam));
      } else if (h->HandleAllocated()) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h->Handle(), &ps);
        if (dc) PaintHeader(dc);
        EndPaint(h->Handle(), &ps);
      }
      m.Result = 0;
      return;
    case WM_ERASEBKGND:
      m.Result = 1;
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const THeaderHit hit = h->HitTest(LParamToPoint(m.LParam));
      // A press on a divider records the drag, so the section does not draw pressed while columns
      // are resized.
      pressedSection_ = hit.Section;
      dividerDrag_ = hit.Divider;
      h->Invalidate();
      break;
    }
    case WM_MOUSEMOVE:
      if (pressedSection_ >= 0 && !dividerDrag_) h->Invalidate();
      break;
    case WM_LBUTTONUP:
      pressedSection_ = -1;
      dividerDrag_ = false;
      // The press state is cleared before the old procedure sees the release, and the return keeps
      // it from getting the message twice.
      headerOldProc_(m);
      h->Invalidate();
      return;
    default:
      break;
  }
  headerOldProc_(m);
}

void TvxSkinCustomListView::PaintHeader(HDC dc) {
  THeaderControl* h = Header();
  const int w = h->Width(), ht = h->Height();
  if (w <= 0 || ht <= 0) return;
  const auto* def = FindControlDef<TvxDataSkinButtonControl>(s_.skinData, headerSkinDataName_);
  TvxBitmap bmp(w, ht);
  TCanvas& c = bmp.Canvas();
  // right starts at minus the scroll offset and ends at the last section's right edge, in display
  // order.
  int right = -h->Offset();
  for (int s : h->Order()) {
    const TRect r = h->SectionRect(s);
    right = r.Right;
    // Sections outside the header are skipped, but they still move right.
    if (r.Right <= 0 || r.Left >= w || r.IsEmpty()) continue;
    const bool pressed = s == pressedSection_ && !dividerDrag_;
    if (!def) {
      h->DrawSection(c, s, r, pressed);
      continue;
    }
    TvxBitmap face(r.Width(), r.Height());
    // The down picture is used only for a pressed section when the definition has one.
    DrawDefinitionFace(face, *def, *s_.skinData, pressed && !def->downskinrect.IsEmpty() ? def->downskinrect : def->skinrect);
    face.DrawTo(bmp, r.Left, r.Top);
    const THeaderSection& sec = h->Section(s);
    c.Font().Assign(Font());
    // The definition's font replaces the view font only when its height is positive.
    if (def->fontheight > 0) SetSkinFont(c.Font(), def->fontname, def->fontheight, def->fontstyle);
    c.Font().SetColor(pressed ? def->downfontcolor : def->fontcolor);
    TRect tr{r.Left + 6, r.Top, r.Right - 6, r.Bottom};
    if (sec.SortMark != 0 && tr.Width() > 12) {
      const int cx = tr.Right - 4, cy = (r.Top + r.Bottom) / 2;
      c.Pen().SetColor(c.Font().Color());
      for (int k = 0; k < 4; ++k) {
        // The four strokes are 1, 3, 5 and 7 pixels wide; a positive mark puts the 1-pixel stroke
        // on top, and a negative one puts it at the bottom. The arrow then reserves 12 pixels.
        const int y = sec.SortMark > 0 ? cy - 2 + k : cy + 1 - k;
        c.MoveTo(cx - k, y);
        c.LineTo(cx + k + 1, y);
      }
      tr.Right -= 12;
    }
    std::string text = sec.Text;
    CorrectTextByWidth(c, text, tr.Width());
    // Pressed text moves one pixel right and down.
    if (pressed) tr = tr.Offset(1, 1);
    c.Brush().SetStyle(bsClear);
    WriteTextAligned(c, text, tr, sec.Alignment);
    c.Brush().SetStyle(bsSolid);
  }
  // The area past the last section gets a normal face, or a framed button-face fill without a
  // definition.
  if (right < w) {
    const TRect strip{std::max(0, right), 0, w, ht};
    if (def) {
      TvxBitmap face(strip.Width(), strip.Height());
      DrawDefinitionFace(face, *def, *s_.skinData, def->skinrect);
      face.DrawTo(bmp, strip.Left, strip.Top);
    } else {
      c.Brush().SetColor(clBtnFace);
      c.FillRect(strip);
      c.Brush().SetColor(clBtnShadow);
      c.FrameRect(strip);
    }
  }
  // The whole header is composed off-screen and drawn in one step.
  bmp.Draw(dc, 0, 0);
}

void TvxSkinCustomListView::DrawSkinItem(int i, const TRect& b, TCustomDrawState state, bool& def) {
  // The designer, or a missing item section, keeps the default item drawing.
  if (HasState(csDesigning) || !s_.ItemSectionExists()) return;
  def = false;
  TCanvas& c = Canvas();
  const bool sel = state & cdsSelected, focused = state & cdsFocused;
  if (CheckBoxes()) {
    const TRect cr = CheckRect(i);
    const auto* cd = FindControlDef<TvxDataSkinCheckRadioControl>(s_.skinData, "checkbox");
    const TvxBitmap* pic = cd ? SkinPictureAt(*s_.skinData, cd->pictureindex) : nullptr;
    const TRect src = cd ? (Checked(i) ? cd->checkimagerect : cd->uncheckimagerect) : TRect{};
    // The check picture from the "checkbox" section is centred in the check rectangle; without it
    // the plain check is drawn.
    if (pic && !src.IsEmpty()) {
      TvxBitmap piece;
      PicturePiece(piece, pic, src);
      piece.Draw(c.Handle(), cr.Left + (cr.Width() - piece.Width()) / 2, cr.Top + (cr.Height() - piece.Height()) / 2);
    } else {
      DrawPlainCheck(c, cr, Checked(i), Enabled());
    }
  }
  const TRect icon = ItemRect(i, drIcon);
  // Icon view uses the large images, and the other styles use the small ones.
  TImageList* images = ViewStyle() == vsIcon ? LargeImages() : SmallImages();
  if (images && ImageIndex(i) >= 0 && ImageIndex(i) < images->Count())
    images->Draw(c, icon.Left + (icon.Width() - images->Width()) / 2, icon.Top + (icon.Height() - images->Height()) / 2,
                 ImageIndex(i), Enabled());
  TRect label = ItemRect(i, drLabel);
  c.Font().Assign(Font());
  if (ViewStyle() == vsList || ViewStyle() == vsSmallIcon)
    label.Right = std::min(label.Right, label.Left + c.TextWidth(Caption(i)) + 2 + 4);
  if (ViewStyle() == vsIcon) {
    std::string text = Caption(i);
    CorrectTextByWidth(c, text, label.Width() - 4);
    const int tw = c.TextWidth(text) + 6;
    // Icon view selects only the text's width, one "Ag" line tall plus 2, and then returns.
    const TRect tr{label.Left + (label.Width() - tw) / 2, label.Top, label.Left + (label.Width() + tw) / 2,
                   label.Top + c.TextHeight("Ag") + 2};
    TColor selColor = Font().Color();
    if (sel && s_.DrawSelected(c, tr, focused, selColor)) c.Font().SetColor(selColor);
    c.Brush().SetStyle(bsClear);
    WriteTextCenter(c, text, tr);
    c.Brush().SetStyle(bsSolid);
    return;
  }
  // The selected picture behind the label, or the whole row with row selection.
  TColor selColor = Font().Color();
  const TRect selRect = RowSelect() && ViewStyle() == vsReport ? TRect{label.Left, b.Top, b.Right, b.Bottom} : label;
  const bool selDrawn = sel && s_.DrawSelected(c, selRect, focused, selColor);
  // Report view walks every column, at least one; the other styles have only the label.
  const int columns = ViewStyle() == vsReport ? std::max(1, ColumnCount()) : 1;
  for (int col = 0; col < columns; ++col) {
    TRect r = col == 0 ? label : SubItemRect(i, col);
    if (r.IsEmpty()) continue;
    const TAlignment al = ViewStyle() == vsReport && ColumnCount() > 0 ? Column(col).Alignment : taLeftJustify;
    std::string text = ColumnText(i, col);
    c.Font().Assign(Font());
    CorrectTextByWidth(c, text, r.Width() - 8);
    // The selected colour applies to the first column always, and to the others only with row
    // select.
    if (selDrawn && (col == 0 || RowSelect())) c.Font().SetColor(selColor);
    c.Brush().SetStyle(bsClear);
    WriteTextAligned(c, text, {r.Left + 4, r.Top, r.Right - 4, r.Bottom}, al);
    c.Brush().SetStyle(bsSolid);
  }
  if (GridLines() && ViewStyle() == vsReport) {
    c.Pen().SetColor(gridColor_);
    // The grid line runs along the item's last row of pixels.
    c.MoveTo(b.Left, b.Bottom - 1);
    c.LineTo(b.Right, b.Bottom - 1);
  }
}

}  // namespace vx
