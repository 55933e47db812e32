/*
 * Plays whole battles through the client's own screens against the sandbox. ArrangeFight turns a
 * Fight into a battle set-up and a ticket, PrepareBattle wraps them in the context that fits the
 * kind of fight, and EnterBattle enters the matching game state. From there the journey works in
 * turns: WaitForTurn steps frames and follows hints until cards can be played, and PlayCard taps
 * one and waits for the cast. The remaining methods build on that loop to reach a battle's end and
 * to check what may happen around it, such as late messages, slow answers and open popups.
 */
#include "support/battle_journey.h"

#include <stdexcept>

#include "battle/hud/battle_ability_card_widget.h"
#include "battle/hud/battle_cast_controller.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/services/battle_handler.h"
#include "battle/services/battle_state_transition_controller.h"
#include "battle/services/local_battle.h"
#include "battle/services/remote_battle.h"
#include "battle/services/remote_battle_end_handler.h"
#include "battle/services/remote_battle_websocket.h"
#include "battle/stage/battle_unit.h"
#include "battle/stage/battle_units_controller.h"
#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "events/arena/battle/lta_pvp_battle_game_state.h"
#include "framework/popups/popup_view.h"
#include "framework/time/chronos.h"
#include "framework/views/view_controller.h"
#include "pve/campaign/map/campaign_world.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/library_faults.h"
#include "sandbox/core/inventory.h"
#include "social/pvp/arena/pvp_battle_game_state.h"
#include "social/pvp/coop/coop_battle_end_handler.h"
#include "support/sample_gamedata.h"

namespace Taviolo {

class HomeGameState;

namespace {

constexpr int PLAYER_LEVEL = 30;
// The time that PlayUntil spends on stepping and taking hints before it leaves the condition to
// WaitUntil.
constexpr float LONGEST_BATTLE_S = 90.0f;
// Added to a unit's position, which would otherwise put the tap at the model's origin.
constexpr float CHEST_HEIGHT = 0.8f;
constexpr float LONG_PRESS_S = 1.0f;

struct PracticeContext final : ABattleGameState::ATransitionContext {
    /// A local battle's has only the set-up.
    Sandbox::BattleTicket Ticket;
    bool EndsAsCoop = false;
};

// Ends a battle by going straight to the results, without a result call to the server. The rewards
// are made up here: the prize gold for a victory, an empty delta for a defeat.
class PracticeEndHandler final : public Object, public IBattleEndHandler {
public:
    void HandleBattleEnd(const Message<BattleUpdate::BattleEnded>& ended) override {
        // Victory is a matter of teams, so a win by an ally on the player's team counts too.
        const bool victory = ended->winning_team() == _battle->PlayerTeamId();
        const auto rewards = NewMessage<Serverproto::InventoryDelta>();
        if (victory) {
            rewards->add_items()->set_id(Sample::GOLD);
            rewards->mutable_items(0)->set_count(BattleJourney::PRIZE_GOLD);
        }
        _handler->ExitBattle<BattleResultsGameState>(New<BattleResultsGameState::TransitionContext>(
            victory, ended->reason(), 3, rewards, std::nullopt, true));
    }

    void HandleBattleQuit() override {
        // A quit counts as a defeat, and hands over null for the rewards where a lost battle hands
        // over an empty delta.
        _handler->ExitBattle<BattleResultsGameState>(
            false, New<BattleResultsGameState::TransitionContext>(false, BattleUpdate::BattleEnded::Default,
                                                                  nullptr, std::nullopt, true));
    }

private:
    Inject<BattleLib::ABattle> _battle{this};
    Inject<BattleHandler> _handler{this};
};

}  // namespace

// The state for fights that are neither arena nor ranked. Whether the ticket has an address
// decides the engine, and with it whether the battle can be paused, allows emotes and quits by
// remote control.
class PracticeBattleState final : public ABattleGameState {
    void Entering(const Ref<ITransitionContext>& context) override {
        // Both fields are set before the base class enters, because Install reads them and the
        // base may call it from there.
        _ticket = Cast<PracticeContext>(context)->Ticket;
        _endsAsCoop = Cast<PracticeContext>(context)->EndsAsCoop;
        ABattleGameState::Entering(context);
    }

