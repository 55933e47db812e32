/*
 * Fills the popup with the recipient's avatar, level, name and club, and turns a tap on continue
 * into a dispatched action.
 */
#include "social/friends/gift/friends_gift_celebration_view.h"

#include "engine/text/literal_text.h"
#include "framework/text/text_util.h"
#include "home/widgets/player_avatar.h"
#include "social/friends/gift/friends_gift_celebration_controller.h"

namespace Taviolo {

REGISTER_VIEW(FriendsGiftCelebrationView);

void FriendsGiftCelebrationView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    // The avatar gets its dependencies as soon as the asset is loaded, ahead of the SetData call
    // that uses it.
    Fields().Avatar->Initialize(WidgetDependencies());
    Fields().ContinueButton->Clicked.Add({this, [this] {
                                              _dispatchSystem->Dispatch(DFriendsGiftCelebrationViewAction{
                                                  DFriendsGiftCelebrationViewAction::Type::Continue});
                                          }});
}

void FriendsGiftCelebrationView::ViewShuttingDown() {
    // Shut down before the base class takes its own part of the view down.
    Fields().Avatar->Shutdown();
    APopupView::ViewShuttingDown();
}

void FriendsGiftCelebrationView::SetData(const Serverproto::Player& recipient) {
    const SerializedFields& fields = Fields();
    fields.Avatar->SetData(recipient);
    TextUtil::SetNumber(fields.LevelLabel, recipient.level());
    fields.NameLabel->SetText(LiteralText(recipient.username()));
    // An empty club name stands for no club. The label and the icon are switched both on and off,
    // so a second call leaves nothing of the first recipient.
    const bool hasClub = !recipient.club_name().empty();
    fields.ClubNameLabel->GetSceneObject()->SetActive(hasClub);
    fields.ClubLeaderIcon->SetActive(hasClub && recipient.club_role() == Serverproto::LEADER_ROLE);
    if (hasClub) {
        fields.ClubNameLabel->SetText(LiteralText(recipient.club_name()));
    }
}

}  // namespace Taviolo
