/*
 * Loads a preview model for each reward choice, builds one slot per loaded option and turns a
 * slot's tap into a claim. The controller gathers the options and the view first, then fills,
 * shows and animates them in that order. A tap travels as a choose action back to the controller,
 * which records the index and dispatches the claim. The claimed answer opens the pack opening,
 * while a record in which the activity is no longer ready closes the popup. Option::Index ties
 * these steps together, since it keeps the choice's place in the activity.
 */
#include "home/activities/player_activity_choose_reward_controller.h"

#include <algorithm>
#include <cmath>

#include "app/services/telemetry_translator.h"
#include "framework/assets/asset_registry.h"
#include "framework/jobs/job_executor.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/activities/player_activity_choose_reward_view.h"
#include "net/proto_util.h"
#include "player/model/player_domain_controller.h"
#include "store/pack_opening/pack_opening_game_state.h"

namespace Taviolo {

REGISTER_TYPE(PlayerActivityChooseRewardController);
REGISTER_VIEW(PlayerActivityChooseRewardView);
REGISTER_TYPE(PlayerActivityChooseRewardOption);
REGISTER_TYPE(PlayerActivityChooseRewardOptionContainer);

namespace {
// The sway follows sin(elapsed * 0.5), so one full cycle takes 2π / 0.5, about 12.6 seconds.
constexpr float BOB_SPEED = 0.5f;
constexpr float BOB_HEIGHT = 0.1f;
constexpr float MAX_SWAY_DEGREES = 5.0f;
}  // namespace

// --- The controller

void PlayerActivityChooseRewardController::Initialize(const Ref<ITransitionContext>& context,
                                                      Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    if (!_context || !_context->PlayerActivity) {
        // Every choice is read from the activity, so without one there is nothing to offer.
        LogError("PlayerActivityChooseRewardController needs an activity");
        Close();
        completed();
        return;
    }
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, &PlayerActivityChooseRewardController::LoadOptions});
    jobs->Add({Weak{this}, [this](Action loaded) {
                   LoadView<PlayerActivityChooseRewardView>(
                       {this,
                        [this, loaded](const Ref<PlayerActivityChooseRewardView>& view) {
                            _view = view;
                            loaded();
                        }},
                       false);
               }});
    // The last step needs both the options and the view, so it waits for both jobs.
    jobs->Execute({this, [this, completed] {
                       if (_view) {
                           // Slots are filled before the popup shows. The effects come last
                           // because MoveModel takes its base angle from the rotation that
                           // SetOptions gives the model.
                           _view->SetOptions(_options, *_context->PlayerActivity);
                           _view->Show(true);
                           _view->StartEffects(_options);
                       }
                       completed();
                   }});
}

void PlayerActivityChooseRewardController::LoadOptions(Action finished) {
    _options.clear();
    const auto jobs = New<AsyncJobExecutor>();
    const auto& choices = _context->PlayerActivity->reward_choices();
    for (int index = 0; index < choices.size(); ++index) {
        // Copied by value, since the load's callback can run after this loop has ended.
        const std::string asset = choices[index].preview_asset();
        jobs->Add({Weak{this}, [this, asset, index](Action loaded) {
                       _assetRegistry->GetAsset(
                           asset, false,
                           {this, [this, asset, index, loaded](const Ref<AssetHandle>& handle) {
                                const Ref<SceneObject> preview =
                                    handle ? handle->GetAsset<SceneObject>() : nullptr;
                                // A preview that fails is logged and left out, and the others are
                                // still offered. Both branches reach loaded(), without which the
                                // executor would keep waiting for this job.
                                if (!preview) {
                                    LogError("failed to load asset {0}", asset);
                                } else {
                                    // The index is stored because the position in _options can
                                    // differ from it: if choice 0 of three fails to load, the list
                                    // holds the indexes 1 and 2.
                                    _options.push_back(New<Option>(
                                        preview->GetComponent<PlayerActivityChooseRewardOption>(), index));
                                    // Loads can finish in any order, so the list is put in order
                                    // after each one: arrivals 2, 0, 1 end as 0, 1, 2.
                                    std::stable_sort(_options.begin(), _options.end(),
                                                     [](const auto& left, const auto& right) {
                                                         return left->Index < right->Index;
                                                     });
                                }
                                loaded();
                            }});
                   }});
    }
    jobs->Execute(finished);
}