    void Install(Container& container, const Ref<ITransitionContext>&, Action finished) override {
        const uint8_t playerId = Sandbox::OWN_PLAYER_ID;
        if (IsRemote()) {
            container.Bind<BattleLib::ABattle, BattleLib::RemoteBattleWebsocket>(
                playerId, nullptr, _ticket.BootstrapBytes, _ticket.Address, _ticket.BattleId,
                _ticket.PlayerToken);
        } else {
            container.Bind<BattleLib::ABattle, BattleLib::LocalBattle>(playerId, _ticket.BootstrapBytes);
        }
        if (_endsAsCoop) {
            container.Bind<IBattleEndHandler, CoopBattleEndHandler>();
        } else {
            container.Bind<IBattleEndHandler, PracticeEndHandler>();
        }
        // Called last, when both the battle and its end handler are bound.
        finished();
    }

    bool IsRemote() const { return !_ticket.Address.empty(); }
    bool ShowRounds() const override { return true; }
    bool AutoBattleEnabled() const override { return true; }
    bool BattleSpeedToggleEnabled() const override { return true; }
    bool AllowQuit() const override { return true; }
    bool AllowPause() const override { return !IsRemote(); }
    bool AllowEmotes() const override { return IsRemote(); }
    bool UseRemoteControlForQuit() const override { return IsRemote(); }

