/*
 * Implements the open-picture dialog component and its form. Execute builds a
 * TvxSkinOpenPictureForm from the component's properties, runs it modally, frees it and copies the
 * chosen path into FileName. The form's folder_, masks_, folders_, files_ and hasParent_ are the
 * state behind the list: OpenFolder fills them together with the list, EntryIsFolder and EntryName
 * map a list index back to them, and SelectionChanged, EntryOpened and Accept act through that
 * mapping. Typed or selected names are resolved against the shown folder before use.
 */
#include "effects/designer/open_picture_dialog.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "controls/skin_button.h"
#include "controls/skin_listbox.h"
#include "controls/skin_panel.h"
#include "controls/skin_textlabel.h"
#include "form/velmora.h"
#include "platform/core/files.h"
#include "platform/core/sysutils.h"
#include "platform/framework/extctrls.h"
#include "platform/framework/stdctrls.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace fs = std::filesystem;

namespace {

// Splits on ';', trims each piece and drops empty ones: " *.bmp ; ;*.dib" gives {"*.bmp",
// "*.dib"}. Looping while start <= size also takes the piece after the last ';'; an empty text
// gives an empty list.
std::vector<std::string> SplitMasks(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string m = Trim(text.substr(start, end - start));
    if (!m.empty()) out.push_back(m);
    start = end + 1;
  }
  return out;
}

bool HasMaskChars(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Example: "/a/b/../c/" normalizes to "/a/c/" and loses its trailing '/', giving "/a/c"; the root
// keeps its single '/', and an empty result becomes "/".
std::string Normal(const fs::path& p) {
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s.empty() ? "/" : s;
}

// The error_code overloads make a missing or unreadable path answer false instead of throwing.
bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The control is owned by the form, so it is freed with it, while `parent` may be a container
// inside the form.
template <class T>
T* Place(TCustomForm* form, TWinControl* parent, int x, int y, int w, int h) {
  auto* c = new T(form);
  c->SetParent(parent);
  c->SetBounds(x, y, w, h);
  return c;
}

}  // namespace

// ---- TvxSkinOpenPictureDialog -------------------------------------------------------------

TvxSkinOpenPictureDialog::TvxSkinOpenPictureDialog(TComponent* owner) : TComponent(owner) {}

// Going through the setters removes the free notifications of both links.
TvxSkinOpenPictureDialog::~TvxSkinOpenPictureDialog() {
  SetSkinData(nullptr);
  SetCtrlSkinData(nullptr);
}

// When the control link names the same component, its notification is kept because that link still
// needs it.
void TvxSkinOpenPictureDialog::SetSkinData(TvxSkinData* v) {
  if (v == skinData_) return;
  if (skinData_ && skinData_ != ctrlSkinData_) skinData_->RemoveFreeNotification(this);
  skinData_ = v;
  if (v) v->FreeNotification(this);
}

void TvxSkinOpenPictureDialog::SetCtrlSkinData(TvxSkinData* v) {
  if (v == ctrlSkinData_) return;
  if (ctrlSkinData_ && ctrlSkinData_ != skinData_) ctrlSkinData_->RemoveFreeNotification(this);
  ctrlSkinData_ = v;
  if (v) v->FreeNotification(this);
}

// Both links may name the same component, so each is checked.
void TvxSkinOpenPictureDialog::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == skinData_) skinData_ = nullptr;
  if (component == ctrlSkinData_) ctrlSkinData_ = nullptr;
}

// Example: "Bitmaps|*.bmp;*.dib|All|*" splits into four parts, two entries; FilterIndex 2 takes
// parts[3] and gives {"*"}. An index outside 1..entries falls back to entry 1, and a trailing odd
// part is ignored.
std::vector<std::string> TvxSkinOpenPictureDialog::Masks() const {
  // Entries alternate description and masks.
  std::vector<std::string> parts;
  size_t start = 0;
  // The emptiness check keeps an empty filter from producing one empty part, so it reaches the
  // "*.bmp" default.
  while (start <= filter_.size() && !filter_.empty()) {
    size_t end = filter_.find('|', start);
    if (end == std::string::npos) end = filter_.size();
    parts.push_back(filter_.substr(start, end - start));
    start = end + 1;
  }
  const int entries = int(parts.size() / 2);
  // A single part with no '|' is read as a mask list by itself.
  if (entries == 0) return parts.size() == 1 ? SplitMasks(parts[0]) : std::vector<std::string>{"*.bmp"};
  const int index = (filterIndex_ >= 1 && filterIndex_ <= entries) ? filterIndex_ : 1;
  std::vector<std::string> masks = SplitMasks(parts[size_t(2 * index - 1)]);
  if (masks.empty()) masks.push_back("*");
  return masks;
}

