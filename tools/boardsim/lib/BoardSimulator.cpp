/*
 * Simulates a serial board on a pseudo-terminal for tests. A background thread answers the
 * commands a client writes and plays scripted lifts, placements and moves, sending them out as
 * field-update messages. The simulated state lives under mutex_, which the thread releases only
 * around poll and write. Test-thread setters change the replies; runScript, sendRaw and the
 * hang-up and reconnect requests queue work, and wake() writes to an eventfd so the thread's poll
 * returns at once. Each loop pass, in order, carries out a request, reads and handles commands,
 * runs due script steps and writes due bytes. changed_ wakes the test-side waits whenever
 * commands, the script, requests or written output change.
 */
#include "tools/boardsim/lib/BoardSimulator.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace zanthmerlow {
namespace tolven {
namespace sim {

namespace {

// This is the longest poll wait. pollTimeoutMs never returns more, so the loop passes at least
// this often even with nothing queued.
constexpr int kIdleWaitMs = 100;
// While nobody holds the other end, the terminal reports a hang-up at once; look again
// after this long instead of spinning.
constexpr int kAbsentWaitMs = 5;

}  // namespace

// Only kind and square are set; code and target keep their defaults from the header.
SimStep SimStep::lift(int square) {
    SimStep step;
    step.kind = Kind::Lift;
    step.square = square;
    return step;
}

SimStep SimStep::place(int square, std::uint8_t code) {
    SimStep step;
    step.kind = Kind::Place;
    step.square = square;
    step.code = code;
    return step;
}

SimStep SimStep::move(int from, int to) {
    SimStep step;
    step.kind = Kind::Move;
    step.square = from;
    step.target = to;
    return step;
}

// Only the pause is set, so the kind stays at the header's default.
SimStep SimStep::wait(std::chrono::milliseconds pause) {
    SimStep step;
    step.pause = pause;
    return step;
}

// A Move onto an occupied square first empties the target, then lifts the source and places its
// code on the target. For example, moving 12 (code 5) onto 20 (code 7) gives {20,0}, {12,0},
// {20,5}. Wait steps give no changes. at() throws std::out_of_range for a square outside the
// board.
std::vector<std::pair<int, std::uint8_t>> squareChangesOf(const SimStep& step,
                                                          const Bytes& squares) {
    switch (step.kind) {
        case SimStep::Kind::Lift:
            return {{step.square, 0}};
        case SimStep::Kind::Place:
            return {{step.square, step.code}};
        case SimStep::Kind::Move: {
            std::vector<std::pair<int, std::uint8_t>> changes;
            if (squares.at(static_cast<std::size_t>(step.target)) != 0) {
                changes.emplace_back(step.target, 0);
            }
            changes.emplace_back(step.square, 0);
            changes.emplace_back(step.target, squares.at(static_cast<std::size_t>(step.square)));
            return changes;
        }
        case SimStep::Kind::Wait:
            break;
    }
    return {};
}

// The squares start as width*height zeros. The eventfd is non-blocking, so the read in serve never
// blocks when the counter is zero. The eventfd and the terminal exist before the thread starts,
// because run() uses both. A failed eventfd throws before any thread is made.
BoardSimulator::BoardSimulator(BoardSimulatorOptions options)
    : options_(std::move(options)),
      squares_(static_cast<std::size_t>(options_.width * options_.height), 0) {
    wakeDescriptor_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeDescriptor_ < 0) {
        throw std::runtime_error("BoardSimulator: eventfd failed");
    }
    openTerminal();
    thread_ = std::thread([this] { run(); });
}

// stopping_ is set under the lock, then wake() makes poll return so run() sees the flag. The join
// comes before closing the eventfd because the thread still polls and reads it.
BoardSimulator::~BoardSimulator() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake();
    thread_.join();
    ::close(wakeDescriptor_);
    if (!options_.linkPath.empty()) {
        std::error_code ignored;
        std::filesystem::remove(options_.linkPath, ignored);
    }
}

// This is the symlink when one is configured, otherwise the pseudo-terminal's own path, which
// changes on reconnect.
std::string BoardSimulator::portPath() const {
    return options_.linkPath.empty() ? terminalPath() : options_.linkPath;
}

