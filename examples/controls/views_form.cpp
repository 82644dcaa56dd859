/*
 * Builds a separate window holding a skinned tree view and report list view, each filling a panel
 * whose skinned scroll bars ViewBox docks at its right and bottom edges. Each view is handed its
 * pair of bars after it is filled. Both views' change events run the shared report lambda, which
 * writes the selection into Status. Header clicks sort the list, using sortColumn_ and ascending_.
 * The constructor ends with SelectSkin(0), after the SkinButtons array is filled.
 */
#include "views_form.h"

#include <string>

#include <vxskin/controls/skin_button.h>
#include <vxskin/controls/skin_scrollbar.h>
#include <vxskin/controls/skin_textlabel.h>
#include <vxskin/controls/skin_views.h>
#include <vxskin/form/skin_form.h>
#include <vxskin/form/velmora.h>
#include <vxskin/platform/framework/extctrls.h>
#include <vxskin/skins/builtin_skins.h>

namespace vx::gallery {

namespace {
// The parent and the owner are kept apart, so a control can sit inside a panel while the form owns
// it.
template <class T>
T* Place(TWinControl* parent, TComponent* owner, TAlign align) {
  auto* c = new T(owner);
  c->SetParent(parent);
  c->SetAlign(align);
  return c;
}

// A box holding a view with its vertical bar at the right and its horizontal
// bar at the bottom; the box re-aligns when a bar comes or goes.
TPanel* ViewBox(TForm* form, int x, int y, int w, int h, TvxSkinScrollBar*& vBar, TvxSkinScrollBar*& hBar) {
  auto* box = new TPanel(form);
  box->SetParent(form);
  box->SetBounds(x, y, w, h);
  box->SetBevelOuter(bvNone);
  // Both bars are 17 pixels thick: the horizontal one is docked at the bottom and the vertical one
  // at the right.
  hBar = Place<TvxSkinScrollBar>(box, form, alBottom);
  hBar->SetKind(sbHorizontal);
  hBar->SetHeight(17);
  vBar = Place<TvxSkinScrollBar>(box, form, alRight);
  vBar->SetKind(sbVertical);
  vBar->SetWidth(17);
  return box;
}
}  // namespace

TViewsForm::TViewsForm(TComponent* owner) : TForm(owner) {
  SetCaption("Tree and list views");
  SetBounds(80, 80, 820, 480);
  SetPosition(poDesigned);
  Font().SetName("Tahoma");
  Font().SetHeight(-11);

  const char* names[3] = {"Silver", "Blue", "Black"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new TvxSkinButton(this);
    b->SetParent(this);
    b->SetBounds(12 + 80 * i, 10, 75, 25);
    b->SetCaption(names[i]);
    b->SetGroupIndex(1);
    b->OnClick = [this, i](TObject*) { SelectSkin(i); };
    SkinButtons[i] = b;
  }

  // ---- a tree of folders ----
  TPanel* treeBox = ViewBox(this, 12, 48, 250, 360, TreeVBar, TreeHBar);
  // The view fills whatever space the two bars leave in its box.
  Tree = Place<TvxSkinCustomTreeView>(treeBox, this, alClient);
  Tree->SetBorderVisible(false);
  Tree->SetCheckBoxes(true);
  Tree->SetDrawSkin(true);
  const char* top[] = {"Documents", "Pictures", "Music", "Projects"};
  for (int i = 0; i < 4; ++i) {
    TTreeNode* t = Tree->Items().AddChild(nullptr, top[i]);
    // Top-level folder i gets 3 + i children, from three for Documents to six for Projects.
    // Children with an even k, such as Documents 1 and Documents 3, each get three items of their
    // own.
    for (int k = 0; k < 3 + i; ++k) {
      TTreeNode* c = Tree->Items().AddChild(t, std::string(top[i]) + " " + std::to_string(k + 1));
      if (k % 2 == 0)
        for (int j = 0; j < 3; ++j) Tree->Items().AddChild(c, "Item " + std::to_string(j + 1) + " of a longer name");
    }
  }
  Tree->Items().TopLevel(0)->Expand(false);
  Tree->Items().TopLevel(3)->Expand(true);
  // Checks the second child of Documents and selects its third child.
  Tree->Items().TopLevel(0)->Item(1)->SetChecked(true);
  Tree->SetSelected(Tree->Items().TopLevel(0)->Item(2));
  Tree->SetVScrollBar(TreeVBar);
  Tree->SetHScrollBar(TreeHBar);

  // ---- a report of files ----
  TPanel* listBox = ViewBox(this, 274, 48, 530, 360, ListVBar, ListHBar);
  List = Place<TvxSkinCustomListView>(listBox, this, alClient);
  List->SetBorderVisible(false);
  List->SetViewStyle(vsReport);
  List->SetMultiSelect(true);
  List->SetCheckBoxes(true);
  List->SetGridLines(true);
  List->SetRowSelect(true);
  List->SetDrawSkin(true);
  List->AddColumn("Name", 170);
  List->AddColumn("Size", 80, taRightJustify);
  List->AddColumn("Kind", 110);
  List->AddColumn("Modified", 130);
  const char* kinds[] = {"Document", "Picture", "Sound", "Archive", "Spreadsheet"};
  const char* exts[] = {"txt", "png", "ogg", "zip", "csv"};
  List->BeginUpdate();
  for (int i = 0; i < 200; ++i) {
    // Because 37 and 200 share no factor, (i * 37) % 200 + 1 visits every number from 1 to 200
    // once, so the names are unique but out of order. For example, i = 1 gives file38.png.
    const int n = List->AddItem("file" + std::to_string((i * 37) % 200 + 1) + "." + exts[i % 5]);
    // Sizes fall between 12 and 90011 KB, so i = 1 gives "7931 KB".
    List->SetSubItem(n, 0, std::to_string((i * 7919) % 90000 + 12) + " KB");
    List->SetSubItem(n, 1, kinds[i % 5]);
    // The month runs from 1 to 12 and the day from 1 to 28, both without zero padding.
    List->SetSubItem(n, 2, "2026-" + std::to_string(i % 12 + 1) + "-" + std::to_string(i % 28 + 1));
    // Every seventh row is checked: rows 0, 7 and so on up to 196, which makes 29 rows.
    if (i % 7 == 0) List->SetChecked(n, true);
  }
  List->EndUpdate();
  List->SetItemIndex(3);
  List->OnColumnClick = [this](TObject*, int column) {
    // A second click on the same column flips the order, while a new column starts ascending.
    // Since sortColumn_ starts at -1, the first click always sorts ascending.
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    List->SortByColumn(column, ascending_);
  };
  List->SetVScrollBar(ListVBar);
  List->SetHScrollBar(ListHBar);

  Status = new TvxSkinStdLabel(this);
  Status->SetParent(this);
  Status->SetBounds(12, 420, 790, 17);
  auto report = [this] {
    std::string s = Tree->Selected() ? "Folder: " + Tree->Selected()->Text() : std::string("Folder: none");
    s += "   Files selected: " + std::to_string(List->SelCount());
    // An ItemIndex of -1 means no row is focused, and then the focused part is left out.
    if (List->ItemIndex() >= 0) s += "   Focused: " + List->Caption(List->ItemIndex());
    Status->SetCaption(s);
  };
  Tree->OnChange = [report](TObject*, TTreeNode*) { report(); };
  List->OnSelectItem = [report](TObject*, int) { report(); };
  // The selection was set before the handlers were assigned, so the status text is filled once
  // here.
  report();
  SelectSkin(0);
}

void TViewsForm::SelectSkin(int i) {
  const auto skins = BuiltinSkins();
  // An out-of-range i leaves the current skin and skinIndex_ as they are.
  if (i < 0 || i >= int(skins.size())) return;
  Velmora = SkinForm(*this, BuiltinSkin(skins[size_t(i)].Name));
  skinIndex_ = i;
  if (!SkinButtons[i]->Down()) SkinButtons[i]->SetDown(true);
}

}  // namespace vx::gallery
