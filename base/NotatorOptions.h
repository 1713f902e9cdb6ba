/*
 * Holds the output switches as public fields with in-class defaults. A default-built object
 * already writes preprocessed EEPROM data, notes 2000 and 3000, tags, moves with takebacks and
 * clock comments, and it leaves out the raw data, the original scan list, the event list and notes
 * 1000.
 */
#pragma once

namespace zanthmerlow::base {

// The switches that choose what the game-list text and the game writer put out.
class NotatorOptions {
public:
    NotatorOptions() = default;
    NotatorOptions(bool writeEepromData, bool writePreprocessedEepromData,
                   bool writeOriginalScanList, bool writeEventList, bool writeNotes1000,
                   bool writeNotes2000, bool writeNotes3000, bool writeTags,
                   bool writeMovesWithTakebacks, int minFragmentMoves,
                   bool numberGamesConsecutively, bool writeClockComments, bool newGrammarDraughts,
                   bool newGrammarOther, bool newestGameFirst);

    bool writeEepromData_ = false;
    bool writePreprocessedEepromData_ = true;
    bool writeOriginalScanList_ = false;
    bool writeEventList_ = false;
    bool writeNotes1000_ = false;
    bool writeNotes2000_ = true;
    bool writeNotes3000_ = true;
    bool writeTags_ = true;
    bool writeMovesWithTakebacks_ = true;
    // The only numeric switch; it is 1 unless set.
    int minFragmentMoves_ = 1;
    bool numberGamesConsecutively_ = false;
    bool writeClockComments_ = true;
    bool newGrammarDraughts_ = true;
    bool newGrammarOther_ = false;
    bool newestGameFirst_ = false;
};

}  // namespace zanthmerlow::base
