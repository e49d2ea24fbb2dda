/*
 * Starts a child process whose three standard streams are redirected by spawn file actions, waits
 * for it to end, and only then reads both output files back. Output goes to files, not pipes, so a
 * child that writes a lot cannot block waiting for this process to read.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

extern char** environ;

namespace hero_city {

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

ProgramRun run_program(const std::vector<std::string>& words, const std::string& out_path,
                       const std::string& err_path) {
    std::vector<std::string> owned = words;
    std::vector<char*> argv;
    // argv points into the strings of `owned`, so `owned` must not change or go away before the
    // spawn.
    for (std::string& w : owned)
        argv.push_back(w.data());
    // The spawn call finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    ProgramRun run;
    // posix_spawnp returns the error number itself; `run` still holds its default exit code of -1
    // here.
    if (spawned != 0) {
        ADD_FAILURE() << "could not start " << argv[0] << ": " << spawned;
        return run;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    // A normal exit with 3 gives 3; an end by signal 9 gives 137.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = contents(out_path);
    run.err = contents(err_path);
    return run;
}

}  // namespace hero_city