// A call made while a run is in progress returns false instead of building a second form.
bool TvxSkinOpenPictureDialog::Execute() {
  if (form_) return false;  // already running
  TComponentCall call(this);
  auto* form = new TvxSkinOpenPictureForm(Application, *this);
  TWeakRef<TvxSkinOpenPictureForm> alive(form);
  form_ = form;
  // Done's destructor runs on every return path, including exceptions: it frees the form if it
  // still exists and clears form_.
  struct Done {
    TvxSkinOpenPictureDialog* self;
    TWeakRef<TvxSkinOpenPictureForm>& form;
    ~Done() {
      if (TvxSkinOpenPictureForm* f = form.get()) f->Free();
      self->form_ = nullptr;
    }
  } done{this, alive};
  // The handler may free the form, so its survival is checked before it is shown.
  if (OnShow) OnShow(form);
  if (!alive.get()) return false;
  // The form may be freed during the modal run, and an empty Chosen means no file was accepted
  // even if the result is mrOk.
  const bool ok = form->ShowModal() == mrOk && alive.get() && !form->Chosen().empty();
  // If the component itself went away during the run, none of its fields is written.
  if (!call.Alive()) return false;
  if (ok) fileName_ = form->Chosen();
  return ok;
}

// ---- TvxSkinOpenPictureForm ---------------------------------------------------------------

TvxSkinOpenPictureForm::TvxSkinOpenPictureForm(TComponent* owner, TvxSkinOpenPictureDialog& dialog)
    : TForm(owner) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetCaption(dialog.Title().empty() ? "Open picture" : dialog.Title());
  SetBounds(0, 0, 470, 340);
  masks_ = dialog.Masks();
  // Each skin falls back on the other, so setting either link skins both the frame and the
  // controls; without a frame skin no TvxVelmora is created.
  TvxSkinData* frameSkin = dialog.SkinData() ? dialog.SkinData() : dialog.CtrlSkinData();
  TvxSkinData* ctrlSkin = dialog.CtrlSkinData() ? dialog.CtrlSkinData() : dialog.SkinData();
  if (frameSkin) {
    auto* velmora = new TvxVelmora(this);
    velmora->SetClientWidth(ClientWidth());
    velmora->SetClientHeight(ClientHeight());
    velmora->SetBorderIcons(biSystemMenu);
    velmora->SetShowIcon(false);
    velmora->SetSkinData(frameSkin);
  }
  auto skin = [ctrlSkin](auto* c) {
    if (ctrlSkin) c->SetSkinData(ctrlSkin);
  };

  auto* lookIn = Place<TvxSkinStdLabel>(this, this, 8, 11, 50, 17);
  lookIn->SetCaption("Look in:");
  skin(lookIn);
  FolderLabel = Place<TvxSkinStdLabel>(this, this, 62, 11, 316, 17);
  skin(FolderLabel);
  UpButton = Place<TvxSkinButton>(this, this, 386, 7, 70, 23);
  UpButton->SetCaption("Up");
  // ".." is resolved against the shown folder, so it opens its parent.
  UpButton->OnClick = [this](TObject*) { OpenFolder(".."); };
  skin(UpButton);

  List = Place<TvxSkinListBox>(this, this, 8, 36, 262, 206);
  List->OnListBoxClick = [this](TObject*) { SelectionChanged(); };
  List->OnListBoxDblClick = [this](TObject*) { EntryOpened(); };
  skin(List);

  auto* box = Place<TvxSkinGroupBox>(this, this, 280, 36, 176, 206);
  box->SetCaption("Preview");
  box->SetTransparentMode(true);
  skin(box);
  Preview = Place<TImage>(this, box, 8, 22, 160, 140);
  Preview->SetStretch(dialog.StretchPicture());
  Preview->SetCenter(!dialog.StretchPicture());
  PictureSize = Place<TvxSkinStdLabel>(this, box, 8, 172, 160, 17);
  skin(PictureSize);

  NameLabel = Place<TvxSkinStdLabel>(this, this, 8, 256, 62, 17);
  NameLabel->SetCaption("File name:");
  skin(NameLabel);
  NameEdit = Place<TEdit>(this, this, 74, 252, 196, 22);
  // A typed name of a picture in the folder shows it.
  NameEdit->OnChange = [this](TObject*) {
    const std::string text = Trim(NameEdit->Text());
    if (!text.empty() && !HasMaskChars(text) && IsFile(Resolve(text))) ShowPicture(Resolve(text));
  };
  Message = Place<TvxSkinStdLabel>(this, this, 8, 282, 262, 17);
  skin(Message);
  OkButton = Place<TvxSkinButton>(this, this, 300, 252, 75, 25);
  OkButton->SetCaption("OK");
  OkButton->SetDefault(true);
  OkButton->OnClick = [this](TObject*) { Accept(); };
  skin(OkButton);
  CancelButton = Place<TvxSkinButton>(this, this, 381, 252, 75, 25);
  CancelButton->SetCaption("Cancel");
  CancelButton->SetCancel(true);
  CancelButton->SetModalResult(mrCancel);
  skin(CancelButton);

  NameEdit->SetTabOrder(0);
  OkButton->SetTabOrder(1);
  CancelButton->SetTabOrder(2);
  List->SetTabOrder(3);
  UpButton->SetTabOrder(4);
  SetActiveControl(NameEdit);

  // The first folder: InitialDir, FileName's folder, the current directory.
  std::string start = dialog.InitialDir();
  // folder_ is still empty here, so relative InitialDir and FileName resolve against the current
  // directory; FileName supplies the folder only when it names an existing file, and its name is
  // then prefilled.
  if ((start.empty() || !IsFolder(Resolve(start))) && !dialog.FileName().empty()) {
    const std::string name = Resolve(dialog.FileName());
    if (IsFile(name)) {
      start = fs::path(name).parent_path().string();
      NameEdit->SetText(fs::path(name).filename().string());
    }
  }
  if (start.empty() || !IsFolder(Resolve(start))) start = ".";
  OpenFolder(start);
  // OpenFolder clears the preview, so the prefilled name is previewed after it.
  if (!NameEdit->Text().empty()) ShowPicture(Resolve(NameEdit->Text()));
}

