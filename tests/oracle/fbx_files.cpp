#include "tests/oracle/fbx_files.h"

#include <algorithm>

namespace lodcmd_oracle {

namespace fs = std::filesystem;

std::vector<fs::path> fbx_files(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".fbx")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace lodcmd_oracle
