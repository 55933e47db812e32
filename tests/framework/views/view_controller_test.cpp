/*
 * Loads small views through the view controller and checks how it sorts them, hands out the back
 * key, fills their fields and ends them. The sign views differ in depth and in whether they want
 * the back key, but share one template that the fixture adds. A load needs a step to come through,
 * so the fixture steps before it fetches the view.
 */
#include "engine/render/camera.h"
#include "framework/tabs/tab.h"
#include "framework/tabs/tab_view_controller.h"
#include "support/framework/screen_fixture.h"

namespace Taviolo::ViewControllerTest {

class SignView : public AView {
public:
    VIEW_FIELDS(AView) { SERIALIZED(Ref<Label>, SignLabel); };

    // The name is fixed so that the derived classes are built from this template too. FindView
    // still goes by their own class, as its search for "BackdropSignView" shows.
    std::string TemplateName() const override { return "SignView"; }
};
REGISTER_VIEW(SignView);

class HudSignView final : public SignView {
    ViewDepth Depth() const override { return ViewDepth::Hud; }
    bool WillHandleBackButton() const override { return false; }
};

class BackdropSignView final : public SignView {
    ViewDepth Depth() const override { return ViewDepth::Backdrop; }
    RenderMode MainCanvasRenderMode() const override { return RenderMode::ScreenSpaceCamera; }
};

class ShelfView final : public ATabView {
public:
    VIEW_FIELDS(ATabView) { SERIALIZED(Ref<Label>, ShelfLabel); };
};
REGISTER_VIEW(ShelfView);

class Views : public ScreenFixture {
protected:
    Views() {
        SetTexts("SIGN_TEXT|Welcome");
        AddViewTemplate("SignView",
                        R"(<Screen view="SignView"><Label field="SignLabel" key="SIGN_TEXT"/></Screen>)");
    }

    template <class T>
    Ref<T> Load(bool startActive = true) {
        _views->Load<T>(nullptr, nullptr, startActive);
        Step();
        return View<T>();
    }

    Ref<ViewController> _views = Get<ViewController>();
};

TEST_F(Views, AreSortedByClassAndThenByAge) {
    const auto hud = Load<HudSignView>();
    const auto firstBackdrop = Load<BackdropSignView>();
    const auto secondBackdrop = Load<BackdropSignView>();
    const Ref<Canvas> canvas = secondBackdrop->Fields().MainCanvas;
    EXPECT_EQ(hud->Fields().MainCanvas->SortingOrder(), 200);
    EXPECT_EQ(canvas->SortingOrder(), 1);
    EXPECT_EQ(canvas->SortingLayer(), "Backdrop");
    // Each backdrop stands 500 nearer to the camera than the one below it: order 0 at FarClip -
    // 500, order 1 at FarClip - 1000. Releasing the first moves the second into its place at once,
    // before the next step.
    EXPECT_EQ(canvas->PlaneDistance(), Camera::Main()->FarClip - 1000);
    EXPECT_EQ(_views->FindView("BackdropSignView"), firstBackdrop);

    _views->Release(firstBackdrop);
    EXPECT_EQ(canvas->SortingOrder(), 0);
    EXPECT_EQ(canvas->PlaneDistance(), Camera::Main()->FarClip - 500);
    EXPECT_TRUE(firstBackdrop);
    Step();
    EXPECT_FALSE(firstBackdrop) << "it ends with the frame, whoever holds it";
}

TEST_F(Views, TheBackKeyGoesToTheTopViewThatWantsIt) {
    const auto backs = Record<DViewAction>();
    const auto shown = Load<SignView>();
    const auto hidden = Load<SignView>(false);
    Load<HudSignView>();
    // The HUD view declines the key and the inactive view is passed over, so the first press falls
    // to the shown one.
    _user.PressBack();
    hidden->Show(true);
    _user.PressBack();
    EXPECT_THAT(Lists::Transform(backs->Actions, &DViewAction::View), testing::ElementsAre(shown, hidden));
}

TEST_F(Views, AFieldIsLocalizedAndCanBePointedAt) {
    const auto view = Load<SignView>(false);
    EXPECT_EQ(view->Fields().SignLabel->Text(), "Welcome");
    EXPECT_EQ(view->GetPointAtObject("SignLabel"), view->Fields().SignLabel->GetRectTransform());
    EXPECT_FALSE(view->GetPointAtObject("NoSuchField"));
}

TEST_F(Views, ATabViewReportsPicksButNotItsFirstTab) {
    AddViewTemplate("ShelfView", R"(<Screen view="ShelfView"><Label field="ShelfLabel" text="Shelf"/>
        <Row with="TabGroup" field="TabGroup"><Tab text="A"/><Tab text="B"/></Row>
    </Screen>)");
    // Recording starts before Initialize, so a report of the opening tab, index 1, would be
    // counted along with the tap.
    const auto picks = Record<DTabViewIndexSelectedAction>();
    const auto tabs = New<TabViewController<ShelfView>>();
    tabs->Initialize(1);
    Settle();

    _user.Tap(tabs->View()->GetTabGroup()->GetTab(0));
    ASSERT_EQ(picks->Actions.size(), 1u);
    EXPECT_EQ(picks->Actions[0].TabIndex, 0);
    tabs->Shutdown();
    EXPECT_FALSE(View<ShelfView>());
}

}  // namespace Taviolo::ViewControllerTest
