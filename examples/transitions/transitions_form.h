// The transitions example: a skinned form with two pages of controls and a
// button; each click swaps the pages with a transition animation.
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

  TvxSkinData* SkinData = nullptr;
  TvxVelmora* Velmora = nullptr;
  TztAnimation* Animation = nullptr;
  TPanel* Pages = nullptr;  // holds both pages; the animated area
  TPanel* Page1 = nullptr;
  TPanel* Page2 = nullptr;
  TPanel* Bar = nullptr;
  TButton* NextButton = nullptr;
  TLabel* EffectLabel = nullptr;
  TEdit* NameEdit = nullptr;
  TListBox* Colours = nullptr;
  TListBox* Summary = nullptr;
  TLabel* SummaryText = nullptr;
};

}  // namespace vx::transitions
