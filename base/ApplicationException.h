#pragma once

#include <exception>
#include <string>

namespace zanthmerlow::base {

// Base of every error raised inside the system. Building one writes its message to the log at
// level 1 or above, so every error leaves a trace even when a caller swallows it; copies (as made
// by throw) do not log again. Built and thrown on any thread.
class ApplicationException : public std::exception {
public:
    explicit ApplicationException(std::string message);
    ApplicationException(const ApplicationException& other) = default;
    ~ApplicationException() override = default;

    const char* what() const noexcept override;
    std::string getMessage() const;

private:
    std::string message_;
};

// The subclasses only classify the error; each logs like its base.
class NullPointerException : public ApplicationException {
public:
    using ApplicationException::ApplicationException;
};

class ArgumentException : public ApplicationException {
public:
    using ApplicationException::ApplicationException;
};

class NotSupportedException : public ApplicationException {
public:
    using ApplicationException::ApplicationException;
};

class NotImplementedException : public ApplicationException {
public:
    using ApplicationException::ApplicationException;
};

class NotAllowedException : public ApplicationException {
public:
    using ApplicationException::ApplicationException;
};

class InvalidMoveException : public ApplicationException {
public:
    using ApplicationException::ApplicationException;
};

class IoException : public ApplicationException {
public:
    using ApplicationException::ApplicationException;
};

class ClassCastException : public ApplicationException {
public:
    using ApplicationException::ApplicationException;
};

class ArrayIndexOutOfBoundsException : public ApplicationException {
public:
    using ApplicationException::ApplicationException;
};

}  // namespace zanthmerlow::base
