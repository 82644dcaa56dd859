// The animation designer: a modal dialog that edits one TztAnimation and
// previews it. TztAnimation::ShowDesigner (declared in effects/zt_ani.h) is
// defined here, so a program that calls it links vx_designer.
//
//   animation->ShowDesigner(skinData);   // every change is written at once
//
// The effect, time, rotation, resolution and tile count are chosen from
// lists, the threshold bitmap of the bitmap animation is loaded with
// "Browse...", and "Execute" plays the effect between two built-in pictures
// (a blue "A" on white, a yellow "B" on blue) in the preview box.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/forms.h"

namespace vx {

class TImage;
class TPaintBox;
class TvxSkinButton;
class TvxSkinComboBox;
class TvxSkinData;
class TvxSkinGroupBox;
class TvxSkinOpenPictureDialog;
class TvxSkinStdLabel;
class TvxVelmora;
class TztAnimation;
class TztBitmap;

class TztSkinAnimationDesignerForm : public TForm {
 public:
  // The preview box and its pictures.
  static constexpr int kPreviewWidth = 165, kPreviewHeight = 145;

  TztSkinAnimationDesignerForm(TComponent* owner, TvxSkinData* SkinData);
  ~TztSkinAnimationDesignerForm() override;
  std::string ClassName() const override { return "TztSkinAnimationDesignerForm"; }

  // The edited animation (not owned; cleared when it goes).
  TztAnimation* Animation() const { return animation_; }
  void SetAnimation(TztAnimation* a);

  // The random and bitmap names, then every registered effect in
  // registration order.
  void FillEffectList();
  // Selects the entries of the animation's settings (nothing is written
  // back). An effect name that is not an entry selects the entry the
  // registry resolves it to, if any; a value that is not an entry leaves its
  // list without a selection.
  void LoadFromAnimation();
  // Writes every list's setting and the bitmap to the animation. A list
  // without a selection leaves its setting as it is.
  void ApplySettings();
  // Plays the effect from picture A to picture B in the preview box with the
  // animation's settings; the button is disabled while it plays.
  void Preview();
  // Runs the picture dialog; a chosen file becomes the bitmap (and so the
  // animation's Bitmap).
  void OpenPicture();
  bool Loading() const { return loading_; }

  const TztBitmap& PictureA() const { return *pictureA_; }
  const TztBitmap& PictureB() const { return *pictureB_; }

  TvxVelmora* Velmora = nullptr;
  TvxSkinStdLabel* AnimationLabel = nullptr;
  TvxSkinComboBox* EffectList = nullptr;
  TvxSkinGroupBox* PreviewGroup = nullptr;
  TPaintBox* PreviewBox = nullptr;
  TvxSkinButton* ExecuteButton = nullptr;
  TvxSkinGroupBox* SettingsGroup = nullptr;
  TvxSkinComboBox* TimeList = nullptr;
  TvxSkinComboBox* RotationList = nullptr;
  TvxSkinComboBox* ResolutionList = nullptr;
  TvxSkinComboBox* TileCountList = nullptr;
  TvxSkinButton* BrowseButton = nullptr;
  TImage* BitmapImage = nullptr;
  TvxSkinButton* CloseButton = nullptr;
  TvxSkinOpenPictureDialog* PictureDialog = nullptr;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void MakePictures();
  void EffectChanged();
  void SettingChanged();

  TztAnimation* animation_ = nullptr;
  std::unique_ptr<TztBitmap> pictureA_, pictureB_;
  bool loading_ = false;
};

}  // namespace vx
