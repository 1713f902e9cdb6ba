/*
 * Defines the two constructors of ConnectionException. Each one passes a message text to
 * IoException, either the plain string or the note's toString, and keeps a note for getNote.
 */
#include "boardlink/values/BoardLinkExceptions.h"

namespace zanthmerlow::tolven {

ConnectionException::ConnectionException(const std::string& message)
    : base::IoException(message), note_(-1, message) {}

ConnectionException::ConnectionException(const base::Note& note)
    : base::IoException(note.toString()), note_(note) {}

}  // namespace zanthmerlow::tolven
