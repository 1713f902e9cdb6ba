#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

// How ValHandle<T>::makeUnique copies a shared T. A T that declares `virtual T* clone() const`
// is copied by that clone, so the copy keeps its concrete class; any other T by its copy
// constructor. A polymorphic T without clone would be sliced, so it must either declare clone or
// come with a specialisation of this trait (`template <> struct ValHandleCopier<X> {...}`) that is
// visible wherever its handle is used.
template <class T, class Enable = void>
struct ValHandleCopier {
    static_assert(!std::is_polymorphic<T>::value,
                  "a polymorphic type in a ValHandle needs `virtual T* clone() const`");
    static T* copy(const T& source) { return new T(source); }
};

template <class T>
struct ValHandleCopier<T, std::void_t<decltype(std::declval<const T&>().clone())>> {
    static T* copy(const T& source) { return source.clone(); }
};

// Value semantics for a mutable object by copy-on-write: copies share the object until one of them
// is changed through non-constant access, which first gives that handle its own copy. A rooted
// handle is the only owner of its object and refuses to be copied, so references into the object
// stay valid until it is unrooted.
// Threading: copies of one object may be made and dropped on different threads (the count is
// atomic); a single handle object is not for concurrent use.
template <class T>
class ValHandle {
public:
    ValHandle() = default;

    // Takes ownership; a null pointer gives an empty handle.
    explicit ValHandle(T* object) : object_(object) {}

    // Shares first, then refuses a rooted source; the half-built handle releases what it took.
    ValHandle(const ValHandle& src) : object_(src.object_) {
        if (src.rooted_) {
            throw ApplicationException("ValHandle<T> constructor: src is rooted!");
        }
    }

    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    ValHandle(const ValHandle<U>& u) : object_(u.object_) {
        if (u.rooted_) {
            throw ApplicationException("ValHandle<T> constructor: u is rooted!");
        }
    }

    virtual ~ValHandle() = default;

    // Unroots this handle first, whether or not the source can be shared.
    ValHandle& operator=(const ValHandle& src) {
        rooted_ = false;
        if (src.rooted_) {
            throw ApplicationException("ValHandle<T>::operator= : src is rooted!");
        }
        object_ = src.object_;
        return *this;
    }

    bool isNull() const { return !object_; }
    bool isNotNull() const { return static_cast<bool>(object_); }

    const T* operator->() const { return &checked("ValHandle<T> operator-> : is null!"); }
    const T& operator*() const { return checked("ValHandle<T> operator* : is null!"); }

    // Non-constant access first makes the object this handle's own.
    T* operator->() {
        checked("ValHandle<T> operator-> : is null!");
        makeUnique();
        return object_.get();
    }
    T& operator*() {
        checked("ValHandle<T> operator* : is null!");
        makeUnique();
        return *object_;
    }

    void makeUnique() {
        if (!object_) {
            throw NullPointerException("ValHandle<T>::makeUnique : is null!");
        }
        if (object_.use_count() == 1) {
            return;
        }
        if (rooted_) {
            throw ApplicationException("ValHandle<T>::makeUnique : is rooted!");
        }
        object_.reset(ValHandleCopier<T>::copy(*object_));
    }

    void root() {
        if (rooted_) {
            throw ApplicationException("ValHandle<T>::root : is rooted!");
        }
        makeUnique();
        rooted_ = true;
    }

    void unroot() {
        if (!rooted_) {
            throw ApplicationException("ValHandle<T>::unroot : is not rooted!");
        }
        rooted_ = false;
    }

private:
    template <class U>
    friend class ValHandle;

    const T& checked(const char* nullText) const {
        if (!object_) {
            throw NullPointerException(nullText);
        }
        return *object_;
    }

    std::shared_ptr<T> object_;
    bool rooted_ = false;
};

// Free null tests; they read the handle in place, so they work on rooted handles too.
template <class T>
bool isNull(const ValHandle<T>& handle) {
    return handle.isNull();
}

template <class T>
bool isNotNull(const ValHandle<T>& handle) {
    return handle.isNotNull();
}

}  // namespace zanthmerlow::base
