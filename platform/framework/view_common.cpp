// TLabelEditor.
#include "platform/framework/view_common.h"

#include <algorithm>

#include "platform/framework/stdctrls.h"
#include "platform/win/window.h"

namespace vx {

// Only the two handlers that Begin installed are cleared. The edit itself is left alone, because
// the view owns it.
TLabelEditor::~TLabelEditor() {
  if (!edit_) return;
  edit_->OnKeyDown = nullptr;
  edit_->OnExit = nullptr;
}

// End(false) runs first, so an edit already in progress is rejected and its callback fires before
// done_ is replaced. The TEdit is created on the first call only, and later calls reuse it.
void TLabelEditor::Begin(const TRect& r, const std::string& text, TDone done) {
  End(false);
  if (!edit_) {
    edit_ = new TEdit(view_);
    edit_->SetBorderVisible(true);
    // The key is zeroed before End, so the edit does not act on Enter or Escape itself. Only Enter
    // accepts.
    edit_->OnKeyDown = [this](TObject*, WORD& key, TShiftState) {
      if (key == VK_RETURN || key == VK_ESCAPE) {
        const bool accept = key == VK_RETURN;
        key = 0;
        End(accept);
      }
    };
    edit_->OnExit = [this](TObject*) { End(true); };
  }
  done_ = std::move(done);
  active_ = true;
  edit_->SetParent(view_);
  edit_->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  edit_->SetText(text);
  edit_->SelectAll();
  edit_->Show();
  edit_->BringToFront();
  if (edit_->CanFocus()) edit_->SetFocus();
}

// active_ is cleared and done_ is moved out before the edit is hidden. If hiding fires OnExit, the
// nested End returns at once, so done runs only once. The text is read before hiding.
void TLabelEditor::End(bool accept) {
  if (!active_) return;
  active_ = false;
  const std::string text = edit_->Text();
  TDone done = std::move(done_);
  done_ = nullptr;
  const bool hadFocus = edit_->HandleAllocated() && edit_->Focused();
  edit_->Hide();
  // Focus returns to the view only if the edit held it, so an edit ended by a click elsewhere does
  // not pull focus back.
  if (hadFocus && view_->CanFocus()) view_->SetFocus();
  if (done) done(accept, text);
}

// The result is not clamped. For example, pos 5 with page 10 and SB_PAGEUP gives -5, and
// SB_LINEDOWN can pass max. Unknown codes leave pos unchanged.
int ScrollTarget(int code, int pos, int trackPos, int line, int page, int max) {
  switch (code) {
    case SB_LINEUP: return pos - line;
    case SB_LINEDOWN: return pos + line;
    case SB_PAGEUP: return pos - page;
    case SB_PAGEDOWN: return pos + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return trackPos;
    case SB_TOP: return 0;
    case SB_BOTTOM: return max;
    default: return pos;
  }
}

void DrawPlainScrollBar(TCanvas& c, const TRect& sb, bool vert, const TScrollInfo& si) {
  constexpr int kArrow = kPlainScrollBarSize;
  c.Brush().SetColor(clScrollBar);
  c.FillRect(sb);
  const int range = si.nMax - si.nMin + 1;
  const int len = (vert ? sb.Height() : sb.Width()) - 2 * kArrow;
  if (range > 0 && len > 0) {
    // The thumb is proportional to the page's share of the range, and at least 8 pixels long. For
    // example, a track of 100, range 50 and page 10 give a thumb of 20. With maxPos 40 and nPos
    // 20, it sits at 16 + 80*20/40 = 56.
    const int thumb = std::max(8, len * std::min(si.nPage, range) / range);
    // Held at 1 or more so the division cannot be by zero when the page covers the whole range.
    const int maxPos = std::max(1, range - si.nPage);
    const int off = kArrow + (len - thumb) * std::min(si.nPos, maxPos) / maxPos;
    TRect t = vert ? TRect{sb.Left, sb.Top + off, sb.Right, sb.Top + off + thumb}
                   : TRect{sb.Left + off, sb.Top, sb.Left + off + thumb, sb.Bottom};
    c.Brush().SetColor(clBtnFace);
    c.FillRect(t);
    c.Brush().SetColor(clBtnShadow);
    c.FrameRect(t);
  }
  c.Brush().SetColor(clBtnFace);
  TRect a1 = vert ? TRect{sb.Left, sb.Top, sb.Right, sb.Top + kArrow} : TRect{sb.Left, sb.Top, sb.Left + kArrow, sb.Bottom};
  TRect a2 = vert ? TRect{sb.Left, sb.Bottom - kArrow, sb.Right, sb.Bottom}
                  : TRect{sb.Right - kArrow, sb.Top, sb.Right, sb.Bottom};
  // The brush goes back to clBtnFace after each frame, so the second arrow is filled with the face
  // colour and not the shadow.
  for (TRect a : {a1, a2}) {
    c.FillRect(a);
    c.Brush().SetColor(clBtnShadow);
    c.FrameRect(a);
    c.Brush().SetColor(clBtnFace);
  }
}

// The arrow zones are tested first. The rest splits at the bar's middle, not at the thumb. For a
// vertical bar from 0 to 200: y 10 gives SB_LINEUP, 190 gives SB_LINEDOWN, 99 gives SB_PAGEUP and
// 100 gives SB_PAGEDOWN.
int PlainScrollBarHit(const TRect& sb, bool vert, TPoint p) {
  const int at = vert ? p.Y : p.X;
  const int lo = vert ? sb.Top : sb.Left, hi = vert ? sb.Bottom : sb.Right;
  if (at < lo + kPlainScrollBarSize) return SB_LINEUP;
  if (at >= hi - kPlainScrollBarSize) return SB_LINEDOWN;
  return at < (lo + hi) / 2 ? SB_PAGEUP : SB_PAGEDOWN;
}

void DrawPlainCheck(TCanvas& c, const TRect& r, bool checked, bool enabled) {
  const TRect b = Bounds(r.Left + (r.Width() - 13) / 2, r.Top + (r.Height() - 13) / 2, 13, 13);
  c.Brush().SetColor(enabled ? clWindow : clBtnFace);
  c.FillRect(b);
  c.Brush().SetColor(clBtnShadow);
  c.FrameRect(b);
  if (!checked) return;
  c.Pen().SetColor(enabled ? clWindowText : clGrayText);
  // The tick is drawn three times, one pixel lower each pass, which makes a stroke three pixels
  // thick.
  for (int k = 0; k < 3; ++k) {
    c.MoveTo(b.Left + 3, b.Top + 5 + k);
    c.LineTo(b.Left + 5, b.Top + 7 + k);
    c.LineTo(b.Left + 10, b.Top + 2 + k);
  }
}

}  // namespace vx
