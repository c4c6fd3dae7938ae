#include "engine/content/Assets.h"
#include "minigames/records/MinigameData.h"
#include "support/Driver.h"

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

} // namespace
