/*
 * Fills and runs the panel for one battle node of a campaign: texts, enemies, rewards, costs,
 * attempts, and a side panel with the units that a restriction allows. SetNodeInfo and
 * SetNodeInfoWithEnemies both lead to ShowNode, which sets the parts and then derives the buttons
 * from flags that SetBattleRestriction leaves behind. Rows are bound by index from _enemies,
 * _rewards and _allowedUnitDefs, so each vector is filled before its list gets a new count.
 * SetLimitedAttempts belongs after ShowNode, which hides the attempts again. Presses leave the
 * view as dispatched actions.
 */
#include "pve/campaign/widgets/campaign_node_details_view.h"

#include <algorithm>
#include <cmath>

#include "app/services/feature_lock_controller.h"
#include "battle/model/battle_restriction_evaluator.h"
#include "battle/widgets/battle_restriction_unit_list_item.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "engine/core/strings.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/lists/wrapped_grid_layout_group.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "pve/mini_details/mini_unit_details_controller.h"
#include "social/club/widgets/club_support_request_button.h"
#include "units/model/persisted_player_battle_units.h"
#include "units/model/unit_sorter.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

REGISTER_TYPE(CampaignNodeDetailsViewComponent);

namespace {

// The opening slide starts at anchored x 500 and ends at 0, the resting x that MapSpanOnScreen and
// PanelsOnScreen also assume. Changing the end of the slide means changing it there too.
constexpr float OPENING_FROM_X = 500.0f;
constexpr float OPENING_S = 0.5f;
constexpr float SLIDE_S = 0.35f;
// With the delay, a side panel slide comes to rest 0.3 + 0.35 = 0.65 seconds after its restart.
constexpr float SLIDE_DELAY_S = 0.3f;
// The first part of a pointer id; the item's number follows after a colon, as in "*reward:42".
constexpr const char* REWARD_POINTER = "*reward";

/// Where a panel that slides in comes to rest, at its resting anchored x.
Rect RestingBounds(const Ref<RectTransform>& panel, float restingX) {
    // The distance left to slide is in anchored units and the bounds are in screen units, so it is
    // scaled by the ratio of the two widths. A panel 400 wide that covers 800 on screen and stands
    // at x 500 with a resting x of 0 moves by -500 * 2 = -1000. A panel without width is taken at
    // a scale of 1, which avoids a division by zero.
    Rect bounds = panel->ScreenBounds();
    const float width = panel->GetRect().width;
    bounds.x += (restingX - panel->AnchoredPosition().x) * (width > 0.0f ? bounds.width / width : 1.0f);
    return bounds;
}

}  // namespace

// --- Loading

void CampaignNodeDetailsView::ViewAssetLoaded() {
    // The base goes first here and last in ViewShuttingDown, so that this class's own setup is
    // undone before the base's.
    AStandardView::ViewAssetLoaded();
    _dispatchSystem->Register(this);
    SerializedFields& fields = Fields();
    fields.InstantBattleLock->SetUnlocked(
        _featureLockController->IsUnlocked(Gamedata::LockableFeature::InstantBattle, false));
    EngineUtil::SetActive(
        fields.VipButton,
        !_playerDc->IsVip() && _featureLockController->IsUnlocked(Gamedata::LockableFeature::Vip, false));
    // Each row is given its scroll rect as owner. The owner comes back as OwnerIdentifier in the
    // row's actions, and HandleDispatchAction tells the lists apart by it alone.
    fields.AllowedUnitsScrollRect->Initialize<BattleRestrictionUnitListItem>(
        {this, &CampaignNodeDetailsView::BindAllowedUnit},
        {this, [this](const Ref<BattleRestrictionUnitListItem>& row) {
             row->Initialize(WidgetDependencies(), Ref<Object>(Fields().AllowedUnitsScrollRect));
         }});
    // The boss card stands in no list, so the view itself is its owner, and HandleDispatchAction
    // answers for it from _bossUnit instead of by an index.
    fields.BossListItem->Initialize(WidgetDependencies(), Ref<Object>(this));
    // An enemy shows its details while it is held, and a tap has nothing more to show.
    fields.BossListItem->AnswerOnlyAHold();
    fields.SelectHeroesButton->Clicked.Add({this, &CampaignNodeDetailsView::SelectHeroesPressed});
    fields.SimButton->Clicked.Add({this, &CampaignNodeDetailsView::SimPressed});
    fields.RefreshAttemptsButton->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(DCampaignNodeDetailsViewAction{
                 DCampaignNodeDetailsViewAction::Type::RefreshAttemptsClicked});
         }});
    fields.VipButton->Clicked.Add({this, [this] {
                                       _dispatchSystem->Dispatch(DCampaignNodeDetailsViewAction{
                                           DCampaignNodeDetailsViewAction::Type::VipClicked});
                                   }});
    fields.ClubSupportRequestButton->Initialize(WidgetDependencies(), Ref<Object>(this));
    _attemptResetTimer = New<TimerLabel>(fields.AttemptResetTimerLabel, WidgetDependencies());

    const Ref<RectTransform> root = Cast<RectTransform>(fields.Root->GetTransform());
    _openingSequence = Tweens::Sequence(Weak{this})->Reusable()->Unscaled();
    // The tween has only a goal, so the callback at time 0 first puts the panel at its starting x.
    // It has to be part of the sequence, because ViewShown restarts the same sequence at each
    // showing.
    _openingSequence
        ->InsertCallback(0.0f, {Weak{this},
                                [root] {
                                    Vector2 position = root->AnchoredPosition();
                                    position.x = OPENING_FROM_X;
                                    root->SetAnchoredPosition(position);
                                }})
        ->Insert(0.0f, Tweens::AnchorPosX(root, 0.0f, OPENING_S)->SetEase(Ease::OutExpo));

    // Both resting places are read from the template before CloseRestrictionPanel, at the end of
    // this method, moves the panel away. Read later, the slide's goal would be the closed
    // position.
    _battleRestrictionRootPosition = fields.BattleRestrictionRoot->AnchoredPosition();
    _missionDescriptionPosition = fields.MissionDescriptionContent->AnchoredPosition();
    _allowedUnitsTweener = Tweens::Sequence(Weak{this})->Reusable()->Unscaled();
    _allowedUnitsTweener->Insert(SLIDE_DELAY_S, Tweens::AnchorPos(fields.BattleRestrictionRoot,
                                                                  _battleRestrictionRootPosition, SLIDE_S)
                                                    ->SetEase(Ease::OutExpo));
    BuildDescriptionSlide();

    // The template's size is kept before any fitting changes it. FitRestrictionPanel works from
    // these values each time, so repeated fits don't shrink the panel further and further.
    _battleRestrictionRootDefaultSize = fields.BattleRestrictionRoot->GetRect().Size();
    _battleRestrictionRootDefaultSizeDelta = fields.BattleRestrictionRoot->SizeDelta().y;
    // A resize changes the height that the panel's anchors give, so an open panel is fitted again.
    // A closed one can wait, since SetBattleRestriction fits it whenever a node is shown.
    if (const auto component = Cast<CampaignNodeDetailsViewComponent>(_component)) {
        component->Resized.Add({this, [this] {
                                    if (IsRestrictionPanelOpen()) {
                                        FitRestrictionPanel();
                                    }
                                }});
    }
    // The text area's height in the template is the most it may take; FitRestrictionPanel shrinks
    // it for short texts and never goes above this.
    _battleRestrictionsScrollRectHeight =
        Cast<RectTransform>(fields.RestrictionsLabelScrollRect->GetTransform())->GetRect().height;
    CloseRestrictionPanel();
}