std::string BoardSimulator::terminalPath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return terminalPath_;
}

// Assigning directly sends no field updates, unlike scripted steps. A size mismatch throws and
// leaves the board as it was.
void BoardSimulator::setSquares(const Bytes& codes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (codes.size() != squares_.size()) {
        throw std::invalid_argument("BoardSimulator::setSquares: wrong number of squares");
    }
    squares_ = codes;
}

Bytes BoardSimulator::squares() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return squares_;
}

// Indices 0 to 7 get the back-row codes plus 6 (e.g. 2 becomes 8), 8 to 15 get 7, 48 to 55 get 1,
// and 56 to 63 get the back-row codes themselves. All other indices stay 0.
Bytes BoardSimulator::chessStartPosition() {
    Bytes codes(64, 0);
    const std::uint8_t whiteBackRow[] = {2, 3, 4, 6, 5, 4, 3, 2};
    for (int file = 0; file < 8; ++file) {
        codes[file] = static_cast<std::uint8_t>(whiteBackRow[file] + 6);
        codes[8 + file] = 7;
        codes[48 + file] = 1;
        codes[56 + file] = whiteBackRow[file];
    }
    return codes;
}

// The caller must hold mutex_, since this reads squares_.
void BoardSimulator::checkSquare(int square) const {
    if (square < 0 || square >= static_cast<int>(squares_.size())) {
        throw std::out_of_range("BoardSimulator: square off the board");
    }
}

// Every step is checked before any is queued, so an out_of_range throw leaves the script
// untouched. When the script is empty the due time is reset to now, so the first new step runs on
// the next pass. Steps added to a running script follow its pacing.
void BoardSimulator::runScript(const std::vector<SimStep>& steps) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const SimStep& step : steps) {
            if (step.kind != SimStep::Kind::Wait) {
                checkSquare(step.square);
            }
            if (step.kind == SimStep::Kind::Move) {
                checkSquare(step.target);
            }
        }
        if (script_.empty()) {
            nextStepDue_ = SteadyClock::now();
        }
        script_.insert(script_.end(), steps.begin(), steps.end());
    }
    wake();
}

// The end of a Wait pause sends no notification. So with the script empty, the wait is timed to
// nextStepDue_ and the method checks again on its own.
bool BoardSimulator::waitScriptDone(Milliseconds timeout) const {
    const SteadyClock::time_point deadline = SteadyClock::now() + timeout;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        const SteadyClock::time_point now = SteadyClock::now();
        // A pause leaves the script when it begins, so the last one may still be running.
        if (script_.empty() && nextStepDue_ <= now) {
            return true;
        }
        if (now >= deadline) {
            return false;
        }
        changed_.wait_until(lock, script_.empty() ? std::min(deadline, nextStepDue_) : deadline);
    }
}

WrittenUpdates BoardSimulator::fieldUpdatesWritten() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_;
}

// On timeout this still returns whatever was written, so callers must compare count themselves.
WrittenUpdates BoardSimulator::waitFieldUpdatesWritten(std::size_t count,
                                                       Milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return written_.count >= count; });
    return written_;
}

bool BoardSimulator::fieldUpdatesOn() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fieldUpdates_;
}

// This is true only once field updates are on and a message with Board content has actually been
// written, not merely queued.
bool BoardSimulator::waitBoardRead(Milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return fieldUpdates_ && boardSent_; });
}

void BoardSimulator::setAddress(int address) {
    std::lock_guard<std::mutex> lock(mutex_);
    address_ = address;
}

void BoardSimulator::setVersion(std::uint8_t major, std::uint8_t minor) {
    std::lock_guard<std::mutex> lock(mutex_);
    versionMajor_ = major;
    versionMinor_ = minor;
}

void BoardSimulator::setSerialNr(const std::string& serialNr) {
    std::lock_guard<std::mutex> lock(mutex_);
    serialNr_ = serialNr;
}

void BoardSimulator::setLongSerialNr(const std::string& longSerialNr) {
    std::lock_guard<std::mutex> lock(mutex_);
    longSerialNr_ = longSerialNr;
}

void BoardSimulator::setTrademark(const std::string& trademark) {
    std::lock_guard<std::mutex> lock(mutex_);
    trademark_ = trademark;
}

