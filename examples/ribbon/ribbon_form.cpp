/*
 * Builds a ribbon window with three pages (Home, Insert and View), a file menu with two pages and,
 * once a skin is applied, quick access buttons. Every button, menu item and list entry reports
 * itself through Report, which writes to the Status label. The constructor makes the shared 16 x
 * 16 image list first, and BuildAppMenu reuses it. SelectSkin skins the form and hooks the ribbon
 * to the new Velmora. It adds the quick buttons only the first time, and the View page's skin
 * buttons call it with their index 0 to 2.
 */
#include "ribbon_form.h"

#include <string>

#include <vxskin/controls/skin_button.h>
#include <vxskin/controls/skin_label.h>
#include <vxskin/controls/skin_speedbutton.h>
#include <vxskin/controls/skin_textlabel.h>
#include <vxskin/controls/skin_toolbar.h>
#include <vxskin/form/skin_form.h>
#include <vxskin/form/velmora.h>
#include <vxskin/menus/popup_menu.h>
#include <vxskin/platform/framework/imglist.h>
#include <vxskin/platform/framework/menus.h>
#include <vxskin/ribbon/app_menu.h>
#include <vxskin/ribbon/app_menu_listbox.h>
#include <vxskin/ribbon/ribbon.h>
#include <vxskin/ribbon/ribbon_group.h>
#include <vxskin/ribbon/ribbon_page.h>
#include <vxskin/skins/builtin_skins.h>

namespace vx::ribbon_example {

namespace {
// Creates a T owned by owner and placed in parent at the given bounds; the groups, buttons and
// labels below all go through it.
template <class T>
T* Place(TComponent* owner, TWinControl* parent, int x, int y, int w, int h) {
  auto* c = new T(owner);
  c->SetParent(parent);
  c->SetBounds(x, y, w, h);
  return c;
}

// 16 x 16 pictures: coloured discs and squares, a question mark's disc.
TCustomImageList* MakeImages(TComponent* owner) {
  // Each picture is filled with magenta first and then added with magenta as the mask colour, so
  // only the shape stays visible.
  auto* images = new TCustomImageList(owner, 16, 16);
  const TColor shades[6] = {RGB(70, 120, 200), RGB(200, 80, 60), RGB(60, 160, 80),
                            RGB(220, 170, 40), RGB(140, 80, 170), RGB(60, 150, 170)};
  for (int i = 0; i < 6; ++i) {
    TBitmap b;
    b.SetSize(16, 16);
    TCanvas& c = b.Canvas();
    c.Brush().SetColor(RGB(255, 0, 255));
    c.FillRect({0, 0, 16, 16});
    c.Brush().SetColor(shades[i]);
    c.Pen().SetColor(shades[i]);
    // Even indices 0, 2 and 4 get a disc, odd ones 1, 3 and 5 a square, each in its own shade.
    if (i % 2 == 0) c.Ellipse(2, 2, 14, 14);
    else c.FillRect({3, 3, 13, 13});
    images->AddMasked(b, RGB(255, 0, 255));
  }
  return images;
}
// The quick buttons' 16 x 16 pictures, drawn pixel by pixel: a disk, an undo
// arrow and the customize mark. '.' is transparent.
TCustomImageList* MakeQuickImages(TComponent* owner) {
  // Each table has 16 rows of 16 characters, one per pixel, and the add lambda maps each letter to
  // a colour.
  static const char* const kSave[16] = {
      "................", ".DDDDDDDDDDDDDD.", ".DbWWWWWWWWWWbD.", ".DbWllllllllWbD.",
      ".DbWWWWWWWWWWbD.", ".DbWllllllllWbD.", ".DbWWWWWWWWWWbD.", ".DbbbbbbbbbbbbD.",
      ".DbbbbbbbbbbbbD.", ".DbbGGGGGGGGbbD.", ".DbbGGDDGGGGbbD.", ".DbbGGDDGGGGbbD.",
      ".DbbGGDDGGGGbbD.", ".DbbGGGGGGGGbbD.", "..DDDDDDDDDDDDD.", "................"};
  static const char* const kUndo[16] = {
      "................", "................", "....o...........", "...oAo..........",
      "..oAAooooooo....", ".oAAAAAAAAAAAo..", "..oAAooooooAAAo.", "...oAo.....oAAo.",
      "....o.......oAAo", "............oAAo", "...........oAAo.", "..........oAAo..",
      "........ooAAo...", "........oooo....", "................", "................"};
  // A light rim keeps the mark readable on dark captions too.
  static const char* const kCustomize[16] = {
      "................", "................", "................", "...wwwwwwwww....",
      "...wKKKKKKKw....", "...wwwwwwwww....", "...wKKKKKKKw....", "....wKKKKKw.....",
      ".....wKKKw......", "......wKw.......", ".......w........", "................",
      "................", "................", "................", "................"};
  auto* images = new TCustomImageList(owner, 16, 16);
  const TColor key = RGB(255, 0, 255);
  auto add = [&](const char* const rows[16]) {
    TBitmap b;
    b.SetSize(16, 16);
    TCanvas& c = b.Canvas();
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        TColor col = key;
        // Any character not listed, '.' among them, keeps the key colour and so becomes
        // transparent through AddMasked.
        switch (rows[y][x]) {
          case 'D': col = RGB(33, 62, 112); break;
          case 'b': col = RGB(70, 118, 190); break;
          case 'W': col = RGB(250, 251, 253); break;
          case 'l': col = RGB(170, 186, 210); break;
          case 'G': col = RGB(206, 212, 220); break;
          case 'A': col = RGB(38, 132, 214); break;
          case 'o': col = RGB(22, 78, 140); break;
          case 'K': col = RGB(60, 60, 64); break;
          case 'w': col = RGB(236, 239, 243); break;
          default: break;
        }
        c.SetPixel(x, y, col);
      }
    images->AddMasked(b, key);
  };
  // The order fixes the indices AddQuickButtons uses: 0 for kSave, 1 for kUndo, 2 for kCustomize.
  add(kSave);
  add(kUndo);
  add(kCustomize);
  return images;
}
}  // namespace

