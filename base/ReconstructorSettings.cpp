/*
 * Builds, names, prints and compares the reconstruction settings. toString and operator== both
 * cover all nine fields. toString goes through mainTypeToString, so a mainType_ outside 0 to 7
 * makes toString throw as well.
 */
#include "base/ReconstructorSettings.h"

#include <array>

#include <boost/format.hpp>

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

// Each field is taken straight from its parameter with no range check; mainType is only checked
// when it is turned into a name.
ReconstructorSettings::ReconstructorSettings(int mainType, int minGameLength, bool useTransition,
                                             bool useCache, bool autoRotate, bool searchResult,
                                             bool ghostEnabled, bool useSetup, bool useMoveNow)
    : mainType_(mainType),
      minGameLength_(minGameLength),
      useTransition_(useTransition),
      useCache_(useCache),
      autoRotate_(autoRotate),
      ghostEnabled_(ghostEnabled),
      searchResult_(searchResult),
      useSetup_(useSetup),
      useMoveNow_(useMoveNow) {}

std::string ReconstructorSettings::mainTypeToString(int mainType) {
    // The index is the main type: the default mainType_ of 6 gives "Adaptive 2ply", and 0 gives
    // "Clean 1ply".
    static const std::array<const char*, 8> names = {"Clean 1ply",    "CleanInt 1ply [Debug only]",
                                                     "Dirty 1ply",    "Interleaved 2ply",
                                                     "Ghost 1ply",    "Adaptive 1ply",
                                                     "Adaptive 2ply", "Adaptive 3ply"};
    if (mainType < 0 || mainType >= int(names.size())) {
        throw ApplicationException(
            "ReconstructorSettings::mainTypeToString : inconsistent mainType!");
    }
    return names[mainType];
}

std::string ReconstructorSettings::toString() const {
    // The flags are cast to int so they print as 0 or 1. For the default settings the text begins
    // "mainType_=Adaptive 2ply minGameLength_=2 useTransition_=1".
    return (boost::format("mainType_=%1% minGameLength_=%2% useTransition_=%3% useCache_=%4% "
                          "autoRotate_=%5% searchResult_=%6% ghostEnabled_=%7% useSetup_=%8% "
                          "useMoveNow_=%9%") %
            mainTypeToString(mainType_) % minGameLength_ % int(useTransition_) % int(useCache_) %
            int(autoRotate_) % int(searchResult_) % int(ghostEnabled_) % int(useSetup_) %
            int(useMoveNow_))
        .str();
}

bool ReconstructorSettings::operator==(const ReconstructorSettings& other) const {
    return mainType_ == other.mainType_ && minGameLength_ == other.minGameLength_ &&
           useTransition_ == other.useTransition_ && useCache_ == other.useCache_ &&
           autoRotate_ == other.autoRotate_ && ghostEnabled_ == other.ghostEnabled_ &&
           searchResult_ == other.searchResult_ && useSetup_ == other.useSetup_ &&
           useMoveNow_ == other.useMoveNow_;
}

}  // namespace zanthmerlow::base