void BoardSimulator::setBatteryData(const Bytes& nineBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    battery_ = nineBytes;
}

void BoardSimulator::setStoredEvents(const Bytes& records) {
    std::lock_guard<std::mutex> lock(mutex_);
    storedEvents_ = records;
}

ClockState BoardSimulator::clock() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return clock_;
}

void BoardSimulator::setClock(const ClockState& clock) {
    std::lock_guard<std::mutex> lock(mutex_);
    clock_ = clock;
}

Bytes BoardSimulator::lastLeds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return leds_;
}

// A positive count is decremented per command, so 2 ignores the next two. A negative count never
// reaches 0 and silences forever, and 0 answers again. Silenced commands are still recorded.
void BoardSimulator::setSilentFor(std::uint8_t code, int times) {
    std::lock_guard<std::mutex> lock(mutex_);
    silence_[code] = times;
}

void BoardSimulator::setReplyDelay(Milliseconds delay) {
    std::lock_guard<std::mutex> lock(mutex_);
    replyDelay_ = delay;
}

void BoardSimulator::setReplyNoise(const Bytes& noise) {
    std::lock_guard<std::mutex> lock(mutex_);
    replyNoise_ = noise;
}

// keep counts bytes of the next reply including any noise prefix. -1 means no cut.
void BoardSimulator::cutNextReply(std::size_t keep) {
    std::lock_guard<std::mutex> lock(mutex_);
    cutNext_ = static_cast<long>(keep);
}

void BoardSimulator::sendRaw(const Bytes& bytes) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue(bytes, SteadyClock::now());
    }
    wake();
}

void BoardSimulator::sendUnknownMessage(std::uint8_t id) {
    sendRaw(messageBytes(id, {}));
}

// This first waits out any earlier request, then waits until run() clears this one in
// carryOutRequest. So it must not be called from the simulator's own thread.
void BoardSimulator::hangUp() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return request_ == Request::None; });
    request_ = Request::HangUp;
    wake();
    changed_.wait(lock, [this] { return request_ == Request::None; });
}

void BoardSimulator::reconnect() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return request_ == Request::None; });
    request_ = Request::Reconnect;
    wake();
    changed_.wait(lock, [this] { return request_ == Request::None; });
}

std::vector<Command> BoardSimulator::commands() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
}

std::size_t BoardSimulator::countCommands(std::uint8_t code) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        commands_.begin(), commands_.end(), [code](const Command& c) { return c.code == code; }));
}

bool BoardSimulator::waitForCommand(std::uint8_t code, std::size_t count,
                                    Milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        return static_cast<std::size_t>(
                   std::count_if(commands_.begin(), commands_.end(),
                                 [code](const Command& c) { return c.code == code; })) >= count;
    });
}

void BoardSimulator::clearRecord() {
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.clear();
}

// Adding 1 to the eventfd counter makes it readable, which ends the thread's poll. serve() reads
// it back to zero on every pass.
void BoardSimulator::wake() {
    const std::uint64_t one = 1;
    static_cast<void>(::write(wakeDescriptor_, &one, sizeof one));
}

// This runs from the constructor and, under the lock, from the thread on reconnect. create_symlink
// and rename are the throwing overloads, so a failure surfaces as
// std::filesystem::filesystem_error.
void BoardSimulator::openTerminal() {
    terminal_ = std::make_unique<PseudoTerminal>();
    terminalPath_ = terminal_->path();
    if (options_.linkPath.empty()) {
        return;
    }
    // Swap the link in one step, so that the name never dangles half-made.
    namespace fs = std::filesystem;
    // The link is built under a side name and renamed over linkPath, since rename replaces the old
    // link in one step.
    const std::string fresh = options_.linkPath + ".new";
    std::error_code ignored;
    fs::remove(fresh, ignored);
    fs::create_symlink(terminalPath_, fresh);
    fs::rename(fresh, options_.linkPath);
}

// Requests come first, so a hang-up also drops output queued before it. Steps run after reading,
// so their field updates follow replies to commands handled in the same pass.
void BoardSimulator::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        carryOutRequest();
        serve(lock);
        runDueSteps(SteadyClock::now());
        writeDue(lock);
    }
}

