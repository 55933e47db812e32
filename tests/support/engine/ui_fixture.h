#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "support/engine/ui_driver.h"

namespace Engine {

/// A running frame loop with an event system and an empty canvas of 1920 by 1080, one unit to the pixel.
class UiFixture : public testing::Test {
protected:
    UiFixture();

    /// A root canvas that is scaled to the screen and takes input.
    static Ref<Canvas> AddCanvas(int sortingOrder = 0);

    /// An object at `place` from the bottom left of its parent, or else of the canvas.
    Ref<RectTransform> AddRect(const Rect& place, const Ref<Component>& parent = nullptr) const;

    /// The same with these components, of which it gives the first.
    template <class T, class... More>
    Ref<T> Add(const Rect& place, const Ref<Component>& parent = nullptr) const {
        const Ref<SceneObject> object = AddRect(place, parent)->GetSceneObject();
        (object->AddComponent<More>(), ...);
        return object->AddComponent<T>();
    }

    /// Matches a component that covers these pixels of the screen.
    static testing::AssertionResult LiesAt(const Ref<Component>& component, const Rect& expected);

    /// An exception whose text holds this is let go by, for a case that throws on purpose to see it survived.
    std::string _expectedException;

    // The frame loop swallows what a hook throws, so that is caught here.
    LogHook _exceptionCheck{[this](LogSeverity severity, std::string_view text) {
        const bool isExpected = !_expectedException.empty() && text.find(_expectedException) != text.npos;
        EXPECT_TRUE(severity != LogSeverity::Exception || isExpected) << text;
    }};
    Runtime _runtime;
    UiDriver _user{[this] { _runtime.Step(); }};
    Ref<Canvas> _canvas;
};

}  // namespace Engine
