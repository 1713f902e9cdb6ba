#pragma once

namespace zanthmerlow::wxtools {

// The window id each poster stamps on the events it sends to the hub; the hub's event table
// routes on event type and this id together.
enum SourceId {
    ID_HEART = 901,
    ID_TOLVEN_CONNECTION = 902,
    ID_DLL_CONNECTION = 903,
    ID_RECONSTRUCTOR_CONNECTION = 904,
    ID_TASKBAR_ICON = 905,
    ID_GOAL_POSITION_MANAGER = 906,
    ID_LOW_GOAL = 907,
    ID_MOVE_FOR_DLL = 908,
    ID_ROTATION_MANAGER = 909,
    ID_SPECIAL_COMMAND_MANAGER = 910,
    ID_OUTPUT_SCAN_MANAGER = 911,
    ID_PROGRAM_MOVE_PARSER = 912,
    ID_SYNTHESIZER = 913,
    ID_PGN_WRITER = 914,
    ID_CONNECTION_PANEL = 10005,
    ID_USER_INTERFACE = 10011
};

}  // namespace zanthmerlow::wxtools
