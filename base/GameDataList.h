#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/GameDataValHandle.h"
#include "base/NotatorOptions.h"
#include "base/Note.h"

namespace zanthmerlow::base {

// The games the plug-in has recorded, by game id, and their text for the autosave file: a
// comment header, then every game written by its game core.
// No lock: a list is a value, and each thread works on its own GameDataListValHandle copy.
class GameDataList {
public:
    using Games = std::map<int, GameDataValHandle>;

    GameDataList() = default;
    GameDataList(const GameDataList&) = default;
    GameDataList& operator=(const GameDataList&) = default;
    virtual ~GameDataList() = default;

    void addNote(const Note& note) { notes_.push_back(note); }
    // Replaces a game of the same id.
    void setGameData(int id, GameDataValHandle gameData);
    // Drops the games without definitive moves; with keepLast the newest game stays anyway.
    void removeGamesWithoutMoves(bool keepLast);
    std::string toText(const NotatorOptions& options, const std::string& rawEepromBytes,
                       const std::string& preprocessedEepromData, const std::string& scanListText);
    // In ascending id order.
    const Games& getGames() const { return games_; }

private:
    std::string headerText(const std::string& rawEepromBytes,
                           const std::string& preprocessedEepromData,
                           const std::string& scanListText) const;
    std::string gamesText();
    std::string gameText(const GameDataValHandle& game, int number);
    bool usesNewGrammar() const;

    Games games_;
    std::vector<Note> notes_;
    NotatorOptions options_;
    // The core whose "% Board game: " line toText wrote last.
    std::string lastBoardGame_;
};

// Line-wraps a game-list text at 75 characters; tag lines stay whole, and comment lines keep
// their comment mark on every piece.
std::string wrapGameListText(const std::string& text);
// The lines of one text of at most 75 characters each, cut only at blanks.
std::vector<std::string> wrapWords(const std::string& text);

}  // namespace zanthmerlow::base
