// TEdit and the framework's clipboard text.
#include <algorithm>

#include "platform/core/sysutils.h"
#include "platform/framework/forms.h"
#include "platform/framework/stdctrls.h"
#include "platform/framework/stdctrls_internal.h"
#include "platform/gfx/text.h"

namespace vx {

using namespace detail;

namespace {
// Copy, cut and paste exchange text only through this string.
std::string g_clipboard;
}  // namespace

std::string ClipboardText() { return g_clipboard; }
void SetClipboardText(const std::string& s) { g_clipboard = s; }

// ---- TEdit ---------------------------------------------------------------------------

TEdit::TEdit(TComponent* owner) : TCustomControl(owner) {
  width_ = 121;
  height_ = 21;
  tabStop_ = true;
  color_ = clWindow;
  cursor_ = IDC_IBEAM;
  // csCaptureMouse keeps the mouse captured while the button is down, which MouseMove needs for
  // drag selection.
  controlStyle_ = csSetCaption | csDoubleClicks | csCaptureMouse | csOpaque;
}

// text_ is stored as UTF-8, while anchor_, caret_ and the selection count code points, so each
// index operation decodes the text again.
std::u32string TEdit::Chars() const { return DecodeUtf8(text_); }

// Every character is replaced by the password character, so measuring and painting use the masked
// widths.
std::u32string TEdit::Shown() const {
  std::u32string s = Chars();
  if (passwordChar_) std::fill(s.begin(), s.end(), passwordChar_);
  return s;
}

void TEdit::SetPasswordChar(char32_t c) {
  passwordChar_ = c;
  Invalidate();
}

void TEdit::SetBorderVisible(bool v) {
  border_ = v;
  Invalidate();
}

std::string TEdit::Cased(const std::string& s) const {
  switch (charCase_) {
    case ecUpperCase: return UpperCase(s);
    case ecLowerCase: return LowerCase(s);
    default: return s;
  }
}

// The text already held is converted to the new case. If nothing changes, no message or OnChange
// is sent.
void TEdit::SetCharCase(TEditCharCase v) {
  if (v == charCase_) return;
  charCase_ = v;
  const std::string cased = Cased(text_);
  if (cased == text_) return;
  // The same characters in another case: the selection stays where it is.
  const int a = anchor_, c = caret_;
  text_ = cased;
  if (handle_) SetWindowText(handle_, text_);
  Perform(CM_TEXTCHANGED);
  anchor_ = a;
  caret_ = c;
  Invalidate();
  Change();
}

void TEdit::SetHideSelection(bool v) {
  hideSelection_ = v;
  Invalidate();
}

void TEdit::Change() {
  if (OnChange) OnChange(this);
}

// The text is compared after casing, so setting the same text again fires no OnChange. The
// selection and scroll return to the start, and maxLength_ is not applied here.
void TEdit::SetText(const std::string& s) {
  const std::string cased = Cased(s);
  if (cased == text_) return;
  std::u32string chars = DecodeUtf8(cased);
  text_ = EncodeUtf8(chars);
  anchor_ = caret_ = 0;
  scrollX_ = 0;
  Perform(CM_TEXTCHANGED);
  if (handle_) SetWindowText(handle_, text_);
  Invalidate();
  Change();
}

void TEdit::SetSelStart(int i) {
  const int n = int(Chars().size());
  anchor_ = caret_ = std::clamp(i, 0, n);
  ScrollToCaret();
  Invalidate();
}

// The anchor is fixed at the selection start. A negative len puts the caret before the anchor, and
// the end is clamped to 0..length.
void TEdit::SetSelLength(int len) {
  const int n = int(Chars().size());
  const int start = SelStart();
  anchor_ = start;
  caret_ = std::clamp(start + len, 0, n);
  ScrollToCaret();
  Invalidate();
}

std::string TEdit::SelText() const {
  std::u32string s = Chars();
  return EncodeUtf8(s.substr(size_t(SelStart()), size_t(SelLength())));
}

void TEdit::SetSelText(const std::string& s) { ReplaceSelection(DecodeUtf8(s), false); }

void TEdit::SelectAll() {
  anchor_ = 0;
  caret_ = int(Chars().size());
  Invalidate();
}

void TEdit::ClearSelection() { ReplaceSelection(U"", false); }

// Nothing is copied while the text is masked.
void TEdit::CopyToClipboard() {
  if (SelLength() > 0 && !passwordChar_) SetClipboardText(SelText());
}

// When read-only or masked, neither the copy nor the removal happens.
void TEdit::CutToClipboard() {
  if (readOnly_ || passwordChar_) return;
  CopyToClipboard();
  ReplaceSelection(U"", true);
}

void TEdit::PasteFromClipboard() {
  if (readOnly_) return;
  std::u32string s = DecodeUtf8(ClipboardText());
  // One line only: the text stops at the first line break.
  if (auto nl = s.find_first_of(U"\r\n"); nl != std::u32string::npos) s.resize(nl);
  ReplaceSelection(s, true);
}

// The inserted text is cased to match charCase_. The maxLength_ limit applies only when user is
// true. Example: maxLength_ 10, 8 characters with 2 selected gives room 10 - 6 = 4, so pasting 6
// characters keeps the first 4.
void TEdit::ReplaceSelection(const std::u32string& ins, bool user) {
  std::u32string s = Chars();
  const int start = SelStart(), len = SelLength();
  std::u32string add = charCase_ == ecNormal ? ins : DecodeUtf8(Cased(EncodeUtf8(ins)));
  if (user && maxLength_ > 0) {
    const int room = maxLength_ - (int(s.size()) - len);
    if (room <= 0) add.clear();
    else if (int(add.size()) > room) add.resize(size_t(room));
  }
  // With no selection and nothing to insert, nothing changes and OnChange does not fire.
  if (len == 0 && add.empty()) return;
  s.replace(size_t(start), size_t(len), add);
  text_ = EncodeUtf8(s);
  anchor_ = caret_ = start + int(add.size());
  if (handle_) SetWindowText(handle_, text_);
  Perform(CM_TEXTCHANGED);
  ScrollToCaret();
  Invalidate();
  Change();
}

// Returns the pixel width of the first index shown characters, from the text start, without border
// or scroll. index is clamped to the text length.
int TEdit::TextX(int index) {
  MeasureDC dc(font_);
  std::u32string s = Shown();
  TSize sz;
  GetTextExtentPoint32(dc.get(), EncodeUtf8(s.substr(0, size_t(std::clamp(index, 0, int(s.size()))))), &sz);
  return sz.cx;
}

// Tries every character boundary and picks the one closest to x; on a tie the lower index wins.
// origin matches Paint's x0. Example: boundaries at 3, 10 and 17 with x = 12 give distances 9, 2
// and 5, so the result is 1.
int TEdit::CharAtX(int x) {
  const int origin = (border_ ? 3 : 1) - scrollX_;
  std::u32string s = Shown();
  MeasureDC dc(font_);
  int best = 0, bestDist = 1 << 30;
  for (size_t i = 0; i <= s.size(); ++i) {
    TSize sz;
    GetTextExtentPoint32(dc.get(), EncodeUtf8(s.substr(0, i)), &sz);
    int d = std::abs(origin + sz.cx - x);
    if (d < bestDist) {
      bestDist = d;
      best = int(i);
    }
  }
  return best;
}

// Scrolls only as far as needed. Example: a width of 100 with the caret at 130 and scrollX_ 0
// gives 30; a caret at 20 with scrollX_ 30 gives 20.
void TEdit::ScrollToCaret() {
  const int inner = std::max(1, ClientWidth() - (border_ ? 6 : 2));
  const int cx = TextX(caret_);
  if (cx - scrollX_ > inner) scrollX_ = cx - inner;
  if (cx < scrollX_) scrollX_ = cx;
  if (scrollX_ < 0) scrollX_ = 0;
}

// With extend, the anchor stays put and the selection grows or shrinks toward pos.
void TEdit::SetCaret(int pos, bool extend) {
  const int n = int(Chars().size());
  caret_ = std::clamp(pos, 0, n);
  if (!extend) anchor_ = caret_;
  ScrollToCaret();
  Invalidate();
}

// Keys handled here are cleared to 0 at the end. Keys that are not handled return early and keep
// their value for later handlers.
void TEdit::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  const bool ext = shift & ssShift;
  const int n = int(Chars().size());
  switch (key) {
    case VK_LEFT:
      if (!ext && SelLength() > 0) SetCaret(SelStart(), false);
      else SetCaret(caret_ - 1, ext);
      break;
    case VK_RIGHT:
      if (!ext && SelLength() > 0) SetCaret(SelStart() + SelLength(), false);
      else SetCaret(caret_ + 1, ext);
      break;
    case VK_HOME: SetCaret(0, ext); break;
    case VK_END: SetCaret(n, ext); break;
    case VK_DELETE:
      if (readOnly_) break;
      if (shift & ssShift) {
        CutToClipboard();
        break;
      }
      // With no selection, the caret first moves over the next character so that ReplaceSelection
      // deletes it. Backspace does the same with the previous character.
      if (SelLength() == 0 && caret_ < n) caret_ = caret_ + 1;
      ReplaceSelection(U"", true);
      break;
    case VK_BACK:
      if (readOnly_) break;
      if (SelLength() == 0 && caret_ > 0) caret_ = caret_ - 1;
      ReplaceSelection(U"", true);
      break;
    case VK_INSERT:
      if (shift & ssCtrl) CopyToClipboard();
      else if (shift & ssShift) PasteFromClipboard();
      break;
    default:
      // Other Ctrl combinations leave key unchanged.
      if (shift & ssCtrl) {
        if (key == 'A') SelectAll();
        else if (key == 'C') CopyToClipboard();
        else if (key == 'X') CutToClipboard();
        else if (key == 'V') PasteFromClipboard();
        else return;
        break;
      }
      return;
  }
  key = 0;
}

