#pragma once

#include <vector>

#include "framework/dispatch/dispatch_system.h"
#include "tools/preview/vossel_actions.h"
#include "tools/preview/vossel_controller.h"

namespace Tessark::Vossel {

class VosselStateMachine;

/// The root of the tool at work: it makes the container that previews stand in, the menu bar and the
/// browsers, ticks the browsers, and turns the reload command into a new start of the tool.
class MainController final : public AVosselController, public Handles<DVosselAction> {
public:
    static constexpr const char* PREVIEW_CONTAINER_NAME = "Preview Container";

    /// Without a `previewContainer`, it makes its own at the origin.
    void Initialize(Action finished, const Ref<SceneObject>& previewContainer) override;
    void Shutdown() override;
    void TickUpdate() override;
    void HandleDispatchAction(DVosselAction action) override;

    const std::vector<Ref<AVosselController>>& SubControllers() const { return _subControllers; }
    const Ref<SceneObject>& PreviewContainer() const { return _previewContainer; }

private:
    template <class T>
    void AddSubController();

    Inject<Container> _container{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<VosselStateMachine> _stateMachine{this};
    std::vector<Ref<AVosselController>> _subControllers;
    Ref<SceneObject> _previewContainer;
};

}  // namespace Tessark::Vossel
