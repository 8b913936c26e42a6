#pragma once

#include "BoardSnapshot.h"

#include <atomic>
#include <cstddef>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace Game
{

class Board;

// Asks the level solver for a winning line from a board as it stands, for the player's hint. The
// search runs on a thread of its own: a search from a crowded board can take longer than a frame.
// The browser build has no threads; there it runs at once, within the frame that asks. The game
// screen polls for the answer once per frame.
class HintSearch
{
public:
    enum class Answer
    {
        Clockwise,        // the first turn of a winning line: the left round arrow
        CounterClockwise, // the right round arrow
        NoWin,            // every line from here was searched: none wins
        Unknown,          // the search reached its bound without finding a win
    };

    // The search's bound: the settled positions it may visit.
    static constexpr std::size_t MaxPositions = 200000;

    HintSearch() = default;
    // Stops a search still running and waits for its thread.
    ~HintSearch();
    HintSearch(const HintSearch&) = delete;
    HintSearch& operator=(const HintSearch&) = delete;

    // Starts a search from the board (settled and idle), dropping any search before it.
    void Start(const Board& board);
    // Drops the running search, if any: its answer is never given.
    void Cancel();
    // Whether a search was started and its answer not yet taken.
    bool IsBusy() const { return Busy; }
    // The answer of the search started last, once it has finished: true once, with the answer.
    bool TakeAnswer(Answer& answer);

private:
    void Run();
    void Join();

    BoardSnapshot From;
    Answer Result = Answer::Unknown;
    bool Busy = false;
    std::atomic<bool> Stop{false};
    std::atomic<bool> Finished{false};
#ifndef __EMSCRIPTEN__
    std::thread Worker;
#endif
};

} // namespace Game
