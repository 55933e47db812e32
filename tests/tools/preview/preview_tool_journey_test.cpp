/*
 * Drives the preview tool as a user would, from the address form to the browsers of units,
 * environments, effects, abilities, formations and cameras. A test launches the tool, submits the
 * sandbox server's address and waits for the main state; from there it taps through menus and
 * checks both the views and the controllers behind them. Faults injected into the server by bundle
 * name make loads slow, broken or absent. Loads run on while the test goes on tapping, so most
 * steps wait for a visible result before the next. The address kept in Preferences decides whether
 * a launch shows the form.
 */
#include <gmock/gmock.h>

#include "engine/device/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_graphic.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/util/engine_util.h"
#include "support/action_log.h"
#include "support/journey.h"
#include "tools/preview/ability_preview.h"
#include "tools/preview/ability_preview_controller.h"
#include "tools/preview/asset_url_form.h"
#include "tools/preview/camera_controller.h"
#include "tools/preview/download_manifest_job.h"
#include "tools/preview/effect_controller.h"
#include "tools/preview/effect_visual_player.h"
#include "tools/preview/main_controller.h"
#include "tools/preview/main_vossel_state.h"
#include "tools/preview/unit_controller.h"
#include "tools/preview/vossel_installer.h"
#include "tools/preview/vossel_state_machine.h"

namespace Taviolo {
namespace {

using Engine::Dropdown;
using Engine::Selectable;
using Tessark::Vossel::AssetUrlForm;
using Tessark::Vossel::DownloadManifestJob;
using Tessark::Vossel::DUnitAssetAction;
using Tessark::Vossel::MainController;
using Tessark::Vossel::MainVosselState;
using Tessark::Vossel::UnitController;
using Tessark::Vossel::VosselInstaller;
using Tessark::Vossel::VosselStateMachine;

/// The developers' preview tool, started in place of the game and pointed at the sandbox's bundles.
class PreviewTool : public Journey {
protected:
    std::string AssetUrl() { return Server().Url() + "/assets/preview"; }

    // Looks the form up anew on each call and gives null when it is not in the scene, so a test
    // can wait for it to come and also check that it has gone.
    Ref<AssetUrlForm> Form() const {
        const Ref<SceneObject> object = SceneObject::Find("AssetUrlForm");
        return object ? object->GetComponent<AssetUrlForm>() : nullptr;
    }

    // Needs a current installer. While the tool restarts there may be none, so a caller that waits
    // through a restart tests VosselInstaller::Current() first.
    Ref<Container> Tool() const { return VosselInstaller::Current()->VosselContainer(); }

    // Both conditions count: the machine must have finished its transition and have come to rest
    // in the main state.
    bool IsAtWork() const {
        const Ref<VosselStateMachine> machine = Tool()->Resolve<VosselStateMachine>();
        return !machine->IsTransitioning() && Is<MainVosselState>(machine->Current());
    }

    void WaitForForm() {
        WaitUntil([this] { return Form() && Form()->IsActiveAndEnabled(); }, "the address form");
    }

    // Returns as soon as the button is tapped. The caller waits for the outcome, which may be the
    // main state or an error on the form.
    void Submit(const std::string& address) {
        WaitForForm();
        const Ref<AssetUrlForm> form = Form();
        User().Type(form->AssetUrlInputField(), address);
        Tap(form->SubmitButton());
    }

    // Gives the first of the main controller's sub-controllers that is a T, or null if there is
    // none. The current state is cast and used without a check, so call this once IsAtWork()
    // holds.
    template <class T>
    Ref<T> Browser() const {
        const auto state = Cast<MainVosselState>(Tool()->Resolve<VosselStateMachine>()->Current());
        for (const Ref<Tessark::Vossel::AVosselController>& browser : state->Controller()->SubControllers()) {
            if (const auto found = Cast<T>(browser)) {
                return found;
            }
        }
        return nullptr;
    }

    Ref<UnitController> Units() const { return Browser<UnitController>(); }

    // Expects the unit browser to be closed, since the same toggle opens it at the start and
    // closes it at the end. The name is the one shown in the list, such as "Cinderling", not the
    // asset id.
    void StandUnit(const std::string& name) {
        Tap("MenuBarView._menuBar/Vossel_MenuToggle[1]");
        WaitForView("UnitView");
        TapText(name);
        WaitUntil([this] { return IsShowing("UnitView.UnitLoadedContainer"); }, "the unit");
        Tap("MenuBarView._menuBar/Vossel_MenuToggle[1]");
        WaitUntilGone("UnitView");
    }

