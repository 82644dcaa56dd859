// Key symbols to virtual-key codes, and reading XSETTINGS data.
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/backend/x11/x11_keys.h"
#include "platform/win/messages.h"

namespace vx::test {
namespace {

TEST(X11Keys, KeysymsMapToVirtualKeys) {
  struct Case {
    uint32_t sym;
    UINT vk;
  } cases[] = {
      {XKB_KEY_a, 'A'},           {XKB_KEY_Z, 'Z'},          {XKB_KEY_7, '7'},
      {XKB_KEY_F1, VK_F1},        {XKB_KEY_F12, VK_F12},     {XKB_KEY_KP_0, VK_NUMPAD0},
      {XKB_KEY_KP_9, VK_NUMPAD9}, {XKB_KEY_KP_Enter, VK_RETURN}, {XKB_KEY_ISO_Left_Tab, VK_TAB},
      {XKB_KEY_Shift_R, VK_SHIFT}, {XKB_KEY_Control_L, VK_CONTROL}, {XKB_KEY_Alt_R, VK_MENU},
      {XKB_KEY_KP_Left, VK_LEFT}, {XKB_KEY_Prior, VK_PRIOR}, {XKB_KEY_Delete, VK_DELETE},
      {XKB_KEY_Super_L, VK_LWIN}, {XKB_KEY_Menu, VK_APPS},   {XKB_KEY_minus, VK_OEM_MINUS},
      {XKB_KEY_question, VK_OEM_2}, {XKB_KEY_Cyrillic_a, 0}, {XKB_KEY_NoSymbol, 0},
      {XKB_KEY_ISO_Level3_Shift, 0}, {XKB_KEY_udiaeresis, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(x11::KeysymToVk(c.sym), c.vk) << std::hex << c.sym;
}

// XSETTINGS data: byte order, serial, count, then typed entries padded to 4.
std::vector<uint8_t> Settings(bool bigEndian) {
  std::vector<uint8_t> d;
  auto u16 = [&](uint16_t v) {
    if (bigEndian) d.insert(d.end(), {uint8_t(v >> 8), uint8_t(v)});
    else d.insert(d.end(), {uint8_t(v), uint8_t(v >> 8)});
  };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(uint8_t(v >> (8 * (bigEndian ? 3 - i : i))));
  };
  auto name = [&](const std::string& n) {
    u16(uint16_t(n.size()));
    d.insert(d.end(), n.begin(), n.end());
    while (d.size() % 4) d.push_back(0);
  };
  d.insert(d.end(), {uint8_t(bigEndian ? 1 : 0), 0, 0, 0});
  u32(7);  // serial
  u32(3);
  // A string, a colour, then the integer.
  d.insert(d.end(), {1, 0});
  name("Net/ThemeName");
  u32(0);
  u32(5);
  d.insert(d.end(), {'A', 'd', 'w', 'a', 'i', 0, 0, 0});
  d.insert(d.end(), {2, 0});
  name("Gtk/Color");
  u32(0);
  for (int i = 0; i < 4; ++i) u16(0x1234);
  d.insert(d.end(), {0, 0});
  name("Net/DoubleClickTime");
  u32(0);
  u32(321);
  return d;
}

TEST(X11Keys, DoubleClickTimeFromXSettings) {
  for (bool big : {false, true}) {
    const std::vector<uint8_t> d = Settings(big);
    EXPECT_EQ(x11::XSettingsInt(d.data(), d.size(), "Net/DoubleClickTime"), 321) << big;
    EXPECT_EQ(x11::XSettingsInt(d.data(), d.size(), "Net/Other"), std::nullopt);
    // Cut anywhere, the data gives nothing and is not read past its end.
    for (size_t n = 0; n < d.size(); ++n) EXPECT_EQ(x11::XSettingsInt(d.data(), n, "Net/DoubleClickTime"), std::nullopt) << n;
  }
  const uint8_t badOrder[] = {5, 0, 0, 0};
  EXPECT_EQ(x11::XSettingsInt(badOrder, sizeof badOrder, "Net/DoubleClickTime"), std::nullopt);
}

}  // namespace
}  // namespace vx::test
