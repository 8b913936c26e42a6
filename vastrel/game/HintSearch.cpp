/*
 * Runs the level solver on a snapshot of the board, on a worker thread where there is one, and
 * reduces the winning line to its first turn. Start launches a search and TakeAnswer, polled,
 * yields its result once.
 */
#include "HintSearch.h"

#include "Board.h"
#include "LevelSolver.h"

namespace Game
{

HintSearch::~HintSearch()
{
    Cancel();
}

void HintSearch::Join()
{
#ifndef __EMSCRIPTEN__
    if (Worker.joinable())
        Worker.join();
#endif
}

void HintSearch::Cancel()
{
    // Raised before the join, so that the wait need not last for the whole search.
    Stop = true;
    Join();
    Busy = false;
    Finished = false;
}

void HintSearch::Start(const Board& board)
{
    Cancel();
    From = board.TakeSnapshot();
    Stop = false;
    Busy = true;
#ifdef __EMSCRIPTEN__
    Run();
#else
    Worker = std::thread(&HintSearch::Run, this);
#endif
}

void HintSearch::Run()
{
    LevelSolver::Options options;
    options.maxPositions = MaxPositions;
    options.firstWinOnly = true;
    options.cancel = &Stop;
    LevelSolver solver(std::string(), options);
    const LevelReport report = solver.Solve(From);
    if (report.status == LevelReport::Status::Winnable && !report.line.empty())
        Result = report.line.front() == 'L' ? Answer::Clockwise : Answer::CounterClockwise;
    else
        Result = report.exhausted ? Answer::NoWin : Answer::Unknown;
    // Set last: once TakeAnswer reads true here, Result is already written.
    Finished = true;
}

bool HintSearch::TakeAnswer(Answer& answer)
{
    if (!Busy || !Finished)
        return false;
    Join();
    answer = Result;
    Busy = false;
    Finished = false;
    return true;
}

} // namespace Game
