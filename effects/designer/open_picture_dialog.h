// The skinned open-picture dialog: a small modal file chooser for bitmaps.
//
//   TvxSkinOpenPictureDialog dlg(owner);
//   dlg.SetFilter("Bitmaps (*.bmp)|*.bmp");
//   dlg.SetSkinData(skinData);
//   if (dlg.Execute()) picture.LoadFromFile(dlg.FileName());
//
// The dialog lists the folders and the matching files of one folder ("[..]"
// and the Up button go to the parent folder), shows the selected picture and
// takes a typed file name, folder or mask: a folder is opened, a mask
// replaces the filter, an existing picture file is the choice. Enter is OK, Esc
// Cancel; so a script that types a path and presses Enter makes the choice.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/classes.h"
#include "platform/framework/forms.h"

namespace vx {

class TEdit;
class TImage;
class TvxSkinButton;
class TvxSkinData;
class TvxSkinListBox;
class TvxSkinStdLabel;
class TvxSkinOpenPictureForm;

class TvxSkinOpenPictureDialog : public TComponent {
 public:
  explicit TvxSkinOpenPictureDialog(TComponent* owner);
  ~TvxSkinOpenPictureDialog() override;
  std::string ClassName() const override { return "TvxSkinOpenPictureDialog"; }

  // Runs the dialog modally; true when the user chose an existing file, whose
  // full path is then FileName.
  bool Execute();

  // "Open picture" when empty.
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& v) { title_ = v; }
  // "Description|mask[;mask]|Description|mask...": the masks of entry
  // FilterIndex (1-based) choose the files listed; "*.bmp" when empty.
  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& v) { filter_ = v; }
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int v) { filterIndex_ = v; }
  // The masks of the current filter entry.
  std::vector<std::string> Masks() const;
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& v) { fileName_ = v; }
  // The folder shown first: InitialDir, else FileName's folder, else the
  // current directory.
  const std::string& InitialDir() const { return initialDir_; }
  void SetInitialDir(const std::string& v) { initialDir_ = v; }
  // The preview shows the picture stretched to its box (else at its size, centred).
  bool StretchPicture() const { return stretchPicture_; }
  void SetStretchPicture(bool v) { stretchPicture_ = v; }
  // The skin of the dialog's frame and of its controls (the frame's when null).
  TvxSkinData* SkinData() const { return skinData_; }
  void SetSkinData(TvxSkinData* v);
  TvxSkinData* CtrlSkinData() const { return ctrlSkinData_; }
  void SetCtrlSkinData(TvxSkinData* v);
  // Stored for the tool buttons' look.
  bool ToolButtonsTransparent() const { return toolButtonsTransparent_; }
  void SetToolButtonsTransparent(bool v) { toolButtonsTransparent_ = v; }

  // While Execute runs: the dialog's form; else nullptr.
  TvxSkinOpenPictureForm* Form() const { return form_; }
  // Called once the form is built, before it shows (a test or a caller may
  // adjust it).
  std::function<void(TvxSkinOpenPictureForm*)> OnShow;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  std::string title_;
  std::string filter_;
  int filterIndex_ = 1;
  std::string fileName_;
  std::string initialDir_;
  bool stretchPicture_ = false;
  TvxSkinData* skinData_ = nullptr;
  TvxSkinData* ctrlSkinData_ = nullptr;
  bool toolButtonsTransparent_ = false;
  TvxSkinOpenPictureForm* form_ = nullptr;
};

// The form of the dialog.
class TvxSkinOpenPictureForm : public TForm {
 public:
  // Folders are listed as "[name]", the parent folder as "[..]".
  static constexpr const char* kParentEntry = "[..]";

  TvxSkinOpenPictureForm(TComponent* owner, TvxSkinOpenPictureDialog& dialog);
  std::string ClassName() const override { return "TvxSkinOpenPictureForm"; }

  // The folder shown (absolute, without a trailing '/' except for "/").
  const std::string& Folder() const { return folder_; }
  // Lists path (relative paths from the current folder); false when it
  // cannot be read (the listing stays, the message line says why).
  bool OpenFolder(const std::string& path);
  // Takes the text of the file name field (or the selected entry when it is
  // empty): opens a folder, applies a mask, or chooses an existing file that
  // loads as a picture (ModalResult mrOk, Chosen set). Returns true when a
  // file was chosen; otherwise the message line may say why not.
  bool Accept();
  // The full path of the chosen file.
  const std::string& Chosen() const { return chosen_; }
  // The masks the list uses now.
  const std::vector<std::string>& Masks() const { return masks_; }

  TvxSkinStdLabel* FolderLabel = nullptr;
  TvxSkinButton* UpButton = nullptr;
  TvxSkinListBox* List = nullptr;
  TImage* Preview = nullptr;
  TvxSkinStdLabel* PictureSize = nullptr;
  TvxSkinStdLabel* NameLabel = nullptr;
  TEdit* NameEdit = nullptr;
  TvxSkinStdLabel* Message = nullptr;
  TvxSkinButton* OkButton = nullptr;
  TvxSkinButton* CancelButton = nullptr;

 private:
  // The entry i of the list: a folder (its name) or a file.
  bool EntryIsFolder(int i) const;
  std::string EntryName(int i) const;
  void SelectionChanged();
  void EntryOpened();
  void ShowPicture(const std::string& path);
  std::string Resolve(const std::string& path) const;

  std::string folder_;
  std::vector<std::string> masks_;
  std::vector<std::string> folders_, files_;  // of the listing, in list order after "[..]"
  bool hasParent_ = false;
  std::string chosen_;
};

}  // namespace vx
