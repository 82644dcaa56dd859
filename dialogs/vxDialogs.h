// The skinned dialog components. For now they hold the properties a form
// stores for them; showing the dialogs comes later.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/classes.h"

namespace vx {

class TvxSkinData;

// The base of the dialog components: the skin data they draw from, cleared
// when that component goes.
class TvxSkinCommonDialog : public TComponent {
 public:
  explicit TvxSkinCommonDialog(TComponent* owner) : TComponent(owner) {}
  ~TvxSkinCommonDialog() override;
  TvxSkinData* SkinData() const { return skinData_; }
  void SetSkinData(TvxSkinData* value);

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TvxSkinData* skinData_ = nullptr;
};

// The skinned message box.
class TvxSkinMessage : public TvxSkinCommonDialog {
 public:
  using TvxSkinCommonDialog::TvxSkinCommonDialog;
  std::string ClassName() const override { return "TvxSkinMessage"; }

  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool v) { alphaBlend_ = v; }
  uint8_t AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(uint8_t v) { alphaBlendValue_ = v; }
  // Skin sections of the box's buttons and of its message text.
  const std::string& ButtonSkinDataName() const { return buttonSkinDataName_; }
  void SetButtonSkinDataName(const std::string& v) { buttonSkinDataName_ = v; }
  const std::string& MessageLabelSkinDataName() const { return messageLabelSkinDataName_; }
  void SetMessageLabelSkinDataName(const std::string& v) { messageLabelSkinDataName_ = v; }

  // Shows `text` modally in a skinned window titled `caption` (the
  // application's title when empty) with one OK button; returns the modal
  // result (mrOk, or mrCancel when closed otherwise).
  int ShowMessage(const std::string& text, const std::string& caption = "");

 private:
  bool alphaBlend_ = false;
  uint8_t alphaBlendValue_ = 200;
  std::string buttonSkinDataName_ = "button";
  std::string messageLabelSkinDataName_ = "stdlabel";
};

// The skinned file-open dialog.
class TvxSkinOpenDialog : public TvxSkinCommonDialog {
 public:
  using TvxSkinCommonDialog::TvxSkinCommonDialog;
  std::string ClassName() const override { return "TvxSkinOpenDialog"; }

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& v) { title_ = v; }
  // "Description|mask|Description|mask...", as the file dialogs take it.
  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& v) { filter_ = v; }
  // 1-based index of the filter entry chosen first.
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int v) { filterIndex_ = v; }
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& v) { fileName_ = v; }
  const std::string& InitialDir() const { return initialDir_; }
  void SetInitialDir(const std::string& v) { initialDir_ = v; }

 private:
  std::string title_;
  std::string filter_;
  int filterIndex_ = 1;
  std::string fileName_;
  std::string initialDir_;
};

}  // namespace vx
