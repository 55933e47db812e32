#pragma once

#include <string>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/logging/log.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
class UiInputSquish;
namespace UI {
class WidgetDependencyContainer;
}
}  // namespace Tessark

namespace Taviolo {

class ClubWarHealthBar;

/// What floats over one node of the war map: its name and health bar, the leaders' target mark and the
/// battle modifier's icon. It follows its node on screen, and a tap on it opens the node.
class ClubWarNodeOverlay final : public Component, public Loggable<LogCategory::Ui> {
public:
    void Initialize(const std::string& nodeId, const Ref<Camera>& camera, const Ref<Transform>& followTarget,
                    const std::string& idLabel, Action clickHandler,
                    const Ref<WidgetDependencyContainer>& dependencies);
    void SetTargeted(bool targeted);
    void SetSummaryData(const Message<Serverproto::ClubWar::NodeSummary>& nodeSummary,
                        Gamedata::ClubWarNodeType nodeType);
    void Shutdown();

    const std::string& Id() const { return _id; }
    const Ref<Button>& NodeButton() const { return _button; }
    /// The scene node that the overlay follows, null once shut down.
    const Ref<Transform>& FollowTarget() const { return _followTarget; }

private:
    void OnLateUpdate() override;

    std::string _id;
    Ref<SingleAssetRegistry> _mutatorTextureRegistry;
    Ref<Camera> _mainCamera;
    Ref<Transform> _followTarget;

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED_OPTIONAL(Ref<UiInputSquish>, _buttonSquish);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _targetRoot);
    SERIALIZED(Ref<Taviolo::ClubWarHealthBar>, _healthBar);
    SERIALIZED(Ref<Image>, _defaultMutatorIcon);
    SERIALIZED(Ref<RawImage>, _mutatorIcon);
};

}  // namespace Taviolo
