/*
 * Turns text lines into simulator actions. scriptStepOf maps move, lift, place and wait onto
 * SimStep values through a table of name-to-parser entries, and execute tries that first, then
 * handles the fault and control commands itself. Arguments are split at whitespace. Numbers may be
 * decimal, hex with 0x or octal with a leading 0, and squares may be a number or a file letter
 * with a rank. A bad line writes its error and the usage to the error stream, and processing goes
 * on; only quit or the end of the input stops run, and the end of the input first waits for the
 * queued steps.
 */
#include "tools/boardsim/lib/SimCommandLine.h"

#include <cctype>
#include <chrono>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace zanthmerlow {
namespace tolven {
namespace sim {

const char* const kSimCommandUsage =
    "commands (SQ a square: a number, row 0 first, or a name such as e2):\n"
    "  move FROM TO      a piece carried over; one standing on TO is lifted first\n"
    "  lift SQ           a piece lifted off\n"
    "  place SQ CODE     a piece set down (piece codes below)\n"
    "  wait MS           a pause between the steps\n"
    "  ready SECONDS     waits until the port's user has asked for field updates and has read\n"
    "                    the board\n"
    "  silent CODE [N]   the next N commands with that code (all when N is left out) go\n"
    "                    unanswered; N = 0 ends the silence\n"
    "  noise HEX...      these bytes go out in front of every reply (none: no more noise)\n"
    "  raw HEX...        these bytes go out once\n"
    "  cut N             only the first N bytes of the next reply go out\n"
    "  unknown ID        a message whose id the protocol does not know\n"
    "  hangup            the terminal closes\n"
    "  reconnect         back on a new terminal, whose path is printed\n"
    "  quit              stops at once; at the end of the input the steps still queued (move,\n"
    "                    lift, place, wait) run to their end first\n";

const char* const kSimPieceCodes =
    "piece codes (0 an empty square):\n"
    "  chess: white 1 pawn, 2 rook, 3 knight, 4 bishop, 5 king, 6 queen; black 7 to 12 in the\n"
    "         same order; 13 draw, 14 white wins, 15 black wins (the result pieces)\n"
    "  draughts on the 10x10 board (also the 8x8 games played on it): white man 1, king 7;\n"
    "         black man 4, king 10\n"
    "  draughts on the 8x8 board: white man 3, king 9; black man 2, king 8; 13, 14 and 15 the\n"
    "         result pieces as in chess\n"
    "  Turkish draughts: white man 1, king 5 (6 and 2 too); black man 7, king 11 (12 and 8 too);\n"
    "         13, 14 and 15 the result pieces\n";

namespace {

// A missing word throws invalid_argument, which execute catches and reports.
std::string nextWord(std::istringstream& in) {
    std::string word;
    if (!(in >> word)) {
        throw std::invalid_argument("argument missing");
    }
    return word;
}

int parseNumber(const std::string& text) {
    // Base 0 lets std::stoi choose the base from the prefix: "0x1f" is 31, "017" is 15 and "17" is
    // 17. Non-numeric text throws.
    return std::stoi(text, nullptr, 0);
}

// A name is a letter and a rank counted from the bottom, while squares are numbered from row 0 at
// the top. On an 8 x 8 board, e2 gives (8 - 2) * 8 + 4 = 52 and a8 gives 0. Anything else is read
// as a decimal square number, and the range is not checked here.
int parseSquare(const std::string& text, int size) {
    if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0]))) {
        const int file = std::tolower(static_cast<unsigned char>(text[0])) - 'a';
        const int rank = std::stoi(text.substr(1));
        return (size - rank) * size + file;
    }
    return std::stoi(text);
}

Bytes parseHexBytes(std::istringstream& in) {
    Bytes bytes;
    std::string word;
    while (in >> word) {
        // Each remaining word is one hex byte, with or without 0x; a larger value keeps only its
        // low eight bits.
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(word, nullptr, 16)));
    }
    return bytes;
}

using Step = std::function<SimStep(std::istringstream&, int size)>;

