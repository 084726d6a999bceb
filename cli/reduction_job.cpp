#include "cli/reduction_job.h"

#include <cstdint>
#include <string>
#include <vector>

#include "cli/heap_policy.h"
#include "cli/output_formats.h"
#include "simplifier/build_threads.h"

namespace ostrel {

reduction_job::reduction_job(const command_options& options, const percentage_map& percentages, unsigned threads)
    : options_(options), percentages_(percentages), pool_(threads)
{
}

reduction_job::~reduction_job()
{
    shut_down();
}

lodsdk::FbxStatus reduction_job::load()
{
    pool_.wait();
    one_x_mesh::set_simplifier_threads(pool_.threads());
    full_areas_.clear();
    builds_pending_ = true;
    return engine::Inst()->load_scene(options_.input_file, [this](body& b) { start_build(b); }, run_all());
}

// The pool for work split into independent pieces; only while no build is queued, since
// it waits for every task of the pool.
for_each_index reduction_job::run_all()
{
    return [this](std::size_t count, const std::function<void(std::size_t)>& task) { pool_.for_each(count, task); };
}

// Of the builds waiting, the largest starts first, so that no large build is left to
// run alone at the end; a build that runs alone takes the idle threads for its first
// costs. Each build fills its body's arrays from the loaded scene as it starts, so that
// only the builds in progress hold them.
void reduction_job::start_build(body& b)
{
    double* full_area = &full_areas_.emplace_back(0.0);
    pool_.submit(b.current_triangles.size(), [&b, o = &options_, full_area] {
        b.fill_build_arrays();
        b.optimize(o->protect_boundary, o->protect_detail, o->protect_symmetry, o->protect_normal, o->protect_shape);
        *full_area = b.change_quality(100.0f);
        b.release_build_arrays();
    });
}

namespace {

// The bodies of the engine's scene; an empty list when there is none.
body_list& engine_bodies()
{
    static body_list none;
    engine* e = engine::m_inst;
    return e != nullptr && e->current_scene != nullptr ? e->current_scene->bodies : none;
}

}  // namespace

const body_list& reduction_job::bodies() const
{
    return engine_bodies();
}

int reduction_job::full_triangle_count() const
{
    int count = 0;
    for (const auto& b : bodies())
        count += b->full_triangle_count();
    return count;
}

int reduction_job::triangle_count() const
{
    int count = 0;
    for (const auto& b : bodies())
        count += b->current_triangle_count();
    return count;
}

void reduction_job::build()
{
    pool_.wait();
    builds_pending_ = false;
    areas_.assign(full_areas_.begin(), full_areas_.end());
    full_area_ = area();
}

double reduction_job::area() const
{
    double sum = 0.0;
    for (const double a : areas_)
        sum += a;
    return sum;
}

double reduction_job::move_all(float quality)
{
    body_list& list = engine_bodies();
    areas_.resize(list.size(), 0.0);
    pool_.for_each(list.size(), [&list, this, quality](std::size_t i) { areas_[i] = list[i]->change_quality(quality); });
    return area();
}

int reduction_job::count_all(float quality)
{
    body_list& list = engine_bodies();
    std::vector<std::int32_t> counts(list.size(), 0);
    pool_.for_each(list.size(), [&list, &counts, quality](std::size_t i) { counts[i] = list[i]->triangle_count_at(quality); });
    int count = 0;
    for (const std::int32_t c : counts)
        count += c;
    return count;
}

void reduction_job::apply_percentage_map()
{
    body_list& list = engine_bodies();
    areas_.resize(list.size(), 0.0);
    pool_.for_each(list.size(), [&list, this](std::size_t i) {
        const auto found = percentages_.find(list[i]->name);
        if (found != percentages_.end())
            areas_[i] = list[i]->change_quality(found->second);
    });
}

quality_choice reduction_job::search(target_mode mode, const std::function<search_step(float)>& step)
{
    quality_choice choice{mode};
    choice.quality = bisect_quality([&choice, &step](float quality) {
        ++choice.evaluations;
        const search_step s = step(quality);
        choice.met = s == search_step::accept;
        return s;
    });
    return choice;
}

quality_choice reduction_job::choose_quality()
{
    const quality_choice choice = move_to_target();
    release_simplifiers();
    return choice;
}

quality_choice reduction_job::move_to_target()
{
    if (builds_pending_)
        build();
    const command_options& o = options_;
    if (!o.config_file.empty()) {
        apply_percentage_map();
        return {target_mode::percentage_map};
    }
    if (o.use_triangle_percent) {
        move_all(o.triangle_percent);
        return {target_mode::uniform_percentage, o.triangle_percent};
    }
    if (o.use_error_percent) {
        return search(target_mode::surface_loss, [this, &o](float quality) {
            return surface_loss_step(move_all(quality), full_area_, o.error_percent);
        });
    }
    if (o.triangle_count < full_triangle_count()) {
        // The search reads counts only; the bodies' lists are read once, at the quality
        // chosen, where the last count left every simplifier.
        const quality_choice choice = search(target_mode::triangle_count, [this, &o](float quality) {
            return triangle_count_step(count_all(quality), o.triangle_count);
        });
        move_all(choice.quality);
        return choice;
    }
    return {};
}

void reduction_job::release_simplifiers()
{
    bool released = false;
    for (auto& b : engine_bodies()) {
        released = released || b->progressive_mesh_id != -1;
        b->release_simplifier();
    }
    // The simplifiers were built on several threads; the save allocates on this one.
    if (released)
        return_free_memory();
}

// Builds still running when a load threw must end before their bodies go; the load's
// failure is the one that counts.
void reduction_job::finish_builds() noexcept
{
    try {
        pool_.wait();
    } catch (...) {
    }
}

lodsdk::FbxStatus reduction_job::save()
{
    if (builds_pending_)
        build();
    engine* e = engine::m_inst;
    if (e == nullptr || e->current_scene == nullptr)
        return {lodsdk::FbxStatus::eFailure, "no scene to save"};
    release_simplifiers();
    const auto& writer = output_formats[static_cast<std::size_t>(options_.output_format)].writer_description;
    return e->current_scene->save_to_file(options_.output_file.c_str(), std::string(writer).c_str(), run_all());
}

void reduction_job::shut_down()
{
    finish_builds();
    if (engine::m_inst == nullptr)
        return;
    engine::m_inst->delete_scene();
    delete engine::m_inst;
    engine::m_inst = nullptr;
}

}  // namespace ostrel
