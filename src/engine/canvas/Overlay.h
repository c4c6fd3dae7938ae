#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/System.h"

namespace Engine {

class Button;
class Image;
class Text;

struct OverlayStyle {
  float fontSize = 16;
  Color color;
  /// Where the text sits: (0, 0) is bottom-left and (1, 1) top-right.
  Vec2 alignment{0, 0.5f};
  Color background = Color::Clear();
};

/// Debug text and buttons above every canvas. What is drawn lasts for one frame, so draw it in every `OnUpdate`.
/// Unlike everywhere else, rectangles are pixels from the TOP-left of the screen.
class Overlay final : public System {
public:
  /// Lets the pointer through.
  static void DrawLabel(const Rect& rect, std::string_view text, const OverlayStyle& style = {});
  /// Stops the pointer.
  static void DrawBox(const Rect& rect, Color color);
  /// True once for each click.
  static bool DrawButton(const Rect& rect, std::string_view text, Color background = {0.5f, 0.5f, 0.5f, 1});
  /// What is drawn until `EndScroll` is cut to `rect`, and scrolls if it reaches below. They do not nest.
  static void BeginScroll(const Rect& rect);
  static void EndScroll();

  void AfterLateUpdate() override;

private:
  /// Reused from frame to frame in the order of the calls.
  struct Element {
    Ref<Image> box;
    Ref<Text> text;
    Ref<Button> button;
    bool clicked = false;
  };
  struct Scroll {
    Ref<GameObject> content;
    Rect rect;
    float height = 0;
  };

  enum class Kind { Label, Box, Button };

  Element& Add(Kind kind, const Rect& rect, std::string_view text, const OverlayStyle& style);
  void Place(GameObject& object, Rect rect);
  Ref<GameObject> Root();

  Ref<GameObject> root;
  std::vector<Element> elements;
  std::vector<Scroll> scrolls;
  std::size_t elementsUsed = 0;
  std::size_t scrollsUsed = 0;
  int placedAtTop = 0;
  bool inScroll = false;

  ENGINE_TYPE(Overlay);
};

} // namespace Engine
