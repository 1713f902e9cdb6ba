#pragma once

#include "base/Observable.h"
#include "base/ValHandle.h"
#include "boardlink/commands/Cmd.h"
#include "boardlink/protocol/CmdMsgInterface.h"
#include "boardlink/protocol/TolvenMsgListener.h"

namespace zanthmerlow::tolven {

// The command/message interface of the board's own protocol: writes commands, hands decoded
// messages to its TolvenMsgListeners.
class TolvenAsyncCmdMsgInterface : public AsyncCmdMsgInterface,
                                   public base::Observable<TolvenMsgListener> {
public:
    // Writes the command's packet; a closed port throws PortNotOpenException.
    virtual void writeCmd(base::ValHandle<Cmd> cmd) = 0;
};

}  // namespace zanthmerlow::tolven