// Waits for bytes, a request or the next due time, and handles the commands that came.
void BoardSimulator::serve(std::unique_lock<std::mutex>& lock) {
    // The lock is dropped around poll and read so that test threads can call setters and waits
    // meanwhile. The timeout and the descriptor are taken while still locked.
    const int timeout = pollTimeoutMs(SteadyClock::now());
    const int master = terminal_->isOpen() ? terminal_->masterDescriptor() : -1;
    lock.unlock();
    pollfd watched[2] = {{wakeDescriptor_, POLLIN, 0}, {master, POLLIN, 0}};
    ::poll(watched, master >= 0 ? 2 : 1, timeout);
    std::uint64_t count = 0;
    // Draining the counter every pass, even when it is zero, keeps one wake from making every
    // later poll return at once.
    static_cast<void>(::read(wakeDescriptor_, &count, sizeof count));
    Bytes incoming;
    if (watched[1].revents & POLLIN) {
        incoming = terminal_->read(Milliseconds(0));
    } else if (master >= 0 && (watched[1].revents & POLLHUP) && !(watched[0].revents & POLLIN)) {
        pollfd wakeOnly{wakeDescriptor_, POLLIN, 0};
        ::poll(&wakeOnly, 1, std::min(timeout, kAbsentWaitMs));
    }
    lock.lock();
    reader_.append(incoming);
    Command command;
    // Commands are parsed only after relocking; a partial command stays in reader_ until more
    // bytes come.
    while (reader_.next(command)) {
        handle(command);
    }
}

// Both requests drop the parser state, queued output and boardSent_, while fieldUpdates_ keeps its
// value. A reconnect also opens a new terminal and relinks it. The notify releases the waiting
// hangUp or reconnect caller.
void BoardSimulator::carryOutRequest() {
    if (request_ == Request::None) {
        return;
    }
    terminal_->hangUp();
    reader_ = CommandReader();
    outbox_.clear();
    boardSent_ = false;
    if (request_ == Request::Reconnect) {
        openTerminal();
    }
    request_ = Request::None;
    changed_.notify_all();
}

// A time already past clamps to 0. For example, an outbox front due in 30 ms with a script step
// overdue gives 0.
int BoardSimulator::pollTimeoutMs(SteadyClock::time_point now) const {
    auto until = [now](SteadyClock::time_point due) {
        auto left = std::chrono::duration_cast<Milliseconds>(due - now).count();
        return static_cast<int>(std::max<long long>(left, 0));
    };
    int timeout = kIdleWaitMs;
    if (!outbox_.empty()) {
        timeout = std::min(timeout, until(outbox_.front().due));
    }
    if (!script_.empty()) {
        timeout = std::min(timeout, until(nextStepDue_));
    }
    return timeout;
}

// Each command is recorded and notified before the silence check, so waitForCommand and
// countCommands also count silenced commands.
void BoardSimulator::handle(const Command& command) {
    commands_.push_back(command);
    changed_.notify_all();
    auto silent = silence_.find(command.code);
    if (silent != silence_.end() && silent->second != 0) {
        if (silent->second > 0) {
            --silent->second;
        }
        return;
    }
    switch (command.code) {
        case kSendBusAddress:
            // The address is sent as address_ >> 7 and its low byte. For example, 300 gives 2 and
            // 44.
            reply(kBusAddressMessage,
                  {static_cast<std::uint8_t>(address_ >> 7), static_cast<std::uint8_t>(address_)});
            break;
        case kSendBoard:
            sendBoard();
            break;
        case kSendVersion:
            reply(kVersionMessage, {versionMajor_, versionMinor_});
            break;
        case kSendSerialNr:
            reply(kSerialNrMessage, textData(serialNr_));
            break;
        case kSendLongSerialNr:
            reply(kLongSerialNrMessage, textData(longSerialNr_));
            break;
        case kSendTrademark:
            reply(kTrademarkMessage, textData(trademark_));
            break;
        case kSendBatteryStatus:
            reply(kBatteryStatusMessage, battery_);
            break;
        case kSendClock:
            reply(kClockMessage, clockUpdateData(clock_));
            break;
        case kSendStoredEvents:
            reply(kStoredEventsMessage, storedEvents_);
            break;
        case kSendUpdate:
        case kSendUpdateBoard:
        case kSendUpdateNice:
            fieldUpdates_ = true;
            break;
        case kReset:
            fieldUpdates_ = false;
            boardSent_ = false;
            break;
        case kSetLeds:
            leds_ = command.data;
            break;
        case kClockCommand: {
            // A clock command is answered only when executeClockCommand returns a non-empty
            // acknowledgement.
            Bytes ack = executeClockCommand(clock_, command.data);
            if (!ack.empty()) {
                reply(kClockMessage, ack);
            }
            break;
        }
        default:
            break;
    }
}

