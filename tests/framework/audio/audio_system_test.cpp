/*
 * Drives the audio system through dispatched actions and reads the results back from the scene's
 * audio sources, the mixer and the log. The fixture serves the mixer from replaced built-in
 * resources and the clip groups from an in-memory bundle, and binds the services in a container. A
 * test calls Start before it plays anything, then moves time only through Run, so clip ends, fades
 * and loop passes fall on known frames. Expected numbers follow from the clip lengths and fade
 * curves written into the sound definitions.
 */
#include "framework/audio/audio_system.h"

#include <set>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_archive.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/asset_manager.h"
#include "framework/assets_installer.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/audio/audio_mixer_ref.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"

namespace Tessark::Audio {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// Two of the real voices are kept for music, which needs a pair to cross-fade, and the rest play
// effects.
constexpr int EFFECT_SOURCES = AudioDevice::REAL_VOICE_COUNT - 2;

// "Muted" lowers only Master, so Music and Sfx fall silent through their parent while their own
// parameters keep their values.
constexpr std::string_view MIXER = R"(<AudioMixer>
  <Group name="Master"/>
  <Group name="Music" parent="Master" parameter="music_vol"/>
  <Group name="Sfx" parent="Master" parameter="sfx_vol"/>
  <Snapshot name="Main"/>
  <Snapshot name="Muted" levels="Master:-80"/>
</AudioMixer>)";

// Each clip is one step long: the first four last 4 s, "Bar" and "Hum" 1 s and the others 0.5 s.
const std::map<std::string, std::string> SOUNDS{
    {"Long.xml", R"(<AudioClip name="Long">sine 440 step=4</AudioClip>)"},
    {"LongLow.xml", R"(<AudioClip name="LongLow">sine 330 step=4</AudioClip>)"},
    {"LongMedium.xml", R"(<AudioClip name="LongMedium">sine 440 step=4</AudioClip>)"},
    {"LongHigh.xml", R"(<AudioClip name="LongHigh">sine 550 step=4</AudioClip>)"},
    {"A.xml", R"(<AudioClip name="A">sine 440 step=0.5</AudioClip>)"},
    {"B.xml", R"(<AudioClip name="B">sine 550 step=0.5</AudioClip>)"},
    {"C.xml", R"(<AudioClip name="C">sine 660 step=0.5</AudioClip>)"},
    {"Bar.xml", R"(<AudioClip name="Bar" seamless="true">sine 330 step=1</AudioClip>)"},
    {"Hum.xml", R"(<AudioClip name="Hum" seamless="true">sine 220 step=1</AudioClip>)"},
    {"Low.xml",
     R"(<AudioClipGroup name="Low" priority="Low"><clips audio-clip="./LongLow"/></AudioClipGroup>)"},
    {"Medium.xml",
     R"(<AudioClipGroup name="Medium" priority="Medium"><clips audio-clip="./LongMedium"/></AudioClipGroup>)"},
    {"High.xml",
     R"(<AudioClipGroup name="High" priority="High"><clips audio-clip="./LongHigh"/></AudioClipGroup>)"},
    {"Fading.xml",
     R"(<AudioClipGroup name="Fading" params.fade-out="0:1 1:0"><clips audio-clip="./Long"/></AudioClipGroup>)"},
    {"Slow.xml",
     R"(<AudioClipGroup name="Slow" params.pitch-min="0.8" params.pitch-max="0.8"><clips audio-clip="./Long"/></AudioClipGroup>)"},
    {"Steady.xml",
     R"(<AudioClipGroup name="Steady" params.pitch-min="0.8" params.pitch-max="0.8" params.affected-by-time-scale="false" params.fade-out="0:1 1:0"><clips audio-clip="./Long"/></AudioClipGroup>)"},
    {"PreventNew.xml",
     R"(<AudioClipGroup name="PreventNew" type="Sequence" clip-group-limit-count="2" clip-group-limit-type="PreventNew"><clips audio-clip="./A"/><clips audio-clip="./B"/><clips audio-clip="./C"/></AudioClipGroup>)"},
    {"StopOldest.xml",
     R"(<AudioClipGroup name="StopOldest" type="Sequence" clip-group-limit-count="2" clip-group-limit-type="StopOldest"><clips audio-clip="./A"/><clips audio-clip="./B"/><clips audio-clip="./C"/></AudioClipGroup>)"},
    {"Shuffle.xml",
     R"(<AudioClipGroup name="Shuffle" random-repeat-limit="2"><clips audio-clip="./A"/><clips audio-clip="./B"/><clips audio-clip="./C"/></AudioClipGroup>)"},
    {"Sequence.xml",
     R"(<AudioClipGroup name="Sequence" type="Sequence"><clips audio-clip="./A"/><clips audio-clip="./B"/></AudioClipGroup>)"},
    {"Empty.xml", R"(<AudioClipGroup name="Empty" type="Sequence"/>)"},
    {"Calm.xml",
     R"(<AudioClipGroup name="Calm" params.loop="true" fade-in-curve-from-backup-loop="0:0 0.5:1"><clips audio-clip="./Hum"/></AudioClipGroup>)"},
    {"Theme.xml",
     R"(<AudioClipGroup name="Theme" params.loop="true" params.fade-in="0:0 0.2:1" params.fade-out="0:1 0.5:0" max-loop-count="3" backup-loop-clip-group="./Calm" fade-out-curve-to-backup-loop="0:1 0.3:0"><clips audio-clip="./Bar"/></AudioClipGroup>)"},
    {"Battle.xml",
     R"(<AudioClipGroup name="Battle" params.loop="true" params.fade-out="0:1 0.5:0"><clips audio-clip="./Bar"/></AudioClipGroup>)"},
};

