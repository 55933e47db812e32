#pragma once

#include <string>
#include <vector>

#include "framework/controls/input_label.h"
#include "framework/controls/label_button.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"

namespace Tessark::UI {
class TimerLabel;
class WrappedScrollRect;
}  // namespace Tessark::UI

namespace Taviolo {

class ClubListItem;
class ClubServiceUtility;
class GamedataDomainController;
class KeptDrafts;
class PlayerDomainController;

/// The club search: a page of clubs, paging, the name search, the filter button, and the buttons that found
/// a club, join one chosen by the server or go to the player's own. While the player may not join a club, a
/// countdown shows until they may.
class ClubListView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, ClubsScrollRect);
        SERIALIZED(Ref<LabelButton>, PlayerClubButton);
        SERIALIZED(Ref<Button>, CreateClubButton);
        SERIALIZED(Ref<Button>, AutoJoinClub);
        SERIALIZED(Ref<Label>, NoClubsFoundLabel);
        SERIALIZED(Ref<InputLabel>, SearchInput);
        SERIALIZED(Ref<SceneObject>, LoadingScrim);
        SERIALIZED(Ref<Button>, NextPageButton);
        SERIALIZED(Ref<Button>, PrevPageButton);
        SERIALIZED(Ref<SceneObject>, CooldownArea);
        SERIALIZED(Ref<Label>, ClubCooldownLabel);
        SERIALIZED(Ref<Button>, ClubFilterButton);
    };

    using Clubs = std::vector<Message<Serverproto::Club>>;

    void SetData(std::shared_ptr<Clubs> clubs, int pageStartIndex);
    void ShowLoadingScrim(bool showing);
    void ShowEmptySearchResultsLabel(bool showing);
    /// Says under the results that the search failed, where the empty-result label would say none matched.
    void ShowSearchFailedLabel();
    void SetSearchInputInteractable(bool interactable);
    void SetNextPageButtonInteractable(bool interactable);
    void SetPrevPageButtonInteractable(bool interactable);
    void ShowCreateClubButton(bool showing, bool interactable);
    void ShowAutoJoinClubButton(bool showing);
    void ShowPlayerClubButton(bool showing, std::string_view clubName);
    void SetSearchText(std::string_view text);
    std::string SearchText() const;
    Ref<RectTransform> ListBounds() const;
    void TickUpdate();

    // What the selected club's controls would do; nothing on this screen selects a club.
    void ViewSelectedClub();
    void JoinSelectedClub();
    void CancelJoinSelectedClub();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void InitializeItem(const Ref<ClubListItem>& item);
    void BindItem(const Ref<ClubListItem>& item, int index);
    void CreateClubClicked();
    void DispatchClubAction(int type);

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<KeptDrafts> _drafts{this};

    std::shared_ptr<Clubs> _clubs = std::make_shared<Clubs>();
    int _pageStartIndex = 0;
    Message<Serverproto::Club> _selectedClub;
    Ref<TimerLabel> _joinClubCooldownTimer;
};

}  // namespace Taviolo
