#pragma once

#include "engine/canvas/Control.h"
#include "engine/scene/WiredEvent.h"

namespace Engine {

class Button;
class Text;

/// One of several options. A click shows `list` above everything, with a copy of `item` for each option.
class Dropdown : public Control {
public:
  Dropdown() : Control(0.97f) {}

  const std::vector<std::string>& Options() const { return options; }
  void SetOptions(std::vector<std::string> newOptions);
  /// The index of the chosen option.
  int Value() const { return value; }
  /// Clamps it, and raises `onValueChanged` if that is a change.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);

  bool IsOpen() const { return static_cast<bool>(blocker); }
  void Open();
  void Close();

  WiredEvent<int> onValueChanged;

private:
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const Pointer& pointer) override;
  void AddRow(int index);
  void KeepListOnScreen() const;

  std::vector<std::string> options;
  int value = 0;
  Ref<Text> caption;
  Ref<RectTransform> list;
  Ref<Button> item;

  std::vector<Ref<GameObject>> rows;
  /// Closes the list on a click anywhere else.
  Ref<GameObject> blocker;
  Vec2 listPosition{0};

  ENGINE_TYPE(Dropdown);
};

} // namespace Engine
