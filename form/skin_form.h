// Skinning a form in one call: SkinForm gives the form a skin data component
// and a form skinning component (both owned by the form) and loads the skin.
//
//   vx::SkinForm(*this, vx::BuiltinSkin("Office2010_Blue"));   // skins/builtin_skins.h
//   vx::SkinForm(*this, vx::SkinFile("myskin/skin.ini"));       // a folder or a .skn package
#pragma once

#include "platform/framework/forms.h"
#include "skin/vxSkinSource.h"

namespace vx {

class TvxVelmora;

// Loads the skin of source and skins form with it. A form that SkinForm
// skinned before keeps its components and switches to the new skin. Throws
// the exception of LoadSkin when the skin cannot be loaded; the form is then
// left as it was (unskinned, or in its previous skin). Returns the form
// skinning component; its SkinData() is the skin data.
TvxVelmora* SkinForm(TCustomForm& form, const TvxSkinSource& source);

}  // namespace vx
