#pragma once

#include <string>

namespace zanthmerlow::base {

// A selection of games: the newest, the oldest or all, and how many.
class SelectionSettings {
public:
    static constexpr int Newest = 0;
    static constexpr int Oldest = 1;
    static constexpr int All = 2;

    SelectionSettings() = default;
    // A negative count throws.
    SelectionSettings(int selectKind, int selectCount);
    virtual ~SelectionSettings() = default;

    int getSelectKind() const { return selectKind_; }
    int getSelectCount() const { return selectCount_; }

    std::string toString() const;
    bool operator==(const SelectionSettings& other) const {
        return selectKind_ == other.selectKind_ && selectCount_ == other.selectCount_;
    }
    bool operator!=(const SelectionSettings& other) const { return !(*this == other); }

private:
    int selectKind_ = All;
    int selectCount_ = 0;
};

}  // namespace zanthmerlow::base