TRibbonForm::TRibbonForm(TComponent* owner) : TForm(owner) {
  SetCaption("Ribbon");
  SetBounds(20, 20, 900, 520);
  SetPosition(poDesigned);
  Font().SetName("Tahoma");
  Font().SetHeight(-11);
  // The image list comes first because the toolbar, the tab row buttons and the file menu all
  // point at it.
  Images = MakeImages(this);

  Ribbon = new TvxRibbon(this);
  Ribbon->SetParent(this);
  Ribbon->SetAppButtonCaption("File");
  auto addPage = [this](const char* caption) {
    auto* page = new TvxRibbonPage(this);
    page->SetCaption(caption);
    Ribbon->Tabs().Add()->SetPage(page);
    return page;
  };
  Home = addPage("Home");
  Insert = addPage("Insert");
  View = addPage("View");

  // Every ribbon button is drawn as a tool button, stays out of the tab order and reports its own
  // caption; each caller passes a string literal, which the handler captures as a pointer.
  auto addButton = [this](TWinControl* parent, const char* caption, int x, int y, int w, int h) {
    auto* b = Place<TvxSkinButton>(this, parent, x, y, w, h);
    b->SetCaption(caption);
    b->SetSkinDataName("toolbutton");
    b->SetTabStop(false);
    b->OnClick = [this, caption](TObject*) { Report(caption); };
    return b;
  };

  // ---- Home: three groups and a divider ----
  Clipboard = Place<TvxRibbonGroup>(this, Home, 2, 2, 150, 82);
  Clipboard->SetCaption("Clipboard");
  Clipboard->SetShowDialogButton(true);
  Clipboard->OnDialogButtonClick = [this](TObject*) { Report("Clipboard options"); };
  // The large Paste button replaces the tool button skin name that addButton set.
  addButton(Clipboard, "Paste", 4, 4, 60, 56)->SetSkinDataName("bigtoolbutton");
  addButton(Clipboard, "Cut", 70, 4, 70, 22);
  addButton(Clipboard, "Copy", 70, 32, 70, 22);
  auto* font = Place<TvxRibbonGroup>(this, Home, 156, 2, 180, 82);
  font->SetCaption("Font");
  const char* styles[] = {"Bold", "Italic", "Underline"};
  // Bold, Italic and Underline sit 58 pixels apart, at x = 4, 62 and 120.
  for (int i = 0; i < 3; ++i) addButton(font, styles[i], 4 + 58 * i, 4, 54, 22);
  addButton(font, "Grow", 4, 32, 54, 22);
  addButton(font, "Shrink", 62, 32, 54, 22);
  Divider = Place<TvxRibbonDivider>(this, Home, 338, 4, 8, 78);
  auto* paragraph = Place<TvxRibbonGroup>(this, Home, 348, 2, 130, 82);
  paragraph->SetCaption("Paragraph");
  addButton(paragraph, "Left", 4, 4, 56, 22);
  addButton(paragraph, "Centre", 64, 4, 56, 22);
  addButton(paragraph, "Right", 4, 32, 56, 22);
  addButton(paragraph, "Justify", 64, 32, 56, 22);

  // ---- Insert: more than fits (the page scrolls) ----
  int x = 2;
  // Left edges on Insert, traced: Pages at 2, Tables at 136, the toolbar at 270; after x += 424,
  // Links at 694, Text at 828 and Symbols at 962, ending at 1092, wider than the 900 pixel form.
  for (const char* caption : {"Pages", "Tables"}) {
    auto* g = Place<TvxRibbonGroup>(this, Insert, x, 2, 130, 82);
    g->SetCaption(caption);
    addButton(g, caption, 4, 4, 118, 22);
    addButton(g, "More...", 4, 32, 118, 22);
    x += 134;
  }
  // A width of 420 holds exactly 14 speed buttons of 30 pixels each.
  auto* tools = Place<TvxSkinToolBar>(this, Insert, x, 4, 420, 30);
  tools->SetImages(Images);
  tools->SetFlat(true);
  const char* tips[] = {"Picture", "Chart", "Shape", "Symbol", "Link", "Note", "Header", "Footer",
                        "Date",    "Field", "Frame", "Box",    "Line", "Text"};
  for (int i = 0; i < 14; ++i) {
    auto* b = Place<TvxSkinSpeedButton>(this, tools, i * 30, 0, 30, 28);
    // There are only six images, so the pictures repeat: button 6, Header, uses image 0 again.
    b->SetImageIndex(i % 6);
    b->SetHint(tips[i]);
    b->SetShowCaption(false);
    b->OnClick = [this, t = tips[i]](TObject*) { Report(t); };
  }
  // Skips the toolbar's 420 pixels plus a 4 pixel gap before the last three groups.
  x += 424;
  for (const char* caption : {"Links", "Text", "Symbols"}) {
    auto* g = Place<TvxRibbonGroup>(this, Insert, x, 2, 130, 82);
    g->SetCaption(caption);
    addButton(g, caption, 4, 4, 118, 22);
    addButton(g, "Options", 4, 32, 118, 22);
    x += 134;
  }

  // ---- View: the skin choice ----
  auto* skins = Place<TvxRibbonGroup>(this, View, 2, 2, 250, 82);
  skins->SetCaption("Skin");
  const char* names[3] = {"Silver", "Blue", "Black"};
  for (int i = 0; i < 3; ++i) {
    TvxSkinButton* b = addButton(skins, names[i], 4 + 80 * i, 16, 76, 26);
    // The three skin buttons share group index 1, and SelectSkin presses the one for the skin it
    // applied.
    b->SetGroupIndex(1);
    // Replaces the Report handler that addButton installed, so these buttons switch skins instead.
    b->OnClick = [this, i](TObject*) { SelectSkin(i); };
    SkinButtons[i] = b;
  }
  auto* dashes = Place<TvxRibbonDivider>(this, View, 256, 4, 8, 78);
  dashes->SetDividerType(vxdtVerticalDashLine);

  // ---- the right end of the tab row ----
  Ribbon->SetButtonsImageList(Images);
  Ribbon->SetButtonsShowHint(true);
  const struct {
    int image;
    const char* hint;
  } ends[] = {{4, "Options"}, {0, "Help"}};
  // Added in the order Options, then Help, so Buttons()[0] below is the Options button; images 4
  // and 0 come from Images.
  for (const auto& e : ends) {
    TvxRibbonButtonItem* b = Ribbon->Buttons().Add();
    b->SetImageIndex(e.image);
    b->Hint = e.hint;
    b->OnClick = [this, h = e.hint](TObject*) { Report(h); };
  }
  // The Options button opens a menu below itself.
  OptionsMenu = new TvxSkinPopupMenu(this);
  for (const char* c : {"&Preferences...", "&Customize ribbon...", "-", "&About"}) {
    auto* it = new TMenuItem(this);
    it->SetCaption(c);
    it->OnClick = [this, c](TObject*) { Report(std::string("Options: ") + c); };
    OptionsMenu->Items()->Add(it);
  }
  // Attaches OptionsMenu by position, so reordering ends would move the menu to the Help button.
  Ribbon->Buttons()[0].SetSkinPopupMenu(OptionsMenu);

  // Runs after Images and Ribbon exist, because the file menu uses both.
  BuildAppMenu();

  // Report writes here; the handlers above run only on clicks, after this label exists.
  Status = Place<TvxSkinLabel>(this, this, 12, 140, 400, 21);
  Status->SetCaption("Ready");
  // Opens on Home, the first page added.
  Ribbon->SetTabIndex(0);
}