// Example: with folder_ "/pics", "../x.bmp" becomes "/x.bmp"; absolute paths are only normalized.
std::string TvxSkinOpenPictureForm::Resolve(const std::string& path) const {
  fs::path p(path);
  if (p.is_relative()) {
    std::error_code ec;
    p = (folder_.empty() ? fs::current_path(ec) : fs::path(folder_)) / p;
  }
  return Normal(p);
}

// State changes only after the listing succeeds, so a failure keeps the previous folder and list.
// Directories are listed whatever the masks; a file is kept when any mask matches.
bool TvxSkinOpenPictureForm::OpenFolder(const std::string& path) {
  const std::string folder = Resolve(path);
  int error = 0;
  std::vector<TSearchRec> entries = FindFiles(folder, "*", &error);
  if (error != 0) {
    Message->SetCaption("Cannot open folder " + folder + ".");
    return false;
  }
  folder_ = folder;
  folders_.clear();
  files_.clear();
  for (const TSearchRec& e : entries) {
    if (e.Attr & faDirectory) {
      folders_.push_back(e.Name);
      continue;
    }
    for (const std::string& m : masks_)
      if (MatchesMask(e.Name, m)) {
        files_.push_back(e.Name);
        break;
      }
  }
  // The root gets no "[..]" entry, which shifts every later list index by one.
  hasParent_ = folder_ != "/";
  List->Items().BeginUpdate();
  List->Items().Clear();
  if (hasParent_) List->Items().Add(kParentEntry);
  for (const std::string& f : folders_) List->Items().Add("[" + f + "]");
  for (const std::string& f : files_) List->Items().Add(f);
  List->Items().EndUpdate();
  // The old index no longer refers to anything, so selection and preview are cleared.
  List->SetItemIndex(-1);
  FolderLabel->SetCaption(folder_);
  UpButton->SetEnabled(hasParent_);
  Message->SetCaption(files_.empty() ? "No pictures in this folder." : "");
  ShowPicture("");
  return true;
}

