/*
 * Drives the 2D side of the squad screen: it builds the unit slots, pushes units, spells, costs
 * and an opponent's squad into widgets, and turns taps into dispatched actions. ViewAssetLoaded
 * wires the buttons and hides the parts that appear on demand, and Initialize clones the unit
 * slots, which SetUnits needs before it has anywhere to put a unit. SetUnits and SetSpells keep a
 * copy of their list and end in UpdateUi, which works out the squad's power from those copies and
 * reports it. ViewShuttingDown takes the wiring apart again and destroys the spawned effects.
 */
#include "battle/squad/squad_select_view.h"

#include "app/services/feature_lock_controller.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "engine/text/literal_text.h"
#include "engine/tween/tweens.h"
#include "engine/ui/size_fitter.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/jobs/job_executor.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "player/services/cost_controller.h"

namespace Taviolo {

REGISTER_VIEW(SquadSelectView);

namespace {

// This many slots are cloned whatever the squad's limit is; the limit only decides which are
// enabled. With a limit of 3, slots 0 to 2 are enabled, while 3 and 4 exist but are disabled.
constexpr int UNIT_SLOT_COUNT = 5;

}  // namespace

// Each click handler added here has its removal in ViewShuttingDown, so a newly wired button needs
// a line in both places.
void SquadSelectView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // The button takes taps while it is off, so that a squad that cannot battle yet hears why.
    _costController->Register(
        fields.BattleButton,
        {this, [this] {
             // The button's state is read at the tap, not at registration, so a later SetCanBattle
             // changes which of the two actions goes out.
             Report({Fields().BattleButton->IsInteractable() ? DSquadSelectViewAction::Type::Battle
                                                             : DSquadSelectViewAction::Type::BattleRefused});
         }});
    fields.SetSquadButton->Clicked.Add({this, [this] { Report({DSquadSelectViewAction::Type::SetSquad}); }});
    fields.ClearAllButton->Clicked.Add({this, [this] { Report({DSquadSelectViewAction::Type::ClearAll}); }});
    // Greyed while the saved squads are locked, and a tap on it then says what opens them.
    fields.SavedSquadsButton->Clicked.Add({this, [this] {
                                               if (Fields().SavedSquadsButton->IsInteractable()) {
                                                   Report({DSquadSelectViewAction::Type::SavedSquads});
                                               } else {
                                                   _featureLockController->IsUnlockedOrExplain(
                                                       Gamedata::LockableFeature::SavedSquads);
                                               }
                                           }});
    if (fields.InviteFriendButton) {
        fields.InviteFriendButton->Clicked.Add(
            {this, [this] { Report({DSquadSelectViewAction::Type::InviteFriend}); }});
        // Stays hidden until ShowInviteFriendButton asks for it.
        fields.InviteFriendButton->GetSceneObject()->SetActive(false);
    }
    fields.UnitCountContainer->SetActive(false);
    fields.OpponentContainer->SetActive(false);
    // An empty text hides the requirement's container, so the screen opens without one.
    SetSquadRequirementText("");
    fields.SavedSquadsButton->SetInteractable(
        _featureLockController->IsUnlocked(Gamedata::LockableFeature::SavedSquads, false));
    // The opponent's rows only show; the panel's own taps are not reported.
    for (const Ref<UnitListItem>& row : fields.OpponentUnits) {
        row->Initialize(WidgetDependencies(), this);
        row->SetHasInput(false);
    }
    for (const Ref<SpellListItem>& row : fields.OpponentSpells) {
        row->Initialize(WidgetDependencies(), this);
        row->EnableInput(false);
    }
}

void SquadSelectView::Report(DSquadSelectViewAction action) {
    _dispatchSystem->Dispatch(action);
}

