/*
 * Runs Xvfb as a child process and learns its display number through a pipe. The constructor
 * spawns the server, then blocks until the number arrives, and startForTests sets the environment
 * only after that, since SDL reads it when its video starts. The destructor ends the child and
 * reaps it.
 */
#include "tests/support/XvfbDisplay.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace testing_support {
namespace {

constexpr int kStartTimeoutMs = 20000;

}  // namespace

std::optional<std::string> XvfbDisplay::findBinary() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::filesystem::path candidate = std::filesystem::path(dir) / "Xvfb";
        // Empty PATH entries are skipped, so they do not stand for the current directory here.
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

std::unique_ptr<XvfbDisplay> XvfbDisplay::startForTests() {
    const std::optional<std::string> binary = findBinary();
    if (!binary) {
        return nullptr;
    }
    auto display = std::make_unique<XvfbDisplay>(*binary);
    ::setenv("DISPLAY", display->name().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    return display;
}

XvfbDisplay::XvfbDisplay(const std::string& binary) {
    int fds[2];
    if (::pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // The server writes the display number it chose to the pipe once it accepts clients.
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {binary, "-displayfd",  fd,          "-screen",
                                     "0",    "1280x720x24", "-nolisten", "tcp"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn; a
    // null pointer ends the list.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child needs only the write end of the pipe, which it inherits under the number passed in
    // args.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int spawned = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        throw std::runtime_error("cannot start Xvfb");
    }
    std::string number;
    pollfd reader{fds[0], POLLIN, 0};
    // The timeout applies to each byte, not to the whole number. The bytes "99" and a newline give
    // the name ":99". If the server exits early, read returns 0 and the wait ends at once, which
    // works only because the parent has closed its own write end.
    while (::poll(&reader, 1, kStartTimeoutMs) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        throw std::runtime_error("Xvfb did not report its display");
    }
    name_ = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

}  // namespace testing_support
