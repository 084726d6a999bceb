#include "cli/option_table.h"

#include <array>

#include "cli/number_text.h"
#include "cli/output_formats.h"

namespace ostrel {
namespace {

constexpr std::string_view accepted;

template <bool command_options::*flag>
std::string_view set_flag(command_options& options, const std::string& parameter)
{
    if (parameter == "y")
        options.*flag = true;
    else if (parameter == "n")
        options.*flag = false;
    else
        return "y or n as parameter";
    return accepted;
}

template <std::string command_options::*file>
std::string_view set_file(command_options& options, const std::string& parameter)
{
    options.*file = parameter;
    return accepted;
}

// "N%" is a percentage of every body's detail, "N" a triangle budget for the scene.
std::string_view set_triangle_target(command_options& options, const std::string& parameter)
{
    std::string number;
    if (strip_percent(parameter, number)) {
        const float percent = read_percent(number);
        if (percent == 0)
            return "a none zero percent as parameter";
        options.triangle_percent = percent;
        options.use_triangle_percent = true;
        return accepted;
    }
    const long count = read_integer(parameter);
    if (count == 0)
        return "a none zero number as parameter";
    options.triangle_count = clamp_to_int(count);
    return accepted;
}

// Only the "N%" form sets the deviation target; any other parameter is taken and ignored.
std::string_view set_error_target(command_options& options, const std::string& parameter)
{
    std::string number;
    if (!strip_percent(parameter, number))
        return accepted;
    const float percent = read_percent(number);
    if (percent == 0)
        return "a none zero percent as parameter";
    options.error_percent = percent;
    options.use_error_percent = true;
    return accepted;
}

std::string_view set_output_format(command_options& options, const std::string& parameter)
{
    const long format = read_integer(parameter);
    if (format < 0 || format >= static_cast<long>(output_formats.size()))
        return "a number of 0 to 6 as parameter";
    options.output_format = static_cast<int>(format);
    return accepted;
}

constexpr std::array<option_rule, 12> rules{{
    {"-h", "--help", nullptr},
    {"-b", "--protect_boundary", set_flag<&command_options::protect_boundary>},
    {"-d", "--protect_detail", set_flag<&command_options::protect_detail>},
    {"-s", "--protect_symmetry", set_flag<&command_options::protect_symmetry>},
    {"-n", "--protect_normal", set_flag<&command_options::protect_normal>},
    {"-p", "--protect_shape", set_flag<&command_options::protect_shape>},
    {"-t", "--triangle_count", set_triangle_target},
    {"-e", "--error", set_error_target},
    {"-i", "--input", set_file<&command_options::input_file>},
    {"-o", "--output", set_file<&command_options::output_file>},
    {"-f", "--output_format", set_output_format},
    {"-c", "--config", set_file<&command_options::config_file>},
}};

}  // namespace

const option_rule* find_option(std::string_view argument)
{
    for (const option_rule& rule : rules) {
        if (argument == rule.short_name || argument == rule.long_name)
            return &rule;
    }
    return nullptr;
}

std::string refusal_message(const option_rule& rule, std::string_view requirement)
{
    std::string message;
    message.append(rule.short_name).append(" or ").append(rule.long_name);
    message.append(" option requires ").append(requirement).append(".");
    return message;
}

}  // namespace ostrel
