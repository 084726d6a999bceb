#pragma once
// Bodies written back into a deep clone of their scene, one node at a time.

#include <memory>
#include <vector>

#include "body/body.h"
#include "tests/body/sdk_scene_fixture.h"

namespace lodsdk {
class FbxShape;
}

namespace lodcmd_test {

// Two triangles over a unit quad: corners 0 and 3 share point 0, 2 and 4 share point 2.
extern const std::vector<double> quad_points;
extern const std::vector<int> quad_corners;

std::vector<int> polygon_vertices(const lodsdk::FbxMesh& mesh);
std::vector<int> cluster_points(const lodsdk::FbxCluster& cluster);

class write_back_fixture : public sdk_scene_fixture {
protected:
    void TearDown() override;

    ostrel::body& make_body(lodsdk::FbxNode* node);
    // The body at full detail: its current list is its whole triangle list.
    static void at_full_detail(ostrel::body& b);
    static void with_current(ostrel::body& b, std::vector<int> list);
    void drop_clone();
    // The node of that name in a deep clone of the scene, made on first use.
    lodsdk::FbxNode* cloned(const char* name);
    // Writes the body back into its node of the clone, binding it through `bound`, and
    // returns the node's mesh.
    lodsdk::FbxMesh* write_back(ostrel::body& b, const char* name);
    // One blend shape with `channels` channels of one target each, every target at the
    // mesh's points; returns the first target.
    lodsdk::FbxShape* add_blend_shape(lodsdk::FbxMesh* mesh, int channels);
    // Materials for `count` slots of the node.
    void add_materials(lodsdk::FbxNode* node, int count);
    // `count` meshes of the node, as the split per material leaves them: mesh m one
    // triangle over its own points (m, 0, 0), (m + 1, 0, 0) and (m, 1, 0).
    std::vector<lodsdk::FbxMesh*> add_parts(lodsdk::FbxNode* node, int count);

    std::vector<std::unique_ptr<ostrel::body>> bodies;
    lodsdk::FbxScene* clone = nullptr;
    ostrel::clone_bindings bound;  // of the last write-back, into clone
};

}  // namespace lodcmd_test
