/*
 * Declares a view at scrim depth that takes every tap and reaches its scene through serialized
 * fields: a squad panel for each side, two icons, a background fade group and a loading object.
 * Callers fill the panels through Initialize, switch the loading object on or off, and pass
 * StartTransitionIntoBattle the callback for the start of the fade. The lifecycle hooks are left
 * to the class and its subclasses.
 */
#pragma once

#include <optional>
#include <vector>

#include "battle/widgets/remote_battle_player_squad_widget.h"
#include "engine/ui/canvas_group.h"
#include "framework/time/procrastinator.h"
#include "framework/views/view.h"

namespace Taviolo {

/// The versus screen: both players and their squads, shown while their battle loads.
class RemoteBattleStateTransitionView : public AView {
public:
    static constexpr float HIDE_CARDS_S = 1.0f;
    static constexpr float FADE_OUT_S = 1.2f;

    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<RemoteBattlePlayerSquadWidget>, LocalPlayerContainer);
        SERIALIZED(Ref<RemoteBattlePlayerSquadWidget>, RemotePlayerContainer);
        SERIALIZED(Ref<SceneObject>, VersusIcon);
        SERIALIZED(Ref<SceneObject>, CoopIcon);
        SERIALIZED(Ref<CanvasGroup>, BackgroundFadeGroup);
        SERIALIZED(Ref<SceneObject>, LoadingObject);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, BgAffects);
        SERIALIZED(std::vector<Ref<SceneObject>>, ObjectsToDisableOnBattleStart);
        SERIALIZED(float, BackgroundFadeDurationS, 2.0f);
        SERIALIZED(float, WaitBeforeShowingCards, 0.7f);
    };

    ViewDepth Depth() const override { return ViewDepth::Scrim; }
    bool TakesEveryTap() const override { return true; }

    /// A panel without a squad is hidden.
    virtual void Initialize(Serverproto::MatchType matchType, const std::optional<VersusSquad>& local,
                            const std::optional<VersusSquad>& remote);
    // LoadingObject must be set by the time of the call, since it is dereferenced without a test.
    void ShowLoadingSpinner(bool show) { Fields().LoadingObject->SetActive(show); }
    /// Calls back as the background begins to fade.
    void StartTransitionIntoBattle(Action finished);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;

    // Local comes first and remote second, so an index into the result also tells the side. The
    // array is built anew from the fields at each call.
    std::array<Ref<RemoteBattlePlayerSquadWidget>, 2> Panels() const {
        return {Fields().LocalPlayerContainer, Fields().RemotePlayerContainer};
    }

private:
    void FadeOut();

    Inject<Procrastinator> _procrastinator{this};
};

}  // namespace Taviolo
