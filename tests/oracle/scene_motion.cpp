#include "tests/oracle/scene_motion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace lodcmd_oracle {

namespace {

constexpr double tolerance = 1e-3;
constexpr double same_time = 5e-4;        // seconds; times are single precision in glTF
constexpr double smallest_size = 1e-3;    // metres, for a scene that is a single point
constexpr std::size_t listed_nodes = 24;

using vector3 = std::array<double, 3>;

vector3 position(const matrix4& m, double scale) { return {m[3] * scale, m[7] * scale, m[11] * scale}; }
vector3 axis(const matrix4& m, int column, double scale)
{
    return {m[static_cast<std::size_t>(column)] * scale, m[static_cast<std::size_t>(4 + column)] * scale,
            m[static_cast<std::size_t>(8 + column)] * scale};
}
double length(const vector3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
double distance(const vector3& a, const vector3& b) { return length({a[0] - b[0], a[1] - b[1], a[2] - b[2]}); }

std::string text(const vector3& v)
{
    std::ostringstream out;
    out.precision(4);
    out << "(" << v[0] << ", " << v[1] << ", " << v[2] << ")";
    return out.str();
}

std::string number(double value)
{
    std::ostringstream out;
    out.precision(3);
    out << value;
    return out.str();
}

std::string where(const scene_pose& pose)
{
    if (pose.animation.empty())
        return "at rest";
    return "at " + number(pose.time) + " s of '" + pose.animation + "'";
}

const scene_pose* matching_pose(const scene_motion& motion, const scene_pose& wanted)
{
    for (const scene_pose& pose : motion.poses) {
        if (pose.animation == wanted.animation && std::abs(pose.time - wanted.time) <= same_time)
            return &pose;
    }
    return nullptr;
}

// The output node of each input node, or -1: a name that each side holds once pairs
// its two nodes; the nodes left on both sides pair in their order (a format that
// names each node once numbers a repeated name, one that cannot hold a name reads
// another in its place).
std::vector<long> pair_nodes(const scene_pose& input, const scene_pose& output)
{
    std::map<std::string, std::size_t> in_count, out_count, out_index;
    for (const node_pose& node : input.nodes)
        ++in_count[node.name];
    for (std::size_t j = 0; j < output.nodes.size(); ++j) {
        ++out_count[output.nodes[j].name];
        out_index[output.nodes[j].name] = j;
    }
    std::vector<long> partner(input.nodes.size(), -1);
    std::vector<char> taken(output.nodes.size(), 0);
    for (std::size_t i = 0; i < input.nodes.size(); ++i) {
        const std::string& name = input.nodes[i].name;
        if (in_count[name] == 1 && out_count[name] == 1) {
            partner[i] = static_cast<long>(out_index[name]);
            taken[out_index[name]] = 1;
        }
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < input.nodes.size(); ++i) {
        while (partner[i] < 0 && next < taken.size() && taken[next])
            ++next;
        if (partner[i] < 0 && next < taken.size()) {
            partner[i] = static_cast<long>(next);
            taken[next] = 1;
        }
    }
    return partner;
}

// Input node names, a repeated one with its ordinal: "pCube1", "pCube1 #2".
std::vector<std::string> node_labels(const scene_pose& pose)
{
    std::vector<std::string> labels;
    std::map<std::string, std::size_t> ordinal;
    for (const node_pose& node : pose.nodes) {
        const std::size_t n = ordinal[node.name]++;
        labels.push_back(n == 0 ? node.name : node.name + " #" + std::to_string(n + 1));
    }
    return labels;
}

// The worst deviation of one node over every pose, and where it was.
struct deviation {
    double amount = 0;
    std::string detail;
};

struct node_deviations {
    deviation moved, turned;
    bool missing = false;
};

// How far the axes of b are from those of a, as a fraction of their length.
double axes_deviation(const matrix4& a, double scale_a, const matrix4& b, double scale_b)
{
    double worst = 0;
    for (int c = 0; c < 3; ++c) {
        const vector3 u = axis(a, c, scale_a), v = axis(b, c, scale_b);
        const double longest = std::max(length(u), length(v));
        if (longest > 0)
            worst = std::max(worst, distance(u, v) / longest);
    }
    return worst;
}

vector3 axis_lengths(const matrix4& m, double scale)
{
    return {length(axis(m, 0, scale)), length(axis(m, 1, scale)), length(axis(m, 2, scale))};
}

void compare_node(const matrix4& a, const matrix4& b, const scene_motion& input, const scene_motion& output,
                  double size, const scene_pose& pose, node_deviations& node)
{
    const vector3 pa = position(a, input.metres_per_unit), pb = position(b, output.metres_per_unit);
    const double moved = distance(pa, pb) / size;
    if (moved > tolerance && moved > node.moved.amount)
        node.moved = {moved, "moves by " + number(100 * moved) + "% of the scene's size " + where(pose) +
                                 ": input " + text(pa) + " m, output " + text(pb) + " m"};
    const double turned = axes_deviation(a, input.metres_per_unit, b, output.metres_per_unit);
    if (turned > tolerance && turned > node.turned.amount)
        node.turned = {turned, "has its axes turned or scaled by " + number(100 * turned) + "% of their length " + where(pose) +
                                   ": axis lengths input " + text(axis_lengths(a, input.metres_per_unit)) +
                                   ", output " + text(axis_lengths(b, output.metres_per_unit))};
}

}  // namespace

matrix4 identity_matrix()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

matrix4 multiply(const matrix4& a, const matrix4& b)
{
    matrix4 product{};
    for (std::size_t r = 0; r < 4; ++r) {
        for (std::size_t c = 0; c < 4; ++c) {
            double sum = 0;
            for (std::size_t k = 0; k < 4; ++k)
                sum += a[4 * r + k] * b[4 * k + c];
            product[4 * r + c] = sum;
        }
    }
    return product;
}

matrix4 trs_matrix(const std::array<double, 3>& t, const std::array<double, 4>& q, const std::array<double, 3>& s)
{
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    const double rotation[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                                   {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                                   {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
    matrix4 m = identity_matrix();
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c)
            m[4 * r + c] = rotation[r][c] * s[c];
        m[4 * r + 3] = t[r];
    }
    return m;
}

std::vector<std::string> motion_differences(const scene_motion& input, const scene_motion& output)
{
    std::vector<std::string> differences;
    if (input.poses.empty())
        return differences;
    if (output.poses.empty())
        return {"the output has no pose"};
    // Both readers list the nodes of a file in one order in all its poses.
    const std::vector<long> partner = pair_nodes(input.poses.front(), output.poses.front());
    const std::vector<std::string> labels = node_labels(input.poses.front());
    const double size = std::max(input.size * input.metres_per_unit, smallest_size);
    std::vector<node_deviations> nodes(partner.size());
    std::map<std::string, std::size_t> missing_times;
    for (const scene_pose& pose : input.poses) {
        const scene_pose* seen = matching_pose(output, pose);
        if (!seen) {
            ++missing_times[pose.animation];
            continue;
        }
        for (std::size_t i = 0; i < partner.size() && i < pose.nodes.size(); ++i) {
            const auto j = static_cast<std::size_t>(partner[i]);
            if (partner[i] < 0 || j >= seen->nodes.size())
                nodes[i].missing = true;
            else
                compare_node(pose.nodes[i].world, seen->nodes[j].world, input, output, size, pose, nodes[i]);
        }
    }
    for (const auto& [animation, count] : missing_times)
        differences.push_back("the output has no pose at " + std::to_string(count) + " times of " +
                              (animation.empty() ? std::string("the rest pose") : "'" + animation + "'"));
    std::size_t listed = 0, unlisted = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::vector<std::string> found;
        if (nodes[i].missing)
            found.push_back("'" + labels[i] + "' is not in the output");
        for (const deviation* d : {&nodes[i].moved, &nodes[i].turned}) {
            if (d->amount > 0)
                found.push_back("'" + labels[i] + "' " + d->detail);
        }
        if (found.empty())
            continue;
        if (listed++ >= listed_nodes)
            ++unlisted;
        else
            differences.insert(differences.end(), found.begin(), found.end());
    }
    if (unlisted > 0)
        differences.push_back("and " + std::to_string(unlisted) + " more nodes");
    return differences;
}

}  // namespace lodcmd_oracle
