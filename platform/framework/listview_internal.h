// What the list view's two sources share: the item records and the small
// helpers. Not installed: only listview.cpp and listview_view.cpp include it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/sysutils.h"
#include "platform/framework/listview.h"
#include "platform/framework/view_common.h"
#include "platform/gfx/text.h"

namespace vx {
namespace listview_detail {
enum : uint8_t { kSelected = 1, kChecked = 2 };
constexpr int kCheckWidth = 16;
constexpr int kDefaultLargeIcon = 32;
inline const std::string kEmpty;

inline void CheckIndex(int index, int limit) {
  if (index < 0 || index >= limit) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// DrawText into a copy of r (DrawText may change the rectangle it is given).
inline void DrawTextIn(HDC dc, std::string_view s, TRect r, uint32_t format) { DrawText(dc, s, r, format); }

inline int TextWidthOf(HDC dc, std::string_view s) {
  TSize sz;
  GetTextExtentPoint32(dc, s, &sz);
  return sz.cx;
}
}  // namespace listview_detail

// One item: its texts, image, data and flags; sub-items only when it has some.
struct TListView::TImpl {
  struct TItem {
    std::string caption;
    std::unique_ptr<std::vector<std::string>> sub;
    void* data = nullptr;
    int image = -1;
    uint8_t flags = 0;
  };
  std::vector<TItem> items;
  std::vector<TListColumn> columnsWhenNoHeader;
  int lineHeight = -1;   // of the font; -1: measure again
  int listWidth = -1;    // list and small-icon column width; -1: measure again
  TLabelEditor editor;
  explicit TImpl(TWinControl* view) : editor(view) {}
};

}  // namespace vx