// Spell slots are set up at once, while unit slots go through a job executor that is given the
// finished callback. Each job hands its own done callback to the slot it initializes.
void SquadSelectView::Initialize(int maxUnitsInSquad, int maxSpellsInSquad, SquadActionMode actionMode,
                                 Gamedata::GameMode gameMode,
                                 const std::vector<SquadSelectScene::WorldSlotMarker>& worldSlotMarkers,
                                 Action finished) {
    SerializedFields& fields = Fields();
    // Each button belongs to one mode, so at most one of the two is showing.
    fields.BattleButton->GetSceneObject()->SetActive(actionMode == SquadActionMode::Battle);
    fields.SetSquadButton->GetSceneObject()->SetActive(actionMode == SquadActionMode::SetSquad);
    for (int index = 0; index < std::ssize(fields.SpellSlots); ++index) {
        fields.SpellSlots[static_cast<size_t>(index)]->Initialize(WidgetDependencies(), index,
                                                                  index < maxSpellsInSquad);
    }
    const Ref<SquadSelectUnitSlot>& archetype = fields.UnitSlotArchetype;
    for (int index = 0; index < UNIT_SLOT_COUNT; ++index) {
        const Ref<SquadSelectUnitSlot> slot = Clone(archetype, archetype->GetTransform()->Parent());
        // Activated explicitly, so a copy shows even if the archetype was inactive when it was
        // cloned.
        slot->GetSceneObject()->SetActive(true);
        slot->GetSceneObject()->SetName(Format("UnitSlot{0}", index));
        _unitSlots.push_back(slot);
    }
    // The archetype is only a pattern: it is hidden once the copies exist and is not itself in
    // _unitSlots, so it receives no unit and no tick.
    archetype->GetSceneObject()->SetActive(false);

    const auto jobs = New<AsyncJobExecutor>();
    for (int index = 0; index < std::ssize(_unitSlots); ++index) {
        const Ref<SquadSelectUnitSlot> slot = _unitSlots[static_cast<size_t>(index)];
        // A scene may have fewer markers than there are slots. With three markers, slots 3 and 4
        // get a default marker rather than a read past the end of the list.
        const SquadSelectScene::WorldSlotMarker marker = IsValidIndex(worldSlotMarkers, index)
                                                             ? worldSlotMarkers[static_cast<size_t>(index)]
                                                             : SquadSelectScene::WorldSlotMarker{};
        // Slot, marker and index are captured by value because the jobs run from Execute, after
        // this loop's variables are gone.
        jobs->Add({this, [this, slot, marker, index, maxUnitsInSquad, gameMode](Action done) {
                       slot->Initialize(WidgetDependencies(), marker, index, index < maxUnitsInSquad,
                                        gameMode, done);
                   }});
    }
    jobs->Execute(finished);
}

// The position in the list is the slot's index, and a null entry stands for an empty slot. Slots
// past the end of a short list are not touched, so emptying one takes a null entry at its index.
void SquadSelectView::SetUnits(const Units& units, uint64_t leaderUnitId,
                               const Ref<PersistedPlayerBattleUnits>& persistentUnitsInfo, bool isBolstered) {
    // The whole list is kept, so the filled check and the total power also take in entries beyond
    // the last slot.
    _units = units;
    for (int index = 0; index < std::ssize(units); ++index) {
        if (index >= std::ssize(_unitSlots)) {
            LogWarning("squad size larger than ui can show");
            // Goes on rather than stops, so there is one warning per surplus entry: seven units on
            // five slots log two.
            continue;
        }
        const Message<Serverproto::Unit>& unit = units[static_cast<size_t>(index)];
        const Ref<SquadSelectUnitSlot>& slot = _unitSlots[static_cast<size_t>(index)];
        // The null check comes first, so an empty entry is never asked for its id and is never the
        // leader. The bolster flag is passed as the force-reload argument, which makes the slot
        // load its model again even for a unit it already shows.
        slot->SetUnit(unit, unit && unit->definition_id() == leaderUnitId, isBolstered,
                      UnitVisualSequencerType::SquadSelect);
        // A health bar needs both the persisted states and a unit; otherwise it is hidden, which
        // also clears a bar left from an earlier call.
        if (persistentUnitsInfo && unit) {
            slot->ShowHealth(persistentUnitsInfo->GetHealthPercent(unit->definition_id()), unit->health());
        } else {
            slot->HideHealth();
        }
        if (isBolstered) {
            SpawnBolsterEffects(index);
        }
    }
    UpdateUi();
}

