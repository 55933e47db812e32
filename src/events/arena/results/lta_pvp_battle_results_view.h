/*
 * Declares the arena results view, its squad rows and the serialized fields that tie both to their
 * assets. The owner calls SetData once the assets are loaded, then passes ticks on through
 * TickUpdate. The private lists, owners and dead units are the state that SetData writes and the
 * row callbacks read later. Taps are raised as actions, so the view does not change game state
 * itself.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "events/arena/model/lta_actions.h"
#include "events/arena/results/lta_pvp_battle_results_game_state.h"
#include "events/arena/widgets/lta_leaderboard_progress_widget.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "social/chat/widgets/chat_preview_icon_widget.h"
#include "units/widgets/unit_list_item.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class DailyPvpRewardWidget;
class EventDomainController;
class GamedataDomainController;
class LeaderboardChallengeDomainController;

/// A squad row of the arena results, crossed out for a unit that fell.
class LtaPvpBattleResultsUnitListItem final : public UnitListItem {
public:
    // Switches the mark both on and off, since a row can be bound to one unit after another.
    void SetDeadState(bool isDead) { _unitDeadNode->SetActive(isDead); }

private:
    SERIALIZED(Ref<SceneObject>, _unitDeadNode);
};

/// The arena results: the outcome, both players and their squads, the combat points, the arena's time
/// left and its milestones, and the confirm button back into the arena.
class LtaPvpBattleResultsView final : public AStandardView, public Handles<DChatPreviewIconWidgetAction> {
public:
    using Context = LtaPvpBattleResultsGameState::TransitionContext;

    // The same set of fields serves both players, which lets the view set up and fill the two
    // sides with the same code.
    struct BattlePlayerWidget {
        SERIALIZED(Ref<RawImage>, PlayerProfileImage);
        SERIALIZED(Ref<WrappedScrollRect>, UnitScrollView);
        SERIALIZED(Ref<Label>, NameLabel);
        SERIALIZED(Ref<Label>, ClubLabel);
    };

    // All three are optional: a result without a camera or with a single trophy is allowed, and
    // the view skips what is missing.
    struct BattleResultTrophies {
        SERIALIZED_OPTIONAL(Ref<Camera>, TrophyCamera);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, LeftTrophy);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, RightTrophy);
    };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(BattlePlayerWidget, LocalPlayer);
        SERIALIZED(BattlePlayerWidget, OtherPlayer);
        SERIALIZED(Ref<Label>, LtaEndsInTimeLabel);
        // Switched together: visible unless the arena is in its celebration, when LtaHasEndedLabel
        // takes their place.
        SERIALIZED(std::vector<Ref<SceneObject>>, AllLtaEndsInLabels);
        SERIALIZED(Ref<ChatPreviewIconWidget>, ChatWidget);
        SERIALIZED(Ref<Button>, Inventorybutton);
        // SetData keeps exactly one of the three world roots active.
        SERIALIZED(Ref<SceneObject>, VictoryWorldRoot);
        SERIALIZED(Ref<SceneObject>, DefeatWorldRoot);
        SERIALIZED(Ref<SceneObject>, DrawWorldRoot);
        SERIALIZED(Ref<Label>, ResultsLabel);
        SERIALIZED(Ref<WrappedScrollRect>, CombatPointsScrollView);
        SERIALIZED(Ref<Label>, LtaHasEndedLabel);
        SERIALIZED(Ref<Label>, ConfirmButtonLabel);
        // Its label and handler change together in SetData, to either the next step or the lobby.
        SERIALIZED(Ref<Button>, ConfirmButton);
        SERIALIZED(Ref<LtaLeaderboardProgressWidget>, LeaderBoardProgressWidget);
        // The type is written with its namespace because the field has the same name, as does the
        // accessor in the view.
        SERIALIZED(Ref<Taviolo::DailyPvpRewardWidget>, DailyPvpRewardWidget);
        // The two anchors are only measured: their vertical distance becomes the height of
        // CombatPointsScrollViewCanvas when the assets load.
        SERIALIZED(Ref<RectTransform>, CombatPointsScrollSizeTopAnchor);
        SERIALIZED(Ref<RectTransform>, CombatPointsScrollSizeBottomAnchor);
        SERIALIZED(Ref<RectTransform>, CombatPointsScrollViewCanvas);
        SERIALIZED(BattleResultTrophies, VictoryTrophies);
        SERIALIZED(BattleResultTrophies, DefeatTrophies);
        SERIALIZED(BattleResultTrophies, DrawTrophies);
        // Shared by all results: whichever trophies are chosen are placed at these two anchors.
        SERIALIZED_OPTIONAL(Ref<RectTransform>, RightTrophyAnchor);
        SERIALIZED_OPTIONAL(Ref<RectTransform>, LeftTrophyAnchor);
    };

    /// The battle's numbers of the players whose squads the two lists hold; absent where unknown.
    struct SquadOwners {
        std::optional<uint32_t> Local;
        std::optional<uint32_t> Other;
    };

    // Needs loaded fields. A draw outranks won, playerMadeTopPlacement matters only while the
    // arena is in celebration, and a null arena is allowed. With the owners left out, deaths are
    // matched by unit id alone, so one report can mark a unit in both squads.
    void SetData(bool won, bool draw, const Message<Serverproto::LimitedTimeArena>& arena,
                 const Message<Serverproto::PlayerProfileSimple>& localPlayer,
                 const Message<Serverproto::PlayerProfileSimple>& otherPlayer,
                 const Context::Units& localUnits, const Context::Units& otherUnits,
                 const Context::DeathReports& deadReport, const Context::Points& combatPoints,
                 bool playerMadeTopPlacement, const SquadOwners& owners = {});
    // Touches only the daily reward widget, so it does not depend on SetData. The result may be
    // null.
    void SetPvpTakeoverData(const Message<Serverproto::PvpTakeoverResultResponse>& result);
    // Gives the controller the widget for its reward helper. It reads the fields, so it needs a
    // loaded view.
    const Ref<Taviolo::DailyPvpRewardWidget>& DailyPvpRewardWidget() const {
        return Fields().DailyPvpRewardWidget;
    }
    // To be called on each tick by the owner. It does nothing useful before SetData, but calling
    // it then is allowed.
    void TickUpdate();

    void ClickedGoToLobby();
    void ClickedPlayerHadTopPlacement();
    void InventoryButtonClicked();
    void MilestonesClicked();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DChatPreviewIconWidgetAction action) override;

private:
    void Raise(DLtaPvpBattleResultsViewAction::Type type);
    // The caller passes a squad together with its owner; mixing the two sides would mark the wrong
    // units as dead.
    void BindUnit(const Context::Units& units, std::optional<uint32_t> owner, const Ref<UnitListItem>& row,
                  int index) const;
    bool IsDead(uint32_t unitId, std::optional<uint32_t> owner) const;
    void SetPlayer(const BattlePlayerWidget& widget, const Message<Serverproto::PlayerProfileSimple>& player,
                   const Ref<SingleAssetRegistry>& registry);
    void AnchorTrophy(const BattleResultTrophies& trophies, const Ref<SceneObject>& trophy,
                      const Ref<RectTransform>& anchor) const;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<LeaderboardChallengeDomainController> _leaderboardDc{this};
    Inject<EventDomainController> _eventDc{this};
    // One registry for each avatar, so loading one player's picture does not replace the other's.
    Inject<SingleAssetRegistry> _localPlayerAvatarImageRegistry{this};
    Inject<SingleAssetRegistry> _otherPlayerAvatarImageRegistry{this};
    // Copies of the squads, in the order of the rows: the row index is the index into these
    // vectors.
    Context::Units _localPlayerBattleUnitList;
    Context::Units _otherPlayerBattleUnitList;
    // Null until SetData is given an arena that is not in celebration.
    Ref<TimerLabel> _endsInTimerlabel;
    /// Each dead unit's player and id.
    std::set<std::pair<uint32_t, uint32_t>> _deadUnits;
    SquadOwners _owners;
    Context::Points _combatPoints;
    // The definition that belongs to the arena's challenge, or null when there is none. The combat
    // point rows take their item from it.
    Message<Serverproto::LeaderboardChallengeDefinition> _ltaLeaderBoardDef;
    /// Those of the result shown, once it is known. (Held as an optional, the trophies' fields could not be
    /// written by the template: the optional asks whether they can be built before they are complete.)
    BattleResultTrophies _trophies;
    // Tells TickUpdate that _trophies has been chosen, since a default one looks just like a
    // result with no trophies.
    bool _hasResult = false;
};

}  // namespace Taviolo