void TEdit::KeyPress(char32_t& key) {
  TCustomControl::KeyPress(key);
  // Characters typed while Ctrl is held are not inserted, so Ctrl+letter shortcuts never add text.
  if (key < 32 || key == 127) return;  // control characters are keys, not text
  if (readOnly_ || (KeyboardShiftState() & ssCtrl)) return;
  ReplaceSelection(std::u32string(1, key), true);
  key = 0;
}

void TEdit::MouseDown(TMouseBtn b, TShiftState s, int x, int y) {
  if (CanFocus() && !Focused()) SetFocus();
  if (b == mbLeft) {
    // A double click selects everything; otherwise Shift extends the selection from the anchor.
    if (s & ssDouble) SelectAll();
    else SetCaret(CharAtX(x), (s & ssShift) != 0);
  }
  TCustomControl::MouseDown(b, s, x, y);
}

void TEdit::MouseMove(TShiftState s, int x, int y) {
  // Dragging with the left button down extends the selection from the anchor.
  if (MouseCapture() && (controlState_ & csLButtonDown)) SetCaret(CharAtX(x), true);
  TCustomControl::MouseMove(s, x, y);
}

void TEdit::Paint() {
  TCanvas& c = canvas_;
  TRect r = ClientRect();
  c.Brush().SetColor(enabled_ ? color_ : clBtnFace);
  c.FillRect(r);
  if (border_) DrawSunkenFrame(c, r);
  TRect inner = border_ ? r.Inflate(-2, -2) : r;
  int saved = SaveDC(c.Handle());
  IntersectClipRect(c.Handle(), inner.Left, inner.Top, inner.Right, inner.Bottom);
  c.ApplyFont();
  TTextMetric tm;
  GetTextMetrics(c.Handle(), &tm);
  // This origin (the inner left edge plus 1, minus the scroll) must match CharAtX and
  // ScrollToCaret so that clicks and the caret line up with the drawn text.
  const int x0 = inner.Left + 1 - scrollX_;
  const int y0 = inner.Top + std::max(0, (inner.Height() - tm.tmHeight) / 2);
  std::u32string s = Shown();
  SetBkMode(c.Handle(), TRANSPARENT);
  SetTextColor(c.Handle(), enabled_ ? font_.Color() : clGrayText);
  TextOutW(c.Handle(), x0, y0, EncodeUtf16(s));
  const bool focused = Focused();
  // Selected text is drawn a second time in highlight colours, clipped to the selection rectangle
  // over its fill, so only that span changes colour.
  if (SelLength() > 0 && (focused || !hideSelection_)) {
    const int a = TextX(SelStart()), b = TextX(SelStart() + SelLength());
    TRect sel{x0 + a, y0, x0 + b, y0 + tm.tmHeight};
    c.Brush().SetColor(clHighlight);
    c.FillRect(sel);
    SetTextColor(c.Handle(), clHighlightText);
    int s2 = SaveDC(c.Handle());
    IntersectClipRect(c.Handle(), sel.Left, sel.Top, sel.Right, sel.Bottom);
    TextOutW(c.Handle(), x0, y0, EncodeUtf16(s));
    RestoreDC(c.Handle(), s2);
  }
  if (focused) {
    const int cx = x0 + TextX(caret_);
    c.Brush().SetColor(font_.Color());
    c.FillRect({cx, y0, cx + 1, y0 + tm.tmHeight});
  }
  RestoreDC(c.Handle(), saved);
}

void TEdit::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // Returns without calling the base handler, so these codes are the whole answer.
      m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
      // Focus, enabled state and font all change how the text is drawn, so the control repaints
      // before the base handling.
      Invalidate();
      break;
    default:
      break;
  }
  TCustomControl::WndProc(m);
}

}  // namespace vx