void TRibbonForm::BuildAppMenu() {
  AppMenu = new TvxAppMenu(this);
  AppMenu->SetParent(this);
  AppMenu->SetItemWidth(150);
  AppMenu->SetItemImageList(Images);
  Ribbon->SetAppMenu(AppMenu);
  // command adds a clickable item; page adds an item that carries a page instead, and returns that
  // page for filling in.
  auto command = [this](const char* caption, int image) {
    TvxAppMenuItem* item = AppMenu->Items().Add();
    item->SetCaption(caption);
    item->SetImageIndex(image);
    item->OnClick = [this, caption](TObject*) { Report(std::string("File menu: ") + caption); };
    return item;
  };
  auto page = [this](const char* caption) {
    auto* p = new TvxAppMenuPage(this);
    TvxAppMenuItem* item = AppMenu->Items().Add();
    item->SetCaption(caption);
    item->SetPage(p);
    return p;
  };
  // Items come in this order: New, Open..., Save, Recent, Print, Close, Exit. Images 0, 1, 2, 3
  // and 5 index into Images, and the two page items get none.
  command("New", 0);
  command("Open...", 1);
  command("Save", 2);
  RecentPage = page("Recent");
  PrintPage = page("Print");
  // Close is shown disabled; its click handler is still attached.
  command("Close", 3)->SetEnabled(false);
  command("Exit", 5);

  // ---- Recent: a list of documents in two groups ----
  RecentList = new TvxAppMenuPageListBox(this);
  RecentList->SetParent(RecentPage);
  RecentList->SetAlign(alClient);
  RecentList->SetAppMenu(AppMenu);
  RecentList->SetImages(Images);
  RecentList->SetItemHeight(40);
  RecentList->SetShowLines(true);
  // recent adds an entry with a title and a caption line; header adds a caption-only entry marked
  // as a heading, with no image.
  auto recent = [this](const char* title, const char* caption, int image, bool enabled) {
    TvxAppMenuPageItem* item = RecentList->Items().Add();
    item->SetTitle(title);
    item->SetCaption(caption);
    item->SetImageIndex(image);
    item->SetEnabled(enabled);
    return item;
  };
  auto header = [this](const char* caption) {
    TvxAppMenuPageItem* item = RecentList->Items().Add();
    item->SetCaption(caption);
    item->SetHeader(true);
  };
  header("Today");
  recent("Report.doc", "Quarterly figures, second draft", 0, true);
  recent("Letter.doc", "To the print shop", 2, true);
  // Archive.doc is added disabled.
  recent("Archive.doc", "On a drive that is not connected", 4, false);
  header("Earlier");
  const char* older[] = {"Budget.xls", "Minutes.doc", "Plan.doc", "Notes.txt", "Offer.doc", "Invoice.doc",
                         "Agenda.doc", "Summary.doc", "Slides.ppt", "Memo.doc", "Draft.doc", "List.xls",
                         "Schedule.xls", "Brief.doc", "Review.doc", "Contract.doc"};
  int n = 0;
  // The sixteen older documents cycle through the six images: Budget.xls gets 0, Minutes.doc 1,
  // and Contract.doc 15 % 6 = 3.
  for (const char* name : older) recent(name, "Documents", n++ % 6, true);
  RecentList->OnItemClick = [this](TObject*) {
    // An ItemIndex outside 0 to Count - 1 reports nothing, so Items is never indexed out of range.
    const int i = RecentList->ItemIndex();
    if (i >= 0 && i < RecentList->Items().Count()) Report("Recent: " + RecentList->Items()[i].Title());
  };
  RecentPage->SetFirstActiveControl(RecentList);

  // ---- Print: other controls ----
  auto* title = Place<TvxSkinLabel>(this, PrintPage, 16, 12, 320, 24);
  title->SetSkinDataName("appmenuheader");
  title->SetCaption("Print");
  auto* copies = Place<TvxSkinStdLabel>(this, PrintPage, 16, 46, 300, 18);
  copies->SetSkinDataName("appmenustdlabel");
  copies->SetCaption("Copies: 1, on the default printer");
  auto* print = Place<TvxSkinButton>(this, PrintPage, 16, 76, 100, 60);
  print->SetCaption("Print");
  print->SetSkinDataName("bigtoolbutton");
  print->OnClick = [this](TObject*) {
    // Both Print page buttons close the file menu first, then report.
    Ribbon->HideAppMenu(nullptr);
    Report("Print");
  };
  auto* preview = Place<TvxSkinButton>(this, PrintPage, 124, 76, 100, 60);
  preview->SetCaption("Preview");
  preview->SetSkinDataName("bigtoolbutton");
  preview->OnClick = [this](TObject*) {
    Ribbon->HideAppMenu(nullptr);
    Report("Preview");
  };
  PrintPage->SetDefaultWidth(360);
  PrintPage->SetFirstActiveControl(print);
  // Makes Recent the active page of the file menu.
  AppMenu->SetActivePage(RecentPage);
}

