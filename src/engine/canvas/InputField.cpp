/*
 * Edits one line of text from the frame's keystrokes and draws a caret that doubles as the
 * selection mark. PointerRouter calls ReadKeyboard on the field it holds as keyboard focus;
 * typing, pasting and deleting all end in Replace, which rewrites the text, shows it and then
 * raises the change event. Focus and Blur keep three things in step: the router's reference, text
 * entry in Input and the caret object, which is made on focus and destroyed on blur.
 */
#include "engine/canvas/InputField.h"

#include "engine/base/Strings.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/PointerRouter.h"
#include "engine/canvas/Text.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"

namespace Engine {

namespace {

constexpr float CaretWidth = 4;
constexpr double BlinkSeconds = 0.53;

} // namespace

// The label is updated before the event, so a handler finds the new text on show. A handler that
// sets the same text again returns at once and starts no loop.
void InputField::SetText(std::string value) {
  if (value == text)
    return;
  text = std::move(value);
  caret = Length();
  allSelected = false;
  Show();
  onValueChanged(text);
}

void InputField::Focus() {
  if (focused || !IsUsable())
    return;
  Ref<InputField>& focus = App().Get<PointerRouter>().keyboardFocus;
  // The old field must let go first: its Blur empties the router's reference and turns text entry
  // off, which would undo the lines below if it came later.
  if (focus)
    focus->Blur();
  focus = this;
  focused = true;
  App().Get<Input>().SetTextEntry(true);

  caret = Length();
  allSelected = selectAllOnFocus && !text.empty();
  caretImage = GameObject::Create("Caret", &label->Owner())->AddComponent<Image>();
  // Anchored at the label's pivot, the caret can be placed with the label's own coordinates, as
  // ShowCaret does.
  caretImage->GetRect().SetAnchors(label->GetRect().Pivot(), label->GetRect().Pivot());
  Show();
}

void InputField::Blur() {
  // Clearing the flag first makes a second call do nothing, so onEndEdit is raised once for each
  // focus. It is raised last, when a handler may already focus the field again.
  if (!std::exchange(focused, false))
    return;
  App().Get<PointerRouter>().keyboardFocus = nullptr;
  App().Get<Input>().SetTextEntry(false);
  allSelected = false;
  if (caretImage)
    std::exchange(caretImage, {})->Owner().Destroy();
  ScrollLabel(0);
  onEndEdit(text);
}

void InputField::OnEnable() {
  Control::OnEnable();
  Show();
}

void InputField::OnDisable() {
  Control::OnDisable();
  Blur();
}

void InputField::OnPointerClick(const Pointer& pointer) {
  // Read before Focus, which sets the flag. A click on a field that already has the keyboard only
  // moves the caret and drops the selection.
  const bool selectsAll = selectAllOnFocus && !focused && !text.empty();
  Focus();
  if (const auto point = label->GetRect().ScreenToLocal(pointer.position); point && focused) {
    caret = label->CaretIndexAt(*point);
    allSelected = selectsAll;
    Show();
  }
}

void InputField::AffectChildren(CanvasState& state) {
  // Keeps the part of a long text that ScrollLabel moves out of the field from being seen.
  RectMask::Clip(GetRect(), state);
}

void InputField::ReadKeyboard() {
  if (!IsUsable())
    return Blur();
  for (const Keystroke& stroke : App().Get<Input>().Keystrokes()) {
    // An earlier stroke may have ended the focus, as Enter does; the strokes after it are dropped.
    if (!focused)
      return;
    if (const Key* key = std::get_if<Key>(&stroke))
      Press(*key);
    else
      Replace(caret, caret, std::get<std::string>(stroke));
  }
  if (focused)
    ShowCaret();
}

void InputField::Press(Key key) {
  const auto moveTo = [this](int index) {
    caret = std::clamp(index, 0, Length());
    allSelected = false;
    Show();
  };
  switch (key) {
  case Key::Escape: App().Get<Input>().ConsumeKey(key); return Blur();
  // Blur comes first, so onEndEdit is raised before onSubmit, and an onSubmit handler can call
  // Focus to keep typing.
  case Key::Enter: Blur(); return onSubmit(text);
  case Key::Backspace: return Replace(std::max(caret - 1, 0), caret, "");
  case Key::Delete: return Replace(caret, caret + 1, "");
  case Key::Left: return moveTo(allSelected ? 0 : caret - 1);
  case Key::Right: return moveTo(allSelected ? Length() : caret + 1);
  case Key::Home: return moveTo(0);
  case Key::End: return moveTo(Length());
  case Key::SelectAll: allSelected = !text.empty(); return;
  case Key::Copy:
  case Key::Cut:
    if (allSelected)
      Platform::SetClipboard(text);
    // With nothing selected this replaces an empty range, so a cut leaves the text alone.
    return key == Key::Cut ? Replace(caret, caret, "") : void();
  case Key::Paste: return Replace(caret, caret, Platform::Clipboard());
  default: return;
  }
}

void InputField::Replace(int from, int to, std::string_view typed) {
  std::u32string characters = ToUtf32(text);
  // A selection overrides the given range, so Backspace, Delete, typing and paste all act on the
  // whole text then.
  if (std::exchange(allSelected, false)) {
    from = 0;
    to = Length();
  }
  characters.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));

  std::u32string added = ToUtf32(typed);
  // Drops control codes, so a pasted line break or tab cannot get into the single line.
  std::erase_if(added, [](char32_t code) { return code < U' ' || code == 0x7F; });
  // The room is counted after the erasure. With a limit of 4, typing XY at caret 1 of abc leaves
  // room for one character: the text becomes aXbc and the caret 2. Text already over the limit
  // leaves room for none, and a limit of 0 means no limit.
  if (characterLimit > 0)
    added =
        added.substr(0, static_cast<std::size_t>(std::max<std::ptrdiff_t>(characterLimit - std::ssize(characters), 0)));
  characters.insert(static_cast<std::size_t>(from), added);
  caret = from + static_cast<int>(added.size());

  const std::string before = std::exchange(text, ToUtf8(characters));
  Show();
  if (text != before)
    onValueChanged(text);
}

