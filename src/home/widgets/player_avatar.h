/*
 * Declares an avatar that accepts several kinds of server message. The overloads only pick out the
 * picture and frame ids and hand them to the two-id form, which does all the loading.
 */
#pragma once

#include <cstdint>

#include "engine/ui/raw_image.h"
#include "framework/logging/log.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"

namespace Tessark {
class AssetRegistry;
}

namespace Taviolo {

class GamedataDomainController;

/// A player's picture in their profile frame, with the frame's effect.
class PlayerAvatar final : public UiComponent, public Loggable<LogCategory::Ui> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

    // The frame id has two names among these messages: profile_frame_id here and in chat messages,
    // frame_id in the two simple profiles.
    void SetData(const Serverproto::Player& player) {
        SetData(player.avatar_id(), player.profile_frame_id());
    }
    void SetData(const Serverproto::PlayerProfileSimple& profile) {
        SetData(profile.avatar_id(), profile.frame_id());
    }
    void SetData(const Serverproto::ClubWarPlayerProfileSimple& profile) {
        SetData(profile.avatar_id(), profile.frame_id());
    }
    void SetData(const Serverproto::ChatMessage& message) {
        SetData(message.avatar_id(), message.profile_frame_id());
    }
    // Either id may be 0, which hides that image.
    void SetData(uint64_t avatarItemId, uint64_t frameItemId);

private:
    void OnEnable() override;
    void LoadEffect(const std::string& assetId);

    Ref<GamedataDomainController> _gamedataDc;
    // Holds the picture, frame and effect together, so one unload releases all three.
    Ref<AssetRegistry> _assetRegistry;
    // Stays 1 until OnEnable measures the widget.
    float _effectScaleAdjustment = 1.0f;

    SERIALIZED(Ref<RawImage>, _avatar);
    SERIALIZED(Ref<RawImage>, _frame);
    /// The width that the frame effects were made for.
    SERIALIZED(float, _designTimeWidth, 250.0f);
};

}  // namespace Taviolo
