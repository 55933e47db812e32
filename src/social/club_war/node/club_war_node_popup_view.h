/*
 * Declares the popup's view together with the state that its list rows are bound from. An owner
 * hands in data through SetNodeData and keeps the countdown going through TickUpdate; taps and the
 * countdown's end leave as dispatched actions, not as return values. The members set by
 * SetNodeData form one snapshot of a single node and have to change together, because rows may be
 * bound from them.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class ClubWarDomainController;
class ClubWarHealthBar;
class ClubWarSquadListItem;

/// The node popup's window: the node's defence slots, its rebuild countdown, its mutators, the target and
/// capture buttons and the arrows to the club's other nodes. It asks the war's rules what to offer.
class ClubWarNodePopupView final : public APopupView {
public:
    // References filled from the view's asset. They can be used only while HasFields is true,
    // which TickUpdate and the shutdown check first.
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, DefensesScrollRect);
        SERIALIZED(Ref<LabelButton>, TargetButton);
        SERIALIZED(Ref<Button>, CycleLeftButton);
        SERIALIZED(Ref<Button>, CycleRightButton);
        SERIALIZED(Ref<Button>, CaptureButton);
        SERIALIZED(Ref<SceneObject>, FogContainer);
        SERIALIZED(Ref<Taviolo::ClubWarHealthBar>, NodeHealthBar);
        SERIALIZED(Ref<SceneObject>, RebuildContainer);
        SERIALIZED(Ref<Label>, RebuildTimerLabel);
        SERIALIZED(Ref<CanvasGroup>, WindowRoot);
        SERIALIZED(Ref<Label>, DefenseCountLabel);
        // This rect and the next are never resized by the view; they only lend their offsets to
        // the list and the fog.
        SERIALIZED(Ref<RectTransform>, HasMutatorsScrollViewSize);
        SERIALIZED(Ref<RectTransform>, NoMutatorsScrollViewSize);
        SERIALIZED(Ref<RectTransform>, HasMutatorsContainer);
        SERIALIZED(Ref<RectTransform>, NoMutatorsContainer);
        SERIALIZED(Ref<Label>, MutatorDescLabel);
        SERIALIZED(Ref<Image>, DefaultMutatorIcon);
        SERIALIZED(Ref<RawImage>, MutatorIcon);
    };

    // Call only after the view has loaded, since the fields and the timer do not exist earlier.
    // May be called again for another node or for newer data.
    void SetNodeData(const Gamedata::ClubWarNode* clubWarNode,
                     const Message<Serverproto::ClubWarNodeDetailResponse>& nodeDetail,
                     bool ownedByPlayersClub, bool allowSetTarget);
    // Has to be called repeatedly by the owner while the popup is up; without it the countdown
    // neither moves nor reports its end. Costs next to nothing when no rebuild is running.
    void TickUpdate();

    /// The defences that the rows show, empty under fog.
    const std::vector<Serverproto::ClubWarDefense>& Defenses() const { return _defenses; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void InitDefenseListItem(const Ref<ClubWarSquadListItem>& row);
    void BindDefenseListItem(const Ref<ClubWarSquadListItem>& row, int index);
    void SetMutators(const Serverproto::ClubWarNodeDetailResponse& nodeDetail);
    void CycleLeftClicked();
    void CycleRightClicked();
    void TargetButtonClicked();
    void CaptureButtonClicked();
    void Report(int type);

    Inject<ClubWarDomainController> _clubWarDc{this};
    // Created when the asset loads and unloaded at shutdown; the mutator's texture is loaded
    // through it.
    Ref<SingleAssetRegistry> _mutatorTextureRegistry;
    std::string _nodeId;
    // Copies of the messages in the detail, with the index of a defence equal to the index of its
    // row.
    std::vector<Serverproto::ClubWarDefense> _defenses;
    bool _ownedByPlayersClub = false;
    // INVALID until the first data arrives, then the owner given by the server.
    Gamedata::ClubWarTeam _ownerTeam = Gamedata::ClubWarTeam::INVALID;
    Ref<TimerLabel> _rebuildTimer;
    /// Until the countdown that the last data started has run out.
    bool _rebuildTimerRunning = false;
    // Kept for the attack check of each row. Null before the first data and after shutdown, when
    // rows are left unbound.
    Message<Serverproto::ClubWarNodeDetailResponse> _nodeDetail;
    Ref<TweenSequence> _showSequence;
    std::string _mutatorDescStrBuilder;
};

}  // namespace Taviolo
