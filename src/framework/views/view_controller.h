#pragma once

#include <string_view>
#include <vector>

#include "engine/di/container.h"
#include "framework/logging/log.h"
#include "framework/tessark.h"
#include "framework/views/scene_still.h"

namespace Tessark {
class DispatchSystem;
class InputSystem;
class ISystemDialogManager;
}  // namespace Tessark

namespace Tessark::UI {

class AView;

/// Loads, orders and releases all views. It blocks input while one is loading, and offers them the back key.
class ViewController final : public Object, public Loggable<LogCategory::Ui> {
public:
    static constexpr int VIEW_DEPTH_INNER_OFFSET = 100;

    /// `container` makes the views whose owners name none.
    void Initialize(const Ref<Container>& container) { _localContainer = container; }
    void Shutdown() {
        _sceneStill.Release();
        _localContainer = nullptr;
    }
    void TickUpdate();

    /// Calls `viewLoaded` on a later frame, or `failed` when the template cannot be had or `viewLoaded`
    /// throws (the view is then the owner's to let go). Without `failed`, the player is shown the generic
    /// error and then goes back the way they came, since nothing else would end the wait for the view. If
    /// `silence` holds by then, nothing is called or shown and the view is released.
    template <class T>
    void Load(Callback<void(Ref<T>)> viewLoaded, Predicate silence = nullptr, bool startActive = true,
              const Ref<Container>& overrideContainer = nullptr, Action failed = nullptr) {
        const Ref<T> view = ContainerFor(overrideContainer).template Instantiate<T>();
        StartLoad(view, {{view, [view, viewLoaded] { viewLoaded(view); }}, silence, failed}, startActive);
    }

    /// Null, and a view that has been released already, are ignored.
    void Release(Ref<AView> view);

    /// The lowest view of that class name that meets the condition, if one is given.
    Ref<AView> FindView(std::string_view viewTypeName,
                        const Callback<bool(Ref<AView>)>& condition = {}) const;

    /// Every live view, loading or loaded, lowest first.
    const std::vector<Ref<AView>>& Views() const { return _views; }
    bool IsLoadingAnyView() const { return _inputBlockingRefCount > 0; }

    /// Offers the back key to the views from the top down, until one takes it.
    void HandleBackButton();
    void SortViewDepths();

private:
    struct LoadCallbacks {
        Action loaded;
        Predicate silence;
        Action failed;
    };

    Container& ContainerFor(const Ref<Container>& overrideContainer) const;
    void StartLoad(const Ref<AView>& view, const LoadCallbacks& callbacks, bool startActive);
    void GoBackWithGenericError();
    void FinishLoad(const Ref<AView>& view, const LoadCallbacks& callbacks, bool isLoaded);
    void UpdateInputEnabled();

    Inject<InputSystem> _inputSystem{this};
    Inject<ISystemDialogManager> _systemDialogManager{this};
    Inject<DispatchSystem> _dispatch{this};

    Weak<Container> _localContainer;
    std::vector<Ref<AView>> _views;
    int _inputBlockingRefCount = 0;
    SceneStill _sceneStill{_views};
};

}  // namespace Tessark::UI
