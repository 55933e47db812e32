#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "events/arena/squad/lta_squad_select_scene.h"
#include "framework/controls/label.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Engine {
class Camera;
class RawImage;
}  // namespace Engine

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class GamedataDomainController;
class PlayerAvatar;
class UnitVisualSequencer;
class UnitVisualSequencerFactory;

/// One place of the arena's podium: who holds it, over the unit they chose, which stands on the scene's
/// rank marker. A tap asks for the player's profile.
class LtaPvpRankUnitSlot final : public Component {
public:
    enum class Rank { First, Second, Third };

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Action finished);
    void SetRankMarker(const LtaSquadSelectScene::PvpRankMarker& rankMarker);
    /// The text stands as given.
    void SetRankLabel(const std::string& rankLabel);
    void SetData(const Ref<Camera>& sceneCamera, const Serverproto::PlayerProfileSimple& playerProfile,
                 uint64_t unitDefinitionId, uint64_t displayUnitSkinItemId, Action finished);
    void Shutdown();

private:
    void OnLateUpdate() override;
    void ProfileClicked();
    void UnitLoaded(const Ref<SceneObject>& model, const Action& finished);

    SERIALIZED(Ref<Button>, _playerProfileButton);
    SERIALIZED(Ref<Label>, _playerNameLabel);
    SERIALIZED(Ref<Label>, _clubNameLabel);
    SERIALIZED(Ref<Label>, _rankLabel);
    SERIALIZED(Ref<PlayerAvatar>, _playerAvatar);

    Ref<UnitVisualSequencerFactory> _unitVisualSequencerFactory;
    Ref<UnitVisualSequencer> _idleSequencer;
    Ref<SingleAssetRegistry> _unitTemplateAssetRegistry;
    Ref<SingleAssetRegistry> _profileImageRegistry;
    Ref<GamedataDomainController> _gamedataDc;
    const Gamedata::Unit* _unit = nullptr;
    uint64_t _displayUnitSkinItemId = 0;
    Ref<SceneObject> _worldUnitSlotRoot;
    Ref<Camera> _sceneCamera;
    Ref<DispatchSystem> _dispatch;
    std::string _playerProfileId;
};

/// The label and button of one reward chest of the scene, which plays the chest's opening when tapped.
class LtaPvpChestSlot final : public Component {
public:
    static constexpr float OPEN_REPORT_DELAY_S = 1.0f;

    void SetData(bool alreadyOpened, Action openedFinish, const std::string& name,
                 const std::optional<LtaSquadSelectScene::PvpChest>& chest, const Ref<Camera>& sceneCamera);
    void Shutdown();

private:
    void OnLateUpdate() override;
    void Open();

    SERIALIZED(Ref<Label>, _label);
    SERIALIZED(Ref<Button>, _button);

    std::optional<LtaSquadSelectScene::PvpChest> _chest;
    Action _openFinished;
    Ref<Camera> _sceneCamera;
    Ref<RectTransform> _rectTransform;
    /// From a tap until the opening is reported, further taps neither replay it nor report it again.
    bool _isOpening = false;
};

}  // namespace Taviolo
