#include "sdk/obj/obj_document.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "sdk/convert/mesh_triangulation.h"
#include "sdk/obj/obj_names.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"
#include "sdk/scene/fbxsurfacematerial.h"
#include "sdk/textexport/polygon_material.h"
#include "sdk/textexport/mesh_nodes.h"
#include "sdk/textexport/text_file.h"
#include "sdk/textexport/text_number.h"

namespace lodsdk::obj {

namespace {

using textexport::AppendNumber;

// Distinct values of one kind (vt or vn), numbered across the whole file from 1.
class ValueTable {
public:
    explicit ValueTable(const char* statement) : mStatement(statement) {}

    // Number of the value, writing a new statement for a value not seen in this mesh.
    long Number(const double* values, int count, std::string& out) {
        std::string key(reinterpret_cast<const char*>(values), sizeof(double) * static_cast<size_t>(count));
        auto [it, added] = mSeen.emplace(std::move(key), mNext);
        if (added) {
            out += mStatement;
            for (int i = 0; i < count; ++i) {
                out += ' ';
                AppendNumber(out, values[i]);
            }
            out += '\n';
            ++mNext;
        }
        return it->second;
    }
    void StartMesh() { mSeen.clear(); }

private:
    const char* mStatement;
    std::unordered_map<std::string, long> mSeen;
    long mNext = 1;
};

struct FileState {
    textexport::TextFile& file;
    UniqueNames groupNames;
    UniqueNames materialNames;
    std::unordered_map<const FbxSurfaceMaterial*, std::string> materialName;
    std::vector<NamedMaterial>& materials;
    ValueTable uvs{"vt"};
    ValueTable normals{"vn"};
    long nextPosition = 1;
};

const std::string* MaterialName(FileState& state, const FbxSurfaceMaterial* material) {
    if (!material) return nullptr;
    auto it = state.materialName.find(material);
    if (it == state.materialName.end()) {
        const std::string name = state.materialNames.Make(material->GetName(), "material");
        it = state.materialName.emplace(material, name).first;
        state.materials.push_back({material, name});
    }
    return &it->second;
}

struct CornerNumbers {
    long position = 0;
    long uv = 0;       // 0: none
    long normal = 0;   // 0: none
};

CornerNumbers Corner(FileState& state, const FbxMesh& mesh, const FbxAMatrix& normalMatrix, long positionBase,
                     int polygon, int position) {
    std::string& out = state.file.Buffer();
    const FbxLayerElement::Corner corner = mesh.GetCorner(polygon, position);
    CornerNumbers numbers;
    numbers.position = positionBase + corner.controlPoint;
    FbxVector2 uv;
    if (const FbxLayerElementUV* uvs = mesh.GetElementUV(0); uvs && uvs->GetCornerValue(corner, uv))
        numbers.uv = state.uvs.Number(uv.mData, 2, out);
    FbxVector4 normal;
    if (const FbxLayerElementNormal* normals = mesh.GetElementNormal(0); normals && normals->GetCornerValue(corner, normal)) {
        FbxVector4 world = normalMatrix.MultR(FbxVector4(normal[0], normal[1], normal[2], 0.0));
        world.Normalize();
        numbers.normal = state.normals.Number(world.mData, 3, out);
    }
    return numbers;
}

void AppendCorner(std::string& out, const CornerNumbers& numbers) {
    out += ' ' + std::to_string(numbers.position);
    if (numbers.uv == 0 && numbers.normal == 0) return;
    out += '/';
    if (numbers.uv) out += std::to_string(numbers.uv);
    if (numbers.normal) out += '/' + std::to_string(numbers.normal);
}

void WriteMesh(FileState& state, FbxNode& node, const FbxMesh& mesh, const FbxAMatrix& world,
               const std::string*& currentMaterial) {
    std::string& out = state.file.Buffer();
    const long positionBase = state.nextPosition;
    for (const FbxVector4& point : mesh.ControlPoints()) {
        const FbxVector4 p = world.MultT(point);
        out += 'v';
        for (int i = 0; i < 3; ++i) {
            out += ' ';
            AppendNumber(out, p[i]);
        }
        out += '\n';
        state.file.Flush();
    }
    state.nextPosition += mesh.GetControlPointsCount();
    state.uvs.StartMesh();
    state.normals.StartMesh();

    const FbxAMatrix normalMatrix = world.Inverse().Transpose();
    const bool mirrored = world.Determinant() < 0.0;
    for (int p = 0; p < mesh.GetPolygonCount(); ++p) {
        if (!IsWellFormedPolygon(mesh, p)) continue;
        const std::string* material = MaterialName(state, node.GetMaterial(textexport::PolygonMaterial(mesh, p)));
        if (material && material != currentMaterial) out += "usemtl " + *material + "\n";
        if (material) currentMaterial = material;
        const int size = mesh.GetPolygonSize(p);
        std::vector<CornerNumbers> corners;
        for (int k = 0; k < size; ++k) corners.push_back(Corner(state, mesh, normalMatrix, positionBase, p, k));
        out += 'f';
        for (int k = 0; k < size; ++k) AppendCorner(out, corners[static_cast<size_t>(mirrored ? size - 1 - k : k)]);
        out += '\n';
        state.file.Flush();
    }
}

}  // namespace

void WriteObjFile(const FbxScene& scene, textexport::TextFile& file, const std::string& mtlFileName,
                  std::vector<NamedMaterial>& materials) {
    FileState state{file, {}, {}, {}, materials};
    std::string& out = file.Buffer();
    out += "# Wavefront OBJ\n";
    if (!mtlFileName.empty()) out += "mtllib " + mtlFileName + "\n";
    int index = 0;
    for (const textexport::MeshNode& entry : textexport::CollectMeshNodes(scene)) {
        const std::string name = state.groupNames.Make(entry.node->GetName(), "mesh" + std::to_string(++index));
        out += "o " + name + "\ng " + name + "\n";
        const FbxAMatrix world = textexport::GeometryToWorld(*entry.node);
        const std::string* currentMaterial = nullptr;
        for (const FbxMesh* mesh : entry.meshes) WriteMesh(state, *entry.node, *mesh, world, currentMaterial);
    }
}

}  // namespace lodsdk::obj
