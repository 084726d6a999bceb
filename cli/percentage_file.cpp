#include "cli/percentage_file.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "cli/line_reader.h"
#include "cli/number_text.h"
#include "cli/split_string.h"

namespace ostrel {
namespace {

// Adds the line's entry unless the line is malformed, its percentage is zero or its
// name is already present.
void add_entry(const std::string& line, percentage_map& percentages)
{
    if (line.find(':') == std::string::npos)
        return;
    std::vector<std::string> pieces;
    split_string(line, pieces, ":");
    if (pieces.size() < 2)
        return;
    std::string number;
    if (!strip_percent(pieces[1], number))
        return;
    const float percent = read_percent(number);
    if (percent == 0)
        return;
    percentages.emplace(pieces[0], percent);
}

}  // namespace

bool load_percentage_from_file(const std::string& path, percentage_map& percentages)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return false;
    std::ifstream file(path);
    if (!file.is_open())
        return false;
    line_reader lines(file, max_percentage_line);
    for (std::string line; lines.next(line);)
        add_entry(line, percentages);
    return true;
}

}  // namespace ostrel