void PlayerActivityChooseRewardController::Shutdown() {
    APopupController::Shutdown();
    // Unloaded after the base has shut the popup down, as the slots show models that came from
    // these assets.
    _assetRegistry->Unload();
}

void PlayerActivityChooseRewardController::HandleDispatchAction(DPlayerActivityChooseRewardAction action) {
    if (!action.Option || action.ActionType != DPlayerActivityChooseRewardAction::Type::Claim) {
        return;
    }
    // Recorded before the dispatch, because the claimed handler ignores an answer while no index
    // is set.
    _context->SelectedIndex = action.Option->Index;
    // The claim counts choices from one: index 0 goes out as 1 and index 2 as 3.
    _dispatchSystem->Dispatch(DPlayerActivityClaimAction{_context->PlayerActivity->definition_id(),
                                                         static_cast<uint64_t>(action.Option->Index + 1)});
}

void PlayerActivityChooseRewardController::HandleDispatchAction(DPlayerActivityClaimedAction action) {
    // Claims of other activities are announced by the same action, as are claims that no slot of
    // this popup started. Neither may open the packs from here.
    if (action.ActivityId != _context->PlayerActivity->definition_id() || !_context->SelectedIndex) {
        return;
    }
    const auto context = New<PackOpeningGameState::Context>(
        action.InventoryDelta, _telemetryTranslator->TelemetryActivityType(_context->PlayerActivity->type()));
    EnterState<PackOpeningGameState>(context);
}

void PlayerActivityChooseRewardController::HandleDispatchAction(DPlayerChangeProcessedAction) {
    if (!_context || !_context->PlayerActivity) {
        return;
    }
    const uint64_t activityId = _context->PlayerActivity->definition_id();
    const auto& activities = _playerDc->Record().activities();
    // Ready means that the record lists the activity with its value at or above the requirement.
    // At 5 of 5 the popup stays; it closes if the value has dropped or the activity is gone from
    // the record.
    const bool isReady =
        std::any_of(activities.begin(), activities.end(), [activityId](const auto& activity) {
            return activity.definition_id() == activityId &&
                   activity.current_value() >= activity.required_value();
        });
    if (!isReady) {
        Close();
    }
}

// --- The view

void PlayerActivityChooseRewardView::ViewAssetLoaded() {
    // The template serves as a source for clones, so it stays hidden itself. SetOptions activates
    // each clone once it is filled.
    if (HasFields()) {
        EngineUtil::SetActive(Fields().OptionContainerTemplate, false);
    }
    APopupView::ViewAssetLoaded();
}

void PlayerActivityChooseRewardView::ViewShown() {
    APopupView::ViewShown();
    // AchievementsController stops its own check for unlocked cards when it receives this.
    _dispatchSystem->Dispatch(DPlayerActivityChooseRewardViewShown{});
}

void PlayerActivityChooseRewardView::ViewShuttingDown() {
    // SetOptions creates these textures by hand, so they are released by hand. Clearing the list
    // keeps a repeated shutdown from releasing them twice.
    for (const Ref<RenderTexture>& texture : _renderTextures) {
        texture->Release();
    }
    _renderTextures.clear();
    APopupView::ViewShuttingDown();
}

