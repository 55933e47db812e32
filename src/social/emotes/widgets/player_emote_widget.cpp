/*
 * Keeps emote data by id for one player and shows the root object only while the widget plays.
 */
#include "social/emotes/widgets/player_emote_widget.h"

#include "engine/scene/scene_object.h"
#include "social/emotes/widgets/emote_data.h"
#include "social/emotes/widgets/emote_widget.h"

namespace Taviolo {

PlayerEmoteWidget::PlayerEmoteWidget(uint32_t playerId, Ref<SceneObject> root, Ref<EmoteWidget> widget)
    : PlayerId(playerId), _root(std::move(root)), _widget(std::move(widget)) {}

void PlayerEmoteWidget::AddEmoteData(uint64_t emoteId, const Ref<EmoteData>& data) {
    if (data) {
        _emoteData[emoteId] = data;
    }
}

void PlayerEmoteWidget::PlayEmote(uint64_t emoteId) {
    const auto found = _emoteData.find(emoteId);
    if (found != _emoteData.end()) {
        _widget->Play(found->second);
    }
}

// PlayEmote does not show the root itself; the next tick does.
void PlayerEmoteWidget::TickUpdate() {
    // Ticked before the state is read, so the root is hidden in the same tick in which the emote
    // ends.
    _widget->TickUpdate();
    const bool playing = _widget->IsPlaying();
    if (_root->IsActiveSelf() != playing) {
        _root->SetActive(playing);
    }
}

}  // namespace Taviolo
