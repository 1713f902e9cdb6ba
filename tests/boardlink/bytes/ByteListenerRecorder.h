#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "base/Note.h"
#include "boardlink/bytes/ByteListener.h"

namespace zanthmerlow::tolven {

// Records what a byte layer hands up; an optional hook runs first on every chunk (to throw or
// to block). Threading: called on the I/O thread, read on the test's thread.
class ByteListenerRecorder : public ByteListener {
public:
    using Bytes = std::vector<std::uint8_t>;

    void bytesReceived(const Bytes& bytes) override {
        if (onBytes) {
            onBytes(bytes);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        chunks_.push_back(bytes);
        received_.insert(received_.end(), bytes.begin(), bytes.end());
        changed_.notify_all();
    }

    void portClosed(const base::Note& note) override {
        std::lock_guard<std::mutex> lock(mutex_);
        notes_.push_back(note);
        changed_.notify_all();
    }

    bool waitForBytes(std::size_t count, std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
    }

    bool waitForClosed(std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return !notes_.empty(); });
    }

    Bytes received() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

    std::vector<Bytes> chunks() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return chunks_;
    }

    std::vector<base::Note> notes() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return notes_;
    }

    // Set before the layer opens.
    std::function<void(const Bytes&)> onBytes;

private:
    // Guards the records below.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Bytes received_;
    std::vector<Bytes> chunks_;
    std::vector<base::Note> notes_;
};

}  // namespace zanthmerlow::tolven
