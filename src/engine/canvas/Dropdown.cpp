/*
 * Opens a list of buttons, one for each option, and makes the clicked one the value. `Open` copies
 * the template row, lifts the list onto a canvas of its own and lays a huge invisible button just
 * beneath it; `Close` destroys the copies and that button and puts the list back. `blocker`
 * doubles as the flag for being open.
 */
#include "engine/canvas/Dropdown.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"

namespace Engine {

namespace {

constexpr int ListOrder = 30000;

} // namespace

void Dropdown::SetOptions(std::vector<std::string> newOptions) {
  // The rows hold indices into the old options, so they go first.
  Close();
  options = std::move(newOptions);
  SetValueWithoutNotify(value);
}

void Dropdown::SetValue(int index) {
  const int before = value;
  SetValueWithoutNotify(index);
  if (value != before)
    onValueChanged(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
  // The lower bound is applied last, so no options give 0 and not -1. With three options, 7
  // becomes 2.
  value = std::max(0, std::min(index, static_cast<int>(options.size()) - 1));
  if (caption)
    caption->SetText(options.empty() ? "" : At(options, value));
}

void Dropdown::Open() {
  if (IsOpen() || options.empty())
    return;
  // The template itself stays hidden; its copies are switched on as they are made.
  item->Owner().SetActive(false);
  for (int i = 0; i < std::ssize(options); ++i)
    AddRow(i);
  list->Owner().GetOrAddComponent<Canvas>()->SetSortingOrder(ListOrder);
  list->Owner().SetActive(true);
  // Kept before the list is shifted, as `Close` restores it. Otherwise the shifts would add up
  // with each opening.
  listPosition = list->AnchoredPosition();
  KeepListOnScreen();

  blocker = GameObject::Create("Blocker", &Owner());
  // One below the list, so that rows get their clicks before the blocker does.
  blocker->AddComponent<Canvas>()->SetSortingOrder(ListOrder - 1);
  const Ref<Button> anywhere = blocker->AddComponent<Button>();
  anywhere->GetRect().SetSize(Vec2(100'000));
  anywhere->onClick += {this, &Dropdown::Close};
}

void Dropdown::Close() {
  if (!IsOpen())
    return;
  // Both members are emptied before any object is switched off, so a nested call finds the list
  // closed and returns.
  rows.push_back(std::exchange(blocker, {}));
  for (const Ref<GameObject>& made : std::exchange(rows, {})) {
    made->SetActive(false);
    made->Destroy();
  }
  list->Owner().SetActive(false);
  list->SetAnchoredPosition(listPosition);
}

void Dropdown::OnEnable() {
  Control::OnEnable();
  if (list)
    list->Owner().SetActive(false);
  SetValueWithoutNotify(value);
}

void Dropdown::OnDisable() {
  Control::OnDisable();
  Close();
}

void Dropdown::OnPointerClick(const Pointer&) {
  if (!IsUsable() || IsOpen())
    return;
  AnnounceClick();
  Open();
}

void Dropdown::AddRow(int index) {
  const Ref<Button> row = Instantiate(item, item->Owner().Parent(), {.active = true});
  row->Owner().SetName(At(options, index));
  row->GetComponentInChildren<Text>()->SetText(At(options, index));
  if (const Ref<GameObject> mark = row->Owner().FindDescendant("Selected"))
    mark->SetActive(index == value);
  // Closed before the value changes, so a listener of `onValueChanged` finds the list closed and
  // may open it again.
  row->onClick += {this, [this, index] {
                     Close();
                     SetValue(index);
                   }};
  rows.emplace_back(&row->Owner());
}

void Dropdown::KeepListOnScreen() const {
  const Rect shown = list->ScreenRect();
  const Rect safe = Screen::SafeArea();
  // In pixels: a list from -30 to 170 on a safe area that starts at 0 moves by 30. At a scale
  // factor of 2 that is 15 units.
  const Vec2 shift = glm::max(safe.Min() - shown.Min(), Vec2(0)) + glm::min(safe.Max() - shown.Max(), Vec2(0));
  list->SetAnchoredPosition(listPosition + shift / list->RootCanvas()->ScaleFactor());
}

ENGINE_REGISTER(Dropdown, type) {
  type.Base<Control>()
      .Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value)
      .Field("caption", &Dropdown::caption)
      .Field("list", &Dropdown::list)
      .Field("item", &Dropdown::item)
      .Field("onValueChanged", &Dropdown::onValueChanged);
}

} // namespace Engine
