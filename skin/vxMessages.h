// The toolkit's own window messages and the answers some of them expect. The
// numbers are fixed: other programs' forms and controls built with the toolkit
// exchange them. They lie in the window system's user range (WM_USER 0x400 up)
// and between the framework's messages (0xB000 up) and the registered ones
// (0xC000 up); kVxLibraryMessages lists them all so that users can check that.
#pragma once

#include <cstdint>

namespace vx {

// ---- skin data announcements (WParam: the skin data, LParam: 1000) ----
constexpr uint32_t WM_BEFORECHANGESKINDATA = 1225;  // a skin load starts: drop what is taken from the skin
constexpr uint32_t WM_CHANGESKINDATA = 1226;        // the new skin is in place: re-apply it
constexpr uint32_t WM_AFTERCHANGESKINDATA = 1227;   // every receiver has re-applied the new skin
constexpr uint32_t WM_CHANGERESSTRDATA = 1274;      // the skin data's string table was set or changed
constexpr uint32_t WM_CHANGEFORMSKINNABLE = 1294;   // the skin data's SkinnableForm changed
constexpr uint32_t WM_SHOWLAYEREDBORDERS = 1427;    // the skin data's ShowLayeredBorders changed
constexpr uint32_t WM_AEROBLURCHANGED = 1428;       // the skin data's AeroBlurEnabled changed

// ---- skin menus ----
constexpr uint32_t VXM_MENUCLOSED = 1228;   // a skin menu of the form has closed
constexpr uint32_t VXM_MENUCOMMAND = 1229;  // a command was chosen in a skin menu of the form

// ---- MDI main form and its children (sent to the main form) ----
constexpr uint32_t VXM_MDICHILDREFIT = 1230;     // to each child after the main form's skin changed: re-fit if maximized
constexpr uint32_t VXM_MDICHILDMAXIMIZED = 1231;  // a child was maximized
constexpr uint32_t VXM_MDICHILDRESTORED = 1232;   // a child was restored, minimized or destroyed
constexpr uint32_t VXM_MDICHILDMOVED = 1233;      // a child moved, sized, showed or hid (WParam: a child to ignore, or 0)
constexpr uint32_t VXM_MDIRESTOREALL = 1234;      // a maximized child was restored: restore every child
constexpr uint32_t VXM_MDIRESTOREOTHERS = 1235;   // a maximized child was minimized (WParam): restore the others
constexpr uint32_t VXM_MDIISMAXIMIZED = 1236;     // asks whether a child is maximized (Result 1) or not (0)

// ---- form component ----
constexpr uint32_t VXM_PARENTBACKGROUNDCHANGED = 1284;  // to the form's children: its stretched background changed
constexpr uint32_t VXM_SHOWGLOW = 1424;                 // show the form's glow frames
constexpr uint32_t VXM_HIDEGLOW = 1425;                 // hide the form's glow frames
constexpr uint32_t VXM_TRAYRESTORED = 1426;             // posted to the main form once it is restored from the tray
constexpr uint32_t VXM_ISSKINNEDFORM = 0xB1B2;          // is the frame skinned? kSkinnedFormAnswer / kUnskinnedFormAnswer
constexpr uint32_t VXM_SUSPENDLAYERS = 0xB1B3;          // hide the layered border windows until VXM_RESUMELAYERS
constexpr uint32_t VXM_RESUMELAYERS = 0xB1B4;           // show the layered border windows again
constexpr uint32_t VXM_PAINTAFTERCLIENT = 0xB1C8;       // the client area has painted: paint what lies over it
constexpr uint32_t VXM_PAINTFRAMETODC = 0xB1C9;         // paint the frame into the DC in WParam; answers kPaintFrameToDCAnswer
constexpr uint32_t VXM_GRABFRAME = 0xBC4B;              // as VXM_PAINTFRAMETODC for grabbing; LParam and answer kGrabFrameKey
constexpr uint32_t VXM_GETSKINDATA = 0xB1B5;            // Result: the form's skin data (TvxSkinData*), or 0

constexpr intptr_t kSkinnedFormAnswer = 0x3235;
constexpr intptr_t kUnskinnedFormAnswer = 0x3234;
constexpr intptr_t kPaintFrameToDCAnswer = 0x3233;
constexpr intptr_t kGrabFrameKey = 0x41A2;

constexpr uint32_t kVxLibraryMessages[] = {
    WM_BEFORECHANGESKINDATA, WM_CHANGESKINDATA,     WM_AFTERCHANGESKINDATA, VXM_MENUCLOSED,
    VXM_MENUCOMMAND,         VXM_MDICHILDREFIT,     VXM_MDICHILDMAXIMIZED,  VXM_MDICHILDRESTORED,
    VXM_MDICHILDMOVED,       VXM_MDIRESTOREALL,     VXM_MDIRESTOREOTHERS,   VXM_MDIISMAXIMIZED,
    WM_CHANGERESSTRDATA,     VXM_PARENTBACKGROUNDCHANGED, WM_CHANGEFORMSKINNABLE, VXM_SHOWGLOW,
    VXM_HIDEGLOW,            VXM_TRAYRESTORED,      WM_SHOWLAYEREDBORDERS,  WM_AEROBLURCHANGED,
    VXM_ISSKINNEDFORM,       VXM_SUSPENDLAYERS,     VXM_RESUMELAYERS,       VXM_PAINTAFTERCLIENT,
    VXM_PAINTFRAMETODC,      VXM_GRABFRAME,         VXM_GETSKINDATA};

// True when the messages are distinct, none is a standard window message
// (below WM_USER) and none lies in [frameworkFirst, frameworkLast] or at or
// above the first registered message (0xC000).
constexpr bool VxMessagesClearOf(uint32_t frameworkFirst, uint32_t frameworkLast) {
  for (uint32_t m : kVxLibraryMessages) {
    if (m < 0x400 || m >= 0xC000 || (m >= frameworkFirst && m <= frameworkLast)) return false;
    int same = 0;
    for (uint32_t n : kVxLibraryMessages) same += n == m ? 1 : 0;
    if (same != 1) return false;
  }
  return true;
}

}  // namespace vx