    Sandbox::BattleTicket _ticket;
    bool _endsAsCoop = false;
};

REGISTER_TYPE(PracticeBattleState);

/// The arena's own battle settings, with the practice's ending.
class PracticeArenaBattleState final : public LtaPvpBattleGameState {
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override {
        const auto& arena = *Cast<TransitionContext>(context);
        const Serverproto::LimitedTimeArenaBattleStartResponse& reply = *arena.FindMatchResponse;
        // The connection details come from the reply that PrepareBattle filled from the ticket, so
        // this joins the battle that the sandbox is already hosting.
        container.Bind<BattleLib::ABattle, BattleLib::RemoteBattleWebsocket>(
            static_cast<uint8_t>(reply.player_battle_id()), arena.BattleData, reply.bootstrap_bytes(),
            reply.battle_server(), reply.battle_id(), reply.player_token());
        container.Bind<IBattleEndHandler, PracticeEndHandler>();
        finished();
    }
};

REGISTER_TYPE(PracticeArenaBattleState);

void BattleJourney::RaiseToWinning(Sandbox::World& world, std::initializer_list<uint64_t> units) {
    constexpr uint64_t WINNING_LEVEL = 30;
    for (const uint64_t unit : units) {
        Sandbox::PutUnit(world, nullptr, Sandbox::MakeUnit(world, unit, WINNING_LEVEL));
    }
}

// Rebuilds each unit the player owns from its definition at level 60. The whole record is
// replaced, so whatever else a unit had gained gives way to what MakeUnit sets.
void BattleJourney::RaiseAboveTheHillsRivals(Sandbox::World& world) {
    constexpr uint64_t ABOVE_THE_HILL = 60;
    for (Serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
        unit = Sandbox::MakeUnit(world, unit.definition_id(), ABOVE_THE_HILL);
    }
}

// Throws when there is none, so callers can use the result without a null check.
Ref<CampaignWorld> BattleJourney::CampaignWorldShown() {
    if (const auto world = InScenes<CampaignWorld>()) {
        return world;
    }
    throw std::runtime_error("no campaign world shows");
}

// Arranges the fight and builds the context for the state that EnterBattle will choose. Both ask
// for arena first, then ranked, then practice. They must keep the same order, as each state casts
// the context to its own type.
Ref<ITransitionContext> BattleJourney::PrepareBattle(const Fight& fight) {
    const Sandbox::BattleTicket ticket = ArrangeFight(fight);
    if (fight.IsArena) {
        const auto context = New<LtaPvpBattleGameState::TransitionContext>();
        context->FindMatchResponse = NewMessage<Serverproto::LimitedTimeArenaBattleStartResponse>();
        ticket.WriteTo(*context->FindMatchResponse);
        Serverproto::Player& opponent = *context->FindMatchResponse->mutable_opponent();
        opponent.set_username(OPPONENT_NAME);
        opponent.set_club_name(OPPONENT_CLUB);
        // ArrangeFight has just set _setup from the ticket's bytes, so it describes this very
        // battle.
        context->BattleData = _setup;
        return context;
    }
    if (fight.IsRanked) {
        const auto context = New<PvpBattleGameState::TransitionContext>();
        context->TelemetryInfo = New<TelemetryInfo>(1, "ARENA", "1");
        context->FindMatchResponse = NewMessage<Serverproto::PvpFindMatchResponse>();
        ticket.WriteTo(*context->FindMatchResponse);
        context->FindMatchResponse->set_match_id(RANKED_MATCH_ID);
        context->FindMatchResponse->mutable_opponent()->set_username(OPPONENT_NAME);
        context->BattleData = _setup;
        // The mark goes by battle id, which exists only once ArrangeFight has had the battle
        // hosted.
        Server().Edit([&](World& world) { Sandbox::MarkRanked(world, ticket.BattleId); });
        return context;
    }
    const auto context = New<PracticeContext>();
    context->TelemetryInfo = New<TelemetryInfo>(1, "PRACTICE", "practice");
    context->Ticket = ticket;
    context->EndsAsCoop = fight.EndsAsCoop;
    return context;
}

Sandbox::BattleTicket BattleJourney::ArrangeFight(const Fight& fight) {
    // A test that has launched the client already keeps the level it chose. Otherwise the level is
    // set before the start, so the client comes up with it.
    if (!IsLaunched()) {
        SetLevel(PLAYER_LEVEL);
        StartAtHome();
    }
    // Arena and ranked fights run on the battle server whatever IsRemote says.
    const bool isRemote = fight.IsRemote || fight.IsArena || fight.IsRanked;
    Sandbox::BattleTicket ticket;
    Server().Edit([&](World& world) {
        Sandbox::BattlePlan plan{.Own = Sandbox::EnemyLineup(world, fight.Squad, fight.SquadLevel),
                                 .Stages = fight.Stages};
        // The first unit of the squad leads it, so Squad must not be empty.
        plan.Own.Leader = fight.Squad.front();
        // A battle server's battle answers the result call of its own mode only.
        if (isRemote) {
            plan.Mode =
                fight.EndsAsCoop ? Gamedata::GameMode::GAME_MODE_COOP : Gamedata::GameMode::GAME_MODE_PVP;
        }
        for (const uint64_t spellId : fight.Spells) {
            plan.Own.Spells.push_back(Sandbox::MakeSpell(world, spellId));
        }
        for (const std::vector<uint64_t>& wave : fight.Waves) {
            plan.Waves.push_back(Sandbox::EnemyLineup(world, wave, fight.EnemyLevel));
        }
        if (isRemote) {
            plan.Own.Emotes = fight.Emotes;
            // The opponent's emotes go with the first wave, so a remote fight needs at least one.
            At(plan.Waves, 0).Emotes = fight.OpponentEmotes;
        }
        BattleBootstrap setup = Sandbox::MakeBootstrap(world, plan);
        // The test's edit comes after everything else and before the set-up is hosted or
        // serialized, so it can override any value chosen above.
        if (fight.Edit) {
            fight.Edit(setup);
        }
        // A local battle's ticket has no address, which is how PracticeBattleState tells the two
        // kinds apart.
        ticket = isRemote ? Sandbox::HostBattle(world, setup)
                          : Sandbox::BattleTicket{.BootstrapBytes = setup.SerializeAsString()};
    });
    // Read back from the ticket, so that _setup matches the bytes the battle is started from.
    _setup = ParseMessage<BattleBootstrap>(ticket.BootstrapBytes);
    return ticket;
}

void BattleJourney::EnterBattle(const Fight& fight) {
    const Ref<ITransitionContext> context = PrepareBattle(fight);
    if (fight.IsArena) {
        Get<BattleStateTransitionController>()->EnterState<PracticeArenaBattleState>(context);
    } else if (fight.IsRanked) {
        Get<BattleStateTransitionController>()->EnterState<PvpBattleGameState>(context);
    } else {
        Get<BattleStateTransitionController>()->EnterState<PracticeBattleState>(context);
    }
}

void BattleJourney::StartBattle(const Fight& fight) {
    EnterBattle(fight);
    const auto isIn = [this] {
        return IsIn<PracticeBattleState>() || IsIn<PracticeArenaBattleState>() || IsIn<PvpBattleGameState>();
    };
    // The state alone is not enough: the transition view may still cover the stage after the state
    // has been entered.
    WaitUntil([this, isIn] { return isIn() && !View("BattleStateTransitionView"); }, "the battle");
}

// Reaches the battle's own container through the hand view's widgets. It can be used only while
// that view is among the open ones.
Container& BattleJourney::BattleScope() const {
    const auto isHand = [](const Ref<AView>& view) { return view->TypeName() == "BattlePlayerHandView"; };
    return *Lists::FindOrDefault(Get<ViewController>()->Views(), isHand)->WidgetDependencies()->DiContainer();
}

std::vector<Ref<BattleUnit>> BattleJourney::Units(bool enemies) const {
    std::vector<Ref<BattleUnit>> units;
    // The list is filled by the callback during the dispatch. If nothing answers, it stays empty.
    Dispatch(DBattleGetActiveUnitsAction{
        {Unowned, [&](const std::vector<Ref<BattleUnit>>& all) { units = all; }}});
    // Drops the dead and the other side. With enemies true an enemy gives true != true and stays,
    // while a unit of any other ownership goes.
    std::erase_if(units, [enemies](const Ref<BattleUnit>& unit) {
        return !unit->IsAlive() || (unit->Owner() == BattleUnitOwnership::Enemy) != enemies;
    });
    // A fixed order, so that front() means the same unit from one call to the next while it lives.
    Lists::SortBy(units, [](const Ref<BattleUnit>& unit) { return unit->SpawnIndex(); });
    return units;
}

std::vector<Rect> BattleJourney::UnitsOnScreen() const {
    std::vector<Rect> places;
    for (const std::vector<Ref<BattleUnit>>& side : {Allies(), Enemies()}) {
        for (const Ref<BattleUnit>& unit : side) {
            places.push_back(ModelsOnScreen(unit->GetSceneObject()->GetTransform()));
        }
    }
    return places;
}

std::vector<Ref<BattleAbilityCardWidget>> BattleJourney::Cards(bool spells) const {
    if (!View("BattlePlayerHandView")) {
        return {};
    }
    // A card counts when it has data, is of the wanted kind, has an activated ability and can be
    // reached by a tap. Cards that are covered or still out of reach are left out, so an empty
    // result can also mean that the hand is not ready.
    auto cards =
        Lists::Filter(FindAll<BattleAbilityCardWidget>("BattlePlayerHandView"), [spells](const auto& card) {
            const Ref<BattleAbilityCardData>& data = card->AbilityCardData();
            return data && (data->BattleAbilityId.SourceType == AbilitySourceType::Player) == spells &&
                   data->Ability()->activated() && UiDriver::CanReach(card);
        });
    // Sorted by ability id, so that an index does not depend on where the cards lie on the screen.
    Lists::SortBy(cards, [](const auto& card) { return card->AbilityCardData()->BattleAbilityId.AbilityId; });
    return cards;
}

bool BattleJourney::HasChargedSpell() const {
    const auto spells = Cards(true);
    if (spells.empty()) {
        return false;
    }
    // Looks at the spell with the lowest ability id alone. A charged second spell does not make
    // the answer true.
    const BattleAbilityCardData& spell = *spells.front()->AbilityCardData();
    return InBattle<BattleCastController>()->GetSpellCharge(spell.BattleAbilityId.AbilityId) >= spell.Charge;
}

DKelvoSdkLogEventAction BattleJourney::BattleCompleted(const AnalyticsLog& log) {
    std::optional<DKelvoSdkLogEventAction> completed;
    for (const std::any& action : log.Actions) {
        // The pointer form of any_cast gives null for another type instead of throwing, so a mixed
        // log can be walked.
        if (const auto* event = std::any_cast<DKelvoSdkLogEventAction>(&action)) {
            if (event->St2 == "BATTLE_COMPLETED") {
                completed = *event;
            }
        } else if (completed) {
            // The first action that is not a log event ends the search. For a completion, another
            // event and then a different action, the completion is returned at the third entry. A
            // log that stops after the second throws.
            return *completed;
        }
    }
    throw std::runtime_error(completed ? "No record of the battle's rewards followed its completion"
                                       : "No record of a completed battle");
}

// True once the state machine has left the battle, which comes later than the DBattleEndedAction
// that reports the end.
bool BattleJourney::HasBattleEnded() const {
    return !Get<GameStateMachine>()->IsInBattle();
}

bool BattleJourney::TakeHint() {
    ScriptedStep step;
    // The bubble is asked for first, so when both views are up the pointer is left for a later
    // call.
    if (View("TutorialMessageBubbleView")) {
        step = {ScriptedStep::Kind::Bubble, Text("TutorialMessageBubbleView.MessageLabel"),
                "TutorialMessageBubbleView.ContinueButton"};
    } else if (View("TutorialPointAtView")) {
        step = ShownPointer();
    } else {
        return false;
    }
    // Noted with the number of cards played so far: a hint that comes up after two cards is kept
    // with a 2.
    _takenHints.push_back({step.Text, _cardsPlayed});
    FollowScriptedStep(step);
    return true;
}

// Steps frames until the condition holds, following hints on the way as a player would. Hints are
// left alone once the battle state is gone.
void BattleJourney::PlayUntil(const std::function<bool()>& condition) {
    for (float playedS = 0; playedS < LONGEST_BATTLE_S && !condition(); playedS += FRAME_S) {
        Step();
        if (Get<GameStateMachine>()->IsInBattle()) {
            TakeHint();
        }
    }
    // Asks the condition again even when the loop has already met it, so it must go on holding and
    // must not be true just once.
    WaitUntil(condition, "the battle to go on");
}

bool BattleJourney::WaitForTurn(const std::function<bool()>& unlessShown) {
    // The cards slide in, so the turn begins when they have been there for a while.
    constexpr int STEADY_FRAMES = 12;
    int frames = 0;
    PlayUntil([&] {
        if (HasBattleEnded() || (unlessShown && unlessShown())) {
            return true;
        }
        const bool isDealt = !Cards().empty() && !InBattle<BattleLib::ABattle>()->IsBattleBusy();
        // The frames must come in a row. Eleven good ones followed by a busy one start again from
        // 0.
        frames = isDealt ? frames + 1 : 0;
        return frames >= STEADY_FRAMES;
    });
    // PlayUntil also stops for the battle's end and for what the caller watches for, so both are
    // asked again: true means that a card can be played now.
    return !HasBattleEnded() && !(unlessShown && unlessShown());
}

bool BattleJourney::PlayCardsUntilShown(std::string_view path) {
    constexpr float TICK_S = 0.1f;
    constexpr float LANDING_S = 6.0f;
    // What shows may come while a turn is awaited, as a dialog at the battle's end that holds it there.
    while (!IsShowing(path) && WaitForTurn([&] { return IsShowing(path); })) {
        PlayCard(0);
        // Gives what the card sets off up to 6 s to show, looking every 0.1 s, before the next
        // turn is awaited.
        for (float waited = 0.0f; waited < LANDING_S && !IsShowing(path); waited += TICK_S) {
            Wait(TICK_S);
        }
    }
    return IsShowing(path);
}

void BattleJourney::TapUnit(const Ref<BattleUnit>& unit) {
    // The point is raised in the world and then projected, so the tap follows the camera's present
    // angle and distance.
    const Vector3 chest = unit->GetSceneObject()->GetTransform()->Position() + Vector3{0, CHEST_HEIGHT, 0};
    const Vector3 point = Camera::Main()->WorldToScreenPoint(chest);
    User().TapAt({point.x, point.y});
}

void BattleJourney::LongPressUnit(const Ref<BattleUnit>& unit) {
    const Vector3 chest = unit->GetSceneObject()->GetTransform()->Position() + Vector3{0, CHEST_HEIGHT, 0};
    const Vector3 point = Camera::Main()->WorldToScreenPoint(chest);
    User().PressAt({point.x, point.y});
    User().Hold(LONG_PRESS_S);
    User().Release();
}

std::vector<DBattleFullscreenInputAction> BattleJourney::TapTwiceQuickly(const Ref<Component>& control) {
    constexpr float TAP_GAP_S = 0.1f;
    /// Past the time in which a stage tap is told apart from a held press.
    constexpr float AFTER_S = 0.5f;
    const auto stage = Watch<DBattleFullscreenInputAction>();
    // Taken once for both taps, so the second lands on the same spot even if the first moves or
    // removes the control.
    const Vector2 point = UiDriver::PointOn(control);
    User().TapAt(point);
    Wait(TAP_GAP_S);
    User().TapAt(point);
    Wait(AFTER_S);
    return stage->All<DBattleFullscreenInputAction>();
}

void BattleJourney::PlayCard(int index, bool spell) {
    const Ref<BattleAbilityCardWidget> card = At(Cards(spell), index);
    // Counted before the tap, so a hint that the cast brings up is noted as coming after this
    // card.
    ++_cardsPlayed;
    User().Tap(card);
    // A card that is still selected after the tap waits for a target, and the first living ally is
    // given. The others cast from the tap itself.
    if (card->AbilityCardData() && card->AbilityCardData()->IsSelected) {
        TapUnit(Allies().front());
    }
    // Without this wait the next WaitForTurn could take the hand that is still showing for a new
    // turn.
    WaitUntil([this] { return InBattle<BattleLib::ABattle>()->IsBattleBusy(); }, "the cast");
}

void BattleJourney::FightToTheEnd() {
    while (WaitForTurn()) {
        PlayCard(0);
    }
    WaitForTheEnd();
}

void BattleJourney::FightToTheRefusedResult() {
    // Waits for the dialog by playing on, since the result is sent only when the battle is over.
    // The assertion leaves the method if the battle ends without it.
    ASSERT_TRUE(PlayCardsUntilShown("SystemDialogView.ButtonOne"))
        << "No word that the result failed. " << DescribeScreen();
    EXPECT_THAT(Strings::Join(Texts("SystemDialogView"), " "),
                testing::HasSubstr(Localize("BATTLE_RESULT_FAILED")));
    Tap("SystemDialogView.ButtonOne");
    WaitForHome();
}

Ref<BattleUnit> BattleJourney::GiveItsIdToALaterUnit(const Ref<BattleUnit>& fallen,
                                                     const BattleBootstrap::Unit& later) {
    // Read before the fall: a unit that has gone back to its pool has lost them.
    const uint8_t id = fallen->Id();
    // The new unit takes over the fallen one's id, owner, team and place, but has the bootstrap id
    // and health of the later one.
    BattleUpdate::Spawn spawn;
    spawn.set_unit_id(id);
    spawn.set_bootstrap_unique_id(later.bootstrap_unique_id());
    spawn.set_player_id(fallen->PlayerId());
    spawn.set_team_id(fallen->TeamId());
    spawn.set_spawn_index(fallen->SpawnIndex());
    spawn.set_x(fallen->Position().x);
    // The message's y is the second axis of the ground, which is z on the stage.
    spawn.set_y(fallen->Position().z);
    spawn.set_max_hp(later.health());

    IBattleMessageHandler& engine = *InBattle<BattleHandler>();
    engine.HandleDeath(id);
    const Ref<BattleUnitsController> units = InBattle<BattleUnitsController>();
    // The id is free only when no living and no dying unit holds it. A spawn sent earlier would
    // meet the old unit while it still falls.
    WaitUntil([&] { return !units->GetUnit(id, false) && !units->GetDyingUnit(id); }, "the fall");
    IBattleMessageHandler::Spawns spawns;
    *spawns.Add() = spawn;
    engine.HandleUnitSpawns(spawns);
    Wait(0.5f);
    return units->GetUnit(id, false);
}

bool BattleJourney::PlayUntilTheEndIsReported() {
    // Watched from before the first card, so an end reported during any cast is noticed. The
    // result is false if the battle state is left with no such report.
    const auto ends = Watch<DBattleEndedAction>();
    const auto isReported = [&] { return !ends->All<DBattleEndedAction>().empty(); };
    while (!isReported() && !HasBattleEnded()) {
        PlayUntil([&] {
            // One frame with a playable card is enough here, unlike in WaitForTurn with its run of
            // steady frames.
            const bool isDealt = !Cards().empty() && !InBattle<BattleLib::ABattle>()->IsBattleBusy();
            return isReported() || HasBattleEnded() || isDealt;
        });
        if (!isReported() && !HasBattleEnded()) {
            PlayCard(0);
        }
    }
    return isReported();
}

void BattleJourney::ExpectWhatComesAfterTheEndToLeaveItAlone() {
    constexpr uint64_t WELCOME_HINT = 18801;
    constexpr uint64_t UNIT_HINT = 18802;
    constexpr uint64_t BAR_HINT = 18803;
    constexpr uint64_t TAILWIND_AURA = 18821;
    // Needs a battle whose end is reported but whose units still stand, so call it before the
    // results come up.
    const std::vector<Ref<BattleUnit>> standing = InBattle<BattleUnitsController>()->GetUnits();
    ASSERT_FALSE(standing.empty()) << "no unit stands on the stage at the end";
    const Ref<BattleUnit> unit = standing.front();
    const auto player = InBattle<BattleLib::ABattle>()->GetLocalPlayer();

    // One step with nearly everything that opens a view or changes a unit in a running battle:
    // hints, a choice, a turn, a hand, an aura, an effect, health, damage, a refusal and a second
    // end.
    BattleUpdate late;
    for (const uint64_t hint : {WELCOME_HINT, UNIT_HINT, BAR_HINT}) {
        BattleUpdate::BattleMessage& message = *late.add_messages();
        message.set_content_id(hint);
        // The welcome hint points at no unit and the other two at a standing one, so both the
        // bubble and the pointer are put to the test.
        message.set_point_at_unit_id(hint == WELCOME_HINT ? INVALID_BYTE_ID : unit->Id());
    }
    BattleUpdate::BattleChoiceTriggered& offer = *late.mutable_battle_choice_triggered();
    offer.set_id(1);
    offer.set_offer_description("AURA_GLOOM_DESC");
    offer.set_offer_description_accept("AURA_TAILWIND_DESC");
    offer.set_offer_description_decline("BATTLE_EFFECT_SLOWED_DESC");
    late.mutable_unit_turn_started()->set_unit_id(unit->Id());
    late.mutable_unit_turn_started()->set_turn_expire_duration_s(30.0f);
    BattleUpdate::UnitTurnInfo& turn = *late.add_unit_turn_info();
    turn.set_unit_id(unit->Id());
    BattleUpdate::PlayerHand& hand = *late.add_hands();
    hand.set_player_id(player->player_id());
    for (const BattleBootstrap::Ability& ability : unit->UnitData()->abilities()) {
        BattleUpdate::AbilityCard& card = *hand.add_hand();
        card.set_source_type(static_cast<uint32_t>(AbilitySourceType::Unit));
        card.set_source_id(unit->Id());
        card.set_ability_id(ability.id());
    }
    BattleUpdate::Aura& aura = *late.add_auras();
    aura.set_player_id(player->player_id());
    aura.set_aura_content_id(TAILWIND_AURA);
    BattleUpdate::UnitEffects& effects = *late.add_unit_effects();
    effects.set_unit_id(unit->Id());
    effects.add_effects()->set_icon_type(static_cast<uint32_t>(BattleEffectType::STUN));
    BattleUpdate::UnitHealth& health = *late.add_health();
    health.set_unit_id(unit->Id());
    health.set_health_percent(0.2f);
    BattleUpdate::Damage& damage = *late.add_damage();
    damage.set_unit_id(unit->Id());
    damage.set_amount(40);
    // The refusal of a cast that the player sent as the last blow landed.
    BattleUpdate::UseAbilityResponse& refusal = *late.add_use_ability_responses();
    refusal.set_player_id(player->player_id());
    refusal.set_source_type(static_cast<uint32_t>(AbilitySourceType::Unit));
    refusal.set_source_id(unit->Id());
    refusal.set_failure_code(1);
    late.mutable_battle_ended()->set_winning_team(unit->TeamId());
    late.set_battle_busy(false);

    const auto decisions = Watch<DBattleChoiceDecidedAction>();
    const auto turns = Watch<DBattleMsgAction<BattleUpdate::UnitTurnStarted>>();
    if (Cast<BattleLib::RemoteBattle>(InBattle<BattleLib::ABattle>())) {
        // The battle server has nothing more to play: the step goes straight to the client, on its clock.
        late.set_clock_s(Chronos::BattleClockS());
        Serverproto::BattleLib_UpdateResultList step;
        *step.add_results() = late;
        Server().Edit([bytes = step.SerializeAsString()](Sandbox::World& world) {
            Sandbox::SendToBattleClients(world, bytes, FrameKind::Binary);
        });
    } else {
        // A local battle has no connection to send through, so the step is reported as if the
        // battle library had produced it.
        Sandbox::ReportFromLibraryBattles(late);
    }
    // Long enough for the step to come and to be replayed, and short of the end's own way out.
    Wait(1.0f);
    // Proves that the step was replayed. Without it the checks below would pass just as well for a
    // step that got lost.
    ASSERT_FALSE(turns->All<DBattleMsgAction<BattleUpdate::UnitTurnStarted>>().empty())
        << "the late step did not come";
    for (const std::string_view view :
         {"TutorialMessageBubbleView", "TutorialPointAtView", "SeekerView", "BattleChoiceView",
          "BattleUnitDetailPopupView", "BattlePlayerHandView", "BattleTurnOrderView", "BattleMenuView"}) {
        EXPECT_FALSE(View(view)) << view << " shows over the end";
    }
    // A hint or a choice may stop time while it is up, and a scale of 0 here would mean that one
    // did so unseen.
    EXPECT_GT(Chronos::TimeScale(), 0.0f) << "the end stands still";
    EXPECT_THAT(decisions->All<DBattleChoiceDecidedAction>(), testing::IsEmpty());
    WaitForTheEnd();
    EXPECT_TRUE(View("BattleVictoryView") || View("BattleDefeatView")) << "no results follow the end";
}

// Goes home while the answer to the result call is still on its way, then stays there until it has
// come. The delay must be in place before the battle is played, as the call goes out at its end.
void BattleJourney::LeaveWhileTheEndIsReported(const std::string& call, float lateS) {
    Server().Inject(call, Fault::Delay(TimeSpan::FromSeconds(lateS)));
    PlayUntilTheEndIsReportedBy(call);
    Get<GameStateMachine>()->EnterState<HomeGameState>();
    WaitUntil([this] { return IsIn<HomeGameState>(); }, "home");
    EXPECT_FALSE(BattleLib::ABattle::Active());
    constexpr float ANSWER_MARGIN_S = 5.0f;
    // Outlasts the delay by 5 s: an answer held back for 3 s is given 8 s to arrive.
    Wait(lateS + ANSWER_MARGIN_S);
}

void BattleJourney::PlayUntilTheEndIsReportedBy(const std::string& call) {
    // Forgets earlier battles' calls, so that only a new one counts as the report.
    Server().ClearCalls();
    const auto hasReported = [this, call] { return Lists::Contains(Server().Calls(), call); };
    constexpr int STEADY_FRAMES = 12;
    while (!hasReported()) {
        int frames = 0;
        PlayUntil([&] {
            const bool isDealt = !Cards().empty() && !InBattle<BattleLib::ABattle>()->IsBattleBusy();
            // Counts steady frames as WaitForTurn does, but the report of the end also breaks off
            // the wait.
            frames = isDealt ? frames + 1 : 0;
            return hasReported() || frames >= STEADY_FRAMES;
        });
        if (!hasReported()) {
            PlayCard(0);
        }
    }
}

void BattleJourney::WaitForTheEnd() {
    PlayUntil([this] { return HasBattleEnded(); });
    WaitUntilGone("BattleStateTransitionView");
}

void BattleJourney::OpenOverABattle(const PopupOverTheBattle& popup) {
    // The player's turns run out while the popup is up, and the server plays each for them.
    const auto edit = [&popup](BattleBootstrap& setup) {
        // Set before the popup's own edit, which can therefore choose another duration.
        setup.set_turn_duration_s(2);
        if (popup.Edit) {
            popup.Edit(setup);
        }
    };
    // Enough to fight for a few turns, and to win.
    StartBattle({.Waves = {{MUDLING, CINDERLING, THORNLING}},
                 .SquadLevel = 20,
                 .EnemyLevel = 5,
                 .IsRemote = true,
                 .Edit = edit});
    popup.Open();
    WaitForView(popup.View);
}

void BattleJourney::EndTheBattleUnder(const PopupOverTheBattle& popup) {
    SCOPED_TRACE(popup.Name);
    OpenOverABattle(popup);
    // The watch starts once the popup is up. No card is played from here on, and the battle
    // reaches its end through the turns that the server plays.
    const auto ended = Watch<DBattleEndedAction>();
    PlayUntil([&] { return !ended->All<DBattleEndedAction>().empty(); });
    // One more frame for the popups to close in answer to the end.
    Step();
    EXPECT_THAT(PopupsShowing(), testing::IsEmpty()) << popup.Name << " stays over the battle's end";
    EXPECT_FALSE(IsShowing("BattleMenuView")) << popup.Name;
    WaitForTheEnd();
    EXPECT_TRUE(View("BattleVictoryView")) << popup.Name;
}

void BattleJourney::PressBackOn(const PopupOverTheBattle& popup) {
    SCOPED_TRACE(popup.Name);
    OpenOverABattle(popup);
    const auto view = Cast<APopupView>(View(popup.View));
    ASSERT_TRUE(view) << popup.View << " is no popup";
    // Asked before the key is pressed, because the popup may be gone afterwards. A close counts
    // only if a player could use it now: active, interactable and not covered.
    const bool offersAClose = std::ranges::any_of(view->Fields().CloseHandlers, [](const Ref<Button>& close) {
        return close && close->IsActiveAndEnabled() && close->Interactable() && UiDriver::IsReachable(close);
    });
    const bool hadMenu = IsShowing("BattleMenuView");
    PressBack();
    Wait(0.5f);
    if (offersAClose) {
        EXPECT_FALSE(View(popup.View)) << popup.Name << " stays, though its close would take it away";
    } else {
        EXPECT_TRUE(View(popup.View)) << popup.Name << " offers no close, yet the back key takes it away";
    }
    // One press must have one effect, so the menu has to be as it was before, whether it was
    // showing or not.
    EXPECT_EQ(IsShowing("BattleMenuView"), hadMenu) << popup.Name << ": the back key reaches the menu too";
    WaitForTheEnd();
}

std::vector<std::string> BattleJourney::PopupsShowing() const {
    std::vector<std::string> names;
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (view && view->IsShowing() && view->Depth() == ViewDepth::Popup) {
            names.push_back(view->TypeName());
        }
    }
    return names;
}

}  // namespace Taviolo
