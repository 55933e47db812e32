/*
 * Runs the form for founding a club, from its default values to the request that creates it. The
 * controller makes one settings message and binds it to the view, which writes the description,
 * level requirement and invite policy into it as they are edited. The name stays in its input
 * until Create reads it. Create then checks both texts and either reports what is wrong or sends
 * the request. The controller does not open the hub at that point: it waits for the action that
 * says the player now has a club.
 */
#include "social/club/create/club_create_controller.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/input/refused_input.h"
#include "engine/core/strings.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "social/chat/model/profanity_filter.h"
#include "social/club/model/club_actions.h"
#include "social/club/model/club_extensions.h"
#include "social/club/services/club_service_utility.h"
#include "social/club/settings/club_avatar_list_popup_controller.h"
#include "social/hub/social_game_state.h"

namespace Taviolo {

REGISTER_VIEW(ClubCreateView);
REGISTER_TYPE(ClubCreateController);

void ClubCreateView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    const auto& fields = Fields();
    // Builds a click callback that does nothing but dispatch the given action type, so the
    // controller decides what follows.
    const auto report = [this](DClubCreateViewAction::Type type) {
        return Action{this, [this, type] { _dispatchSystem->Dispatch(DClubCreateViewAction{type}); }};
    };
    // The create button goes through the cost controller instead of its own click event, and so
    // has to be unregistered there at shutdown rather than cleared like the others.
    _costController->Register(fields.CreateButton, report(DClubCreateViewAction::Type::Create));
    fields.EditAvatarButton->Clicked.Add(report(DClubCreateViewAction::Type::EditAvatar));
    fields.OpenInvitePolicyButton->Clicked.Add(
        {this, [this] { SetInvitePolicy(Serverproto::OPEN_INVITE_POLICY); }});
    fields.RequestInvitePolicyButton->Clicked.Add(
        {this, [this] { SetInvitePolicy(Serverproto::REQUEST_INVITE_POLICY); }});
    fields.InviteOnlyInvitePolicyButton->Clicked.Add(
        {this, [this] { SetInvitePolicy(Serverproto::INVITE_ONLY_INVITE_POLICY); }});

    InputLabel& name = *fields.NameInput;
    name.SetCharacterLimit(ClubExtensions::MAX_CLUB_NAME_LENGTH);
    // Checks one added character at a time against the input's own font. The minimum length can't
    // be judged here, as each name starts out too short; Create does that.
    name.ValidateInput = {this, [this](const std::string&, int, char32_t added) {
                              return ClubExtensions::ClubNameInputValidator(Fields().NameInput->GetFont(),
                                                                            added);
                          }};
    RefusedInput::Tell(name, this, _dispatchSystem, _lm, &ClubExtensions::ClubNameRefusalKey);
    // The name is not part of what the view writes into the settings. An edit just takes back the
    // old error and enables the create button.
    name.ValueChanged.Add({this, [this](const std::string&) {
                               ShowNameError(false);
                               Edited();
                           }});
    InputLabel& description = *fields.DescriptionInput;
    description.SetCharacterLimit(ClubExtensions::MAX_CLUB_DESCRIPTION_LENGTH);
    description.ValidateInput = {this, [this](const std::string&, int, char32_t added) {
                                     return ClubExtensions::ClubDescriptionInputValidator(
                                         Fields().DescriptionInput->GetFont(), added);
                                 }};
    RefusedInput::Tell(description, this, _dispatchSystem, _lm);
    // Writes the text into the bound settings at once, so Create finds the current description
    // there without asking the view.
    description.ValueChanged.Add({this, [this](const std::string& text) {
                                      _clubSettings->set_description(text);
                                      ShowDescriptionError(false);
                                      Edited();
                                  }});
    fields.LevelRequirementInput->Initialize(WidgetDependencies());
    fields.LevelRequirementInput->SetValueChangedCallback(
        {this, [this](float value) {
             // Negative values become 0 before the cast, because converting a negative float to an
             // unsigned integer is undefined. The fraction is dropped: 12.7 is stored as 12.
             _clubSettings->set_level_requirement(static_cast<uint64_t>(std::max(0.0f, value)));
         }});
    ShowNameError(false);
    ShowDescriptionError(false);
}

// Undoes the registrations of ViewAssetLoaded while the fields are still there, and leaves the
// base class for last.
void ClubCreateView::ViewShuttingDown() {
    const auto& fields = Fields();
    _costController->Unregister(fields.CreateButton);
    fields.EditAvatarButton->Clicked.Clear();
    fields.OpenInvitePolicyButton->Clicked.Clear();
    fields.RequestInvitePolicyButton->Clicked.Clear();
    fields.InviteOnlyInvitePolicyButton->Clicked.Clear();
    fields.NameInput->ValueChanged.Clear();
    fields.DescriptionInput->ValueChanged.Clear();
    fields.LevelRequirementInput->Shutdown();
    APopupView::ViewShuttingDown();
}

