#pragma once

#include <string>
#include <vector>

#include "support/battle_ways.h"

namespace Taviolo {

/// The screens with a scene, each reached by the ways a player takes and left to settle, for journeys and
/// benchmarks that hold them at rest or under their most common dialog. The bundles' background downloads
/// are stopped on the way, since their frames are the downloader's, not the screen's.
class SceneScreens : public BattleWays {
public:
    /// The club war's map of a member of a club, while its registration is open.
    void OpenClubWarMap();
    /// Home as a new day finds it, its banner turning, once each of the banner's entries has shown once and
    /// so has loaded its picture and laid out its texts.
    void OpenHome();
    /// The hero screen of a hero of the player's.
    void OpenHeroScreen();
    /// The heroes' campaign's map, its battle's details closed.
    void OpenCampaignMap();
    /// The first tower's map, beside the details of the floor that it has come to.
    void OpenTower();
    /// The expedition's floors, once the club has set out.
    void OpenExpeditionFloorSelect();
    /// The board of the expedition's first floor.
    void OpenExpeditionBoardScreen();
    /// The club's co-op hub, its raid running.
    void OpenCoopHub();
    /// The ranked arena's lobby over its squad screen.
    void OpenArenaLobby();
    /// The limited-time arena's lobby, once it has opened.
    void OpenLimitedTimeArena();
    /// Opens a dialog over the screen by a tap on `button`, and waits for it to stand.
    void OpenDialog(const std::string& button);
    /// Asks whether to quit, as the back key does at home.
    void AskToQuit();

    /// What `frames` frames of a screen left alone did.
    struct StillFrames {
        int drawn = 0;
        /// The frames, counted from 0, that allocated on the main thread.
        std::vector<int> allocating;
    };
    /// Steps `frames` frames, each sixtieth of a second, touching nothing.
    StillFrames LeaveAlone(int frames);

protected:
    /// Called once the screen's window should be open, from then on: what a screen first shows is laid out
    /// and sent to the driver only when a frame that shows it is drawn.
    virtual void OpenWindow() = 0;

private:
    /// Starts at home, its bundles' downloads stopped, with the window open from then on.
    void Begin();
    /// Waits for what a screen opens with (a popup's entrance, the camera's settling) to have ended.
    void Settled();
    void WaitForCover();
};

}  // namespace Taviolo
