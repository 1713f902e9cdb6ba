/*
 * Forks the test process and polls the child every 5 ms until it ends or the timeout passes. On
 * timeout the child is killed and reaped before returning.
 */
#include "support/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace zanthmerlow::testsupport {

int runInChildProcess(const std::function<int()>& body, std::chrono::milliseconds timeout) {
    const pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        int code = 98;
        try {
            code = body();
        } catch (...) {
            // A throwing body ends the child with status 97 through _exit, which skips the exit
            // handlers that exit() would run.
            _exit(97);
        }
        std::exit(code);
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zanthmerlow::testsupport
