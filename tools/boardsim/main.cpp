// Serves a simulated board on a pseudo-terminal, prints the terminal's path and then
// takes one command per line from standard input until "quit" or its end.

#include <iostream>
#include <string>

#include "tools/boardsim/lib/BoardSimulator.h"
#include "tools/boardsim/lib/SimCommandLine.h"

using namespace zanthmerlow::tolven::sim;

namespace {

const char* const kUsage = "usage: boardsim [--size 8|10] [--split] [--link PATH] [--empty]\n";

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

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!parseArguments(argc, argv, arguments)) {
        std::cerr << kUsage << kSimCommandUsage;
        return 2;
    }
    BoardSimulator simulator(arguments.options);
    const int size = arguments.options.width;
    if (size == 8 && !arguments.empty) {
        simulator.setSquares(BoardSimulator::chessStartPosition());
    }
    std::cout << simulator.portPath() << std::endl;
    SimCommandLine(simulator, size, std::cout, std::cerr).run(std::cin);
    return 0;
}
