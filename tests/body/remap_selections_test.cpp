// Selection nodes renumbered for a node's rebuilt mesh, or dropped with their sets.

#include <gtest/gtest.h>

#include <unordered_set>

#include "body/remap_selections.h"
#include "sdk/scene/fbxgenericobject.h"
#include "tests/body/sdk_scene_fixture.h"

namespace lodcmd_test {
namespace {

using namespace lodsdk;

class RemapSelections : public sdk_scene_fixture {
protected:
    // A selection set with one selection node of `holder` holding these lists.
    FbxObject* add_selection(FbxObject* holder, const std::vector<std::pair<const char*, std::vector<std::int32_t>>>& lists,
                             FbxObject** set_out = nullptr)
    {
        FbxObject* selection = FbxGenericObject::Create(scene, "selection");
        selection->SetFileTypeInfo({"SelectionNode", "SelectionNode", ""});
        selection->GetKeptRecords().push_back(fbx::Record{"IsTheNodeInSet", {fbx::Value::Int32(0)}, {}, false});
        for (const auto& [name, items] : lists)
            selection->GetKeptRecords().push_back(fbx::Record{name, {fbx::Value::Int32Array(items)}, {}, false});
        FbxObject* set = FbxGenericObject::Create(scene, "set");
        set->SetFileTypeInfo({"Collection", "SelectionSet", "SelectionSet"});
        FbxObject::Connect(selection, "", set, "");
        FbxObject::Connect(holder, "", selection, "");
        if (set_out != nullptr)
            *set_out = set;
        return selection;
    }

    static std::vector<std::int64_t> list(const FbxObject& selection, const char* name)
    {
        for (const fbx::Record& r : selection.GetKeptRecords()) {
            if (r.name == name)
                return r.FlatInts();
        }
        return {};
    }

    static bool has_list(const FbxObject& selection, const char* name)
    {
        for (const fbx::Record& r : selection.GetKeptRecords()) {
            if (r.name == name)
                return true;
        }
        return false;
    }

    // A mesh of four triangles made from two quads (0 and 1) over six points, the
    // points renumbered 0 2 4 1 3 5 from the mesh as read.
    FbxMesh* rebuilt(FbxNode* node)
    {
        FbxMesh* mesh = add_strip(node, 4);
        mesh->PolygonOrigins() = {1, 0, 1, 0};
        mesh->SetControlPointCount(6);
        mesh->ControlPointOrigins() = {0, 2, 4, 1, 3, 5};
        return mesh;
    }

    std::unordered_set<const FbxObject*> done;
};

TEST_F(RemapSelections, ListsNameEveryItemMadeFromANamedOneAndEdgesAreDropped)
{
    FbxNode* node = add_node("grid");
    rebuilt(node);
    FbxObject* selection =
        add_selection(node, {{"PolygonIndexArray", {1}}, {"VertexIndexArray", {2, 3, 9}}, {"EdgeIndexArray", {0}}});
    ostrel::remap_selections(*node, done);
    EXPECT_EQ(list(*selection, "PolygonIndexArray"), (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(list(*selection, "VertexIndexArray"), (std::vector<std::int64_t>{1, 4}));
    EXPECT_FALSE(has_list(*selection, "EdgeIndexArray"));
    // Renumbered once: a second call (an instance of the mesh) leaves the lists.
    ostrel::remap_selections(*node, done);
    EXPECT_EQ(list(*selection, "PolygonIndexArray"), (std::vector<std::int64_t>{0, 2}));
}

TEST_F(RemapSelections, SelectionsOfTheMeshItselfAreRenumberedToo)
{
    FbxNode* node = add_node("grid");
    FbxMesh* mesh = rebuilt(node);
    FbxObject* selection = add_selection(mesh, {{"PolygonIndexArray", {0}}});
    ostrel::remap_selections(*node, done);
    EXPECT_EQ(list(*selection, "PolygonIndexArray"), (std::vector<std::int64_t>{1, 3}));
}

TEST_F(RemapSelections, ASelectionLeftNamingNothingGoesWithItsEmptySet)
{
    FbxNode* node = add_node("grid");
    rebuilt(node);
    FbxObject* set = nullptr;
    add_selection(node, {{"PolygonIndexArray", {7}}}, &set);
    FbxObject* kept = add_selection(node, {{"PolygonIndexArray", {0}}});
    const int before = scene->GetSrcObjectCount();
    ostrel::remap_selections(*node, done);
    EXPECT_EQ(scene->GetSrcObjectCount(), before - 2);  // the selection and its set
    EXPECT_EQ(list(*kept, "PolygonIndexArray"), (std::vector<std::int64_t>{1, 3}));
}

TEST_F(RemapSelections, ANodeOfSeveralMeshesKeepsOnlyWholeNodeSelections)
{
    FbxNode* node = add_node("parts");
    rebuilt(node);
    rebuilt(node);
    add_selection(node, {{"PolygonIndexArray", {0}}});
    FbxObject* whole = add_selection(node, {{"PolygonIndexArray", {0}}});
    whole->GetKeptRecords().front().values = {fbx::Value::Int32(1)};  // IsTheNodeInSet
    const int before = scene->GetSrcObjectCount();
    ostrel::remap_selections(*node, done);
    EXPECT_EQ(scene->GetSrcObjectCount(), before - 2);
    EXPECT_FALSE(has_list(*whole, "PolygonIndexArray"));
}

}  // namespace
}  // namespace lodcmd_test
