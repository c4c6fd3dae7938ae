#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

class ListStatus;
class OneVsOneEntryUI;

/// Lists the player's challenges against those who are still friends.
class OneVsOneTab : public Engine::Component {
public:
  void Init();
  /// It appears once its list is built.
  Engine::Task<> Show();
  void Hide() { Owner().SetActive(false); }
  Engine::Task<> RefreshOneVsOneList();
  void ClearOneVsOneList();

private:
  Engine::Ref<Engine::GameObject> oneVsOneListHolder;
  Engine::Ref<OneVsOneEntryUI> oneVsOneEntryTemplate;
  Engine::Ref<ListStatus> status;

  ENGINE_TYPE(OneVsOneTab);
};

} // namespace Kivo4
