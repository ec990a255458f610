/*
 * Times a program run as a child process. Both public runs go through spawn(), which builds the
 * argument list, redirects the output and notes the start time, and awaitSuccess(), which reaps
 * the child and turns any end but exit code 0 into an exception. One run measures to the child's
 * exit, the other reads its standard output through a pipe and measures to the moment a marker
 * line is seen.
 */
#include "bench/ChildProcess.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <stdexcept>

extern char** environ;

namespace bench {

std::filesystem::path gameBinary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "apexhunt";
}

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
    pid_t pid = 0;
    Clock::time_point start;
};

// Spawns the program with its output sent to `outputFd` (-1: thrown away).
Child spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
            int outputFd) {
    // argv holds bare pointers into these strings, so words is filled completely before they are
    // taken and stays alive until posix_spawn returns.
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0) {
        // The duplicate made by dup2 does not carry close-on-exec, so the child keeps its standard
        // output while the pipe's own descriptors close at exec.
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The clock is read before posix_spawn, so the cost of starting the process is part of the
    // measured time.
    Child child{0, Clock::now()};
    const int spawned =
        posix_spawn(&child.pid, words.front().c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + words.front());
    }
    return child;
}

// The error message names the first argument, so arguments must not be empty. A child ended by a
// signal counts as failed too.
void awaitSuccess(const Child& child, const std::filesystem::path& program,
                  const std::vector<std::string>& arguments) {
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(program.string() + " " + arguments.front() + " failed");
    }
}

double millisecondsSince(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

double runChildMilliseconds(const std::filesystem::path& program,
                            const std::vector<std::string>& arguments) {
    const Child child = spawn(program, arguments, -1);
    awaitSuccess(child, program, arguments);
    return millisecondsSince(child.start, Clock::now());
}

double runChildMillisecondsUntil(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments,
                                 const std::string& marker) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for " + program.string());
    }
    const Child child = spawn(program, arguments, pipeFds[1]);
    // The parent gives up its write end; while it held one, read() would never report the end of
    // the output.
    close(pipeFds[1]);
    std::optional<Clock::time_point> seen;
    std::string output;
    char buffer[4096];
    // Reading goes on after the marker until the pipe closes, so the child cannot block on a full
    // pipe before it exits.
    for (ssize_t got = 0; (got = read(pipeFds[0], buffer, sizeof(buffer))) != 0;) {
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        output.append(buffer, static_cast<std::size_t>(got));
        // The search covers all output so far, since a marker may be split between two reads. The
        // first test finds it on the very first line, the second at the start of a later one.
        if (!seen &&
            (output.starts_with(marker) || output.find("\n" + marker) != std::string::npos)) {
            seen = Clock::now();
        }
    }
    close(pipeFds[0]);
    awaitSuccess(child, program, arguments);
    if (!seen) {
        throw std::runtime_error(program.string() + " never printed \"" + marker + "\"");
    }
    return millisecondsSince(child.start, *seen);
}

}  // namespace bench
