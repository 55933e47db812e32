/*
 * Keeps a channel for each audible voice and mixes them into stereo. Update sets the volumes a
 * channel should reach, and Mix moves it there while playing on. Both touch the channels only
 * under the mutex, so a mix never sees half an update.
 */
#include "engine/audio/voice_bank.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synthesizer.h"

namespace Engine {

void VoiceBank::Update(std::span<const Voice> voices) {
    const std::scoped_lock lock(_mutex);
    // A released channel is dropped only after a mix has brought its volumes to 0. This has to
    // come before the loop below, which marks every channel as released until its voice turns up
    // again.
    std::erase_if(_channels, [](const Channel& channel) {
        return channel.isReleased && channel.left == 0 && channel.right == 0;
    });
    for (Channel& channel : _channels) {
        channel.isReleased = true;
        channel.voice.left = channel.voice.right = 0;
    }
    for (const Voice& voice : voices) {
        const auto channel =
            std::ranges::find(_channels, voice.id, [](const Channel& known) { return known.voice.id; });
        if (channel == _channels.end()) {
            // A new channel starts at its target volumes, without a glide. Its position counts
            // samples: 0.5 s is 22050.
            _channels.push_back({voice, double{voice.startS} * AUDIO_SAMPLE_RATE, voice.left, voice.right});
        } else {
            channel->voice = voice;
            channel->isReleased = false;
        }
    }
}

void VoiceBank::Mix(std::span<float> stereo) {
    std::ranges::fill(stereo, 0.0f);
    const std::scoped_lock lock(_mutex);
    for (Channel& channel : _channels) {
        MixChannel(channel, stereo);
    }
    for (float& sample : stereo) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

// Volumes glide over the buffer, as a jump would click.
void VoiceBank::MixChannel(Channel& channel, std::span<float> stereo) {
    const Voice& voice = channel.voice;
    const std::vector<float>& samples = *voice.samples;
    const auto length = static_cast<double>(samples.size());
    const size_t frames = stereo.size() / 2;
    for (size_t frame = 0; frame < frames && voice.pitch > 0; ++frame) {
        if (channel.position >= length) {
            // Leaving here also keeps an empty loop away from the fmod by 0 and the indexing
            // below.
            if (!voice.loops || samples.empty()) {
                break;
            }
            channel.position = std::fmod(channel.position, length);
        }
        const auto index = static_cast<size_t>(channel.position);
        const auto between = static_cast<float>(channel.position - static_cast<double>(index));
        // At position 10.25 this is three quarters of sample 10 and one quarter of sample 11. The
        // index wraps, so a loop's last sample blends into its first.
        const float sample = std::lerp(samples[index], samples[(index + 1) % samples.size()], between);
        const float glide = static_cast<float>(frame) / static_cast<float>(frames);
        stereo[2 * frame] += sample * std::lerp(channel.left, voice.left, glide);
        stereo[2 * frame + 1] += sample * std::lerp(channel.right, voice.right, glide);
        channel.position += voice.pitch;
    }
    // Set even when the loop ended early; otherwise a released channel that has played out would
    // never reach 0 and be dropped.
    channel.left = voice.left;
    channel.right = voice.right;
}

}  // namespace Engine
