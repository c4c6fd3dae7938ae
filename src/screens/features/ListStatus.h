#pragma once

#include "engine/scene/Component.h"
#include "ui/localisation/LocID.h"

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Kivo4 {

/// Stands in for the rows of a list that comes from the back end: a spinner while it is fetched, and a line if it is
/// empty or could not be had. It also lets only the newest of overlapping fetches through.
class ListStatus : public Engine::Component {
public:
  /// Gives none if another fetch or `Clear` came meanwhile. A failure is shown and thrown.
  template <class T> Engine::Task<std::optional<T>> Await(Engine::Task<T> fetch) {
    Clear();
    const int mine = generation;
    spinner->SetActive(true);
    co_await fetch.Settled();
    if (!IsAlive() || mine != generation)
      co_return std::nullopt;
    spinner->SetActive(false);
    try {
      co_return fetch.Result();
    } catch (...) {
      ShowFailure();
      throw;
    }
  }

  void ShowEmptyIf(bool empty);
  void ShowFailure();
  /// Shows nothing, and gives up on the fetch under way.
  void Clear();

private:
  void ShowLine(Nimbrel::Localisation::LocID text);

  Engine::Ref<Engine::GameObject> spinner;
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> line;
  Nimbrel::Localisation::LocID emptyText;
  int generation = 0;

  ENGINE_TYPE(ListStatus);
};

} // namespace Kivo4