const std::map<std::string, Step>& stepCommands() {
    // Built once, on first use. Each parser reads its arguments from a stream that is already past
    // the command name.
    static const std::map<std::string, Step> commands = {
        {"move",
         [](std::istringstream& in, int size) {
             // The source is parsed in its own statement so that it is read before the target,
             // because the order in which a call's arguments are evaluated is unspecified.
             const int from = parseSquare(nextWord(in), size);
             return SimStep::move(from, parseSquare(nextWord(in), size));
         }},
        {"lift", [](std::istringstream& in,
                    int size) { return SimStep::lift(parseSquare(nextWord(in), size)); }},
        {"place",
         [](std::istringstream& in, int size) {
             const int square = parseSquare(nextWord(in), size);
             return SimStep::place(square, static_cast<std::uint8_t>(parseNumber(nextWord(in))));
         }},
        {"wait",
         [](std::istringstream& in, int) {
             return SimStep::wait(std::chrono::milliseconds(parseNumber(nextWord(in))));
         }},
    };
    return commands;
}

}  // namespace

// Unknown names, and an empty line, give no step, so the caller can try its other commands.
std::optional<SimStep> scriptStepOf(const std::string& line, int size) {
    std::istringstream in(line);
    std::string name;
    in >> name;
    const auto command = stepCommands().find(name);
    if (command == stepCommands().end()) {
        return std::nullopt;
    }
    return command->second(in, size);
}

SimCommandLine::SimCommandLine(BoardSimulator& simulator, int size, std::ostream& out,
                               std::ostream& errors)
    : simulator_(simulator), size_(size), out_(out), errors_(errors) {}

void SimCommandLine::run(std::istream& in) {
    std::string line;
    // Returns at quit without waiting for the queued steps.
    while (std::getline(in, line)) {
        if (!execute(line)) {
            return;
        }
    }
    // A script's last pauses belong to it: the board stays until they are over.
    while (!simulator_.waitScriptDone(std::chrono::seconds(1))) {
    }
}

bool SimCommandLine::execute(const std::string& line) {
    std::istringstream in(line);
    std::string name;
    // Blank lines are skipped.
    if (!(in >> name)) {
        return true;
    }
    if (name == "quit") {
        return false;
    }
    try {
        // Parses the whole line again. A step is queued behind the others, and the call returns
        // without waiting for it to run.
        if (const std::optional<SimStep> step = scriptStepOf(line, size_)) {
            simulator_.runScript({*step});
        } else if (name == "ready") {
            const int seconds = parseNumber(nextWord(in));
            // Blocks this thread for up to the given seconds; a time-out is only reported, and
            // later lines still run.
            if (!simulator_.waitBoardRead(std::chrono::seconds(seconds))) {
                errors_ << "ready: the board was not read within " << seconds << " s\n";
            }
        } else if (name == "silent") {
            const auto code = static_cast<std::uint8_t>(parseNumber(nextWord(in)));
            std::string times;
            in >> times;
            // Without a count, every later command with that code goes unanswered.
            simulator_.setSilentFor(code, times.empty() ? -1 : parseNumber(times));
        } else if (name == "noise") {
            simulator_.setReplyNoise(parseHexBytes(in));
        } else if (name == "raw") {
            simulator_.sendRaw(parseHexBytes(in));
        } else if (name == "cut") {
            simulator_.cutNextReply(static_cast<std::size_t>(parseNumber(nextWord(in))));
        } else if (name == "unknown") {
            simulator_.sendUnknownMessage(static_cast<std::uint8_t>(parseNumber(nextWord(in))));
        } else if (name == "hangup") {
            simulator_.hangUp();
        } else if (name == "reconnect") {
            simulator_.reconnect();
            // Prints the new terminal's path so that whoever reads this output can open it.
            out_ << simulator_.terminalPath() << std::endl;
        } else {
            throw std::invalid_argument("unknown command");
        }
    } catch (const std::exception& e) {
        // Any exception from parsing or from the simulator, such as a square off the board, is
        // reported along with the usage, and the line is skipped.
        errors_ << name << ": " << e.what() << "\n" << kSimCommandUsage;
    }
    return true;
}

}  // namespace sim
}  // namespace tolven
}  // namespace zanthmerlow
