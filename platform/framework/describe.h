// Describing controls as text: the state a script's `dump` shows for each
// control on screen. The framework describes its own controls; component
// libraries register describers for theirs (checked and down states, list
// indexes, the items of an open menu).
#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"

namespace vx {

class TControl;

struct TControlDescription {
  // key=value pairs in the order they are printed ("checked", "1").
  std::vector<std::pair<std::string, std::string>> Keys;
  // Extra lines printed below the control, one indentation level deeper
  // (the items of a menu window: `item "Open" 10,20,90,40 selected=1`).
  std::vector<std::string> Lines;

  void Set(const std::string& key, const std::string& value);
  void Set(const std::string& key, int value) { Set(key, std::to_string(value)); }
};

// Adds what it knows about a control; called for every control described.
using TControlDescriber = std::function<void(TControl* control, TControlDescription& description)>;
// Returns an id for UnregisterControlDescriber.
int RegisterControlDescriber(TControlDescriber describer);
void UnregisterControlDescriber(int id);

// The keys of a control: enabled=0 when disabled, focused=1, active=1 for the
// active form, then the framework's own (list index) and the registered
// describers', in registration order.
TControlDescription DescribeControl(TControl* control);

// The class of an object as its C++ type names it, without namespaces ("TForm1").
std::string TypeNameOf(const std::type_info& type);
template <class T>
std::string DynamicClassName(const T& object) {
  return TypeNameOf(typeid(object));
}

// A text quoted for a dump line: '"' and '\' escaped, line breaks as \n.
std::string QuoteText(const std::string& s);

// r, in c's client coordinates, on the screen as "left,top,right,bottom".
std::string ScreenRectText(TControl* c, const TRect& r);

}  // namespace vx
