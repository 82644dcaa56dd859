// Shift states of keys and mouse buttons, and the accelerator marks of captions.
#include "platform/framework/controls.h"

#include "platform/gfx/text.h"

namespace vx {

TShiftState KeyboardShiftState() {
  TShiftState s = 0;
  // A negative GetKeyState means the key was down when the current message was generated.
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  if (GetKeyState(VK_LBUTTON) < 0) s |= ssLeft;
  if (GetKeyState(VK_RBUTTON) < 0) s |= ssRight;
  if (GetKeyState(VK_MBUTTON) < 0) s |= ssMiddle;
  return s;
}

// The MK_ flags of mouse messages carry no Alt bit, so Alt comes from the key state.
TShiftState KeysToShiftState(WPARAM mk) {
  TShiftState s = 0;
  if (mk & MK_SHIFT) s |= ssShift;
  if (mk & MK_CONTROL) s |= ssCtrl;
  if (mk & MK_LBUTTON) s |= ssLeft;
  if (mk & MK_RBUTTON) s |= ssRight;
  if (mk & MK_MBUTTON) s |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  // KF_ALTDOWN lies in the high word of the key data, hence the shift by 16. Without it, the Alt
  // key state decides.
  if ((uintptr_t(keyData) >> 16) & KF_ALTDOWN) s |= ssAlt;
  else if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

// Only ASCII capitals are folded; every other character is returned unchanged.
static char32_t LowerAscii(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

char32_t GetHotkey(std::string_view caption) {
  std::u32string s = DecodeUtf8(caption);
  // A trailing & has no character after it and is ignored. In "&&Save &As" the doubled mark is
  // skipped and 'a' is returned.
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] != U'&') continue;
    if (s[i + 1] == U'&') {
      ++i;
      continue;
    }
    return LowerAscii(s[i + 1]);
  }
  return 0;
}

bool IsAccel(char32_t ch, std::string_view caption) {
  char32_t h = GetHotkey(caption);
  // A caption without a mark gives 0, which never matches.
  return h != 0 && h == LowerAscii(ch);
}

// This works on bytes: '&' is ASCII, so multibyte UTF-8 characters pass through untouched. "A&&B
// &C" gives "A&B C", and a lone trailing & is dropped.
std::string StripHotkey(std::string_view caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

}  // namespace vx