// The index must be that of an existing slot, as it is not checked here; SetUnits calls this only
// after its own bounds check. A slot without a marker transform gets no effects.
void SquadSelectView::SpawnBolsterEffects(int slotIndex) {
    const Ref<Transform> anchor = _unitSlots[static_cast<size_t>(slotIndex)]->WorlSlotMarker();
    if (!anchor) {
        return;
    }
    // Both effects are optional in the layout, so either may be null and is then skipped.
    for (const Ref<SceneObject>& effect : {Fields().BolsterLighteningVfx, Fields().BolsterAuraVfx}) {
        if (!effect) {
            continue;
        }
        const Ref<SceneObject> copy = effect->Clone(anchor);
        const Ref<Transform> transform = copy->GetTransform();
        // The local transform is reset so that the copy sits exactly on the marker, whatever
        // offset, turn or scale the template carried.
        transform->SetLocalPosition({0, 0, 0});
        transform->SetLocalRotation(Quaternion::Identity());
        transform->SetLocalScale({1, 1, 1});
        // Activated before Play, so that the particle systems start on an object that is switched
        // on.
        copy->SetActive(true);
        for (const Ref<ParticleSystem>& particles : copy->GetComponents<ParticleSystem>()) {
            particles->Play();
        }
        // Remembered because the copy hangs under the scene's marker, not under this view, and
        // ViewShuttingDown has to destroy it by hand.
        _spawnedVfxs.push_back(copy);
    }
}

void SquadSelectView::SetSpells(const Spells& spells) {
    _spells = spells;
    const auto& slots = Fields().SpellSlots;
    // Stops at the shorter of the two lists; surplus spells get no card but still count towards
    // the power, and slots past the end of the list keep what they show.
    for (int index = 0; index < std::ssize(spells) && index < std::ssize(slots); ++index) {
        slots[static_cast<size_t>(index)]->SetSpell(spells[static_cast<size_t>(index)]);
    }
    UpdateUi();
}

// Looks at the stored lists, not at the slots; a list holding only null entries counts as empty.
bool SquadSelectView::GetAnySlotIsFilled() const {
    return Lists::Any(_units, [](const auto& unit) { return static_cast<bool>(unit); }) ||
           Lists::Any(_spells, [](const auto& spell) { return static_cast<bool>(spell); });
}

uint64_t SquadSelectView::GetTotalPower() const {
    // Powers come from the server: their sum stops at the largest count rather than wrap to a small one, as
    // the opponent's does.
    uint64_t total = 0;
    // Null entries add nothing: units of 120, none and 80 with one spell of 50 give 250.
    for (const auto& unit : _units) {
        total = Saturating::Add<uint64_t>(total, unit ? unit->power_rating() : 0);
    }
    for (const auto& spell : _spells) {
        total = Saturating::Add<uint64_t>(total, spell ? spell->power_rating() : 0);
    }
    return total;
}

// Runs after every change of units or spells, and reports each time, even when neither value has
// changed.
void SquadSelectView::UpdateUi() {
    const bool filled = GetAnySlotIsFilled();
    const uint64_t total = GetTotalPower();
    SerializedFields& fields = Fields();
    fields.ClearAllButton->GetSceneObject()->SetActive(filled);
    // Container and label are both optional in the layout, and the power is shown only when both
    // are there. The action below goes out either way.
    if (fields.SquadPowerContainer && fields.SquadPowerLabel) {
        fields.SquadPowerContainer->SetActive(filled);
        TextUtil::SetNumberInFormatString(fields.SquadPowerLabel, _lm->Localize("SQUAD_SELECT_SQUAD_POWER"),
                                          total);
    }
    DSquadSelectViewAction action{DSquadSelectViewAction::Type::UiStateUpdate};
    action.AnySlotIsFilled = filled;
    action.TotalPower = total;
    Report(action);
}