// Keeps the message itself, so later edits land in the settings the caller holds. The settings
// must not be null, as they are read at once.
void ClubCreateView::BindClubSettings(const Message<Serverproto::ClubSettings>& settings) {
    _clubSettings = settings;
    const auto& fields = Fields();
    // Set without a notification, since the change callback would count this as an edit by the
    // player and enable the create button.
    fields.DescriptionInput->SetTextWithoutNotify(settings->description());
    const Gamedata::Constants& constants = _gamedataDc->Constants();
    const auto levels = OrEmpty(constants.PlayerLevelTable()).Levels();
    const auto minLevel = static_cast<float>(constants.ClubMinPlayerLevel());
    // The highest level is the last index of the level table: 61 entries give 60. A missing or
    // empty table gives 0.
    const float maxLevel =
        levels != nullptr && levels->size() > 0 ? static_cast<float>(levels->size() - 1) : 0.0f;
    fields.LevelRequirementInput->SetMinValue(minLevel);
    // The maximum is never below the minimum. With a minimum of 5 and an empty level table both
    // ends are 5, where otherwise the range would run from 5 to 0. The range is also set before
    // the value, so the value meets the new limits.
    fields.LevelRequirementInput->SetMaxValue(std::max(minLevel, maxLevel));
    fields.LevelRequirementInput->SetValue(static_cast<float>(settings->level_requirement()));
    RefreshInvitePolicyButtons();
    // Creation stays disabled until the player edits the name or the description; changing the
    // level, policy or avatar does not enable it.
    fields.CreateButton->SetInteractable(false);
}

// The button receives both the amount and the item's id, so it knows what is being paid and not
// only how much.
void ClubCreateView::SetCost(const Gamedata::InventoryItem& costItem, uint64_t amount) {
    AssetUtil::LoadTextureAssetIntoRawImage(Str(costItem.Icon()), _assetRegistry,
                                            Fields().CreateButton->CostImage());
    Fields().CreateButton->SetCost(amount, costItem.Id());
}

void ClubCreateView::SetIcon(const Gamedata::InventoryItem* icon) {
    const Ref<RawImage>& image = Fields().AvatarImage;
    // Without an icon the image is hidden instead of showing the previous one.
    image->GetSceneObject()->SetActive(icon != nullptr);
    if (icon != nullptr) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(icon->Icon()), _assetRegistry, image);
    }
}

void ClubCreateView::SetInvitePolicy(Serverproto::ClubInvitePolicy policy) {
    _clubSettings->set_invite_policy(policy);
    RefreshInvitePolicyButtons();
}

// The three buttons act as one choice: the current policy's button is disabled and the other two
// can be tapped. With the open policy set, the request and invite-only buttons are enabled. A
// policy that is none of the three leaves all enabled.
void ClubCreateView::RefreshInvitePolicyButtons() {
    const Serverproto::ClubInvitePolicy policy = _clubSettings->invite_policy();
    Fields().OpenInvitePolicyButton->SetInteractable(policy != Serverproto::OPEN_INVITE_POLICY);
    Fields().RequestInvitePolicyButton->SetInteractable(policy != Serverproto::REQUEST_INVITE_POLICY);
    Fields().InviteOnlyInvitePolicyButton->SetInteractable(policy != Serverproto::INVITE_ONLY_INVITE_POLICY);
}

void ClubCreateView::ShowNameError(bool showing) {
    Fields().NameError->GetSceneObject()->SetActive(showing);
}

void ClubCreateView::ShowDescriptionError(bool showing) {
    Fields().DescriptionError->GetSceneObject()->SetActive(showing);
}

std::string ClubCreateView::Name() const {
    return Fields().NameInput->Text();
}

// Called by the name and description inputs on each change. It does not check the texts, so an
// enabled button does not mean that they are valid.
void ClubCreateView::Edited() {
    Fields().CreateButton->SetInteractable(true);
}

void ClubCreateController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const Gamedata::InventoryItem* icon = GetDefaultClubIcon();
    // The settings are complete before the view is loaded, because the load callback binds them to
    // it.
    _clubSettings = NewMessage<Serverproto::ClubSettings>();
    _clubSettings->set_invite_policy(DEFAULT_INVITE_POLICY);
    // An avatar id of 0 stands for having found no icon; the view then hides the image.
    _clubSettings->set_avatar_id(icon != nullptr ? icon->Id() : 0);
    const auto loaded = [this, completed, icon](const Ref<ClubCreateView>& view) {
        _view = view;
        _view->BindClubSettings(_clubSettings);
        // Without a usable cost the button is left without a price, and the form still opens.
        if (const auto cost = GetCreateClubCost()) {
            _view->SetCost(*cost->first, cost->second);
        }
        _view->SetIcon(icon);
        completed();
    };
    LoadView<ClubCreateView>({this, loaded});
}

