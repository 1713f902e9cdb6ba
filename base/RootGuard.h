#pragma once

namespace zanthmerlow::base {

// Roots a value handle for the guard's lifetime, so that iterators into its object stay valid
// while it is edited, and unroots it however the scope is left: a handle left rooted by an
// exception would refuse every later copy.
template <class Handle>
class RootGuard {
public:
    explicit RootGuard(Handle& handle) : handle_(handle) { handle_.root(); }
    ~RootGuard() { handle_.unroot(); }
    RootGuard(const RootGuard&) = delete;
    RootGuard& operator=(const RootGuard&) = delete;

private:
    Handle& handle_;
};

}  // namespace zanthmerlow::base
