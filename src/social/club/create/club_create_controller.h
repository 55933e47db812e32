/*
 * Declares the popup for founding a club, split into a view that edits and a controller that
 * decides. They share one settings message: the controller creates it, the view writes into it,
 * and the controller reads it when the player confirms. Button taps travel from the view as
 * dispatched actions, while the controller calls the view directly for the icon, the cost and the
 * errors.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/input_label.h"
#include "framework/controls/label.h"
#include "framework/controls/slider_ex.h"
#include "framework/popups/popup_controller.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

class ClubServiceUtility;
class CostController;
class GamedataDomainController;
class InventoryUtility;
class PlayerDomainController;
class ProfanityFilter;
class SystemDialogManager;
struct DClubAvatarChangedAction;
struct DPlayerClubChangedAction;

// Sent by the view for the taps that need the controller. A change of invite policy is not among
// them, as the view writes it into the settings itself.
struct DClubCreateViewAction {
    enum class Type { Create, EditAvatar };

    Type ActionType{};
};

/// The form of a new club: name, description, level requirement, invite policy and crest, with the price of
/// founding it on its button. The view writes every edit into the settings it was bound to.
class ClubCreateView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<CostButton>, CreateButton);
        SERIALIZED(Ref<InputLabel>, NameInput);
        SERIALIZED(Ref<InputLabel>, DescriptionInput);
        SERIALIZED(Ref<SliderEx>, LevelRequirementInput);
        SERIALIZED(Ref<Label>, LevelRequirementLabel);
        SERIALIZED(Ref<Button>, OpenInvitePolicyButton);
        SERIALIZED(Ref<Button>, RequestInvitePolicyButton);
        SERIALIZED(Ref<Button>, InviteOnlyInvitePolicyButton);
        SERIALIZED(Ref<Button>, EditAvatarButton);
        SERIALIZED(Ref<RawImage>, AvatarImage);
        SERIALIZED(Ref<Label>, NameError);
        SERIALIZED(Ref<Label>, DescriptionError);
    };

    // Shares the message instead of copying it; with a copy the controller would not see the
    // edits.
    void BindClubSettings(const Message<Serverproto::ClubSettings>& settings);
    void SetCost(const Gamedata::InventoryItem& costItem, uint64_t amount);
    // Null is allowed and hides the image.
    void SetIcon(const Gamedata::InventoryItem* icon);
    void SetInvitePolicy(Serverproto::ClubInvitePolicy policy);
    void ShowNameError(bool showing);
    void ShowDescriptionError(bool showing);
    // Read from the input at the time of the call, as the view keeps no copy of the name
    // elsewhere.
    std::string Name() const;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void RefreshInvitePolicyButtons();
    void Edited();

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<CostController> _costController{this};
    // Starts as an empty message so that an edit made before BindClubSettings has somewhere to go.
    // Binding replaces it, and such an edit is not carried over.
    Message<Serverproto::ClubSettings> _clubSettings = NewMessage<Serverproto::ClubSettings>();
};

/// Founds a club for a player who is in none, and then shows its hub.
class ClubCreateController final
    : public APopupController,
      public Handles<DClubCreateViewAction, DClubAvatarChangedAction, DPlayerClubChangedAction> {
public:
    // The policy a new form starts with, so its button is the disabled one when the form opens.
    static constexpr Serverproto::ClubInvitePolicy DEFAULT_INVITE_POLICY = Serverproto::OPEN_INVITE_POLICY;

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

    /// The player's own avatar when it is a known item, else the first crest that the player owns.
    const Gamedata::InventoryItem* GetDefaultClubIcon() const;
    // The item and the amount to pay, or nothing when no cost is configured or its item is
    // unknown. The item is a plain pointer into the game data, not owned by the caller.
    std::optional<std::pair<const Gamedata::InventoryItem*, uint64_t>> GetCreateClubCost() const;
    // Checks the minimum length only; the upper limit is kept by the input itself.
    static bool IsNameValid(std::string_view name);
    static bool IsDescriptionValid(std::string_view description);

private:
    void HandleDispatchAction(DClubCreateViewAction action) override;
    void HandleDispatchAction(DClubAvatarChangedAction action) override;
    void HandleDispatchAction(DPlayerClubChangedAction action) override;

    void Create();

    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<LocalizationManager> _lm{this};
    Inject<ProfanityFilter> _profanityFilter{this};
    Inject<SystemDialogManager> _systemDialogManager{this};

    // Null until the view has loaded, so the handlers check it before use.
    Ref<ClubCreateView> _view;
    // The same message the view is bound to. Replacing it after binding would cut the view's edits
    // off from what Create sends, so change its fields instead.
    Message<Serverproto::ClubSettings> _clubSettings;
};

}  // namespace Taviolo
