#include "dialogs/skin_chooser.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "controls/skin_button.h"
#include "controls/skin_listbox.h"
#include "form/velmora.h"
#include "platform/core/files.h"
#include "platform/core/sysutils.h"
#include "skin/vxResStrData.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

// The string table's text for key when `strings` is linked (empty when the
// table lacks the key), else the built-in text.
std::string TableText(const TvxResourceStrData* strings, const char* key, const char* builtIn) {
  return strings ? strings->GetResStr(key) : std::string(builtIn);
}

TvxSkinButton* MakeButton(TCustomForm* form, TWinControl* parent, const std::string& caption, int x, int y,
                          int width) {
  auto* b = new TvxSkinButton(form);
  b->SetParent(parent);
  b->SetBounds(x, y, width, b->Height());
  b->SetCaption(caption);
  return b;
}

}  // namespace

// ---- the dialog window -----------------------------------------------------------------

TvxSelectSkinsFromFoldersDlgForm::TvxSelectSkinsFromFoldersDlgForm(TComponent* owner, TvxSkinData* ctrlSkinData,
                                                                   const std::string& folder,
                                                                   const std::string& lastSkinName,
                                                                   const std::string& extension)
    : TForm(owner), extension_(extension) {
  const TvxResourceStrData* strings = ctrlSkinData ? ctrlSkinData->ResourceStrData() : nullptr;
  SetPosition(poScreenCenter);
  SetBorderStyle(bsSingle);
  velmora_ = new TvxVelmora(this);

  // The preview: a plain child form that takes no input.
  previewForm_ = new TForm(this);  // made hidden
  previewForm_->SetParent(this);
  previewForm_->SetCaption(TableText(strings, "MSG_PREVIEWSKIN", kPreviewCaption));
  previewForm_->SetEnabled(false);
  previewForm_->SetBounds(previewForm_->Left(), previewForm_->Top(), 220, 170);

  previewSkinData_ = new TvxSkinData(this);
  if (ctrlSkinData && ctrlSkinData->ResourceStrData())
    previewSkinData_->SetResourceStrData(ctrlSkinData->ResourceStrData());

  previewButton_ = MakeButton(this, previewForm_, TableText(strings, "MSG_PREVIEWBUTTON", kPreviewButtonCaption),
                              20, 20, 100);
  previewButton_->SetSkinData(previewSkinData_);
  previewVelmora_ = new TvxVelmora(previewForm_);
  previewVelmora_->SetSkinData(previewSkinData_);
  previewVelmora_->SetPreviewMode(true);

  okButton_ = MakeButton(this, this, TableText(strings, "MSG_BTN_OK", kOKCaption), 260, 200, 70);
  okButton_->SetDefault(true);
  okButton_->SetCanFocused(true);
  okButton_->SetModalResult(mrOk);

  cancelButton_ = MakeButton(this, this, TableText(strings, "MSG_BTN_CANCEL", kCancelCaption), 340, 200, 70);
  cancelButton_->SetCanFocused(true);
  cancelButton_->SetModalResult(mrCancel);
  cancelButton_->SetCancel(true);

  listBox_ = new TvxSkinListBox(this);
  listBox_->SetParent(this);
  listBox_->SetBounds(10, 10, 170, 170);
  listBox_->OnListBoxClick = [this](TObject*) { UpdatePreview(); };
  listBox_->OnListBoxDblClick = [this](TObject*) { SetModalResult(mrOk); };

  if (!folder.empty()) {
    folder_ = IncludeTrailingPathDelimiter(folder);
  } else {
    // The program's folder; the current one when the program's path is unknown.
    folder_ = ExtractFilePath(ExecutablePath());
    if (folder_.empty()) folder_ = std::string(".") + PathDelim;
  }
  FillList(lastSkinName);

  previewForm_->SetBounds(190, 10, previewForm_->Width(), previewForm_->Height());
  previewForm_->SetVisible(!previewSkinData_->Empty);
  SetActiveControl(listBox_->ListBox());
}

// Lists the folder's files whose last extension is ".<extension>" in any case,
// in the listing's order (by name, case ignored). An entry shows its name
// without that extension and keeps its name on disk for opening it.
void TvxSelectSkinsFromFoldersDlgForm::FillList(const std::string& lastSkinName) {
  const std::string wanted = "." + LowerCase(extension_);
  TStringList names;
  int exact = -1, anyCase = -1;
  for (const TSearchRec& rec : FindFiles(folder_, "*")) {
    if (rec.Attr & faDirectory) continue;
    if (LowerCase(ExtractFileExt(rec.Name)) != wanted) continue;
    const std::string name = rec.Name.substr(0, rec.Name.size() - wanted.size());
    if (name.empty()) continue;  // a hidden file named only ".<extension>"
    const int i = names.Add(name);
    files_.push_back(rec.Name);
    // Two entries that differ in case only: the one spelled as asked wins.
    if (exact < 0 && name == lastSkinName) exact = i;
    if (anyCase < 0 && SameText(name, lastSkinName)) anyCase = i;
  }
  listBox_->SetItems(names);
  if (names.Count() > 0) listBox_->SetItemIndex(exact >= 0 ? exact : anyCase >= 0 ? anyCase : 0);
  UpdatePreview();
}

