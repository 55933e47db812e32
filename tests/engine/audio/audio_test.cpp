/*
 * Checks sound from score text to what a listener hears: notes turned into samples, voices mixed
 * into stereo blocks, and sources that play in a scene. The first tests call the synthesizer and
 * the voice bank directly with exact sample values. The others use a fixture with one source and
 * move time on by running frames, with SDL's dummy driver wherever a device is opened, so no sound
 * hardware is needed.
 */
#include <cstdlib>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synthesizer.h"
#include "engine/device/application.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "support/allocation_count.h"
#include "support/engine/motion_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class AudioTest : public MotionTest {
protected:
    // One note with a step of one second makes a clip one second long; the looping and timing
    // figures below rely on that length.
    AudioTest() { _source->SetClip(New<AudioClip>("sine A4 step=1", true)); }

    // Initialized from the base class's _root, and ready before the constructor body gives it its
    // clip.
    Ref<AudioSource> _source = _root->AddComponent<AudioSource>();
};

// A wave rises through zero once per period, so the count divided by the duration gives the
// frequency. Only a negative sample followed by one at or above zero counts, so starting at zero
// adds nothing.
int RisesThroughZero(std::span<const float> samples) {
    int rises = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        rises += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
    }
    return rises;
}

// A4 at 440 Hz rises 220 times in half a second. It is still heard in the second half-second, so
// "_" prolongs a note; "|" takes no time and "-" is a rest. Bb2, at about 116.5 Hz, gives 58.
TEST(Score, NotesSoundAtTheirPitchAndTime) {
    const std::vector<float> samples =
        Synthesize(Parsed<Score>("sine A4 _ | - Bb2 step=0.5 release=0.001"), 3);
    // The samples must cover at least two seconds, since subspan does not check its bounds and
    // index 3 ends there.
    const auto half = [&](size_t index) {
        return std::span(samples).subspan(index * AUDIO_SAMPLE_RATE / 2, AUDIO_SAMPLE_RATE / 2);
    };
    EXPECT_NEAR(RisesThroughZero(half(1)), 220, 1);
    EXPECT_NEAR(RisesThroughZero(half(2)), 0, 1);
    EXPECT_NEAR(RisesThroughZero(half(3)), 58, 1);
    EXPECT_NEAR(std::ranges::max(samples), 0.3f, 0.01f);
}

// Besides unknown words and missing notes, this covers values out of range: a step of zero, and
// 100 seconds repeated 200 times.
TEST(Score, FaultyTextIsRefused) {
    for (const char* text : {"kazoo C4", "sine", "sine H4", "sine C4+", "sine C4 step=0", "sine C4 volume=1",
                             "sine -5", "sine C4 step=100 repeat=200"}) {
        Score score;
        EXPECT_FALSE(ParseValue(text, score)) << text;
    }
}

// The block holds two stereo frames, left before right, and the voice's right side is at half
// volume. The second mix continues at sample 0.5 and wraps round to 0. The third no longer lists
// the voice, which plays on from 0.25 and 0.5 with gains 1 and 0.5, giving 0.25 twice; after that
// it is silent.
TEST(VoiceBank, KeepsPositionsBetweenUpdatesAndFadesWhatIsDropped) {
    const auto samples = std::make_shared<const std::vector<float>>(std::vector{0.0f, 0.25f, 0.5f});
    const VoiceBank::Voice voice{.id = 1, .samples = samples, .left = 1, .right = 0.5f, .loops = true};
    VoiceBank bank;
    std::array<float, 4> out{};
    const auto mix = [&](std::vector<VoiceBank::Voice> voices) {
        bank.Update(voices);
        bank.Mix(out);
        return out;
    };
    EXPECT_THAT(mix({voice}), ElementsAre(0, 0, 0.25f, 0.125f));
    EXPECT_THAT(mix({voice}), ElementsAre(0.5f, 0.25f, 0, 0));
    EXPECT_THAT(mix({}), ElementsAre(0.25f, 0.125f, 0.25f, 0.125f));
    EXPECT_THAT(mix({}), ElementsAre(0, 0, 0, 0));
}

