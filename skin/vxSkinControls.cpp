/*
 * Maps a [SKINCONTROLS] type keyword to a new control definition of the matching class, and lists
 * the keywords. Both functions walk one fixed table of keyword and factory pairs, so the order of
 * the list is the order of the lookup. Each factory is one instantiation of a template that builds
 * its class from the section name.
 */
#include "skin/vxSkinControls.h"

namespace vx {

namespace {

// One instantiation per class gives a plain function pointer with a single signature that the
// table can hold; T must be constructible from the section name.
template <class T>
std::unique_ptr<TvxDataSkinControl> MakeControl(const std::string& name) {
  return std::make_unique<T>(name);
}

struct ControlType {
  const char* keyword;
  // A plain pointer rather than a std::function, so the table needs no construction at run time.
  std::unique_ptr<TvxDataSkinControl> (*make)(const std::string& name);
};
// Tried in this order; the first exact match wins.
const ControlType kControlTypes[] = {
    {"panel", &MakeControl<TvxDataSkinPanelControl>},
    {"expanel", &MakeControl<TvxDataSkinExPanelControl>},
    {"menubutton", &MakeControl<TvxDataSkinMenuButtonControl>},
    {"button", &MakeControl<TvxDataSkinButtonControl>},
    {"checkradio", &MakeControl<TvxDataSkinCheckRadioControl>},
    {"gauge", &MakeControl<TvxDataSkinGaugeControl>},
    {"splitter", &MakeControl<TvxDataSkinSplitterControl>},
    {"trackbar", &MakeControl<TvxDataSkinTrackBarControl>},
    {"label", &MakeControl<TvxDataSkinLabelControl>},
    {"stdlabel", &MakeControl<TvxDataSkinStdLabelControl>},
    {"updown", &MakeControl<TvxDataSkinUpDownControl>},
    {"grid", &MakeControl<TvxDataSkinGridControl>},
    {"tab", &MakeControl<TvxDataSkinTabControl>},
    {"mainmenubar", &MakeControl<TvxDataSkinMainMenuBar>},
    {"controlbar", &MakeControl<TvxDataSkinControlBar>},
    {"appmenu", &MakeControl<TvxDataSkinAppMenu>},
    {"memo", &MakeControl<TvxDataSkinMemoControl>},
    {"edit", &MakeControl<TvxDataSkinEditControl>},
    {"checklistbox", &MakeControl<TvxDataSkinCheckListBox>},
    {"listbox", &MakeControl<TvxDataSkinListBox>},
    {"combobox", &MakeControl<TvxDataSkinComboBox>},
    {"scrollbar", &MakeControl<TvxDataSkinScrollBarControl>},
    {"spinedit", &MakeControl<TvxDataSkinSpinEditControl>},
    {"scrollbox", &MakeControl<TvxDataSkinScrollBoxControl>},
    {"treeview", &MakeControl<TvxDataSkinTreeView>},
    {"bevel", &MakeControl<TvxDataSkinBevel>},
    {"slider", &MakeControl<TvxDataSkinSlider>},
    {"listview", &MakeControl<TvxDataSkinListView>},
    {"richedit", &MakeControl<TvxDataSkinRichEdit>},
};

}  // namespace

std::unique_ptr<TvxDataSkinControl> CreateSkinControlDefinition(const std::string& type,
                                                                const std::string& name) {
  // Linear scan comparing std::string with a C string, which is case-sensitive: "Button" matches
  // no entry, and the first entry that matches decides the class.
  for (const ControlType& t : kControlTypes)
    if (type == t.keyword) return t.make(name);
  // An unknown keyword creates nothing; the caller decides what to do with the section.
  return nullptr;
}

std::vector<std::string> SkinControlTypeKeywords() {
  std::vector<std::string> words;
  // Copies every keyword in table order, so a caller sees them in the order
  // CreateSkinControlDefinition tries them.
  for (const ControlType& t : kControlTypes) words.emplace_back(t.keyword);
  return words;
}

}  // namespace vx
