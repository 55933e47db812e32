/*
 * Fills the node popup from one node's detail message and sends the player's taps out as
 * dispatched actions. SetNodeData is the entry for data: it stores the node's state in members,
 * updates the widgets, then lets the scroll rect call BindDefenseListItem, which reads those
 * members back and asks ClubWarNodePopupRules for the buttons of each row. TickUpdate drives the
 * rebuild countdown that SetNodeData starts. ViewAssetLoaded creates the timer, the texture
 * registry and the list that the rest relies on, and ViewShuttingDown releases them.
 */
#include "social/club_war/node/club_war_node_popup_view.h"

#include <algorithm>

#include "app/kit/tween_util.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/server_enums.h"
#include "home/model/alert_text_actions.h"
#include "proto/club_records.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/club_war/node/club_war_node_actions.h"
#include "social/club_war/node/club_war_node_popup_rules.h"
#include "social/club_war/roster/club_war_squad_list_item.h"
#include "social/club_war/widgets/club_war_health_bar.h"

namespace Taviolo {

REGISTER_VIEW(ClubWarNodePopupView);

namespace {

using ViewAction = DClubWarNodePopupViewAction;

// Copies only the offsets. Anchors and pivot stay as they are, so both rects need matching anchors
// to end up covering the same area.
void TakeOffsets(const Ref<RectTransform>& target, const Ref<RectTransform>& source) {
    target->SetOffsets(source->OffsetMin(), source->OffsetMax());
}

}  // namespace

void ClubWarNodePopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    _showSequence = TweenUtil::CreatePopInSequence(fields.WindowRoot);
    fields.DefensesScrollRect->Initialize<ClubWarSquadListItem>(
        {this, &ClubWarNodePopupView::BindDefenseListItem},
        {this, &ClubWarNodePopupView::InitDefenseListItem});
    fields.CycleLeftButton->Clicked.Add({this, &ClubWarNodePopupView::CycleLeftClicked});
    fields.CycleRightButton->Clicked.Add({this, &ClubWarNodePopupView::CycleRightClicked});
    fields.TargetButton->Clicked.Add({this, &ClubWarNodePopupView::TargetButtonClicked});
    fields.CaptureButton->Clicked.Add({this, &ClubWarNodePopupView::CaptureButtonClicked});
    // Stays hidden until SetNodeData finds a rebuild that is still running.
    fields.RebuildContainer->SetActive(false);
    _rebuildTimer = New<TimerLabel>(fields.RebuildTimerLabel, WidgetDependencies());
    _mutatorTextureRegistry = WidgetDependencies()->CreateNewSingleAssetRegistry();
}

void ClubWarNodePopupView::ViewShuttingDown() {
    KillTween(_showSequence);
    _showSequence = nullptr;
    // Shutdown can come when there are no fields, so the widgets are touched only behind this
    // check, while the members below are reset in either case. The base class shuts down last,
    // after the last use of the fields.
    if (HasFields()) {
        auto& fields = Fields();
        fields.DefensesScrollRect->Shutdown();
        fields.CycleLeftButton->Clicked.Clear();
        fields.CycleRightButton->Clicked.Clear();
        fields.TargetButton->Clicked.Clear();
        fields.CaptureButton->Clicked.Clear();
    }
    if (_mutatorTextureRegistry) {
        _mutatorTextureRegistry->Unload();
    }
    _mutatorTextureRegistry = nullptr;
    _rebuildTimer = nullptr;
    _defenses.clear();
    // With the detail gone, BindDefenseListItem returns at once if a row is still bound.
    _nodeDetail = nullptr;
    APopupView::ViewShuttingDown();
}

void ClubWarNodePopupView::ViewShown() {
    APopupView::ViewShown();
    if (_showSequence) {
        // Restart plays the pop-in from its beginning each time the view is shown, though the
        // sequence is built only once.
        _showSequence->Restart();
    }
}

void ClubWarNodePopupView::CycleLeftClicked() {
    Report(static_cast<int>(ViewAction::Type::CycleLeft));
}

void ClubWarNodePopupView::CycleRightClicked() {
    Report(static_cast<int>(ViewAction::Type::CycleRight));
}

void ClubWarNodePopupView::TargetButtonClicked() {
    Report(static_cast<int>(ViewAction::Type::SetTarget));
}

void ClubWarNodePopupView::CaptureButtonClicked() {
    Report(static_cast<int>(ViewAction::Type::Capture));
}

// Takes the type as a plain int, so the header can declare this method without knowing the action
// type. Callers cast to int and the value is cast back here.
void ClubWarNodePopupView::Report(int type) {
    _dispatchSystem->Dispatch(ViewAction{static_cast<ViewAction::Type>(type)});
}

