// What the tree and list views share: the custom-draw states of an item, the
// sort kinds and the in-place editor of an item label.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/geometry.h"

namespace vx {

class TCanvas;
class TEdit;
class TWinControl;
struct TScrollInfo;

// The width of a plain scroll bar and of its arrow buttons.
inline constexpr int kPlainScrollBarSize = 16;
// Paints a plain scroll bar in sb: an arrow button at each end and a thumb for si.
void DrawPlainScrollBar(TCanvas& c, const TRect& sb, bool vertical, const TScrollInfo& si);
// What a click at p on a plain scroll bar asks for: SB_LINEUP, SB_LINEDOWN,
// SB_PAGEUP or SB_PAGEDOWN (before or after the middle).
int PlainScrollBarHit(const TRect& sb, bool vertical, TPoint p);
// Where a scroll bar request (an SB_* code) moves a view scrolled to pos: by
// line or page, to trackPos for the thumb, to 0 or max for the ends.
int ScrollTarget(int code, int pos, int trackPos, int line, int page, int max);
// A plain check box of 13 x 13 centred in r.
void DrawPlainCheck(TCanvas& c, const TRect& r, bool checked, bool enabled = true);

// The state of an item being drawn.
enum TCustomDrawStateFlag : uint32_t { cdsSelected = 1, cdsFocused = 2, cdsDisabled = 4, cdsChecked = 8 };
using TCustomDrawState = uint32_t;

// stNone: items stay in insertion order; stText: kept sorted by their text.
enum TSortType { stNone, stText };

// The label editor: an edit shown over the label; Enter accepts, Escape and
// End(false) reject, losing the focus accepts.
class TLabelEditor {
 public:
  // accepted, the edited text.
  using TDone = std::function<void(bool, const std::string&)>;
  explicit TLabelEditor(TWinControl* view) : view_(view) {}
  // The edit (owned by the view) outlives the editor while the view goes: its
  // handlers must not reach back.
  ~TLabelEditor();
  TLabelEditor(const TLabelEditor&) = delete;
  TLabelEditor& operator=(const TLabelEditor&) = delete;
  bool Active() const { return active_; }
  // The edit (null before the first edit).
  TEdit* Edit() const { return edit_; }
  // Shows the edit over r (the view's client coordinates) holding text, all selected.
  void Begin(const TRect& r, const std::string& text, TDone done);
  // Ends an edit in progress; done runs once.
  void End(bool accept);

 private:
  TWinControl* view_;
  TEdit* edit_ = nullptr;  // owned by the view, reused
  TDone done_;
  bool active_ = false;
};

}  // namespace vx
