/*
 * Runs the club hub: it loads the view, the club and its contributions, fills the screen, and
 * answers its buttons and roster taps. Loading is a set of jobs that ends in Loaded, which either
 * fails the feature or draws it. From then on, dispatched actions replace the held club and redraw
 * only the parts they touch, through the flags of InitializeView. The roster list is shared with
 * the view and the sort controller, and the dungeon and war statuses arrive later and refresh just
 * their own buttons.
 */
#include "social/club/hub/club_hub_controller.h"

#include "app/kit/action_popup/generic_action_popup_view_controller.h"
#include "app/services/feature_lock_controller.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/tabs/tab_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_config.h"
#include "home/profile/player_profile_game_state.h"
#include "net/services/club_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "social/club/dungeon/club_dungeon_game_state.h"
#include "social/club/hub/club_hub_actions.h"
#include "social/club/hub/club_hub_roster_filter_sort_controller.h"
#include "social/club/hub/club_hub_view.h"
#include "social/club/invites/club_invite_management_popup_controller.h"
#include "social/club/model/club_actions.h"
#include "social/club/model/club_domain_controller.h"
#include "social/club/model/club_extensions.h"
#include "social/club/services/club_service_utility.h"
#include "social/club/settings/club_settings_popup_controller.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

class ClubWarGameState;
class RaidSelectGameState;

REGISTER_TYPE(ClubHubController);

namespace {

using ButtonType = DGenericActionPopupButtonConfig::ButtonType;

}  // namespace

void ClubHubController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    const auto hub = Cast<SocialGameState::ClubHubContext>(context);
    if (!hub) {
        FeatureInitializeFailed("failed to load club");
        return;
    }
    _clubId = hub->ClubId;
    _club = hub->Club;
    _initialSortMode = hub->SortMode;
    // A player without a club has an empty club id in the record, so without the second test an
    // empty id here would match it and pass for the player's own club.
    _isLocalPlayersClub = _playerDc->Record().club_id() == _clubId && !_clubId.empty();

    // Each job reports through the action it is given, and Loaded runs once they are finished. A
    // job that never called its action would leave the screen behind the loading scrim.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action loaded) {
                   const auto shown = [this, loaded](const Ref<ClubHubView>& view) {
                       _view = view;
                       // The scrim covers the still empty view until Loaded removes it.
                       _view->ShowLoadingScrim(true);
                       DHudConfig hud = DHudConfig::Default();
                       hud.ClubCurrency = true;
                       hud.PveEnergy = false;
                       ShowHud(hud);
                       loaded();
                   };
                   LoadAndRegisterView<ClubHubView>({this, shown});
               }});
    jobs->Add({this, [this](Action initialized) {
                   // Receives the same roster list that InitializeRoster refills later, along with
                   // the sort mode the hub was entered with.
                   _filterSortController = Scope().Instantiate<ClubHubRosterFilterSortController>();
                   _filterSortController->Initialize(initialized, _roster, _initialSortMode);
               }});
    // A club handed over in the context is used as it is, which saves this request.
    if (!_club) {
        jobs->Add({this, [this](Action fetched) {
                       auto request = NewMessage<Serverproto::ClubRequest>();
                       request->set_id(_clubId);
                       const auto failed = [this](int64_t code) {
                           LogError("failed to fetch club {0}, error {1}", _clubId, code);
                       };
                       _clubService->GetClub(request, {.success = {this,
                                                                   [this](const auto& response) {
                                                                       // A response without a club, like a failed request,
                                                                       // leaves _club empty. Neither stops the jobs here;
                                                                       // Loaded sees the missing club and fails the
                                                                       // feature.
                                                                       if (response->has_club()) {
                                                                           _club = Share(response->club());
                                                                       }
                                                                   }},
                                                       .failure = {this, failed},
                                                       .done = fetched,
                                                       .silence = {this, &ClubHubController::IsShutdown}});
                   }});
    }
    // Contributions are optional: if the request fails, the list stays empty and the roster
    // entries are built with a null contributor.
    jobs->Add({this, [this](Action fetched) {
                   auto request = NewMessage<Serverproto::GetClubContributionsRequest>();
                   request->set_club_id(_clubId);
                   _clubService->GetClubContributions(
                       request,
                       {.success = {this,
                                    [this](const auto& response) {
                                        _clubContributors = ShareAll(response->contributors());
                                        _hasContributors = true;
                                    }},
                        .failure = {this, [this](int64_t) { LogError("Failed to get club contributions"); }},
                        .done = fetched,
                        .silence = {this, &ClubHubController::IsShutdown}});
               }});
    jobs->Execute({this, [this, context] { Loaded(context); }});
}

