#pragma once
// A bounded cursor over stitch words. Every routine that looks ahead ("the word after a
// command") reads through it, so none reads past the word count. Each routine states its rule
// for commands in a policy (StitchRunPolicy below, or one of its own):
//
//   struct Policy {
//       static constexpr WordRole AtTop(int code); // a command met between runs
//       static constexpr WordRole InRun(int code); // a command met inside a jump run
//   };
//
// ReadRun needs only InRun; AtTop is the routine's own rule for its main loop.

#include "model/stitch/StitchWord.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

enum class WordRole : std::uint8_t {
    Skip, // a word of its own, passed over
    OpenRun, // between runs: the next word is its move word and a jump run begins
    Jump, // inside a run: the next word is a move word added to the run
    Stop, // inside a run: the run ends before this command
    End, // between runs: the end of the data
};

enum class RunEnd : std::uint8_t {
    Stitch, // a plain word closed the run; its move is part of the run
    Stop, // the cursor rests on a command whose role is Stop
    Exhausted, // the words ran out
};

// The blocks as validation, flattening and drawing read them: between runs a colour change or a
// jump opens a run and the end word ends the data; inside a run a jump adds its move and a
// colour change or the end stops it. Other commands are passed over.
struct StitchRunPolicy {
    static constexpr WordRole AtTop(int code)
    {
        if (code == STITCH_CMD_COLOR || IsJumpCode(code))
            return WordRole::OpenRun;
        return code == STITCH_CMD_END ? WordRole::End : WordRole::Skip;
    }
    static constexpr WordRole InRun(int code)
    {
        if (IsJumpCode(code))
            return WordRole::Jump;
        return code == STITCH_CMD_COLOR || code == STITCH_CMD_END ? WordRole::Stop : WordRole::Skip;
    }
};

struct tagWordRun {
    std::int64_t dx = 0; // total move of the run, the closing stitch included
    std::int64_t dy = 0;
    WORD firstMove = 0; // the move word of the command that opened the run
    int moves = 0; // move words taken: the opening one and one per Jump; 0 when none was left
    RunEnd end = RunEnd::Exhausted;
};

class CWordCursor {
public:
    explicit CWordCursor(std::span<const WORD> words, std::size_t position = 0)
        : m_words(words)
        , m_pos(position < words.size() ? position : words.size())
    {
    }

    bool AtEnd() const { return m_pos >= m_words.size(); }
    std::size_t Position() const { return m_pos; }
    std::size_t Size() const { return m_words.size(); }
    std::span<const WORD> Rest() const { return m_words.subspan(m_pos); }

    // Only when !AtEnd().
    WORD Peek() const { return m_words[m_pos]; }
    WORD Take() { return m_words[m_pos++]; }
    // At most the words that remain.
    void Skip(std::size_t count) { m_pos += std::min(count, m_words.size() - m_pos); }

    // Reads a jump run; the cursor stands on the move word after the command that opened it.
    template <class Policy>
    tagWordRun ReadRun()
    {
        tagWordRun run;
        if (AtEnd())
            return run;
        run.firstMove = Take();
        run.moves = 1;
        Add(run, run.firstMove);
        while (!AtEnd()) {
            const WORD word = Peek();
            if (!IsCommand(word)) {
                ++m_pos;
                Add(run, word);
                run.end = RunEnd::Stitch;
                return run;
            }
            switch (Policy::InRun(CommandCode(word))) {
            case WordRole::Stop:
                run.end = RunEnd::Stop;
                return run;
            case WordRole::Jump:
                ++m_pos;
                if (AtEnd())
                    return run;
                Add(run, Take());
                ++run.moves;
                break;
            default:
                ++m_pos;
                break;
            }
        }
        return run;
    }

private:
    static void Add(tagWordRun& run, WORD move)
    {
        run.dx += MoveX(move);
        run.dy += MoveY(move);
    }

    std::span<const WORD> m_words;
    std::size_t m_pos;
};