void SquadSelectView::SetCanBattle(bool canBattle) {
    Fields().BattleButton->SetInteractable(canBattle);
    // A friend is asked to fight beside the same squad that the battle would take.
    if (Fields().InviteFriendButton) {
        Fields().InviteFriendButton->SetInteractable(canBattle);
    }
    DSquadSelectViewAction action{DSquadSelectViewAction::Type::BattleButtonStateUpdate};
    // Read back from the button, so the report carries the state that the button holds after the
    // call.
    action.BattleButtonEnabled = Fields().BattleButton->Interactable();
    Report(action);
}

void SquadSelectView::ShowInviteFriendButton(bool showing) {
    if (Fields().InviteFriendButton) {
        Fields().InviteFriendButton->GetSceneObject()->SetActive(showing);
    }
}

void SquadSelectView::ShowEntryCost(const Gamedata::InventoryItem* entryCostItem, uint64_t entryCost) {
    const Ref<CostButton>& button = Fields().BattleButton;
    // A cost needs both an amount and an item. Anything else sets cost and item id to 0, which
    // replaces a cost shown earlier; the icon is loaded only for a real cost.
    if (entryCost > 0 && entryCostItem != nullptr) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(entryCostItem->Icon()), _assetRegistry,
                                                button->CostImage());
        button->SetCost(entryCost, entryCostItem->Id());
    } else {
        button->SetCost(0, 0);
    }
}

void SquadSelectView::ShowUnitCountRestriction(int currentUnitCount, int maxUnitCount) {
    TextUtil::SetFraction(Fields().UnitCountLabel, currentUnitCount, maxUnitCount, false);
    Fields().UnitCountContainer->SetActive(true);
}

void SquadSelectView::SetSquadRequirementText(const std::string& text) {
    Fields().RequiredUnitsContainer->SetActive(!text.empty());
    if (!text.empty()) {
        Fields().RequiredUnitsLabel->SetText(text);
    }
}

