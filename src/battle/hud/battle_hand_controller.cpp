/*
 * Turns the cards the engine deals into pooled records, finds their abilities, units and icons,
 * and hands the lists to the hand's view. A deal runs through Deal, GetCardModel and LoadIcon; an
 * icon that is not cached arrives through a callback, which fills in the record and dispatches
 * DAbilityCardIconLoadedAction. Separately, battle actions lead to UpdateShowHand or HideHand,
 * which settle whether the hand is seen. The view may be null, so calls to it are guarded.
 * Initialize has to come before the first deal, since spell lookups use the player it stores.
 */
#include "battle/hud/battle_hand_controller.h"

#include "battle/hud/battle_player_hand_view.h"
#include "battle/hud/battle_view_controller.h"
#include "battle/model/battle_extensions.h"
#include "battle/services/battle.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/stage/battle_unit.h"
#include "battle/stage/battle_units_controller.h"
#include "engine/render/texture.h"
#include "framework/assets/asset_registry.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

void BattleHandController::Initialize(const Message<BattleBootstrap::Player>& player) {
    _player = player;
    _cardModelPool.reserve(CARD_MODEL_ROOM);
    for (int count = 0; count < INITIAL_CARD_MODEL_POOL_SIZE; ++count) {
        _cardModelPool.push_back(New<BattleAbilityCardData>());
    }
    _dispatchSystem->Register(this);
}

void BattleHandController::LoadAssets(const std::vector<Message<BattleBootstrap::Ability>>& abilities,
                                      Action finished) {
    _abilityAssetRegistry->Unload();
    _abilityAssets.clear();

    std::vector<std::string> icons;
    for (const Message<BattleBootstrap::Ability>& ability : abilities) {
        if (ability && !ability->icon().empty()) {
            icons.push_back(ability->icon());
        }
    }
    const auto keepIcons = [this, icons, finished](const Ref<AssetCollection>& collection) {
        for (const std::string& icon : icons) {
            // An icon missing from the collection is skipped and `finished` still runs; LoadIcon
            // asks for it again when a card needs it.
            if (const Ref<AssetHandle> handle = collection->Get(icon)) {
                _abilityAssets[icon] = handle;
            }
        }
        finished();
    };
    _abilityAssetRegistry->GetAssets(icons, {Weak{this}, keepIcons});
}

void BattleHandController::TickUpdate() {
    if (const auto view = HandView()) {
        view->TickUpdate();
    }
}

void BattleHandController::Shutdown() {
    _dispatchSystem->Unregister(this);
    _player = nullptr;
    _cardModelPool.clear();
    // Goes back to 0 together with the emptied pool: Deal erases this many entries from the front
    // and would otherwise run past the end.
    _nextCardModel = 0;
    _abilityAssets.clear();
    _abilityAssetRegistry->Unload();
}

void BattleHandController::UpdateHand(const Message<BattleUpdate::PlayerHand>& hand) {
    // The records are made even while there is no view, so `_unitCards` follows the last hand
    // dealt either way.
    Deal(hand->hand(), _unitCards);
    if (const auto view = HandView()) {
        view->SetUnitCards(_unitCards);
    }
}

void BattleHandController::UpdateSpellHand(const Message<BattleUpdate::SpellHand>& hand) {
    Deal(hand->spells(), _spellCards);
    if (const auto view = HandView()) {
        view->SetSpellCards(_spellCards);
    }
}

void BattleHandController::SelectCard(const Ref<BattleAbilityCardWidget>& card) {
    if (const auto view = HandView()) {
        view->SelectCard(card);
    }
}

Ref<BattlePlayerHandView> BattleHandController::HandView() const {
    return _battleViewController->HandView();
}

// --- Dealing

void BattleHandController::Deal(const DealtCards& dealt, Cards& cards) {
    // The first `_nextCardModel` entries are null, as TakeCardModel has moved their records out,
    // so they go before the old cards are put at the back. With 8 records and 5 taken, 3 stay and
    // the 5 given back follow them; a new hand of 5 then takes those 3 and 2 of the ones just
    // returned.
    _cardModelPool.erase(_cardModelPool.begin(),
                         _cardModelPool.begin() + static_cast<ptrdiff_t>(_nextCardModel));
    _nextCardModel = 0;
    _cardModelPool.insert(_cardModelPool.end(), cards.begin(), cards.end());
    cards.clear();
    for (const BattleUpdate::AbilityCard& card : dealt) {
        // A card without a model is left out, so `cards` can be shorter than `dealt` and the two
        // need not share indices.
        if (const auto model = GetCardModel(card)) {
            cards.push_back(model);
        }
    }
}

