#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Engine {

/// The sounds that are audible now. The main thread describes them once a frame, and the device's thread
/// mixes them, keeping each one's exact position from buffer to buffer.
class VoiceBank {
public:
    struct Voice {
        /// A voice whose id was in the last update goes on from where it is; any other from `startS`.
        uint64_t id = 0;
        std::shared_ptr<const std::vector<float>> samples;
        float startS = 0;
        float pitch = 1;
        float left = 0;
        float right = 0;
        bool loops = false;
    };

    /// Voices that are left out fade within one buffer.
    void Update(std::span<const Voice> voices);

    /// Fills `stereo` with left and right samples in turn.
    void Mix(std::span<float> stereo);

private:
    struct Channel {
        Voice voice;
        double position = 0;
        float left = 0;
        float right = 0;
        bool isReleased = false;
    };

    static void MixChannel(Channel& channel, std::span<float> stereo);

    std::mutex _mutex;
    std::vector<Channel> _channels;
};

}  // namespace Engine
