#include "tests/oracle/gltf_motion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace lodcmd_oracle {

namespace {

enum class channel_path { translation, rotation, scale };

struct local_transform {
    std::array<double, 3> translation{0, 0, 0};
    std::array<double, 4> rotation{0, 0, 0, 1};
    std::array<double, 3> scale{1, 1, 1};
    std::optional<matrix4> matrix;  // a node given by its matrix, which nothing animates
};

struct sampler {
    std::vector<double> times;
    std::vector<std::vector<float>> values;  // three per key for a cubic spline: in-tangent, value, out-tangent
    enum class kind { linear, step, cubic } interpolation = kind::linear;
};

struct channel {
    std::size_t node;
    channel_path path;
    sampler keys;
};

struct node_tree {
    std::vector<std::string> names;
    std::vector<local_transform> rest;
    std::vector<long long> parent;  // -1 at a root
};

std::size_t width(channel_path path) { return path == channel_path::rotation ? 4 : 3; }

template <std::size_t N>
bool read_numbers(const JsonValue& array, std::array<double, N>& out)
{
    if (array.kind() != JsonValue::Kind::Array || array.size() != N)
        return false;
    for (std::size_t i = 0; i < N; ++i)
        out[i] = array.array()[i].number();
    return true;
}

// A column-major glTF matrix.
std::optional<matrix4> node_matrix(const JsonValue& node)
{
    std::array<double, 16> column_major{};
    if (!read_numbers(node["matrix"], column_major))
        return std::nullopt;
    matrix4 m{};
    for (std::size_t r = 0; r < 4; ++r) {
        for (std::size_t c = 0; c < 4; ++c)
            m[4 * r + c] = column_major[4 * c + r];
    }
    return m;
}

node_tree read_nodes(const JsonValue& gltf)
{
    const auto& nodes = gltf["nodes"].array();
    node_tree tree;
    tree.parent.assign(nodes.size(), -1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const JsonValue& node = nodes[i];
        tree.names.push_back(node["name"].kind() == JsonValue::Kind::String ? node["name"].string()
                                                                             : "node " + std::to_string(i));
        local_transform local;
        read_numbers(node["translation"], local.translation);
        read_numbers(node["rotation"], local.rotation);
        read_numbers(node["scale"], local.scale);
        local.matrix = node_matrix(node);
        tree.rest.push_back(local);
        for (const JsonValue& child : node["children"].array()) {
            const double c = child.number();
            if (c >= 0 && c < static_cast<double>(nodes.size()) && c != static_cast<double>(i))
                tree.parent[static_cast<std::size_t>(c)] = static_cast<long long>(i);
        }
    }
    return tree;
}

std::optional<sampler> read_sampler(const glb_document& glb, const JsonValue& json, channel_path path)
{
    sampler keys;
    for (const std::vector<float>& time : accessor_floats(glb, json["input"], 1))
        keys.times.push_back(time[0]);
    keys.values = accessor_floats(glb, json["output"], width(path));
    const std::string& interpolation = json["interpolation"].string();
    if (interpolation == "STEP")
        keys.interpolation = sampler::kind::step;
    else if (interpolation == "CUBICSPLINE")
        keys.interpolation = sampler::kind::cubic;
    const std::size_t per_key = keys.interpolation == sampler::kind::cubic ? 3 : 1;
    if (keys.times.empty() || keys.values.size() != per_key * keys.times.size() ||
        !std::is_sorted(keys.times.begin(), keys.times.end()))
        return std::nullopt;
    return keys;
}

std::vector<channel> read_channels(const glb_document& glb, const JsonValue& animation, std::size_t node_count)
{
    static const std::map<std::string, channel_path, std::less<>> paths = {
        {"translation", channel_path::translation}, {"rotation", channel_path::rotation}, {"scale", channel_path::scale}};
    const auto& samplers = animation["samplers"].array();
    std::vector<channel> channels;
    for (const JsonValue& json : animation["channels"].array()) {
        const auto path = paths.find(json["target"]["path"].string());
        const double node = json["target"]["node"].number();
        const double index = json["sampler"].number();
        if (path == paths.end() || node < 0 || node >= static_cast<double>(node_count) || index < 0 ||
            index >= static_cast<double>(samplers.size()))
            continue;
        if (std::optional<sampler> keys = read_sampler(glb, samplers[static_cast<std::size_t>(index)], path->second))
            channels.push_back({static_cast<std::size_t>(node), path->second, std::move(*keys)});
    }
    return channels;
}

std::vector<double> normalized(std::vector<double> v)
{
    double length = 0;
    for (double x : v)
        length += x * x;
    length = std::sqrt(length);
    if (length > 0) {
        for (double& x : v)
            x /= length;
    }
    return v;
}

std::vector<double> as_doubles(const std::vector<float>& v) { return {v.begin(), v.end()}; }

// Spherical interpolation along the shorter arc.
std::vector<double> slerp(std::vector<double> a, std::vector<double> b, double s)
{
    double dot = 0;
    for (std::size_t i = 0; i < 4; ++i)
        dot += a[i] * b[i];
    if (dot < 0) {
        for (double& x : b)
            x = -x;
        dot = -dot;
    }
    double wa = 1 - s, wb = s;
    if (dot < 0.9995) {
        const double angle = std::acos(std::min(dot, 1.0));
        wa = std::sin((1 - s) * angle) / std::sin(angle);
        wb = std::sin(s * angle) / std::sin(angle);
    }
    std::vector<double> out(4);
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = wa * a[i] + wb * b[i];
    return normalized(out);
}

std::vector<double> sample(const sampler& keys, channel_path path, double time)
{
    const bool cubic = keys.interpolation == sampler::kind::cubic;
    const auto value = [&](std::size_t k) { return as_doubles(keys.values[cubic ? 3 * k + 1 : k]); };
    const std::size_t last = keys.times.size() - 1;
    if (time <= keys.times.front())
        return value(0);
    if (time >= keys.times.back())
        return value(last);
    const std::size_t k = static_cast<std::size_t>(
        std::upper_bound(keys.times.begin(), keys.times.end(), time) - keys.times.begin() - 1);
    const double span = keys.times[k + 1] - keys.times[k];
    const double s = span > 0 ? (time - keys.times[k]) / span : 0;
    if (keys.interpolation == sampler::kind::step)
        return value(k);
    const std::vector<double> a = value(k), b = value(k + 1);
    if (!cubic)
        return path == channel_path::rotation ? slerp(a, b, s) : std::vector<double>{a[0] + (b[0] - a[0]) * s,
                                                                                     a[1] + (b[1] - a[1]) * s,
                                                                                     a[2] + (b[2] - a[2]) * s};
    const std::vector<double> out_tangent = as_doubles(keys.values[3 * k + 2]);
    const std::vector<double> in_tangent = as_doubles(keys.values[3 * (k + 1)]);
    const double s2 = s * s, s3 = s2 * s;
    std::vector<double> out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        out[i] = (2 * s3 - 3 * s2 + 1) * a[i] + (s3 - 2 * s2 + s) * span * out_tangent[i] +
                 (-2 * s3 + 3 * s2) * b[i] + (s3 - s2) * span * in_tangent[i];
    return path == channel_path::rotation ? normalized(out) : out;
}

void apply(local_transform& local, channel_path path, const std::vector<double>& v)
{
    switch (path) {
    case channel_path::translation: local.translation = {v[0], v[1], v[2]}; break;
    case channel_path::rotation: local.rotation = {v[0], v[1], v[2], v[3]}; break;
    case channel_path::scale: local.scale = {v[0], v[1], v[2]}; break;
    }
}

matrix4 local_matrix(const local_transform& local)
{
    return local.matrix ? *local.matrix : trs_matrix(local.translation, local.rotation, local.scale);
}

// World matrices of every node from their local ones; a parent chain that loops is cut
// where it comes back.
std::vector<matrix4> world_matrices(const node_tree& tree, const std::vector<local_transform>& locals)
{
    const std::size_t count = locals.size();
    std::vector<matrix4> world(count);
    std::vector<char> done(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<std::size_t> chain;
        for (long long n = static_cast<long long>(i); n >= 0 && !done[static_cast<std::size_t>(n)] &&
                                                     chain.size() <= count;
             n = tree.parent[static_cast<std::size_t>(n)])
            chain.push_back(static_cast<std::size_t>(n));
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const long long parent = tree.parent[*it];
            const matrix4 local = local_matrix(locals[*it]);
            world[*it] = parent >= 0 && done[static_cast<std::size_t>(parent)]
                             ? multiply(world[static_cast<std::size_t>(parent)], local)
                             : local;
            done[*it] = 1;
        }
    }
    return world;
}

