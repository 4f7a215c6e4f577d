#pragma once
// The stitch word: a signed x and y move of 0.1 mm (x in the low byte, y up in the high byte),
// or a command when the low byte is STITCH_CMD_MARK (the high byte is then its code).

#include "system/types.h"

#include <cstdint>

using tagStatchData = WORD;

constexpr BYTE STITCH_CMD_MARK = 0x80;

constexpr int STITCH_CMD_COLOR = 1; // colour change, then one move word
constexpr int STITCH_CMD_JUMP = 2; // jump, then one move word
constexpr int STITCH_CMD_SEPARATOR = 3; // lettering engine output only; a word of its own
constexpr int STITCH_CMD_JUMP2 = 4; // a second jump kind, treated exactly like STITCH_CMD_JUMP
constexpr int STITCH_CMD_END = 0x10; // must be the last word

// The largest move a plain word carries on either axis.
constexpr int STITCH_MAX_MOVE = 127;
// A jump run whose first move has this magnitude on an axis is a split long stitch.
constexpr int STITCH_LONG_MARK = 119;

constexpr bool IsCommand(WORD word) { return (word & 0xFF) == STITCH_CMD_MARK; }
constexpr int CommandCode(WORD word) { return word >> 8; }
constexpr bool IsJumpCode(int code) { return code == STITCH_CMD_JUMP || code == STITCH_CMD_JUMP2; }
constexpr bool IsJump(WORD word) { return IsCommand(word) && IsJumpCode(CommandCode(word)); }

// The move of a word. A command word taken as a move word reads as its two signed bytes.
constexpr int MoveX(WORD word) { return std::int8_t(word & 0xFF); }
constexpr int MoveY(WORD word) { return std::int8_t(word >> 8); }

constexpr WORD MakeCommand(int code) { return WORD((code & 0xFF) << 8 | STITCH_CMD_MARK); }
// dx and dy in -127..127.
constexpr WORD MakeMove(int dx, int dy) { return WORD((dy & 0xFF) << 8 | (dx & 0xFF)); }

constexpr WORD STITCH_WORD_END = MakeCommand(STITCH_CMD_END);

// Whether the first move word of a jump run marks it as a split long stitch.
constexpr bool IsLongStitchMark(WORD move)
{
    return MoveX(move) == STITCH_LONG_MARK || MoveX(move) == -STITCH_LONG_MARK
        || MoveY(move) == STITCH_LONG_MARK || MoveY(move) == -STITCH_LONG_MARK;
}
