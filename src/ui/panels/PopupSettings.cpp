#include "ui/panels/PopupSettings.h"

using namespace Engine;

namespace Nimbrel::UIPanels {
namespace {

// Both are at rest whenever no scope is open, so nothing carries over from one application to the next.
int openScopes = 0;
std::vector<std::pair<CompletionSource<std::string>, std::string>> heldResults;

} // namespace

PopupResultScope::PopupResultScope() {
  ++openScopes;
}

PopupResultScope::~PopupResultScope() {
  if (--openScopes == 0)
    for (const auto& [source, result] : std::exchange(heldResults, {}))
      source.SetResult(result);
}

void PopupResultScope::Resolve(PopupSettings& request, std::string result) const {
  if (const auto source = std::exchange(request.PopupCompletionSource, std::nullopt))
    heldResults.emplace_back(*source, std::move(result));
}

} // namespace Nimbrel::UIPanels
