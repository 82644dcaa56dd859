// Skinning a form in one call: SkinForm gives the form a skin data component
// and a form skinning component (both owned by the form) and loads the skin.
// The skinned controls on the form that have no skin data of their own draw
// from that skin (also those added later), the form's status bar is linked to
// the form skinning component, and a skinned hint component shows the
// application's hints and the caption buttons' hints in it.
//
//   vx::SkinForm(*this, vx::BuiltinSkin("Office2010_Blue"));   // skins/builtin_skins.h
//   vx::SkinForm(*this, vx::SkinFile("myskin/skin.ini"));       // a folder or a .skn package
#pragma once

#include "platform/framework/forms.h"
#include "skin/vxSkinSource.h"

namespace vx {

class TvxVelmora;

struct TvxSkinFormOptions {
  // Gives the form a skinned hint component drawing from the form's skin (or
  // takes the form's own TvxSkinHint when it has one, keeping its skin data
  // if it has one) and links it to the form skinning component (SkinHint).
  bool SkinHint = true;
  // The caption buttons show the hints the skin gives them (hint=Close).
  bool ShowObjectHint = true;
};

// Loads the skin of source and skins form with it. A form that SkinForm
// skinned before keeps its components and switches to the new skin. Throws
// the exception of LoadSkin when the skin cannot be loaded; the form is then
// left as it was (unskinned, or in its previous skin). A skinned status bar
// on the form is linked (SetStatusBar) unless one is. Returns the form
// skinning component; its SkinData() is the skin data, its SkinHint() the
// hint component.
TvxVelmora* SkinForm(TCustomForm& form, const TvxSkinSource& source, const TvxSkinFormOptions& options = {});

}  // namespace vx