Ref<BattleAbilityCardData> BattleHandController::GetCardModel(const BattleUpdate::AbilityCard& card) {
    const DBattleAbilityId id(card);
    Ref<BattleUnit> unit;
    Message<BattleBootstrap::Ability> primary;
    if (id.SourceType == AbilitySourceType::Player) {
        primary = BattleExtensions::GetSpellAbility(_player, id.AbilityId);
    } else if (id.SourceType == AbilitySourceType::Unit) {
        unit = _battleUnitsController->GetUnit(id.SourceId, true);
        primary = unit ? unit->GetAbility(id.AbilityId) : nullptr;
    }
    // Catches a source that is neither player nor unit, a unit that is not found and an ability
    // that is not found. It stands before TakeCardModel, so a dropped card uses up no record.
    if (!primary) {
        LogWarning("Failed to get ability for source id [{0}] and ability id [{1}]", card.source_id(),
                   card.ability_id());
        return nullptr;
    }

    // The second ability is optional: if it is not found, the card is still made, with a null
    // `secondary`.
    Message<BattleBootstrap::Ability> secondary;
    if (id.SecondarySourceType == AbilitySourceType::Player) {
        secondary = BattleExtensions::GetSpellAbility(_player, id.SecondaryAbilityId);
    } else if (id.SecondarySourceType == AbilitySourceType::Unit) {
        unit = _battleUnitsController->GetUnit(id.SecondarySourceId, false);
        secondary = unit ? unit->GetAbilityOrHighestLevel(id.SecondaryAbilityId, primary->level()) : nullptr;
    }

    const Ref<BattleAbilityCardData> model = TakeCardModel();
    model->SetData(unit, primary, secondary, id, card);
    // Both conditions count: a card with a polymorph unit but a nonzero ability id keeps the icon
    // of its primary ability.
    const bool isPolymorphed = card.polymorph_unit_def_id() != 0 && card.ability_id() == 0;
    model->UseGenericTooltipText = isPolymorphed;
    if (isPolymorphed) {
        LoadIcon(model, GetPolymorphIcon(card, primary->icon()));
    } else {
        LoadIcon(model, primary->icon());
    }
    model->AffinityIconName = GetAffinityIconName(*model);
    return model;
}

Ref<BattleAbilityCardData> BattleHandController::TakeCardModel() {
    // Running out is no error. The new record joins the pool when its hand is next replaced, so
    // the pool grows to what the hands need.
    if (_nextCardModel == _cardModelPool.size()) {
        return New<BattleAbilityCardData>();
    }
    const Ref<BattleAbilityCardData> model = std::move(_cardModelPool[_nextCardModel++]);
    model->Reset();
    return model;
}

std::string BattleHandController::GetPolymorphIcon(const BattleUpdate::AbilityCard& card,
                                                   const std::string& ownIcon) {
    // With a definition in the game data, the matching ability's icon is returned as it is, or
    // `ownIcon` if none matches. Without one, the battle is asked first, then the constants, then
    // the fixed fall-back, so this second path never gives an empty name.
    if (const Gamedata::Unit* definition =
            _gamedataDC->GetUnitDefinition(card.polymorph_unit_def_id(), false)) {
        for (const Gamedata::UnitAbility* ability : List(definition->Abilities())) {
            // Compares by value even if the two ids differ in signedness, where a plain == could
            // convert -1 into a large positive number.
            if (std::cmp_equal(ability->Id(), card.ability_id())) {
                return std::string(Str(ability->Icon()));
            }
        }
        return ownIcon;
    }

    std::string icon = _battle->GetAbilityIcon(card.polymorph_unit_def_id(), card.ability_id());
    if (icon.empty()) {
        icon = Str(_gamedataDC->Constants().NpcAttackIcon());
    }
    if (icon.empty()) {
        LogError("NPC attack icon not defined");
        return FALL_BACK_ABILITY_ICON;
    }
    return icon;
}

