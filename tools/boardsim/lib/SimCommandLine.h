#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "tools/boardsim/lib/BoardSimulator.h"

namespace zanthmerlow {
namespace tolven {
namespace sim {

// The commands and square names the command line understands.
extern const char* const kSimCommandUsage;
// The piece codes a square holds, as "place" takes them, for each kind of game.
extern const char* const kSimPieceCodes;

// The step that a script line stands for ("move", "lift", "place" or "wait"); nothing for any
// other command. A step with a missing or malformed argument throws std::invalid_argument.
std::optional<SimStep> scriptStepOf(const std::string& line, int size);

// The simulator's command language, one command a line, carried out on a simulator whose board
// is `size` squares wide: script steps queue behind those still waiting, other commands act at
// once. Used by one thread at a time.
class SimCommandLine {
public:
    // A reconnect writes the new terminal's path to `out`; a bad command writes its complaint
    // and the usage to `errors` and is skipped.
    SimCommandLine(BoardSimulator& simulator, int size, std::ostream& out, std::ostream& errors);

    // Carries out the lines until "quit" or the end of the input. At the end of the input the
    // steps still queued run to their end before it returns; "quit" returns at once.
    void run(std::istream& in);
    // Carries out one line; false for "quit".
    bool execute(const std::string& line);

private:
    BoardSimulator& simulator_;
    const int size_;
    std::ostream& out_;
    std::ostream& errors_;
};

}  // namespace sim
}  // namespace tolven
}  // namespace zanthmerlow