void TRibbonForm::AddQuickButtons() {
  // Save, Undo (nothing to undo yet: disabled) and the customize menu.
  QuickImages = MakeQuickImages(this);
  // The quick images are made here, not in the constructor, because they go on Velmora, which
  // exists only after SelectSkin.
  Velmora->SetQuickImageList(QuickImages);
  Velmora->SetQuickButtonsShowHint(true);
  TvxQuickButtonItems& items = Velmora->QuickButtons();
  // Image indices 0, 1 and 2 follow the order in which MakeQuickImages adds its tables.
  TvxQuickButtonItem* save = items.Add();
  save->SetImageIndex(0);
  save->SetHint("Save (Ctrl+S)");
  save->OnClick = [this](TvxSkinCaptionObject*) { Report("Save"); };
  TvxQuickButtonItem* undo = items.Add();
  undo->SetImageIndex(1);
  undo->SetHint("Undo");
  undo->SetEnabled(false);
  QuickMenu = new TvxSkinPopupMenu(this);
  for (const char* c : {"&Save", "&Undo", "-", "Show &below the ribbon"}) {
    auto* it = new TMenuItem(this);
    it->SetCaption(c);
    std::string text = c;
    // Removes the hotkey marks, so "Show &below the ribbon" reports "Quick access: Show below the
    // ribbon".
    std::erase(text, '&');
    it->OnClick = [this, text](TObject*) { Report("Quick access: " + text); };
    QuickMenu->Items()->Add(it);
  }
  // The customize button is added after QuickMenu is filled, and it gets that popup instead of a
  // click handler.
  TvxQuickButtonItem* customize = items.Add();
  customize->SetImageIndex(2);
  customize->SetHint("Customize quick access");
  customize->SetPopupMenu(QuickMenu);
}

// Each report replaces the label's text; for example, clicking Paste shows "Clicked: Paste".
void TRibbonForm::Report(const std::string& what) { Status->SetCaption("Clicked: " + what); }

void TRibbonForm::SelectSkin(int i) {
  const auto skins = BuiltinSkins();
  // Out-of-range indices return with nothing changed, leaving the form without a skin and without
  // quick buttons if no skin was applied before.
  if (i < 0 || i >= int(skins.size())) return;
  // SkinForm's result replaces Velmora, and the ribbon and its hint are hooked to that result each
  // time.
  Velmora = SkinForm(*this, BuiltinSkin(skins[size_t(i)].Name));
  Velmora->SetSkinRibbon(Ribbon);
  Ribbon->SetSkinHint(Velmora->SkinHint());
  // Adds the three quick buttons only when the Velmora just returned has none, so a later
  // SelectSkin does not add them twice.
  if (Velmora->QuickButtons().Count() == 0) AddQuickButtons();
  skinIndex_ = i;
  // Presses the View page's button for i, so a skin chosen with --skin also shows as selected
  // there.
  if (!SkinButtons[i]->Down()) SkinButtons[i]->SetDown(true);
}

}  // namespace vx::ribbon_example
