// The transitions example: a skinned form with two pages of controls and a
// button; each click swaps the pages with a transition animation. A second
// button opens the animation designer on the transition.
#pragma once

#include <string>

#include "effects/zt_ani.h"
#include "platform/framework/extctrls.h"
#include "platform/framework/forms.h"
#include "platform/framework/stdctrls.h"

namespace vx {
class TvxSkinData;
class TvxVelmora;
}  // namespace vx

namespace vx::transitions {

constexpr const char* kDefaultEffect = "[ FADE ] - SmoothDown";
constexpr int kDefaultTime = 150;

class TTransitionsForm : public TForm {
 public:
  explicit TTransitionsForm(TComponent* owner);

  // The effect and its time (ms); the next click uses them.
  void SetEffect(const std::string& name, int timeMs);
  // Swaps the pages with the transition (what a click on NextButton does).
  void NextPage();
  int PageIndex() const { return Page2->Visible() ? 1 : 0; }
  // Loads a built-in skin ("Office2010_Blue") into the form's skin data.
  void SetSkin(const std::string& name);
  // Opens the animation designer on the transition (what a click on
  // DesignButton does); the label shows the effect chosen there.
  void EditAnimation();

  TvxSkinData* SkinData = nullptr;
  TvxVelmora* Velmora = nullptr;
  TztAnimation* Animation = nullptr;
  TPanel* Pages = nullptr;  // holds both pages; the animated area
  TPanel* Page1 = nullptr;
  TPanel* Page2 = nullptr;
  TPanel* Bar = nullptr;
  TButton* NextButton = nullptr;
  TButton* DesignButton = nullptr;
  TLabel* EffectLabel = nullptr;
  TEdit* NameEdit = nullptr;
  TListBox* Colours = nullptr;
  TListBox* Summary = nullptr;
  TLabel* SummaryText = nullptr;
};

}  // namespace vx::transitions
