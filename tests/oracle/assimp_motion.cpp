#include "tests/oracle/assimp_motion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

namespace lodcmd_oracle {

namespace {

struct node_entry {
    const aiNode* node;
    long long parent;  // index, -1 at the root
};

// Every node, parents before their children.
std::vector<node_entry> flatten(const aiNode& root)
{
    std::vector<node_entry> nodes{{&root, -1}};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const aiNode& node = *nodes[i].node;
        for (unsigned c = 0; c < node.mNumChildren; ++c) {
            if (node.mChildren[c])
                nodes.push_back({node.mChildren[c], static_cast<long long>(i)});
        }
    }
    return nodes;
}

matrix4 to_matrix(const aiMatrix4x4& m)
{
    return {m.a1, m.a2, m.a3, m.a4, m.b1, m.b2, m.b3, m.b4, m.c1, m.c2, m.c3, m.c4, m.d1, m.d2, m.d3, m.d4};
}

double metadata_number(const aiScene& scene, const char* key, double fallback)
{
    const aiMetadata* data = scene.mMetaData;
    for (unsigned i = 0; data && i < data->mNumProperties; ++i) {
        if (std::string_view(data->mKeys[i].C_Str()) != key || !data->mValues[i].mData)
            continue;
        const void* value = data->mValues[i].mData;
        switch (data->mValues[i].mType) {
        case AI_INT32: return *static_cast<const int32_t*>(value);
        case AI_UINT64: return static_cast<double>(*static_cast<const uint64_t*>(value));
        case AI_FLOAT: return *static_cast<const float*>(value);
        case AI_DOUBLE: return *static_cast<const double*>(value);
        default: return fallback;
        }
    }
    return fallback;
}

// The file's axes to Y up: rows are its right (coord), up and front directions.
matrix4 axis_conversion(const aiScene& scene)
{
    const auto direction = [&](const char* axis, const char* sign, int fallback) {
        std::array<double, 3> v{0, 0, 0};
        const double index = metadata_number(scene, axis, fallback);
        if (index >= 0 && index <= 2)
            v[static_cast<std::size_t>(index)] = metadata_number(scene, sign, 1) < 0 ? -1 : 1;
        return v;
    };
    const std::array<double, 3> rows[3] = {direction("CoordAxis", "CoordAxisSign", 0),
                                           direction("UpAxis", "UpAxisSign", 1),
                                           direction("FrontAxis", "FrontAxisSign", 2)};
    matrix4 m = identity_matrix();
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c)
            m[4 * r + c] = rows[r][c];
    }
    return m;
}

template <class Key>
double key_time(const Key& key, double ticks_per_second)
{
    return key.mTime / ticks_per_second;
}

// The keyed value at `time`: held before the first key and after the last, linear (or
// spherical) in between.
template <class Key, class Value, class Blend>
Value sample(const Key* keys, unsigned count, double time, double ticks, Value rest, Blend blend)
{
    if (!keys || count == 0)
        return rest;
    if (time <= key_time(keys[0], ticks))
        return keys[0].mValue;
    for (unsigned k = 0; k + 1 < count; ++k) {
        const double t0 = key_time(keys[k], ticks), t1 = key_time(keys[k + 1], ticks);
        if (time <= t1)
            return blend(keys[k].mValue, keys[k + 1].mValue, t1 > t0 ? (time - t0) / (t1 - t0) : 0.0);
    }
    return keys[count - 1].mValue;
}

aiMatrix4x4 animated_local(const aiNode& node, const aiNodeAnim& channel, double time, double ticks)
{
    aiVector3D scaling, position;
    aiQuaternion rotation;
    node.mTransformation.Decompose(scaling, rotation, position);
    const auto lerp = [](const aiVector3D& a, const aiVector3D& b, double s) {
        return a + (b - a) * static_cast<ai_real>(s);
    };
    const auto slerp = [](const aiQuaternion& a, const aiQuaternion& b, double s) {
        aiQuaternion out;
        aiQuaternion::Interpolate(out, a, b, static_cast<ai_real>(s));
        return out.Normalize();
    };
    position = sample(channel.mPositionKeys, channel.mNumPositionKeys, time, ticks, position, lerp);
    rotation = sample(channel.mRotationKeys, channel.mNumRotationKeys, time, ticks, rotation, slerp);
    scaling = sample(channel.mScalingKeys, channel.mNumScalingKeys, time, ticks, scaling, lerp);
    return aiMatrix4x4(scaling, rotation, position);
}

// The root is the file's frame (its axes and unit, which the motion turns to one), and
// the nodes Assimp puts above a node for the parts of its transform ("name_$AssimpFbx$_
// Translation", ...) frames within it: the node itself, named last, is where it stands.
bool listed(const node_entry& entry)
{
    return entry.parent >= 0 && std::string_view(entry.node->mName.C_Str()).find("_$AssimpFbx$_") == std::string_view::npos;
}

