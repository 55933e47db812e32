/*
 * Measures frames drawn into a hidden window and turns what they cost into benchmark counters.
 * `MeasureDrawnFrames` warms up, takes readings before and after each step, adds the differences
 * to `Sums`, and lets `Report` convert the totals. `ReportDrawnShares` instead runs a fixed number
 * of frames and divides their vertices by name. Both hook a watcher into `RenderStats` that refers
 * to their local variables, so each unhooks it before returning. `s_drawnWindow` is how a
 * `DrawnWindow` opened by the caller is found and used in place of a new one.
 */
#include "drawn_frames.h"

#include <sys/resource.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/files.h"
#include "engine/render/canvas_source.h"
#include "engine/render/gl/frame.h"
#include "engine/render/render_counters.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "support/allocation_count.h"

namespace Engine {
namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int HERTZ = 60;
constexpr double MS_IN_S = 1000;
constexpr double BYTES_IN_KB = 1024;

/// The `DrawnWindow` that is open, if any.
Window* s_drawnWindow = nullptr;

Window::Options DrawnWindowOptions() {
    return {.width = WIDTH, .height = HEIGHT, .isHidden = true};
}

// Covers all threads of the process, whereas `ThreadCpuMs` covers only the calling one.
double ProcessCpuS() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * MS_IN_S + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// The times that the calling thread has given up its core to wait: for the driver, a worker or a lock.
int64_t ThreadWaits() {
    rusage usage{};
    // `ru_nvcsw` counts voluntary switches only, so being preempted by the scheduler does not
    // count as a wait.
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

/// What a root canvas sent the driver over the measured frames.
struct CanvasUploads {
    // Serves as the key that recognises the canvas again; the name is stored separately, so the
    // label can be written later without going through this pointer.
    const ICanvasSource* canvas = nullptr;
    std::string name;
    int64_t frames = 0;
    int64_t uploads = 0;
    int64_t bytes = 0;
};

/// The most canvases told apart by what they sent; there are a handful on a screen.
constexpr size_t MOST_CANVASES = 64;

/// The sums over the measured frames.
struct Sums {
    RenderCounters counters;
    /// Frames in which nothing on the screen changed, so that the last frame was shown again, and what they
    /// sent all the same; and what the frames in which something changed sent.
    int64_t stillFrames = 0;
    int64_t stillUploads = 0;
    int64_t changedUploads = 0;
    int64_t changedBytes = 0;
    std::vector<CanvasUploads> canvases;
    int64_t uploadingFrames = 0;
    int64_t allocations = 0;
    int64_t allocatingFrames = 0;
    int64_t drawnFrames = 0;
    // A sum in whole screens: one full frame and one that redraws a quarter add up to 1.25.
    double drawnScreens = 0;
    int64_t mainWaits = 0;
    int64_t waitingFrames = 0;
    /// The frame that allocated most, and the one whose main thread took longest.
    int64_t mostAllocations = 0;
    double slowestMainMs = 0;
    int64_t folderWalks = 0;
    /// Calls to the disk from the main thread, which leaves them to the loader thread.
    int64_t diskCalls = 0;
    int64_t diskFrames = 0;

    // Must run right after the frame's step, because it also reads the last drawn area, which the
    // next drawing replaces. `isDrawn` decides whether the uploads count towards the still frames
    // or the changed ones.
    void Add(const RenderCounters& frame, int64_t frameAllocations, int64_t frameWaits, bool isDrawn) {
        counters.drawCalls += frame.drawCalls;
        counters.programBinds += frame.programBinds;
        counters.textureBinds += frame.textureBinds;
        counters.vertices += frame.vertices;
        counters.bufferUploads += frame.bufferUploads;
        counters.textureUploads += frame.textureUploads;
        counters.uploadedBytes += frame.uploadedBytes;
        const int64_t uploads = frame.bufferUploads + frame.textureUploads;
        uploadingFrames += uploads > 0 ? 1 : 0;
        stillFrames += isDrawn ? 0 : 1;
        stillUploads += isDrawn ? 0 : uploads;
        changedUploads += isDrawn ? uploads : 0;
        changedBytes += isDrawn ? frame.uploadedBytes : 0;
        allocations += frameAllocations;
        allocatingFrames += frameAllocations > 0 ? 1 : 0;
        mostAllocations = std::max(mostAllocations, frameAllocations);
        drawnFrames += isDrawn ? 1 : 0;
        mainWaits += frameWaits;
        waitingFrames += frameWaits > 0 ? 1 : 0;
        const Rect area = Gl::LastDrawnArea();
        // An area of 640 by 360 adds 0.25. A frame that was not drawn adds nothing, whatever area
        // an earlier drawing left behind.
        drawnScreens += isDrawn ? area.width * area.height / (static_cast<float>(WIDTH) * HEIGHT) : 0;
    }
};

// Counters made with `kAvgIterations` are divided by the number of iterations, so 60 uploading
// frames out of 120 show as 0.5. Those assigned as plain numbers are shown as they are.
void Report(benchmark::State& state, const Sums& sums) {
    const auto perFrame = [](int64_t sum) {
        return benchmark::Counter(static_cast<double>(sum), benchmark::Counter::kAvgIterations);
    };
    state.counters["draw_calls"] = perFrame(sums.counters.drawCalls);
    state.counters["program_binds"] = perFrame(sums.counters.programBinds);
    state.counters["texture_binds"] = perFrame(sums.counters.textureBinds);
    state.counters["vertices"] = perFrame(sums.counters.vertices);
    state.counters["buffer_uploads"] = perFrame(sums.counters.bufferUploads);
    state.counters["texture_uploads"] = perFrame(sums.counters.textureUploads);
    state.counters["uploaded_kb"] = benchmark::Counter(
        static_cast<double>(sums.counters.uploadedBytes) / BYTES_IN_KB, benchmark::Counter::kAvgIterations);
    state.counters["uploading_frames"] = perFrame(sums.uploadingFrames);
    state.counters["allocations"] = perFrame(sums.allocations);
    state.counters["allocating_frames"] = perFrame(sums.allocatingFrames);
    // The worst frame's values and the folder and disk totals are not averaged, so that a single
    // bad frame stays visible.
    state.counters["most_allocations"] = static_cast<double>(sums.mostAllocations);
    state.counters["slowest_main_ms"] = sums.slowestMainMs;
    state.counters["folder_walks"] = static_cast<double>(sums.folderWalks);
    state.counters["disk_calls"] = static_cast<double>(sums.diskCalls);
    state.counters["disk_frames"] = static_cast<double>(sums.diskFrames);
    state.counters["drawn_frames"] = perFrame(sums.drawnFrames);
    state.counters["drawn_area"] = benchmark::Counter(sums.drawnScreens, benchmark::Counter::kAvgIterations);
    state.counters["main_waits"] = perFrame(sums.mainWaits);
    state.counters["waiting_frames"] = perFrame(sums.waitingFrames);
    // Divides by the frames of one kind rather than by all iterations. With no such frames the
    // divisor becomes 1, and the empty sum gives 0 instead of a division by zero.
    const auto perFrameOf = [](int64_t sum, int64_t frames) {
        return static_cast<double>(sum) / static_cast<double>(std::max<int64_t>(frames, 1));
    };
    const int64_t changedFrames = sums.drawnFrames;
    state.counters["still_uploads"] = perFrameOf(sums.stillUploads, sums.stillFrames);
    state.counters["changed_uploads"] = perFrameOf(sums.changedUploads, changedFrames);
    state.counters["changed_kb"] = perFrameOf(sums.changedBytes, changedFrames) / BYTES_IN_KB;
    // What sent the most, first: the canvas, in how many frames, and how much a frame that it sent in.
    std::vector<CanvasUploads> canvases = sums.canvases;
    std::ranges::sort(canvases, std::greater{}, &CanvasUploads::bytes);
    std::string label;
    for (const CanvasUploads& canvas : canvases) {
        // A canvas that sent 20,480 bytes in 10 frames reads "sent 2.00 kB in 10 frames"; entries
        // after the first are set off by a semicolon.
        label += fmt::format("{}{} sent {:.2f} kB in {} frames", label.empty() ? "" : "; ", canvas.name,
                             perFrameOf(canvas.bytes, canvas.frames) / BYTES_IN_KB, canvas.frames);
    }
    state.SetLabel(label);
}

/// The name of what a root canvas shows: its object's path.
std::string NameOf(const ICanvasSource& source) {
    // A source of another type, or a canvas without a scene object, gets the general name instead.
    const auto* canvas = dynamic_cast<const Canvas*>(&source);
    return canvas != nullptr && canvas->GetSceneObject() ? canvas->GetSceneObject()->Path() : "a canvas";
}

}  // namespace

// There is room for one registered window, so the lifetimes of two `DrawnWindow` objects must not
// overlap.
DrawnWindow::DrawnWindow() : _window(std::make_unique<Window>(DrawnWindowOptions())) {
    s_drawnWindow = _window.get();
}

DrawnWindow::~DrawnWindow() {
    // Runs before the member `_window` is destroyed, so the pointer never refers to a window that
    // is gone.
    s_drawnWindow = nullptr;
}

void MeasureDrawnFrames(benchmark::State& state, const std::function<void()>& step, int warmUpFrames,
                        Pace pace) {
    using Clock = std::chrono::steady_clock;
    // Filled only when the caller has no window open; it then lives until the function returns,
    // after the last wait for drawing.
    std::optional<Window> ownWindow;
    if (s_drawnWindow == nullptr) {
        ownWindow.emplace(DrawnWindowOptions());
    }
    for (int frame = 0; frame < warmUpFrames; ++frame) {
        step();
    }
    // Lets drawing left over from the warm-up finish before the clocks start, so that it is not
    // charged to the measured frames.
    Window::WaitForDrawing();

    Sums sums;
    // With the limit checked before each insertion, the list never outgrows this room and never
    // reallocates during a measured frame.
    sums.canvases.reserve(MOST_CANVASES);
    // Naming a canvas takes room for its name, which is no allocation of the frame's own.
    int64_t watcherAllocations = 0;
    RenderStats::WatchCanvasUploads([&](const CanvasUpload& upload) {
        const int64_t before = AllocationCount();
        auto found = std::ranges::find(sums.canvases, upload.canvas, &CanvasUploads::canvas);
        if (found == sums.canvases.end() && sums.canvases.size() < MOST_CANVASES) {
            sums.canvases.push_back({.canvas = upload.canvas, .name = NameOf(*upload.canvas)});
            // The insertion invalidates the old end iterator, so `found` is set anew to the added
            // entry.
            found = sums.canvases.end() - 1;
        }
        // Still at the end only when the list is full; such a canvas is left out of the label,
        // while its uploads remain in the frame's overall counters.
        if (found != sums.canvases.end()) {
            found->frames += 1;
            found->uploads += upload.uploads;
            found->bytes += upload.bytes;
        }
        watcherAllocations += AllocationCount() - before;
    });
    // `DRAWN_ALLOCATION_STACKS=1` prints where each allocation of a measured frame came from, in the builds
    // that can print a stack.
    std::optional<AllocationStacks> stacks;
    // Only the variable's presence is tested, so any value turns the stacks on. Starting here
    // leaves the warm-up's allocations out.
    if (std::getenv("DRAWN_ALLOCATION_STACKS") != nullptr) {
        stacks.emplace();
    }
    const Clock::time_point start = Clock::now();
    const double startCpuS = ProcessCpuS();
    Clock::time_point due = start;
    for ([[maybe_unused]] const auto iteration : state) {
        const int64_t drawnBefore = RenderStats::FramesDrawn();
        const int64_t allocationsBefore = AllocationCount();
        const int64_t waitsBefore = ThreadWaits();
        const int64_t walksBefore = Files::WalksSoFar();
        const int64_t diskCallsBefore = Files::DiskCallsOnThisThread();
        // Read last before the step and first after it, so that taking the other readings adds
        // nothing to the main thread's time.
        const double mainMsBefore = ThreadCpuMs();
        watcherAllocations = 0;
        step();
        sums.slowestMainMs = std::max(sums.slowestMainMs, ThreadCpuMs() - mainMsBefore);
        sums.folderWalks += Files::WalksSoFar() - walksBefore;
        const int64_t diskCalls = Files::DiskCallsOnThisThread() - diskCallsBefore;
        sums.diskCalls += diskCalls;
        sums.diskFrames += diskCalls > 0 ? 1 : 0;
        const int64_t waits = ThreadWaits() - waitsBefore;
        // If the count rose by 7 and the watcher caused 2 of those, the frame is charged with 5.
        const int64_t allocations = AllocationCount() - allocationsBefore - watcherAllocations;
        sums.Add(RenderStats::LastFrame(), allocations, waits, RenderStats::FramesDrawn() > drawnBefore);
        if (pace == Pace::SixtyHertz) {
            // The due time advances from the start in fixed steps, not from when the frame ended,
            // so delays do not accumulate. A first frame that ends at 25 ms has missed 16.7 ms and
            // does not sleep; if the second ends at 30 ms, it waits until 33.3 ms.
            due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / HERTZ));
            std::this_thread::sleep_until(due);
        }
    }
    stacks.reset();
    // Comes before the wall and CPU times are read, so that drawing still under way is included in
    // them.
    Window::WaitForDrawing();
    // The watcher refers to `sums` and `watcherAllocations`, which end with this function, so it
    // must not stay registered.
    RenderStats::WatchCanvasUploads(nullptr);
    const double wallS = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpuS = ProcessCpuS() - startCpuS;

    const auto frames = static_cast<double>(state.iterations());
    // For 120 frames in 2 s of wall time and 3 s of CPU time, `fps` is 60, `process_ms` is 25 and
    // `cores` is 1.5, meaning one and a half cores kept busy.
    state.counters["fps"] = frames / wallS;
    state.counters["process_ms"] = MS_IN_S * cpuS / frames;
    state.counters["cores"] = cpuS / wallS;
    Report(state, sums);
}

