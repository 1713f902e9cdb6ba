#pragma once

#include <memory>
#include <type_traits>

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

// Shares a mutable object by reference; never copies it. The object is destroyed with its last
// handle. Threading: copies may be made and dropped on any thread; a single handle object is not
// for concurrent use, and the object brings its own locking where it needs it.
template <class T>
class RefHandle {
public:
    RefHandle() = default;

    // Takes ownership; a null pointer gives an empty handle.
    explicit RefHandle(T* object) : object_(object) {}

    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    RefHandle(const RefHandle<U>& other) : object_(other.object_) {}

    RefHandle(const RefHandle&) = default;
    RefHandle& operator=(const RefHandle&) = default;
    virtual ~RefHandle() = default;

    virtual const T& operator*() const { return checked("RefHandle<T> operator* : is null!"); }
    virtual T& operator*() { return checked("RefHandle<T> operator* : is null!"); }
    virtual const T* operator->() const { return &checked("RefHandle<T> operator-> : is null!"); }
    virtual T* operator->() { return &checked("RefHandle<T> operator-> : is null!"); }

    bool isNull() const { return !object_; }
    bool isNotNull() const { return static_cast<bool>(object_); }

private:
    template <class U>
    friend class RefHandle;

    T& checked(const char* nullText) const {
        if (!object_) {
            throw NullPointerException(nullText);
        }
        return *object_;
    }

    std::shared_ptr<T> object_;
};

}  // namespace zanthmerlow::base
