// Runs a program in a fresh process, as a player's shell would but with no shell, and keeps its output.
#pragma once
#include <string>
#include <vector>

namespace hero_city {

struct ProgramRun {
    int exit_code = -1;  ///< 128 + the signal when a signal ended it
    std::string out;
    std::string err;
};

/// Runs `words` (the program's path, then each argument as one word) with stdin from /dev/null and
/// this process's environment, its output kept in `out_path` and `err_path` and read back. A program
/// that cannot be started is a test failure, with exit code -1.
ProgramRun run_program(const std::vector<std::string>& words, const std::string& out_path,
                       const std::string& err_path);

}  // namespace hero_city