void CampaignNodeDetailsView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    if (const auto component = Cast<CampaignNodeDetailsViewComponent>(_component)) {
        // Takes away just this view's handlers from the component's event, whose lambda holds a
        // plain pointer to the view. The buttons below are cleared outright.
        component->Resized.RemoveAllOf(this);
    }
    if (_openingSequence) {
        _openingSequence->Kill();
    }
    // TickUpdate tests this pointer, so a tick after this point leaves the timer and the attempts
    // alone.
    _attemptResetTimer = nullptr;
    if (HasFields()) {
        SerializedFields& fields = Fields();
        fields.EnemiesScrollRect->Shutdown();
        fields.RewardsScrollRect->Shutdown();
        fields.AllowedUnitsScrollRect->Shutdown();
        fields.BossListItem->Shutdown();
        fields.ClubSupportRequestButton->Shutdown();
        fields.SelectHeroesButton->Clicked.Clear();
        fields.SimButton->Clicked.Clear();
        fields.RefreshAttemptsButton->Clicked.Clear();
        fields.VipButton->Clicked.Clear();
    }
    _energyCostAssetRegistry->Unload();
    AStandardView::ViewShuttingDown();
}

void CampaignNodeDetailsView::ViewShown() {
    AStandardView::ViewShown();
    // Plays the slide from its start, including the callback that sets the starting x.
    _openingSequence->Restart();
}

// The open state is tested before CloseRestrictionPanel clears it; the other way round, the zoom
// made when the panel opened would not be taken back.
void CampaignNodeDetailsView::ViewHidden() {
    if (IsRestrictionPanelOpen()) {
        _dispatchSystem->Dispatch(DCampaignWorldZoomAction{false});
    }
    AStandardView::ViewHidden();
    CloseRestrictionPanel();
}

// Prepares the enemy and reward lists and, for a small window, narrows the panel and both lists
// first. The lists must be initialized before a node is shown, as SetEnemies and SetRewards hand
// them their counts.
void CampaignNodeDetailsView::Initialize(WindowSize size) {
    SerializedFields& fields = Fields();
    if (size == WindowSize::Small) {
        const Ref<RectTransform> root = Cast<RectTransform>(fields.Root->GetTransform());
        const float width = root->GetRect().width;
        // The share of the old width that remains, applied to both lists. The lists are resized
        // before the root, so that their widths are measured while the root still has its old
        // size.
        const float ratio = width > 0.0f ? fields.SmallWindowSize / width : 1.0f;
        for (const Ref<WrappedScrollRect>& list : {fields.EnemiesScrollRect, fields.RewardsScrollRect}) {
            const Ref<RectTransform> parent = Cast<RectTransform>(list->GetTransform()->Parent());
            if (parent) {
                Vector2 sizeDelta = parent->SizeDelta();
                // A size delta is the width minus the span between the anchors, so the new delta
                // is the wanted width minus that same span. With a width of 600, a delta of -40
                // and a ratio of 0.8, the span is 640 and the new delta is 480 - 640 = -160.
                sizeDelta.x = parent->GetRect().width * ratio - (parent->GetRect().width - sizeDelta.x);
                parent->SetSizeDelta(sizeDelta);
            }
        }
        Vector2 rootSize = root->SizeDelta();
        rootSize.x += fields.SmallWindowSize - width;
        root->SetSizeDelta(rootSize);
    }
    fields.EnemiesScrollRect->Initialize<UnitListItem>(
        {this, &CampaignNodeDetailsView::BindEnemy},
        {this, [this](const Ref<UnitListItem>& row) {
             row->Initialize(WidgetDependencies(), Ref<Object>(Fields().EnemiesScrollRect));
             // Enemy rows react to a hold, like the boss card, and HandleDispatchAction
             // accordingly waits for Pressed from this list and not for Clicked.
             row->AnswerOnlyAHold();
         }});
    fields.RewardsScrollRect->Initialize<InventoryItemListItem>(
        {this, &CampaignNodeDetailsView::BindReward},
        {this, [this](const Ref<InventoryItemListItem>& row) {
             row->Initialize(WidgetDependencies(), Ref<Object>(Fields().RewardsScrollRect));
         }});
    fields.ClubSupportRequestButton->SetRequestType(Serverproto::CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT);
}

// --- Showing a node

void CampaignNodeDetailsView::SetNodeInfo(const Message<Serverproto::BattleNode>& battleNode,
                                          bool showFirstTimeRewards, BattleButtonStyle battleButtonStyle,
                                          SimStyle simStyle, bool handleBattleLocked) {
    // The node names only possible enemies, so each becomes a preview with a record and the
    // preview's default values for the rest. Without a node the list stays empty.
    std::vector<Serverproto::EnemyPreview> enemies;
    if (battleNode) {
        for (const auto& enemy : battleNode->possible_enemies()) {
            enemies.push_back({.Record = Share(enemy)});
        }
    }
    ShowNode(battleNode, enemies, showFirstTimeRewards, battleButtonStyle, simStyle, handleBattleLocked);
    // ShowNode leaves the two headings alone, so each entry point picks its own: this one for
    // possible enemies, SetNodeInfoWithEnemies for given ones.
    EngineUtil::SetActive(Fields().PossibleEnemiesHeader, true);
    EngineUtil::SetActive(Fields().EnemiesHeader, false);
}

