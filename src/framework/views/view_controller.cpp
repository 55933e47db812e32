/*
 * Keeps one list of live views and one count of loads in progress, and derives draw order,
 * back-key order and input blocking from them. A load lists the view and raises the count before
 * the view initializes. `FinishLoad` then lowers the count and calls the owner back, or takes the
 * failure path. Both loading and release sort the list again, which renumbers the views.
 */
#include "framework/views/view_controller.h"

#include <tuple>

#include "engine/core/lists.h"
#include "engine/ui/input.h"
#include "framework/dialogs/generic_error.h"
#include "framework/dialogs/i_system_dialog_manager.h"
#include "framework/input/input_system.h"
#include "framework/states/game_state.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/views/view.h"

namespace Tessark::UI {

void ViewController::TickUpdate() {
    if (Input::WasPressed(Key::Escape)) {
        HandleBackButton();
    }
    // Runs on each tick as well as when loads start and end, since a system dialog that opens or
    // closes during a load changes the result.
    UpdateInputEnabled();
}

Container& ViewController::ContainerFor(const Ref<Container>& overrideContainer) const {
    return overrideContainer ? *overrideContainer : *_localContainer;
}

void ViewController::StartLoad(const Ref<AView>& view, const LoadCallbacks& callbacks, bool startActive) {
    _views.push_back(view);
    SortViewDepths();
    // Counted before `Initialize`, so that the decrement in `FinishLoad` has its match however
    // soon the callback comes.
    ++_inputBlockingRefCount;
    UpdateInputEnabled();

    const auto finish = [&](bool isLoaded) {
        // The inner lambda copies `view` and `callbacks`, because it may run after `StartLoad` has
        // returned.
        return Action{Weak{this}, [=, this] { FinishLoad(view, callbacks, isLoaded); }};
    };
    view->Initialize(startActive, finish(true), finish(false));
}

void ViewController::FinishLoad(const Ref<AView>& view, const LoadCallbacks& callbacks, bool isLoaded) {
    const bool isSilenced = callbacks.silence();
    if (isSilenced || !isLoaded) {
        Release(view);
    }
    // Lowered before the owner is called, so that this load no longer blocks input while the
    // callback runs.
    --_inputBlockingRefCount;
    UpdateInputEnabled();

    if (!isLoaded) {
        LogError("View of type: {0} could not be loaded", view->GetType().FullName());
    }
    if (isSilenced) {
        return;
    }
    // An owner that throws as its view comes, as one that reads a row of its context past the end, has failed
    // as one whose view cannot load: else what it holds until it is ready, as its scrim, would stay for good.
    if (isLoaded && Guarded([&] { callbacks.loaded(); }, view->TypeName())) {
        return;
    }
    if (callbacks.failed) {
        callbacks.failed();
    } else {
        GoBackWithGenericError();
    }
}

void ViewController::GoBackWithGenericError() {
    if (!_localContainer) {
        return;
    }
    Container& scope = *_localContainer;
    const Ref<GameStateMachine> machine = scope.TryResolve<GameStateMachine>();
    const Weak<AGameState> failedIn = machine ? machine->Current() : nullptr;
    // Once the player has left that screen by other means, there is nothing to go back from.
    const auto goBack = [this, machine, failedIn] {
        // `failedIn` is null when no machine was found, so the test stops before it dereferences
        // `machine`.
        if (_localContainer && failedIn && machine->Current() == failedIn) {
            _localContainer->Resolve<GameStateMachineNavigationTracker>()->NavigateBack();
        }
    };
    ShowGenericError(scope, {this, goBack});
}

void ViewController::Release(Ref<AView> view) {
    if (!view || !Lists::Contains(_views, view)) {
        return;
    }
    view->Shutdown();
    Lists::Remove(_views, view);
    SortViewDepths();
    // Sent last, so that listeners find the list already without the view.
    _dispatch->Dispatch(DViewReleasedAction{view->GetType()});
}

Ref<AView> ViewController::FindView(std::string_view viewTypeName,
                                    const Callback<bool(Ref<AView>)>& condition) const {
    return Lists::FindOrDefault(_views, [&](const Ref<AView>& view) {
        return view->TypeName() == viewTypeName && (!condition || condition(view));
    });
}

void ViewController::HandleBackButton() {
    // Only the view that takes the key can change the list, and that ends the walk.
    for (auto index = std::ssize(_views) - 1; index >= 0; --index) {
        if (_views[index]->HandleBackButton()) {
            return;
        }
    }
}

void ViewController::SortViewDepths() {
    // Within a depth, false sorts before true, so views that take every tap end up on top. A new
    // view's order is the largest int, which puts it above its equals until it is renumbered
    // below.
    Lists::SortBy(_views, [](const Ref<AView>& view) {
        return std::tuple(view->Depth(), view->TakesEveryTap(), view->SortingOrder());
    });

    ViewDepth depth = ViewDepth::Standard;
    int index = 0;
    int zDepth = 0;
    for (const Ref<AView>& view : _views) {
        if (view->Depth() != depth) {
            depth = view->Depth();
            index = 0;
        }
        // Replaces the order that was sorted by with a dense one: two popups (depth 3) get 300 and
        // 301. A depth has room for 100 views before its numbers reach the next depth's.
        view->_sortingOrder = static_cast<int>(depth) * VIEW_DEPTH_INNER_OFFSET + index++;
        if (view->MainCanvasRenderMode() == RenderMode::ScreenSpaceCamera) {
            // Not reset between depths, unlike `index`: camera-space views share one sequence.
            view->_zDepth = zDepth++;
        }
        view->SetMainCanvasDepth();
    }
}

void ViewController::UpdateInputEnabled() {
    if (_inputBlockingRefCount < 0) {
        LogWarning("Input blocking ref count for view controller was decremented too many times");
        _inputBlockingRefCount = 0;
    }
    _inputSystem->EnableInput(!IsLoadingAnyView() || _systemDialogManager->IsAnyDialogShowing());
}

}  // namespace Tessark::UI
