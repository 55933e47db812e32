#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/battle_ways.h"
#include "support/kind_names.h"

namespace Taviolo {

/// Plays the way into a place that downloads its scene's bundle before it shows, on a network that holds the
/// download part way, while the player taps meanwhile: the way in tapped again, the back key, a tap on
/// another button of the screen that the player leaves, the window turned to another shape, or another app
/// gone to and come back from. Then the rest of the download comes, or the connection is cut, or the download
/// stalls until the client gives up on it. Or the download comes whole and the scene is slow to be read out
/// of the bundle, as on a slow device.
///
/// Expected: while the way is covered, no tap reaches the screen under the cover and the cover stands in
/// every frame; at the end no scrim is left up, something can be tapped, and the place's scene is loaded once
/// and shows where the player is in the place, and is not loaded where the player is elsewhere. A cut or lost
/// download ends on the game's dialog or at home; the dialog's button, or the way in taken again from home,
/// brings the player into the place with its scene. However often the player taps, the bundle is asked for
/// once, or twice where the client repeats a cut download. Each case prints its name before it plays, so that
/// a crash of the sanitizers names it.
class HeldScenes : public BattleWays {
public:
    /// What the player does while the download, or the scene's load, is held.
    enum class Way { TapsTwice, PressesBack, TapsAnotherButton, TurnsTheWindow, LeavesTheApp };
    /// How the held download ends, or that only the scene's load was held.
    enum class End { Finishes, IsCut, IsLost, LoadIsSlow };

    /// A place that loads a scene from a downloaded bundle before it shows.
    struct Place {
        std::string Name;
        /// The bundles that may hold its scene, as the battle's environments: each is held once, where it is
        /// downloaded.
        std::vector<std::string> Bundles;
        /// The names of the scenes that they hold.
        std::vector<std::string> Scenes;
        /// The state that the way in enters.
        Type Into;
        /// Readies the player on the server, before the start at home.
        std::function<void(HeldScenes&)> Seed;
        /// From home to the screen whose button leads into the place: gives that button.
        std::function<Ref<Component>(HeldScenes&)> Approach;
    };

    /// Every way and every end, in their order, with the names that their cases carry.
    static constexpr std::array WAY_NAMES = std::to_array<KindName<Way>>({
        {Way::TapsTwice, "TapsTwice"},
        {Way::PressesBack, "PressesBack"},
        {Way::TapsAnotherButton, "TapsAnotherButton"},
        {Way::TurnsTheWindow, "TurnsTheWindow"},
        {Way::LeavesTheApp, "LeavesTheApp"},
    });
    static constexpr std::array END_NAMES = std::to_array<KindName<End>>({
        {End::Finishes, "Finishes"},
        {End::IsCut, "IsCut"},
        {End::IsLost, "IsLost"},
        {End::LoadIsSlow, "LoadIsSlow"},
    });

    static constexpr std::string_view NameOf(Way way);
    static constexpr std::string_view NameOf(End end);

    /// The places, by name.
    static const std::vector<Place>& Places();
    static const Place& PlaceNamed(std::string_view name);
    /// The bundles that hold the scenes of the places, and of those like them that no place takes.
    static std::vector<std::string> SceneBundles();
    /// What shows that a place is on its way: the loading scrim, the overlay of a large download, and the
    /// curtain that a way into a board or a battle draws over the screen until it stands.
    static constexpr std::array<std::string_view, 3> COVERS{"LoadingScrimView", "DownloadOverlayView",
                                                            "BattleStateTransitionView"};
    /// Whether one of them shows, as `isShowing` tells of a view.
    static bool IsCovered(const std::function<bool(std::string_view)>& isShowing);

    /// How much of the bundle comes before the hold.
    static constexpr size_t HELD_BYTES = 256;
    /// How long a held or cut download waits, well within the client's patience for a byte.
    static constexpr float HOLD_S = 6.0f;

protected:
    static constexpr float TAP_GAP_S = 0.1f;

    /// Starts at home as the place's player and plays the way into it as above.
    void PlayHeld(const Place& place, Way way, End end);

private:
    static std::vector<Place> MakePlaces();
    /// From home, the units, and the details of that unit: gives their button of that path.
    static Ref<Component> UnitDetailsButton(HeldScenes& self, uint64_t unit, std::string_view button);
    /// Whether the player is in the place, with its start over.
    bool IsThere(const Place& place) const;
    /// The loaded scenes of the place.
    static std::vector<Ref<Scene>> ScenesOf(const Place& place);
    /// Whether a dialog of the game's asks the player something.
    bool IsAsking() const;
    /// Does to the screen what the player does while a load is held.
    void PlayTheWay(Way way, Vector2 wayIn, const std::optional<Vector2>& other);
    /// Plays until a dialog asks, or until the screen can be used and nothing loads, for as long as a player
    /// would wait.
    void WaitForTheWayOn();
    /// Checks where the player ended: one scene of the place, showing, in the place; none elsewhere.
    void ExpectOneSceneWhereThePlayerIs(const Place& place, const std::string& where);
    /// Answers each dialog that asks by its first button, as a player does who wants to go on. Says whether
    /// one asked.
    bool AnswerTheDialogs(const std::string& where);
};

constexpr std::string_view HeldScenes::NameOf(Way way) {
    return NameIn(WAY_NAMES, way, "");
}

constexpr std::string_view HeldScenes::NameOf(End end) {
    return NameIn(END_NAMES, end, "");
}

}  // namespace Taviolo