// The battle states are stored before ShowNode because SetBattleRestriction reads them there, both
// for the restriction check and to find out whether all units are dead.
void CampaignNodeDetailsView::SetNodeInfoWithEnemies(
    const Message<Serverproto::BattleNode>& battleNode, std::vector<Serverproto::EnemyPreview> enemies,
    bool showFirstTimeRewards, BattleButtonStyle battleButtonStyle, SimStyle simStyle,
    bool handleBattleLocked, Ref<PersistedPlayerBattleUnits> unitBattleStates, bool autoWinUsed) {
    _unitBattleStates = std::move(unitBattleStates);
    _towerAutoWinUsed = autoWinUsed;
    ShowNode(battleNode, enemies, showFirstTimeRewards, battleButtonStyle, simStyle, handleBattleLocked);
    SerializedFields& fields = Fields();
    // Has to follow ShowNode, which sets the button's state from the style and the restriction and
    // would overwrite this.
    if (_towerAutoWinUsed) {
        fields.SelectHeroesButton->SetInteractable(false);
    }
    EngineUtil::SetActive(fields.PossibleEnemiesHeader, false);
    EngineUtil::SetActive(fields.EnemiesHeader, true);
}

// Sets every part of the panel for one node. Without a node the cost and the bonus text are
// cleared and the buttons are set, while title, enemies, rewards and restriction keep what they
// had.
void CampaignNodeDetailsView::ShowNode(const Message<Serverproto::BattleNode>& battleNode,
                                       const std::vector<Serverproto::EnemyPreview>& enemies,
                                       bool showFirstTimeRewards, BattleButtonStyle battleButtonStyle,
                                       SimStyle simStyle, bool handleBattleLocked) {
    SerializedFields& fields = Fields();
    SetEntryCost(battleNode.Get());
    if (battleNode) {
        fields.MissionTitleLabel->SetText(_lm->Localize(battleNode->name()));
        fields.MissionDetailsLabel->SetText(_lm->Localize(battleNode->description()));
        EngineUtil::SetActive(fields.MissionDetailsLabel, !battleNode->description().empty());
        // Set ahead of SetEnemies, because BindEnemy reads these stats for each row.
        _enemyStats = Share(battleNode->enemy_stats());
        SetEnemies(*battleNode, enemies);
        SetRewards(*battleNode, showFirstTimeRewards);
        SetBattleRestriction(*battleNode);
    }
    SetBonusRestriction(battleNode.Get());
    // Back to a node without an attempt limit: the main buttons show, the refresh button and the
    // attempts don't. SetLimitedAttempts turns them on again where there is a limit, so it has to
    // be called after this.
    EngineUtil::SetActive(fields.MainButtonContainer, true);
    EngineUtil::SetActive(fields.RefreshAttemptsButtonContainer, false);
    EngineUtil::SetActive(fields.LimitedAttemptsRoot, false);

    // Needs the two flags that SetBattleRestriction has just worked out, which is why the buttons
    // come after it. The style alone doesn't enable the button: the restriction must be met and
    // some unit must be alive.
    fields.SelectHeroesButton->SetInteractable(battleButtonStyle == BattleButtonStyle::Enabled &&
                                               _passesBattleRestrictions && !_allUnitsAreDead);
    EngineUtil::SetActive(fields.SelectHeroesButton, battleButtonStyle != BattleButtonStyle::Hidden);
    _handleBattleLocked = handleBattleLocked;

    EngineUtil::SetActive(fields.SimButton, simStyle != SimStyle::Hidden);
    // A disabled button stays visible, and SimPressed explains why it doesn't work. Active still
    // depends on the battle button's style and on the restriction, while ForceActive passes over
    // both.
    switch (simStyle) {
        case SimStyle::Hidden:
        case SimStyle::Disabled:
            fields.SimButton->SetInteractable(false);
            break;
        case SimStyle::Active:
            fields.SimButton->SetInteractable(battleButtonStyle == BattleButtonStyle::Enabled &&
                                              _passesBattleRestrictions);
            break;
        case SimStyle::ForceActive:
            fields.SimButton->SetInteractable(true);
            break;
    }
}

// No node, an entry cost id of 0 and an item that the gamedata doesn't return all end in a cost of
// 0. Otherwise the item's icon is loaded through _energyCostAssetRegistry, which is unloaded when
// the view shuts down.
void CampaignNodeDetailsView::SetEntryCost(const Serverproto::BattleNode* battleNode) {
    const Ref<CostButton>& button = Fields().SimButton;
    const Gamedata::InventoryItem* item = battleNode != nullptr && battleNode->entry_cost_id() != 0
                                              ? _gamedataDc->GetInventoryItem(battleNode->entry_cost_id())
                                              : nullptr;
    if (item == nullptr) {
        button->SetCost(0, 0);
        return;
    }
    AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _energyCostAssetRegistry.Get(),
                                            button->CostImage());
    button->SetCost(battleNode->entry_cost_count(), battleNode->entry_cost_id());
}

