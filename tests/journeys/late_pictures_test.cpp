// A view bound again to another subject while a picture of the one it showed before is still on its way:
// the arrows of the unit screens, the store's tabs, the collection's filter. The picture that comes late is
// not shown on the new subject, and a subject with no picture of its own shows none.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "sandbox/server.h"
#include "support/late_pictures.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

class LatePictures;

/// A view that a player binds again, how they reach it from home at a first subject, and the tap that binds
/// it to the next.
struct Rebinding {
    std::string Name;
    std::function<void(LatePictures&)> Open;
    std::function<void(LatePictures&)> Rebind;
    std::string Root;
};

void PrintTo(const Rebinding& rebinding, std::ostream* out) {
    *out << rebinding.Name;
}

class LatePictures : public LatePictureWays, public testing::WithParamInterface<Rebinding> {
public:
    using CollectionWays::ChooseFilterAndSort;
    using CollectionWays::ChooseTheStoreTab;
    using CollectionWays::OpenTheCollection;
    using CollectionWays::OpenTheStore;
    void OpenTheUnitsDetails() {
        OpenTheCollection();
        OpenTheUnit(Sample::BRINDLE);
    }
    void OpenTheUnitsStones() {
        OpenTheUnitsDetails();
        OpenTheStones();
    }
    void OpenTheUnitsAbility() {
        OpenTheUnitsDetails();
        OpenTheAbility(0);
    }
    void OpenTheProfilesEdit() {
        Tap("HomeView.PlayerXpContainer");
        WaitForView("PlayerProfileView");
        Settle();
        Tap("PlayerProfileView.UsernameAvatarEditButton");
        WaitForView("PlayerProfileEditPopupView");
        Settle();
    }
    void TapAndSettle(const std::string& path) {
        Tap(path);
        Settle();
    }
};

TEST_P(LatePictures, APictureOfTheSubjectShownBeforeDoesNotLandOnTheNext) {
    const Rebinding& rebinding = GetParam();
    AllowErrors();
    StartAsCollector();
    const std::vector<std::string> findings = PicturesThatLandLate(
        [&] { rebinding.Open(*this); }, [&] { rebinding.Rebind(*this); }, rebinding.Root);
    EXPECT_THAT(findings, IsEmpty());
    EXPECT_GT(HeldPictures(), 0u) << "the first subject loads no picture that the next does not";
}

std::vector<Rebinding> Rebindings() {
    return {
        {"UnitDetailsArrows", [](LatePictures& ways) { ways.OpenTheUnitsDetails(); },
         [](LatePictures& ways) { ways.TapAndSettle("UnitDetailsView.CycleRightButton"); },
         "UnitDetailsView"},
        {"StoneArrows", [](LatePictures& ways) { ways.OpenTheUnitsStones(); },
         [](LatePictures& ways) { ways.TapAndSettle("ThaumarStoneView.CycleRightButton"); },
         "ThaumarStoneView"},
        {"AbilityArrows", [](LatePictures& ways) { ways.OpenTheUnitsAbility(); },
         [](LatePictures& ways) { ways.TapAndSettle("UnitAbilityUpgradeView.CycleRightButton"); },
         "UnitAbilityUpgradeView"},
        {"ProfileFramesTab", [](LatePictures& ways) { ways.OpenTheProfilesEdit(); },
         [](LatePictures& ways) { ways.TapAndSettle("PlayerProfileEditPopupView.FrameButtonToggle"); },
         "PlayerProfileEditPopupView"},
        {"StoreTabs", [](LatePictures& ways) { ways.OpenTheStore(0); },
         [](LatePictures& ways) { ways.ChooseTheStoreTab(1); }, "StoreView"},
        {"CollectionFilter", [](LatePictures& ways) { ways.OpenTheCollection(); },
         [](LatePictures& ways) { ways.ChooseFilterAndSort("Locked", "Level"); }, "UnitInventoryView"},
    };
}

INSTANTIATE_TEST_SUITE_P(Views, LatePictures, testing::ValuesIn(Rebindings()),
                         [](const testing::TestParamInfo<Rebinding>& info) { return info.param.Name; });

}  // namespace
}  // namespace Taviolo
