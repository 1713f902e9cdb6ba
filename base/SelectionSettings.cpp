/*
 * Checks and prints a game selection; the constructor rejects a negative count but accepts any
 * kind.
 */
#include "base/SelectionSettings.h"

#include <boost/format.hpp>

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

SelectionSettings::SelectionSettings(int selectKind, int selectCount)
    : selectKind_(selectKind), selectCount_(selectCount) {
    if (selectCount < 0) {
        throw ArgumentException(
            "SelectionSettings reconstructor : invalid parameter : selectCount<0!");
    }
}

std::string SelectionSettings::toString() const {
    // Any kind other than All or Newest prints as "Oldest", so a kind of 5 reads as Oldest.
    const char* kind = selectKind_ == All ? "All" : selectKind_ == Newest ? "Newest" : "Oldest";
    return (boost::format("SelectKinde=%1% SelectCount=%2%") % kind % selectCount_).str();
}

}  // namespace zanthmerlow::base