// Splits off the boss, if one is to be highlighted, and sorts the others for the list. The vector
// is copied first, since both steps change it.
void CampaignNodeDetailsView::SetEnemies(const Serverproto::BattleNode& battleNode,
                                         const std::vector<Serverproto::EnemyPreview>& enemies) {
    _enemies = enemies;
    _bossUnit.reset();
    if (HighlightBossEnemey) {
        const int bossIndex = battleNode.override_boss_index();
        // A valid index from the node decides the boss, and that enemy also stays in the list.
        // Otherwise the first obtainable enemy moves to the boss card; it is copied before the
        // erase, which makes the iterator invalid. If none is obtainable there is no boss.
        if (IsValidIndex(_enemies, bossIndex)) {
            _bossUnit = _enemies[bossIndex];
        } else {
            const auto obtainable = std::find_if(_enemies.begin(), _enemies.end(), [this](const auto& enemy) {
                return _gamedataDc->IsUnitObtainable(enemy.Record->content_id());
            });
            if (obtainable != _enemies.end()) {
                _bossUnit = *obtainable;
                _enemies.erase(obtainable);
            }
        }
    }
    SerializedFields& fields = Fields();
    // The boss card stands in a slot of its own at the head of the enemies' row; without a boss the slot goes
    // too, so that the enemies start at the panel's edge, in line with the heading and the rewards.
    const bool showBoss = HighlightBossEnemey && _bossUnit;
    EngineUtil::SetActive(fields.BossListItem, showBoss);
    EngineUtil::SetActive(fields.BossListItem->GetTransform()->Parent(), showBoss);
    if (showBoss) {
        fields.BossListItem->SetUnit(*_bossUnit->Record, battleNode.enemy_stats());
    }
    // Builds a sort key in which smaller comes first, and false comes before true: living enemies,
    // then obtainable ones, then higher unit types. The type is cast to a signed number so that it
    // can be negated: types 3 and 5 give -3 and -5, and 5 leads. An enemy whose health isn't shown
    // counts as alive.
    const auto rank = [this](const Serverproto::EnemyPreview& enemy) {
        const bool alive = !enemy.ShowHealth || enemy.IsAlive;
        return std::tuple(!alive, !_gamedataDc->IsUnitObtainable(enemy.Record->content_id()),
                          -Saturating::Cast<int64_t>(enemy.Record->unit_type()));
    };
    // A stable sort keeps enemies with equal keys in the order in which they were given. The order
    // must be final before the count is set, because rows and their actions refer to enemies by
    // index.
    std::stable_sort(_enemies.begin(), _enemies.end(),
                     [&](const auto& left, const auto& right) { return rank(left) < rank(right); });
    fields.EnemiesScrollRect->SetDataCount(static_cast<int>(_enemies.size()));
}

// Without battle states no unit has been hurt yet, so every unit counts as alive.
bool CampaignNodeDetailsView::IsAlive(uint64_t unitId) const {
    return !_unitBattleStates || _unitBattleStates->IsAlive(unitId);
}

// Rebuilds the rewards from the node, leaving out first-time rewards unless they are asked for.
// The vector's order is the list's order, on which GetDynamicPointAtObject relies to scroll to an
// item.
void CampaignNodeDetailsView::SetRewards(const Serverproto::BattleNode& battleNode,
                                         bool showFirstTimeRewards) {
    _rewards.clear();
    for (const Serverproto::ItemCountRange& range : battleNode.possible_reward_ranges()) {
        if (range.loot_tag() == Serverproto::FIRST_TIME_REWARD && !showFirstTimeRewards) {
            continue;
        }
        _rewards.push_back(Share(range));
    }
    Fields().RewardsScrollRect->SetDataCount(static_cast<int>(_rewards.size()));
}

// Works out whether the player can meet the node's restriction and opens, keeps or closes the side
// panel to suit. The flags it leaves behind decide the buttons in ShowNode and the reason that
// ExplainUnavailable gives.
void CampaignNodeDetailsView::SetBattleRestriction(const Serverproto::BattleNode& battleNode) {
    SerializedFields& fields = Fields();
    // Both flags start afresh for each node, so that a node without a restriction doesn't inherit
    // a failure from the one shown before.
    _passesBattleRestrictions = true;
    _allUnitsAreDead = false;
    // An id of 0 means no restriction. An id for which the gamedata returns null is treated the
    // same way, and the side panel closes.
    _battleRestriction = battleNode.battle_restriction() != 0
                             ? _gamedataDc->GetBattleRestriction(battleNode.battle_restriction())
                             : nullptr;
    const auto units = _playerDc->GetUnitInventory();
    if (_battleRestriction != nullptr) {
        _passesBattleRestrictions = BattleRestrictionEvaluator::PlayerInventoryPassesRestriction(
            units, _playerDc->GetSpellInventory(), _battleRestriction, _unitBattleStates);
        _allowedUnitDefs = BattleRestrictionEvaluator::GetAllowedUnitDefs(
            _gamedataDc->GetObtainableUnitDefinitions(), _battleRestriction, *_unitSorter);
        fields.AllowedUnitsScrollRect->SetDataCount(static_cast<int>(_allowedUnitDefs.size()));
        // Only units that the restriction allows can save the battle, so only those are looked at,
        // and one counts only if the player owns it and it is alive. While no unit has a state the
        // check is skipped.
        if (_unitBattleStates && _unitBattleStates->HasAnyState()) {
            _allUnitsAreDead = std::none_of(
                _allowedUnitDefs.begin(), _allowedUnitDefs.end(),
                [&](const auto* def) { return _playerDc->GetUnit(def->Id()) && IsAlive(def->Id()); });
        }
        // Going from one restricted node to another leaves the panel where it is, with no second
        // slide and no second zoom. The zoom sent here is taken back when the panel closes, in the
        // branch below or in ViewHidden.
        if (!IsRestrictionPanelOpen()) {
            EngineUtil::SetActive(fields.BattleRestrictionRoot, true);
            _restrictionPanelOpen = true;
            _allowedUnitsTweener->Restart();
            _dispatchSystem->Dispatch(DCampaignWorldZoomAction{true});
        }
        if (!battleNode.description().empty()) {
            fields.MissionDescriptionLabel->SetText(_lm->Localize(battleNode.description()));
            _descriptionTweener->Restart();
        }
    } else {
        // With no restriction every owned unit could fight, so the whole inventory is searched for
        // one that is alive.
        if (_unitBattleStates) {
            _allUnitsAreDead = std::none_of(units.begin(), units.end(),
                                            [&](const auto& unit) { return IsAlive(unit->definition_id()); });
        }
        if (IsRestrictionPanelOpen()) {
            _dispatchSystem->Dispatch(DCampaignWorldZoomAction{false});
            CloseRestrictionPanel();
        }
    }
    // Activity and texts are settled before the fit, which measures only active labels and asks
    // whether the description is active.
    EngineUtil::SetActive(fields.BattleRestrictionRoot, _battleRestriction != nullptr);
    EngineUtil::SetActive(fields.MissionDescriptionContent,
                          _battleRestriction != nullptr && !battleNode.description().empty());
    _battleRestrictionUtility->SetLabelText(fields.RestrictionLabels, _battleRestriction);
    FitRestrictionPanel();
}

