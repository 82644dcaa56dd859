// The dialogs example: a skinned form whose "Select skin..." button opens the
// skin chooser on a folder of skin packages and puts the chosen package on
// the form; its "Animation..." button opens the animation designer on an
// animation of its own. A label tells what was chosen.
#pragma once

#include <string>

#include <vxskin/platform/framework/forms.h>

namespace vx {
class TvxVelmora;
class TvxSkinButton;
class TvxSkinLabel;
class TvxSelectSkinsFromFoldersDialog;
class TztAnimation;
}  // namespace vx

namespace vx::dialogs_example {

class TDialogsForm : public TForm {
 public:
  explicit TDialogsForm(TComponent* owner);

  // Skins the form in built-in skin i (0 Silver, 1 Blue, 2 Black).
  void SelectSkin(int i);
  // The chooser's folder; "" is the program's folder.
  void SetSkinFolder(const std::string& folder) { folder_ = folder; }
  // Opens the chooser; on OK the form takes the chosen package.
  void ChooseSkin();
  // Opens the animation designer on Animation; the label then shows its
  // effect and time.
  void DesignAnimation();

  TvxVelmora* Velmora = nullptr;
  TvxSkinButton* ChooseButton = nullptr;
  TvxSkinLabel* Status = nullptr;  // the chosen package, or "Cancelled"
  TvxSelectSkinsFromFoldersDialog* Chooser = nullptr;
  TvxSkinButton* DesignButton = nullptr;
  TztAnimation* Animation = nullptr;  // what the designer edits

 private:
  std::string folder_;
};

}  // namespace vx::dialogs_example
