#pragma once

#include <string>

namespace zanthmerlow::tolven {

// A serial port seen as commands going out and messages coming in.
class CmdMsgInterface {
public:
    virtual bool isOpen() const = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual std::string getPortName() const = 0;
    virtual ~CmdMsgInterface() = default;
};

// A command/message interface that delivers messages on the I/O thread.
class AsyncCmdMsgInterface : public CmdMsgInterface {};

}  // namespace zanthmerlow::tolven
