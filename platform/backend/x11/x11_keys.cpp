/*
 * Translates X key symbols into the framework's virtual-key codes, and reads one integer setting
 * from a raw XSETTINGS property value. KeysymToVk tests ranges first (letters, digits, F1 to F12,
 * keypad digits), then matches single symbols, and returns 0 for anything else. XSettingsInt walks
 * the property with a small bounds-checked reader. The reader switches to big-endian when the
 * first byte asks for it, and once any read runs past the end every further read yields zero and
 * the search ends.
 */
#include "platform/backend/x11/x11_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstring>

#include "platform/win/messages.h"

namespace vx::x11 {

UINT KeysymToVk(uint32_t k) {
  // Lowercase letters map to their uppercase code. Example: XKB_KEY_c is 'A' + 2, which is 'C'.
  if (k >= XKB_KEY_a && k <= XKB_KEY_z) return UINT('A' + (k - XKB_KEY_a));
  // The keysyms for Latin capitals and digits equal their ASCII codes, which are also their
  // virtual-key codes.
  if (k >= XKB_KEY_A && k <= XKB_KEY_Z) return UINT(k);
  if (k >= XKB_KEY_0 && k <= XKB_KEY_9) return UINT(k);
  // F1 to F12 are contiguous in both sets. Example: XKB_KEY_F5 gives VK_F1 + 4.
  if (k >= XKB_KEY_F1 && k <= XKB_KEY_F12) return UINT(VK_F1 + (k - XKB_KEY_F1));
  // Example: XKB_KEY_KP_7 gives VK_NUMPAD0 + 7.
  if (k >= XKB_KEY_KP_0 && k <= XKB_KEY_KP_9) return UINT(VK_NUMPAD0 + (k - XKB_KEY_KP_0));
  switch (k) {
    case XKB_KEY_BackSpace: return VK_BACK;
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab: return VK_TAB;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter: return VK_RETURN;
    case XKB_KEY_Escape: return VK_ESCAPE;
    case XKB_KEY_space:
    case XKB_KEY_KP_Space: return VK_SPACE;
    case XKB_KEY_Pause: return VK_PAUSE;
    case XKB_KEY_Caps_Lock: return VK_CAPITAL;
    case XKB_KEY_Num_Lock: return VK_NUMLOCK;
    case XKB_KEY_Scroll_Lock: return VK_SCROLL;
    case XKB_KEY_Print: return VK_SNAPSHOT;
    case XKB_KEY_Prior:
    case XKB_KEY_KP_Prior: return VK_PRIOR;
    case XKB_KEY_Next:
    case XKB_KEY_KP_Next: return VK_NEXT;
    case XKB_KEY_End:
    case XKB_KEY_KP_End: return VK_END;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home: return VK_HOME;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left: return VK_LEFT;
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up: return VK_UP;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right: return VK_RIGHT;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down: return VK_DOWN;
    case XKB_KEY_Insert:
    case XKB_KEY_KP_Insert: return VK_INSERT;
    case XKB_KEY_Delete:
    case XKB_KEY_KP_Delete: return VK_DELETE;
    case XKB_KEY_KP_Begin: return VK_CLEAR;
    case XKB_KEY_Help: return VK_HELP;
    case XKB_KEY_Shift_L:
    case XKB_KEY_Shift_R: return VK_SHIFT;
    case XKB_KEY_Control_L:
    case XKB_KEY_Control_R: return VK_CONTROL;
    case XKB_KEY_Alt_L:
    case XKB_KEY_Alt_R:
    case XKB_KEY_Meta_L:
    case XKB_KEY_Meta_R: return VK_MENU;
    case XKB_KEY_Super_L: return VK_LWIN;
    case XKB_KEY_Super_R: return VK_RWIN;
    case XKB_KEY_Menu: return VK_APPS;
    case XKB_KEY_KP_Multiply: return VK_MULTIPLY;
    case XKB_KEY_KP_Add: return VK_ADD;
    case XKB_KEY_KP_Separator: return VK_SEPARATOR;
    case XKB_KEY_KP_Subtract: return VK_SUBTRACT;
    case XKB_KEY_KP_Decimal: return VK_DECIMAL;
    case XKB_KEY_KP_Divide: return VK_DIVIDE;
    // In the punctuation cases below, the unshifted and shifted symbol of one US-layout key map to
    // the same OEM code.
    case XKB_KEY_semicolon:
    case XKB_KEY_colon: return VK_OEM_1;
    case XKB_KEY_equal:
    case XKB_KEY_plus: return VK_OEM_PLUS;
    case XKB_KEY_comma:
    case XKB_KEY_less: return VK_OEM_COMMA;
    case XKB_KEY_minus:
    case XKB_KEY_underscore: return VK_OEM_MINUS;
    case XKB_KEY_period:
    case XKB_KEY_greater: return VK_OEM_PERIOD;
    case XKB_KEY_slash:
    case XKB_KEY_question: return VK_OEM_2;
    case XKB_KEY_grave:
    case XKB_KEY_asciitilde: return VK_OEM_3;
    case XKB_KEY_bracketleft:
    case XKB_KEY_braceleft: return VK_OEM_4;
    case XKB_KEY_backslash:
    case XKB_KEY_bar: return VK_OEM_5;
    case XKB_KEY_bracketright:
    case XKB_KEY_braceright: return VK_OEM_6;
    case XKB_KEY_apostrophe:
    case XKB_KEY_quotedbl: return VK_OEM_7;
    default: return 0;
  }
}

namespace {

// Reads XSETTINGS data in the byte order its first byte names.
class TReader {
 public:
  TReader(const uint8_t* d, size_t n) : d_(d), n_(n) {}
  bool Ok() const { return ok_; }
  void SetBigEndian(bool b) { big_ = b; }
  uint8_t U8() { return Need(1) ? d_[p_++] : 0; }
  uint16_t U16() {
    if (!Need(2)) return 0;
    // Example: bytes 34 12 give 0x1234 in little-endian and 0x3412 in big-endian.
    const uint16_t v = big_ ? uint16_t(d_[p_] << 8 | d_[p_ + 1]) : uint16_t(d_[p_ + 1] << 8 | d_[p_]);
    p_ += 2;
    return v;
  }
  uint32_t U32() {
    if (!Need(4)) return 0;
    uint32_t v = 0;
    // Byte i always lands at shift 8*i, and big-endian reads it from the mirrored position.
    // Example: bytes 01 02 03 04 give 0x04030201 little-endian and 0x01020304 big-endian.
    for (int i = 0; i < 4; ++i) v |= uint32_t(d_[p_ + (big_ ? 3 - i : i)]) << (8 * i);
    p_ += 4;
    return v;
  }
  std::string Str(size_t len) {
    if (!Need(len)) return {};
    std::string s(reinterpret_cast<const char*>(d_ + p_), len);
    p_ += len;
    return s;
  }
  void Skip(size_t len) {
    if (Need(len)) p_ += len;
  }

