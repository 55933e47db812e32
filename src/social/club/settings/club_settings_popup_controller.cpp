/*
 * Edits a copy of a club's settings and sends it when the player submits. The controller makes the
 * copy and shares that one message with the view, whose inputs write straight into it. Buttons
 * that need the controller reach it as view actions, and a new crest comes back from a second
 * popup as an action. Submitting compares the copy with the club, checks the description and hands
 * both to the service utility. The popup then stays until an action reports changed settings for
 * the same club.
 */
#include "social/club/settings/club_settings_popup_controller.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/input/refused_input.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "social/chat/model/profanity_filter.h"
#include "social/club/model/club_actions.h"
#include "social/club/model/club_extensions.h"
#include "social/club/services/club_service_utility.h"
#include "social/club/settings/club_avatar_list_popup_controller.h"

namespace Taviolo {

REGISTER_VIEW(ClubSettingsPopupView);
REGISTER_TYPE(ClubSettingsPopupController);

namespace {

/// The slider runs from the lowest level that a club may ask for to the highest level there is.
void SetLevelRange(SliderEx& slider, const Gamedata::Constants& constants) {
    const auto levels = OrEmpty(constants.PlayerLevelTable()).Levels();
    // Levels count from zero, so the highest is one less than the number of entries: 61 entries
    // give 60. A missing or empty list gives 0.
    const float maxLevel =
        levels != nullptr && levels->size() > 0 ? static_cast<float>(levels->size() - 1) : 0.0f;
    const auto minLevel = static_cast<float>(constants.ClubMinPlayerLevel());
    slider.SetMinValue(minLevel);
    // Keeps the range from turning over when the table ends below the minimum: a minimum of 10
    // with no levels gives 10 to 10.
    slider.SetMaxValue(std::max(minLevel, maxLevel));
}

// Decides whether a submit sends anything. A setting that becomes editable has to be compared here
// too, or a change to it alone would close the popup unsent.
bool SameSettings(const Serverproto::ClubSettings& left, const Serverproto::ClubSettings& right) {
    return left.avatar_id() == right.avatar_id() && left.description() == right.description() &&
           left.level_requirement() == right.level_requirement() &&
           left.invite_policy() == right.invite_policy();
}

}  // namespace

void ClubSettingsPopupView::ViewAssetLoaded() {
    using enum DClubSettingsPopupViewAction::Type;
    APopupView::ViewAssetLoaded();
    const auto& fields = Fields();
    fields.OKButton->Clicked.Add({this, [this] { Report(Submit); }});
    fields.CancelButton->Clicked.Add({this, [this] { Report(Cancel); }});
    fields.EditAvatarButton->Clicked.Add({this, [this] { Report(EditAvatar); }});
    // The policy buttons bypass the controller and write their choice into the shared settings at
    // once.
    fields.OpenInvitePolicyButton->Clicked.Add(
        {this, [this] { SetInvitePolicy(Serverproto::OPEN_INVITE_POLICY); }});
    fields.RequestInvitePolicyButton->Clicked.Add(
        {this, [this] { SetInvitePolicy(Serverproto::REQUEST_INVITE_POLICY); }});
    fields.InviteOnlyInvitePolicyButton->Clicked.Add(
        {this, [this] { SetInvitePolicy(Serverproto::INVITE_ONLY_INVITE_POLICY); }});
    InputLabel& description = *fields.DescriptionInput;
    description.SetCharacterLimit(ClubExtensions::MAX_CLUB_DESCRIPTION_LENGTH);
    description.ValidateInput = {this, [this](const std::string&, int, char32_t added) {
                                     return ClubExtensions::ClubDescriptionInputValidator(
                                         Fields().DescriptionInput->GetFont(), added);
                                 }};
    RefusedInput::Tell(description, this, _dispatchSystem, _lm);
    description.ValueChanged.Add({this, &ClubSettingsPopupView::DescriptionChanged});
    fields.LevelRequirementInput->Initialize(WidgetDependencies());
    fields.LevelRequirementInput->SetValueChangedCallback(
        {this, &ClubSettingsPopupView::LevelRequirementChanged});
}

void ClubSettingsPopupView::ViewShuttingDown() {
    const auto& fields = Fields();
    fields.OKButton->Clicked.Clear();
    fields.CancelButton->Clicked.Clear();
    fields.EditAvatarButton->Clicked.Clear();
    fields.OpenInvitePolicyButton->Clicked.Clear();
    fields.RequestInvitePolicyButton->Clicked.Clear();
    fields.InviteOnlyInvitePolicyButton->Clicked.Clear();
    fields.DescriptionInput->ValueChanged.Clear();
    fields.LevelRequirementInput->Shutdown();
    APopupView::ViewShuttingDown();
}

void ClubSettingsPopupView::BindClubSettings(const Message<Serverproto::ClubSettings>& settings) {
    // Comes first because the handlers that the lines below can set off write into this message.
    _clubSettings = settings;
    const auto& fields = Fields();
    fields.DescriptionInput->SetText(settings->description());
    SetLevelRange(*fields.LevelRequirementInput, _gamedataDc->Constants());
    fields.LevelRequirementInput->SetValue(static_cast<float>(settings->level_requirement()));
    SetInvitePolicy(settings->invite_policy());
    // Has to stay last: SetInvitePolicy has just enabled the button, and the popup would otherwise
    // open ready to submit with nothing edited.
    SetOKButtonInteractable(false);
}

void ClubSettingsPopupView::SetIcon(const Gamedata::InventoryItem* icon) {
    AssetUtil::LoadTextureAssetIntoRawImage(icon != nullptr ? Str(icon->Icon()) : std::string_view(),
                                            _assetRegistry, Fields().AvatarImage);
}

void ClubSettingsPopupView::SetOKButtonInteractable(bool interactable) {
    Fields().OKButton->SetInteractable(interactable);
}

void ClubSettingsPopupView::ShowDescriptionError(bool showing) {
    Fields().DescriptionError->GetSceneObject()->SetActive(showing);
}

// Enables OK without comparing against the club, as the other edits do. Going back to the old
// value leaves it enabled, and Submit then finds no difference and just closes.
void ClubSettingsPopupView::SetInvitePolicy(Serverproto::ClubInvitePolicy policy) {
    _clubSettings->set_invite_policy(policy);
    RefreshInvitePolicyButtonsInteractable();
    SetOKButtonInteractable(true);
}

void ClubSettingsPopupView::RefreshInvitePolicyButtonsInteractable() {
    // The chosen policy's button is the one that can't be pressed, which also marks the choice:
    // with the open policy set, only the other two respond.
    const Serverproto::ClubInvitePolicy policy = _clubSettings->invite_policy();
    Fields().OpenInvitePolicyButton->SetInteractable(policy != Serverproto::OPEN_INVITE_POLICY);
    Fields().RequestInvitePolicyButton->SetInteractable(policy != Serverproto::REQUEST_INVITE_POLICY);
    Fields().InviteOnlyInvitePolicyButton->SetInteractable(policy != Serverproto::INVITE_ONLY_INVITE_POLICY);
}

void ClubSettingsPopupView::DescriptionChanged(const std::string& text) {
    _clubSettings->set_description(text);
    // Any edit hides the error, even one that leaves the text empty, since Submit checks again.
    ShowDescriptionError(false);
    SetOKButtonInteractable(true);
}

void ClubSettingsPopupView::LevelRequirementChanged(float value) {
    // Negative values are raised to 0 first, because converting a negative float to an unsigned
    // integer is undefined. The cast drops fractions, so 12.9 is stored as 12.
    _clubSettings->set_level_requirement(static_cast<uint64_t>(std::max(0.0f, value)));
    SetOKButtonInteractable(true);
}

void ClubSettingsPopupView::Report(DClubSettingsPopupViewAction::Type type) {
    _dispatchSystem->Dispatch(DClubSettingsPopupViewAction{type});
}

void ClubSettingsPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const auto settings = Cast<Context>(context);
    _club = settings ? settings->Club : nullptr;
    if (!_club) {
        LogError("The club settings popup has no club");
        Close();
        // Runs on this path too, so that whoever opened the popup isn't left waiting for it.
        completed();
        return;
    }
    _newSettings = NewMessage<Serverproto::ClubSettings>();
    // A copy of its own leaves the club's settings untouched, both for the comparison in Submit
    // and when the player cancels.
    _newSettings->CopyFrom(_club->settings());
    const auto loaded = [this, completed](const Ref<ClubSettingsPopupView>& view) {
        _view = view;
        _view->BindClubSettings(_newSettings);
        _view->SetIcon(_gamedataDc->GetInventoryItem(_newSettings->avatar_id()));
        completed();
    };
    LoadView<ClubSettingsPopupView>({this, loaded});
}

