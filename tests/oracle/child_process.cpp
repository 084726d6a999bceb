#include "tests/oracle/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace lodcmd_oracle {

namespace fs = std::filesystem;

namespace {

std::string read_text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits for `child`, killing it once `time_limit` has passed.
void wait_for(pid_t child, std::chrono::seconds time_limit, child_result& result)
{
    const auto deadline = std::chrono::steady_clock::now() + time_limit;
    auto pause = std::chrono::milliseconds(1);
    int status = 0;
    while (true) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0)
            return;
        if (std::chrono::steady_clock::now() > deadline && !result.timed_out) {
            result.timed_out = true;
            kill(child, SIGKILL);
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
}

// This process's environment with the settings put over it.
std::vector<std::string> environment_with(const environment_settings& settings)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('=') + 1);
        bool replaced = false;
        for (const std::string& setting : settings)
            replaced = replaced || setting.compare(0, name.size(), name) == 0;
        if (!replaced)
            variables.push_back(variable);
    }
    variables.insert(variables.end(), settings.begin(), settings.end());
    return variables;
}

std::vector<char*> pointers_to(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

std::string child_result::outcome() const
{
    if (!started)
        return "could not be started";
    if (timed_out)
        return "ran longer than its time";
    if (signal != 0)
        return "was killed by signal " + std::to_string(signal);
    return "exits " + std::to_string(status);
}

child_result run_child(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& work_dir,
                       const std::string& log_name, std::chrono::seconds time_limit,
                       const environment_settings& settings)
{
    const fs::path out = work_dir / (log_name + ".stdout");
    const fs::path err = work_dir / (log_name + ".stderr");
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointers_to(words);
    std::vector<std::string> variables = environment_with(settings);
    std::vector<char*> envp = pointers_to(variables);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    child_result result;
    pid_t child = 0;
    result.started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    if (result.started)
        wait_for(child, time_limit, result);
    posix_spawn_file_actions_destroy(&actions);
    result.out = read_text(out);
    result.err = read_text(err);
    return result;
}

}  // namespace lodcmd_oracle
