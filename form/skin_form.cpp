#include "form/skin_form.h"

#include <memory>

#include "form/velmora.h"
#include "platform/framework/forms.h"
#include "skin/vxSkinData.h"

namespace vx {

TvxVelmora* SkinForm(TCustomForm& form, const TvxSkinSource& source) {
  // A form skinned before: its component and the skin data the form owns.
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* velmora = dynamic_cast<TvxVelmora*>(form.Components(i));
    if (velmora == nullptr || velmora->SkinData() == nullptr || velmora->SkinData()->Owner() != &form) continue;
    LoadSkin(*velmora->SkinData(), source);
    return velmora;
  }
  // The skin is loaded before the form is touched, so a failure leaves it as it was.
  auto skinData = std::make_unique<TvxSkinData>(nullptr);
  LoadSkin(*skinData, source);
  form.InsertComponent(skinData.get());
  TvxSkinData* data = skinData.release();
  auto* velmora = new TvxVelmora(&form);
  velmora->SetMenusSkinData(data);
  velmora->SetSkinData(data);
  return velmora;
}

}  // namespace vx
