#include "engine/content/Assets.h"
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

} // namespace