/// The audio system over a mixer among the built-in resources and a bundle of clip groups.
class AudioSystemTest : public testing::Test {
protected:
    // The resources have to be in place before Start, since the system loads its mixer while it
    // initializes. A test may therefore replace them again between this constructor and Start.
    AudioSystemTest() {
        Resources::Replace({"resources",
                            {{"audio_mixer.xml", std::string(MIXER)},
                             {"misc/audio_mixer_ref.xml",
                              "<AudioMixerRef audio-mixer='./audio_mixer' fallback-mixer-group='Sfx'/>"}}});
        _sounds = AssetBundle::Open(BundleArchive{"sounds", {SOUNDS.begin(), SOUNDS.end()}});
        _app->Bind<DispatchSystem>();
        _app->Bind<SharedPrefs>();
        _app->Bind<Procrastinator>();
        InstallAssets(*_app);
        _app->Bind<AudioSystem>();
        Chronos::SetAllowTimeScaleManipulation(true);
    }

    // The time scale is static, so it is reset here to keep one test's scale from reaching the
    // next. The audio system is resolved from the container and so must be shut down before the
    // container is disposed. The sounds are unloaded only after both, and a last step lets the
    // runtime run once more after the teardown.
    ~AudioSystemTest() override {
        Chronos::ResetTimeScale();
        Audio()->Shutdown();
        _app->Dispose();
        _sounds->Unload(true);
        _runtime.Step();
    }

    // Initialization reports through a callback, and the loaders move on only when they are
    // ticked, so a few frames are run before the callback is checked. These 0.3 s pass before a
    // test plays its first sound and don't count in its timings.
    void Start() {
        bool started = false;
        Audio()->Initialize({Unowned, [&] { started = true; }});
        Run(0.1f, 3);
        ASSERT_TRUE(started);
    }

