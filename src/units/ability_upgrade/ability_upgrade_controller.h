#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/rpc/rpc_callbacks.h"
#include "proto/serverproto.h"
#include "sdk/kelvo_sdk_actions.h"
#include "units/model/ability_upgrade_actions.h"
#include "units/model/ability_upgrade_view_model.h"

namespace Serverproto {
class InventoryService;
}

namespace Taviolo {

class AAbilityUpgradeView;
class AbilityDescriptionFormatUtil;
class BattleBuffIconPressedPopupController;
class GamedataDomainController;
class PlayerDomainController;
class UnansweredCallGuard;

/// What the upgrade screens of a unit's ability and of a spell do alike: their view with the popup of a held
/// status effect, the levels of the model, a purchase held under a scrim until its answer, the guard that
/// opens the screen afresh on the record read again after a purchase whose answer never came, and the way to
/// where the selected level's missing ingredient is found.
class AAbilityUpgradeController : public AFeatureController,
                                  public Handles<DAbilityUpgradeViewAction, DAbilityUpgradeViewCycleAction,
                                                 DAbilityUpgradeViewFindAction> {
public:
    void Shutdown() override;
    void TickUpdate() override;

protected:
    /// Sets the guard up: `reopen` enters the screen's own state again, on the context that it makes.
    void InitializeGuard(Action reopen);
    /// Whether the screen opens again after an upgrade whose answer never came: the level chosen was the
    /// one bought, which the server may have taken, so the screen opens on the next level to buy, as after
    /// an answered upgrade.
    bool IsReopeningUnsure() const { return _isReopeningUnsure; }
    /// The jobs that load the popup of a held status effect and the view, kept once it has loaded; the screen
    /// may add its own.
    template <class View>
    Ref<AsyncJobExecutor> LoadingJobs();
    /// Shows the model on the loaded view, and the view with the default top bar.
    void ShowView(int selectedLevelIndex, bool allowUpgrade);

    /// A level's row of the model: its icon, its preview formatted with its numbers, and what buys it. A
    /// preview that does not format is logged as `invalid` says, and left empty.
    template <class LevelDefinition>
    AAbilityUpgradeViewModel::Level LevelOf(
        const LevelDefinition& level, const std::function<std::string(std::string_view)>& invalid) const;
    /// The name and the icon of the origin category, or none.
    template <class Category>
    void SetOrigin(const Category* origin);

    /// Whether a purchase may go out: none while the answer of one is unsure. Once it may, the scrim holds
    /// the taps until its answer.
    bool BeginPurchase();
    /// The purchase's answers: `upgraded` on success; a refusal logged as `refused` says it, and told to the
    /// guard; the scrim lifted after either.
    template <class Response>
    RpcCallbacks<Response> PurchaseCallbacks(Callback<void(const Message<Response>&)> upgraded,
                                             std::function<std::string(int64_t code)> refused);
    /// The analytics of a level bought, and what it cost.
    void SendLevelTelemetry(const std::string& name, const char* event, const char* category,
                            std::optional<int64_t> level, AnalyticsData data,
                            const Serverproto::InventoryDelta& delta);
    /// The index one step in the direction from `index`, round the ends of `count`.
    static int Stepped(int index, int count, DAbilityUpgradeViewCycleAction::Direction direction);

    void HandleDispatchAction(DAbilityUpgradeViewFindAction action) override;

    /// The screen's model, of its own kind.
    virtual Ref<AAbilityUpgradeViewModel> Model() const = 0;

    Inject<Serverproto::InventoryService> _inventoryService{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<BattleBuffIconPressedPopupController> _buffIconPopupController{this};
    Inject<LocalizationManager> _lm{this};
    Inject<AbilityDescriptionFormatUtil> _abilityDescriptionFormatUtil{this};

    /// Of the screen's own kind.
    Ref<AAbilityUpgradeView> _view;
    Ref<UnansweredCallGuard> _guard;
    bool _isReopeningUnsure = false;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;

private:
    void InitializePopup(Action done);
    void PurchaseRefused(const std::string& log, int64_t code);
    void PurchaseAnswered();
    std::string PreviewText(std::string_view key, std::span<const float> values,
                            const std::function<std::string(std::string_view)>& invalid) const;
};

template <class View>
Ref<AsyncJobExecutor> AAbilityUpgradeController::LoadingJobs() {
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action done) { InitializePopup(done); }});
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterView<View>({this,
                                              [this, done](const Ref<View>& view) {
                                                  _view = view;
                                                  view->Initialize(done);
                                              }},
                                             false);
               }});
    return jobs;
}

template <class Response>
RpcCallbacks<Response> AAbilityUpgradeController::PurchaseCallbacks(
    Callback<void(const Message<Response>&)> upgraded, std::function<std::string(int64_t code)> refused) {
    return {.success = std::move(upgraded),
            .failure = {this, [this, refused](int64_t code) { PurchaseRefused(refused(code), code); }},
            .done = {this, [this] { PurchaseAnswered(); }},
            .silence = {this, &AAbilityUpgradeController::IsShutdown}};
}

template <class LevelDefinition>
AAbilityUpgradeViewModel::Level AAbilityUpgradeController::LevelOf(
    const LevelDefinition& level, const std::function<std::string(std::string_view)>& invalid) const {
    AAbilityUpgradeViewModel::Level entry;
    entry.UpgradeIcon = std::string(Str(level.UpgradeIcon()));
    const auto vars = List(level.PreviewUpgradeVars());
    const std::vector<float> values(vars.begin(), vars.end());
    entry.PreviewDescriptionText = PreviewText(Str(level.PreviewUpgradeDescription()), values, invalid);
    if (const auto* recipe = level.Recipe()) {
        for (const auto* ingredient : List(recipe->Ingredients())) {
            entry.Ingredients.push_back({OrEmpty(ingredient).ItemId(), OrEmpty(ingredient).Count()});
        }
    }
    return entry;
}

template <class Category>
void AAbilityUpgradeController::SetOrigin(const Category* origin) {
    AAbilityUpgradeViewModel& model = *Model();
    if (origin != nullptr) {
        model.OriginCategoryName = _lm->Localize(Str(origin->NameKey()));
        model.OriginCategoryIcon = std::string(Str(origin->Icon()));
    } else {
        model.OriginCategoryName.reset();
        model.OriginCategoryIcon.reset();
    }
}

}  // namespace Taviolo