scene_pose make_pose(const node_tree& tree, const std::vector<local_transform>& locals, std::string animation,
                     double time)
{
    const std::vector<matrix4> world = world_matrices(tree, locals);
    scene_pose pose{std::move(animation), time, {}};
    for (std::size_t i = 0; i < world.size(); ++i)
        pose.nodes.push_back({tree.names[i], world[i]});
    return pose;
}

// The corners of the bounds of every mesh a node shows, and every node's position.
double scene_size(const glb_document& glb, const scene_pose& rest)
{
    std::array<double, 3> low{}, high{};
    bool any = false;
    const auto add = [&](const matrix4& world, const std::array<double, 3>& p) {
        for (std::size_t r = 0; r < 3; ++r) {
            const double v = world[4 * r] * p[0] + world[4 * r + 1] * p[1] + world[4 * r + 2] * p[2] + world[4 * r + 3];
            low[r] = any ? std::min(low[r], v) : v;
            high[r] = any ? std::max(high[r], v) : v;
        }
        any = true;
    };
    const auto& nodes = glb.json["nodes"].array();
    const auto& meshes = glb.json["meshes"].array();
    for (std::size_t i = 0; i < rest.nodes.size(); ++i) {
        const matrix4& world = rest.nodes[i].world;
        add(world, {0, 0, 0});
        const double mesh = nodes[i]["mesh"].number();
        if (nodes[i]["mesh"].kind() != JsonValue::Kind::Number || mesh < 0 || mesh >= static_cast<double>(meshes.size()))
            continue;
        for (const JsonValue& primitive : meshes[static_cast<std::size_t>(mesh)]["primitives"].array()) {
            const double index = primitive["attributes"]["POSITION"].number();
            const auto& accessors = glb.json["accessors"].array();
            if (index < 0 || index >= static_cast<double>(accessors.size()))
                continue;
            std::array<double, 3> min{}, max{};
            const JsonValue& accessor = accessors[static_cast<std::size_t>(index)];
            if (!read_numbers(accessor["min"], min) || !read_numbers(accessor["max"], max))
                continue;
            for (int corner = 0; corner < 8; ++corner)
                add(world, {corner & 1 ? max[0] : min[0], corner & 2 ? max[1] : min[1], corner & 4 ? max[2] : min[2]});
        }
    }
    return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

// Every key time of the channels, once.
std::vector<double> key_times(const std::vector<channel>& channels)
{
    std::vector<double> times;
    for (const channel& c : channels)
        times.insert(times.end(), c.keys.times.begin(), c.keys.times.end());
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

}  // namespace

scene_motion gltf_motion(const glb_document& glb)
{
    const node_tree tree = read_nodes(glb.json);
    scene_motion motion;
    motion.poses.push_back(make_pose(tree, tree.rest, "", 0));
    motion.size = scene_size(glb, motion.poses.front());
    const auto& animations = glb.json["animations"].array();
    for (std::size_t a = 0; a < animations.size(); ++a) {
        const std::vector<channel> channels = read_channels(glb, animations[a], tree.rest.size());
        const JsonValue& name = animations[a]["name"];
        const std::string animation =
            name.kind() == JsonValue::Kind::String && !name.string().empty() ? name.string() : "animation " + std::to_string(a);
        for (double time : key_times(channels)) {
            std::vector<local_transform> locals = tree.rest;
            for (const channel& c : channels) {
                if (!locals[c.node].matrix)
                    apply(locals[c.node], c.path, sample(c.keys, c.path, time));
            }
            motion.poses.push_back(make_pose(tree, locals, animation, time));
        }
    }
    return motion;
}

}  // namespace lodcmd_oracle
