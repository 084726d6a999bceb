#pragma once
// One reduction job, stage by stage: load the input scene into the engine, build every
// body's simplifier, choose the quality the target asks for, save the reduced clone of
// the scene, shut the engine down. The driver runs these stages, and so do the
// whole-program benchmark and the end-to-end tests.
//
// Builds and level reads run on a pool of threads, each body on one thread at a time;
// everything else, the engine included, stays on the thread that runs the job: builds
// start while that thread is still making the next bodies. The result does not depend
// on the number of threads.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "cli/command_options.h"
#include "cli/percentage_file.h"
#include "cli/quality_search.h"
#include "cli/task_pool.h"
#include "engine/engine.h"
#include "sdk/core/fbxstatus.h"

namespace ostrel {

// The rule that chose the quality, in the order the rules are tried.
enum class target_mode { percentage_map, uniform_percentage, surface_loss, triangle_count, full_detail };

struct quality_choice {
    target_mode mode = target_mode::full_detail;
    float quality = 100.0f;  // the quality all bodies stand at; 100 in the percentage map mode
    int evaluations = 0;     // of a search
    bool met = true;         // a search met its tolerance before it ran out of evaluations
};

using body_list = std::vector<std::unique_ptr<body>>;

// One job at a time: it owns the engine singleton from load to shut_down.
class reduction_job {
public:
    // `threads` (at least 1) run the builds and level reads, this thread among them.
    reduction_job(const command_options& options, const percentage_map& percentages, unsigned threads);
    ~reduction_job();
    reduction_job(const reduction_job&) = delete;
    reduction_job& operator=(const reduction_job&) = delete;

    // Loads the input file; its warnings, or why it cannot be loaded. The build of each
    // body is queued as soon as the body is made, and starts on the pool's other threads
    // while this one goes on loading.
    lodsdk::FbxStatus load();
    // Waits for the builds of all bodies (collapse history, full detail read back, the
    // arrays only the build reads given back), running them on this thread too. The
    // stages after it wait for them too when it was not called.
    void build();
    // Moves the bodies to the quality the options ask for, then gives back the
    // simplifiers, which no later stage reads: the bodies keep the triangles chosen.
    quality_choice choose_quality();
    // Writes the reduced clone to the output file in the chosen format (giving back the
    // simplifiers first when the quality was not chosen).
    lodsdk::FbxStatus save();
    // Destroys the scene and the engine; the job ends here.
    void shut_down();

    // The loaded bodies; none before load and after shut_down.
    const body_list& bodies() const;
    int full_triangle_count() const;
    int triangle_count() const;
    double full_area() const { return full_area_; }
    // The area of the bodies' triangles now, summed in list order.
    double area() const;

private:
    for_each_index run_all();
    void start_build(body& b);
    void finish_builds() noexcept;
    // Moves every body to the quality; the area of all their triangles, summed in list order.
    double move_all(float quality);
    // Moves every body's simplifier to the quality and returns their triangle count at
    // that level; the bodies' current triangles stay as they were.
    int count_all(float quality);
    void apply_percentage_map();
    quality_choice move_to_target();
    void release_simplifiers();
    quality_choice search(target_mode mode, const std::function<search_step(float)>& step);

    command_options options_;
    percentage_map percentages_;
    task_pool pool_;
    std::deque<double> full_areas_;  // per body, written by its build
    std::vector<double> areas_;      // per body, at its current quality
    double full_area_ = 0.0;
    bool builds_pending_ = false;
};

}  // namespace ostrel