// Sizes the side panel to its content: it adds up the heights of the rule texts, caps them at the
// template's text area, and hands the resulting panel height to FitAllowedUnits. It starts from
// the template's sizes each time, so it can be called as often as needed.
void CampaignNodeDetailsView::FitRestrictionPanel() {
    SerializedFields& fields = Fields();
    const Ref<RectTransform> content = fields.RestrictionsLabelScrollRect->Content();
    if (!content) {
        return;
    }
    // The texts were just set: the content's groups answer for them once laid out anew.
    Layout::ForceRebuild(*content);
    const Ref<LayoutGroup> layout = content->GetComponent<LayoutGroup>();
    // The sum starts with the layout's padding and gains one spacing for each active child. Two
    // labels of 40 with a spacing of 10 and no padding need 2 * 50 = 100.
    float needed = layout ? layout->GetPadding().Top + layout->GetPadding().Bottom : 0.0f;
    const Ref<LinearLayout> linear = Cast<LinearLayout>(layout);
    const float spacing = linear ? linear->Spacing() : 0.0f;
    for (int index = 0; index < content->ChildCount(); ++index) {
        const Ref<Transform> child = content->GetChild(index);
        if (!child->GetSceneObject()->IsActiveInHierarchy()) {
            continue;
        }
        if (const Ref<Label> label = child->GetComponent<Label>()) {
            needed += label->PreferredHeight(fields.RestrictionTextWidth);
        } else {
            needed += Layout::PreferredHeight(*Cast<RectTransform>(child));
        }
        needed += spacing;
    }
    // The description takes the lines that its text needs at its block's width, and leaves the rest of its
    // room to the rows of units below.
    const Ref<RectTransform>& description = fields.MissionDescriptionContent;
    if (description->GetSceneObject()->IsActiveSelf()) {
        const float lines = fields.MissionDescriptionLabel->PreferredHeight(description->Width());
        const Ref<LayoutElement> descriptionSize =
            description->GetSceneObject()->GetOrAddComponent<LayoutElement>();
        descriptionSize->SetMinHeight(lines);
        descriptionSize->SetPreferredHeight(lines);
    }
    // The template's height at the screen's present shape: the panel's anchors follow the screen.
    const Ref<RectTransform>& panel = fields.BattleRestrictionRoot;
    float height = _battleRestrictionRootDefaultSize.y;
    if (const RectTransform* parent = panel->ParentRect()) {
        // The height of a stretched panel is its parent's height times the share between the
        // anchors, plus the size delta. A parent of 1000, anchors at 0.1 and 0.9 and a delta of
        // -50 give 800 - 50 = 750. Without a parent the template's measured height stands.
        height = parent->Height() * (panel->AnchorMax().y - panel->AnchorMin().y) +
                 _battleRestrictionRootDefaultSizeDelta;
    }
    // Short texts shrink the text area, and the panel around it.
    const float textHeight = std::min(needed, _battleRestrictionsScrollRectHeight);
    const Ref<RectTransform> textArea =
        Cast<RectTransform>(fields.RestrictionsLabelScrollRect->GetTransform());
    const Ref<LayoutElement> textSize = textArea->GetSceneObject()->GetOrAddComponent<LayoutElement>();
    textSize->SetMinHeight(textHeight);
    textSize->SetPreferredHeight(textHeight);
    // What the texts leave unused comes off the panel: with 120 needed of an area of 300, a panel
    // of 750 becomes 570. Longer texts keep the full area and have to be scrolled.
    if (needed < _battleRestrictionsScrollRectHeight) {
        height -= _battleRestrictionsScrollRectHeight - needed;
    }
    // Comes after the text and description heights are set, because it asks the column's entries
    // for their preferred heights. The description's place is read last, once the column has its
    // final layout.
    FitAllowedUnits(height);
    FollowDescriptionPlace();
}

// The goal is fixed when the sequence is built. A later change of _missionDescriptionPosition
// therefore takes effect only by building a new sequence, as FollowDescriptionPlace does.
void CampaignNodeDetailsView::BuildDescriptionSlide() {
    const Ref<RectTransform> description = Fields().MissionDescriptionContent;
    _descriptionTweener = Tweens::Sequence(Weak{this})->Reusable()->Unscaled();
    _descriptionTweener
        ->InsertCallback(0.0f, {Weak{this}, [description] { description->SetAnchoredPosition(Vector2()); }})
        ->Insert(
            SLIDE_DELAY_S,
            Tweens::AnchorPos(description, _missionDescriptionPosition, SLIDE_S)->SetEase(Ease::OutExpo));
}

void CampaignNodeDetailsView::FollowDescriptionPlace() {
    // The column places the description as the texts above it and its own lines ask; the slide ends there,
    // and not where the template's description of another height stood, over the rules below it.
    const Ref<RectTransform>& description = Fields().MissionDescriptionContent;
    // An inactive description takes no part in the column's layout, so its position would say
    // nothing about where it belongs.
    if (!description->GetSceneObject()->IsActiveInHierarchy()) {
        return;
    }
    // The rebuild puts the description at its laid-out place even in the middle of a slide, so the
    // position read next is the true goal and not a point on the way.
    if (const Ref<RectTransform> column = Cast<RectTransform>(description->Parent())) {
        Layout::ForceRebuild(*column);
    }
    const Vector2 placed = description->AnchoredPosition();
    if (placed == _missionDescriptionPosition) {
        return;
    }
    // Asked before the kill, since the new sequence knows nothing of the old one. A slide that was
    // running starts over towards the new goal, and one that had ended isn't played again.
    const bool isSliding = _descriptionTweener->IsPlaying();
    _missionDescriptionPosition = placed;
    _descriptionTweener->Kill();
    BuildDescriptionSlide();
    if (isSliding) {
        _descriptionTweener->Restart();
    }
}

