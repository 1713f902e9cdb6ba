#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/boardsim/lib/PseudoTerminal.h"
#include "tools/boardsim/lib/SimClock.h"
#include "tools/boardsim/lib/SimWire.h"

namespace zanthmerlow {
namespace tolven {
namespace sim {

struct BoardSimulatorOptions {
    int width = 8;
    int height = 8;
    // A 10 x 10 board answers a board request with its two 50-square halves.
    bool splitDumps = false;
    // When set, a symbolic link here always names the current pseudo-terminal, so that a
    // port keeps one name across hang-ups.
    std::string linkPath;
};

// One step of a scripted game: pieces lifted, set down or moved, and pauses.
struct SimStep {
    enum class Kind { Lift, Place, Move, Wait };
    Kind kind = Kind::Wait;
    int square = 0;
    int target = 0;
    std::uint8_t code = 0;
    std::chrono::milliseconds pause{0};

    static SimStep lift(int square);
    static SimStep place(int square, std::uint8_t code);
    // Lifts a piece standing on the target first, then carries the piece over.
    static SimStep move(int from, int to);
    static SimStep wait(std::chrono::milliseconds pause);
};

// The squares a step changes on a board whose squares hold these codes, each with its new
// code, in the order the person changes them; none for a wait.
std::vector<std::pair<int, std::uint8_t>> squareChangesOf(const SimStep& step,
                                                          const Bytes& squares);

// How many field updates have gone out on the terminal, and when the newest did.
struct WrittenUpdates {
    std::size_t count = 0;
    std::chrono::steady_clock::time_point last;
};

// A sensor board with its chess clock on a pseudo-terminal, speaking the board's byte
// protocol: it answers the address, board, version, serial number, trademark, battery,
// clock and stored-event requests, carries out and acknowledges clock commands, records
// LED patterns, and sends field updates (once asked for them) when its pieces move.
// Fault switches make it stay silent, add noise, cut a reply, send raw bytes (such as an
// unknown message id) or hang up and come back on a new terminal.
// Thread-safe: every public operation may be called from any thread. One thread of its
// own owns the terminal and does all reading and writing.
class BoardSimulator {
public:
    using Milliseconds = std::chrono::milliseconds;

    explicit BoardSimulator(BoardSimulatorOptions options = BoardSimulatorOptions());
    ~BoardSimulator();
    BoardSimulator(const BoardSimulator&) = delete;
    BoardSimulator& operator=(const BoardSimulator&) = delete;

    // The name to open the port by: the link when one was asked for, else the terminal.
    std::string portPath() const;
    std::string terminalPath() const;

    // Piece codes row by row, row 0 first; no field updates are sent.
    void setSquares(const Bytes& codes);
    Bytes squares() const;
    // Codes of the chess start position on an 8 x 8 board, row 0 holding Black's pieces.
    static Bytes chessStartPosition();
    // Runs the steps after those still waiting; a square off the board throws.
    void runScript(const std::vector<SimStep>& steps);
    // True once every step has run, a closing pause to its end; false when the time runs out.
    bool waitScriptDone(Milliseconds timeout) const;
    // The field updates written to the terminal so far, for timing what the other end receives.
    WrittenUpdates fieldUpdatesWritten() const;
    // Waits until `count` field updates have been written (at most the time given).
    WrittenUpdates waitFieldUpdatesWritten(std::size_t count, Milliseconds timeout) const;
    bool fieldUpdatesOn() const;
    // Waits until the port's user has asked for field updates and has been sent the whole
    // board, so that it reads every later change; false when the time ran out first.
    bool waitBoardRead(Milliseconds timeout) const;

    void setAddress(int address);
    void setVersion(std::uint8_t major, std::uint8_t minor);
    void setSerialNr(const std::string& serialNr);
    void setLongSerialNr(const std::string& longSerialNr);
    void setTrademark(const std::string& trademark);
    void setBatteryData(const Bytes& nineBytes);
    void setStoredEvents(const Bytes& records);
    ClockState clock() const;
    void setClock(const ClockState& clock);
    // The data bytes of the last LED command, empty before any.
    Bytes lastLeds() const;

    // Fault switches. Silence: the next `times` commands with the code go unanswered
    // (negative: all of them; 0 ends the silence).
    void setSilentFor(std::uint8_t code, int times = -1);
    void setReplyDelay(Milliseconds delay);
    // Bytes sent in front of every reply.
    void setReplyNoise(const Bytes& noise);
    // Only the first keep bytes of the next reply go out.
    void cutNextReply(std::size_t keep);
    void sendRaw(const Bytes& bytes);
    // A message whose id the protocol does not know.
    void sendUnknownMessage(std::uint8_t id);
    // Closes the terminal: the port over there sees the end of the line.
    void hangUp();
    // Comes back on a new terminal (hanging up first when still connected).
    void reconnect();

    // What the board heard.
    std::vector<Command> commands() const;
    std::size_t countCommands(std::uint8_t code) const;
    bool waitForCommand(std::uint8_t code, std::size_t count, Milliseconds timeout) const;
    void clearRecord();

private:
    using SteadyClock = std::chrono::steady_clock;
    enum class Content { Reply, FieldUpdate, Board };
    struct Outgoing {
        SteadyClock::time_point due;
        Bytes bytes;
        Content content = Content::Reply;
    };
    enum class Request { None, HangUp, Reconnect };

    void run();
    void serve(std::unique_lock<std::mutex>& lock);
    void wake();
    void carryOutRequest();
    void openTerminal();
    void handle(const Command& command);
    void reply(std::uint8_t id, const Bytes& data, Content content = Content::Reply);
    void queue(const Bytes& bytes, SteadyClock::time_point due, Content content = Content::Reply);
    void sendBoard();
    void changeSquare(int square, std::uint8_t code);
    void carryOutStep(const SimStep& step);
    void runDueSteps(SteadyClock::time_point now);
    void writeDue(std::unique_lock<std::mutex>& lock);
    int pollTimeoutMs(SteadyClock::time_point now) const;
    void checkSquare(int square) const;

    const BoardSimulatorOptions options_;
    // Owned by the simulator's thread (created before it starts).
    std::unique_ptr<PseudoTerminal> terminal_;
    CommandReader reader_;
    int wakeDescriptor_ = -1;

    // Guards everything below; never held while the thread writes to the terminal.
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::string terminalPath_;
    Request request_ = Request::None;
    bool stopping_ = false;

    Bytes squares_;
    bool fieldUpdates_ = false;
    // The whole board went out since the last reset or hang-up.
    bool boardSent_ = false;
    std::deque<SimStep> script_;
    SteadyClock::time_point nextStepDue_;
    int address_ = 1;
    std::uint8_t versionMajor_ = 1;
    std::uint8_t versionMinor_ = 4;
    std::string serialNr_ = "00042";
    std::string longSerialNr_ = "SIM-00042-A";
    std::string trademark_ = "Board simulator\r\nfor tests";
    Bytes battery_{0x64, 0x7F, 0x7F, 0x02, 0x1E, 0x01, 0x02, 0x03, 0x01};
    Bytes storedEvents_;
    ClockState clock_;
    Bytes leds_;

    std::map<std::uint8_t, int> silence_;
    Milliseconds replyDelay_{0};
    Bytes replyNoise_;
    long cutNext_ = -1;
    std::deque<Outgoing> outbox_;
    WrittenUpdates written_;

    std::vector<Command> commands_;

    std::thread thread_;
};

}  // namespace sim
}  // namespace tolven
}  // namespace zanthmerlow