void ClubHubController::Loaded(const Ref<GameStateTransitionContext>& context) {
    if (!_club || !_view) {
        FeatureInitializeFailed("failed to load club");
        return;
    }
    // The parts are filled before the feature reports that it has finished, so the screen is not
    // announced while still blank.
    _view->ShowLoadingScrim(false);
    InitializeView(All);
    FeatureInitializeFinish(context);
    // The statuses are not waited for. InitializeView has already drawn both buttons from what is
    // known, and each answer updates its own button when it comes.
    if (_isLocalPlayersClub) {
        RequestStatuses();
    }
    _dispatchSystem->Dispatch(DSocialControllerInitialized{});
}

void ClubHubController::RequestStatuses() {
    RequestDungeonStatus({this, &ClubHubController::UpdateClubDungeonButton});
    RequestClubWarStatus({this, &ClubHubController::UpdateClubWarButton});
}

void ClubHubController::Shutdown() {
    AFeatureController::Shutdown();
    if (_filterSortController) {
        // The member is emptied before the controller shuts down, so a call to SortMode in the
        // meantime falls back to the initial mode instead of using a controller that is going
        // away.
        std::exchange(_filterSortController, nullptr)->Shutdown();
    }
    // The null view is what makes InitializeView and the button updates return early if something
    // still calls them.
    _view = nullptr;
}

ClubHubRosterSortMode ClubHubController::SortMode() const {
    // Until the loading job has created the sort controller, the mode from the entry context
    // applies.
    return _filterSortController ? _filterSortController->SelectedSortMode() : _initialSortMode;
}

Ref<GameStateTransitionContext> ClubHubController::CreateContext() {
    // Built from the id and the sort mode alone, so that coming back restores the order the player
    // had chosen rather than the initial one.
    return New<SocialGameState::ClubHubContext>(_clubId, SortMode());
}

// Redraws the parts whose bits are set: Settings alone renews the description, policy, level and
// icon without rebuilding the roster. Does nothing until both the view and the club are there.
void ClubHubController::InitializeView(int32_t flags) {
    if (!_view || !_club) {
        return;
    }
    if ((flags & Settings) != 0) {
        InitializeSettings();
    }
    // The roster has to come before the misc part, because it sets _localPlayer, whose role
    // decides on the settings and invites buttons.
    if ((flags & Roster) != 0) {
        InitializeRoster();
    }
    if ((flags & Misc) != 0) {
        InitializeMisc();
    }
}

void ClubHubController::InitializeSettings() {
    const Serverproto::ClubSettings& settings = _club->settings();
    _view->SetClubDescriptionLabelText(settings.description());
    _view->SetInvitePolicy(settings.invite_policy());
    _view->SetLevelRequirement(static_cast<int32_t>(settings.level_requirement()));
    _view->SetIcon(_gamedataDc->GetInventoryItem(settings.avatar_id()));
}

void ClubHubController::InitializeRoster() {
    // Emptied in place, not replaced, because the sort controller was given this very list when it
    // was created.
    _roster->clear();
    const auto& player = _playerDc->Player();
    const std::string playerId = player ? player->id() : std::string();
    const auto compare = ClubHubRosterFilterSortController::GetComparisonFunction(SortMode());
    bool foundPlayer = false;
    for (const auto& member : ShareAll(_club->roster())) {
        // An empty player id matches nobody, so without a loaded player no row is marked as the
        // local one.
        const bool isLocalPlayer = !playerId.empty() && member->player().id() == playerId;
        // Stays null for a member with no contribution on record. Otherwise it points into
        // _clubContributors and does not own the entry.
        const Serverproto::ClubMemberContributor* contributor = nullptr;
        for (const auto& candidate : _clubContributors) {
            if (candidate->public_id() == member->player().id()) {
                contributor = candidate.Get();
                break;
            }
        }
        const auto entry = New<RosterEntry>(member, isLocalPlayer, contributor);
        _roster->push_back(entry);
        // Sorting after each insertion keeps the list ordered throughout, so only the newest entry
        // can be out of place. Being stable, the sort leaves members that compare equal in the
        // order in which the server sent them.
        ClubHubRosterFilterSortController::StableInsertionSort(*_roster, compare);
        if (isLocalPlayer) {
            _localPlayer = entry;
            foundPlayer = true;
        }
    }
    _view->SetRoster(_roster, SortMode());
    if (SortMode() == ClubHubRosterSortMode::Default) {
        _view->ShowDefaultSortModeLabel();
    } else {
        _view->ShowCustomSortModeLabel(_lm->Localize(_filterSortController->SelectedSortNameKey()));
    }
    // The roster lists the player although this hub was not taken for the player's own club.
    // Announcing the change brings it to the DPlayerClubChangedAction handler below, which reads
    // the membership again and redraws everything.
    if (!_isLocalPlayersClub && foundPlayer) {
        _dispatchSystem->Dispatch(DPlayerClubChangedAction{_club});
    }
}