// Fills every opponent row on each call and hides those without an entry, so a smaller squad
// leaves nothing behind from a larger one. Powers are added only for rows that are shown: units of
// 100, none and 60 show rows 0 and 2 and give 160.
void SquadSelectView::ShowOpponentPreview(
    const std::string& playerName, const Units& units, const Spells& spells, uint64_t leaderId,
    std::optional<uint64_t> opponentRank,
    const std::vector<Message<Serverproto::UnitBattleState>>* persistentHealth) {
    Ref<PersistedPlayerBattleUnits> states;
    // A null pointer means that health is not carried over, and the rows hide their bars. An empty
    // list is different: the states then exist, and the bars are shown.
    if (persistentHealth != nullptr) {
        states = New<PersistedPlayerBattleUnits>();
        for (const auto& state : *persistentHealth) {
            states->Add(state);
        }
    }
    SerializedFields& fields = Fields();
    uint64_t power = 0;
    for (int index = 0; index < std::ssize(fields.OpponentUnits); ++index) {
        const Ref<UnitListItem>& row = fields.OpponentUnits[static_cast<size_t>(index)];
        // The bounds check has to stand before the null check, which indexes the list.
        if (index >= std::ssize(units) || !units[static_cast<size_t>(index)]) {
            row->GetSceneObject()->SetActive(false);
            continue;
        }
        const Message<Serverproto::Unit>& unit = units[static_cast<size_t>(index)];
        row->SetUnit(unit);
        row->SetLeader(unit->definition_id() == leaderId);
        if (states) {
            row->ShowHealth(states->IsAlive(unit->definition_id()),
                            states->GetHealthPercent(unit->definition_id()),
                            static_cast<uint32_t>(unit->health()), false);
        } else {
            row->HideHealth();
        }
        row->GetSceneObject()->SetActive(true);
        power = Saturating::Add<uint64_t>(power, unit->power_rating());
    }
    for (int index = 0; index < std::ssize(fields.OpponentSpells); ++index) {
        const Ref<SpellListItem>& row = fields.OpponentSpells[static_cast<size_t>(index)];
        if (index >= std::ssize(spells) || !spells[static_cast<size_t>(index)]) {
            row->GetSceneObject()->SetActive(false);
            continue;
        }
        const Message<Serverproto::Spell>& spell = spells[static_cast<size_t>(index)];
        row->SetSpell(spell);
        row->GetSceneObject()->SetActive(true);
        power = Saturating::Add<uint64_t>(power, spell->power_rating());
    }
    fields.OpponentContainer->SetActive(true);
    fields.OpponentNameLabel->SetText(LiteralText(playerName));
    TextUtil::SetNumberInFormatString(fields.OpponentPowerLabel, _lm->Localize("SQUAD_SELECT_SQUAD_POWER"),
                                      power);
    // Set on every call, so a rank shown for an earlier opponent disappears when the next one has
    // none.
    fields.OpponentRankLabel->GetSceneObject()->SetActive(opponentRank.has_value());
    if (opponentRank) {
        TextUtil::SetNumberInFormatString(fields.OpponentRankLabel, _lm->Localize("KOTH_LOBBY_OPPONENT_RANK"),
                                          *opponentRank);
    }
    // Each new preview starts without the bolstered label, so EnableBolsteredLabel has to be
    // called after this method, not before.
    fields.BolsteredLabel->SetActive(false);
}

void SquadSelectView::SlideInOpponentContainer() {
    // A second call during the slide would measure the half-grown panel and take that as its full
    // height, so it is ignored until the tween completes.
    if (_isOpponentSquadSlideInProgress) {
        return;
    }
    _isOpponentSquadSlideInProgress = true;
    const Ref<RectTransform> panel = Fields().OpponentContainer->GetComponent<RectTransform>();
    // A panel as tall as the squad it shows grows to that height, its fitter held off while it grows.
    const Ref<SizeFitter> fitter = panel->GetComponent<SizeFitter>();
    if (fitter) {
        // The fitter lays the panel out once before it is measured, so that the height read below
        // matches the rows now showing. It is then switched off, as it would otherwise compete
        // with the tween for the height.
        fitter->SetLayout(Axis::Vertical);
        fitter->SetEnabled(false);
    }
    const float width = panel->Width();
    // Has to be read before the height is set to 0, since it is the tween's target. A panel of 400
    // by 600 starts at 400 by 0 and grows back to 400 by 600.
    const float height = panel->Height();
    panel->SetHeight(0);
    Tweens::SizeDelta(panel, {width, height}, Fields().OpponentContainerSlideInDuration)
        ->OnComplete({this, [this, fitter] {
                          _isOpponentSquadSlideInProgress = false;
                          if (fitter) {
                              fitter->SetEnabled(true);
                          }
                      }});
}

void SquadSelectView::EnableBolsteredLabel(bool isBolstered) {
    Fields().BolsteredLabel->SetActive(isBolstered);
}

void SquadSelectView::EnableOpponentSquadPreview(bool enable) {
    Fields().OpponentContainer->SetActive(enable);
}

void SquadSelectView::InitializeUnitPositions() {
    for (const Ref<SquadSelectUnitSlot>& slot : _unitSlots) {
        slot->InitializePosition();
    }
}

void SquadSelectView::TickUpdate() {
    for (const Ref<SquadSelectUnitSlot>& slot : _unitSlots) {
        slot->TickUpdate();
    }
}