void PlayerActivityChooseRewardView::SetOptions(const Options& options,
                                                const Serverproto::PlayerActivity& activity) {
    SerializedFields& fields = Fields();
    const Ref<Transform> parent = fields.OptionsLayoutGroup->GetTransform();
    for (const Ref<PlayerActivityChooseRewardController::Option>& option : options) {
        const Ref<SceneObject> slotObject = fields.OptionContainerTemplate->GetSceneObject()->Clone(parent);
        const auto slot = slotObject->GetComponent<PlayerActivityChooseRewardOptionContainer>();
        // A model alone does not say how much it stands for.
        if (slot->RewardsLabel()) {
            // Looked up by the option's stored index, not by the slot's position, which shifts
            // when a preview is missing.
            slot->RewardsLabel()->SetText(DescribeRewards(At(activity.reward_choices(), option->Index)));
        }
        slot->ClaimButton()->Clicked.Add({this, [this, option] {
                                              _dispatchSystem->Dispatch(DPlayerActivityChooseRewardAction{
                                                  option, DPlayerActivityChooseRewardAction::Type::Claim});
                                          }});
        // Without an instance the slot still gets its label and a working claim button, just no
        // model.
        if (option->Instance) {
            // Each slot has its own texture, which its camera draws into and its image displays.
            // Sharing one would show the same picture in several slots.
            const auto texture = New<RenderTexture>(TEXTURE_SIZE, TEXTURE_SIZE, TEXTURE_SAMPLES);
            texture->Create();
            _renderTextures.push_back(texture);
            slot->RewardImage()->SetTexture(texture);
            slot->RewardCamera()->SetTargetTexture(texture);
            const Ref<Transform> model = option->Instance->GetTransform();
            // This resets the transform, so the yaw has to be set after it or it would be lost.
            EngineUtil::SetParentAndResetTransform(model, slot->OptionParent());
            model->SetLocalRotation(Quaternion::Euler(0.0f, MODEL_YAW, 0.0f));
            option->Instance->Initialize(WidgetDependencies());
        }
        slotObject->SetActive(true);
    }
}

std::string PlayerActivityChooseRewardView::DescribeRewards(
    const Serverproto::PlayerActivityRewardChoice& choice) const {
    std::string text;
    for (const Message<Serverproto::InventoryItem>& gain : ProtoUtil::Gains(choice.rewards())) {
        const Serverproto::InventoryItem& reward = *gain;
        const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(reward.id());
        const std::string amount = TextUtil::FormatNumber(reward.count());
        // The break goes in front of every line but the first, so two rewards give one break and
        // none trails.
        if (!text.empty()) {
            text += '\n';
        }
        // An item that the game data does not know is still listed, by its amount alone.
        text +=
            item ? _lm->Localize("ACTIVITY_CHOOSE_REWARD_ITEM", amount, _lm->Localize(Str(item->NameKey())))
                 : amount;
    }
    return text;
}

void PlayerActivityChooseRewardView::StartEffects(const Options& options) {
    for (const Ref<PlayerActivityChooseRewardController::Option>& option : options) {
        if (option->Instance) {
            _component->StartRoutine(MoveModel(option->Instance->GetTransform()));
        }
    }
}

// The transform is taken by value so that the coroutine owns its copy; a reference could dangle
// once the routine is suspended.
Routine PlayerActivityChooseRewardView::MoveModel(Ref<Transform> model) {
    float elapsed = 0.0f;
    // Read once, before the first sway. Reading it in the loop would add each frame's sway to the
    // last.
    const float baseAngle = model->LocalEulerAngles().y;
    while (model) {
        // After about 3.14 seconds the sine reaches 1, which lifts the model by 0.1 and turns it 5
        // degrees past its base angle.
        const float swing = std::sin(elapsed * BOB_SPEED);
        model->SetLocalPosition(Vector3(0.0f, swing * BOB_HEIGHT, 0.0f));
        model->SetLocalRotation(
            Quaternion::AngleAxis(baseAngle + swing * MAX_SWAY_DEGREES, Vector3(0.0f, 1.0f, 0.0f)));
        elapsed += Chronos::DeltaTimeS();
        co_await Wait::EndOfFrame{};
    }
}

// --- An option

void PlayerActivityChooseRewardOption::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    // An entry without a label or a key is logged and skipped, and the rest are still localized.
    for (const ViewSerializedFields::AutoLocalizedLabel& entry : _autoLocalizedFields) {
        if (entry.Label && !entry.LocKey.empty()) {
            entry.Label->SetText(dependencies->LocManager()->Localize(entry.LocKey));
        } else {
            LogWarning(
                "Invalid AutoLocalizedLabel for PlayerActivityChooseRewardOption, label={0} , locKey={1}",
                entry.Label ? entry.Label->Name() : "null", entry.LocKey.empty() ? "null" : entry.LocKey);
        }
    }
}

}  // namespace Taviolo
