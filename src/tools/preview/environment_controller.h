#pragma once

#include <string>
#include <vector>

#include "battle/authoring/camera_proxy_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "tools/preview/vossel_actions.h"
#include "tools/preview/vossel_controller.h"

namespace Tessark {
class AssetHandle;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Tessark::Vossel {

class EnvironmentView;

/// The environment browser: loads one battle scene at a time behind the preview, reports its size, hands its
/// cameras to the camera menu, and turns the preview in quarter turns, kept per scene.
class EnvironmentController final : public AVosselController, public Handles<DEnvironmentMenuViewAction> {
public:
    static constexpr float ROTATE_STEP_DEGREES = 90;
    static constexpr const char* DEFAULT_CAMERA_NAME = "Default";

    void Initialize(Action finished, const Ref<SceneObject>& previewContainer) override;
    void Shutdown() override;
    void HandleDispatchAction(DEnvironmentMenuViewAction action) override;

    /// Empty until one has been asked for.
    const std::string& EnvironmentName() const { return _envName; }

private:
    void LoadDefaultEnvironment(const Action& finished);
    void LoadEnvironment(const std::string& envAssetId);
    void EnvironmentLoaded(const Ref<AssetHandle>& handle);
    void UnloadEnvironment();
    void RotateEnvironment();
    void Rotate(float degrees);
    Ref<EnvironmentView> View() const;

    std::vector<Ref<SceneObject>> _rotateObjects;
    std::string _envName;
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<SingleAssetRegistry> _envAssetRegistry{this};
};

}  // namespace Tessark::Vossel
