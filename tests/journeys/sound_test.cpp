/*
 * Plays the game's sound through real screens and checks it at three places: the clips on the
 * scene's audio sources, the audio system's counts of active sources, and the volumes of the
 * mixer. The first test follows the music from home into a battle and back, reading the sources by
 * name. The others dispatch audio actions or tap the settings' switches. Fades take time, so a
 * check after a change of music waits for the old source to end, unless the overlap itself is
 * checked.
 */
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/scene_object.h"
#include "framework/assets/asset_registry.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/audio/audio_mixer_ref.h"
#include "framework/audio/audio_system.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

using namespace Tessark::Audio;
using testing::ElementsAre;

class Sound : public BattleJourney {
protected:
    /// The clips that the music sources play now.
    std::vector<std::string> Music() const { return Clips(true); }
    /// The looping clips that the effect sources play now.
    std::vector<std::string> Loops() const { return Clips(false); }

private:
    // Walks the children of the scene's "AudioSystem" object, so the names come in the order of
    // the children, not in that of their start. A clip on two playing sources is listed twice.
    // Each child must have an AudioSource.
    std::vector<std::string> Clips(bool music) const {
        std::vector<std::string> clips;
        const Ref<Transform> sources = SceneObject::Find("AudioSystem")->GetTransform();
        for (int index = 0; index < sources->ChildCount(); ++index) {
            const Ref<SceneObject> source = sources->GetChild(index)->GetSceneObject();
            const Ref<AudioSource> player = source->GetComponent<AudioSource>();
            const bool isMusic = source->Name() == "AudioSource (Music)";
            // Music counts whether it loops or not; an effect counts only if it loops. Otherwise
            // the short sound of a tap could slip into Loops() and fail an exact list such as the
            // meadow's single "Birds_Clip".
            if (isMusic == music && player->IsPlaying() && (music || player->Loop)) {
                clips.push_back(player->Clip()->Name());
            }
        }
        return clips;
    }
};

// Home's music plays while home and what it opens show, gives way to a battle's and comes back after it.
TEST_F(Sound, HomeHasItsMusicAgainAfterABattlesMusic) {
    StartAtHome();
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    EXPECT_THAT(Music(), ElementsAre("Mus_Menu_Main_Clip"));
    PressBack();
    WaitUntilGone("SettingsView");

    StartBattle({.Stages = {Sandbox::Scenery::Meadow}});
    ASSERT_TRUE(WaitForTurn());
    // During a cross-fade both the old and the new music play, and Music() would list two clips.
    Wait(2);
    EXPECT_THAT(Music(), ElementsAre("Mus_Battle_Clip"));
    EXPECT_THAT(Loops(), ElementsAre("Birds_Clip")) << "the meadow's ambience";
    Tap("BattleAutoBattleView.MenuButton");
    Tap("BattleMenuView.QuitButton");
    Tap("DialogView.CancelButton");
    WaitForTheEnd();
    Tap("BattleDefeatView.ContinueButton");
    WaitForHome();
    Wait(2);
    EXPECT_THAT(Music(), ElementsAre("Mus_Menu_Main_Clip"));
    EXPECT_THAT(Loops(), testing::IsEmpty());
}

TEST_F(Journey, MusicCrossFadesAndEffectsShareTheVoicesThatAreLeft) {
    StartAtHome();
    const auto audio = Get<AudioSystem>();
    const auto assets = Get<AssetRegistry>();
    // The callback may come after GetAsset returns and writes to the local `group`, so the wait
    // also keeps that variable alive until it is written.
    const auto load = [&](std::string_view assetId) {
        Ref<AudioClipGroup> group;
        assets->GetAsset(assetId, false, {Unowned, [&](const Ref<AssetHandle>& handle) {
                                              group = handle->GetAsset<AudioClipGroup>();
                                          }});
        WaitUntil([&] { return group != nullptr; }, assetId);
        return group;
    };
    const auto menu = load("audio_music/Mus_Menu_Main");
    const auto battle = load("audio_music/Mus_Battle");
    const auto coins = load("audio_ui/UI_Coins");

    Dispatch(DAudioMusicEventPlayAction{menu});
    Wait(3);
    // Asking for the music that already plays must not start it a second time: the count stays 1.
    // Other music does start beside it, so the count is 2 until the fade ends.
    Dispatch(DAudioMusicEventPlayAction{menu});
    EXPECT_EQ(audio->ActiveMusicCount(), 1);
    Dispatch(DAudioMusicEventPlayAction{battle});
    EXPECT_EQ(audio->ActiveMusicCount(), 2);
    Wait(2);
    EXPECT_EQ(audio->ActiveMusicCount(), 1);

    // Asks for twice as many effects as there are voices, so that the limit is surely reached.
    for (int count = 0; count < 2 * AudioDevice::REAL_VOICE_COUNT; ++count) {
        Dispatch(DAudioEventPlayAction{coins});
    }
    // Only one music source is active by now, yet two voices stay out of the effects' reach, as
    // many as the cross-fade above had in use.
    EXPECT_EQ(audio->ActiveAudioCount(), AudioDevice::REAL_VOICE_COUNT - 2);
    Dispatch(DAudioMusicEventStopAction{});
    Wait(2);
    // Neither count can make up for the other, so a sum of 0 means that both music and effects
    // have ended.
    EXPECT_EQ(audio->ActiveAudioCount() + audio->ActiveMusicCount(), 0);
    assets->Unload();
}

TEST_F(Journey, TheSwitchesOfTheSettingsSilenceMusicAndEffectsInTheMixer) {
    StartAtHome();
    const auto assets = Get<AssetRegistry>();
    Ref<AudioMixer> mixer;
    assets->GetAsset("misc/audio_mixer_ref", false,
                     {Unowned, [&](const Ref<AssetHandle>& handle) {
                          const Ref<SceneObject> root = handle->GetAsset<SceneObject>();
                          mixer = root->GetComponent<AudioMixerRef>()->AudioMixer;
                      }});
    WaitUntil([&] { return mixer != nullptr; }, "the mixer");
    // The mixer is the audio system's too; the copy of its template must not outlive the home scene.
    assets->Unload();
    // The volumes are in decibels, where 0 leaves the sound as it is and does not silence it.
    EXPECT_EQ(mixer->GetFloat("music_vol"), 0);

    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Tap("SettingsView.MusicToggle");
    EXPECT_EQ(mixer->GetFloat("music_vol"), AudioMixer::SILENT_DB);
    // The music's switch must leave the effects' volume alone.
    EXPECT_EQ(mixer->GetFloat("sfx_vol"), 0);
    Tap("SettingsView.SfxToggle");
    EXPECT_EQ(mixer->GetFloat("sfx_vol"), AudioMixer::SILENT_DB);
    Tap("SettingsView.MusicToggle");
    Tap("SettingsView.SfxToggle");
    EXPECT_EQ(mixer->GetFloat("music_vol"), 0);
    EXPECT_EQ(mixer->GetFloat("sfx_vol"), 0);
}

}  // namespace
}  // namespace Taviolo
