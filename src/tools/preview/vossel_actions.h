#pragma once

#include <optional>
#include <string>

#include "framework/tessark.h"

namespace Engine {
class PointerEvent;
class SceneObject;
}  // namespace Engine

namespace Tessark {
class AssetHandle;
}

namespace Tessark::Vossel {

/// Starts the tool again, so that it reads the asset server's manifests anew.
struct DVosselAction {
    enum class Type { ReloadAssets = 0 };
    Type ActionType = Type::ReloadAssets;
};

/// A menu button of the menu bar changed. Each menu flips its own visibility, whatever `ToggledOn` says.
struct DMenuToggleAction {
    enum class MenuType {
        SettingsMenu = 0,
        UnitMenu = 1,
        CameraMenu = 2,
        EffectMenu = 3,
        EnvironmentMenu = 4,
        AbilityPreviewMenu = 5,
        FormationPicker = 6,
    };
    MenuType ToggledMenu = MenuType::SettingsMenu;
    bool ToggledOn = false;
};

/// A letter key went down: one lower-case letter.
struct DKeyPressedAction {
    std::string Character;
};

/// A drag or a scroll that no control took.
struct DInputFallthroughAction {
    enum class ActionType { OnDrag = 0, OnScroll = 1 };
    ActionType Action = ActionType::OnDrag;
    Ref<PointerEvent> EventData;
    /// A Shift key was held.
    bool AltMode = false;
};

/// The menu bar's search button.
struct DShowSearchAction {};

/// A command of the unit browser.
struct DUnitMenuViewAction {
    enum class Type { UnitSelected = 0, UnloadUnit = 1 };
    Type ActionType = Type::UnitSelected;
    /// Empty for `UnloadUnit`.
    std::string AssetId;
};

/// The unit on the ground plane came or went; the effect browser and the ability preview cast from it.
struct DUnitAssetAction {
    enum class Type { Loaded = 0, Unloaded = 1 };
    Type ActionType = Type::Loaded;
    /// Both null for `Unloaded`.
    Ref<AssetHandle> Unit;
    Ref<SceneObject> UnitObject;
};

/// A command of the environment browser.
struct DEnvironmentMenuViewAction {
    enum class Type { EnvSelected = 0, UnloadEnv = 1, Rotate = 2 };
    Type ActionType = Type::EnvSelected;
    /// Empty for `UnloadEnv` and `Rotate`.
    std::string AssetId;
};

/// A command of the effect menu.
struct DEffectMenuViewAction {
    enum class Type { PlayEffect = 0, StopEffect = 1, CreateTarget = 2, DestroyTarget = 3 };
    Type ActionType = Type::PlayEffect;
    std::string AssetId;
    /// Seconds.
    float ExpireTime = 0;
};

/// A command of the ability preview menu.
struct DAbilityPreviewMenuViewAction {
    enum class Type {
        LoadPreview = 0,
        ReloadPreview = 1,
        UnloadPreview = 2,
        PlayPreview = 3,
        GotoNextPreview = 4,
        GotoPreviousPreview = 5,
    };
    Type ActionType = Type::LoadPreview;
    std::string PreviewAssetId;
    /// Seconds into the play; none plays it whole.
    std::optional<float> InterruptAtS;
};

}  // namespace Tessark::Vossel

namespace Taviolo {

/// Puts the previewed unit back where it stands by default.
struct DResetUnitTransform {};

}  // namespace Taviolo
