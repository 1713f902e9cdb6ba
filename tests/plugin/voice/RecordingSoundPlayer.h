#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/SoundPlayer.h"
#include "support/Patience.h"

// Stands in for the speaker: records what is played, in order. While held, a sound "plays"
// until it is released, so a test can act in the middle of a word.
class RecordingSoundPlayer : public zanthmerlow::platform::SoundPlayer {
public:
    std::string play(const std::string& name, const std::vector<std::uint8_t>& waveImage) override {
        std::unique_lock<std::mutex> lock(mutex_);
        started_.push_back(name);
        imageSizes_.push_back(waveImage.size());
        changed_.notify_all();
        changed_.wait(lock, [this] { return !held_; });
        return std::string();
    }

    void hold() {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = true;
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }

    // Waits until `count` sounds have started; false when they have not by the deadline.
    bool waitForStarted(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, zanthmerlow::testsupport::kPatience,
                                 [this, count] { return started_.size() >= count; });
    }

    // The base names of the files played, without their directory and extension.
    std::vector<std::string> words() const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> result;
        for (const std::string& name : started_) {
            const std::size_t slash = name.rfind('/');
            result.push_back(name.substr(slash + 1, name.size() - slash - 1 - 4));
        }
        return result;
    }

    std::vector<std::size_t> imageSizes() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return imageSizes_;
    }

private:
    // Guards started_, imageSizes_ and held_.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> started_;
    std::vector<std::size_t> imageSizes_;
    bool held_ = false;
};
