// THeaderControl: a row of column sections that the user sizes by dragging
// their dividers, reorders by dragging a section and clicks. The list view
// keeps its report columns in one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/controls.h"
#include "platform/gfx/font_style.h"

namespace vx {

struct THeaderSection {
  std::string Text;
  int Width = 50;
  int MinWidth = 0;
  TAlignment Alignment = taLeftJustify;
  // A sort mark drawn beside the text: 0 none, 1 ascending, -1 descending.
  int SortMark = 0;
};

// Where a point of the header lies: the section (an index into Sections,
// -1 for none) and whether it is on that section's right divider.
struct THeaderHit {
  int Section = -1;
  bool Divider = false;
};

class THeaderControl : public TCustomControl {
 public:
  explicit THeaderControl(TComponent* owner);
  std::string ClassName() const override { return "THeaderControl"; }

  int SectionCount() const { return int(sections_.size()); }
  const THeaderSection& Section(int i) const { return sections_.at(size_t(i)); }
  int AddSection(const std::string& text, int width, TAlignment alignment = taLeftJustify);
  void DeleteSection(int i);
  void ClearSections();
  void SetSectionText(int i, const std::string& s);
  void SetSectionWidth(int i, int w);
  void SetSectionAlignment(int i, TAlignment a);
  void SetSortMark(int i, int mark);
  // The sections in the order they are shown (indexes into Sections).
  const std::vector<int>& Order() const { return order_; }
  // Moves the section shown at position `from` to position `to`.
  void MoveSection(int from, int to);
  // The position a section is shown at.
  int PositionOf(int section) const;
  // The sum of the section widths.
  int TotalWidth() const;
  // A section's rectangle in client coordinates (shifted by Offset).
  TRect SectionRect(int section) const;
  THeaderHit HitTest(TPoint p) const;
  // Pixels the sections are shifted left (a list view scrolled sideways).
  int Offset() const { return offset_; }
  void SetOffset(int v);
  bool DragReorder() const { return dragReorder_; }
  void SetDragReorder(bool v) { dragReorder_ = v; }
  // The press in progress: the section under it, whether it sizes a divider.
  int PressedSection() const { return pressed_; }
  bool DraggingDivider() const { return sizing_; }
  // The section being dragged to another place, and where it would go (-1: none).
  int DropPosition() const { return dropPos_; }

  // Draws a section in the plain look (the skinned list view draws its own).
  void DrawSection(TCanvas& c, int section, const TRect& r, bool pressed);

  std::function<void(THeaderControl*, int section)> OnSectionClick, OnSectionResize, OnSectionTrack;
  std::function<void(THeaderControl*, int fromPos, int toPos)> OnSectionMoved;

 protected:
  void Paint() override;
  void MouseDown(TMouseBtn b, TShiftState s, int x, int y) override;
  void MouseMove(TShiftState s, int x, int y) override;
  void MouseUp(TMouseBtn b, TShiftState s, int x, int y) override;

 private:
  // Ends a press, drag or sizing in progress without acting on it.
  void CancelPress();

  std::vector<THeaderSection> sections_;
  std::vector<int> order_;
  int offset_ = 0;
  bool dragReorder_ = true;
  int pressed_ = -1;
  bool sizing_ = false;
  bool moved_ = false;
  int downX_ = 0;
  int startWidth_ = 0;
  int dropPos_ = -1;
};

}  // namespace vx
