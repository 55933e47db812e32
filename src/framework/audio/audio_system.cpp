/*
 * Turns dispatched audio actions into playback on two pools of reusable events, one for effects
 * and one for music. Initialize fills the pools and starts the mixer load; when that reports back,
 * the system registers for actions and begins to tick. Each tick advances the active events,
 * returns finished ones to the idle list and starts the backup loop of music that has begun to
 * hand over. The active lists stay in order of age, which the limit, eviction and stop rules rely
 * on.
 */
#include "framework/audio/audio_system.h"

#include "engine/audio/audio_device.h"
#include "engine/core/lists.h"
#include "engine/device/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/audio/audio_event.h"
#include "framework/audio/audio_mixer_ref.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/prefs/shared_prefs.h"

namespace Tessark::Audio {

REGISTER_TYPE(AudioMixerRef);

namespace {

/// Two, so that one piece can fade in while another fades out.
constexpr int MUSIC_SOURCE_COUNT = 2;

}  // namespace

// Creates the sources up front, each on its own scene object, so that playing later only moves
// events between the two lists. The reserve lets the active list reach its full size without
// reallocating.
void AudioSystem::EventPool::Fill(SceneObject& parent, const char* sourceName, int count, bool loop) {
    for (int index = 0; index < count; ++index) {
        const Ref<SceneObject> object = SceneObject::Create(sourceName, parent.GetTransform());
        const Ref<AudioSource> source = object->AddComponent<AudioSource>();
        source->Loop = loop;
        inactive.push_back(New<AudioEvent>(source));
    }
    active.reserve(count);
}

// Needs an idle event, so callers make room first. It takes the one that has been idle longest, as
// Stop puts events at the back, and appending it keeps the active list oldest first.
Ref<AudioEvent> AudioSystem::EventPool::Take() {
    active.push_back(At(inactive, 0));
    inactive.pop_front();
    return active.back();
}

// Takes the reference by value because callers pass elements of the active list itself, such as
// its front. The removal would otherwise change the reference before it is put on the idle list.
void AudioSystem::EventPool::Stop(Ref<AudioEvent> event) {
    event->Reset();
    Lists::Remove(active, event);
    inactive.push_back(std::move(event));
}

void AudioSystem::Initialize(Action finished) {
    AudioDevice::ConfigurationChanged().Add({Weak{this}, &AudioSystem::OnAudioConfigurationChanged});
    _audioSystemObject = Scene::Persistent()->CreateObject("AudioSystem");
    // The two pools share out the real voices: if the device had 32, effects would get 30 and
    // music 2.
    _audio.Fill(*_audioSystemObject, "AudioSource", AudioDevice::REAL_VOICE_COUNT - MUSIC_SOURCE_COUNT,
                false);
    _music.Fill(*_audioSystemObject, "AudioSource (Music)", MUSIC_SOURCE_COUNT, true);
    LoadAssets({this, [this, finished] {
                    _initialized = true;
                    finished();
                }});
}

void AudioSystem::Shutdown() {
    _initialized = false;
    _audio = {};
    _music = {};
    _activeMusicTransitioningToBackupLoop.clear();
    ReleaseAssets();
    if (const Ref<SceneObject> object = std::exchange(_audioSystemObject, nullptr)) {
        object->Destroy();
    }
    AudioDevice::ConfigurationChanged().RemoveAllOf(this);
}

void AudioSystem::LoadAssets(Action finished) {
    const auto loaded = [this, finished](const Ref<AssetHandle>& handle) {
        // A failed mixer load does not hold up the start. The actions are registered and the
        // callback runs all the same, and the methods that use the mixer check for null.
        OnMixerLoaded(*handle);
        _dispatch->Register(this);
        finished();
    };
    _audioMixerAssetRegistry->GetAsset("misc/audio_mixer_ref", false, {this, loaded});
    TryOpenPersistentBundles();
}

void AudioSystem::ReleaseAssets() {
    _dispatch->Unregister(this);
    _audioMixer = nullptr;
    _audioMixerAssetRegistry->Unload();
    _persistentBundleAssetRegistry->Unload();
}

// While the app is paused its sources hold where they are, and so do the fades and loop counts that follow
// them.
void AudioSystem::TickUpdate() {
    if (!_initialized || Application::IsPaused()) {
        return;
    }
    TickEvents(_audio);
    // TickEvents notes handovers for whichever pool it walks. Clearing the list between the two
    // calls leaves only those of music to start a loop.
    _activeMusicTransitioningToBackupLoop.clear();
    TickEvents(_music);
    // The loops start after the walk, as StartMusic changes the active list that TickEvents goes
    // through by index.
    for (const Ref<AudioEvent>& event : _activeMusicTransitioningToBackupLoop) {
        if (_music.inactive.empty()) {
            _music.Stop(_music.active.front());
        }
        if (event->Group()) {
            StartMusic(event->Group()->BackupLoopClipGroup(), true);
        }
    }
}

void AudioSystem::MarkPersistentBundlesSafeToOpen() {
    // Only the first call opens the bundles from here. The flag stays set, so each later
    // LoadAssets opens them itself.
    if (!std::exchange(_persistentBundlesSafeToOpen, true)) {
        TryOpenPersistentBundles();
    }
}

void AudioSystem::HandleDispatchAction(DAudioEventPlayAction action) {
    // An effect that gets no room is dropped, not queued.
    if (action.AudioClipGroup && MakeRoomFor(action.AudioClipGroup)) {
        _audio.Take()->Play(action.AudioClipGroup, action.EventSourceTransform, _fallbackMixerGroup, false);
    }
}

void AudioSystem::HandleDispatchAction(DAudioEventStopAction action) {
    // Searches from the back, so when a group plays several times only its newest event fades out.
    const auto newest =
        std::find_if(_audio.active.rbegin(), _audio.active.rend(),
                     [&](const Ref<AudioEvent>& event) { return event->Group() == action.AudioClipGroup; });
    if (action.AudioClipGroup && newest != _audio.active.rend()) {
        (*newest)->StartFadeOut();
    }
}

// Fades out each active piece that is neither the requested group nor its backup loop. A match
// counts as playing already, so asking again for the current music does not restart it; a match in
// a plain fade-out plays the requested group again on the same source.
void AudioSystem::HandleDispatchAction(DAudioMusicEventPlayAction action) {
    const Ref<AudioClipGroup>& group = action.AudioClipGroup;
    if (!group) {
        return;
    }
    bool isPlayingAlready = false;
    for (const Ref<AudioEvent>& event : _music.active) {
        if (!event->Group() || (event->Group() != group && event->Group() != group->BackupLoopClipGroup())) {
            event->StartFadeOut();
            continue;
        }
        isPlayingAlready = true;
        if (event->IsFadingOut()) {
            event->Play(group, nullptr, _fallbackMixerGroup, false);
        }
    }
    if (!isPlayingAlready) {
        StartMusic(group, false);
    }
}

void AudioSystem::HandleDispatchAction(DAudioMusicEventStopAction) {
    for (const Ref<AudioEvent>& event : _music.active) {
        event->StartFadeOut();
    }
}

void AudioSystem::HandleDispatchAction(DAudioSettingsChangedAction) {
    SetMixerLevelsFromPrefs();
}

void AudioSystem::HandleDispatchAction(DAudioSnapshotAction action) {
    if (_audioMixer) {
        _audioMixer->TransitionTo(action.SnapshotName, action.TransitionDuration);
    }
}

void AudioSystem::OnMixerLoaded(const AssetHandle& handle) {
    const Ref<SceneObject> object = handle.GetAsset<SceneObject>();
    const Ref<AudioMixerRef> mixerRef = object ? object->GetComponent<AudioMixerRef>() : nullptr;
    if (!mixerRef) {
        LogError("Failed to load audio mixer");
        return;
    }
    _audioMixer = mixerRef->AudioMixer;
    _fallbackMixerGroup = mixerRef->FallbackMixerGroup;
    SetMixerLevelsFromPrefs();
}

void AudioSystem::OnAudioConfigurationChanged(bool deviceWasChanged) {
    LogInfo("Audio configuration changed.  DeviceWasChanged: [{0}]", deviceWasChanged);
    SetMixerLevelsFromPrefs();
}

// A switch that was never saved counts as on. The levels are in decibels, so 0 is the normal
// level, not silence.
void AudioSystem::SetMixerLevelsFromPrefs() {
    if (_audioMixer) {
        _audioMixer->SetFloat("music_vol",
                              _sharedPrefs->GetBool("MUSIC_ENABLED", true) ? 0 : AudioMixer::SILENT_DB);
        _audioMixer->SetFloat("sfx_vol",
                              _sharedPrefs->GetBool("SFX_ENABLED", true) ? 0 : AudioMixer::SILENT_DB);
    }
}

void AudioSystem::TryOpenPersistentBundles() {
    if (_persistentBundlesSafeToOpen) {
        _persistentBundleAssetRegistry->GetAssets({"audio_music/Mus_Menu_Main", "audio_ui/UI_Menu_Home"},
                                                  nullptr);
    }
}

// Applies the group's own limit first and the size of the pool second; a limit of 0 or less means
// none. With a limit of 2 and two playing, PreventNew refuses the third, while any other limit
// type stops the older of the two. True means that Take may be called.
bool AudioSystem::MakeRoomFor(const Ref<AudioClipGroup>& group) {
    const auto isOfGroup = [&](const Ref<AudioEvent>& event) { return event->Group() == group; };
    if (group->ClipGroupLimitCount() > 0 &&
        Lists::Count(_audio.active, isOfGroup) >= group->ClipGroupLimitCount()) {
        if (group->ClipGroupLimitType() == AudioClipGroup::ClipGroupLimit::PreventNew) {
            return false;
        }
        _audio.Stop(Lists::FindOrDefault(_audio.active, isOfGroup));
    }
    if (_audio.inactive.empty()) {
        const Ref<AudioEvent> evicted =
            Lists::FindOrDefault(_audio.active, [&](const Ref<AudioEvent>& event) {
                // Equal priority gives way too. With priorities 5, 3, 3 from the oldest on, a new
                // 3 replaces the first 3, while a new 2 finds nothing to replace and is refused.
                return !event->Group() || event->Group()->Priority() <= group->Priority();
            });
        if (evicted) {
            _audio.Stop(evicted);
        }
    }
    return !_audio.inactive.empty();
}

// With A playing, a request for B fades A out and puts B on the second source. If C follows before
// A has faded, A is the oldest and is cut off at once to make room.
void AudioSystem::StartMusic(Ref<AudioClipGroup> group, bool useBackupLoopFadeIn) {
    if (_music.inactive.empty()) {
        _music.Stop(At(_music.active, 0));
    }
    _music.Take()->Play(group, nullptr, _fallbackMixerGroup, useBackupLoopFadeIn);
}

void AudioSystem::TickEvents(EventPool& pool) {
    // Walks from the newest to the oldest because Stop removes the event from the list; the
    // entries still to visit keep their indices.
    for (size_t count = pool.active.size(); count > 0; --count) {
        const Ref<AudioEvent> event = pool.active[count - 1];
        // Compared with the state after the tick, so a handover is noted only on the tick that
        // begins it. Otherwise each tick of the fade would start another loop.
        const bool wasHandingOver = event->IsFadingOutIntoBackupLoop();
        event->TickUpdate();
        if (event->IsFadingOutIntoBackupLoop() && !wasHandingOver) {
            _activeMusicTransitioningToBackupLoop.push_back(event);
        }
        if (!event->IsPlaying()) {
            pool.Stop(event);
        }
    }
}

}  // namespace Tessark::Audio
