#pragma once
// Running another program without a shell, within a time limit and with chosen
// environment variables, and collecting what it printed.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace lodcmd_oracle {

struct child_result {
    bool started = false;
    int status = -1;        // exit status when it exited
    int signal = 0;         // the signal that ended it, 0 when it exited
    bool timed_out = false; // killed for running past its time
    std::string out;        // standard output
    std::string err;        // standard error

    bool succeeded() const { return started && signal == 0 && !timed_out && status == 0; }
    // "exits 2", "was killed by signal 11", ...: for messages.
    std::string outcome() const;
    // Standard output then standard error: for messages and logs.
    std::string output() const { return out + err; }
};

// Environment variables set for one run ("NAME=value"), over those of this process.
using environment_settings = std::vector<std::string>;

// Runs `program` with `arguments`; its standard streams go to files named after
// `log_name` in `work_dir`, its standard input is empty.
child_result run_child(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const std::filesystem::path& work_dir, const std::string& log_name,
                       std::chrono::seconds time_limit, const environment_settings& settings = {});

}  // namespace lodcmd_oracle
