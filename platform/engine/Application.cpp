#include "platform/engine/Application.hpp"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

void Application::openLink(const std::string& url) {
    {
        std::lock_guard lock(mutex_);
        openedLinks_.push_back(url);
    }
    if (opener_) {
        opener_(url);
    }
}

std::vector<std::string> Application::openedLinks() const {
    std::lock_guard lock(mutex_);
    return openedLinks_;
}

void Application::openWithSystem(const std::string& url) {
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0) {
        // xdg-open hands the link on and exits quickly; reap it so it leaves no zombie.
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

}  // namespace engine
