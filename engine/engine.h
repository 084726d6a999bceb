#pragma once
// The process-wide owner of the loaded scene and its animation record.

#include <functional>
#include <memory>
#include <string>

#include "engine/animation.h"
#include "engine/scene.h"

namespace ostrel {

class engine {
public:
    // The singleton, created with no scene on first use. The driver frees it at
    // shutdown and sets m_inst back to null.
    static engine* Inst();
    static engine* m_inst;

    // Replaces any current scene by a new one with fresh SDK objects.
    void new_scene();
    // Loads and normalises the file and builds its bodies and animation record, returning
    // the reader's warnings; on failure, whose reason it returns, leaves no scene and no
    // animation. `made`, when given, is called with each body as soon as it is made, in
    // list order, while the next ones are still to come, and fills the body's build
    // arrays (body::fill_build_arrays), here or later. `run_all`, when given, runs
    // independent parts of the import and the conversions at once.
    lodsdk::FbxStatus load_scene(std::string path, const std::function<void(body&)>& made = {},
                                 const for_each_index& run_all = {});
    // Destroys the animation, then the scene.
    void delete_scene();

    std::unique_ptr<scene> current_scene;
    std::unique_ptr<animation> current_animation;
};

}  // namespace ostrel