    /// The form's title, its error of two lines and its input row stand apart inside the dialog, the title
    /// at its left, whatever the screen's shape.
    void ExpectTheFormWholeAtEveryShape() {
        AtEveryShape([this](const std::string& shape) {
            // The layout gets a moment to follow the new shape before anything is measured.
            Wait(0.1f);
            const Ref<RectTransform> dialog = Form()->Dialog();
            // Parts are found by name below the dialog and measured in screen space, so that their
            // edges can be compared with each other whatever their parents.
            const auto part = [&](std::string_view name) {
                return EngineUtil::ToScreenSpaceRect(
                    Cast<RectTransform>(EngineUtil::FindNestedChild(dialog, name)));
            };
            const Rect whole = EngineUtil::ToScreenSpaceRect(dialog);
            const Rect title = part("Title");
            const Rect error = part("Error Text");
            const Rect row = part("Asset Url");
            // Here y grows upwards: a rect's y is its lower edge and YMax() its upper one. From
            // top to bottom the order is title, error, input row, with half a unit of slack for
            // rounding.
            EXPECT_LE(error.YMax(), title.y + 0.5f) << shape << ": the error runs into the title";
            EXPECT_GE(error.y, row.YMax() - 0.5f) << shape << ": the input row stands over the error";
            const Ref<TextGraphic> errorText = Form()->ErrorText();
            // The rects above describe the boxes and not the text in them, so the height that the
            // text needs is compared with its box separately.
            EXPECT_LE(errorText->PreferredHeight(), errorText->GetComponent<RectTransform>()->Size().y + 0.5f)
                << shape << ": the error's second line spills out of its box";
            EXPECT_GE(title.y, whole.y) << shape;
            EXPECT_LE(title.YMax(), whole.YMax()) << shape;
            EXPECT_GE(row.y, whole.y) << shape << ": the input row hangs below the dialog";
            EXPECT_NEAR(title.x, error.x, 0.5f) << shape << ": the title stands at the dialog's left";
        });
    }