int InputField::Length() const {
  return static_cast<int>(CharacterCount(text));
}

void InputField::Show() {
  label->SetRichText(false);
  label->SetWraps(false);
  label->SetText(text);
  if (placeholder)
    placeholder->SetActive(text.empty());
  caretMovedAt = Time::RealNow();
  if (focused)
    ShowCaret();
}

void InputField::ShowCaret() {
  const Rect line = label->CaretRect(caret);
  const Rect box = label->GetRect().LocalRect();
  const float overhang = std::max(label->CaretRect(Length()).x - box.Max().x, 0.f);
  // Scrolls no further than needed to bring the caret between the box's edges. With a box from 0
  // to 100 and text ending at 150, a caret at 130 scrolls by 30; moved back to 10, it lowers that
  // to 10. The overhang, here 50, is the most it may scroll.
  ScrollLabel(std::clamp(std::min(std::max(scrolled, line.x - box.Max().x), line.x - box.x), 0.f, overhang));

  // The same image marks the selection.
  const float left = allSelected ? label->CaretRect(0).x : line.x - CaretWidth / 2;
  const float right = allSelected ? label->CaretRect(Length()).x : line.x + CaretWidth / 2;
  // Counted from the last change, so the caret is lit while one types. After 0.6 s it is dark,
  // after 1.2 s lit again.
  const bool lit = std::fmod(Time::RealNow() - caretMovedAt, 2 * BlinkSeconds) < BlinkSeconds;
  caretImage->GetRect().SetSize({right - left, line.height});
  caretImage->GetRect().SetAnchoredPosition({(left + right) / 2, line.Center().y});
  caretImage->SetColor(label->GetColor().WithAlpha(allSelected ? 0.25f : lit ? 1.f : 0.f));
}

void InputField::ScrollLabel(float distance) {
  RectTransform& moved = label->GetRect();
  // Moves by the difference only, which keeps the label's own position: going from 10 to 25 shifts
  // it 15 to the left, and 0 puts it back.
  moved.SetAnchoredPosition(moved.AnchoredPosition() + Vec2(std::exchange(scrolled, distance) - distance, 0));
}

ENGINE_REGISTER(InputField, type) {
  type.Base<Control>()
      .Field("text", &InputField::text)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("selectAllOnFocus", &InputField::selectAllOnFocus)
      .Field("label", &InputField::label)
      .Field("placeholder", &InputField::placeholder)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onSubmit", &InputField::onSubmit)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Method("Focus", &InputField::Focus);
}

} // namespace Engine