    // Steps the engine first and then ticks the services by hand, with audio last, so that it sees
    // the time and the loads of the same frame. Run(0.1f, 5) is thus five separate ticks that add
    // up to 0.5 s, not one long one.
    void Run(float frameS, int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            _runtime.Step(frameS);
            _app->Resolve<Procrastinator>()->TickUpdate();
            _app->Resolve<AAssetLoader>()->TickUpdate();
            _app->Resolve<AssetManager>()->TickUpdate();
            Audio()->TickUpdate();
        }
    }

    Ref<AudioSystem> Audio() const { return _app->Resolve<AudioSystem>(); }
    Ref<AudioClipGroup> Group(std::string_view name) const {
        return _sounds->LoadAsset<AudioClipGroup>(name);
    }
    template <class Action>
    void Dispatch(Action action) {
        _app->Resolve<DispatchSystem>()->Dispatch(action);
    }
    // No frame runs between the repeats, so no clip ends and no fade moves while a test fills the
    // sources. The order of the calls alone decides which sound is the oldest.
    void Play(std::string_view group, int times = 1) {
        for (int time = 0; time < times; ++time) {
            Dispatch(DAudioEventPlayAction{Group(group)});
        }
    }

    /// The clips that the sources named so play now, in the order of the sources.
    std::vector<std::string> Playing(std::string_view sourceName = "AudioSource") const {
        std::vector<std::string> clips;
        for (const Ref<AudioSource>& source : Sources(sourceName)) {
            // A source without a clip is idle, so a sound that has ended has to have its clip
            // taken off to drop out of this list.
            if (source->Clip()) {
                clips.push_back(source->Clip()->Name());
            }
        }
        return clips;
    }

    // Looks at the direct children of the system's scene object and compares whole names, so
    // "AudioSource" does not also match "AudioSource (Music)". The result keeps the order of the
    // children, which lets tests address a source by its index.
    std::vector<Ref<AudioSource>> Sources(std::string_view sourceName) const {
        std::vector<Ref<AudioSource>> sources;
        const Ref<Transform> root = SceneObject::Find("AudioSystem")->GetTransform();
        for (int index = 0; index < root->ChildCount(); ++index) {
            const Ref<SceneObject> child = root->GetChild(index)->GetSceneObject();
            if (child->Name() == sourceName) {
                sources.push_back(child->GetComponent<AudioSource>());
            }
        }
        return sources;
    }

    Ref<SharedPrefs> Prefs() const { return _app->Resolve<SharedPrefs>(); }

    // Goes through the same reference resource that names the mixer for the app, so a test reads
    // the levels that the system has set.
    Ref<AudioMixer> Mixer() const {
        return Resources::Load<SceneObject>("misc/audio_mixer_ref")
            ->GetComponent<AudioMixerRef>()
            ->AudioMixer;
    }

private:
    // Members are destroyed in reverse order, so the runtime, declared first, outlives the
    // container and the bundle.
    Runtime _runtime;
    Ref<Container> _app = New<Container>();
    Ref<AssetBundle> _sounds;
};

TEST_F(AudioSystemTest, TheVoicesLeftBesideTheMusicGoToTheOldestSoundThatIsNoMoreImportant) {
    Start();
    EXPECT_EQ(Sources("AudioSource").size(), EFFECT_SOURCES);
    EXPECT_EQ(Sources("AudioSource (Music)").size(), 2);
    for (const Ref<AudioSource>& music : Sources("AudioSource (Music)")) {
        EXPECT_TRUE(music->Loop);
    }

    const auto count = [this](std::string_view clip) { return std::ranges::count(Playing(), clip); };
    // With N effect sources, this leaves none free, and each later sound must displace another or
    // be dropped.
    Play("Medium", EFFECT_SOURCES);
    EXPECT_EQ(Audio()->ActiveAudioCount(), EFFECT_SOURCES);
    Play("Low");
    EXPECT_EQ(count("LongMedium"), EFFECT_SOURCES) << "a less important sound is dropped";
    EXPECT_EQ(count("LongLow"), 0);
    Play("High");
    // Equal importance is enough to displace, so this takes the oldest Medium sound. The High one
    // is passed over, and the counts stay at one High and N - 1 Medium.
    Play("Medium");
    EXPECT_EQ(count("LongHigh"), 1);
    EXPECT_EQ(count("LongMedium"), EFFECT_SOURCES - 1);

    // The oldest sound goes first when it is no more important, a High one included.
    Play("High", EFFECT_SOURCES - 1);
    // From oldest to newest there were N - 2 Medium, one High and one Medium. The first N - 2 new
    // sounds replace the old Medium ones, and the last replaces the High one, now the oldest. That
    // leaves N - 1 High and the newest Medium, although a less important sound was still playing.
    EXPECT_EQ(count("LongHigh"), EFFECT_SOURCES - 1);
    EXPECT_EQ(count("LongMedium"), 1);
    Play("High");
    EXPECT_EQ(count("LongHigh"), EFFECT_SOURCES);
    // Each source now holds a High sound, so a Medium one finds nothing that it may displace.
    Play("Medium");
    EXPECT_EQ(count("LongMedium"), 0);
    EXPECT_EQ(Audio()->ActiveAudioCount(), EFFECT_SOURCES);
}

