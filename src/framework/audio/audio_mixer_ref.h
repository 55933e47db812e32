#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Tessark::Audio {

/// The root of the template that brings the app's mixer.
class AudioMixerRef final : public Component {
public:
    SERIALIZED(Ref<Engine::AudioMixer>, AudioMixer);
    /// For the clip groups that name none.
    SERIALIZED(AudioMixerGroup, FallbackMixerGroup);
};

}  // namespace Tessark::Audio
