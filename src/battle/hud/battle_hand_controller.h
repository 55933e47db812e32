#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/model/battle_actions.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"

namespace Tessark {
class AssetHandle;
class AssetRegistry;
class DispatchSystem;
}  // namespace Tessark

namespace Taviolo {

namespace BattleLib {
class ABattle;
}
class BattleAbilityCardData;
class BattleAbilityCardWidget;
class BattleAutoBattleController;
class BattlePlayerHandView;
class BattleUnitsController;
class BattleViewController;
class GamedataDomainController;

/// The local player's cards. It turns what the engine deals into records for the hand's view, keeps their
/// icons, and decides when the hand shows.
class BattleHandController final
    : public Object,
      public Loggable<LogCategory::Battle>,
      public Handles<DBattleBusyAction, DCastAttemptAction, DBattleMsgAction<BattleUpdate::UnitTurnStarted>,
                     DBattleAutoBattleStateChangedAction, DBattleCinematicAction> {
public:
    static constexpr float SHOW_HAND_DELAY_S = 0.25f;
    static constexpr int INITIAL_CARD_MODEL_POOL_SIZE = 8;
    /// Room for every model that a hand of units and spells has out and back at once.
    static constexpr size_t CARD_MODEL_ROOM = 32;
    static constexpr const char* FALL_BACK_ABILITY_ICON = "icons_units_shared/npc_attack";

    void Initialize(const Message<BattleBootstrap::Player>& player);
    /// Loads the icons of these abilities, in place of all others.
    void LoadAssets(const std::vector<Message<BattleBootstrap::Ability>>& abilities, Action finished);
    void TickUpdate();
    void Shutdown();

    void UpdateHand(const Message<BattleUpdate::PlayerHand>& hand);
    void UpdateSpellHand(const Message<BattleUpdate::SpellHand>& hand);
    /// Null unmarks all cards.
    void SelectCard(const Ref<BattleAbilityCardWidget>& card);

private:
    using Cards = std::vector<Ref<BattleAbilityCardData>>;
    using DealtCards = google::protobuf::RepeatedPtrField<BattleUpdate::AbilityCard>;

    void HandleDispatchAction(DBattleBusyAction action) override;
    void HandleDispatchAction(DCastAttemptAction action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitTurnStarted> action) override;
    void HandleDispatchAction(DBattleAutoBattleStateChangedAction action) override;
    void HandleDispatchAction(DBattleCinematicAction action) override;

    /// Null before it has loaded.
    Ref<BattlePlayerHandView> HandView() const;
    void Deal(const DealtCards& dealt, Cards& cards);
    /// Null for a card whose ability is unknown.
    Ref<BattleAbilityCardData> GetCardModel(const BattleUpdate::AbilityCard& card);
    Ref<BattleAbilityCardData> TakeCardModel();
    std::string GetPolymorphIcon(const BattleUpdate::AbilityCard& card, const std::string& ownIcon);
    void LoadIcon(const Ref<BattleAbilityCardData>& model, const std::string& iconName);
    std::string GetAffinityIconName(const BattleAbilityCardData& model) const;

    void UpdateShowHand(float delayS);
    void HideHand();
    void SetSpellsBusy(bool busy);

    Inject<BattleLib::ABattle> _battle{this};
    Inject<BattleUnitsController> _battleUnitsController{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<AssetRegistry> _abilityAssetRegistry{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<BattleViewController> _battleViewController{this};
    Inject<BattleAutoBattleController> _autoBattleController{this};

    /// Both in the order dealt.
    Cards _unitCards;
    Cards _spellCards;
    Message<BattleBootstrap::Player> _player;
    /// Models given back, the longest returned first from `_nextCardModel` on. A list with room kept, so that
    /// taking and giving back allocate nothing.
    std::vector<Ref<BattleAbilityCardData>> _cardModelPool;
    size_t _nextCardModel = 0;
    /// By asset id.
    std::map<std::string, Ref<AssetHandle>> _abilityAssets;
    bool _isLocalPlayerTurn = false;
};

}  // namespace Taviolo
