#pragma once

#include <cstdint>

#include "engine/audio/voice_bank.h"
#include "engine/core/event.h"

namespace Engine {

/// The speakers, open for as long as this lives; the program makes one beside its window. Without one, or
/// when the system has none, sources keep their time all the same.
class AudioDevice {
public:
    /// How many sources are heard at once; those of the least priority go silent first.
    static constexpr int REAL_VOICE_COUNT = 32;

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Raised when the output was opened anew; the argument tells whether that is another device.
    static Event<bool>& ConfigurationChanged();

    /// The device that sources play on, if any is open.
    static AudioDevice* Current();

    void Play(std::span<const VoiceBank::Voice> voices);
    /// How many voices the last frame gave it to hear.
    size_t HeardVoiceCount() const { return _heardVoiceCount; }

private:
    void Open();

    VoiceBank _bank;
    uint32_t _deviceId = 0;
    size_t _heardVoiceCount = 0;
    bool _hasSubsystem = false;
};

}  // namespace Engine
