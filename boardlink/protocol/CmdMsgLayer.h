#pragma once

namespace zanthmerlow::tolven {

// The implementation side of the command/message interfaces.
class CmdMsgLayer {
public:
    virtual ~CmdMsgLayer() = default;
};

class AsyncCmdMsgLayer : public CmdMsgLayer {};

}  // namespace zanthmerlow::tolven
