/*
 * Opens an SDL output whose callback pulls mixed samples from the voice bank, while Play hands
 * that bank the voices to be heard. SDL runs the callback on its own thread, so the bank is shared
 * with the thread that calls Play. A device id of zero means no output, and Current then gives
 * null.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include "engine/audio/synthesizer.h"
#include "engine/core/app_static.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

constexpr int BUFFER_FRAMES = 512;

AudioDevice* s_device = nullptr;
AppStatic<Event<bool>> s_configurationChanged;

void FillBuffer(void* bank, Uint8* bytes, int byteCount) {
    // Counts the floats of both channels: 512 stereo frames are 4096 bytes, thus 1024 samples.
    const size_t sampleCount = static_cast<size_t>(byteCount) / sizeof(float);
    static_cast<VoiceBank*>(bank)->Mix({reinterpret_cast<float*>(bytes), sampleCount});
}

}  // namespace

AudioDevice::AudioDevice() : _hasSubsystem(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    s_device = this;
    Open();
}

AudioDevice::~AudioDevice() {
    s_device = nullptr;
    if (_deviceId != 0) {
        // Closing ends the callback, which uses _bank, so it has to happen before the members are
        // destroyed.
        SDL_CloseAudioDevice(_deviceId);
    }
    if (_hasSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Event<bool>& AudioDevice::ConfigurationChanged() {
    return *s_configurationChanged;
}

AudioDevice* AudioDevice::Current() {
    return s_device != nullptr && s_device->_deviceId != 0 ? s_device : nullptr;
}

void AudioDevice::Play(std::span<const VoiceBank::Voice> voices) {
    _bank.Update(voices);
    _heardVoiceCount = voices.size();

    const bool wasUnplugged = SDL_GetAudioDeviceStatus(_deviceId) == SDL_AUDIO_STOPPED;
    if (wasUnplugged) {
        SDL_CloseAudioDevice(_deviceId);
        Open();
        ConfigurationChanged()(true);
    }
}

void AudioDevice::Open() {
    SDL_AudioSpec format{};
    format.freq = AUDIO_SAMPLE_RATE;
    format.format = AUDIO_F32SYS;
    format.channels = 2;
    format.samples = BUFFER_FRAMES;
    format.callback = &FillBuffer;
    format.userdata = &_bank;

    _deviceId = _hasSubsystem ? SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0) : 0;
    if (_deviceId == 0) {
        LogInfo(std::string("Playing without sound: ") + SDL_GetError());
        return;
    }
    // SDL opens a device paused; the callback starts only with this call.
    SDL_PauseAudioDevice(_deviceId, 0);
}

}  // namespace Engine
