#pragma once

#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/lists.h"
#include "engine/core/reflection.h"
#include "framework/dialogs/dialog_context.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/i_feature_lock_controller.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "support/engine/ui_fixture.h"

namespace Tessark {

class TestAssetLoader;
class TestApp;

/// Keeps every action of one type.
template <class T>
class ActionRecorder final : public Object, public Handles<T> {
public:
    std::vector<T> Actions;

private:
    void HandleDispatchAction(T action) override { Actions.push_back(action); }
};

/// The framework's screen services, running and ticked, without the game: real input, views and states over
/// the templates and texts that a test gives it. It fails the test if an error is logged that it did not
/// expect.
class ScreenFixture : public UiFixture {
protected:
    /// What the app would answer.
    struct Answers {
        std::vector<Type> LockedTypes;
        bool IsMessageShowing = false;
        bool IsDialogShowing = false;
        /// The system dialog shown last.
        Ref<DialogContext> Dialog;
    };

    ScreenFixture();
    ~ScreenFixture() override;

    template <class T>
    Ref<T> Get() const {
        return _container->Resolve<T>();
    }

    template <class T>
    void Dispatch(const T& action) const {
        Get<DispatchSystem>()->Dispatch(action);
    }

    template <class T>
    Ref<ActionRecorder<T>> Record() const {
        const auto recorder = New<ActionRecorder<T>>();
        Get<DispatchSystem>()->Register(recorder.Get());
        return recorder;
    }

    /// The top-most live view of that class, or null.
    template <class T>
    Ref<T> View() const {
        const auto views =
            Lists::Filter(Get<UI::ViewController>()->Views(), [](auto view) { return Is<T>(view); });
        return views.empty() ? nullptr : Cast<T>(views.back());
    }

    /// Sets a serialized field, as a template would.
    template <class T>
    static void SetField(const Ref<Object>& owner, std::string_view name, const T& value) {
        const Value field = FindField(*owner, name).value().value;
        if constexpr (requires { value.GetObject(); }) {
            ASSERT_TRUE(field.SetReference(value.GetObject()));
        } else {
            Require(field.As<T>()) = value;
        }
    }

    void AddViewTemplate(const std::string& viewName, const std::string& xml);
    /// Any other asset under its id, such as a texture or a data asset.
    void AddAsset(const std::string& assetId, const Ref<Object>& asset);
    /// Loads of the asset wait, from now until it is let go, as over a slow network.
    void HoldAsset(const std::string& assetId, bool held = true);
    /// `fill` makes the scene's objects at each load.
    void AddScene(const std::string& assetId, Callback<void(Scene&)> fill);
    /// Lines of "KEY|text".
    void SetTexts(const std::string& table);

    Ref<UI::WidgetDependencyContainer> Dependencies() const;
    Answers& App() const;

    void Step(int frames = 1);
    void Wait(float seconds);
    /// Long enough for a change of state, its views and its popups.
    void Settle() { Step(10); }

    /// Keeps the claims on the loading scrim from now on. A start that fails, or a wait that ends, must let
    /// go of its own: `StandingScrimClaims` gives the holders of those that still stand.
    void RecordScrimClaims();
    std::vector<uint64_t> StandingScrimClaims() const;

    /// The errors logged so far, which are thereby expected.
    std::vector<std::string> TakeErrors() { return std::exchange(_errors, {}); }

    Ref<Container> _container = New<Container>();
    /// Since `RecordScrimClaims`.
    Ref<ActionRecorder<DTakeScrimAction>> _scrimTakes;
    Ref<ActionRecorder<DReleaseScrimAction>> _scrimReleases;

private:
    friend class TestApp;

    void BindServices();
    void Tick();

    std::vector<std::string> _errors;
    LogHook _errorHook{[this](LogSeverity severity, std::string_view text) {
        if (severity == LogSeverity::Error) {
            _errors.emplace_back(text);
        }
    }};
};

}  // namespace Tessark
