#pragma once
// What one reader (another program that opens our files) sees in a file, and how the
// views of an input and of its output are compared.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/oracle/scene_motion.h"

namespace lodcmd_oracle {

struct reader_view {
    std::string failure;                                  // why the reader did not open the file
    std::map<std::string, std::size_t, std::less<>> counts;  // "meshes", "materials", ...
    std::vector<std::string> warnings;                    // what it warned about, line by line
    std::optional<scene_motion> motion;                   // where it places the nodes, from readers that tell

    bool opened() const { return failure.empty(); }
    // The count of that name; throws std::out_of_range when the reader gives none.
    std::size_t count(std::string_view name) const;
};

// Which counts of an output must equal the input's, which may only be lower, and
// which may only be higher; and whether the output's nodes must move as the input's.
struct count_rule {
    std::vector<std::string> same;
    std::vector<std::string> at_most;
    std::vector<std::string> at_least;
    bool same_motion = false;
};

// One line per count that breaks the rule: "materials: input 3, output 0".
std::vector<std::string> count_differences(const reader_view& input, const reader_view& output,
                                           const count_rule& rule);

// The output's warnings that the input did not draw.
std::vector<std::string> new_warnings(const reader_view& input, const reader_view& output);

// The lines joined for a failure message, one per line.
std::string lines(const std::vector<std::string>& items);

}  // namespace lodcmd_oracle
