#pragma once
// Running the built lodcmd program (and other programs) and collecting what it reports.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/test_files.h"  // the folders the runs work in
#include "tests/oracle/child_process.h"

namespace lodcmd_e2e {

struct run_result {
    int status = -1;  // exit status; -1 when the program did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

using lodcmd_oracle::environment_settings;

// Runs a program with the arguments; its standard streams are kept in files in `work_dir`.
// A run that does not end by itself within ten minutes is killed.
run_result run_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const std::filesystem::path& work_dir, const environment_settings& settings = {});

// Runs the built lodcmd.
run_result run_lodcmd(const std::vector<std::string>& arguments, const std::filesystem::path& work_dir,
                      const environment_settings& settings = {});

}  // namespace lodcmd_e2e
