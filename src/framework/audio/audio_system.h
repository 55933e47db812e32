/*
 * Keeps effects and music in separate pools, so neither kind can use up the other's sources. An
 * event sits in one of its pool's two lists: Take moves it to the active one and Stop back to the
 * idle one. Actions come in through the dispatch handlers, while TickUpdate drives the fades and
 * collects finished events. Until the load begun by Initialize has reported back, no actions are
 * registered for and ticks do nothing.
 */
#pragma once

#include <deque>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "framework/assets/asset_dependent_lifecycle_object.h"
#include "framework/audio/audio_actions.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"

namespace Engine {
class SceneObject;
}

namespace Tessark {
class AssetHandle;
class AssetRegistry;
class DispatchSystem;
class SharedPrefs;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Tessark::Audio {

class AudioEvent;

/// Plays every sound and all music, as the audio actions ask, on a fixed pool of sources. When the pool is
/// full, a new effect takes the place of the oldest that is no more important.
class AudioSystem final
    : public Object,
      public IAssetDependentLifecycleObject,
      public Loggable<LogCategory::Audio>,
      public Handles<DAudioEventPlayAction, DAudioEventStopAction, DAudioMusicEventPlayAction,
                     DAudioMusicEventStopAction, DAudioSettingsChangedAction, DAudioSnapshotAction> {
public:
    static constexpr const char* SNAPSHOT_MAIN = "Main";
    static constexpr const char* SNAPSHOT_PAUSED = "Paused";
    static constexpr const char* SNAPSHOT_MUTED = "Muted";
    static constexpr const char* SNAPSHOT_POST_ENV = "PostEnv";

    void Initialize(Action finished) override;
    void Shutdown() override;
    void LoadAssets(Action finished) override;
    void ReleaseAssets() override;
    void TickUpdate();

    /// From now on the menus' music and sounds stay loaded.
    void MarkPersistentBundlesSafeToOpen();

    // Includes events that are waiting out a delay or fading out.
    int ActiveAudioCount() const { return static_cast<int>(_audio.active.size()); }
    int ActiveMusicCount() const { return static_cast<int>(_music.active.size()); }

private:
    /// The events of one kind; the active ones oldest first.
    struct EventPool {
        void Fill(SceneObject& parent, const char* sourceName, int count, bool loop);
        Ref<AudioEvent> Take();
        void Stop(Ref<AudioEvent> event);

        // The longest idle is at the front, where Take looks.
        std::deque<Ref<AudioEvent>> inactive;
        std::vector<Ref<AudioEvent>> active;
    };

    void HandleDispatchAction(DAudioEventPlayAction action) override;
    void HandleDispatchAction(DAudioEventStopAction action) override;
    void HandleDispatchAction(DAudioMusicEventPlayAction action) override;
    void HandleDispatchAction(DAudioMusicEventStopAction action) override;
    void HandleDispatchAction(DAudioSettingsChangedAction action) override;
    void HandleDispatchAction(DAudioSnapshotAction action) override;

    void OnMixerLoaded(const AssetHandle& handle);
    void OnAudioConfigurationChanged(bool deviceWasChanged);
    void SetMixerLevelsFromPrefs();
    void TryOpenPersistentBundles();
    // May stop an active effect to free its source; false means that the new one must not play.
    bool MakeRoomFor(const Ref<AudioClipGroup>& group);
    void StartMusic(Ref<AudioClipGroup> group, bool useBackupLoopFadeIn);
    void TickEvents(EventPool& pool);

    Inject<DispatchSystem> _dispatch{this};
    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<SingleAssetRegistry> _audioMixerAssetRegistry{this};
    Inject<AssetRegistry> _persistentBundleAssetRegistry{this};

    // Set when the asset load reports back, not when Initialize returns.
    bool _initialized = false;
    // Never cleared, not even by Shutdown.
    bool _persistentBundlesSafeToOpen = false;
    // Null before the mixer has loaded, after a failed load and after ReleaseAssets.
    Ref<AudioMixer> _audioMixer;
    AudioMixerGroup _fallbackMixerGroup;
    Ref<SceneObject> _audioSystemObject;
    EventPool _audio;
    EventPool _music;
    // Holds the music events that began their handover in the current tick; emptied and refilled
    // by TickUpdate.
    std::vector<Ref<AudioEvent>> _activeMusicTransitioningToBackupLoop;
};

}  // namespace Tessark::Audio
