#pragma once

#include <string>

#include "base/ApplicationException.h"
#include "base/Note.h"

namespace zanthmerlow::tolven {

// Failure of the serial link. Besides the message it carries a note (code and text) that
// reaches the layers above when the link closes; built from a plain message the note has code
// -1 and the message as its text.
class ConnectionException : public base::IoException {
public:
    explicit ConnectionException(const std::string& message);
    explicit ConnectionException(const base::Note& note);

    const base::Note& getNote() const { return note_; }

private:
    base::Note note_;
};

class OpeningPortFailedException : public ConnectionException {
public:
    explicit OpeningPortFailedException(const std::string& message)
        : ConnectionException(message) {}
    explicit OpeningPortFailedException(const base::Note& note) : ConnectionException(note) {}
};

class PortNotOpenException : public ConnectionException {
public:
    explicit PortNotOpenException(const std::string& message) : ConnectionException(message) {}
};

// Bytes from the board that do not form a valid packet or message.
class InvalidMessageException : public ConnectionException {
public:
    explicit InvalidMessageException(const std::string& message) : ConnectionException(message) {}
};

class InvalidHeaderException : public InvalidMessageException {
public:
    explicit InvalidHeaderException(const std::string& message)
        : InvalidMessageException(message) {}
};

class InvalidBodyException : public InvalidMessageException {
public:
    explicit InvalidBodyException(const std::string& message) : InvalidMessageException(message) {}
};

}  // namespace zanthmerlow::tolven
