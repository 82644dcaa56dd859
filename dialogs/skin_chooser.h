// The skin chooser: TvxSelectSkinsFromFoldersDialog lists the skin packages
// of a folder, previews the highlighted one in a small skinned form and hands
// back the chosen package's file name. Each Execute builds the dialog window
// (TvxSelectSkinsFromFoldersDlgForm) in code, runs it modally and frees it.
//
//   dialog->Execute("", previousName, "skn");   // the packages beside the program
//   if (ok) skinData->LoadFromCompressedFile(dialog->FileName());
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/classes.h"
#include "platform/framework/forms.h"
#include "platform/gfx/graphics.h"

namespace vx {

class TvxSkinData;
class TvxVelmora;
class TvxSkinButton;
class TvxSkinListBox;

// The dialog window. The constructor builds it completely: the list of the
// folder's packages with `lastSkinName` (any case) or the first entry
// selected, and the preview of that entry. `ctrlSkinData` only lends its
// string table here; the component gives the skins when it runs the window.
class TvxSelectSkinsFromFoldersDlgForm : public TForm {
 public:
  // Texts of the string table's keys when no table is linked.
  static constexpr const char* kPreviewCaption = "Preview";
  static constexpr const char* kPreviewButtonCaption = "Button";
  static constexpr const char* kOKCaption = "OK";
  static constexpr const char* kCancelCaption = "Cancel";

  // `folder` "" is the folder of the running program; `extension` is given
  // without the dot.
  TvxSelectSkinsFromFoldersDlgForm(TComponent* owner, TvxSkinData* ctrlSkinData, const std::string& folder,
                                   const std::string& lastSkinName, const std::string& extension);
  std::string ClassName() const override { return "TvxSelectSkinsFromFoldersDlgForm"; }

  TvxVelmora* Velmora() const { return velmora_; }
  TvxSkinButton* OKButton() const { return okButton_; }
  TvxSkinButton* CancelButton() const { return cancelButton_; }
  TvxSkinListBox* ListBox() const { return listBox_; }
  // The disabled child form showing the highlighted skin, with its own skin
  // data, form component (in preview mode) and a sample button.
  TForm* PreviewForm() const { return previewForm_; }
  TvxSkinData* PreviewSkinData() const { return previewSkinData_; }
  TvxVelmora* PreviewVelmora() const { return previewVelmora_; }
  TvxSkinButton* PreviewButton() const { return previewButton_; }

  // Always ends with the path delimiter.
  const std::string& Folder() const { return folder_; }
  const std::string& Extension() const { return extension_; }
  // The name on disk of list entry i, as listed (the list shows it without
  // its extension).
  const std::string& EntryFile(int i) const { return files_.at(size_t(i)); }
  // Folder + the selected entry's file; "" without a selection.
  std::string SelectedFileName() const;

  // Loads the selected entry into the preview's skin data (a package that
  // cannot be read leaves it as it was) and shows the preview only while that
  // holds a skin.
  void UpdatePreview();

 private:
  void FillList(const std::string& lastSkinName);

  TvxVelmora* velmora_ = nullptr;
  TForm* previewForm_ = nullptr;
  TvxSkinData* previewSkinData_ = nullptr;
  TvxVelmora* previewVelmora_ = nullptr;
  TvxSkinButton* previewButton_ = nullptr;
  TvxSkinButton* okButton_ = nullptr;
  TvxSkinButton* cancelButton_ = nullptr;
  TvxSkinListBox* listBox_ = nullptr;
  std::string folder_;
  std::string extension_;
  std::vector<std::string> files_;  // parallel to the list's items
};

// The component. SkinData skins the dialog window's frame, CtrlSkinData its
// buttons, list box and menus (and gives the string table of its texts).
class TvxSelectSkinsFromFoldersDialog : public TComponent {
 public:
  static constexpr int kMinClientWidth = 420, kMinClientHeight = 240;

  explicit TvxSelectSkinsFromFoldersDialog(TComponent* owner);
  ~TvxSelectSkinsFromFoldersDialog() override;
  std::string ClassName() const override { return "TvxSelectSkinsFromFoldersDialog"; }

  // ---- properties ----
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool v) { alphaBlend_ = v; }
  uint8_t AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(uint8_t v) { alphaBlendValue_ = v; }
  bool AlphaBlendAnimation() const { return alphaBlendAnimation_; }
  void SetAlphaBlendAnimation(bool v) { alphaBlendAnimation_ = v; }
  TvxSkinData* SkinData() const { return skinData_; }
  void SetSkinData(TvxSkinData* value);
  TvxSkinData* CtrlSkinData() const { return ctrlSkinData_; }
  void SetCtrlSkinData(TvxSkinData* value);
  // Of the buttons and the list box where the skin gives no font (Tahoma,
  // height 13); the setter copies the font.
  TFont& DefaultFont() { return defaultFont_; }
  void SetDefaultFont(const TFont& f) { defaultFont_.Assign(f); }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& v) { title_ = v; }

  // ---- results of the last confirmed Execute ----
  // The chosen entry (the file name without its extension).
  const std::string& SkinName() const { return skinName_; }
  // The chosen package's full file name.
  const std::string& FileName() const { return fileName_; }

  // Shows the dialog modally on the packages *.`extension` (any case) of
  // `folder` ("" is the running program's folder) with `lastSkinName`
  // preselected. True when the user confirmed with an entry selected: then
  // SkinName and FileName are set; otherwise they are left as they were.
  bool Execute(const std::string& folder, const std::string& lastSkinName, const std::string& extension);

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  bool alphaBlend_ = false;
  uint8_t alphaBlendValue_ = 200;
  bool alphaBlendAnimation_ = false;
  TvxSkinData* skinData_ = nullptr;
  TvxSkinData* ctrlSkinData_ = nullptr;
  TFont defaultFont_;
  std::string title_ = "Select skin";
  std::string skinName_;
  std::string fileName_;
};

}  // namespace vx
