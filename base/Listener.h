#pragma once

namespace zanthmerlow::base {

// Receives values of type T (a handle, passed by value) from an Observable.
template <class T>
class Listener {
public:
    virtual ~Listener() = default;
    virtual void updated(T value) = 0;
};

}  // namespace zanthmerlow::base
