#include "form/skin_form.h"

#include <memory>

#include "form/status_bar.h"
#include "form/velmora.h"
#include "menus/skin_hint.h"
#include "platform/framework/forms.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

// The form's hint component (its own first one, else a new one) linked to
// the form component, drawing from the form's skin unless it has a skin data.
void LinkSkinHint(TCustomForm& form, TvxVelmora& velmora) {
  TvxSkinHint* hint = velmora.SkinHint();
  if (hint == nullptr || hint->Owner() != &form) {
    hint = nullptr;
    for (int i = 0; i < form.ComponentCount() && !hint; ++i) hint = dynamic_cast<TvxSkinHint*>(form.Components(i));
  }
  if (hint == nullptr) hint = new TvxSkinHint(&form);
  if (hint->SkinData() == nullptr) hint->SetSkinData(velmora.SkinData());
  velmora.SetSkinHint(hint);
}

void ApplyOptions(TCustomForm& form, TvxVelmora& velmora, const TvxSkinFormOptions& options) {
  // The form's status bar (the first one placed on the form), unless one is linked.
  for (int i = 0; i < form.ControlCount() && !velmora.StatusBar(); ++i)
    if (dynamic_cast<IvxStatusBar*>(form.Controls(i))) velmora.SetStatusBar(form.Controls(i));
  velmora.SetShowObjectHint(options.ShowObjectHint);
  if (options.SkinHint) LinkSkinHint(form, velmora);
}

}  // namespace

TvxVelmora* SkinForm(TCustomForm& form, const TvxSkinSource& source, const TvxSkinFormOptions& options) {
  // A form skinned before: its component and the skin data the form owns.
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* velmora = dynamic_cast<TvxVelmora*>(form.Components(i));
    if (velmora == nullptr || velmora->SkinData() == nullptr || velmora->SkinData()->Owner() != &form) continue;
    LoadSkin(*velmora->SkinData(), source);
    ApplyOptions(form, *velmora, options);
    return velmora;
  }
  // The skin is loaded before the form is touched, so a failure leaves it as it was.
  auto skinData = std::make_unique<TvxSkinData>(nullptr);
  LoadSkin(*skinData, source);
  form.InsertComponent(skinData.get());
  TvxSkinData* data = skinData.release();
  auto* velmora = new TvxVelmora(&form);
  velmora->SetMenusSkinData(data);
  // The controls on the form without a skin data of their own take this one up.
  velmora->SetSkinData(data);
  ApplyOptions(form, *velmora, options);
  return velmora;
}

}  // namespace vx
