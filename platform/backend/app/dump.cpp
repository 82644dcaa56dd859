/*
 * Writes a text picture of the screen. WriteScreenDump walks the top-level windows in the order
 * GetChildWindows(nullptr) gives them and skips hidden ones. A window owned by a framework control
 * is written by WriteControl, which recurses through the visible children two spaces deeper per
 * level and adds the keys and extra lines of DescribeControl. Any other window gets a single line
 * from its class name, text and rectangle. ScreenDump collects the same text into a string.
 */
#include "platform/backend/app/dump.h"

#include <sstream>

#include "platform/framework/controls.h"
#include "platform/framework/describe.h"
#include "platform/win/window.h"

namespace vx {

namespace {

std::string RectText(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

// A control with a window reports the window system's rectangle. A windowless one has bounds
// relative to its parent's client area, so they are shifted by the parent's client origin: bounds
// 10,10,50,30 under a client origin of (200,100) give 210,110,250,130.
TRect ScreenBounds(TControl* c) {
  if (auto* w = dynamic_cast<TWinControl*>(c); w && w->HandleAllocated()) {
    TRect r;
    GetWindowRect(w->Handle(), &r);
    return r;
  }
  TRect b = c->BoundsRect();
  if (TWinControl* p = c->Parent()) {
    const TPoint o = p->ClientOrigin();
    b = b.Offset(o.X, o.Y);
  }
  return b;
}

// A windowed child whose window is a top-level one (a popup control) is
// listed with the top-level windows, not under its parent.
bool HasOwnTopLevelWindow(TControl* c) {
  auto* w = dynamic_cast<TWinControl*>(c);
  // The Parent() test limits this to children, so a parentless form still counts as its own entry
  // in the top-level walk.
  return w && w->HandleAllocated() && !(GetWindowLong(w->Handle(), GWL_STYLE) & WS_CHILD) && w->Parent();
}

void Indent(std::ostream& out, int level) {
  for (int i = 0; i < level; ++i) out << "  ";
}

void WriteControl(std::ostream& out, TControl* c, int level) {
  Indent(out, level);
  // A control without a Name is labelled by its text, so the caption then appears both as the
  // label and as text=.
  const std::string name = !c->Name().empty() ? c->Name() : c->Text();
  out << DynamicClassName(*c) << ' ' << QuoteText(name) << ' ' << RectText(ScreenBounds(c))
      << " text=" << QuoteText(c->Text());
  TControlDescription d = DescribeControl(c);
  for (const auto& kv : d.Keys) out << ' ' << kv.first << '=' << kv.second;
  out << '\n';
  for (const std::string& line : d.Lines) {
    Indent(out, level + 1);
    out << line << '\n';
  }
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    for (int i = 0; i < w->ControlCount(); ++i) {
      TControl* child = w->Controls(i);
      // Popup children are skipped here because the top-level walk writes them again.
      if (!child->Visible() || HasOwnTopLevelWindow(child)) continue;
      WriteControl(out, child, level + 1);
    }
  }
}

}  // namespace

void WriteScreenDump(std::ostream& out) {
  for (HWND h : GetChildWindows(nullptr)) {
    if (!IsWindowVisible(h)) continue;
    if (TWinControl* c = TWinControl::FindControl(h)) {
      WriteControl(out, c, 0);
      continue;
    }
    TRect r;
    GetWindowRect(h, &r);
    const std::string text = GetWindowText(h);
    out << GetClassName(h) << ' ' << QuoteText(text) << ' ' << RectText(r) << " text=" << QuoteText(text);
    // Only the window that holds the activation is marked, and only on these bare-window lines.
    if (GetActiveWindow() == h) out << " active=1";
    out << '\n';
  }
}

std::string ScreenDump() {
  std::ostringstream ss;
  WriteScreenDump(ss);
  return ss.str();
}

}  // namespace vx
