#include "engine/engine.h"

#include "engine/myfbxutility.h"
#include "sdk/scene/fbxscene.h"

namespace ostrel {

engine* engine::m_inst = nullptr;

engine* engine::Inst()
{
    if (m_inst == nullptr)
        m_inst = new engine();
    return m_inst;
}

void engine::delete_scene()
{
    current_animation.reset();
    current_scene.reset();
}

void engine::new_scene()
{
    delete_scene();
    current_scene = std::make_unique<scene>();
    InitializeSdkObjects(current_scene->manager, current_scene->fbx_scene);
}

lodsdk::FbxStatus engine::load_scene(std::string path, const std::function<void(body&)>& made,
                                     const for_each_index& run_all)
{
    new_scene();
    const lodsdk::FbxStatus loaded = current_scene->load_from_file(path.c_str(), run_all);
    if (!loaded) {
        delete_scene();
        return loaded;
    }
    current_scene->get_bodies_recursive(current_scene->fbx_scene->GetRootNode(), made);
    current_animation = std::make_unique<animation>(current_scene->manager, current_scene->fbx_scene);
    if (current_animation->stack_names.GetCount() > 0)
        current_animation->set_current_anim_stack(0);
    return loaded;
}

}  // namespace ostrel
