// Serves a simulated board on a pseudo-terminal, prints the terminal's path and then
// takes one command per line from standard input until "quit" or its end.

#include <iostream>
#include <string>

#include "tools/boardsim/lib/BoardSimulator.h"
#include "tools/boardsim/lib/SimCommandLine.h"

using namespace zanthmerlow::tolven::sim;

namespace {

// This text is printed together with the command usage and the piece codes. It goes to standard
// error with exit code 2 after a bad argument, or to standard output with exit code 0 for --help.
const char* const kUsage =
    "usage: boardsim [--size 8|10] [--split] [--link PATH] [--empty] [--help]\n"
    "Serves a simulated board with its clock on a pseudo-terminal, prints the terminal's path\n"
    "and then carries out one command a line from standard input.\n"
    "  --size 10    a 10x10 board (default 8x8)\n"
    "  --split      the 10x10 board answers a board request in two halves\n"
    "  --link PATH  a symbolic link that names the terminal, also after a reconnect; printed\n"
    "               instead of the terminal's path\n"
    "  --empty      no pieces at the start (an 8x8 board starts in the chess start position)\n";

struct Arguments {
    BoardSimulatorOptions options;
    bool empty = false;
    bool help = false;
};

// Fails on any unknown argument, on a size other than "8" or "10", and when --size or --link is
// the last argument: the i + 1 < argc test then falls through to the final else. Parsing goes on
// after --help, so "--help --x" still fails. A repeated option keeps its last value.
bool parseArguments(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            const std::string size = argv[++i];
            if (size != "8" && size != "10") {
                return false;
            }
            // Both sides are set, so the board is always square; std::stoi cannot throw here
            // because the text was checked just above.
            arguments.options.width = arguments.options.height = std::stoi(size);
        } else if (arg == "--split") {
            arguments.options.splitDumps = true;
        } else if (arg == "--link" && i + 1 < argc) {
            arguments.options.linkPath = argv[++i];
        } else if (arg == "--empty") {
            arguments.empty = true;
        } else if (arg == "--help") {
            arguments.help = true;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!parseArguments(argc, argv, arguments)) {
        std::cerr << kUsage << kSimCommandUsage << kSimPieceCodes;
        return 2;
    }
    if (arguments.help) {
        std::cout << kUsage << kSimCommandUsage << kSimPieceCodes;
        return 0;
    }
    BoardSimulator simulator(arguments.options);
    const int size = arguments.options.width;
    // Only an 8x8 board gets the chess start position; a 10x10 board starts empty whether or not
    // --empty is given.
    if (size == 8 && !arguments.empty) {
        simulator.setSquares(BoardSimulator::chessStartPosition());
    }
    // The path is printed and flushed before any command is read, so a caller can open the
    // terminal first.
    std::cout << simulator.portPath() << std::endl;
    SimCommandLine(simulator, size, std::cout, std::cerr).run(std::cin);
    return 0;
}
