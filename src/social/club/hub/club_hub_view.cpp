/*
 * Connects the page's buttons to dispatched actions and turns the values it is given into labels,
 * visible buttons and roster rows. A click only dispatches an action, and the setters only draw
 * what they are passed. The roster and its sort mode are kept as members because the scroll list
 * fetches its rows through BindItem, which has no other source for them. ViewAssetLoaded sets up
 * the list, the click handlers and the badges, and ViewShuttingDown takes the same things down.
 */
#include "social/club/hub/club_hub_view.h"

#include "app/services/feature_lock_controller.h"
#include "engine/text/literal_text.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/badges/badging_controller.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "social/club/hub/club_hub_actions.h"
#include "social/club/hub/club_hub_roster_list_item.h"
#include "social/club/model/club_extensions.h"

namespace Taviolo {

REGISTER_VIEW(ClubHubView);

namespace {

// The keys are string literals, so the returned view stays valid after the call. A phase without a
// header gives an empty view, which ShowClubWarButton tests for.
std::string_view PhaseHeaderKey(Gamedata::ClubWarPhaseType phase) {
    using enum Gamedata::ClubWarPhaseType;
    switch (phase) {
        case Registration:
            return "CLUB_WAR_PHASE_HEADER_REGISTRATION";
        case Matchmaking:
            return "CLUB_WAR_PHASE_HEADER_MATCHMAKING";
        case Battle:
            return "CLUB_WAR_PHASE_HEADER_BATTLE";
        case Downtime:
            return "CLUB_WAR_PHASE_HEADER_DOWNTIME";
        case Tally:
            return "CLUB_WAR_PHASE_HEADER_TALLY";
        case Planning:
            return "CLUB_WAR_PHASE_HEADER_PLANNING";
        default:
            return {};
    }
}

// Switches the scene object that a component sits on. Fields that are already a Ref<SceneObject>,
// such as LeftColumn, are switched directly instead.
void ShowObject(const Ref<Component>& component, bool showing) {
    component->GetSceneObject()->SetActive(showing);
}

}  // namespace

void ClubHubView::ViewAssetLoaded() {
    using enum DClubHubViewAction::Type;
    const auto& fields = Fields();
    fields.RosterScrollRect->Initialize<ClubHubRosterListItem>({this, &ClubHubView::BindItem},
                                                               {this, &ClubHubView::InitializeItem});
    // The inner lambda copies the type, because it runs at click time, when the parameters of wire
    // are long gone.
    const auto wire = [this](const Ref<Button>& button, DClubHubViewAction::Type type) {
        button->Clicked.Add({this, [this, type] { _dispatchSystem->Dispatch(DClubHubViewAction{type}); }});
    };
    wire(fields.FindClubsButton, FindClubs);
    // Both join buttons send the same JoinClub action, so its handler cannot tell from the type
    // which one was pressed.
    wire(fields.JoinButton, JoinClub);
    wire(fields.JoinRequestButton, JoinClub);
    wire(fields.CancelJoinRequestButton, CancelJoinClub);
    wire(fields.SettingsButton, ChangeSettings);
    wire(fields.InvitesButton, ManageInvites);
    wire(fields.ClubDungeonButton, ClubDungeon);
    wire(fields.InviteFriendsButton, InviteFriends);
    wire(fields.ClubWarButton, ClubWar);
    wire(fields.LeaveClubButton, LeaveClub);
    wire(fields.ClubBattlesButton, ClubBattles);
    fields.SortRosterButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DClubHubRosterSortRequestedAction{}); }});
    // Leaves the label blank until ShowClubWarButton writes a phase into it.
    fields.ClubWarPhaseLabel->SetText("");
    _badgingController->RegisterBadges(fields.Badges);
    // The locks are read once, when the asset has loaded; no other method of this view updates
    // them.
    for (const Ref<UI::LockableFeature>& marker : fields.UiLockableFeatures) {
        marker->SetUnlocked(_featureLockController->IsUnlocked(marker->Feature(), false));
    }
}

void ClubHubView::ViewShuttingDown() {
    const auto& fields = Fields();
    fields.RosterScrollRect->Shutdown();
    // These eight buttons and the four cleared by name below are the twelve that ViewAssetLoaded
    // wires. A newly wired button needs its own line here or a place in ActionButtons.
    for (const Ref<Button>& button : ActionButtons()) {
        button->Clicked.Clear();
    }
    fields.FindClubsButton->Clicked.Clear();
    fields.SettingsButton->Clicked.Clear();
    fields.SortRosterButton->Clicked.Clear();
    fields.ClubBattlesButton->Clicked.Clear();
    _badgingController->UnregisterBadges(fields.Badges);
}

// Serves both ShowLoadingScrim, which hides and shows these buttons, and ViewShuttingDown, which
// clears their handlers. Adding a button here therefore also makes it visible whenever loading
// ends. FindClubsButton and SettingsButton stay out, as they are switched through SetInteractable.
std::vector<Ref<Button>> ClubHubView::ActionButtons() const {
    const auto& fields = Fields();
    return {fields.JoinButton,    fields.JoinRequestButton, fields.CancelJoinRequestButton,
            fields.InvitesButton, fields.ClubDungeonButton, fields.InviteFriendsButton,
            fields.ClubWarButton, fields.LeaveClubButton};
}

// Passing false activates every button of ActionButtons, whatever its state was before. Calls that
// pick single buttons have to follow it: after ShowJoinButton(false) and then
// ShowLoadingScrim(false), the join button is active again.
void ClubHubView::ShowLoadingScrim(bool showing) {
    const auto& fields = Fields();
    fields.LeftColumn->SetActive(!showing);
    fields.RightColumn->SetActive(!showing);
    for (const Ref<Button>& button : ActionButtons()) {
        ShowObject(button, !showing);
    }
    fields.FindClubsButton->SetInteractable(!showing);
}