 private:
  bool Need(size_t k) {
    // `p_` never passes `n_`, so `n_ - p_` cannot wrap. A failure is sticky: every later read
    // fails too.
    if (!ok_ || k > n_ - p_) ok_ = false;
    return ok_;
  }
  const uint8_t* d_;
  size_t n_;
  size_t p_ = 0;
  bool big_ = false;
  bool ok_ = true;
};

// The padding that brings n up to a multiple of 4. Example: 5 gives 3, and 8 gives 0.
size_t Pad4(size_t n) { return (4 - n % 4) % 4; }

}  // namespace

std::optional<int32_t> XSettingsInt(const uint8_t* data, size_t size, const std::string& name) {
  if (!data) return std::nullopt;
  TReader r(data, size);
  const uint8_t order = r.U8();
  // Only 0 (LSBFirst) and 1 (MSBFirst) are byte orders.
  if (order > 1) return std::nullopt;
  r.SetBigEndian(order == 1);  // MSBFirst
  r.Skip(3);
  r.U32();  // serial
  const uint32_t count = r.U32();
  // The loop ends early once a read fails, so a count larger than the data does not run past it.
  for (uint32_t i = 0; i < count && r.Ok(); ++i) {
    const uint8_t type = r.U8();
    r.Skip(1);
    const uint16_t len = r.U16();
    const std::string key = r.Str(len);
    // Each setting name is padded to a 4-byte boundary.
    r.Skip(Pad4(len));
    r.U32();  // last-change serial
    switch (type) {
      case 0: {  // integer
        const int32_t v = int32_t(r.U32());
        // The first integer whose name matches is returned, and only if its value was read in
        // full.
        if (r.Ok() && key == name) return v;
        break;
      }
      case 1: {  // string
        const uint32_t n = r.U32();
        r.Skip(n);
        r.Skip(Pad4(n));
        break;
      }
      case 2: r.Skip(8); break;  // colour: four 16-bit values
      // The size of an unknown type cannot be skipped, so the search ends with nothing.
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace vx::x11
