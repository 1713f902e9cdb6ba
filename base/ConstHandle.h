#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

// Shares an object that is never changed after construction (moves, game cores). Comparisons
// belong to the typed handles, which know what equality of their objects means.
// Threading: copies may be made and dropped on any thread; a single handle object is not for
// concurrent use. The object itself, being constant, may be read from several threads.
template <class T>
class ConstHandle {
public:
    ConstHandle() = default;

    // Takes ownership; a null pointer gives an empty handle.
    explicit ConstHandle(const T* object) : object_(object) {}

    // Shares an object that a shared pointer owns already, such as one from std::make_shared,
    // which keeps object and count in one allocation.
    explicit ConstHandle(std::shared_ptr<const T> object) : object_(std::move(object)) {}

    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    ConstHandle(const ConstHandle<U>& other) : object_(other.object_) {}

    ConstHandle(const ConstHandle&) = default;
    ConstHandle& operator=(const ConstHandle&) = default;
    virtual ~ConstHandle() = default;

    // Not virtual: moves are compared through these, many times per generated position.
    const T& operator*() const {
        if (!object_) {
            throw NullPointerException("ConstHandle<T> operator* : is null!");
        }
        return *object_;
    }

    const T* operator->() const {
        if (!object_) {
            throw NullPointerException("ConstHandle<T> operator-> : is null!");
        }
        return object_.get();
    }

    bool isNull() const { return !object_; }
    bool isNotNull() const { return static_cast<bool>(object_); }

private:
    template <class U>
    friend class ConstHandle;

    std::shared_ptr<const T> object_;
};

}  // namespace zanthmerlow::base