// Resolves an id to a rect as the screen stands now. Returns null for an id not handled here, or
// when no slot fits at the moment.
Ref<RectTransform> SquadSelectView::GetDynamicPointAtObject(std::string_view pointAtId) {
    const auto rectOf = [](const auto& component) -> Ref<RectTransform> {
        return component ? component->GetSceneObject()->template GetComponent<RectTransform>() : nullptr;
    };
    if (pointAtId == "*empty_slottable_unit") {
        const auto slot = Lists::FindOrDefault(
            _unitSlots, [](const auto& slot) { return slot->IsEmpty() && slot->IsEnabled(); });
        return slot ? rectOf(slot->Button()) : nullptr;
    }
    if (pointAtId == "*empty_slottable_spell") {
        const auto slot = Lists::FindOrDefault(
            Fields().SpellSlots, [](const auto& slot) { return slot->IsEmpty() && slot->IsEnabled(); });
        return slot ? rectOf(slot->Button()) : nullptr;
    }
    if (pointAtId == "*leader_unit") {
        const auto slot = Lists::FindOrDefault(_unitSlots, [](const auto& slot) {
            // An occupied slot is not enough: its leader button must also be visible, so that the
            // pointer does not land on something hidden.
            return !slot->IsEmpty() && slot->IsEnabled() &&
                   slot->SelectLeaderButton()->GetSceneObject()->IsActiveInHierarchy();
        });
        return slot ? rectOf(slot->SelectLeaderButton()) : nullptr;
    }
    if (pointAtId == "*health_bar") {
        // Searched from the last slot backwards: with bars visible on slots 0, 1 and 3, the one on
        // slot 3 is chosen.
        for (auto slot = _unitSlots.rbegin(); slot != _unitSlots.rend(); ++slot) {
            const Ref<SceneObject>& bar = (*slot)->HealthBarContainer();
            if (!(*slot)->IsEmpty() && (*slot)->IsEnabled() && bar && bar->IsActiveInHierarchy()) {
                return bar->GetComponent<RectTransform>();
            }
        }
    }
    return nullptr;
}

void SquadSelectView::PointAtObjectTriggered(const Ref<RectTransform>& pointAtObject) {
    // Being pointed at the Battle button asks for the squad to be filled; other targets do
    // nothing. The null check keeps a missing target from matching a missing rect.
    if (pointAtObject &&
        pointAtObject == Fields().BattleButton->GetSceneObject()->GetComponent<RectTransform>()) {
        Report({DSquadSelectViewAction::Type::AutoFillAll});
    }
}

// Slots and effects are held by the view itself and are released in any case. Whatever lives in
// the layout is touched only if the fields exist, so shutting down without them is allowed.
void SquadSelectView::ViewShuttingDown() {
    for (const Ref<SquadSelectUnitSlot>& slot : _unitSlots) {
        slot->Shutdown();
    }
    for (const Ref<SceneObject>& effect : _spawnedVfxs) {
        if (effect) {
            effect->Destroy();
        }
    }
    _spawnedVfxs.clear();
    if (HasFields()) {
        SerializedFields& fields = Fields();
        for (const Ref<SquadSelectSpellSlot>& slot : fields.SpellSlots) {
            slot->Shutdown();
        }
        for (const Ref<UnitListItem>& row : fields.OpponentUnits) {
            row->Shutdown();
        }
        for (const Ref<SpellListItem>& row : fields.OpponentSpells) {
            row->Shutdown();
        }
        fields.ClearAllButton->Clicked.Clear();
        fields.SetSquadButton->Clicked.Clear();
        // This button was registered with the cost controller instead of through Clicked, so it is
        // released the same way.
        _costController->Unregister(fields.BattleButton);
        fields.SavedSquadsButton->Clicked.Clear();
        if (fields.InviteFriendButton) {
            fields.InviteFriendButton->Clicked.Clear();
        }
    }
    // The base goes last, in the reverse of ViewAssetLoaded, so the fields are finished with
    // before it shuts down.
    AStandardView::ViewShuttingDown();
}

}  // namespace Taviolo
