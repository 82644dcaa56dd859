/*
 * Builds the skin key reference by running the real readers against a TKeyRecorder, so nothing is
 * listed by hand. For each type keyword a definition is created under a probe section and its
 * LoadFromFile records the key tables it would walk. The skin content's own reading steps are run
 * the same way for the fixed sections. Recorded tables become groups per class, or sections merged
 * by name. The keyword lists for the enum-like kinds come from the value writers.
 */
#include "skin/vxSkinKeyInfo.h"

#include "skin/vxSkinContent.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinKeys.h"
#include "skin/vxSkinObjects.h"
#include "skin/vxSkinValues.h"

namespace vx {

namespace {

// The section name the definitions are made with while their tables are recorded.
constexpr const char* kProbeSection = "probe";

// The table's section is not kept, only its class name and keys, in the recorder's order.
std::vector<TvxSkinKeyGroup> Groups(const skinkeys::TKeyRecorder& recorder) {
  std::vector<TvxSkinKeyGroup> groups;
  for (const auto& t : recorder.Tables) groups.push_back({t.ClassName, t.Keys});
  return groups;
}

// Each keyword gets a fresh definition and a fresh recorder, so a type's groups hold only the
// tables that its own LoadFromFile walked.
template <class Make>
std::vector<TvxSkinTypeInfo> Types(const std::vector<std::string>& keywords, Make make) {
  std::vector<TvxSkinTypeInfo> types;
  for (const std::string& keyword : keywords) {
    auto def = make(keyword);
    skinkeys::TKeyRecorder recorder;
    def->LoadFromFile(recorder);
    types.push_back({keyword, def->ClassName(), Groups(recorder)});
    // ClassName() is qualified; keep the short form the groups use.
    const size_t colon = types.back().ClassName.rfind("::");
    // For example "vx::TvxDataSkinButton" becomes "TvxDataSkinButton"; a name without "::" stays
    // as it is.
    if (colon != std::string::npos) types.back().ClassName.erase(0, colon + 2);
  }
  return types;
}

}  // namespace

const char* SkinKeyKindName(TvxSkinKeyKind kind) {
  switch (kind) {
    case TvxSkinKeyKind::Integer: return "integer";
    case TvxSkinKeyKind::PictureIndex: return "picture index";
    case TvxSkinKeyKind::Colour: return "colour";
    case TvxSkinKeyKind::Boolean: return "boolean";
    case TvxSkinKeyKind::Point: return "point";
    case TvxSkinKeyKind::Rect: return "rectangle";
    case TvxSkinKeyKind::String: return "string";
    case TvxSkinKeyKind::FontStyle: return "font style";
    case TvxSkinKeyKind::Alignment: return "alignment";
    case TvxSkinKeyKind::StretchType: return "stretch type";
    case TvxSkinKeyKind::ImageEffect: return "image effect";
    case TvxSkinKeyKind::MorphKind: return "morph kind";
    case TvxSkinKeyKind::Command: return "command";
    case TvxSkinKeyKind::StringList: return "string list";
    case TvxSkinKeyKind::EntryList: return "entry list";
  }
  // Reached only for a value that matches no enumerator.
  return "?";
}

std::vector<std::string> SkinKeywords(TvxSkinKeyKind kind) {
  std::vector<std::string> words;
  switch (kind) {
    case TvxSkinKeyKind::FontStyle:
      // Each of the four single styles is written alone, so the list holds one word per style and
      // no combinations.
      for (int i = 0; i < 4; ++i) words.push_back(FontStylesToStr(TFontStyles{TFontStyle(i)}));
      break;
    case TvxSkinKeyKind::Alignment:
      for (TAlignment a : {taLeftJustify, taRightJustify, taCenter}) words.push_back(AlignmentToStr(a));
      break;
    case TvxSkinKeyKind::StretchType:
      for (int i = 0; i < 3; ++i) words.push_back(StretchTypeToStr(TvxStretchType(i)));
      break;
    case TvxSkinKeyKind::ImageEffect:
      for (int i = 0; i < 6; ++i) words.push_back(ImageEffectToStr(TvxImageEffect(i)));
      break;
    case TvxSkinKeyKind::MorphKind:
      for (int i = 0; i < 7; ++i) words.push_back(MorphKindToStr(TvxMorphKind(i)));
      break;
    case TvxSkinKeyKind::Command:
      words = skinkeys::CommandWords();
      break;
    // Kinds without keywords (integers, rectangles, lists and so on) return an empty list.
    default:
      break;
  }
  return words;
}

std::vector<TvxSkinTypeInfo> SkinObjectTypes() {
  // The probe section name only labels the recorded tables; an empty recorder holds no section to
  // read.
  return Types(SkinObjectTypeKeywords(),
               [](const std::string& keyword) { return CreateSkinObjectDefinition(keyword, kProbeSection); });
}

std::vector<TvxSkinTypeInfo> SkinControlTypes() {
  return Types(SkinControlTypeKeywords(),
               [](const std::string& keyword) { return CreateSkinControlDefinition(keyword, kProbeSection); });
}

std::vector<TvxSkinSectionInfo> SkinFixedSections() {
  // The loader's own reading steps, in its order, against the recorder.
  skinkeys::TKeyRecorder recorder;
  // A default-constructed content serves only as the reader; whatever it holds afterwards is
  // discarded.
  TvxSkinContent content;
  content.ReadNames(recorder);
  content.ReadFormInfo(recorder);
  content.ReadDefinitions(recorder);
  std::vector<TvxSkinSectionInfo> sections;
  for (const auto& t : recorder.Tables) {
    // Consecutive tables of one section are merged into a single entry; a section that appears
    // again after another section starts a second entry.
    if (sections.empty() || sections.back().Name != t.Section) sections.push_back({t.Section, {}});
    sections.back().Keys.insert(sections.back().Keys.end(), t.Keys.begin(), t.Keys.end());
  }
  return sections;
}

}  // namespace vx
