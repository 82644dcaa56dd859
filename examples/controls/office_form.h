// The office controls on a window of their own: a picture gallery with its
// drop-down view, a grid of pictures in groups, an office list box with
// titles, pictures, headers and check boxes, and an office combo box, on a
// form skinned with SkinForm in one of the built-in skins.
#pragma once

#include <string>

#include <vxskin/platform/framework/forms.h>

namespace vx {
class TvxVelmora;
class TvxSkinButton;
class TvxSkinStdLabel;
class TvxSkinOfficeGallery;
class TvxSkinOfficeGridView;
class TvxSkinOfficeListBox;
class TvxSkinOfficeComboBox;
class TCustomImageList;
}  // namespace vx

namespace vx::gallery {

class TOfficeForm : public TForm {
 public:
  explicit TOfficeForm(TComponent* owner);

  // Skins the form in built-in skin i (0 Silver, 1 Blue, 2 Black).
  void SelectSkin(int i);
  int SkinIndex() const { return skinIndex_; }

  TvxVelmora* Velmora = nullptr;
  TvxSkinButton* SkinButtons[3] = {};
  TCustomImageList* Pictures = nullptr;  // 32 x 32
  TvxSkinOfficeGallery* Gallery = nullptr;
  TvxSkinOfficeGridView* Grid = nullptr;
  TvxSkinOfficeListBox* List = nullptr;
  TvxSkinOfficeComboBox* Combo = nullptr;
  TvxSkinStdLabel* Status = nullptr;  // what was chosen last

 private:
  void Report(const std::string& what);
  int skinIndex_ = -1;
};

}  // namespace vx::gallery
