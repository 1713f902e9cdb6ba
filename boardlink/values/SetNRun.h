#pragma once

#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace zanthmerlow::tolven {

// Clock times and run flags for the clock's set-and-run command.
class SetNRun {
public:
    using Duration = boost::posix_time::time_duration;

    SetNRun(Duration whiteTime, Duration blackTime, bool whiteDown, bool blackDown, bool whiteUp,
            bool blackUp);
    virtual ~SetNRun() = default;

    Duration getWhiteTime() const { return whiteTime_; }
    Duration getBlackTime() const { return blackTime_; }
    bool isWhiteDown() const { return whiteDown_; }
    bool isBlackDown() const { return blackDown_; }
    bool isWhiteUp() const { return whiteUp_; }
    bool isBlackUp() const { return blackUp_; }

    // Exchanges everything of white with black, for a board that lies rotated.
    void swapSides();

    std::string toString() const;

private:
    Duration whiteTime_;
    Duration blackTime_;
    bool whiteDown_;
    bool blackDown_;
    bool whiteUp_;
    bool blackUp_;
};

}  // namespace zanthmerlow::tolven