std::string TvxSelectSkinsFromFoldersDlgForm::SelectedFileName() const {
  const int i = listBox_->ItemIndex();
  if (i < 0 || i >= int(files_.size())) return {};
  return folder_ + files_[size_t(i)];
}

void TvxSelectSkinsFromFoldersDlgForm::UpdatePreview() {
  const std::string file = SelectedFileName();
  if (file.empty()) return;
  try {
    previewSkinData_->LoadFromCompressedFile(file);
  } catch (const std::exception&) {
    // A package that cannot be read: the preview keeps the skin it shows.
  }
  previewForm_->SetVisible(!previewSkinData_->Empty);
}

// ---- the component ---------------------------------------------------------------------

TvxSelectSkinsFromFoldersDialog::TvxSelectSkinsFromFoldersDialog(TComponent* owner) : TComponent(owner) {
  defaultFont_.SetName("Tahoma");
  defaultFont_.SetHeight(13);
  defaultFont_.SetStyle({});
}

TvxSelectSkinsFromFoldersDialog::~TvxSelectSkinsFromFoldersDialog() {
  if (skinData_) skinData_->RemoveFreeNotification(this);
  if (ctrlSkinData_ && ctrlSkinData_ != skinData_) ctrlSkinData_->RemoveFreeNotification(this);
}

void TvxSelectSkinsFromFoldersDialog::SetSkinData(TvxSkinData* value) {
  if (skinData_ && skinData_ != ctrlSkinData_) skinData_->RemoveFreeNotification(this);
  skinData_ = value;
  if (value) value->FreeNotification(this);
}

void TvxSelectSkinsFromFoldersDialog::SetCtrlSkinData(TvxSkinData* value) {
  if (ctrlSkinData_ && ctrlSkinData_ != skinData_) ctrlSkinData_->RemoveFreeNotification(this);
  ctrlSkinData_ = value;
  if (value) value->FreeNotification(this);
}

void TvxSelectSkinsFromFoldersDialog::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == skinData_) skinData_ = nullptr;
  if (component == ctrlSkinData_) ctrlSkinData_ = nullptr;
}

bool TvxSelectSkinsFromFoldersDialog::Execute(const std::string& folder, const std::string& lastSkinName,
                                              const std::string& extension) {
  // The component may be freed while the window runs (its owner closing):
  // it stays until Execute returns.
  const TComponentCall call(this);
  std::unique_ptr<TvxSelectSkinsFromFoldersDlgForm> owned(
      new TvxSelectSkinsFromFoldersDlgForm(nullptr, ctrlSkinData_, folder, lastSkinName, extension));
  TWeakRef<TvxSelectSkinsFromFoldersDlgForm> dlg = owned.get();

  dlg->SetCaption(title_);
  TvxVelmora* v = dlg->Velmora();
  v->SetBorderIcons(0);
  v->SetSkinData(skinData_);
  v->SetMenusSkinData(ctrlSkinData_);
  v->SetAlphaBlend(alphaBlend_);
  v->SetAlphaBlendAnimation(alphaBlendAnimation_);
  v->SetAlphaBlendValue(alphaBlendValue_);
  for (TvxSkinButton* b : {dlg->OKButton(), dlg->CancelButton()}) {
    b->SetDefaultFont(defaultFont_);
    b->SetSkinData(ctrlSkinData_);
  }
  dlg->ListBox()->SetDefaultFont(defaultFont_);
  dlg->ListBox()->SetSkinData(ctrlSkinData_);
  // The client size is measured inside the skinned frame, which needs the window.
  dlg->HandleNeeded();
  if (skinData_ == nullptr || skinData_->Empty) {
    dlg->SetClientWidth(kMinClientWidth);
    dlg->SetClientHeight(kMinClientHeight);
  } else {
    dlg->SetClientWidth(std::max(kMinClientWidth, v->GetMinWidth()));
    dlg->SetClientHeight(std::max(kMinClientHeight, v->GetMinHeight()));
  }

  const int result = dlg->ShowModal();
  // A window freed while it ran (Release) is gone by now.
  if (!dlg) owned.release();
  bool chosen = false;
  if (dlg && result == mrOk) {
    TvxSkinListBox* list = dlg->ListBox();
    const int i = list->ItemIndex();
    if (list->Items().Count() > 0 && i >= 0) {
      skinName_ = list->Items().Strings(i);
      fileName_ = dlg->Folder() + dlg->EntryFile(i);
      chosen = true;
    }
  }
  return chosen;
}

}  // namespace vx
