#pragma once

#include <string>

#include "framework/dispatch/dispatch_system.h"
#include "tools/preview/vossel_actions.h"
#include "tools/preview/vossel_controller.h"
#include "tools/preview/vossel_map_layout.h"

namespace Tessark {
class AssetHandle;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Tessark::Vossel {

class UnitView;

/// The unit browser: loads the unit chosen in its list onto the ground plane, one at a time, makes it ready
/// for effects to tint, and tells the other browsers, which cast from it.
class UnitController final
    : public AVosselController,
      public Handles<DUnitMenuViewAction, Taviolo::DVosselLayoutChangedAction, Taviolo::DResetUnitTransform> {
public:
    static constexpr std::string_view UNIT_SHADER_NAME = "Tessark/Unit";
    static constexpr Vector3 DefaultUnitPosition{0, 0, -4};

    /// The unit stands under `unitContainer`.
    void Initialize(Action finished, const Ref<SceneObject>& unitContainer) override;
    void Shutdown() override;

    void HandleDispatchAction(DUnitMenuViewAction action) override;
    void HandleDispatchAction(Taviolo::DVosselLayoutChangedAction action) override;
    void HandleDispatchAction(Taviolo::DResetUnitTransform action) override;

    /// Null until the view has loaded.
    Ref<Vossel::UnitView> UnitView() const;
    /// Null while no unit stands.
    const Ref<SceneObject>& CurrentUnit() const { return _currentUnit; }

private:
    void LoadUnit(const std::string& unitAssetId);
    void UnloadUnit();
    void UnitLoaded(const Ref<AssetHandle>& handle);
    void ResetUnitTransform();
    /// Where the layout's first left point stands; false when there is no such point.
    bool PlaceOnLayout();

    Ref<SceneObject> _unitContainer;
    Ref<SceneObject> _currentUnit;
    Ref<Taviolo::VosselMapLayout> _layout;
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<SingleAssetRegistry> _unitAssetRegistry{this, "Unit"};
};

}  // namespace Tessark::Vossel