TEST_F(AudioSystemTest, AGroupLimitRefusesTheNewSoundOrStopsTheOldest) {
    Start();
    // The group plays A, B and C in turn with a limit of two, so the third request, for C, is
    // refused.
    Play("PreventNew", 3);
    EXPECT_THAT(Playing(), UnorderedElementsAre("A", "B"));
    // Here the third request stops A to make room for C. B and C remain beside the other group's A
    // and B, which shows that each group counts only its own sounds.
    Play("StopOldest", 3);
    EXPECT_THAT(Playing(), UnorderedElementsAre("A", "B", "B", "C"));
    EXPECT_EQ(Audio()->ActiveAudioCount(), 4);

    // One second is twice the length of these clips, so all four have ended.
    Run(0.1f, 10);
    EXPECT_EQ(Audio()->ActiveAudioCount(), 0) << "the pooled sources come back when their clips end";
    EXPECT_THAT(Playing(), ElementsAre());
}

TEST_F(AudioSystemTest, AStopFadesOutOnlyTheNewestSoundOfTheGroup) {
    Start();
    Play("Fading");
    // The frame in between makes the two sounds differ in age, although they share a group and a
    // clip.
    Run(0.1f);
    Play("Fading");
    Dispatch(DAudioEventStopAction{Group("Fading")});
    // A stop that names no group must change nothing; the volumes below would show a second fade.
    Dispatch(DAudioEventStopAction{nullptr});
    // The fade falls from 1 to 0 over one second, so after 0.5 s the newer sound is at 0.5 and the
    // older one still at 1.
    Run(0.1f, 5);
    const std::vector<Ref<AudioSource>> sources = Sources("AudioSource");
    std::vector<float> volumes;
    for (const Ref<AudioSource>& source : sources) {
        if (source->Clip()) {
            volumes.push_back(source->Volume);
        }
    }
    EXPECT_THAT(volumes, UnorderedElementsAre(1.0f, testing::FloatNear(0.5f, 0.01f)));
    // The fade has now run for 1.1 s and its source is given back. The older sound, on a 4 s clip,
    // plays on.
    Run(0.1f, 6);
    EXPECT_EQ(Audio()->ActiveAudioCount(), 1);
}

TEST_F(AudioSystemTest, MusicAlreadyPlayingGoesOnAndOtherMusicCrossFades) {
    Start();
    Dispatch(DAudioMusicEventPlayAction{Group("Battle")});
    Run(0.1f);
    // The same music asked for again must not take the second music source.
    Dispatch(DAudioMusicEventPlayAction{Group("Battle")});
    EXPECT_EQ(Audio()->ActiveMusicCount(), 1);

    Dispatch(DAudioMusicEventStopAction{});
    Run(0.1f);
    Dispatch(DAudioMusicEventPlayAction{Group("Battle")});
    // The stop began a fade of 0.5 s, of which 0.1 s had passed. Another 0.5 s would carry it past
    // its end, so the clip still playing shows that the fade was called off.
    Run(0.1f, 5);
    EXPECT_EQ(Audio()->ActiveMusicCount(), 1) << "music asked for while it fades out starts again";
    EXPECT_THAT(Playing("AudioSource (Music)"), ElementsAre("Bar"));

    // The old music fades out while the new one starts, so both music sources are in use until the
    // fade ends.
    Dispatch(DAudioMusicEventPlayAction{Group("Calm")});
    EXPECT_EQ(Audio()->ActiveMusicCount(), 2);
    EXPECT_THAT(Playing("AudioSource (Music)"), UnorderedElementsAre("Bar", "Hum"));
    // 0.6 s outlasts the 0.5 s fade-out of the old music.
    Run(0.1f, 6);
    EXPECT_THAT(Playing("AudioSource (Music)"), ElementsAre("Hum"));
}

