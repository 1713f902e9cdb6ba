#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "base/EventList.h"
#include "base/GameDataValHandle.h"
#include "base/ReconstructorSettings.h"

namespace zanthmerlow::reconstructor::test {

inline constexpr std::size_t ALL_SCANS = std::numeric_limits<std::size_t>::max();

// The record the cut/rotate stage hands on for these events, which start with an initial key
// event: that key event, then the first `scans` scans.
base::GameDataValHandle recordOf(const base::EventList& events,
                                 const base::ReconstructorSettings& settings = {},
                                 std::size_t scans = ALL_SCANS);

// Appends the scans of events that the record lacks, up to the first `scans` of them.
void appendScans(base::GameDataValHandle& record, const base::EventList& events,
                 std::size_t scans = ALL_SCANS);

// The texts of the definitive moves of the record, in order.
std::vector<std::string> definitiveMoves(const base::GameDataValHandle& record);

// The move texts separated by blanks, as testsupport::movesOf writes a record's moves.
std::string joined(const std::vector<std::string>& moves);

// The record's notes, each as "code text".
std::vector<std::string> notesOf(const base::GameDataValHandle& record);

// The move key events of the record, each as "move:classification code text" of its note.
std::vector<std::string> moveNotesOf(const base::GameDataValHandle& record);

}  // namespace zanthmerlow::reconstructor::test
