/*
 * Builds a small form with two skinned buttons and a status label, and keeps its skin, a skin
 * chooser and an animation together. SelectSkin applies a built-in skin and gives its skin data to
 * the chooser, so the dialog is drawn in the same skin. ChooseSkin instead puts a package file
 * picked in the chooser on the form. Velmora always holds the skin applied last.
 */
#include "dialogs_form.h"

#include <string>

#include <vxskin/controls/skin_button.h>
#include <vxskin/controls/skin_label.h>
#include <vxskin/dialogs/skin_chooser.h>
#include <vxskin/effects/zt_ani.h>
#include <vxskin/form/skin_form.h>
#include <vxskin/form/velmora.h>
#include <vxskin/skins/builtin_skins.h>

namespace vx::dialogs_example {

TDialogsForm::TDialogsForm(TComponent* owner) : TForm(owner) {
  SetCaption("Dialogs");
  SetBounds(40, 40, 640, 220);
  SetPosition(poDesigned);

  ChooseButton = new TvxSkinButton(this);
  ChooseButton->SetParent(this);
  ChooseButton->SetBounds(20, 20, 110, 25);
  ChooseButton->SetCaption("Select skin...");
  ChooseButton->OnClick = [this](TObject*) { ChooseSkin(); };

  DesignButton = new TvxSkinButton(this);
  DesignButton->SetParent(this);
  DesignButton->SetBounds(140, 20, 110, 25);
  DesignButton->SetCaption("Animation...");
  DesignButton->OnClick = [this](TObject*) { DesignAnimation(); };
  Animation = new TztAnimation(this);

  Status = new TvxSkinLabel(this);
  Status->SetParent(this);
  Status->SetBounds(20, 60, 590, 21);
  Status->SetCaption("No skin chosen yet");

  Chooser = new TvxSelectSkinsFromFoldersDialog(this);  // titled "Select skin"
}

void TDialogsForm::SelectSkin(int i) {
  const auto skins = BuiltinSkins();
  // An index outside the list returns with nothing changed, so main's --skin 7 leaves the form
  // unskinned.
  if (i < 0 || i >= int(skins.size())) return;
  Velmora = SkinForm(*this, BuiltinSkin(skins[size_t(i)].Name));
  Chooser->SetSkinData(Velmora->SkinData());
  Chooser->SetCtrlSkinData(Velmora->SkinData());
}

void TDialogsForm::ChooseSkin() {
  // A false result from the chooser leaves the current skin in place.
  if (!Chooser->Execute(folder_, Chooser->SkinName(), "skn")) {
    Status->SetCaption("Cancelled");
    return;
  }
  Velmora = SkinForm(*this, SkinFile(Chooser->FileName()));
  Status->SetCaption(Chooser->SkinName() + " (" + Chooser->FileName() + ")");
}

void TDialogsForm::DesignAnimation() {
  // Until a skin is applied Velmora is null, and the designer gets no skin data.
  Animation->ShowDesigner(Velmora ? Velmora->SkinData() : nullptr);
  Status->SetCaption("Animation: " + Animation->Effect() + ", " + std::to_string(Animation->Time()) + " ms");
}

}  // namespace vx::dialogs_example
