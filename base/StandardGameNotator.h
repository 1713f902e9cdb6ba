#pragma once

#include <string>
#include <vector>

#include "base/GameDataValHandle.h"
#include "base/GameFragmentList.h"
#include "base/GameFragmenter.h"
#include "base/GameNotator.h"
#include "base/NotatorOptions.h"
#include "base/Note.h"

namespace zanthmerlow::base {

// The notes as comment lines "% - code text", each code range under its own option; a code
// outside the three ranges is always written, with a warning in front of its text.
std::string notesToCommentText(const std::vector<Note>& notes, const NotatorOptions& options);

// Writes a game as PGN (chess) or PDN (draughts): the notes as comments, then every fragment of
// the game as a game of its own with its tags, a FEN start where needed and its movetext. The
// game core supplies what differs between the two: result texts, extra tags and move texts.
// Built for one game list on one thread; holds no lock.
class StandardGameNotator : public GameNotator {
public:
    explicit StandardGameNotator(NotatorOptions options);

    std::string write(GameDataValHandle game, int gameNumber) override;
    std::string writeFragments(const GameFragmentList& fragmentList, int gameNumber) const;

private:
    std::string writeTags(const GameFragmentList& fragmentList, std::size_t index,
                          int gameNumber) const;

    GameFragmenter fragmenter_;
    GameDataValHandle game_;
    NotatorOptions options_;
};

}  // namespace zanthmerlow::base