// Finds how many whole rows of units fit below the texts in a panel of the given height, then
// shortens the panel to end after the last of them.
void CampaignNodeDetailsView::FitAllowedUnits(float panelHeight) {
    SerializedFields& fields = Fields();
    const Ref<RectTransform>& panel = fields.BattleRestrictionRoot;
    const Ref<WrappedScrollRect>& list = fields.AllowedUnitsScrollRect;
    const Ref<RectTransform> viewport = Cast<RectTransform>(list->GetTransform());
    // The list and its scroll bar share the room that the column leaves below the texts.
    const Ref<RectTransform> area = Cast<RectTransform>(viewport->Parent());
    const Ref<RectTransform> column = area ? Cast<RectTransform>(area->Parent()) : nullptr;
    const Ref<LinearLayout> columnLayout = column ? column->GetComponent<LinearLayout>() : nullptr;
    const Ref<WrappedGridLayoutGroup> grid =
        list->Content() ? list->Content()->GetComponent<WrappedGridLayoutGroup>() : nullptr;
    panel->SetSize(Axis::Vertical, panelHeight);
    // Without a column layout or a grid the rows can't be counted, so the panel keeps the full
    // height it was just given.
    if (!columnLayout || !grid) {
        Layout::MarkForRebuild(*panel);
        return;
    }
    // What the column's other entries take, each at the height it asks: the texts' area as just fitted.
    float taken = columnLayout->GetPadding().Top + columnLayout->GetPadding().Bottom;
    int entries = 0;
    for (int index = 0; index < column->ChildCount(); ++index) {
        const Ref<RectTransform> child = Cast<RectTransform>(column->GetChild(index));
        if (!child || !Layout::TakesPart(*child)) {
            continue;
        }
        // The list's own area counts as an entry, since it needs a gap too, but its height isn't
        // added: that is the room being looked for.
        ++entries;
        if (child != area) {
            taken += Layout::PreferredHeight(*child);
        }
    }
    // There is one gap fewer than there are entries; the lower bound of 0 covers a column with
    // none.
    taken += columnLayout->Spacing() * static_cast<float>(std::max(entries - 1, 0));
    const float room = panelHeight - taken;

    const Padding padding = grid->GetPadding();
    const Vector2 cell = grid->CellSize();
    const Vector2 spacing = grid->Spacing();
    // A row of n cells has n - 1 gaps, so one spacing is added to the width before dividing. An
    // inner width of 500 with cells of 90 and gaps of 10 gives 510 / 100, rounded down to 5. A
    // very narrow list still gets one column.
    const int columns = std::max(
        1, static_cast<int>(std::floor((viewport->Width() - padding.Left - padding.Right + spacing.x) /
                                       (cell.x + spacing.x))));
    // Rounds up, so that a part row counts as a row: 11 units in 5 columns need (11 + 4) / 5 = 3
    // rows. An empty list keeps the room of one row.
    const int needed = std::max(1, (list->DataCount() + columns - 1) / columns);
    // The same sum for the height, rounded down to whole rows. In a room of 350 without padding,
    // cells of 100 with gaps of 10 give 360 / 110, so 3 rows fit.
    const int fit = static_cast<int>(
        std::floor((room - padding.Top - padding.Bottom + spacing.y) / (cell.y + spacing.y)));
    // At least one row stands even when the texts leave too little room or none. The rows may then
    // need more than the room, and the panel isn't shortened.
    const int rows = std::max(1, std::min(needed, fit));
    const float rowsHeight = padding.Top + padding.Bottom + static_cast<float>(rows) * cell.y +
                             static_cast<float>(rows - 1) * spacing.y;
    // A part row left over, or rows that the list does not fill, would stand cut or empty: the panel gives
    // that room back to the map.
    if (rowsHeight < room) {
        // Three rows of 100 with two gaps of 10 take 320 of a room of 350, so a panel of 570 gives
        // back 30 and ends at 540.
        panel->SetSize(Axis::Vertical, panelHeight - (room - rowsHeight));
    }
    // Laid out at once, not merely marked, because FollowDescriptionPlace reads positions right
    // after this.
    Layout::ForceRebuild(*panel);
}

// Shows the text of the node's bonus restriction. The label may be missing from the asset. An id
// of 0 hides it, while an id without gamedata leaves it visible with an empty text, so that no
// text of an earlier node remains.
void CampaignNodeDetailsView::SetBonusRestriction(const Serverproto::BattleNode* battleNode) {
    const Ref<Label>& label = Fields().BonusUnitRestrictionLabel;
    if (!label) {
        return;
    }
    const uint64_t id = battleNode != nullptr ? battleNode->unit_bonus_restriction() : 0;
    EngineUtil::SetActive(label, id != 0);
    if (id == 0) {
        return;
    }
    const Gamedata::BattleRestriction* restriction = _gamedataDc->GetBattleRestriction(id);
    label->SetText(restriction != nullptr ? _lm->Localize(Str(restriction->DescriptionKey()))
                                          : std::string());
}

// Hides the panel at once and parks it at an x of its own width, away from its resting place, so
// that the next opening has a way to slide. It sends no zoom action: callers that close an open
// panel do that themselves, and ViewAssetLoaded calls it with nothing to undo.
void CampaignNodeDetailsView::CloseRestrictionPanel() {
    const Ref<RectTransform>& panel = Fields().BattleRestrictionRoot;
    EngineUtil::SetActive(panel, false);
    Vector2 position = panel->AnchoredPosition();
    position.x = panel->GetRect().width;
    panel->SetAnchoredPosition(position);
    _restrictionPanelOpen = false;
}

// Returns the left and right screen x between which the map is free. Resting places are used, so
// the answer is the same during a slide as after it. With rules that end at 300 and a details
// panel that starts at 900 it is {300, 900}; without rules the left side is 0.
std::pair<float, float> CampaignNodeDetailsView::MapSpanOnScreen() const {
    const SerializedFields& fields = Fields();
    const float right = RestingBounds(fields.Root->GetRectTransform(), 0.0f).x;
    const std::optional<Rect> rules = RestrictionPanelOnScreen();
    return {rules ? rules->XMax() : 0.0f, right};
}

// The details panel comes first, followed by the rules panel if that is open, both where they come
// to rest.
std::vector<Rect> CampaignNodeDetailsView::PanelsOnScreen() const {
    std::vector<Rect> panels{RestingBounds(Fields().Root->GetRectTransform(), 0.0f)};
    if (const std::optional<Rect> rules = RestrictionPanelOnScreen()) {
        panels.push_back(*rules);
    }
    return panels;
}

std::optional<Rect> CampaignNodeDetailsView::RestrictionPanelOnScreen() const {
    // A closed panel covers nothing, though its transform still has bounds at the place where it
    // was parked.
    if (!IsRestrictionPanelOpen()) {
        return std::nullopt;
    }
    return RestingBounds(Fields().BattleRestrictionRoot, _battleRestrictionRootPosition.x);
}

