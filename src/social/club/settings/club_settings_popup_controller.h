/*
 * Declares the two halves of a club settings popup: a view that shows and edits one ClubSettings
 * message, and a controller that holds the club and decides what to do with the edits. The club
 * comes in through the controller's Context. Button presses come back as a
 * DClubSettingsPopupViewAction, while changes to the avatar and the settings reach the controller
 * as dispatched actions of their own.
 */
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/input_label.h"
#include "framework/controls/label.h"
#include "framework/controls/slider_ex.h"
#include "framework/popups/popup_controller.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

class ClubServiceUtility;
class GamedataDomainController;
class ProfanityFilter;
class SystemDialogManager;
// A forward declaration is enough although the handlers below take these by value: a by-value
// parameter needs the complete type where the function is defined or called, not where it is
// declared.
struct DClubAvatarChangedAction;
struct DClubSettingsChangedAction;

struct DClubSettingsPopupViewAction {
    enum class Type { EditAvatar, Submit, Cancel };

    // Value-initialised, so an action whose type is never set counts as EditAvatar, the first
    // enumerator, and not as a submission.
    Type ActionType{};
};

/// A club's description, level requirement, invite policy and crest, as its manager edits them. The view
/// writes every edit into the settings it was bound to.
class ClubSettingsPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, OKButton);
        SERIALIZED(Ref<Button>, CancelButton);
        SERIALIZED(Ref<InputLabel>, DescriptionInput);
        SERIALIZED(Ref<SliderEx>, LevelRequirementInput);
        SERIALIZED(Ref<Label>, LevelRequirementLabel);
        SERIALIZED(Ref<Button>, OpenInvitePolicyButton);
        SERIALIZED(Ref<Button>, RequestInvitePolicyButton);
        SERIALIZED(Ref<Button>, InviteOnlyInvitePolicyButton);
        SERIALIZED(Ref<Button>, EditAvatarButton);
        SERIALIZED(Ref<RawImage>, AvatarImage);
        SERIALIZED(Ref<Label>, DescriptionError);
    };

    void BindClubSettings(const Message<Serverproto::ClubSettings>& settings);
    void SetIcon(const Gamedata::InventoryItem* icon);
    void SetOKButtonInteractable(bool interactable);
    void ShowDescriptionError(bool showing);
    void SetInvitePolicy(Serverproto::ClubInvitePolicy policy);
    void RefreshInvitePolicyButtonsInteractable();
    void DescriptionChanged(const std::string& text);
    void LevelRequirementChanged(float value);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void Report(DClubSettingsPopupViewAction::Type type);

    Inject<GamedataDomainController> _gamedataDc{this};
    // Starts as a new message rather than without one, so the input callbacks have something to
    // write to even before BindClubSettings runs.
    Message<Serverproto::ClubSettings> _clubSettings = NewMessage<Serverproto::ClubSettings>();
};

/// Edits the settings of a club that the player manages, and sends them once they differ.
class ClubSettingsPopupController final
    : public APopupController,
      public Handles<DClubSettingsPopupViewAction, DClubAvatarChangedAction, DClubSettingsChangedAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(Message<Serverproto::Club> club) : Club(std::move(club)) {}

        Message<Serverproto::Club> Club;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    // Wraps the club in a new context on each call, or gives null while no club is set. Edits held
    // in _newSettings are not part of it.
    Ref<ITransitionContext> GetCurrentContext() override { return _club ? New<Context>(_club) : nullptr; }

    bool HaveSettingsChanged() const;
    bool IsDescriptionValid() const;

private:
    void HandleDispatchAction(DClubSettingsPopupViewAction action) override;
    void HandleDispatchAction(DClubAvatarChangedAction action) override;
    void HandleDispatchAction(DClubSettingsChangedAction action) override;

    void Submit();

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<ProfanityFilter> _profanityFilter{this};
    Inject<SystemDialogManager> _systemDialogManager{this};
    Inject<LocalizationManager> _lm{this};

    Ref<ClubSettingsPopupView> _view;
    Message<Serverproto::Club> _club;
    Message<Serverproto::ClubSettings> _newSettings;
};

}  // namespace Taviolo
