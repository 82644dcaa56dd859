/*
 * Builds the key/value description of a control that a dump prints. DescribeControl first adds
 * keys read straight from the framework's own control classes, found by dynamic_cast, and then
 * passes the description to each describer in a process-wide list, in registration order.
 * Registering hands out increasing ids, which UnregisterControlDescriber uses to remove an entry.
 * The remaining functions format type names, screen rectangles and quoted text for dump lines.
 */
#include "platform/framework/describe.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/framework/controls.h"
#include "platform/framework/extctrls.h"
#include "platform/framework/forms.h"
#include "platform/framework/listview.h"
#include "platform/framework/stdctrls.h"
#include "platform/framework/treeview.h"

namespace vx {

namespace {

struct TDescriberEntry {
  int id;
  TControlDescriber fn;
};

// A function-local static is built on first use, so a registration made during static
// initialisation still finds the list.
std::vector<TDescriberEntry>& Describers() {
  static std::vector<TDescriberEntry> list;
  return list;
}

}  // namespace

// A key that is already present keeps its position and only its value changes. A new key is
// appended, so keys print in the order they were first set.
void TControlDescription::Set(const std::string& key, const std::string& value) {
  for (auto& kv : Keys)
    if (kv.first == key) {
      kv.second = value;
      return;
    }
  Keys.emplace_back(key, value);
}

// Ids start at 1 and are never handed out twice, even after an unregistration.
int RegisterControlDescriber(TControlDescriber describer) {
  static int next = 0;
  Describers().push_back({++next, std::move(describer)});
  return next;
}

// An unknown id is ignored.
void UnregisterControlDescriber(int id) {
  auto& v = Describers();
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->id == id) {
      v.erase(it);
      return;
    }
}

TControlDescription DescribeControl(TControl* c) {
  TControlDescription d;
  if (!c) return d;
  if (!c->Enabled()) d.Set("enabled", 0);
  if (auto* w = dynamic_cast<TWinControl*>(c); w && w->HandleAllocated() && w->Focused()) d.Set("focused", 1);
  if (auto* f = dynamic_cast<TCustomForm*>(c); f && f->Active()) d.Set("active", 1);
  if (auto* lb = dynamic_cast<TListBox*>(c)) d.Set("index", lb->ItemIndex());
  if (auto* tv = dynamic_cast<TTreeView*>(c)) DescribeTreeView(tv, d);
  if (auto* lv = dynamic_cast<TListView*>(c)) DescribeListView(lv, d);
  if (auto* im = dynamic_cast<TImage*>(c); im && !im->Picture().Empty())
    d.Set("picture", std::to_string(im->Picture().Width()) + "x" + std::to_string(im->Picture().Height()));
  // A copy: a describer may register or unregister others.
  const std::vector<TDescriberEntry> list = Describers();
  // Describers run after the framework's keys. Because Set replaces values in place, a describer
  // can override one of those keys without moving it.
  for (const TDescriberEntry& e : list) e.fn(c, d);
  return d;
}

// If demangling fails, the raw type_info name is used. Everything up to the last "::" is dropped,
// so "vx::TForm1" becomes "TForm1".
std::string TypeNameOf(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const size_t p = name.rfind("::");
  return p == std::string::npos ? name : name.substr(p + 2);
}

// Example: a client origin at 100,50 on screen and r = 0,0,20,10 give "100,50,120,60".
std::string ScreenRectText(TControl* c, const TRect& r) {
  const TPoint o = c->ClientToScreen({0, 0});
  return std::to_string(r.Left + o.X) + "," + std::to_string(r.Top + o.Y) + "," + std::to_string(r.Right + o.X) + "," +
         std::to_string(r.Bottom + o.Y);
}

// Characters other than the five escaped ones are copied byte for byte, including UTF-8 sequences.
std::string QuoteText(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += ch;
    }
  }
  return out + "\"";
}

}  // namespace vx
