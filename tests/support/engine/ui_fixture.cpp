/*
 * Builds the scene that the UI tests run in: a root canvas, and an object with the event system
 * and the pointer module that make it react. `AddRect` places objects in units of their parent,
 * while `LiesAt` checks them in pixels of the screen.
 */
#include "support/engine/ui_fixture.h"

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/pointer_module.h"

namespace Engine {

// `_canvas` is declared after `_runtime`, so the runtime exists before the first object is
// created.
UiFixture::UiFixture() : _canvas(AddCanvas()) {
    const Ref<SceneObject> input = SceneObject::Create("EventSystem");
    input->AddComponent<EventSystem>();
    input->AddComponent<PointerModule>();
}

Ref<Canvas> UiFixture::AddCanvas(int sortingOrder) {
    const Ref<SceneObject> object = SceneObject::Create("Canvas");
    const Ref<Canvas> canvas = object->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    object->AddComponent<CanvasScaler>();
    object->AddComponent<GraphicRaycaster>();
    return canvas;
}

Ref<RectTransform> UiFixture::AddRect(const Rect& place, const Ref<Component>& parent) const {
    const Ref<Transform> holder = parent ? parent->GetTransform() : _canvas->GetTransform();
    const Ref<RectTransform> rect = SceneObject::Create("Rect", holder)->AddComponent<RectTransform>();
    rect->SetInsetAndSize(Edge::Left, place.x, place.width);
    rect->SetInsetAndSize(Edge::Bottom, place.y, place.height);
    return rect;
}

testing::AssertionResult UiFixture::LiesAt(const Ref<Component>& component, const Rect& expected) {
    constexpr float TOLERANCE = 0.1f;
    const Rect actual = component->GetComponent<RectTransform>()->ScreenBounds();
    // The tolerance holds for both corners together: distances of 0.04 and 0.05 pass, two of 0.06
    // do not.
    if (Distance(actual.Min(), expected.Min()) + Distance(actual.Max(), expected.Max()) < TOLERANCE) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << fmt::format("it lies at {} {} {} {}", actual.x, actual.y, actual.width, actual.height);
}

}  // namespace Engine
