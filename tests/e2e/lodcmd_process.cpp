#include "tests/e2e/lodcmd_process.h"

#include <utility>

namespace lodcmd_e2e {

namespace fs = std::filesystem;

// Longer than any run takes and shorter than the test's own limit, so that a run that
// hangs fails its test with its logs.
constexpr std::chrono::seconds program_time{600};

run_result run_program(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& work_dir,
                       const environment_settings& settings)
{
    lodcmd_oracle::child_result run =
        lodcmd_oracle::run_child(program, arguments, work_dir, program.filename().string(), program_time, settings);
    return {run.status, std::move(run.out), std::move(run.err)};
}

run_result run_lodcmd(const std::vector<std::string>& arguments, const fs::path& work_dir,
                      const environment_settings& settings)
{
    return run_program(LODCMD_EXECUTABLE, arguments, work_dir, settings);
}

}  // namespace lodcmd_e2e