void ClubHubController::InitializeMisc() {
    const Serverproto::Player& player = _playerDc->Record();
    const Serverproto::ClubSettings& settings = _club->settings();
    bool join = false;
    bool joinRequest = false;
    bool cancelJoinRequest = false;
    bool manageSettings = false;
    bool manageInvites = false;
    bool inviteFriends = false;
    // Works out the buttons from three cases: a player without a club may join or ask to, a member
    // of this club gets the member buttons, and a member of another club gets none of these.
    if (player.club_role() == Serverproto::INVALID_ROLE) {
        // A pending invite rules out both join buttons. It can be cancelled here only if the
        // player sent it; one sent by somebody else shows no button from this group.
        if (const auto invite = _clubDc->GetClubInvite(_club->id())) {
            cancelJoinRequest = invite->sender_id() == player.id();
        } else if (player.level() >= settings.level_requirement()) {
            // Reached only when the level suffices: with a requirement of 10, level 9 gets no
            // button and level 10 gets one. The two policies exclude each other, so at most one of
            // the flags is set, and any other policy sets neither.
            join = settings.invite_policy() == Serverproto::OPEN_INVITE_POLICY;
            joinRequest = settings.invite_policy() == Serverproto::REQUEST_INVITE_POLICY;
        }
    } else if (player.club_id() == _club->id()) {
        // Friends are invited from the friends list, which not every build has.
        inviteFriends = SocialGameState::CanLoadTab(SocialGameState::Tab::Friends);
        // The role comes from the player's own roster entry. Until InitializeRoster has found one,
        // both rights stay off.
        if (_localPlayer) {
            manageSettings = ClubExtensions::AllowsManagingSettings(_localPlayer->Role());
            manageInvites = ClubExtensions::AllowsManagingInvites(_localPlayer->Role());
        }
    }
    _view->ShowJoinButton(join);
    _view->ShowJoinRequestButton(joinRequest);
    _view->ShowCancelJoinRequestButton(cancelJoinRequest);
    _mayManageSettings = manageSettings;
    _view->ShowSettingsButton(manageSettings);
    _view->ShowInvitesButton(manageInvites);
    _view->ShowInviteFriendsButton(inviteFriends);
    _view->ShowLeaveClubButton(_isLocalPlayersClub);
    // The club's raids are reached from its own hub, beside its dungeon and war; no other hub offers them.
    _view->ShowClubBattlesButton(_isLocalPlayersClub);
    // Both draw from the last known statuses, which are still empty on the first pass.
    UpdateClubDungeonButton();
    UpdateClubWarButton();
    _view->SetClubNameLabelText(_club->name());
}

void ClubHubController::UpdateClubDungeonButton() {
    if (!_view) {
        return;
    }
    // Attempts are shown only for an active dungeon in which the player can take part. With no
    // status yet, or after a failed request, the button appears without them and the count is 0.
    const bool showAttempts =
        _dungeonStatus && _dungeonStatus->is_dungeon_active() && _dungeonStatus->can_participate();
    _view->ShowClubDungeonButton(_isLocalPlayersClub, showAttempts,
                                 _dungeonStatus ? _dungeonStatus->limited_attempts_remaining() : 0);
}

void ClubHubController::UpdateClubWarButton() {
    if (!_view) {
        return;
    }
    // Without a status, or in another club's hub, the button is hidden, and the invalid phase only
    // fills the parameter.
    if (!_clubWarStatus || !_isLocalPlayersClub) {
        _view->ShowClubWarButton(false, Gamedata::ClubWarPhaseType::INVALID);
        return;
    }
    const Gamedata::ClubWar* war = _gamedataDc->GetClubWarDefinition(_clubWarStatus->definition_id());
    const auto phases = war != nullptr ? war->Phases() : nullptr;
    // An unknown war or a phase past the end leaves the button as it stands. With 3 phases the
    // valid indexes are 0 to 2, so 3 returns here. The test comes before the narrowing cast below,
    // so the cast value is always a valid index.
    if (phases == nullptr || _clubWarStatus->phase() >= phases->size()) {
        return;
    }
    _view->ShowClubWarButton(true, phases->Get(static_cast<uint32_t>(_clubWarStatus->phase()))->PhaseType());
}