// Reads the view's own flag, which is set when SetBattleRestriction opens the panel and cleared by
// CloseRestrictionPanel. The zoom actions depend on it, so whatever opens or closes the panel must
// keep it in step.
bool CampaignNodeDetailsView::IsRestrictionPanelOpen() const {
    return _restrictionPanelOpen;
}

// --- Rows

void CampaignNodeDetailsView::BindEnemy(const Ref<UnitListItem>& row, int index) {
    if (!IsValidIndex(_enemies, index)) {
        return;
    }
    const Serverproto::EnemyPreview& enemy = _enemies[index];
    // Left empty unless the preview says that health is to be shown, so that a row can tell "no
    // health to show" from a health of 0.
    std::optional<UnitListItem::EnemyHealth> health;
    if (enemy.ShowHealth) {
        health = UnitListItem::EnemyHealth{enemy.IsAlive, enemy.HealthPercent};
    }
    // Before a node has set the stats, a default override stands in for them, since the row takes
    // a reference and not a pointer.
    row->SetUnit(*enemy.Record,
                 _enemyStats ? *_enemyStats : Serverproto::UnitStatOverride::default_instance(), health);
}

void CampaignNodeDetailsView::BindReward(const Ref<InventoryItemListItem>& row, int index) {
    if (!IsValidIndex(_rewards, index)) {
        return;
    }
    const Serverproto::ItemCountRange& range = *_rewards[index];
    row->SetItem(_gamedataDc->GetInventoryItem(range.item_id()), range, AbbreviationLevel::Thousands);
    row->ConfigureAlert(range.loot_tag());
    // Only a reward that isn't guaranteed carries the sign of chance.
    row->ShowChanceIcon(!range.guaranteed());
    row->ShowVip(range.vip_exclusive());
    row->ShowForLossIcon(range.loot_tag() == Serverproto::FOR_LOSS);
    row->SetPersistentRewardLabel(false, range.loot_tag());
}

void CampaignNodeDetailsView::BindAllowedUnit(const Ref<BattleRestrictionUnitListItem>& row, int index) {
    if (!IsValidIndex(_allowedUnitDefs, index)) {
        return;
    }
    const Gamedata::Unit* definition = _allowedUnitDefs[index];
    const auto owned = _playerDc->GetUnit(definition->Id());
    row->SetAllowedUnit(*definition, owned, _battleRestriction);
    // Health makes sense only for a unit that the player owns and while there are battle states.
    // The other case hides it explicitly, because the row may have shown another unit's health
    // before.
    if (owned && _unitBattleStates) {
        row->ShowHealth(IsAlive(definition->Id()), _unitBattleStates->GetHealthPercent(definition->Id()),
                        static_cast<uint32_t>(owned->health()), false);
    } else {
        row->HideHealth();
    }
}

// Binds the same rewards again, without a new count, for when something that the rows show has
// changed outside this view.
void CampaignNodeDetailsView::RefreshItemRewardPreview() {
    Fields().RewardsScrollRect->BindAllListItemData();
}

// --- Attempts

void CampaignNodeDetailsView::SetLimitedAttempts(
    const CampaignUtility::DLimitedAttemptInfo& limitedAttemptInfo, const DCampaignAddress& currentNode) {
    // Kept even for a node without a limit, because ExplainUnavailable sends this address with a
    // press that it can't explain.
    _currentNodeSelection = currentNode;
    ShowsToActOn("node", currentNode.ToString());
    // A maximum of 0 means that the node has no limit, and the attempts stay hidden as ShowNode
    // left them.
    if (limitedAttemptInfo.TotalMaxAttempts() == 0) {
        return;
    }
    EngineUtil::SetActive(Fields().LimitedAttemptsRoot, true);
    // The view keeps its own copy, as RenderLimitedAttempts may refill the remaining attempts in
    // it when the reset time passes.
    _limitedAttemptInfo = limitedAttemptInfo;
    RenderLimitedAttempts();
}

void CampaignNodeDetailsView::RenderLimitedAttempts() {
    SerializedFields& fields = Fields();
    const bool vipUnlocked = _featureLockController->IsUnlocked(Gamedata::LockableFeature::Vip, false);
    _attemptResetTimer->SetExpireTimeUtc(Chronos::FromServerTimestampS(_limitedAttemptInfo.ResetTime));
    // Ticked at once so that HasExpired answers for the time just set, before the lines below
    // depend on it.
    _attemptResetTimer->TickUpdate();
    const bool expired = _attemptResetTimer->HasExpired();
    // Once the reset time has passed, the attempts are filled up locally: 0 of 3 becomes 3. A
    // reset time of 0 stands for no reset, and the count stays as it was given. This has to come
    // before the counts are read.
    if (expired && _limitedAttemptInfo.ResetTime != 0) {
        _limitedAttemptInfo.AttemptsRemaining = _limitedAttemptInfo.TotalMaxAttempts();
    }
    const uint32_t remaining = _limitedAttemptInfo.AttemptsRemaining;
    const uint32_t vipLeft = _limitedAttemptInfo.GetVipAttemptsRemaining();
    const uint32_t normalLeft = _limitedAttemptInfo.GetNormalAttemptsRemaining();
    // Waiting swaps the main buttons for the refresh button and the count for the countdown. With
    // attempts left or the time expired, the main buttons are back.
    const bool waiting = remaining == 0 && !expired;
    fields.LimitedAttemptLabel->SetText(
        _lm->Localize(waiting ? "NODE_DETAILS_ATTEMPTS_RESET_IN" : "NODE_DETAILS_ATTEMPTS_REMAINING"));
    _attemptResetTimer->Show(waiting);
    EngineUtil::SetActive(fields.RefreshAttemptsButtonContainer, waiting);
    EngineUtil::SetActive(fields.MainButtonContainer, !waiting);
    EngineUtil::SetActive(fields.LimitedAttemptHearts, normalLeft > 0);
    if (normalLeft > 0) {
        fields.LimitedAttemptCountLabel->SetText(_lm->Localize("HARD_ATTEMPT_COUNT", normalLeft));
    }
    const bool notVip = vipUnlocked && !_playerDc->IsVip();
    // The VIP button has two uses. A player who could become VIP sees it with a lock and no count;
    // otherwise it appears only while VIP attempts are left, and shows their number.
    const bool vipShown = vipLeft > 0 || notVip;
    EngineUtil::SetActive(fields.VipButton, vipShown);
    EngineUtil::SetActive(fields.VipBonusLockIcon, notVip);
    EngineUtil::SetActive(fields.VipAttemptCountLabel, vipShown && !notVip);
    if (vipShown && !notVip) {
        fields.VipAttemptCountLabel->SetText(_lm->Localize("HARD_ATTEMPT_COUNT", vipLeft));
    }
}