bool ClubSettingsPopupController::HaveSettingsChanged() const {
    return _club && _newSettings && !SameSettings(_club->settings(), *_newSettings);
}

bool ClubSettingsPopupController::IsDescriptionValid() const {
    return _newSettings && !_newSettings->description().empty();
}

void ClubSettingsPopupController::HandleDispatchAction(DClubSettingsPopupViewAction action) {
    switch (action.ActionType) {
        case DClubSettingsPopupViewAction::Type::EditAvatar:
            // Passes the crest as edited so far, not the club's saved one. If the club has 3 and
            // the player has already picked 5, picking 3 again counts as a change and picking 5
            // does not.
            _dispatchSystem->Dispatch(DPopupRequestAction{
                TypeOf<ClubAvatarListPopupController>(),
                New<ClubAvatarListPopupController::Context>(_newSettings ? _newSettings->avatar_id() : 0)});
            return;
        case DClubSettingsPopupViewAction::Type::Cancel:
            Close();
            return;
        case DClubSettingsPopupViewAction::Type::Submit:
            Submit();
            return;
    }
}

void ClubSettingsPopupController::Submit() {
    // Comes before the checks, so unchanged settings close the popup whatever their description.
    // Getting past it also proves that the club and the copy exist, which the lines below rely on.
    if (!HaveSettingsChanged()) {
        Close();
        return;
    }
    if (_profanityFilter->ContainsProfanity(_newSettings->description())) {
        _systemDialogManager->Alert(_lm->Localize("PROFANITY_FILTER_CLUB_DESCRIPTION_REJECTION"));
        return;
    }
    if (!IsDescriptionValid()) {
        if (_view) {
            _view->ShowDescriptionError(true);
        }
        return;
    }
    // No follow-up is passed, so the popup stays open with the edits in place if the request
    // fails. Once the popup has shut down, the failure alert is kept from showing.
    _clubServiceUtility->UpdateClubSettings(_club, *_newSettings,
                                            {this, &ClubSettingsPopupController::IsShutdown}, nullptr);
}

void ClubSettingsPopupController::HandleDispatchAction(DClubAvatarChangedAction action) {
    // There is no copy to edit when the popup was opened without a club.
    if (!_newSettings) {
        return;
    }
    _newSettings->set_avatar_id(action.AvatarId);
    if (_view) {
        _view->SetIcon(_gamedataDc->GetInventoryItem(action.AvatarId));
        _view->SetOKButtonInteractable(true);
    }
}

void ClubSettingsPopupController::HandleDispatchAction(DClubSettingsChangedAction action) {
    // Matches on the id, so changes to other clubs leave the popup open.
    if (_club && action.Club && action.Club->id() == _club->id()) {
        Close();
    }
}

}  // namespace Taviolo
