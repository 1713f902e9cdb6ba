// Serves a simulated board on a pseudo-terminal, prints the terminal's path and then
// takes one command per line from standard input until "quit" or its end.

#include <cctype>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "tools/boardsim/lib/BoardSimulator.h"

using namespace zanthmerlow::tolven::sim;

namespace {

const char* const kUsage =
    "usage: boardsim [--size 8|10] [--split] [--link PATH] [--empty]\n"
    "commands: move FROM TO | lift SQ | place SQ CODE | wait MS | silent CODE [TIMES]\n"
    "          noise HEX... | raw HEX... | cut N | unknown ID | hangup | reconnect | quit\n"
    "          ready SECONDS (waits until the port's user has asked for field updates)\n"
    "squares: a number (row 0 first) or a square name such as e2\n";

struct Arguments {
    BoardSimulatorOptions options;
    bool empty = false;
};

bool parseArguments(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            arguments.options.width = arguments.options.height = std::stoi(argv[++i]);
        } else if (arg == "--split") {
            arguments.options.splitDumps = true;
        } else if (arg == "--link" && i + 1 < argc) {
            arguments.options.linkPath = argv[++i];
        } else if (arg == "--empty") {
            arguments.empty = true;
        } else {
            return false;
        }
    }
    const int size = arguments.options.width;
    return size == 8 || size == 10;
}

int parseSquare(const std::string& text, int size) {
    if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0]))) {
        const int file = std::tolower(static_cast<unsigned char>(text[0])) - 'a';
        const int rank = std::stoi(text.substr(1));
        return (size - rank) * size + file;
    }
    return std::stoi(text);
}

int parseNumber(const std::string& text) {
    return std::stoi(text, nullptr, 0);
}

Bytes parseHexBytes(std::istringstream& in) {
    Bytes bytes;
    std::string word;
    while (in >> word) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(word, nullptr, 16)));
    }
    return bytes;
}

using Handler = std::function<void(BoardSimulator&, std::istringstream&, int size)>;

std::map<std::string, Handler> handlers() {
    auto word = [](std::istringstream& in) {
        std::string w;
        in >> w;
        return w;
    };
    return {
        {"move",
         [word](BoardSimulator& sim, std::istringstream& in, int size) {
             int from = parseSquare(word(in), size);
             sim.runScript({SimStep::move(from, parseSquare(word(in), size))});
         }},
        {"lift", [word](BoardSimulator& sim, std::istringstream& in,
                        int size) { sim.runScript({SimStep::lift(parseSquare(word(in), size))}); }},
        {"place",
         [word](BoardSimulator& sim, std::istringstream& in, int size) {
             int square = parseSquare(word(in), size);
             sim.runScript(
                 {SimStep::place(square, static_cast<std::uint8_t>(parseNumber(word(in))))});
         }},
        {"wait",
         [word](BoardSimulator& sim, std::istringstream& in, int) {
             sim.runScript({SimStep::wait(std::chrono::milliseconds(parseNumber(word(in))))});
         }},
        {"silent",
         [word](BoardSimulator& sim, std::istringstream& in, int) {
             auto code = static_cast<std::uint8_t>(parseNumber(word(in)));
             std::string times = word(in);
             sim.setSilentFor(code, times.empty() ? -1 : parseNumber(times));
         }},
        {"noise", [](BoardSimulator& sim, std::istringstream& in,
                     int) { sim.setReplyNoise(parseHexBytes(in)); }},
        {"raw",
         [](BoardSimulator& sim, std::istringstream& in, int) { sim.sendRaw(parseHexBytes(in)); }},
        {"cut", [word](BoardSimulator& sim, std::istringstream& in,
                       int) { sim.cutNextReply(static_cast<std::size_t>(parseNumber(word(in)))); }},
        {"unknown",
         [word](BoardSimulator& sim, std::istringstream& in, int) {
             sim.sendUnknownMessage(static_cast<std::uint8_t>(parseNumber(word(in))));
         }},
        {"ready",
         [word](BoardSimulator& sim, std::istringstream& in, int) {
             const auto deadline =
                 std::chrono::steady_clock::now() + std::chrono::seconds(parseNumber(word(in)));
             while (!sim.fieldUpdatesOn() && std::chrono::steady_clock::now() < deadline) {
                 std::this_thread::sleep_for(std::chrono::milliseconds(100));
             }
         }},
        {"hangup", [](BoardSimulator& sim, std::istringstream&, int) { sim.hangUp(); }},
        {"reconnect",
         [](BoardSimulator& sim, std::istringstream&, int) {
             sim.reconnect();
             std::cout << sim.terminalPath() << std::endl;
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!parseArguments(argc, argv, arguments)) {
        std::cerr << kUsage;
        return 2;
    }
    BoardSimulator simulator(arguments.options);
    const int size = arguments.options.width;
    if (size == 8 && !arguments.empty) {
        simulator.setSquares(BoardSimulator::chessStartPosition());
    }
    std::cout << simulator.portPath() << std::endl;
    const auto table = handlers();
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string name;
        if (!(in >> name)) {
            continue;
        }
        if (name == "quit") {
            break;
        }
        auto handler = table.find(name);
        try {
            if (handler == table.end()) {
                throw std::invalid_argument("unknown command");
            }
            handler->second(simulator, in, size);
        } catch (const std::exception& e) {
            std::cerr << name << ": " << e.what() << "\n" << kUsage;
        }
    }
    return 0;
}
