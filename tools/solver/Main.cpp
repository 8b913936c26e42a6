// vastrel-solve: proves the levels of a catalogue winnable, or plays a line of rotations on one.
//
//   vastrel-solve CATALOGUE
//       One line per level "01" to "10", tab-separated: id, winnable / not-winnable / missing, the
//       fewest rotations of a win, the best final score, a winning line (L clockwise, R
//       counter-clockwise), the name. Exit code 0 only when all ten are winnable.
//   vastrel-solve --play CATALOGUE ID LINE
//       The board after the level has settled and after each rotation has settled.
#include "LevelSolver.h"
#include "game/LevelLoader.h"

#include <cstring>
#include <iostream>

namespace
{

const char* StatusText(Tools::LevelReport::Status status)
{
    switch (status)
    {
    case Tools::LevelReport::Status::Winnable:
        return "winnable";
    case Tools::LevelReport::Status::NotWinnable:
        return "not-winnable";
    default:
        return "missing";
    }
}

int Usage()
{
    std::cerr << "usage: vastrel-solve CATALOGUE\n"
                 "       vastrel-solve --play CATALOGUE ID LINE\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--play") == 0)
    {
        if (argc < 4 || argc > 5)
            return Usage();
        Tools::LevelSolver solver(argv[2]);
        return solver.Play(argv[3], argc == 5 ? argv[4] : "", std::cout, std::cerr) ? 0 : 1;
    }
    if (argc != 2)
        return Usage();

    Tools::LevelSolver solver(argv[1]);
    bool allWinnable = true;
    for (int index = 0; index < Game::LevelLoader::LevelCount; ++index)
    {
        const Tools::LevelReport report = solver.Solve(Game::LevelLoader::Identifier(index));
        const bool winnable = report.status == Tools::LevelReport::Status::Winnable;
        allWinnable = allWinnable && winnable;
        std::cout << report.identifier << '\t' << StatusText(report.status) << '\t'
                  << (winnable ? std::to_string(report.fewestRotations) : "-") << '\t'
                  << (report.finished ? std::to_string(report.bestScore) : "-") << '\t' << report.line << '\t'
                  << report.name << '\n';
        if (report.status != Tools::LevelReport::Status::Missing && !report.exhausted)
            std::cerr << report.identifier << ": the search reached its bound after " << report.positions
                      << " positions; the best score is the best found within it\n";
    }
    return allWinnable ? 0 : 1;
}