TEST_F(AudioTest, TimeFollowsPitchButNotTheTimeScaleWithOrWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Time::SetScale(0);
    for (const bool hasDevice : {false, true}) {
        const auto device = hasDevice ? std::make_unique<AudioDevice>() : nullptr;
        EXPECT_EQ(AudioDevice::Current() != nullptr, hasDevice);
        _source->Pitch = 0.5f;
        _source->Loop = true;
        _source->SetTimeS(0.75f);
        _source->Play();
        // From 0.75 s, one second at half pitch reaches 1.25 s, which wraps to 0.25 s. The extra
        // frame is needed because one frame of the run does not move the sound on.
        Run(1 + FRAME_S);
        EXPECT_FLOAT_EQ(_source->TimeS(), 0.25f);
        _source->Loop = false;
        // The remaining 0.75 s of the clip lasts exactly 1.5 s at half pitch, after which a source
        // that does not loop stops.
        Run(1.5f);
        EXPECT_FALSE(_source->IsPlaying());
    }
}

TEST_F(AudioTest, APausedAppHoldsItsSoundsSilentAndGoesOnFromThereWhenItComesBack) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const AudioDevice device;
    ASSERT_NE(AudioDevice::Current(), nullptr);
    _source->Loop = true;
    _source->Play();
    Run(0.5f);
    EXPECT_EQ(device.HeardVoiceCount(), 1u);
    const float heldAtS = _source->TimeS();

    Application::SetPaused(true);
    Run(0.5f);
    EXPECT_EQ(device.HeardVoiceCount(), 0u);
    EXPECT_FLOAT_EQ(_source->TimeS(), heldAtS);
    // Paused is not stopped: the source still counts as playing although no voice is heard.
    EXPECT_TRUE(_source->IsPlaying());

    Application::SetPaused(false);
    Run(0.25f);
    EXPECT_EQ(device.HeardVoiceCount(), 1u);
    // Half a second plus a quarter stays below the clip's one second, so the loop does not wrap
    // and the positions can be compared directly.
    EXPECT_NEAR(_source->TimeS(), heldAtS + 0.25f, FRAME_S);
}

// Music plays through every frame of an idle screen, which allocates nothing.
TEST_F(AudioTest, ASteadySoundAllocatesNothingInAFrame) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const AudioDevice device;
    ASSERT_NE(AudioDevice::Current(), nullptr);
    _source->Loop = true;
    _source->Play();
    // Lets the sound get going first, so that one-time allocations fall before the count is taken.
    Run(0.25f);
    const int64_t before = AllocationCount();
    Run(0.25f);
    EXPECT_EQ(AllocationCount(), before);
    // Without a voice actually sounding, the unchanged count would prove nothing.
    EXPECT_EQ(device.HeardVoiceCount(), 1u);
}

TEST_F(AudioTest, MixerAddsGroupsParametersAndSnapshots) {
    const Ref<AudioMixer> mixer = New<AudioMixer>();
    mixer->Groups = {{.Name = "Master", .Volume = -20},
                     {.Name = "Music", .Parent = "Master", .Parameter = "music_vol"}};
    mixer->Snapshots = {{.Name = "Main"},
                        {.Name = "Muted", .Levels = Parsed<AudioMixer::Levels>("Master:-80")}};
    // The source is never handed the mixer; it finds its way there by the group's name alone.
    _source->OutputGroup = {"Music"};
    // Master's -20 dB is a gain of 10^(-20/20) = 0.1, which Music inherits through its parent.
    EXPECT_FLOAT_EQ(_source->Audible().left, 0.1f);

    EXPECT_FALSE(mixer->SetFloat("voice_vol", -80));
    mixer->SetFloat("music_vol", -80);
    // Exactly zero, not merely very quiet: -80 counts as silence.
    EXPECT_EQ(_source->Audible().left, 0);
    mixer->SetFloat("music_vol", 0);

    EXPECT_FALSE(mixer->TransitionTo("Other", 0));
    mixer->TransitionTo("Muted", 1);
    Run(0.5f);
    mixer->TransitionTo("Main", 1);
    Run(0.5f);
    // Gains are blended, not decibels. Halfway to Muted, 0.1 has dropped to 0.05; the return
    // starts from there, and halfway back to 0.1 is 0.075.
    EXPECT_FLOAT_EQ(_source->Audible().left, 0.075f);
}

// The source lies four units to the camera's right, so only the right side hears it, at 1/4 of its
// volume.
TEST_F(AudioTest, PlacedSoundIsHeardFromItsSideAndFadesWithDistance) {
    AddChild("Camera", {-4, 0, 0})->AddComponent<Camera>()->GetSceneObject()->SetTag(Camera::MAIN_TAG);
    _source->SpatialBlend = 1;
    EXPECT_EQ(_source->Audible().left, 0);
    EXPECT_FLOAT_EQ(_source->Audible().right, 0.25f);
}

}  // namespace
}  // namespace Engine
