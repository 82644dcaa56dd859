// The dialogs example: a skinned form whose "Select skin..." button opens the
// skin chooser on a folder of skin packages and puts the chosen package on
// the form; a label tells what was chosen.
#pragma once

#include <string>

#include <vxskin/platform/framework/forms.h>

namespace vx {
class TvxVelmora;
class TvxSkinButton;
class TvxSkinLabel;
class TvxSelectSkinsFromFoldersDialog;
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

  TvxVelmora* Velmora = nullptr;
  TvxSkinButton* ChooseButton = nullptr;
  TvxSkinLabel* Status = nullptr;  // the chosen package, or "Cancelled"
  TvxSelectSkinsFromFoldersDialog* Chooser = nullptr;

 private:
  std::string folder_;
};

}  // namespace vx::dialogs_example