void CampaignNodeDetailsView::TickUpdate() {
    // An expired timer isn't entered again, so the tick on which the time runs out renders the
    // attempts once, and later ticks leave them alone.
    if (_attemptResetTimer && !_attemptResetTimer->HasExpired()) {
        _attemptResetTimer->TickUpdate();
        if (_attemptResetTimer->HasExpired() && HasFields()) {
            RenderLimitedAttempts();
        }
    }
    if (HasFields()) {
        Fields().ClubSupportRequestButton->TickUpdate();
    }
}

// --- Presses

void CampaignNodeDetailsView::SelectHeroesPressed() {
    // A press on a disabled button arrives here too. It is explained only if the caller asked for
    // that through handleBattleLocked; otherwise it goes out as a normal click and is left to the
    // listeners.
    if (!Fields().SelectHeroesButton->IsInteractable() && _handleBattleLocked) {
        ExplainUnavailable(DCampaignNodeDetailsViewAction::Type::SelectHeroesClicked);
        return;
    }
    _dispatchSystem->Dispatch(
        DCampaignNodeDetailsViewAction{DCampaignNodeDetailsViewAction::Type::SelectHeroesClicked});
}

void CampaignNodeDetailsView::SimPressed() {
    // Unlike the heroes button, this one explains every press while it is disabled, whatever
    // handleBattleLocked says.
    if (!Fields().SimButton->IsInteractable()) {
        ExplainUnavailable(DCampaignNodeDetailsViewAction::Type::SimClicked);
        return;
    }
    _dispatchSystem->Dispatch(
        DCampaignNodeDetailsViewAction{DCampaignNodeDetailsViewAction::Type::SimClicked});
}

// Picks the first reason that applies: dead units go before a failed restriction, and that before
// a used auto win. The order matters when several hold, since only one alert is shown.
void CampaignNodeDetailsView::ExplainUnavailable(DCampaignNodeDetailsViewAction::Type type) {
    const char* reason = _allUnitsAreDead             ? "TOWER_ALL_UNITS_DEAD"
                         : !_passesBattleRestrictions ? "NODE_DETAILS_FAILS_RESTRICTIONS"
                         : _towerAutoWinUsed          ? "TOWER_AUTO_WIN_BATTLE_ALERT"
                                                      : nullptr;
    if (reason != nullptr) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(reason), DAlertTextViewConfig::Negative});
        return;
    }
    // The view knows no reason of its own here, so it passes the press on with false and the
    // node's address, which sets it apart from the plain click actions.
    _dispatchSystem->Dispatch(DCampaignNodeDetailsViewAction{type, false, _currentNodeSelection});
}

// --- Actions of the rows

void CampaignNodeDetailsView::HandleDispatchAction(DUnitListItemAction action) {
    if (!HasFields()) {
        return;
    }
    SerializedFields& fields = Fields();
    const Ref<Object>& owner = action.OwnerIdentifier;
    // Rows of other views send the same action type, so the owner is compared first. The index
    // points into the sorted _enemies, and it is checked because the list may have changed since
    // the press.
    if (owner == Ref<Object>(fields.EnemiesScrollRect) &&
        action.Type == DUnitListItemAction::ActionType::Pressed) {
        if (IsValidIndex(_enemies, action.ListItemDataIndex)) {
            _dispatchSystem->Dispatch(
                DMiniUnitDetailsShowEnemyPreview{_enemies[action.ListItemDataIndex].Record, _enemyStats});
        }
    } else if (owner == Ref<Object>(this) && action.Type == DUnitListItemAction::ActionType::Pressed) {
        if (_bossUnit) {
            _dispatchSystem->Dispatch(DMiniUnitDetailsShowEnemyPreview{_bossUnit->Record, _enemyStats});
        }
    } else if (owner == Ref<Object>(fields.AllowedUnitsScrollRect) &&
               action.Type == DUnitListItemAction::ActionType::Clicked) {
        _dispatchSystem->Dispatch(DCampaignNodeDetailsBattleRestrictionAction{
            DCampaignNodeDetailsBattleRestrictionAction::Type::Unit, action.UnitDefinitionId});
    }
}

void CampaignNodeDetailsView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // The fields are tested first, because the comparison itself reads them. Items of any other
    // list are passed over.
    if (!HasFields() || action.OwnerIdentifier != Ref<Object>(Fields().RewardsScrollRect)) {
        return;
    }
    _dispatchSystem->Dispatch(
        InventoryItemDetailsController::Request(action.ItemId, true, action.IsVipExclusive));
}

// Finds the row of a reward for a pointer id such as "*reward:42". An id of another form, a number
// that doesn't parse and an item that isn't among the rewards all give null.
Ref<RectTransform> CampaignNodeDetailsView::GetDynamicPointAtObject(std::string_view pointAtId) {
    const std::vector<std::string> parts = Strings::Split(pointAtId, ':');
    if (parts.size() != 2 || parts[0] != REWARD_POINTER) {
        return nullptr;
    }
    const std::optional<uint64_t> itemId = Strings::Parse<uint64_t>(parts[1]);
    if (!itemId) {
        return nullptr;
    }
    for (int index = 0; index < static_cast<int>(_rewards.size()); ++index) {
        if (_rewards[index]->item_id() == *itemId) {
            // Scrolls first, so that the wanted row is in view when it is asked for; if there is
            // still no row the result is null. Where an item occurs twice, the first one is taken.
            Fields().RewardsScrollRect->GoToIndex(index);
            const auto row = Cast<InventoryItemListItem>(Fields().RewardsScrollRect->GetItem(index));
            return row ? Cast<RectTransform>(row->GetTransform()) : nullptr;
        }
    }
    return nullptr;
}

}  // namespace Taviolo