// Opens no window of its own, unlike `MeasureDrawnFrames`, so the caller keeps a `DrawnWindow`
// open around it.
void ReportDrawnShares(benchmark::State& state, const std::function<void()>& step, int frames,
                       const std::function<std::vector<std::string>(const DrawnShare&)>& namesOf) {
    std::map<std::string, int64_t> sums;
    int64_t watched = 0;
    RenderStats::WatchShares([&](const DrawnShare& share) {
        // Added once per share, outside the loop over names, so a share with two names is not
        // taken off the rest twice.
        watched += share.vertices;
        for (const std::string& name : namesOf(share)) {
            sums[name] += share.vertices;
        }
    });
    int64_t drawnFrames = 0;
    int64_t vertices = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const int64_t drawnBefore = RenderStats::FramesDrawn();
        step();
        // A frame shown again unchanged is skipped, since `LastFrame` is counted only for frames
        // that drew something.
        if (RenderStats::FramesDrawn() > drawnBefore) {
            ++drawnFrames;
            vertices += RenderStats::LastFrame().vertices;
        }
    }
    Window::WaitForDrawing();
    RenderStats::WatchShares(nullptr);
    const auto perFrame = [&](int64_t sum) {
        return static_cast<double>(sum) / static_cast<double>(std::max<int64_t>(drawnFrames, 1));
    };
    for (const auto& [name, sum] : sums) {
        state.counters["vertices/" + name] = perFrame(sum);
    }
    // If a frame has 150 vertices and its one share has 100 under two names, each name shows 100
    // and the rest is 50. The named counters can therefore add up to more than the frame.
    state.counters["vertices/rest"] = perFrame(vertices - watched);
}

}  // namespace Engine
