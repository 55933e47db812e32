#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_counters.h"

namespace Engine {

class Window;

/// How many frames a drawn benchmark measures: at sixty a second, two seconds' worth.
inline constexpr int DRAWN_FRAMES = 120;

/// How the frames of a drawn benchmark are stepped.
enum class Pace {
    /// One after another, as fast as they come: `fps` is what the machine reaches.
    Free,
    /// At most sixty a second, as the game runs: `cores` is what the process takes of the machine meanwhile.
    SixtyHertz,
};

/// The hidden window of 1280 by 720 that drawn frames go to, opened before a screen's warm-up when what the
/// screen first shows must have been drawn once before the measure, as it has been for a player whose window
/// was open all along: a text is laid out, and a picture goes to the driver, only when a frame that shows it
/// is drawn. While one is open, MeasureDrawnFrames draws into it rather than opening its own.
class DrawnWindow {
public:
    DrawnWindow();
    ~DrawnWindow();
    DrawnWindow(const DrawnWindow&) = delete;
    DrawnWindow& operator=(const DrawnWindow&) = delete;

private:
    std::unique_ptr<Window> _window;
};

/// Measures frames that are drawn for real into a hidden window of 1280 by 720, on the software renderer
/// where there is no graphics card. Call it once the screen is there; it opens the window unless a
/// `DrawnWindow` is open already, draws
/// `warmUpFrames` frames that are not measured, and then one frame for each iteration. The CPU time is the
/// main thread's; besides it come:
///
/// - `fps`, the frames a second of wall time;
/// - `process_ms`, the CPU time of the whole process for a frame, the driver's threads among it, and
///   `cores`, the share of the machine's cores that the process kept busy;
/// - `draw_calls`, `program_binds`, `texture_binds`, `vertices`, `buffer_uploads`, `texture_uploads` and
///   `uploaded_kb` for a frame, and `uploading_frames`, the share of frames that uploaded anything;
/// - `allocations` on the main thread for a frame, and `allocating_frames`, the share of frames that
///   allocated at all; `most_allocations` and `slowest_main_ms`, the allocations and main-thread CPU time
///   of the worst frame, such as one in which a bundle arrives;
/// - `folder_walks`, the walks of a folder on disk in all the frames together, and `disk_calls` and
///   `disk_frames`, the calls that the main thread made to the disk and the frames that made any, which must
///   all be none;
/// - `drawn_frames`, the share of frames that were drawn rather than shown again unchanged;
/// - `still_uploads`, the uploads of a frame in which nothing on the screen changed, which must be none, and
///   `changed_uploads` and `changed_kb`, those of a frame in which something did, with the label naming the
///   root canvases that sent them, how much a frame that they sent in, and in how many frames;
/// - `drawn_area`, the share of the screen's pixels that a frame drew, over all frames alike;
/// - `main_waits`, the times a frame's main thread gave up its core to wait, on the driver (a call that
///   answers with a value, or the driver's queue of calls when it is full), a worker or a lock, and
///   `waiting_frames`, the share of frames that waited at all.
///
/// With `DRAWN_ALLOCATION_STACKS=1` in the environment, the sanitizers' builds print where each allocation of
/// a measured frame came from.
void MeasureDrawnFrames(benchmark::State& state, const std::function<void()>& step, int warmUpFrames,
                        Pace pace = Pace::Free);

/// Draws `frames` frames more, after a measure, and reports where their vertices went: for each name that
/// `namesOf` gives the share of a surface, the counter `vertices/NAME`, a frame's vertices that those
/// shares add up to, and `vertices/rest` for what the world did not draw (canvases, the sky, the screen's
/// effects). A share may count under several names, a model's and its part's.
void ReportDrawnShares(benchmark::State& state, const std::function<void()>& step, int frames,
                       const std::function<std::vector<std::string>(const DrawnShare&)>& namesOf);

}  // namespace Engine
