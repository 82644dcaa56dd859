// What a script's `dump` shows of the skinned controls: the section they are
// drawn from (or "plain") and their state.
#include "controls/describe_controls.h"

#include "controls/skin_bevel.h"
#include "controls/skin_button.h"
#include "controls/skin_checkradio.h"
#include "controls/skin_control.h"
#include "controls/skin_scrollbar.h"
#include "controls/skin_splitter.h"
#include "controls/skin_textlabel.h"
#include "platform/framework/describe.h"

namespace vx {

namespace {
void Describe(TControl* c, TControlDescription& d) {
  auto skin = [&](const std::string& name, int defIndex) { d.Set("skin", defIndex == -1 ? "plain" : name); };
  if (auto* b = dynamic_cast<TvxSkinControl*>(c)) skin(b->SkinDataName(), b->DefIndex());
  if (auto* b = dynamic_cast<TvxGraphicSkinControl*>(c)) skin(b->SkinDataName(), b->DefIndex());
  if (auto* b = dynamic_cast<TvxSkinTextLabel*>(c)) skin(b->SkinDataName(), b->DefIndex());
  if (auto* b = dynamic_cast<TvxSkinSplitter*>(c)) skin(b->SkinDataName(), b->DefIndex());
  if (auto* b = dynamic_cast<TvxSkinBevel*>(c)) skin(b->SkinDataName(), b->DefIndex());
  if (auto* b = dynamic_cast<TvxSkinButton*>(c)) {
    if (b->Down()) d.Set("down", 1);
    if (b->MouseIn()) d.Set("hot", 1);
  }
  if (auto* b = dynamic_cast<TvxSkinCheckRadioBox*>(c)) {
    d.Set("state", b->State() == cbChecked ? "checked" : b->State() == cbGrayed ? "grayed" : "unchecked");
  }
  if (auto* b = dynamic_cast<TvxSkinScrollBar*>(c)) {
    d.Set("position", b->Position());
    d.Set("range", std::to_string(b->Min()) + ".." + std::to_string(b->Max()));
    if (b->PageSize() != 0) d.Set("page", b->PageSize());
  }
}
}  // namespace

void RegisterSkinControlDescribers() {
  static const int id = RegisterControlDescriber(Describe);
  (void)id;
}

}  // namespace vx
