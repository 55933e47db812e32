/*
 * Renders a score to mono samples by adding up its notes. Synthesize has RenderNote make each note
 * once, with an Oscillator of its own, and AddWrapped adds the result to the output at every
 * repeat. Nothing here limits the sum, so overlapping notes may go beyond 1.
 */
#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/score.h"
#include "engine/core/random.h"
#include "engine/core/scalar.h"

namespace Engine {

namespace {

constexpr float SAMPLE_S = 1.0f / AUDIO_SAMPLE_RATE;
constexpr float FULL_TURN = 2 * Math::PI;
constexpr float SEMITONES_PER_OCTAVE = 12;
constexpr float BELL_OVERTONE = 4;
constexpr float BELL_BRIGHTNESS = 1.5f;
constexpr float INAUDIBLE = 1e-4f;

size_t SamplesIn(float seconds) {
    return static_cast<size_t>(seconds * AUDIO_SAMPLE_RATE);
}

// One sounding note's wave. Noise takes a new level once a cycle, which gives it a pitch of sorts.
class Oscillator {
public:
    explicit Oscillator(Score::Wave wave) : _wave(wave) {}

    float Next(float frequency, float envelope) {
        _phase += frequency * SAMPLE_S;
        if (_phase >= 1) {
            // Takes off all whole turns, as a high note that slides up can pass more than one in a
            // single sample.
            _phase -= std::floor(_phase);
            _noise = _random.Range(-1.0f, 1.0f);
        }
        const float angle = FULL_TURN * _phase;
        switch (_wave) {
            case Score::Wave::Sine:
                return std::sin(angle);
            case Score::Wave::Triangle:
                return 4 * std::abs(_phase - 0.5f) - 1;
            case Score::Wave::Square:
                return _phase < 0.5f ? 0.5f : -0.5f;
            case Score::Wave::Saw:
                return _phase - 0.5f;
            case Score::Wave::Bell:
                // The overtone bends the phase in proportion to the envelope, so the bell grows
                // purer as it fades.
                return std::sin(angle + BELL_BRIGHTNESS * envelope * std::sin(BELL_OVERTONE * angle));
            case Score::Wave::Noise:
                return _noise;
        }
        return 0;
    }

private:
    Score::Wave _wave;
    Random _random{1};
    float _phase = 0;
    float _noise = 0;
};

std::vector<float> RenderNote(const Score::Voice& voice, const Score::Note& note) {
    const float heldS = static_cast<float>(note.steps) * voice.step;
    const float lengthS = heldS + voice.release;
    // The slide spans the held time and the release: 12 semitones double the frequency by the end
    // of both.
    const float slidePerSample = std::exp2(voice.slide / SEMITONES_PER_OCTAVE * SAMPLE_S / lengthS);
    // The decay is a half-life: at 0.2 the level halves every 0.2 s.
    const float decayPerSample = voice.decay > 0 ? std::exp2(-SAMPLE_S / voice.decay) : 1;
    const float smoothing = voice.lowpass > 0 ? 1 - std::exp(-FULL_TURN * voice.lowpass * SAMPLE_S) : 1;

    std::vector<float> samples(SamplesIn(lengthS));
    Oscillator oscillator(voice.wave);
    float frequency = note.frequency;
    float level = 1;
    float filtered = 0;
    // Once the level is inaudible the loop ends, and the rest of the buffer stays 0.
    for (size_t i = 0; i < samples.size() && level > INAUDIBLE; ++i) {
        const float time = static_cast<float>(i) * SAMPLE_S;
        // The lowest of full level, attack ramp and release ramp wins. With an attack of 0.005 the
        // ramp is at 0.2 after 1 ms; the release ramp drops below 1 when the held time is over.
        const float envelope =
            level * std::min({1.0f, time / voice.attack, (lengthS - time) / voice.release});
        filtered += smoothing * (oscillator.Next(frequency, envelope) - filtered);
        samples[i] = filtered * envelope * voice.gain;
        frequency *= slidePerSample;
        level *= decayPerSample;
    }
    return samples;
}

// Needs a non-empty output, since the position is taken modulo its size. In an output of 1000
// samples, a note placed at 990 goes on at 0 after ten samples.
void AddWrapped(const std::vector<float>& note, size_t position, std::vector<float>& samples) {
    for (const float sample : note) {
        samples[position++ % samples.size()] += sample;
    }
}

}  // namespace

std::vector<float> Synthesize(const Score& score, float lengthS) {
    std::vector<float> samples(SamplesIn(lengthS));
    if (samples.empty()) {
        return samples;
    }
    for (const Score::Voice& voice : score.voices) {
        for (const Score::Note& note : voice.notes) {
            const std::vector<float> rendered = RenderNote(voice, note);
            for (int pass = 0; pass < static_cast<int>(voice.repeat); ++pass) {
                // Counted from the voice's start, so that rounding does not add up over the
                // passes. With 4 steps of 0.08 s, a note with firstStep 1 falls on step 9 in pass
                // 2, 0.72 s after `at`.
                const auto step = static_cast<float>(pass * voice.steps + note.firstStep);
                AddWrapped(rendered, SamplesIn(voice.at + step * voice.step), samples);
            }
        }
    }
    return samples;
}

}  // namespace Engine
