#include "framework/tabs/tab_group.h"

#include "engine/ui/image.h"
#include "framework/badges/badge.h"
#include "framework/input/ui_input_squish.h"
#include "framework/tabs/tab.h"
#include "support/framework/screen_fixture.h"

namespace Tessark::UI {
namespace {

using testing::ElementsAre;

class Tabs : public ScreenFixture {
protected:
    Tabs() {
        for (const float x : {0, 300, 600}) {
            const auto tab = Add<Tab, Image, Button, UiInputSquish>({x, 0, 200, 100}, _group);
            SetField(tab, "_badge", Add<Badge>({0, 0, 10, 10}, tab));
            tab->OnFieldsLoaded();
        }
        _group->OnFieldsLoaded();
        _group->Initialize(Dependencies(), 2);
    }

    std::vector<int> Reported() const {
        return Lists::Transform(_reports->Actions, &DUiTabGroupAction::Index);
    }

    Ref<ActionRecorder<DUiTabGroupAction>> _reports = Record<DUiTabGroupAction>();
    Ref<TabGroup> _group = Add<TabGroup>({100, 100, 900, 100});
};

TEST_F(Tabs, AClickIsReportedAndARevertIsNot) {
    const Ref<Tab> last = _group->GetTab(2);
    EXPECT_FALSE(last->GetButton()->Interactable() || last->GetBadge()->GetSceneObject()->IsActiveSelf());
    EXPECT_FLOAT_EQ(last->GetTransform()->LocalScale().x, UiInputSquish::SELECTED_SCALE);

    _user.Tap(_group->GetTab(0));
    Wait(0.5f);
    EXPECT_TRUE(last->GetButton()->Interactable() && last->GetBadge()->GetSceneObject()->IsActiveSelf());
    EXPECT_FLOAT_EQ(last->GetTransform()->LocalScale().x, 1);

    _group->RevertToPreviousSelectedIndex();
    EXPECT_EQ(_group->SelectedIndex(), 2);
    EXPECT_THAT(Reported(), ElementsAre(2, 0));
}

TEST_F(Tabs, TabsAfterARemovedOneMoveUp) {
    _group->SetSelectedTab(0);
    const Ref<Tab> last = _group->GetTab(2);
    _group->RemoveTab(_group->GetTab(1));
    _user.Tap(last);
    EXPECT_THAT(Reported(), ElementsAre(2, 1));
}

// The selection moves with its tab: the tab that moves into its old place still answers a tap, the one
// selected still looks it until another is chosen, and a revert goes back to the tab it left.
TEST_F(Tabs, TheSelectionFollowsItsTabPastARemovedOne) {
    const Ref<Tab> middle = _group->GetTab(1);
    const Ref<Tab> last = _group->GetTab(2);
    _group->SetSelectedTab(1);
    _group->RemoveTab(_group->GetTab(0));
    EXPECT_EQ(_group->SelectedIndex(), 0);

    _user.Tap(last);
    Wait(0.5f);
    EXPECT_THAT(Reported(), ElementsAre(2, 1));
    EXPECT_TRUE(middle->GetButton()->Interactable());
    EXPECT_FLOAT_EQ(middle->GetTransform()->LocalScale().x, 1);

    _group->RevertToPreviousSelectedIndex();
    EXPECT_EQ(_group->SelectedIndex(), 0);
    EXPECT_FALSE(middle->GetButton()->Interactable());

    // Without its tab, nothing is selected, and every tab left answers.
    _group->RemoveTab(middle);
    EXPECT_EQ(_group->SelectedIndex(), TabGroup::NO_TAB);
    _user.Tap(last);
    EXPECT_THAT(Reported(), ElementsAre(2, 1, 0));
}

// A group initialized again, as a screen bound again after a read is: the chosen tab is told again, as on
// entry, and a tap on another is told once.
TEST_F(Tabs, AGroupInitializedAgainTellsItsChoiceAgainAndEachTapOnce) {
    _group->Initialize(Dependencies(), 2);
    EXPECT_THAT(Reported(), ElementsAre(2, 2));
    _user.Tap(_group->GetTab(0));
    EXPECT_THAT(Reported(), ElementsAre(2, 2, 0));
}

}  // namespace
}  // namespace Tessark::UI