    // Meant for a start with no address kept. With one that works the tool never shows the form,
    // and Submit would wait for it in vain.
    void StartAtWork() {
        LaunchPreviewTool();
        Submit(AssetUrl());
        WaitUntil([this] { return IsAtWork(); }, "the main state");
        WaitForView("MenuBarView");
    }
};

TEST_F(PreviewTool, AFirstStartAsksForTheAddressAndKeepsTheOneThatWorks) {
    LaunchPreviewTool();
    WaitForForm();
    EXPECT_EQ(Form()->AssetUrlInputField()->Text(), "");
    // The error object is inactive until a try has failed, which is why later tests take its
    // activity as the sign of failure.
    EXPECT_FALSE(Form()->ErrorText()->GetSceneObject()->IsActiveInHierarchy());
    PhotographAtEveryShape("preview_asset_url_form");

    // The added slash checks two things: that the address still works with it, and that it is
    // stored unchanged.
    Submit(AssetUrl() + "/");
    WaitUntil([this] { return IsAtWork(); }, "the main state");
    WaitForView("MenuBarView");
    EXPECT_FALSE(Form());
    // As typed, with its slash.
    EXPECT_EQ(Preferences::GetString(DownloadManifestJob::ASSET_URL_PLAYER_PREF_KEY), AssetUrl() + "/");
    PhotographAtEveryShape("preview_menu_bar");
}

TEST_F(PreviewTool, AnAddressThatFailsKeepsTheFormUpWithItsError) {
    LaunchPreviewTool();
    Submit("not an address");
    WaitUntil([this] { return Form()->ErrorText()->GetSceneObject()->IsActiveInHierarchy(); }, "the error");
    EXPECT_EQ(Form()->ErrorText()->Text(), "Failed to download manifest from [not an address]");
    EXPECT_FALSE(Form()->LoadingScrim()->IsActiveInHierarchy());
    PhotographAtEveryShape("preview_asset_url_failed");
    ExpectTheFormWholeAtEveryShape();

    // A server that answers with garbage fails the same way.
    Server().Inject("metadata", Fault::Garble());
    Submit(AssetUrl());
    // The error from the first try is still showing, so it cannot mark the end of this one. The
    // loading scrim going away does.
    WaitUntil([this] { return !Form()->LoadingScrim()->IsActiveInHierarchy(); }, "the end of the try");
    EXPECT_EQ(Form()->ErrorText()->Text(), "Failed to download manifest from [" + AssetUrl() + "]");
    // Neither failed address was stored; one is kept once its manifest has loaded.
    EXPECT_TRUE(Preferences::GetString(DownloadManifestJob::ASSET_URL_PLAYER_PREF_KEY).empty());

    // The same address now works with no call to ClearFaults: the garbled answer was spent on the
    // try before.
    Submit(AssetUrl());
    WaitUntil([this] { return IsAtWork(); }, "the main state");
    ExpectError("Failed to load bundle manifest from not an address");
    ExpectError("Exception while loading bundle manfiest");
}

// However long the address that failed, its error leaves the dialog on the screen, so that the address can be
// mended and tried again.
TEST_F(PreviewTool, AnAddressOfAnyLengthThatFailsLeavesTheFormToMendIt) {
    LaunchPreviewTool();
    // A hundred thousand letters without a space give the text no word break to wrap at.
    const std::string address = "http://" + std::string(100'000, 'a');
    Submit(address);
    WaitUntil([this] { return Form()->ErrorText()->GetSceneObject()->IsActiveInHierarchy(); }, "the error");
    EXPECT_EQ(Form()->ErrorText()->Text(), "Failed to download manifest from [" + address + "]");
    // Both edges are checked, since a dialog that grows with its error could leave the screen at
    // the top or at the bottom.
    AtEveryShape([this](const std::string& shape) {
        Wait(0.1f);
        const Rect dialog = EngineUtil::ToScreenSpaceRect(Form()->Dialog());
        EXPECT_GE(dialog.y, 0) << shape;
        EXPECT_LE(dialog.YMax(), Screen::Size().y) << shape;
    });
    ExpectTheFormWholeAtEveryShape();
    PhotographAtEveryShape("preview_asset_url_long");

    // The whole address is chosen at once, and written over.
    User().Tap(Form()->AssetUrlInputField());
    User().PressKey(Key::LeftControl, Key::A);
    Input::Text(AssetUrl());
    Tap(Form()->SubmitButton());
    WaitUntil([this] { return IsAtWork(); }, "the main state");
    // The beginning of the address is enough to recognise the error.
    ExpectError("Failed to load bundle manifest from http://aaaa");
}

TEST_F(PreviewTool, ASecondTapWhileAnAddressIsTriedTriesItOnce) {
    LaunchPreviewTool();
    WaitForForm();
    User().Type(Form()->AssetUrlInputField(), AssetUrl());
    // Clearing the record here makes the count below cover this try alone.
    Server().ClearCalls();
    // The delay of one second keeps the first try open, so that the second tap, 0.1 seconds later,
    // falls in the middle of it.
    Server().Inject("metadata", Fault::Delay(TimeSpan::FromSeconds(1)));
    User().Tap(Form()->SubmitButton());
    EXPECT_TRUE(Form()->LoadingScrim()->IsActiveInHierarchy());
    Wait(0.1f);
    try {
        User().Tap(Form()->SubmitButton());
    } catch (const std::exception&) {
        // The loading layer may take the tap before it reaches the button.
    }
    WaitUntil([this] { return IsAtWork(); }, "the main state");
    const std::vector<std::string> downloads = Server().Downloads();
    const auto isMetadata = [](const std::string& name) { return name.ends_with("metadata"); };
    // A second try would have fetched the metadata again, so one download shows that the second
    // tap started nothing.
    EXPECT_EQ(std::ranges::count_if(downloads, isMetadata), 1) << testing::PrintToString(downloads);
}

TEST_F(PreviewTool, AStoredAddressStartsTheToolWithoutAsking) {
    StartAtWork();
    // The preferences outlive the quit, so the second launch finds the address that the first one
    // stored.
    Quit();
    LaunchPreviewTool();
    WaitUntil([this] { return IsAtWork(); }, "the main state");
    EXPECT_FALSE(Form());
}

TEST_F(PreviewTool, AStoredAddressThatFailsAsksAgainAndIsKept) {
    // Written straight into the preferences, as no failing address gets there through the form.
    Preferences::SetString(DownloadManifestJob::ASSET_URL_PLAYER_PREF_KEY, "http://127.0.0.1:1/gone");
    LaunchPreviewTool();
    WaitUntil([this] { return Form() && Form()->ErrorText()->GetSceneObject()->IsActiveInHierarchy(); },
              "the error");
    EXPECT_EQ(Form()->ErrorText()->Text(), "Failed to download manifest from [http://127.0.0.1:1/gone]");
    // The failed address appears in the error, while the field stays empty for a new one.
    EXPECT_EQ(Form()->AssetUrlInputField()->Text(), "");
    // A failure does not wipe the stored address, so a server that is down for a while does not
    // cost the user the setting.
    EXPECT_EQ(Preferences::GetString(DownloadManifestJob::ASSET_URL_PLAYER_PREF_KEY),
              "http://127.0.0.1:1/gone");
    ExpectError("Failed to load bundle manifest from http://127.0.0.1:1/gone");
}

TEST_F(PreviewTool, AUnitChosenInItsMenuStandsOnTheStageAndASearchFindsAnother) {
    StartAtWork();
    // The log can be registered once the tool's container exists, and it records the actions
    // dispatched from then on. Registered before the first unit is chosen, it sees the whole
    // sequence counted at the end.
    const auto loads = New<ActionLog<DUnitAssetAction>>();
    Tool()->Resolve<DispatchSystem>()->Register(loads.Get());

    TapText("Units");
    WaitForView("UnitView");
    EXPECT_TRUE(IsShowing("UnitView.UnitUnloadedContainer"));
    TapText("Cinderling");
    WaitUntil([this] { return IsShowing("UnitView.UnitLoadedContainer"); }, "the unit's details");
    EXPECT_EQ(Text("UnitView.UnitNameLabel"), "cinderling");
    EXPECT_THAT(Text("UnitView.UnitVertCountLabel"), testing::MatchesRegex("[1-9][0-9]* verts"));
    // Held past the unit's life on purpose: a Ref to a destroyed object tests false, which shows
    // below that the first unit has gone.
    const Ref<SceneObject> cinderling = Units()->CurrentUnit();
    ASSERT_TRUE(cinderling);
    EXPECT_EQ(cinderling->GetTransform()->Position(), UnitController::DefaultUnitPosition);
    PhotographAtEveryShape("preview_unit_browser");

    // Tab opens the search; typing narrows it to the ids that hold the text.
    User().PressKey(Key::Tab);
    WaitForView("SearchView");
    TypeInto("SearchView.InputField", "VASK");
    EXPECT_EQ(Texts("SearchView.UnitResultsList"), std::vector<std::string>{"Vask"});
    EXPECT_TRUE(Texts("SearchView.EnvResultsList").empty());
    PhotographAtEveryShape("preview_search");
    TapText("Vask");
    WaitUntilGone("SearchView");
    WaitUntil([this] { return Text("UnitView.UnitNameLabel") == "vask"; }, "the searched unit");
    EXPECT_FALSE(cinderling) << "The first unit goes as the next is chosen";

    Tap("UnitView.UnloadUnitButton");
    EXPECT_TRUE(IsShowing("UnitView.UnitUnloadedContainer"));
    EXPECT_FALSE(Units()->CurrentUnit());
    const std::vector<DUnitAssetAction> announced = loads->All<DUnitAssetAction>();
    // The three are the two loads and the final unload. Replacing the first unit with the second
    // is not announced as an unload of its own.
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(announced[0].UnitObject, nullptr) << "The first unit has gone";
    EXPECT_EQ(announced[1].ActionType, DUnitAssetAction::Type::Loaded);
    EXPECT_EQ(announced[2].ActionType, DUnitAssetAction::Type::Unloaded);
}

TEST_F(PreviewTool, AUnitThatCannotBeLoadedLeavesTheStageEmptyAndSaysSo) {
    StartAtWork();
    const auto loads = New<ActionLog<DUnitAssetAction>>();
    Tool()->Resolve<DispatchSystem>()->Register(loads.Get());
    TapText("Units");
    TapText("Cinderling");
    WaitUntil([this] { return IsShowing("UnitView.UnitLoadedContainer"); }, "the unit");

    // The count of 100 keeps the failure in force if the bundle is requested more than once; a
    // single failure could be made good by another request.
    Server().Inject("unit_ixie", Fault::Fail(404), 100);
    TapText("Ixie");
    // The first entry is Cinderling's load, already in the log, so the second marks the end of
    // Ixie's.
    WaitUntil([&] { return loads->All<DUnitAssetAction>().size() >= 2; }, "the end of the load");
    // Nothing stands on the stage: the details, and the browsers that use the unit, say so.
    EXPECT_TRUE(IsShowing("UnitView.UnitUnloadedContainer"));
    EXPECT_FALSE(IsShowing("UnitView.UnitLoadedContainer"));
    EXPECT_FALSE(Units()->CurrentUnit());
    EXPECT_EQ(loads->All<DUnitAssetAction>().back().ActionType, DUnitAssetAction::Type::Unloaded);
    // The first toggle closes the unit browser and the second opens the effects, whose dropdown
    // takes its options from the standing unit.
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[1]");
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[2]");
    WaitForView("EffectView");
    EXPECT_TRUE(Find("EffectView.EffectDropdown")->GetComponent<Dropdown>()->Options().empty());
    ExpectError("unit_ixie");

    // Another choice loads as before.
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[2]");
    StandUnit("Morrel");
    EXPECT_EQ(Units()->CurrentUnit()->Name(), "morrel");
}

TEST_F(PreviewTool, TheSearchListsEverythingUntilATermNarrowsIt) {
    StartAtWork();
    // Opened the first time, and again after a term, the empty field finds every id; environments are named
    // as their browser names them.
    for (int opening = 0; opening < 2; ++opening) {
        // The second round opens the search after "CAV" was typed and the view closed with Escape,
        // so it shows that the old term is not carried over.
        Tap("MenuBarView.SearchButton");
        WaitForView("SearchView");
        EXPECT_EQ(Text("SearchView.InputField"), "");
        EXPECT_THAT(Texts("SearchView.UnitResultsList"), testing::Contains("Brindle")) << opening;
        // The order is checked too: Meadow stands before Cavern, so the list is not sorted by
        // name.
        EXPECT_THAT(Texts("SearchView.EnvResultsList"), testing::ElementsAre("Meadow", "Cavern")) << opening;
        TypeInto("SearchView.InputField", "CAV");
        EXPECT_TRUE(Texts("SearchView.UnitResultsList").empty());
        EXPECT_THAT(Texts("SearchView.EnvResultsList"), testing::ElementsAre("Cavern"));
        User().PressKey(Key::Escape);
        WaitUntilGone("SearchView");
    }

    // A term of any length finds nothing, and choosing it all and taking it away finds everything again.
    Tap("MenuBarView.SearchButton");
    WaitForView("SearchView");
    User().PressKey(Key::LeftControl, Key::A);
    Input::Text(std::string(100'000, 'a'));
    Settle();
    EXPECT_TRUE(Texts("SearchView.UnitResultsList").empty());
    EXPECT_TRUE(Texts("SearchView.EnvResultsList").empty());
    // Selecting all first lets one Backspace empty the field, however long the term.
    User().PressKey(Key::LeftControl, Key::A);
    User().PressKey(Key::Backspace);
    EXPECT_THAT(Texts("SearchView.EnvResultsList"), testing::ElementsAre("Meadow", "Cavern"));
}

TEST_F(PreviewTool, AFormationStandsTheUnitOnItsFirstLeftPointAndResetPutsItBack) {
    StartAtWork();
    TapText("Units");
    TapText("Morrel");
    WaitUntil([this] { return IsShowing("UnitView.UnitLoadedContainer"); }, "the unit");
    // The menu's own heading reads "Units" too.
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[1]");
    WaitUntilGone("UnitView");

    TapText("Formations");
    WaitForView("FormationPickerView");
    // Reset leads the list, ahead of the formations themselves.
    EXPECT_THAT(Texts("FormationPickerView.FormationScrollRect"),
                testing::ElementsAre("Reset", "Duel", "Three against three"));
    PhotographAtEveryShape("preview_formations");
    TapText("Duel");
    // The formation moves the standing unit rather than loading it again, so one Ref to its
    // transform serves for both checks.
    const Ref<Transform> unit = Units()->CurrentUnit()->GetTransform();
    EXPECT_EQ(unit->Position(), SceneObject::Find("DuelCaster")->GetTransform()->Position());

    TapText("Reset");
    // Reset is checked against the unit's parent, by local position, where the formation was
    // checked in world space.
    EXPECT_EQ(unit->LocalPosition(), Vector3::Zero());
    EXPECT_NEAR(unit->EulerAngles().y, 90, 0.01f);
}

TEST_F(PreviewTool, TheEffectsOfTheStandingUnitPlayAtATargetUntilTheirTimeIsUp) {
    StartAtWork();
    using Tessark::Vossel::EffectController;
    StandUnit("Cinderling");
    TapText("Effects");
    WaitForView("EffectView");
    EXPECT_EQ(Text("EffectView.EffectExpireLabel"), "2");
    EXPECT_EQ(Text("EffectView.EffectDropdown"), "ember_bolt");
    TapText("Add target");
    // The target is loaded from the server, so the tap alone does not mean that it stands.
    WaitUntil([this] { return Browser<EffectController>()->Target() != nullptr; }, "the target");
    EXPECT_TRUE(IsShowing("EffectView.DestroyTargetButton"));

    Tap("EffectView.PlayButton");
    WaitUntil([this] { return Browser<EffectController>()->Player()->NumVisualsPlaying() == 1; },
              "the effect");
    EXPECT_TRUE(IsShowing("EffectView.StopButton"));
    PhotographAtEveryShape("preview_effects", 1080, 0.1f);
    // Two seconds and the visual's exit time.
    Wait(3);
    EXPECT_EQ(Browser<EffectController>()->Player()->NumVisualsPlaying(), 0);
    EXPECT_TRUE(IsShowing("EffectView.PlayButton"));
    EXPECT_EQ(Text("EffectView.EffectRemainingTimeLabel"), "0.00");

    // A unit whose bundle holds no effects offers none.
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[2]");
    StandUnit("Morrel");
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[2]");
    WaitForView("EffectView");
    EXPECT_FALSE(Find("EffectView.PlayButton")->GetComponent<Selectable>()->IsInteractable());
    EXPECT_TRUE(Find("EffectView.EffectDropdown")->GetComponent<Dropdown>()->Options().empty());
}

TEST_F(PreviewTool, ATargetThatCannotBeLoadedCanBeAskedForAgain) {
    StartAtWork();
    using Tessark::Vossel::EffectController;
    StandUnit("Cinderling");
    TapText("Effects");
    WaitForView("EffectView");
    // The half second before the cut leaves time to see the button change while the load is under
    // way, and ALWAYS makes further requests fail too.
    Server().Inject("templates", Fault::Cut(0, TimeSpan::FromSeconds(0.5)), Fault::ALWAYS);
    TapText("Add target");
    EXPECT_TRUE(IsShowing("EffectView.DestroyTargetButton")) << "while it is on its way";
    WaitUntil([this] { return IsShowing("EffectView.CreateTargetButton"); }, "the offer of a target again");
    EXPECT_FALSE(IsShowing("EffectView.DestroyTargetButton")) << "there is no target to remove";
    EXPECT_FALSE(Browser<EffectController>()->Target());
    // One failed load is reported at three levels: the bundle, its address and the asset wanted
    // from it.
    ExpectError("Failed to load bundle with name [templates]");
    ExpectError("/assets/preview/templates]");
    ExpectError("Failed to load asset with id [templates/Target]");

    // A fault set with ALWAYS does not run out by itself, so it has to be lifted before the second
    // request.
    Server().ClearFaults();
    TapText("Add target");
    WaitUntil([this] { return Browser<EffectController>()->Target() != nullptr; }, "the target");
    EXPECT_TRUE(IsShowing("EffectView.DestroyTargetButton"));
    EXPECT_FALSE(IsShowing("EffectView.CreateTargetButton"));
}

TEST_F(PreviewTool, TheCameraJumpsToTheEnvironmentsViewAndOrbitsWithTheDragsNoMenuTakes) {
    StartAtWork();
    using Tessark::Vossel::CameraController;
    const Ref<CameraController> camera = Browser<CameraController>();
    // The cameras belong to the environment and may arrive after the menu bar does.
    WaitUntil([&] { return !camera->CameraProxies().empty(); }, "the environment's cameras");
    TapText("Camera");
    WaitForView("CameraMenuView");
    PhotographAtEveryShape("preview_camera");
    EXPECT_THAT(Texts("CameraMenuView.CameraProxyList"), testing::Contains("Default"));

    const Ref<Transform> eye = Camera::Main()->GetTransform();
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[3]");
    WaitUntilGone("CameraMenuView");
    // As the ability preview does, so that the camera looks at the point that it turns about.
    using Tessark::Vossel::DCameraAction;
    const Ref<Transform> stage = SceneObject::Find(MainController::PREVIEW_CONTAINER_NAME)->GetTransform();
    // Dispatched directly, with no menu involved. It puts the eye at MIN_ZOOM_DIST from the stage,
    // a known start for the zoom and the orbit below.
    Tool()->Resolve<DispatchSystem>()->Dispatch(DCameraAction(DCameraAction::Type::LookAt, stage, 0));
    EXPECT_NEAR(Distance(eye->Position(), stage->Position()), CameraController::MIN_ZOOM_DIST, 0.01f);

    const Ref<Component> surface = SceneObject::Find("Input Surface")->GetTransform();
    User().Wheel(surface, -5);
    Settle();
    // The wheel brings the zoom to a tenth and the eye to 9.5 from the point it looks at.
    EXPECT_NEAR(camera->ZoomPercent(), 0.1f, 0.001f);
    EXPECT_NEAR(Distance(eye->Position(), camera->LookAtPosition()), 9.5f, 0.01f);

    const Vector3 before = eye->Position();
    Drag("MenuBarView._menuBar", {300, 0});
    EXPECT_EQ(eye->Position(), before) << "A drag that starts on a menu is not the camera's";
    User().Drag(surface, {300, 0});
    Settle();
    EXPECT_NE(eye->Position(), before);
    // The eye has moved but is still 9.5 away: the drag turned it about its point without zooming.
    EXPECT_NEAR(Distance(eye->Position(), camera->LookAtPosition()), 9.5f, 0.01f);
}

TEST_F(PreviewTool, AnAbilityPreviewPlaysItsGroupsFromTheUnitAndStandsItsFoesOnTheLayout) {
    StartAtWork();
    using Tessark::Vossel::AbilityPreviewController;
    const Ref<AbilityPreviewController> previews = Browser<AbilityPreviewController>();
    // The unit comes first, as the previews are played from it.
    StandUnit("Cinderling");
    TapText("Abilities");
    WaitForView("AbilityPreviewView");
    EXPECT_EQ(Texts("AbilityPreviewView.PreviewSelectList"),
              (std::vector<std::string>{"training_volley", "duel_spark"}));
    TapText("training_volley");
    WaitUntil([&] { return previews->LoadedPreview() != nullptr; }, "the preview");
    // The preview can be loaded a little before the view shows it, so the labels are read after
    // things settle.
    Settle();
    EXPECT_EQ(Text("AbilityPreviewView.PreviewNameLabel"), "training_volley");
    EXPECT_EQ(Text("AbilityPreviewView.PreviewDurationLabel"), "Duration:  2.80s");

    User().PressKey(Key::Space);
    ASSERT_TRUE(previews->LoadedPreview()->IsPlaying());
    // Each group starts its delay after the one before it: at 0.2, 1.1 and 2.3 seconds.
    Wait(1.4f);
    const auto& groups = previews->LoadedPreview()->VisualGroups();
    EXPECT_TRUE(groups[0].HasStarted && groups[1].HasStarted);
    EXPECT_FALSE(groups[2].HasStarted);
    PhotographAtEveryShape("preview_ability", 1080, 0.1f);
    WaitUntil([&] { return !previews->LoadedPreview()->IsPlaying(); }, "the end of the play");
    EXPECT_FALSE(groups[2].HasStarted) << "A finished play starts again from nothing";

    // The arrow keys step through the list, round to its start.
    User().PressKey(Key::RightArrow);
    WaitUntil([&] { return previews->LoadedPreviewAssetId() == "unit__shared/duel_spark"; },
              "the next preview");
    // With two previews in the list, the second press steps past the end and comes back to the
    // first.
    User().PressKey(Key::RightArrow);
    WaitUntil([&] { return previews->LoadedPreviewAssetId() == "unit__shared/training_volley"; },
              "the first again");
    Settle();

    // On a layout the foes take the right spawn points, in their order.
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[5]");
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[6]");
    WaitForView("FormationPickerView");
    TapText("Three against three");
    // Positions are compared with a small tolerance. Both objects must be in the scene, as neither
    // lookup is checked for null.
    const auto standsOn = [](const char* model, const char* point) {
        return Distance(SceneObject::Find(model)->GetTransform()->Position(),
                        SceneObject::Find(point)->GetTransform()->Position()) < 0.001f;
    };
    EXPECT_TRUE(standsOn("Near Foe", "SkirmishR1"));
    EXPECT_TRUE(standsOn("Far Foe", "SkirmishR2"));
}

TEST_F(PreviewTool, APreviewStillOnItsWayWhenTheUnitFailsLeavesNoScrimStanding) {
    StartAtWork();
    using Tessark::Vossel::AbilityPreviewController;
    const Ref<AbilityPreviewController> previews = Browser<AbilityPreviewController>();
    const auto loads = New<ActionLog<DUnitAssetAction>>();
    StandUnit("Cinderling");
    // Registered after Cinderling stands, so the log starts empty and its first entry will be the
    // end of Ixie's load.
    Tool()->Resolve<DispatchSystem>()->Register(loads.Get());

    // Another unit is asked for on a slow network, and a preview of the one that stands is chosen before
    // that unit's load fails.
    Server().Inject("unit_ixie", Fault::Cut(0, TimeSpan::FromSeconds(2)), Fault::ALWAYS);
    Server().Inject("unit__shared", Fault::Delay(TimeSpan::FromSeconds(4)));
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[1]");
    WaitForView("UnitView");
    // StandUnit would not do here, since it waits for the unit to load, and this load must still
    // be running while the preview is chosen.
    TapText("Ixie");
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[1]");
    WaitUntilGone("UnitView");
    TapText("Abilities");
    WaitForView("AbilityPreviewView");
    TapText("training_volley");
    Settle();
    // These two make sure that the situation under test has come about: the preview is loading and
    // the unit has not failed yet. Without them the checks below could pass for nothing.
    ASSERT_TRUE(IsShowing("LoadingScrimView")) << "The preview is on its way";
    ASSERT_TRUE(loads->All<DUnitAssetAction>().empty());

    WaitUntil([&] { return !loads->All<DUnitAssetAction>().empty(); }, "the end of the unit's load");
    Settle();
    EXPECT_EQ(loads->All<DUnitAssetAction>().back().ActionType, DUnitAssetAction::Type::Unloaded);
    EXPECT_FALSE(IsShowing("LoadingScrimView")) << "The preview whose load was given up holds no scrim";
    EXPECT_FALSE(previews->LoadedPreview());
    ExpectError("unit_ixie");

    // The tool answers taps again: the preview loads once asked for anew.
    TapText("Abilities");
    WaitUntilGone("AbilityPreviewView");
    StandUnit("Cinderling");
    TapText("Abilities");
    WaitForView("AbilityPreviewView");
    TapText("training_volley");
    WaitUntil([&] { return previews->LoadedPreview() != nullptr; }, "the preview");
    Settle();
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

TEST_F(PreviewTool, LetterKeysJumpTheListsAndTabAndEscapeOpenAndCloseTheSearch) {
    StartAtWork();
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[1]");
    WaitForView("UnitView");
    const Ref<UI::WrappedScrollRect> units = Cast<UI::WrappedScrollRect>(Find("UnitView.UnitSelectList"));
    ASSERT_TRUE(units);
    // A vertical list is at 1 at its top and at 0 at its end.
    User().PressKey(Key::W);
    Settle();
    EXPECT_LT(units->GetNormalizedPosition(), 0.1f) << "Wrenna is last";
    // A letter that begins no name leaves the list where it was, at its end, rather than sending
    // it back to the top.
    User().PressKey(Key::Q);
    Settle();
    EXPECT_LT(units->GetNormalizedPosition(), 0.1f) << "No unit begins with q";
    User().PressKey(Key::B);
    Settle();
    EXPECT_GT(units->GetNormalizedPosition(), 0.9f);

    User().PressKey(Key::Tab);
    WaitForView("SearchView");
    EXPECT_EQ(Text("SearchView.InputField"), "") << "The Tab that opened it is not typed";
    // Escape is held over two steps before it is released, so the view has to cope with a key that
    // stays down longer than one step.
    Input::KeyDown(Key::Escape);
    Step(2);
    Input::KeyUp(Key::Escape);
    WaitUntilGone("SearchView");
    // After that longer press the search must still open again.
    Tap("MenuBarView.SearchButton");
    WaitForView("SearchView");
}

TEST_F(PreviewTool, TurnsOfTheStageAreKeptForEachEnvironment) {
    StartAtWork();
    const Ref<Transform> stage = SceneObject::Find(MainController::PREVIEW_CONTAINER_NAME)->GetTransform();
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[4]");
    WaitForView("EnvironmentView");
    EXPECT_EQ(Text("EnvironmentView.EnvNameLabel"), "meadow");
    EXPECT_THAT(Text("EnvironmentView.EnvTriCountLabel"), testing::MatchesRegex("[1-9][0-9]* tris"));
    PhotographAtEveryShape("preview_environments");
    // Each tap turns the stage by 90 degrees, so three give 270. The sum is stored under the
    // environment's asset id, which serves as the preference key.
    for (int turn = 0; turn < 3; ++turn) {
        Tap("EnvironmentView.RotateEnvButton");
    }
    EXPECT_FLOAT_EQ(Preferences::GetFloat("env_meadow/meadow"), 270);
    EXPECT_NEAR(stage->EulerAngles().y, 270, 0.01f);

    TapText("Cavern");
    WaitUntil([this] { return Text("EnvironmentView.EnvNameLabel") == "cavern"; }, "the cavern");
    // The cavern was shown but never turned, and showing an environment stores nothing for it.
    EXPECT_FALSE(Preferences::HasKey("env_cavern/cavern"));
    TapText("Meadow");
    WaitUntil([this] { return Text("EnvironmentView.EnvNameLabel") == "meadow"; }, "the meadow again");
    // The kept turn comes on top of the stage's own.
    EXPECT_NEAR(stage->EulerAngles().y, 180, 0.01f);
    Tap("EnvironmentView.UnloadEnvButton");
    EXPECT_FALSE(IsShowing("EnvironmentView.EnvLoadedContainer"));
}

// A unit or an environment chosen while another is still on its way replaces it: the one that comes late
// never stands, and the browsers that take the unit as their caster hear of the last one alone.
TEST_F(PreviewTool, AChoiceMadeWhileAnotherIsOnItsWayReplacesIt) {
    StartAtWork();
    const auto loads = New<ActionLog<DUnitAssetAction>>();
    Tool()->Resolve<DispatchSystem>()->Register(loads.Get());
    // Delaying the first choice makes the second one finish before it, the order in which a late
    // arrival could wrongly take the stage.
    Server().Inject("unit_vask", Fault::Delay(TimeSpan::FromSeconds(1)), Fault::ALWAYS);
    Server().Inject("env_cavern", Fault::Delay(TimeSpan::FromSeconds(1)), Fault::ALWAYS);

    Tap("MenuBarView._menuBar/Vossel_MenuToggle[1]");
    WaitForView("UnitView");
    // The letter key scrolls the list to V, which brings Vask within reach of the tap.
    User().PressKey(Key::V);
    TapText("Vask");
    TapText("Tolla");
    // Two seconds outlast the delay of one, so Vask's late answer has had time to arrive before
    // the checks.
    Wait(2);
    EXPECT_EQ(Text("UnitView.UnitNameLabel"), "tolla");
    ASSERT_TRUE(Units()->CurrentUnit());
    EXPECT_EQ(Units()->CurrentUnit()->Name(), "tolla");
    EXPECT_EQ(SceneObject::Find("vask"), nullptr);
    const std::vector<DUnitAssetAction> announced = loads->All<DUnitAssetAction>();
    // The load that was replaced is not announced at all, neither as loaded nor as unloaded.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].UnitObject, Units()->CurrentUnit());
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[1]");
    WaitUntilGone("UnitView");

    Tap("MenuBarView._menuBar/Vossel_MenuToggle[4]");
    WaitForView("EnvironmentView");
    EXPECT_EQ(Text("EnvironmentView.EnvNameLabel"), "meadow");
    TapText("Cavern");
    TapText("Meadow");
    Wait(2);
    EXPECT_EQ(Text("EnvironmentView.EnvNameLabel"), "meadow");
    EXPECT_TRUE(IsShowing("EnvironmentView.EnvLoadedContainer"));
    // Counts the loaded scenes of a name instead of looking for one, so a second copy of the
    // meadow would show as 2.
    const auto named = [](std::string_view name) {
        return std::ranges::count_if(Scene::All(), [&](const Ref<Scene>& scene) {
            return scene && scene->IsLoaded() && scene->Name() == name;
        });
    };
    EXPECT_EQ(named("cavern"), 0);
    EXPECT_EQ(named("meadow"), 1);
}

TEST_F(PreviewTool, AnEnvironmentThatCannotBeLoadedShowsNoneAndOffersNoneOfItsCameras) {
    StartAtWork();
    using Tessark::Vossel::CameraController;
    const Ref<CameraController> camera = Browser<CameraController>();
    // Cameras must be there first, or the empty list after the failure would prove nothing.
    WaitUntil([&] { return !camera->CameraProxies().empty(); }, "the meadow's cameras");
    Tap("MenuBarView._menuBar/Vossel_MenuToggle[4]");
    WaitForView("EnvironmentView");
    EXPECT_EQ(Text("EnvironmentView.EnvNameLabel"), "meadow");

    Server().Inject("env_cavern", Fault::Fail(404), 100);
    TapText("Cavern");
    // The meadow went as the cavern was asked for.
    WaitUntil([this] { return !IsShowing("EnvironmentView.EnvLoadedContainer"); }, "the end of the load");
    EXPECT_TRUE(camera->CameraProxies().empty());
    ExpectError("env_cavern");

    // Once the server answers again, the cavern itself is had by asking for it again.
    Server().ClearFaults();
    TapText("Cavern");
    WaitUntil([this] { return IsShowing("EnvironmentView.EnvLoadedContainer"); }, "the cavern");
    EXPECT_EQ(Text("EnvironmentView.EnvNameLabel"), "cavern");

    // Going back to the meadow shows that the environment dropped before the failed load can be
    // loaded anew, cameras included.
    TapText("Meadow");
    WaitUntil([this] { return Text("EnvironmentView.EnvNameLabel") == "meadow"; }, "the meadow again");
    EXPECT_TRUE(IsShowing("EnvironmentView.EnvLoadedContainer"));
    EXPECT_FALSE(camera->CameraProxies().empty());
}

TEST_F(PreviewTool, ReloadingTheAssetsStartsTheToolAgainAtTheSameServer) {
    StartAtWork();
    // Keeping the first container alive allows two checks: that a different one has taken its
    // place, and that the old one was disposed.
    const Ref<Container> firstRun = Tool();
    TapText("Settings");
    WaitForView("SettingsView");
    PhotographAtEveryShape("preview_settings");
    TapText("Reload Assets");
    // The order matters: Tool() reads through Current(), which may be null between the runs. The
    // comparison with firstRun rules out the old tool, which is itself at work until it is taken
    // down.
    WaitUntil([&] { return VosselInstaller::Current() && Tool() && Tool() != firstRun && IsAtWork(); },
              "the tool's second start");
    WaitForView("MenuBarView");
    // The reload uses the address stored by the first start, so the form does not come up.
    EXPECT_FALSE(Form());
    EXPECT_TRUE(firstRun->IsDisposed());
}

// The asset server may have gone, or serve something broken, by the time its assets are read again.
TEST_F(PreviewTool, AReloadThatCannotReadTheServerAsksForTheAddressAndStartsAgainFromIt) {
    StartAtWork();
    StandUnit("Cinderling");
    TapText("Settings");
    WaitForView("SettingsView");
    // Injected after the tool has started, so that the first read of the metadata succeeds and the
    // one made by the reload fails.
    Server().Inject("metadata", Fault::Garble());
    TapText("Reload Assets");
    WaitUntil([this] { return Form() && Form()->ErrorText()->GetSceneObject()->IsActiveInHierarchy(); },
              "the error");
    EXPECT_EQ(Form()->ErrorText()->Text(), "Failed to download manifest from [" + AssetUrl() + "]");
    EXPECT_FALSE(Form()->LoadingScrim()->IsActiveInHierarchy());
    // The address that worked before is still stored after the failed reload.
    EXPECT_EQ(Preferences::GetString(DownloadManifestJob::ASSET_URL_PLAYER_PREF_KEY), AssetUrl());
    ExpectError("Exception while loading bundle manfiest");

    // The garbled answer was spent on the reload, so the same address works now.
    Submit(AssetUrl());
    WaitUntil([this] { return IsAtWork(); }, "the main state");
    WaitForView("MenuBarView");
    // The tool works again: a unit stands.
    StandUnit("Cinderling");
}

}  // namespace
}  // namespace Taviolo
