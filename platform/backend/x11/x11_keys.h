// Keys of the X11 backend: key symbols to the framework's virtual-key codes,
// and the settings a desktop publishes through XSETTINGS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/win/wintypes.h"

namespace vx::x11 {

// The virtual-key code of a key symbol (0 when the key has none). Letters of
// either case give 'A'..'Z', digits '0'..'9', the keypad its VK_NUMPAD* codes
// whatever the Num Lock state, both Shift, Control and Alt keys the generic
// VK_SHIFT, VK_CONTROL and VK_MENU. AltGr (ISO_Level3_Shift) has none: it
// only chooses the characters other keys type, and is no menu key.
UINT KeysymToVk(uint32_t keysym);

// An integer setting ("Net/DoubleClickTime") of an XSETTINGS property value;
// nothing when the data does not hold it or is malformed.
std::optional<int32_t> XSettingsInt(const uint8_t* data, size_t size, const std::string& name);

}  // namespace vx::x11
