/*
 * Opens a pseudo-terminal whose master end stays here, non-blocking and closed on exec, and moves
 * bytes through it with time-outs bounded by poll. The constructor records the slave's path and
 * closes the slave, so all later reading and writing goes through the master descriptor until
 * hangUp closes it. After that, writes return false and reads just sleep out their time-out.
 */
#include "tools/boardsim/lib/PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace zanthmerlow {
namespace tolven {
namespace sim {

namespace {

using Clock = std::chrono::steady_clock;

// Wraps the errno left by the failed call, so the exception names the call and its system error.
[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Milliseconds until the deadline, truncated and never below zero, so poll is never handed a
// negative wait, which would mean waiting forever.
int remainingMs(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
    int slave = -1;
    char name[256] = {};
    // The slave is opened only long enough to put it into raw mode below; its name is what the
    // port under test opens later.
    if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0) {
        fail("openpty");
    }
    // Raw mode on the slave keeps the line discipline from echoing or translating protocol bytes.
    termios settings{};
    ::tcgetattr(slave, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(slave, TCSANOW, &settings);
    ::close(slave);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    path_ = name;
}

PseudoTerminal::~PseudoTerminal() {
    hangUp();
}

void PseudoTerminal::hangUp() {
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

bool PseudoTerminal::write(const Bytes& bytes, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::size_t done = 0;
    // A partial write advances done and retries at once, EAGAIN or EINTR waits for room until the
    // deadline, and any other error gives up.
    while (master_ >= 0 && done < bytes.size()) {
        ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        pollfd room{master_, POLLOUT, 0};
        // A poll time-out or error ends the write early, and some of the bytes may already have
        // gone out.
        if (::poll(&room, 1, remainingMs(deadline)) <= 0) {
            return false;
        }
    }
    return master_ >= 0;
}

Bytes PseudoTerminal::read(std::chrono::milliseconds timeout) {
    Bytes bytes;
    if (master_ < 0) {
        std::this_thread::sleep_for(timeout);
        return bytes;
    }
    pollfd input{master_, POLLIN, 0};
    // Waits only for the first byte; a single read then takes whatever is buffered, up to 512
    // bytes.
    if (::poll(&input, 1, static_cast<int>(timeout.count())) <= 0) {
        return bytes;
    }
    if (!(input.revents & POLLIN)) {
        // Nobody holds the other side: nothing will come for a while.
        std::this_thread::sleep_for(std::min(timeout, std::chrono::milliseconds(5)));
        return bytes;
    }
    std::uint8_t chunk[512];
    ssize_t n = ::read(master_, chunk, sizeof chunk);
    if (n > 0) {
        bytes.assign(chunk, chunk + n);
    }
    return bytes;
}

Bytes PseudoTerminal::readAtLeast(std::size_t count, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    Bytes bytes;
    // Each pass reads with the time still left, and one read can bring up to 512 bytes, so the
    // result may hold more than count bytes.
    while (bytes.size() < count && Clock::now() < deadline) {
        Bytes more = read(std::chrono::milliseconds(remainingMs(deadline)));
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
    return bytes;
}

}  // namespace sim
}  // namespace tolven
}  // namespace zanthmerlow