TEST_F(AudioSystemTest, MusicHandsOverToItsBackupLoopAtTheEndOfItsLastPass) {
    Start();
    Dispatch(DAudioMusicEventPlayAction{Group("Theme")});
    // Three passes of the 1 s clip end at 3.0 s, and the fade to the backup loop takes 0.3 s, so
    // the hand-over is due at 2.7 s. At 2.6 s the backup must not have started yet.
    Run(0.1f, 26);
    EXPECT_THAT(Playing("AudioSource (Music)"), ElementsAre("Bar")) << "still in its third pass";
    // At 2.8 s the hand-over is under way and both clips sound.
    Run(0.1f, 2);
    EXPECT_THAT(Playing("AudioSource (Music)"), UnorderedElementsAre("Bar", "Hum"));
    // At 3.2 s the last pass is over and only the backup loop is left.
    Run(0.1f, 4);
    EXPECT_THAT(Playing("AudioSource (Music)"), ElementsAre("Hum"));

    // Asking for the music again finds its backup loop playing, and changes nothing.
    Dispatch(DAudioMusicEventPlayAction{Group("Theme")});
    EXPECT_EQ(Audio()->ActiveMusicCount(), 1);
}

// The sources hold while the app is in the background; the passes that the music counts hold with them.
TEST_F(AudioSystemTest, APauseHoldsTheMusicsPassesAndItsHandOver) {
    Start();
    Dispatch(DAudioMusicEventPlayAction{Group("Theme")});
    Run(0.1f, 10);
    Application::SetPaused(true);
    // The 3 s spent paused would be enough to end all the passes if they were counted by the
    // clock.
    Run(0.1f, 30);
    Application::SetPaused(false);
    // 1.0 s before the pause and 1.6 s after it make 2.6 s of play, just short of the hand-over at
    // 2.7 s.
    Run(0.1f, 16);
    EXPECT_THAT(Playing("AudioSource (Music)"), UnorderedElementsAre("Bar")) << "still in its third pass";
    Run(0.1f, 2);
    EXPECT_THAT(Playing("AudioSource (Music)"), UnorderedElementsAre("Bar", "Hum"));
}

TEST_F(AudioSystemTest, PitchAndFadesFollowTheTimeScaleWhereTheGroupSaysSo) {
    Start();
    // Both groups have equal pitch bounds, which pins the random pitch at 0.8. They are played in
    // this order so that sources 0 and 1 are known to be theirs.
    Play("Slow");
    Play("Steady");
    Chronos::BeginTimeScale(0.5f);
    Run(0.1f);
    const std::vector<Ref<AudioSource>> sources = Sources("AudioSource");
    // The scaled group plays at 0.8 * 0.5 = 0.4, and the one that opts out of the time scale stays
    // at 0.8.
    EXPECT_FLOAT_EQ(sources[0]->Pitch, 0.4f);
    EXPECT_FLOAT_EQ(sources[1]->Pitch, 0.8f);

    Dispatch(DAudioEventStopAction{Group("Steady")});
    // Five frames are 0.5 s of real time, which is half of the 1 s fade. Were the fade scaled,
    // only 0.25 s would have passed and the volume would be 0.75.
    Run(0.1f, 5);
    EXPECT_NEAR(sources[1]->Volume, 0.5f, 0.01f) << "an unscaled fade ignores the time scale";
}

TEST_F(AudioSystemTest, TheSettingsSilenceMusicOrEffectsInTheMixer) {
    // Set before Start, so that it is initialization that has to apply the saved setting.
    Prefs()->SetBool("MUSIC_ENABLED", false);
    Start();
    EXPECT_EQ(Mixer()->GetFloat("music_vol"), AudioMixer::SILENT_DB);
    EXPECT_EQ(Mixer()->GetFloat("sfx_vol"), 0);

    Prefs()->SetBool("MUSIC_ENABLED", true);
    Prefs()->SetBool("SFX_ENABLED", false);
    // The settings changed while the system was running, and this action tells it to apply them.
    Dispatch(DAudioSettingsChangedAction{});
    EXPECT_EQ(Mixer()->GetFloat("music_vol"), 0);
    EXPECT_EQ(Mixer()->GetFloat("sfx_vol"), AudioMixer::SILENT_DB);

    // The music parameter is back at 0 dB by now, so the silence checked next can come only from
    // the snapshot.
    Dispatch(DAudioSnapshotAction{AudioSystem::SNAPSHOT_MUTED, 0});
    EXPECT_EQ(Mixer()->GainOf("Music"), 0.0f);
    Dispatch(DAudioSnapshotAction{"Unknown", 0});
    EXPECT_EQ(Mixer()->GainOf("Music"), 0.0f) << "a snapshot that the mixer lacks changes nothing";
    Dispatch(DAudioSnapshotAction{AudioSystem::SNAPSHOT_MAIN, 0});
    EXPECT_EQ(Mixer()->GainOf("Music"), 1.0f);
}

