// The plain frame of a form: caption bar, caption buttons and border.
#include <algorithm>
#include <cstdlib>

#include "platform/framework/forms.h"
#include "platform/gfx/font.h"
#include "platform/gfx/text.h"

namespace vx {

// ---- plain frame -----------------------------------------------------------------

TRect TCustomForm::CaptionButtonRect(int hit) {
  // Buttons are laid out from the window's right edge leftwards in window coordinates. The close
  // button comes first, then the maximize slot, then the minimize slot. Each button is a square
  // whose side is the caption height minus 4, with 2 pixels between buttons.
  if (!handle_) return {};
  DWORD style = DWORD(GetWindowLong(handle_, GWL_STYLE));
  // Both WS_CAPTION bits and a system menu are required, otherwise the caption has no buttons at
  // all.
  if ((style & WS_CAPTION) != WS_CAPTION || !(style & WS_SYSMENU)) return {};
  TRect wr, ci;
  GetWindowRect(handle_, &wr);
  GetClientAreaInWindow(handle_, &ci);
  // The border thickness is read as the client area's left offset, and the caption spans from that
  // border down to the client top. Example: border 4, client top 26 gives size 18.
  const int border = ci.Left;
  const int capTop = border, capBottom = ci.Top;
  const int size = std::max(0, capBottom - capTop - 4);
  int right = wr.Width() - border - 2;
  // Each call hands out the next square and moves right past it plus a 2-pixel gap. Example:
  // window 300 wide, border 4, size 18 gives close {276,6,294,24}.
  auto next = [&]() {
    TRect r{right - size, capTop + 2, right, capTop + 2 + size};
    right -= size + 2;
    return r;
  };
  TRect close = next();
  if (hit == HTCLOSE) return close;
  // When only one box style is set, the maximize slot is still reserved. A lone minimize button
  // therefore sits in the third slot.
  if (!(style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) return {};
  TRect max = next();
  if (hit == HTMAXBUTTON) return (style & WS_MAXIMIZEBOX) ? max : TRect{};
  TRect min = next();
  if (hit == HTMINBUTTON) return (style & WS_MINIMIZEBOX) ? min : TRect{};
  return {};
}

// Each axis steps by -1, 0 or +1 for n+1 pixels, where n is the longer span. Only horizontal,
// vertical and 45-degree lines end exactly on (x1,y1); (0,0) to (3,3) sets 4 pixels.
static void Line(HDC dc, int x0, int y0, int x1, int y1, TColor c) {
  // Axis-aligned and diagonal lines of one-pixel width, end point included.
  int dx = (x1 > x0) - (x1 < x0), dy = (y1 > y0) - (y1 < y0);
  int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= n; ++i) SetPixel(dc, x0 + dx * i, y0 + dy * i, c);
}

void TCustomForm::PaintPlainFrame(HDC dc) {
  TRect wr, ci;
  GetWindowRect(handle_, &wr);
  GetClientAreaInWindow(handle_, &ci);
  const int w = wr.Width(), h = wr.Height();
  // A client area covering the whole window leaves no frame to paint.
  if (ci == TRect{0, 0, w, h}) return;
  // Excluding the client rectangle keeps the fill and edges off the client area. RestoreDC at the
  // end undoes the clip and the text settings.
  int saved = SaveDC(dc);
  ExcludeClipRect(dc, ci.Left, ci.Top, ci.Right, ci.Bottom);
  FillSolidRect(dc, {0, 0, w, h}, clBtnFace);
  // Raised edge: light top-left, dark bottom-right.
  Line(dc, 0, 0, w - 1, 0, clBtnFace);
  Line(dc, 0, 0, 0, h - 1, clBtnFace);
  Line(dc, 1, 1, w - 2, 1, clBtnHighlight);
  Line(dc, 1, 1, 1, h - 2, clBtnHighlight);
  Line(dc, w - 1, 0, w - 1, h - 1, cl3DDkShadow);
  Line(dc, 0, h - 1, w - 1, h - 1, cl3DDkShadow);
  Line(dc, w - 2, 1, w - 2, h - 2, clBtnShadow);
  Line(dc, 1, h - 2, w - 2, h - 2, clBtnShadow);
  DWORD style = DWORD(GetWindowLong(handle_, GWL_STYLE));
  // The caption is drawn only when the client top lies below the border.
  if ((style & WS_CAPTION) == WS_CAPTION && ci.Top > ci.Left) {
    const int border = ci.Left;
    TRect cap{border, border, w - border, ci.Top - 1};
    FillSolidRect(dc, cap, ncActive_ ? clActiveCaption : clInactiveCaption);
    TFontDesc fd;
    fd.Name = font_.Name();
    // A negative height asks for character height: 3/5 of the caption height, at least 9. Example:
    // caption 20 high gives -12.
    fd.Height = -std::max(9, cap.Height() * 3 / 5);
    fd.Bold = true;
    HFONT old = SelectFont(dc, CreateFont(fd));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ncActive_ ? clCaptionText : clInactiveCaptionText);
    TRect tr = cap;
    tr.Left += 4;
    // The title stops 2 pixels before the leftmost present button, tried as minimize, then
    // maximize, then close.
    TRect leftmostButton = CaptionButtonRect(HTMINBUTTON);
    if (leftmostButton.IsEmpty()) leftmostButton = CaptionButtonRect(HTMAXBUTTON);
    if (leftmostButton.IsEmpty()) leftmostButton = CaptionButtonRect(HTCLOSE);
    if (!leftmostButton.IsEmpty()) tr.Right = leftmostButton.Left - 2;
    DrawText(dc, text_, tr, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectFont(dc, old);
    for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
      TRect b = CaptionButtonRect(hit);
      if (b.IsEmpty()) continue;
      // A pressed button swaps its light and dark edges and shifts its glyph by one pixel.
      const bool down = pressedHit_ == hit;
      FillSolidRect(dc, b, clBtnFace);
      TColor tl = down ? clBtnShadow : clBtnHighlight, br = down ? clBtnHighlight : cl3DDkShadow;
      Line(dc, b.Left, b.Top, b.Right - 1, b.Top, tl);
      Line(dc, b.Left, b.Top, b.Left, b.Bottom - 1, tl);
      Line(dc, b.Right - 1, b.Top, b.Right - 1, b.Bottom - 1, br);
      Line(dc, b.Left, b.Bottom - 1, b.Right - 1, b.Bottom - 1, br);
      // The glyph inset is a quarter of the button width, at least 3. Example: 18 wide gives m 4,
      // so the glyph box is {L+4, T+4, R-5, B-5}.
      const int m = std::max(3, b.Width() / 4);
      TRect g{b.Left + m, b.Top + m, b.Right - m - 1, b.Bottom - m - 1};
      if (down) g = g.Offset(1, 1);
      if (hit == HTCLOSE) {
        // The second pass, shifted one pixel right, makes both strokes of the cross two pixels
        // thick.
        for (int k = 0; k < 2; ++k) {
          Line(dc, g.Left + k, g.Top, g.Right + k - 1, g.Bottom, clBtnText);
          Line(dc, g.Right + k - 1, g.Top, g.Left + k, g.Bottom, clBtnText);
        }
      } else if (hit == HTMAXBUTTON) {
        // The maximize glyph is a box with a doubled top line.
        Line(dc, g.Left, g.Top, g.Right, g.Top, clBtnText);
        Line(dc, g.Left, g.Top + 1, g.Right, g.Top + 1, clBtnText);
        Line(dc, g.Left, g.Top, g.Left, g.Bottom, clBtnText);
        Line(dc, g.Right, g.Top, g.Right, g.Bottom, clBtnText);
        Line(dc, g.Left, g.Bottom, g.Right, g.Bottom, clBtnText);
      } else {
        // The minimize glyph is a two-pixel bar along the bottom.
        Line(dc, g.Left, g.Bottom, g.Right, g.Bottom, clBtnText);
        Line(dc, g.Left, g.Bottom - 1, g.Right, g.Bottom - 1, clBtnText);
      }
    }
  }
  RestoreDC(dc, saved);
}

}  // namespace vx
