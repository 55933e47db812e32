#pragma once

#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/controls/label.h"
#include "framework/controls/toggle_ex.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "proto/serverproto.h"
#include "social/club_war/roster/club_war_squad_roster_popup_controller.h"

namespace Taviolo {

class ClubWarDomainController;
class ClubWarSquadListItem;
class PlayerDomainController;

/// The roster's list of squads, its header, and the switch between the player's squads and the club's.
class ClubWarSquadRosterPopupView final : public APopupView {
public:
    using ActionMode = ClubWarSquadRosterPopupController::ActionMode;

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, SquadsScrollRect);
        SERIALIZED(Ref<CanvasGroup>, WindowRoot);
        SERIALIZED(Ref<Label>, HeaderLabel);
        SERIALIZED(Ref<ToggleEx>, FilterToggle);
    };

    /// One row per squad with the filter on; else one per squad that the player may commit.
    void SetSquadRoster(bool filterOn, const std::vector<Message<Serverproto::ClubWarSquad>>& squads,
                        ActionMode actionMode);
    void SetHeader(const std::string& text);
    void SetAllowCreateSquad(bool allowed) { _allowCreateSquad = allowed; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void InitializeRow(const Ref<ClubWarSquadListItem>& row);
    void BindRow(const Ref<ClubWarSquadListItem>& row, int index);
    void FilterToggleChanged(bool isOn);

    Inject<ClubWarDomainController> _clubWarDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    std::vector<Message<Serverproto::ClubWarSquad>> _squads;
    Ref<TweenSequence> _showSequence;
    ActionMode _actionMode = ActionMode::None;
    bool _allowCreateSquad = false;
};

}  // namespace Taviolo
