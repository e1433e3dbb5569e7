#pragma once
#include <string>
#include <vector>

// One line of a runner script, checked and ready to play.
struct ScriptCommand {
    enum class Op {
        Wait,        // numbers: S
        Down,        // numbers: X Y
        Move,        // numbers: X Y
        Up,          // numbers: X Y
        Cancel,      // numbers: X Y
        Tap,         // numbers: X Y
        Hold,        // numbers: X Y S
        Drag,        // numbers: X1 Y1 X2 Y2 S
        TapNode,     // text: NAME, index: K
        HoldNode,    // text: NAME, numbers: S
        DragNode,    // text: NAME, numbers: X2 Y2 S
        KeyBack,
        HostReward,  // flag: DONE, index: COUNT
        HostBanner,
        Shot,        // text: FILE
        Dump,        // text: FILE
        Echo,        // text: TEXT
        Room,        // index: N (a houseType)
        Points,      // flag: design (true) or window (false)
        Background,
        Foreground,
        ContextLoss,  // flag: with the pause first (no "nosave")
    };

    Op op = Op::Wait;
    int line = 0;  // 1-based line in the script
    std::vector<float> numbers;
    std::string text;
    int index = 1;
    bool flag = false;
};
