/*
 * Builds a full set of notator switches in one call by copying each parameter into the field of
 * the same name. The default constructor in the header keeps the in-class defaults instead.
 */
#include "base/NotatorOptions.h"

namespace zanthmerlow::base {

// Callers must keep this exact order: fourteen of the fifteen parameters are bool, so swapped
// arguments still compile. minFragmentMoves, the tenth, is the only int.
NotatorOptions::NotatorOptions(bool writeEepromData, bool writePreprocessedEepromData,
                               bool writeOriginalScanList, bool writeEventList, bool writeNotes1000,
                               bool writeNotes2000, bool writeNotes3000, bool writeTags,
                               bool writeMovesWithTakebacks, int minFragmentMoves,
                               bool numberGamesConsecutively, bool writeClockComments,
                               bool newGrammarDraughts, bool newGrammarOther, bool newestGameFirst)
    : writeEepromData_(writeEepromData),
      writePreprocessedEepromData_(writePreprocessedEepromData),
      writeOriginalScanList_(writeOriginalScanList),
      writeEventList_(writeEventList),
      writeNotes1000_(writeNotes1000),
      writeNotes2000_(writeNotes2000),
      writeNotes3000_(writeNotes3000),
      writeTags_(writeTags),
      writeMovesWithTakebacks_(writeMovesWithTakebacks),
      minFragmentMoves_(minFragmentMoves),
      numberGamesConsecutively_(numberGamesConsecutively),
      writeClockComments_(writeClockComments),
      newGrammarDraughts_(newGrammarDraughts),
      newGrammarOther_(newGrammarOther),
      newestGameFirst_(newestGameFirst) {}

}  // namespace zanthmerlow::base
