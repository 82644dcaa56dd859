// The demonstration program's main window: a skinned form whose components are
// created with their stored values, in the first built-in skin.
#pragma once

#include "platform/framework/forms.h"

namespace vx {
class TMenuItem;
class TvxSkinData;
class TvxCompressedSkinList;
class TvxResourceStrData;
class TvxVelmora;
class TvxSkinMessage;
class TvxSkinOpenDialog;
class TvxSkinHint;
class TvxSkinPopupMenu;
class TvxSkinStatusBar;
class TvxSkinStatusPanel;
}  // namespace vx

namespace demo {

class TForm1 : public vx::TForm {
 public:
  explicit TForm1(vx::TComponent* owner);

  vx::TvxSkinData* vxSkinData1 = nullptr;
  vx::TvxCompressedSkinList* vxCompressedSkinList1 = nullptr;
  vx::TvxResourceStrData* vxResourceStrData1 = nullptr;
  vx::TvxVelmora* vxVelmora1 = nullptr;
  vx::TvxSkinHint* vxSkinHint1 = nullptr;
  vx::TvxSkinPopupMenu* vxSkinPopupMenu2 = nullptr;  // the options of the system menu
  vx::TvxSkinMessage* vxSkinMessage1 = nullptr;
  vx::TvxSkinOpenDialog* vxSkinOpenDialog1 = nullptr;
  vx::TvxSkinStatusBar* vxSkinStatusBar1 = nullptr;
  vx::TvxSkinStatusPanel* vxSkinStatusPanel1 = nullptr;
  vx::TvxSkinStatusPanel* vxSkinStatusPanel2 = nullptr;

  // The options appended to the system menu, in menu order.
  vx::TMenuItem* Options1 = nullptr;  // "-Options-", a disabled header
  vx::TMenuItem* Showicon1 = nullptr;
  vx::TMenuItem* Showlayeredborders1 = nullptr;
  vx::TMenuItem* AeroBlureffects1 = nullptr;
  vx::TMenuItem* N1 = nullptr;
  vx::TMenuItem* Selectskin2 = nullptr;
  vx::TMenuItem* N2 = nullptr;

  // Each inverts its item's check mark and applies it.
  void Showicon1Click(vx::TObject* sender);
  void Showlayeredborders1Click(vx::TObject* sender);
  void AeroBlureffects1Click(vx::TObject* sender);
};

}  // namespace demo