void ClubHubController::RequestDungeonStatus(Action finished) {
    // Even when no request is made the continuation still runs, so the caller's button is drawn
    // from the status already held.
    if (!_view || !_view->ShouldRequestDungeonAndWarData()) {
        if (finished) {
            finished();
        }
        return;
    }
    const auto succeeded = [this, finished](const Message<Serverproto::ClubDungeonStatusResponse>& response) {
        _dungeonStatus = Share(response->status());
        if (finished) {
            finished();
        }
    };
    const auto failed = [this, finished](int64_t code) {
        Log::Error(LogCategory::Service, "request dungeon status failed, code: {0}", code);
        // The old status is dropped before the continuation runs, so after a failure the button
        // does not go on showing outdated attempts.
        _dungeonStatus = nullptr;
        if (finished) {
            finished();
        }
    };
    _clubService->ClubDungeonStatus(NewMessage<Serverproto::ClubDungeonStatusRequest>(),
                                    {.success = {this, succeeded},
                                     .failure = {this, failed},
                                     .silence = {this, &ClubHubController::IsShutdown}});
}

void ClubHubController::RequestClubWarStatus(Action finished) {
    if (!_view || !_view->ShouldRequestDungeonAndWarData()) {
        if (finished) {
            finished();
        }
        return;
    }
    // Here the continuation goes in as done instead of being called from both handlers as in the
    // dungeon request. The handlers only store or clear the status that the continuation then
    // reads.
    _clubService->ClubWar(
        NewMessage<Serverproto::ClubWarRequest>(),
        {.success = {this, [this](const auto& response) { _clubWarStatus = Share(response->war()); }},
         .failure = {this,
                     [this](int64_t) {
                         LogError("Failed to get club war status");
                         _clubWarStatus = nullptr;
                     }},
         .done = finished,
         .silence = {this, &ClubHubController::IsShutdown}});
}

void ClubHubController::HandleDispatchAction(DClubHubViewAction action) {
    using enum DClubHubViewAction::Type;
    // Passed to the club services with each request, tying their answers to the life of this
    // controller.
    const Predicate silence{this, &ClubHubController::IsShutdown};
    switch (action.ActionType) {
        case FindClubs: {
            // Gives the club list a way back to this same club, in the order the roster has now.
            const auto back = New<SocialGameState::ClubHubContext>(_clubId, SortMode());
            _dispatchSystem->Dispatch(DLoadSocialFeatureAction{
                SocialGameState::Feature::ClubList,
                New<SocialGameState::ClubListContext>(SocialGameState::Feature::ClubHub, back)});
            return;
        }
        case JoinClub:
            // The buttons can be tapped only usefully once a club is held; without one the tap is
            // ignored.
            if (_club) {
                _clubServiceUtility->JoinClub(*_club, silence, nullptr);
            }
            return;
        case CancelJoinClub:
            if (_club) {
                _clubServiceUtility->CancelJoinClub(*_club, silence, nullptr);
            }
            return;
        case ChangeSettings:
            // The button stands greyed for whoever may not change the settings, and a tap on it says why.
            if (!_mayManageSettings) {
                _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("CLUB_HUB_SETTINGS_LEADERS_ONLY")});
                return;
            }
            _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<ClubSettingsPopupController>(),
                                                          New<ClubSettingsPopupController::Context>(_club)});
            return;
        case ManageInvites:
            _dispatchSystem->Dispatch(
                DPopupRequestAction{TypeOf<ClubInviteManagementPopupController>(),
                                    New<ClubInviteManagementPopupController::Context>(_club)});
            return;
        case ClubDungeon:
            // The dungeon screen takes the club shown here rather than fetch it again.
            if (_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::ClubDungeon)) {
                EnterState<ClubDungeonGameState>(New<ClubDungeonGameState::Context>(_club));
            }
            return;
        case InviteFriends:
            _dispatchSystem->Dispatch(DLoadSocialTabAction{SocialGameState::Tab::Friends, nullptr});
            return;
        case ClubWar:
            if (_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::ClubWar)) {
                EnterState<Taviolo::ClubWarGameState>();
            }
            return;
        case LeaveClub:
            // The using enum above brings in an enumerator with the same name, which hides the
            // method. Without this-> the name would mean the enumerator and the call would not
            // compile.
            this->LeaveClub();
            return;
        case ClubBattles:
            if (_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::Raids)) {
                EnterState<RaidSelectGameState>();
            }
            return;
    }
}