void ClubWarNodePopupView::TickUpdate() {
    // The flag stops the work once a countdown is over or when none was started.
    if (!HasFields() || !_rebuildTimer || !_rebuildTimerRunning) {
        return;
    }
    _rebuildTimer->TickUpdate();
    if (_rebuildTimer->HasExpired()) {
        // Cleared before the report goes out, so one countdown reports its end once. If a handler
        // answers by calling SetNodeData with a new end time, the flag set there is not
        // overwritten afterwards.
        _rebuildTimerRunning = false;
        Fields().RebuildContainer->SetActive(false);
        Report(static_cast<int>(ViewAction::Type::RebuildTimerExpired));
    }
}

// Needs the loaded fields and timer, and both the node and its detail must be non-null, as they
// are read without a check. The order matters: id, detail, ownership, team and defences are stored
// before SetDataCount, because the rows bound from there read them.
void ClubWarNodePopupView::SetNodeData(const Gamedata::ClubWarNode* clubWarNode,
                                       const Message<Serverproto::ClubWarNodeDetailResponse>& nodeDetail,
                                       bool ownedByPlayersClub, bool allowSetTarget) {
    auto& fields = Fields();
    const Serverproto::ClubWarNodeDetailResponse& detail = *nodeDetail;
    _nodeId = std::string(Str(clubWarNode->Id()));
    _nodeDetail = nodeDetail;
    _ownedByPlayersClub = ownedByPlayersClub;
    _ownerTeam = EnumFromServer<Gamedata::ClubWarTeam>(detail.owner_team_id());

    // On the club's own node the count comes from GetNumDefeatedSquadsMax, on another's from the
    // squads defeated for the local player's team. The health bar and the remaining count below
    // share this one number.
    const uint64_t defeated = ownedByPlayersClub
                                  ? Serverproto::GetNumDefeatedSquadsMax(detail)
                                  : Serverproto::GetNumDefeatedSquadsForTeam(
                                        detail, static_cast<uint64_t>(_clubWarDc->LocalPlayerTeam()));

    const Ref<ClubWarHealthBar>& healthBar = fields.NodeHealthBar;
    healthBar->SetIdLabel(GamedataExtensions::LocalizedName(clubWarNode, _lm.Get()));
    healthBar->SetTeamColor(_ownerTeam);
    healthBar->SetDefenderCounts(defeated, static_cast<uint64_t>(detail.defenses_size()));
    healthBar->SetNodeType(clubWarNode->NodeType());

    // Fog hides only nodes that the player's club does not own.
    const bool fogged = _clubWarDc->IsFogEnabled() && !ownedByPlayersClub;
    // Cleared before the fog check, so a fogged node does not keep the defences of the node shown
    // before it.
    _defenses.clear();
    if (!fogged) {
        _defenses.assign(detail.defenses().begin(), detail.defenses().end());
        // Signed arithmetic, held at zero: 5 defences with 2 defeated leave 3, while 3 defences
        // with 5 defeated would give -2 and show 0. An unsigned subtraction would wrap to a huge
        // number instead.
        const auto remaining = std::max<int64_t>(0, detail.defenses_size() - static_cast<int64_t>(defeated));
        fields.DefenseCountLabel->SetText(
            _lm->Localize("CLUB_WAR_DEFENDER_COUNT_RATIO", remaining, clubWarNode->MaxDefenders()));
    }
    fields.DefenseCountLabel->GetSceneObject()->SetActive(!fogged);
    fields.FogContainer->SetActive(fogged);
    // The fog stands where the defences would: their empty slots are not drawn under it.
    fields.DefensesScrollRect->GetSceneObject()->SetActive(!fogged);
    // There is a row for each place the node offers, not for each defence: with 10 places and 6
    // defences, rows 6 to 9 bind as empty slots. The lower bound keeps a negative maximum from
    // reaching the list.
    fields.DefensesScrollRect->SetDataCount(std::max(0, clubWarNode->MaxDefenders()), true);

    // The three conditions must all hold, so an own node never offers itself as a target.
    const bool showTarget = !ownedByPlayersClub && allowSetTarget && _clubWarDc->CanTarget(detail);
    fields.TargetButton->GetSceneObject()->SetActive(showTarget);
    // One button both sets and lifts the target. Its text depends on whether this node, whose id
    // was stored above, is the present target.
    fields.TargetButton->GetLabel()->SetText(_lm->Localize(_clubWarDc->GetNodeTarget() == _nodeId
                                                               ? "CLUB_WAR_UNTARGET_BASE_BUTTON"
                                                               : "CLUB_WAR_TARGET_BASE_BUTTON"));

    fields.CaptureButton->GetSceneObject()->SetActive(_clubWarDc->CanCapture(_nodeId, detail));

    const DateTime rebuildEnd = Chronos::FromServerTimestampS(detail.rebuild_finish_time());
    _rebuildTimer->SetExpireTimeUtc(rebuildEnd);
    // An end that is not later than the synced server time starts nothing: the container is hidden
    // and TickUpdate reports no expiry for it.
    _rebuildTimerRunning = rebuildEnd > Chronos::SyncedRealTimeUtc();
    if (_rebuildTimerRunning) {
        // Ticks once now, so the timer is brought up to date before its container is shown instead
        // of at the next TickUpdate.
        _rebuildTimer->TickUpdate();
    }
    fields.RebuildContainer->SetActive(_rebuildTimerRunning);

    fields.CycleLeftButton->GetSceneObject()->SetActive(ownedByPlayersClub);
    fields.CycleRightButton->GetSceneObject()->SetActive(ownedByPlayersClub);

    // Looks the node's summary up by _nodeId, so it must come after the id has been stored.
    SetMutators(detail);

    // Checked on each call, so handing in a vacant node again repeats the alert.
    if (!_clubWarDc->IsNodeOwnedByValidTeam(detail)) {
        _dispatchSystem->Dispatch(DAlertTextAction{.Text = _lm->Localize("CLUB_WAR_NODE_VACANT")});
    }
}

