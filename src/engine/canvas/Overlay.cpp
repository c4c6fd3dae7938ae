/*
 * Offers immediate drawing calls on top of retained canvas objects. Each call takes the next
 * object from a pool, making one if the pool is used up, and sets it up anew; AfterLateUpdate
 * hides those that no call took and starts the count again. An object is thus known only by its
 * place in the order of calls, and a click waits on it until the call that takes it next asks.
 */
#include "engine/canvas/Overlay.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"

namespace Engine {

namespace {

constexpr int OverlayOrder = 32000;

Overlay& Instance() {
  return App().Get<Overlay>();
}

// With anchor and pivot in the top-left corner, a position is the offset from the parent's corner
// to the object's own.
void HangFromTopLeft(RectTransform& placed) {
  placed.SetAnchors({0, 1}, {0, 1});
  placed.SetPivot({0, 1});
}

TextAlignment AlignmentAt(Vec2 place) {
  // Snaps to one of nine cells, numbered by rows from the top: (0, 0.5) gives cell (0, 1) and
  // value 3, (1, 1) gives 2 and (0, 0) gives 6.
  const glm::ivec2 cell = glm::round(glm::clamp(place, 0.f, 1.f) * 2.f);
  return static_cast<TextAlignment>(cell.x + 3 * (2 - cell.y));
}

} // namespace

void Overlay::DrawLabel(const Rect& rect, std::string_view text, const OverlayStyle& style) {
  Instance().Add(Kind::Label, rect, text, style);
}

void Overlay::DrawBox(const Rect& rect, Color color) {
  Instance().Add(Kind::Box, rect, "", {.background = color});
}

bool Overlay::DrawButton(const Rect& rect, std::string_view text, Color background) {
  Element& element = Instance().Add(Kind::Button, rect, text, {.alignment = Vec2(0.5f), .background = background});
  // Taking the flag back is what makes a click count once.
  return std::exchange(element.clicked, false);
}

void Overlay::BeginScroll(const Rect& rect) {
  Overlay& overlay = Instance();
  // Closes a scroll left open. It must come before scrollsUsed grows, since EndScroll finds its
  // scroll by that count.
  EndScroll();
  if (overlay.scrollsUsed == overlay.scrolls.size()) {
    const Ref<GameObject> view = GameObject::Create("Scroll", overlay.Root());
    const Ref<RectTransform> content = GameObject::Create("Content", view)->AddComponent<RectTransform>();
    view->AddComponent<ScrollView>()->SetContent(content);
    HangFromTopLeft(*RectTransform::Of(*view));
    HangFromTopLeft(*content);
    overlay.scrolls.push_back({&content->Owner()});
  }
  Scroll& scroll = overlay.scrolls[overlay.scrollsUsed++];
  scroll.rect = rect;
  scroll.height = 0;
  overlay.Place(*scroll.content->Parent(), rect);
  // Set only now, because Place would otherwise put the view inside its own content.
  overlay.inScroll = true;
}

void Overlay::EndScroll() {
  Overlay& overlay = Instance();
  if (!std::exchange(overlay.inScroll, false))
    return;
  const Scroll& scroll = overlay.scrolls[overlay.scrollsUsed - 1];
  // The height is known only here, after Place has stretched it for each element drawn inside.
  RectTransform::Of(*scroll.content)->SetSize({scroll.rect.width, scroll.height});
}

void Overlay::AfterLateUpdate() {
  // Has to precede the reset of scrollsUsed, which it still reads.
  EndScroll();
  // With five elements made and three drawn, this hides the last two and forgets their clicks, so
  // that none turns up when they are used again.
  for (std::size_t i = std::exchange(elementsUsed, 0); i < elements.size(); ++i) {
    elements[i].box->Owner().SetActive(false);
    elements[i].clicked = false;
  }
  for (std::size_t i = std::exchange(scrollsUsed, 0); i < scrolls.size(); ++i)
    scrolls[i].content->Parent()->SetActive(false);
  placedAtTop = 0;
}

Overlay::Element& Overlay::Add(Kind kind, const Rect& rect, std::string_view text, const OverlayStyle& style) {
  if (elementsUsed == elements.size()) {
    const Ref<GameObject> object = GameObject::Create("Element", Root());
    Element made{object->AddComponent<Image>(), GameObject::Create("Text", object)->AddComponent<Text>(),
                 object->AddComponent<Button>()};
    HangFromTopLeft(made.box->GetRect());
    made.text->SetRichText(false);
    // Captures the index, not a reference, because a growing vector moves its elements. For the
    // same reason the reference that Add returns holds only until the next Add.
    made.button->onClick += {this, [this, index = elementsUsed] { elements[index].clicked = true; }};
    elements.push_back(made);
  }
  Element& element = elements[elementsUsed++];
  // The element may have been of another kind in the last frame, so everything that differs is set
  // again.
  element.box->SetColor(style.background);
  element.box->SetBlocksPointer(kind != Kind::Label);
  element.button->SetEnabled(kind == Kind::Button);
  element.text->SetText(std::string(text));
  element.text->SetColor(style.color);
  element.text->SetFontSize(style.fontSize);
  element.text->SetAlignment(AlignmentAt(style.alignment));
  Place(element.box->Owner(), rect);
  return element;
}

void Overlay::Place(GameObject& object, Rect rect) {
  if (inScroll) {
    Scroll& scroll = scrolls[scrollsUsed - 1];
    // Inside a scroll, positions count from its corner: in one at y 100, an element at 130 of
    // height 20 lands at 30 and makes the content at least 50 high.
    rect.x -= scroll.rect.x;
    rect.y -= scroll.rect.y;
    scroll.height = std::max(scroll.height, rect.y + rect.height);
    object.SetParent(scroll.content);
  } else {
    object.SetParent(root);
    // Siblings follow the order of this frame's calls, whatever order the objects were made in.
    object.SetSiblingIndex(placedAtTop++);
  }
  object.SetActive(true);
  RectTransform& placed = *RectTransform::Of(object);
  // Overlay rectangles count downwards and anchored positions upwards, hence the sign.
  placed.SetAnchoredPosition({rect.x, -rect.y});
  placed.SetSize(rect.Size());
}

Ref<GameObject> Overlay::Root() {
  // Made on first use, so a program that draws nothing here gets no canvas.
  if (!root) {
    root = GameObject::Create("Overlay");
    root->MakePersistent();
    root->AddComponent<Canvas>()->SetSortingOrder(OverlayOrder);
  }
  return root;
}

ENGINE_REGISTER(Overlay, type) {
  type.Base<System>();
}

} // namespace Engine