void ClubHubController::LeaveClub() {
    if (_club) {
        _clubServiceUtility->LeaveClub(_club->roster_size(), {this, &ClubHubController::IsShutdown}, nullptr);
    }
}

void ClubHubController::HandleDispatchAction(DClubHubRosterListItemClickedAction action) {
    if (action.Player) {
        ShowRosterEntryActionPopup(action.Player, action.ClickedTransform);
    }
}

// Collects the actions that the player may take on this member and shows them in a popup beside
// the tapped row. What is offered depends on whose club this is, whose row was tapped, and how the
// two roles compare.
void ClubHubController::ShowRosterEntryActionPopup(const Ref<RosterEntry>& player,
                                                   const Ref<RectTransform>& clickedTransform) {
    const bool isLocalPlayer = player->Id() == _playerDc->Record().id();
    const Predicate silence{this, &ClubHubController::IsShutdown};
    std::vector<DGenericActionPopupButtonConfig> buttons;
    if (_isLocalPlayersClub) {
        if (isLocalPlayer) {
            buttons.push_back({.Type = ButtonType::Negative,
                               .LocalizationKey = "CLUB_ROSTER_LEAVE_BUTTON",
                               .ClickAction = {this, &ClubHubController::LeaveClub},
                               .RequireConfirmation = true});
        } else {
            // Promoting, demoting and kicking need the player's own role, so without a local entry
            // only the gift is offered.
            if (_localPlayer) {
                const Serverproto::ClubRole role = _localPlayer->Role();
                const Serverproto::ClubRole target = player->Role();
                // Copied, and copied again into each handler, because a button may be tapped after
                // the roster has been rebuilt and its entries replaced.
                const Serverproto::PlayerProfileSimple profile = player->PlayerProfile();
                // The three rights are tested separately against both roles, so any mix of the
                // buttons can appear. Each of them asks for confirmation, unlike the gift, which
                // only opens the store.
                if (ClubExtensions::AllowsPromoting(role, target)) {
                    buttons.push_back({.Type = ButtonType::Action,
                                       .LocalizationKey = "CLUB_ROSTER_PROMOTE_BUTTON",
                                       .ClickAction = {this,
                                                       [this, profile, silence] {
                                                           _clubServiceUtility->PromotePlayer(
                                                               profile, silence, nullptr);
                                                       }},
                                       .RequireConfirmation = true});
                }
                if (ClubExtensions::AllowsDemoting(role, target)) {
                    buttons.push_back({.Type = ButtonType::Negative,
                                       .LocalizationKey = "CLUB_ROSTER_DEMOTE_BUTTON",
                                       .ClickAction = {this,
                                                       [this, profile, silence] {
                                                           _clubServiceUtility->DemotePlayer(profile, silence,
                                                                                             nullptr);
                                                       }},
                                       .RequireConfirmation = true});
                }
                if (ClubExtensions::AllowsKicking(role, target)) {
                    buttons.push_back({.Type = ButtonType::Negative,
                                       .LocalizationKey = "CLUB_ROSTER_KICK_BUTTON",
                                       .ClickAction = {this,
                                                       [this, profile, silence] {
                                                           _clubServiceUtility->KickPlayer(profile, silence,
                                                                                           nullptr);
                                                       }},
                                       .RequireConfirmation = true});
                }
            }
            const uint64_t giftItemId = OrEmpty(_gamedataDc->Constants().StoreTabs()).FriendGiftItemId();
            buttons.push_back(
                {.Type = ButtonType::Standard,
                 .LocalizationKey = "FRIEND_GIFT_FRIEND_SEND_A_GIFT",
                 .ClickAction = {this, [this, giftItemId] {
                                     EnterState<StoreGameState>(
                                         New<StoreGameState::DeepLinkToItemContext>(giftItemId));
                                 }}});
        }
    }
    // In another club's hub no button is ever added, so the tap goes straight to the profile
    // instead of opening a popup with a single choice.
    if (buttons.empty()) {
        OpenProfile(player, isLocalPlayer);
        return;
    }
    // The profile goes in front once it is clear that there are other buttons. The player's own
    // row then reads profile, leave; another member's row, with all rights, reads profile,
    // promote, demote, kick, gift.
    buttons.insert(
        buttons.begin(),
        {.Type = ButtonType::Standard,
         .LocalizationKey = "PLAYER_PROFILE_TITLE",
         .ClickAction = {this, [this, player, isLocalPlayer] { OpenProfile(player, isLocalPlayer); }}});
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<GenericActionPopupViewController>(),
        New<GenericActionPopupViewController::Context>(clickedTransform, std::move(buttons), nullptr,
                                                       GenericActionPopupViewDirection::ToLeft)});
}

