#pragma once

#include <string>

namespace zanthmerlow::base {

// How the move reconstruction searches (mainType_, 0 to 7) and which of its stages and board
// commands are switched on.
class ReconstructorSettings {
public:
    ReconstructorSettings() = default;
    // searchResult comes before ghostEnabled here, although the fields lie the other way round.
    ReconstructorSettings(int mainType, int minGameLength, bool useTransition, bool useCache,
                          bool autoRotate, bool searchResult, bool ghostEnabled, bool useSetup,
                          bool useMoveNow);

    // The name of a main type; any value outside 0 to 7 throws.
    static std::string mainTypeToString(int mainType);

    int getMainType() const { return mainType_; }
    void setMainType(int mainType) { mainType_ = mainType; }
    int getMinGameLength() const { return minGameLength_; }
    void setMinGameLength(int minGameLength) { minGameLength_ = minGameLength; }
    bool getUseTransition() const { return useTransition_; }
    void setUseTransition(bool useTransition) { useTransition_ = useTransition; }
    bool getUseCache() const { return useCache_; }
    void setUseCache(bool useCache) { useCache_ = useCache; }
    bool getAutoRotate() const { return autoRotate_; }
    void setAutoRotate(bool autoRotate) { autoRotate_ = autoRotate; }
    bool isGhostEnabled() const { return ghostEnabled_; }
    void setGhostEnabled(bool ghostEnabled) { ghostEnabled_ = ghostEnabled; }
    bool getSearchResult() const { return searchResult_; }
    void setSearchResult(bool searchResult) { searchResult_ = searchResult; }
    bool getUseSetup() const { return useSetup_; }
    void setUseSetup(bool useSetup) { useSetup_ = useSetup; }
    bool getUseMoveNow() const { return useMoveNow_; }
    void setUseMoveNow(bool useMoveNow) { useMoveNow_ = useMoveNow; }

    std::string toString() const;
    bool operator==(const ReconstructorSettings& other) const;
    bool operator!=(const ReconstructorSettings& other) const { return !(*this == other); }

private:
    int mainType_ = 6;
    int minGameLength_ = 2;
    bool useTransition_ = true;
    bool useCache_ = true;
    bool autoRotate_ = true;
    bool ghostEnabled_ = true;
    bool searchResult_ = true;
    bool useSetup_ = true;
    bool useMoveNow_ = true;
};

}  // namespace zanthmerlow::base