// List layout is "[..]" (when hasParent_), then folders, then files. Example with a parent, 2
// folders and 3 files: index 0 is "..", 1 and 2 are folders, 3 to 5 files, so EntryName(4) is
// files_[1].
bool TvxSkinOpenPictureForm::EntryIsFolder(int i) const {
  const int first = hasParent_ ? 1 : 0;
  return i >= 0 && i < first + int(folders_.size());
}

std::string TvxSkinOpenPictureForm::EntryName(int i) const {
  const int first = hasParent_ ? 1 : 0;
  if (i < 0) return "";
  if (i < first) return "..";
  if (i < first + int(folders_.size())) return folders_[size_t(i - first)];
  i -= first + int(folders_.size());
  // An index past the last file gives "".
  return i < int(files_.size()) ? files_[size_t(i)] : "";
}

// A file selection copies its name into the name field and previews it; a folder or no selection
// clears the preview.
void TvxSkinOpenPictureForm::SelectionChanged() {
  const int i = List->ItemIndex();
  if (i < 0 || EntryIsFolder(i)) {
    ShowPicture("");
    return;
  }
  NameEdit->SetText(EntryName(i));
  ShowPicture(Resolve(EntryName(i)));
}

// A double-click on a folder opens it; on a file it takes that file through Accept, so the same
// checks apply.
void TvxSkinOpenPictureForm::EntryOpened() {
  const int i = List->ItemIndex();
  if (i < 0) return;
  if (EntryIsFolder(i)) {
    NameEdit->SetText("");
    OpenFolder(EntryName(i));
  } else {
    NameEdit->SetText(EntryName(i));
    Accept();
  }
}

// An empty or non-file path clears the preview; a file that fails to load clears it and says "Not
// a picture".
void TvxSkinOpenPictureForm::ShowPicture(const std::string& path) {
  if (!path.empty() && IsFile(path)) {
    try {
      Preview->Picture().LoadFromFile(path);
      PictureSize->SetCaption(std::to_string(Preview->Picture().Width()) + " x " +
                              std::to_string(Preview->Picture().Height()));
      return;
    } catch (const Exception&) {
      Preview->Picture().Assign(nullptr);
      PictureSize->SetCaption("Not a picture");
      return;
    }
  }
  Preview->Picture().Assign(nullptr);
  PictureSize->SetCaption("");
}

bool TvxSkinOpenPictureForm::Accept() {
  std::string text = Trim(NameEdit->Text());
  if (text.empty()) {
    // Nothing typed: the selected entry.
    const int i = List->ItemIndex();
    if (i < 0) return false;
    if (EntryIsFolder(i)) {
      OpenFolder(EntryName(i));
      return false;
    }
    text = EntryName(i);
  }
  // Only "~" and "~/..." are expanded, and only when HOME is set; "~name" stays as typed.
  if (text == "~" || text.rfind("~/", 0) == 0) {
    if (const char* home = std::getenv("HOME")) text = std::string(home) + text.substr(1);
  }
  const fs::path typed(text);
  const std::string name = typed.filename().string();
  if (HasMaskChars(name)) {
    // A mask (in a folder, when one is given) replaces the filter.
    const std::string folder = typed.has_parent_path() ? typed.parent_path().string() : ".";
    masks_ = SplitMasks(name);
    NameEdit->SetText("");
    OpenFolder(folder);
    return false;
  }
  const std::string path = Resolve(text);
  if (IsFolder(path)) {
    NameEdit->SetText("");
    OpenFolder(path);
    return false;
  }
  if (!IsFile(path)) {
    Message->SetCaption("File not found: " + text);
    return false;
  }
  // Only a file that loads as a picture is a choice.
  try {
    // Acceptance depends on a TBitmap loading the file, not on the preview having shown it.
    TBitmap probe;
    probe.LoadFromFile(path);
  } catch (const Exception&) {
    Message->SetCaption("Not a picture: " + text);
    return false;
  }
  chosen_ = path;
  // Ends the modal loop with mrOk; Execute then reads Chosen.
  SetModalResult(mrOk);
  return true;
}

}  // namespace vx