const Gamedata::InventoryItem* ClubCreateController::GetDefaultClubIcon() const {
    if (const Gamedata::InventoryItem* own = _gamedataDc->GetInventoryItem(_playerDc->Record().avatar_id())) {
        return own;
    }
    // Reached when the player's own avatar id matches no known item. The result is null if the
    // player owns no club avatar either, so callers must check it.
    const InventoryUtility::Items owned = _inventoryUtility->GetOwnedItemsForClubProfileAvatar();
    return owned.empty() ? nullptr : owned.front();
}

// Only the first entry of the cost list is used; further entries are ignored. A missing list, an
// empty one or an unknown item all give no cost.
std::optional<std::pair<const Gamedata::InventoryItem*, uint64_t>> ClubCreateController::GetCreateClubCost()
    const {
    const auto costs = _gamedataDc->Constants().CreateClubCost();
    if (costs == nullptr || costs->size() == 0) {
        return std::nullopt;
    }
    const Gamedata::ItemCount* cost = costs->Get(0);
    const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(cost->ItemId());
    if (item == nullptr) {
        return std::nullopt;
    }
    return std::pair(item, cost->Count());
}

bool ClubCreateController::IsNameValid(std::string_view name) {
    // Counts UTF-16 units, not bytes or visible characters. An accented letter that takes two
    // bytes in UTF-8 counts as one, and an emoji beyond the basic plane counts as two, so three
    // plain letters and one such emoji make 5.
    return Strings::Utf16Length(name) >= ClubExtensions::MIN_CLUB_NAME_LENGTH;
}

bool ClubCreateController::IsDescriptionValid(std::string_view description) {
    return !description.empty();
}

void ClubCreateController::HandleDispatchAction(DClubCreateViewAction action) {
    switch (action.ActionType) {
        case DClubCreateViewAction::Type::Create:
            Create();
            return;
        case DClubCreateViewAction::Type::EditAvatar:
            // The popup starts from the avatar chosen so far. A new choice is taken up by the
            // handler of DClubAvatarChangedAction, not here.
            _dispatchSystem->Dispatch(DPopupRequestAction{
                TypeOf<ClubAvatarListPopupController>(),
                New<ClubAvatarListPopupController::Context>(_clubSettings ? _clubSettings->avatar_id() : 0)});
            return;
    }
}

void ClubCreateController::Create() {
    // The view is set once its assets have loaded; before that there is no name to read.
    if (!_view) {
        return;
    }
    const std::string name = _view->Name();
    // Profanity is checked before length and reported in a dialog, one text at a time: if both
    // texts contain it, the player hears about the name first. The error labels of the form are
    // left as they were.
    if (_profanityFilter->ContainsProfanity(name)) {
        _systemDialogManager->Alert(_lm->Localize("PROFANITY_FILTER_CLUB_NAME_REJECTION"));
        return;
    }
    if (_profanityFilter->ContainsProfanity(_clubSettings->description())) {
        _systemDialogManager->Alert(_lm->Localize("PROFANITY_FILTER_CLUB_DESCRIPTION_REJECTION"));
        return;
    }
    // Both results are worked out before either is used, so that two mistakes show up together
    // rather than one after the other.
    const bool nameValid = IsNameValid(name);
    const bool descriptionValid = IsDescriptionValid(_clubSettings->description());
    if (nameValid && descriptionValid) {
        // The name goes separately because the settings do not carry it. IsShutdown is passed as a
        // callback, so the popup's state can be asked at a later time than this call.
        _clubServiceUtility->CreateClub(name, *_clubSettings, {this, &ClubCreateController::IsShutdown},
                                        nullptr);
        return;
    }
    // Each label is set both ways: a valid name with an empty description hides the name error and
    // shows the description error.
    _view->ShowNameError(!nameValid);
    _view->ShowDescriptionError(!descriptionValid);
}

// Updates the settings even while the view is still loading. An id that matches no item is stored
// all the same, and the view then shows no image.
void ClubCreateController::HandleDispatchAction(DClubAvatarChangedAction action) {
    if (!_clubSettings) {
        return;
    }
    _clubSettings->set_avatar_id(action.AvatarId);
    if (_view) {
        _view->SetIcon(_gamedataDc->GetInventoryItem(action.AvatarId));
    }
}

void ClubCreateController::HandleDispatchAction(DPlayerClubChangedAction action) {
    // The player's club can also change to none, and then there is no hub to show.
    if (!action.Club) {
        return;
    }
    _dispatchSystem->Dispatch(DLoadSocialFeatureAction{
        SocialGameState::Feature::ClubHub,
        New<SocialGameState::ClubHubContext>(action.Club, ClubHubRosterSortMode::Default)});
}

}  // namespace Taviolo
