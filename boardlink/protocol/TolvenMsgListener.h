#pragma once

#include "base/Note.h"
#include "boardlink/messages/Msg.h"

namespace zanthmerlow::tolven {

// Receives the messages that the command/message layer decodes, and the closing of the port.
// Both calls come on the byte layer's I/O thread; an exception thrown from them ends that thread
// and closes the port.
class TolvenMsgListener {
public:
    virtual ~TolvenMsgListener() = default;

    virtual void msgReceived(MsgValHandle msg) = 0;
    virtual void portClosed(base::Note note) = 0;
};

}  // namespace zanthmerlow::tolven