// Without its mixer the app still sounds, through the groups' own settings; a group with no clip says so and
// gives its source back.
TEST_F(AudioSystemTest, WithoutItsMixerItStillPlaysAndAnEmptyGroupPlaysNothing) {
    std::vector<std::string> errors;
    // The hook writes into the list by reference, so the list is declared first and outlives it.
    const LogHook hook([&](LogSeverity severity, std::string_view text) {
        if (severity == LogSeverity::Error) {
            errors.emplace_back(text);
        }
    });
    // Leaves out the reference resource, through which the mixer is found. This must come before
    // Start, when the load is tried.
    Resources::Replace({"resources", {{"audio_mixer.xml", std::string(MIXER)}}});
    Start();
    EXPECT_THAT(errors, Contains(HasSubstr("Failed to load audio mixer")));
    // Neither action has a mixer to work on, and neither may keep the sounds below from playing.
    Dispatch(DAudioSettingsChangedAction{});
    Dispatch(DAudioSnapshotAction{AudioSystem::SNAPSHOT_MUTED, 0});
    Play("Medium");
    EXPECT_THAT(Playing(), ElementsAre("LongMedium"));
    // With no mixer group in the way, the sound comes through at full gain.
    EXPECT_FLOAT_EQ(Sources("AudioSource")[0]->Audible().left, 1.0f);

    errors.clear();
    Play("Empty");
    EXPECT_THAT(errors,
                ElementsAre(HasSubstr("Invalid repeat limit for AudioClipGroup Empty . randomRepeatLimit=0 "
                                      "clipCount = 0"),
                            HasSubstr("Null audio clip"),
                            HasSubstr("No audio clip could be set for AudioClipGroup: Empty")));
    // The empty group's source still counts as active right after the failed play, next to the
    // Medium sound. The next frame takes it back.
    EXPECT_EQ(Audio()->ActiveAudioCount(), 2);
    Run(0.1f);
    EXPECT_EQ(Audio()->ActiveAudioCount(), 1);
    EXPECT_THAT(Playing(), ElementsAre("LongMedium"));
}

TEST_F(AudioSystemTest, ARandomGroupNeverRepeatsWithinItsLimitAndASequenceGoesRound) {
    const Ref<AudioClipGroup> shuffle = Group("Shuffle");
    const Ref<AudioClipGroup> sequence = Group("Sequence");
    // The groups are used directly on a source of the test's own, so neither Start nor the audio
    // system takes part.
    const Ref<AudioSource> source = SceneObject::Create("Probe")->AddComponent<AudioSource>();
    std::vector<std::string> shuffled;
    std::vector<std::string> sequenced;
    for (int draw = 0; draw < 300; ++draw) {
        shuffle->SetupAudioSource(*source, {});
        shuffled.push_back(source->Clip()->Name());
        sequence->SetupAudioSource(*source, {});
        sequenced.push_back(source->Clip()->Name());
    }
    for (size_t draw = 1; draw < shuffled.size(); ++draw) {
        ASSERT_NE(shuffled[draw], shuffled[draw - 1]) << draw;
    }
    // All three clips must turn up, since a group that only alternated between two would also pass
    // the check on neighbours.
    EXPECT_EQ(std::set(shuffled.begin(), shuffled.end()).size(), 3);
    EXPECT_THAT(std::vector(sequenced.begin(), sequenced.begin() + 3), ElementsAre("A", "B", "A"));

    // The source still holds "B" from the last draw of the sequence, so this also shows that an
    // empty group clears the old clip.
    Group("Empty")->SetupAudioSource(*source, {});
    EXPECT_EQ(source->Clip(), nullptr);
}

}  // namespace
}  // namespace Tessark::Audio