void ClubHubView::SetClubNameLabelText(std::string_view text) {
    Fields().HeadingLabel->SetText(LiteralText(text));
}

void ClubHubView::SetClubDescriptionLabelText(std::string_view text) {
    Fields().DescriptionLabel->SetText(LiteralText(text));
}

void ClubHubView::SetInvitePolicy(Serverproto::ClubInvitePolicy policy) {
    Fields().InvitePolicyLabel->SetText(_lm->Localize(ClubExtensions::GetLocalizationKey(policy)));
}

void ClubHubView::SetLevelRequirement(int32_t level) {
    TextUtil::SetNumber(Fields().LevelRequirementLabel, level);
}

void ClubHubView::SetIcon(const Gamedata::InventoryItem* icon) {
    // With no icon the image is only hidden; its previous texture is not replaced.
    ShowObject(Fields().AvatarImage, icon != nullptr);
    if (icon != nullptr) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(icon->Icon()), _assetRegistry, Fields().AvatarImage);
    }
}

void ClubHubView::SetRoster(std::shared_ptr<const Roster> roster, ClubHubRosterSortMode sortMode) {
    // A null roster becomes an empty one, so BindItem can dereference _roster without a check.
    // Roster and mode are stored before SetDataCount, because binding a row reads both.
    _roster = roster ? std::move(roster) : std::make_shared<Roster>();
    _sortMode = sortMode;
    Fields().RosterScrollRect->SetDataCount(static_cast<int>(_roster->size()));
    // For 30 members and a limit of 50, the label is given 30 and 50.
    TextUtil::SetFraction(Fields().MemberCountLabel, _roster->size(),
                          _gamedataDc->Constants().ClubMaxRosterSize());
}

// Binds the rows again so that they show the value of the new mode. The entries keep their order;
// a new order has to come in through SetRoster.
void ClubHubView::SetRosterSortMode(ClubHubRosterSortMode sortMode) {
    _sortMode = sortMode;
    Fields().RosterScrollRect->BindAllListItemData();
}

void ClubHubView::ShowDefaultSortModeLabel() {
    ShowObject(Fields().SortModeLabel, false);
}

void ClubHubView::ShowCustomSortModeLabel(std::string_view text) {
    ShowObject(Fields().SortModeLabel, true);
    Fields().SortModeLabel->SetText(text);
}

void ClubHubView::ShowJoinButton(bool showing) {
    ShowObject(Fields().JoinButton, showing);
}

void ClubHubView::ShowJoinRequestButton(bool showing) {
    ShowObject(Fields().JoinRequestButton, showing);
}

void ClubHubView::ShowCancelJoinRequestButton(bool showing) {
    ShowObject(Fields().CancelJoinRequestButton, showing);
}

// The button itself stays active and merely stops taking clicks; only its icon disappears.
void ClubHubView::ShowSettingsButton(bool showing) {
    Fields().SettingsButton->SetInteractable(showing);
    ShowObject(Fields().SettingsIcon, showing);
}

void ClubHubView::ShowInvitesButton(bool showing) {
    ShowObject(Fields().InvitesButton, showing);
}

void ClubHubView::ShowInviteFriendsButton(bool showing) {
    ShowObject(Fields().InviteFriendsButton, showing);
}

void ClubHubView::ShowLeaveClubButton(bool showing) {
    ShowObject(Fields().LeaveClubButton, showing);
}

void ClubHubView::ShowClubDungeonButton(bool showing, bool showAttempts, uint64_t attemptsRemaining) {
    ShowObject(Fields().ClubDungeonButton, showing);
    // The attempts box follows its own flag, and the number is written even while the box is
    // hidden.
    Fields().ClubDungeonAttemptsContainer->SetActive(showAttempts);
    TextUtil::SetNumber(Fields().ClubDungeonAttemptsLabel, attemptsRemaining);
}

void ClubHubView::ShowClubWarButton(bool showing, Gamedata::ClubWarPhaseType currentPhase) {
    ShowObject(Fields().ClubWarButton, showing);
    // A hidden button keeps its last phase text. When it is shown, a phase without a header gets a
    // single space instead of a localized text.
    if (showing) {
        const std::string_view key = PhaseHeaderKey(currentPhase);
        Fields().ClubWarPhaseLabel->SetText(key.empty() ? std::string(" ") : _lm->Localize(key));
    }
}

void ClubHubView::ShowClubBattlesButton(bool showing) {
    ShowObject(Fields().ClubBattlesButton, showing);
}

bool ClubHubView::ShouldRequestDungeonAndWarData() const {
    const auto& container = Fields().DungeonAndWarButtonsContainer;
    return container && container->IsActiveSelf();
}

void ClubHubView::InitializeItem(const Ref<ClubHubRosterListItem>& item) {
    item->Initialize(WidgetDependencies());
}

void ClubHubView::BindItem(const Ref<ClubHubRosterListItem>& item, int index) {
    const Ref<ClubHubRosterEntry>& entry = At(*_roster, index);
    item->SetData(entry);
    const auto templateRow = Fields().RosterScrollRect->ItemTemplate<ClubHubRosterListItem>();
    // The colour is set in both cases, so a row that showed the local player loses the highlight
    // when it is bound to someone else. Without a template row the background falls back to white.
    item->SetBackgroundColor(entry->IsLocalPlayer
                                 ? Fields().LocalPlayerRosterColor
                                 : (templateRow ? templateRow->BackgroundColor() : Color::White()));
    item->ShowSortLabel(_sortMode);
}

}  // namespace Taviolo