void BattleHandController::LoadIcon(const Ref<BattleAbilityCardData>& model, const std::string& iconName) {
    if (iconName.empty()) {
        return;
    }
    // A cached icon is set at once, and no action is dispatched for it.
    if (const auto loaded = _abilityAssets.find(iconName); loaded != _abilityAssets.end()) {
        model->PrimaryAbilityIcon = loaded->second->GetAsset<Texture>();
        return;
    }
    // Captures the ability as it is at the request. If the record asked for ability A and is dealt
    // for B before the icon arrives, B's icon is left alone, while A's still goes into the cache
    // and the action still names A.
    const auto showIcon = [this, model, iconName,
                           ability = model->PrimaryAbility](const Ref<AssetHandle>& handle) {
        // An icon that could not be had is asked for again at the next deal that shows it.
        if (handle->IsValid()) {
            _abilityAssets[iconName] = handle;
        }
        const Ref<Texture> texture = handle->GetAsset<Texture>();
        // By now the record may stand for another card.
        if (model->PrimaryAbility == ability) {
            model->PrimaryAbilityIcon = texture;
            model->IsPrimaryAbilityIconComing = false;
        }
        _dispatchSystem->Dispatch(DAbilityCardIconLoadedAction{ability, texture});
    };
    // Set before the request: should the callback run at once, it clears the flag, and setting it
    // afterwards would leave it on for good.
    model->IsPrimaryAbilityIconComing = true;
    _abilityAssetRegistry->GetAsset(iconName, false, {Weak{this}, showIcon});
}

// Call it after SetData, because the primary ability is read without a null check. A card without
// a unit, such as a player's spell with no second source, gets an empty name.
std::string BattleHandController::GetAffinityIconName(const BattleAbilityCardData& model) const {
    const bool previewsStrength =
        model.PrimaryAbility->preview_strength() || model.Ability()->preview_strength();
    if (!model.Unit || !previewsStrength) {
        return {};
    }
    const Gamedata::UnitCategory* affinity =
        _gamedataDC->GetUnitAffinity(model.Unit->UnitData()->category_ids());
    return affinity == nullptr ? std::string() : std::string(Str(affinity->Icon()));
}

// --- When the hand shows

void BattleHandController::HandleDispatchAction(DBattleBusyAction) {
    UpdateShowHand(SHOW_HAND_DELAY_S);
}

void BattleHandController::HandleDispatchAction(DCastAttemptAction action) {
    // Success hides the hand without looking at the battle's state; any other status brings it
    // back without delay, if UpdateShowHand allows it.
    if (action.Status == CastAttemptStatus::Success) {
        HideHand();
    } else {
        UpdateShowHand(0.0f);
    }
}

void BattleHandController::HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitTurnStarted> action) {
    if (const auto unit = _battleUnitsController->GetUnit(action.Msg->unit_id(), true)) {
        // Kept in a field because the other handlers call UpdateShowHand too and do not look at
        // the turn. A unit that is not found leaves the last answer standing.
        _isLocalPlayerTurn = unit->PlayerId() == _battle->PlayerId();
        UpdateShowHand(0.0f);
    }
}

void BattleHandController::HandleDispatchAction(DBattleAutoBattleStateChangedAction action) {
    if (action.ActionType == DBattleAutoBattleStateChangedAction::EnabledChanged) {
        UpdateShowHand(SHOW_HAND_DELAY_S);
    }
}

void BattleHandController::HandleDispatchAction(DBattleCinematicAction action) {
    if (action.ActionType == DBattleCinematicAction::Type::Started) {
        HideHand();
        return;
    }
    // Reached for action types other than Started. The canvas follows ShowHud either way, but the
    // hand is considered again only when the HUD is to show.
    if (const auto view = HandView()) {
        view->EnableCanvas(action.ShowHud);
    }
    if (action.ShowHud) {
        UpdateShowHand(SHOW_HAND_DELAY_S);
    }
}

void BattleHandController::UpdateShowHand(float delayS) {
    // One reason is enough to keep the hand away. On the player's own turn with auto battle on,
    // this is true: the spells are marked busy and the hand hides, whatever `delayS` says.
    const bool isBusy =
        !_isLocalPlayerTurn || _autoBattleController->AutoBattleEnabled() || _battle->IsBattleBusy();
    SetSpellsBusy(isBusy);
    if (isBusy) {
        HideHand();
    } else if (const auto view = HandView()) {
        view->ShowHand(delayS);
    }
}

void BattleHandController::HideHand() {
    if (const auto view = HandView()) {
        view->HideHand();
    }
}

void BattleHandController::SetSpellsBusy(bool busy) {
    bool hasChanged = false;
    for (const Ref<BattleAbilityCardData>& card : _spellCards) {
        // The exchange stores the new flag and gives the old one, and |= does not short-circuit,
        // so all cards are updated even after a change was found. With flags true, false and
        // `busy` true, the second card sets `hasChanged`; a repeat of the same call changes
        // nothing and spares the view an update.
        hasChanged |= std::exchange(card->IsBusy, busy) != busy;
    }
    if (const auto view = HandView(); view && hasChanged) {
        view->UpdateSpellCardData(_spellCards);
    }
}

}  // namespace Taviolo
