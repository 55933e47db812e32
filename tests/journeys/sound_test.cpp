#include "engine/audio/audio_device.h"
#include "framework/assets/asset_registry.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/audio/audio_system.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using namespace Tessark::Audio;

TEST_F(Journey, MusicCrossFadesAndEffectsShareTheVoicesThatAreLeft) {
    StartAtHome();
    const auto audio = Get<AudioSystem>();
    const auto assets = Get<AssetRegistry>();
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
    Dispatch(DAudioMusicEventPlayAction{menu});
    EXPECT_EQ(audio->ActiveMusicCount(), 1);
    Dispatch(DAudioMusicEventPlayAction{battle});
    EXPECT_EQ(audio->ActiveMusicCount(), 2);
    Wait(2);
    EXPECT_EQ(audio->ActiveMusicCount(), 1);

    for (int count = 0; count < 2 * AudioDevice::REAL_VOICE_COUNT; ++count) {
        Dispatch(DAudioEventPlayAction{coins});
    }
    EXPECT_EQ(audio->ActiveAudioCount(), AudioDevice::REAL_VOICE_COUNT - 2);
    Dispatch(DAudioMusicEventStopAction{});
    Wait(2);
    EXPECT_EQ(audio->ActiveAudioCount() + audio->ActiveMusicCount(), 0);
    assets->Unload();
}

}  // namespace
}  // namespace Taviolo