void ClubWarNodePopupView::SetMutators(const Serverproto::ClubWarNodeDetailResponse& nodeDetail) {
    auto& fields = Fields();
    const auto summary = _clubWarDc->GetNodeSummary(_nodeId);
    // A node without a summary counts as one without mutators.
    const bool hasMutators = summary && summary->has_mutator();
    fields.HasMutatorsContainer->GetSceneObject()->SetActive(hasMutators);
    fields.NoMutatorsContainer->GetSceneObject()->SetActive(!hasMutators);
    const Ref<RectTransform> listArea = fields.DefensesScrollRect->GetRectTransform();
    // The fog lies over the list only, and leaves the mutators in sight.
    const Ref<RectTransform> fogArea = fields.FogContainer->GetComponent<RectTransform>();
    // The two layouts leave the list a different area. The chosen rect serves only as a template
    // for the offsets, and list and fog take the same one so that they keep covering each other.
    const Ref<RectTransform>& size =
        hasMutators ? fields.HasMutatorsScrollViewSize : fields.NoMutatorsScrollViewSize;
    TakeOffsets(listArea, size);
    if (fogArea) {
        TakeOffsets(fogArea, size);
    }
    // Text and icons keep their former content here, which does not show because their container
    // is off. Past this point the summary is known to be non-null, and the icon's loading relies
    // on that.
    if (!hasMutators) {
        return;
    }
    _mutatorDescStrBuilder = ClubWarNodePopupRules::MutatorDescription(*_lm, nodeDetail.mutator_desc_keys());
    const bool ownIcon = ClubWarNodePopupRules::HasMutatorIcon(nodeDetail.mutator_icons());
    // Exactly one of the two icons is enabled, so a node without an icon of its own falls back to
    // the default.
    fields.DefaultMutatorIcon->SetEnabled(!ownIcon);
    fields.MutatorIcon->SetEnabled(ownIcon);
    if (ownIcon) {
        AssetUtil::LoadTextureAssetIntoRawImage(summary->battle_mutator_icon(), _mutatorTextureRegistry,
                                                fields.MutatorIcon);
    }
    fields.MutatorDescLabel->SetText(_mutatorDescStrBuilder);
}

void ClubWarNodePopupView::InitDefenseListItem(const Ref<ClubWarSquadListItem>& row) {
    row->Initialize(WidgetDependencies(), this);
}

// Called by the scroll rect for a row and its place in the list. A place beyond the stored
// defences leaves the pointer null, which ButtonsForSlot takes to mean an empty slot. The pointer
// leads into _defenses and is used only within this call, since the next SetNodeData refills that
// vector.
void ClubWarNodePopupView::BindDefenseListItem(const Ref<ClubWarSquadListItem>& row, int index) {
    if (!_nodeDetail) {
        return;
    }
    const Serverproto::ClubWarDefense* defense = nullptr;
    if (index >= 0 && static_cast<size_t>(index) < _defenses.size()) {
        defense = &_defenses[static_cast<size_t>(index)];
        row->SetDefenseData(*defense, _ownerTeam);
    } else {
        row->SetEmpty();
    }
    const ClubWarNodePopupRules::SlotButtons buttons = ClubWarNodePopupRules::ButtonsForSlot(
        *_clubWarDc, _nodeId, _ownedByPlayersClub, *_nodeDetail, defense);
    row->ConfigureButtons(buttons.One, buttons.Two);
    if (buttons.BattleDisabled) {
        row->SetActionDisabled(DClubWarSquadListItemAction::ActionType::Battle, true);
    }
}

}  // namespace Taviolo
