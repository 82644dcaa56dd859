// The skinned tree and list views on a window of their own: a tree of
// folders with check boxes and a report list of files with four columns
// (sized, reordered and sorted by the header), each with skinned scroll bars
// beside it, on a form skinned with SkinForm in one of the built-in skins.
#pragma once

#include <vxskin/platform/framework/forms.h>

namespace vx {
class TvxVelmora;
class TvxSkinButton;
class TvxSkinStdLabel;
class TvxSkinScrollBar;
class TvxSkinCustomTreeView;
class TvxSkinCustomListView;
}  // namespace vx

namespace vx::gallery {

class TViewsForm : public TForm {
 public:
  explicit TViewsForm(TComponent* owner);

  // Skins the form in built-in skin i (0 Silver, 1 Blue, 2 Black).
  void SelectSkin(int i);
  int SkinIndex() const { return skinIndex_; }

  TvxVelmora* Velmora = nullptr;
  TvxSkinButton* SkinButtons[3] = {};
  TvxSkinCustomTreeView* Tree = nullptr;
  TvxSkinScrollBar* TreeVBar = nullptr;
  TvxSkinScrollBar* TreeHBar = nullptr;
  TvxSkinCustomListView* List = nullptr;
  TvxSkinScrollBar* ListVBar = nullptr;
  TvxSkinScrollBar* ListHBar = nullptr;
  TvxSkinStdLabel* Status = nullptr;  // the selection

 private:
  int skinIndex_ = -1;
  int sortColumn_ = -1;
  bool ascending_ = true;
};

}  // namespace vx::gallery