void ClubHubController::OpenProfile(const Ref<RosterEntry>& player, bool isLocalPlayer) {
    // The player's own profile needs no context, while anyone else's is entered with the id of
    // that member.
    if (isLocalPlayer) {
        EnterState<PlayerProfileGameState>();
    } else {
        EnterState<PlayerProfileGameState>(
            New<PlayerProfileGameState::RemotePlayerTransitionContext>(player->Id()));
    }
}

void ClubHubController::HandleDispatchAction(DClubJoinRequestAction action) {
    // Only a request for the club on screen can change the join buttons here, so those for other
    // clubs are ignored.
    if (_club && action.ClubId == _club->id()) {
        InitializeView(Misc);
    }
}

void ClubHubController::HandleDispatchAction(DClubInvitesProcessedAction) {
    // The player's request to join may have come or gone with the invites read again.
    if (_club && _view) {
        InitializeView(Misc);
    }
}

void ClubHubController::HandleDispatchAction(DPlayerClubChangedAction action) {
    if (!action.Club) {
        // An action without a club means that the player no longer has one. The player's own hub
        // then selects the Club tab again, while the hub of another club stays as it is.
        if (_isLocalPlayersClub) {
            _dispatchSystem->Dispatch(
                DTabViewIndexSelectedAction{static_cast<int>(SocialGameState::Tab::Club)});
        }
        return;
    }
    // A change to some club other than the one on screen does not concern this hub.
    if (!_club || action.Club->id() != _club->id()) {
        return;
    }
    _club = action.Club;
    // Read from the player's record again, because joining the club on screen turns a visitor's
    // hub into the player's own.
    _isLocalPlayersClub = _playerDc->Record().club_id() == _club->id();
    // The status held so far belongs to the earlier membership. Cleared before the redraw, it
    // cannot put old attempts on the button; a fresh request follows only for the player's own
    // club.
    _dungeonStatus = nullptr;
    if (_isLocalPlayersClub) {
        RequestStatuses();
    }
    InitializeView(All);
}

void ClubHubController::HandleDispatchAction(DPopupControllerAction action) {
    // Other popups close with the same action, so the cast picks out the settings popup, after
    // which only the settings are drawn again.
    if (action.Action == DPopupControllerAction::ActionType::Close &&
        Cast<ClubSettingsPopupController>(action.PopupController)) {
        InitializeView(Settings);
    }
}

void ClubHubController::HandleDispatchAction(DClubInviteAcceptedAction action) {
    if (action.Club) {
        // The held club is replaced before the redraw because InitializeRoster reads the members
        // from it. The other two handlers below that receive a club follow the same order.
        _club = action.Club;
        InitializeView(Roster);
    }
}

void ClubHubController::HandleDispatchAction(DClubSettingsChangedAction action) {
    if (action.Club) {
        _club = action.Club;
        InitializeView(Settings);
    }
}

void ClubHubController::HandleDispatchAction(DClubRosterChangedAction action) {
    if (action.Club) {
        _club = action.Club;
        InitializeView(Roster);
    }
}

void ClubHubController::HandleDispatchAction(DClubHubRosterSortedAction action) {
    if (!_view) {
        return;
    }
    // The entries are not sorted here: the action reports an order already applied, so only the
    // view's mode and its label are brought in line. The name key matters only for a mode other
    // than the default, which has a label of its own.
    _view->SetRosterSortMode(action.SortMode);
    if (action.SortMode == ClubHubRosterSortMode::Default) {
        _view->ShowDefaultSortModeLabel();
    } else {
        _view->ShowCustomSortModeLabel(_lm->Localize(action.SortNameKey));
    }
}

}  // namespace Taviolo
