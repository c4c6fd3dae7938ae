#pragma once

#include "engine/canvas/Control.h"
#include "engine/scene/WiredEvent.h"

namespace Engine {

class Image;
class Text;
enum class Key;

/// One line of typed text. A click gives it the keyboard; Enter, back or a press elsewhere takes that away.
class InputField : public Control {
public:
  const std::string& GetText() const { return text; }
  /// Raises `onValueChanged` if that is a change. The character limit holds only for the player.
  void SetText(std::string value);

  bool IsFocused() const { return focused; }
  void Focus();
  void Blur();

  WiredEvent<std::string> onValueChanged;
  /// Enter was pressed.
  WiredEvent<std::string> onSubmit;
  /// It lost the keyboard, in whatever way.
  WiredEvent<std::string> onEndEdit;

private:
  friend class PointerRouter;

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const Pointer& pointer) override;
  void AffectChildren(CanvasState& state) override;

  void ReadKeyboard();
  void Press(Key key);
  /// Replaces the characters `[from, to)`, or all if they are selected.
  void Replace(int from, int to, std::string_view typed);
  int Length() const;
  void Show();
  void ShowCaret();
  void ScrollLabel(float distance);

  std::string text;
  int characterLimit = 0;
  /// Giving it the keyboard selects its text, so that typing replaces that.
  bool selectAllOnFocus = false;
  Ref<Text> label;
  Ref<GameObject> placeholder;

  bool focused = false;
  bool allSelected = false;
  /// Counts characters, not bytes.
  int caret = 0;
  double caretMovedAt = 0;
  Ref<Image> caretImage;
  /// How far the label is moved left to keep the caret in view.
  float scrolled = 0;

  ENGINE_TYPE(InputField);
};

} // namespace Engine