// Only a 10x10 board with splitDumps sends two halves. The rest get one dump of all squares,
// marked as Board content.
void BoardSimulator::sendBoard() {
    if (!(options_.splitDumps && options_.width == 10 && options_.height == 10)) {
        reply(kBoardDumpMessage, squares_, Content::Board);
        return;
    }
    // A square whose row plus column is odd is a black one.
    Bytes black, white;
    // For example, i = 1 (row 0, column 1) goes to black and i = 11 to white. The black half is
    // queued first, and only the white half sets boardSent_ once written.
    for (int i = 0; i < 100; ++i) {
        ((i / 10 + i % 10) % 2 ? black : white).push_back(squares_[i]);
    }
    reply(kBlackHalfDumpMessage, black);
    reply(kWhiteHalfDumpMessage, white, Content::Board);
}

// The configured noise comes before every reply. A cut applies once and also drops Board content,
// so a truncated dump never sets boardSent_. For example, 2 noise bytes with keep 3 send the noise
// and one message byte.
void BoardSimulator::reply(std::uint8_t id, const Bytes& data, Content content) {
    Bytes bytes = replyNoise_;
    Bytes message = messageBytes(id, data);
    bytes.insert(bytes.end(), message.begin(), message.end());
    if (cutNext_ >= 0) {
        bytes.resize(std::min(bytes.size(), static_cast<std::size_t>(cutNext_)));
        cutNext_ = -1;
        content = Content::Reply;
    }
    queue(bytes, SteadyClock::now() + replyDelay_, content);
}

void BoardSimulator::queue(const Bytes& bytes, SteadyClock::time_point due, Content content) {
    outbox_.push_back({due, bytes, content});
}

// Field updates skip the reply delay and are due at once. While updates are off, only the square
// changes.
void BoardSimulator::changeSquare(int square, std::uint8_t code) {
    squares_[square] = code;
    if (fieldUpdates_) {
        queue(messageBytes(kFieldUpdateMessage, {static_cast<std::uint8_t>(square), code}),
              SteadyClock::now(), Content::FieldUpdate);
    }
}

void BoardSimulator::carryOutStep(const SimStep& step) {
    for (const auto& [square, code] : squareChangesOf(step, squares_)) {
        changeSquare(square, code);
    }
}

// Steps other than Wait run back to back in one pass. A Wait pushes nextStepDue_ into the future,
// which ends the loop unless its pause is zero.
void BoardSimulator::runDueSteps(SteadyClock::time_point now) {
    while (!script_.empty() && nextStepDue_ <= now) {
        SimStep step = script_.front();
        script_.pop_front();
        if (step.kind == SimStep::Kind::Wait) {
            nextStepDue_ = now + step.pause;
        } else {
            carryOutStep(step);
        }
    }
    // waitScriptDone relies on this notification when the last step leaves the script.
    if (script_.empty()) {
        changed_.notify_all();
    }
}

// The lock is dropped around each write. Counters and boardSent_ change only after the bytes were
// written, so waiters never see output that is only queued.
void BoardSimulator::writeDue(std::unique_lock<std::mutex>& lock) {
    while (!outbox_.empty() && outbox_.front().due <= SteadyClock::now()) {
        Outgoing outgoing = std::move(outbox_.front());
        outbox_.pop_front();
        lock.unlock();
        terminal_->write(outgoing.bytes);
        lock.lock();
        if (outgoing.content == Content::FieldUpdate) {
            ++written_.count;
            written_.last = SteadyClock::now();
            changed_.notify_all();
        } else if (outgoing.content == Content::Board) {
            boardSent_ = true;
            changed_.notify_all();
        }
    }
}

}  // namespace sim
}  // namespace tolven
}  // namespace zanthmerlow
