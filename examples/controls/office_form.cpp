/*
 * Builds a separate window that shows the office controls in one of the built-in skins. The
 * constructor first creates three skin buttons and a list of 32 x 32 tile pictures. The gallery,
 * grid view, office list box and combo box all draw from that picture list, and the constructor
 * fills each of them with items. Each control's selection event passes a short text to Report,
 * which writes it into the Status label. The constructor ends with SelectSkin(0), which needs
 * SkinButtons already filled because it presses SkinButtons[0].
 */
#include "office_form.h"

#include <string>

#include <vxskin/controls/skin_button.h>
#include <vxskin/controls/skin_textlabel.h>
#include <vxskin/form/skin_form.h>
#include <vxskin/form/velmora.h>
#include <vxskin/office/office_combobox.h>
#include <vxskin/office/office_gallery.h>
#include <vxskin/office/office_gridview.h>
#include <vxskin/office/office_listbox.h>
#include <vxskin/platform/framework/imglist.h>
#include <vxskin/skins/builtin_skins.h>

namespace vx::gallery {

namespace {
// Creates a T with the form as both owner and parent, then places it at the given bounds. The
// returned pointer lets the caller keep configuring the control.
template <class T>
T* Place(TForm* form, int x, int y, int w, int h) {
  auto* c = new T(form);
  c->SetParent(form);
  c->SetBounds(x, y, w, h);
  return c;
}

// 32 x 32 pictures: rounded tiles in eight shades, each with a lighter mark.
TCustomImageList* MakePictures(TComponent* owner) {
  // The list's pictures are 32 x 32, the size every tile below is drawn at.
  auto* images = new TCustomImageList(owner, 32, 32);
  const TColor shades[8] = {RGB(70, 120, 200), RGB(200, 80, 60),  RGB(60, 160, 80),  RGB(220, 170, 40),
                            RGB(140, 80, 170), RGB(60, 150, 170), RGB(120, 120, 130), RGB(210, 110, 160)};
  for (int i = 0; i < 8; ++i) {
    TBitmap b;
    b.SetSize(32, 32);
    TCanvas& c = b.Canvas();
    // Magenta is the mask colour passed to AddMasked below, so this background fill becomes
    // transparent.
    c.Brush().SetColor(RGB(255, 0, 255));
    c.FillRect({0, 0, 32, 32});
    c.Brush().SetColor(shades[i]);
    c.Pen().SetColor(shades[i]);
    // These two overlapping rectangles together cover the square from 2 to 30 except for its four
    // corner pixels, which stay magenta and so drop out as transparent. That gives the tile its
    // rounded look.
    c.FillRect({3, 2, 29, 30});
    c.FillRect({2, 3, 30, 29});
    c.Brush().SetColor(RGB(255, 255, 255));
    c.Pen().SetColor(RGB(255, 255, 255));
    // Even pictures get a white circle and odd ones a white horizontal bar, so picture 3 shows a
    // bar.
    if (i % 2 == 0) c.Ellipse(10, 10, 22, 22);
    else c.FillRect({9, 14, 23, 18});
    images->AddMasked(b, RGB(255, 0, 255));
  }
  return images;
}
}  // namespace

TOfficeForm::TOfficeForm(TComponent* owner) : TForm(owner) {
  SetCaption("Office controls");
  SetBounds(60, 60, 760, 520);
  SetPosition(poDesigned);
  Font().SetName("Tahoma");
  Font().SetHeight(-11);
  Pictures = MakePictures(this);

  const char* names[3] = {"Silver", "Blue", "Black"};
  for (int i = 0; i < 3; ++i) {
    // All three buttons share group index 1, and each one's click selects skin i.
    TvxSkinButton* b = Place<TvxSkinButton>(this, 12 + 80 * i, 10, 75, 25);
    b->SetCaption(names[i]);
    b->SetGroupIndex(1);
    b->OnClick = [this, i](TObject*) { SelectSkin(i); };
    SkinButtons[i] = b;
  }

  // ---- a gallery of styles: three rows, the rest in its drop-down view ----
  auto* galleryLabel = Place<TvxSkinStdLabel>(this, 12, 48, 200, 17);
  galleryLabel->SetCaption("Styles (gallery):");
  Gallery = Place<TvxSkinOfficeGallery>(this, 12, 68, 300, 104);
  Gallery->SetImages(Pictures);
  Gallery->SetItemWidth(48);
  Gallery->SetItemHeight(48);
  // The 24 items cycle through the 8 pictures, so item 9 shows picture 0 again.
  for (int i = 0; i < 24; ++i) {
    auto* item = Gallery->Items().Add();
    item->SetImageIndex(i % 8);
    item->SetCaption("Style " + std::to_string(i + 1));
  }
  // ItemIndex is zero-based, so adding 1 makes the first item report "style 1", matching its
  // caption.
  Gallery->OnItemClick = [this](TObject*) { Report("style " + std::to_string(Gallery->ItemIndex() + 1)); };

  // ---- a grid of pictures in two groups ----
  auto* gridLabel = Place<TvxSkinStdLabel>(this, 12, 184, 200, 17);
  gridLabel->SetCaption("Templates (grid view):");
  Grid = Place<TvxSkinOfficeGridView>(this, 12, 204, 300, 250);
  Grid->SetImages(Pictures);
  Grid->SetItemWidth(70);
  Grid->SetItemHeight(62);
  Grid->SetItemLayout(blGlyphTop);
  auto gridHeader = [this](const char* caption) {
    auto* h = Grid->Items().Add();
    h->SetCaption(caption);
    h->SetHeader(true);
  };
  const char* blank[] = {"Blank", "Letter", "Report", "Memo", "Invoice", "Agenda"};
  const char* online[] = {"Calendar", "Budget", "Planner", "Resume", "Flyer"};
  gridHeader("Available");
  // n runs on across both groups so the pictures keep cycling. The six blank templates take
  // pictures 0 to 5, Calendar takes 6, Budget 7 and Planner 0.
  int n = 0;
  for (const char* c : blank) {
    auto* it = Grid->Items().Add();
    it->SetCaption(c);
    it->SetImageIndex(n++ % 8);
  }
  gridHeader("Online");
  for (const char* c : online) {
    auto* it = Grid->Items().Add();
    it->SetCaption(c);
    it->SetImageIndex(n++ % 8);
    // n has already been incremented, so it equals 9 on the third online item, Planner, which is
    // the one disabled.
    if (n == 9) it->SetEnabled(false);
  }
  Grid->OnItemClick = [this](TObject*) {
    const int i = Grid->ItemIndex();
    // Guards against a negative or too-large index before reading the caption.
    if (i >= 0 && i < Grid->Items().Count()) Report("template " + Grid->Items()[i].Caption());
  };

  // ---- an office list box with titles, pictures, headers and check boxes ----
  auto* listLabel = Place<TvxSkinStdLabel>(this, 330, 48, 200, 17);
  listLabel->SetCaption("Add-ins (office list box):");
  List = Place<TvxSkinOfficeListBox>(this, 330, 68, 400, 250);
  List->SetImages(Pictures);
  List->SetItemHeight(54);
  List->SetShowCheckBoxes(true);
  List->SetShowLines(true);
  auto listHeader = [this](const char* caption) {
    auto* h = List->Items().Add();
    h->SetCaption(caption);
    h->SetHeader(true);
  };
  // Returns the new item so a caller can change it further, as the Statistics line does by
  // disabling it.
  auto listItem = [this](const char* title, const char* caption, int image, bool checked) {
    auto* it = List->Items().Add();
    it->SetTitle(title);
    it->SetCaption(caption);
    it->SetImageIndex(image);
    it->SetChecked(checked);
    return it;
  };
  listHeader("Active");
  listItem("Spelling", "Checks the words as you type", 2, true);
  listItem("Templates", "Offers the templates of the grid", 0, true);
  listHeader("Inactive");
  listItem("Translator", "Translates the selected text", 4, false);
  listItem("Statistics", "Counts words, lines and pages", 6, false)->SetEnabled(false);
  listItem("Charts", "Draws charts from tables", 1, false);
  listItem("Equations", "Writes formulas", 3, false);
  List->OnItemClick = [this](TObject*) {
    const int i = List->ItemIndex();
    if (i >= 0 && i < List->Items().Count()) Report("add-in " + List->Items()[i].Title());
  };

  // ---- an office combo box ----
  auto* comboLabel = Place<TvxSkinStdLabel>(this, 330, 334, 200, 17);
  comboLabel->SetCaption("Paper (office combo box):");
  Combo = Place<TvxSkinOfficeComboBox>(this, 330, 354, 260, 56);
  Combo->SetImages(Pictures);
  Combo->SetListBoxItemHeight(54);
  const char* papers[][2] = {{"Letter", "8.5 x 11 in"}, {"Legal", "8.5 x 14 in"}, {"A4", "210 x 297 mm"},
                             {"A5", "148 x 210 mm"},    {"B5", "176 x 250 mm"},   {"Envelope", "110 x 220 mm"},
                             {"Index card", "3 x 5 in"}, {"Photo", "4 x 6 in"}};
  // Resets n so the papers' pictures start again at 0.
  n = 0;
  for (const auto& p : papers) {
    auto* it = Combo->Items().Add();
    it->SetTitle(p[0]);
    it->SetCaption(p[1]);
    it->SetImageIndex(n++ % 8);
  }
  // Selects A4. The OnChange handler is assigned only after this call, so this selection cannot
  // reach Report through it.
  Combo->SetItemIndex(2);
  Combo->OnChange = [this](TObject*) {
    const int i = Combo->ItemIndex();
    if (i >= 0 && i < Combo->Items().Count()) Report("paper " + Combo->Items()[i].Title());
  };

  // Report writes into this label, so the item handlers above rely on it existing by the time they
  // run.
  Status = Place<TvxSkinStdLabel>(this, 330, 430, 400, 17);
  Status->SetCaption("Nothing chosen yet");
  SelectSkin(0);
}

void TOfficeForm::Report(const std::string& what) { Status->SetCaption("Chosen: " + what); }

void TOfficeForm::SelectSkin(int i) {
  const auto skins = BuiltinSkins();
  // An out-of-range i returns without touching Velmora or skinIndex_.
  if (i < 0 || i >= int(skins.size())) return;
  Velmora = SkinForm(*this, BuiltinSkin(skins[size_t(i)].Name));
  skinIndex_ = i;
  // When a skin button's own click led here, that button is already down, so it is pressed only
  // when it is not.
  if (!SkinButtons[i]->Down()) SkinButtons[i]->SetDown(true);
}

}  // namespace vx::gallery