scene_pose make_pose(const std::vector<node_entry>& nodes, const matrix4& axes, const std::string& animation,
                     double time, const std::map<const aiNode*, aiMatrix4x4>& animated)
{
    scene_pose pose{animation, time, {}};
    std::vector<matrix4> world(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto found = animated.find(nodes[i].node);
        const matrix4 local = to_matrix(found == animated.end() ? nodes[i].node->mTransformation : found->second);
        world[i] = nodes[i].parent < 0 ? multiply(axes, local)
                                       : multiply(world[static_cast<std::size_t>(nodes[i].parent)], local);
        if (listed(nodes[i]))
            pose.nodes.push_back({nodes[i].node->mName.C_Str(), world[i]});
    }
    return pose;
}

// Largest extent of every listed node's position and of the vertices of the meshes it
// holds.
double scene_size(const aiScene& scene, const std::vector<node_entry>& nodes, const scene_pose& rest)
{
    std::array<double, 3> low{}, high{};
    bool any = false;
    const auto add = [&](const matrix4& world, double x, double y, double z) {
        for (std::size_t r = 0; r < 3; ++r) {
            const double v = world[4 * r] * x + world[4 * r + 1] * y + world[4 * r + 2] * z + world[4 * r + 3];
            low[r] = any ? std::min(low[r], v) : v;
            high[r] = any ? std::max(high[r], v) : v;
        }
        any = true;
    };
    std::size_t listed_index = 0;
    for (const node_entry& entry : nodes) {
        if (!listed(entry))
            continue;
        const matrix4& world = rest.nodes[listed_index++].world;
        add(world, 0, 0, 0);
        for (unsigned m = 0; m < entry.node->mNumMeshes; ++m) {
            if (entry.node->mMeshes[m] >= scene.mNumMeshes)
                continue;
            const aiMesh& mesh = *scene.mMeshes[entry.node->mMeshes[m]];
            for (unsigned v = 0; v < mesh.mNumVertices; ++v)
                add(world, mesh.mVertices[v].x, mesh.mVertices[v].y, mesh.mVertices[v].z);
        }
    }
    return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

}  // namespace

scene_motion assimp_motion(const aiScene& scene)
{
    scene_motion motion;
    if (!scene.mRootNode)
        return motion;
    const std::vector<node_entry> nodes = flatten(*scene.mRootNode);
    const matrix4 axes = axis_conversion(scene);
    // FBX units are centimetres per unit.
    motion.metres_per_unit = metadata_number(scene, "UnitScaleFactor", 1) / 100;
    motion.poses.push_back(make_pose(nodes, axes, "", 0, {}));
    motion.size = scene_size(scene, nodes, motion.poses.front());
    std::map<std::string, const aiNode*> by_name;
    for (const node_entry& entry : nodes)
        by_name.emplace(entry.node->mName.C_Str(), entry.node);
    for (unsigned a = 0; a < scene.mNumAnimations; ++a) {
        const aiAnimation& animation = *scene.mAnimations[a];
        const double ticks = animation.mTicksPerSecond > 0 ? animation.mTicksPerSecond : 1.0;
        const std::string name = animation.mName.length > 0 ? animation.mName.C_Str() : "animation " + std::to_string(a);
        std::vector<double> times;
        for (unsigned c = 0; c < animation.mNumChannels; ++c) {
            const aiNodeAnim& channel = *animation.mChannels[c];
            for (unsigned k = 0; k < channel.mNumPositionKeys; ++k)
                times.push_back(key_time(channel.mPositionKeys[k], ticks));
            for (unsigned k = 0; k < channel.mNumRotationKeys; ++k)
                times.push_back(key_time(channel.mRotationKeys[k], ticks));
            for (unsigned k = 0; k < channel.mNumScalingKeys; ++k)
                times.push_back(key_time(channel.mScalingKeys[k], ticks));
        }
        std::sort(times.begin(), times.end());
        times.erase(std::unique(times.begin(), times.end()), times.end());
        for (double time : times) {
            std::map<const aiNode*, aiMatrix4x4> animated;
            for (unsigned c = 0; c < animation.mNumChannels; ++c) {
                const aiNodeAnim& channel = *animation.mChannels[c];
                const auto node = by_name.find(channel.mNodeName.C_Str());
                if (node != by_name.end())
                    animated[node->second] = animated_local(*node->second, channel, time, ticks);
            }
            motion.poses.push_back(make_pose(nodes, axes, name, time, animated));
        }
    }
    return motion;
}

}  // namespace lodcmd_oracle
