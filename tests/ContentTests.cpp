#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/content/Assets.h"
#include "engine/scene/Template.h"
#include "minigames/records/MinigameData.h"
#include "support/Driver.h"
#include "support/TestHost.h"
#include "ui/labels/UILocLabelBase.h"
#include "ui/localisation/LocManager.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(Content, EveryFileLoads) {
  const Testing::Driver driver;
  int loaded = 0;
  for (const CatalogueEntry* entry : Assets::GetCatalogue().Entries()) {
    // The host reads these, and checks them as it starts.
    if (entry->path.starts_with("title/"))
      continue;
    try {
      loaded += Assets::LoadAny(*entry) ? 1 : 0;
    } catch (const std::exception& exception) {
      ADD_FAILURE() << exception.what();
    }
  }
  EXPECT_GT(loaded, 0);
}

// The session finds a minigame by its id, so a record whose id is not its key is loaded and never played.
TEST(Content, EveryMinigameIsNamedLikeItsKeyAndHasItsSceneAndTexts) {
  const Testing::Driver driver;
  int minigames = 0;
  for (const CatalogueEntry* entry : Assets::GetCatalogue().Entries()) {
    if (!entry->key.starts_with("MG_") || !entry->path.ends_with(".json"))
      continue;
    const auto data = std::dynamic_pointer_cast<Kivo4::MinigameData>(Assets::LoadAny(*entry));
    if (!data)
      continue;
    ++minigames;
    EXPECT_EQ(data->id, entry->key) << entry->path;
    EXPECT_NE(Assets::GetCatalogue().Find("SCN_" + entry->key, ".json"), nullptr) << entry->path;
    for (const auto& text : {data->TitleLocID(), data->ActionLocID(), data->DescriptionLocID()})
      EXPECT_NE(text, "Missing"_loc) << entry->path;
  }
  EXPECT_EQ(minigames, 13);
}

// The store writes what a catalogue item's custom data names in the player's language; a text in place of a name stays
// in English.
TEST(Content, EveryWordThatTheStoreShowsOfACatalogueItemHasARow) {
  using namespace Nimbrel::Localisation;
  const Testing::Driver driver;
  int words = 0;
  for (const Kivo4::Host::Product& product : Testing::GameTitle().catalogue)
    for (const char* key : {"loc_id", "itemsIncludedText", "includedCharactersText", "includedEnergyText"})
      if (const std::string text = product.CustomText(key); !text.empty()) {
        ++words;
        EXPECT_TRUE(LocManager::FindRow(LocID(text)))
            << product.ItemId << ": " << key << " \"" << text << "\" has no row";
      }
  EXPECT_GT(words, 0);
}

// A land's bean is won by building the land, and its card names the land as the map does, in every language.
TEST(Content, EveryBeanWonByALandNamesThatLandAsTheMapDoes) {
  using namespace Nimbrel::Localisation;
  const Testing::Driver driver;
  int lands = 0;
  for (const auto& environment : Testing::GameTitle().world)
    for (const auto& area : environment->Areas)
      if (!area->RewardBeanName.empty()) {
        ++lands;
        const LocID name(area->AreaId), card("BeanUnlockDescription_" + area->RewardBeanName);
        for (const LocLanguages language : LocManager::AllLocLanguages()) {
          const std::string land = LocManager::GetTextViaLocHashID(name, language);
          const std::string says = LocManager::GetTextViaLocHashID(card, language);
          EXPECT_NE(says.find(land), std::string::npos) << says << " does not name " << land;
        }
      }
  EXPECT_GT(lands, 0);
}

/// Across the screen, from the left and right ends of the widest line that the label draws.
std::pair<float, float> DrawnSpan(const Text& text) {
  const Rect local = text.GetRect().LocalRect();
  const auto corners = text.GetRect().WorldCorners();
  const float scale = (corners[2].x - corners[0].x) / local.width;
  float left = std::numeric_limits<float>::infinity(), right = -left;
  for (const TextLine& line : text.GetLayout().lines)
    if (line.width > 0) {
      left = std::min(left, line.left);
      right = std::max(right, line.left + line.width);
    }
  return {corners[0].x + (left - local.x) * scale, corners[0].x + (right - local.x) * scale};
}

// A label wider than the button or panel that it is drawn on spills over its edges, or over the next button, in some
// language.
TEST(Content, EveryLabelStaysOnItsButtonOrPanelInEveryLanguage) {
  using namespace Nimbrel::Localisation;
  Testing::Driver driver;
  int labels = 0;
  for (const CatalogueEntry* entry : Assets::GetCatalogue().Entries()) {
    if (!entry->path.starts_with("panels/") || !entry->path.ends_with(".json"))
      continue;
    const auto read = std::dynamic_pointer_cast<Template>(Assets::LoadAny(*entry));
    if (!read || read->IsScene())
      continue;
    const Ref<GameObject> panel =
        driver.SpawnOnCanvas(fmt::format(R"({{"template": "{}", "active": false}})", entry->key));
    for (const Ref<Text>& text : panel->GetComponentsInChildren<Text>(Search::All)) {
      // The nearest picture above it is what it is drawn on.
      Ref<GameObject> face = text->Owner().Parent();
      while (face && !face->GetComponent<Image>())
        face = face->Parent();
      if (!face)
        continue;
      const auto held = RectTransform::Of(*face)->WorldCorners();
      // A label that code fills has no text yet, and only its rectangle tells whether a long one would fit.
      const auto own = text->GetRect().WorldCorners();
      EXPECT_TRUE(own[0].x >= held[0].x - 0.5f && own[2].x <= held[2].x + 0.5f)
          << entry->path << ": " << text->Owner().Path() << " spans " << own[0].x << " to " << own[2].x << " on "
          << face->Path() << " from " << held[0].x << " to " << held[2].x;
      const Ref<UILocLabelBase> label = text->Owner().GetComponent<UILocLabelBase>();
      const bool translated = label && label->LocaliseText() && !label->AssignedLocID().IsEmpty();
      for (const LocLanguages language :
           translated ? LocManager::AllLocLanguages() : std::vector{LocLanguages::English}) {
        LocManager::SetCurrentLanguage(language);
        if (translated)
          label->Refresh();
        if (text->PlainText().empty())
          continue;
        ++labels;
        const auto [left, right] = DrawnSpan(*text);
        EXPECT_TRUE(left >= held[0].x - 0.5f && right <= held[2].x + 0.5f)
            << entry->path << ": " << text->Owner().Path() << " draws \"" << text->PlainText() << "\" from " << left
            << " to " << right << " on " << face->Path() << " from " << held[0].x << " to " << held[2].x;
      }
    }
    panel->Destroy();
  }
  LocManager::SetCurrentLanguage(LocLanguages::English);
  EXPECT_GT(labels, 0);
}

} // namespace
