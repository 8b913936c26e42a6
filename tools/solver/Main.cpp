// vastrel-solve: proves the levels of a catalogue winnable, or plays a line of rotations on one.
//
//   vastrel-solve CATALOGUE
//       One line per level "01" to "10", tab-separated: id, winnable / not-winnable / missing, the
//       fewest rotations of a win, the best final score, a winning line (L clockwise, R
//       counter-clockwise), the name. Exit code 0 only when all ten are winnable.
//   vastrel-solve --play CATALOGUE ID LINE
//       The board after the level has settled and after each rotation has settled.
//   vastrel-solve --par CATALOGUE OUTPUT
//       Writes the par file the game reads (each level's fewest turns of a win) when all ten levels
//       are winnable; otherwise says which are not, writes nothing and exits with 1. The build
//       makes the shipped par file so, from the shipped catalogue.
#include "game/LevelLoader.h"
#include "game/LevelSolver.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{

const char* StatusText(Game::LevelReport::Status status)
{
    switch (status)
    {
    case Game::LevelReport::Status::Winnable:
        return "winnable";
    case Game::LevelReport::Status::NotWinnable:
        return "not-winnable";
    default:
        return "missing";
    }
}

int Usage()
{
    std::cerr << "usage: vastrel-solve CATALOGUE\n"
                 "       vastrel-solve --play CATALOGUE ID LINE\n"
                 "       vastrel-solve --par CATALOGUE OUTPUT\n";
    return 2;
}

int WritePar(const char* catalogue, const char* output)
{
    Game::LevelSolver solver(catalogue);
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!-- Written by the build with vastrel-solve from the level catalogue: each level's fewest\n"
            "     turns of a win. -->\n"
            "<Par>\n";
    bool allWinnable = true;
    for (int index = 0; index < Game::LevelLoader::LevelCount; ++index)
    {
        const Game::LevelReport report = solver.Solve(Game::LevelLoader::Identifier(index));
        if (report.status != Game::LevelReport::Status::Winnable)
        {
            std::cerr << catalogue << ": level " << report.identifier << " is " << StatusText(report.status)
                      << "; no par file is written\n";
            allWinnable = false;
            continue;
        }
        text << "    <Level id=\"" << report.identifier << "\" turns=\"" << report.fewestRotations
             << "\"/>\n";
    }
    if (!allWinnable)
        return 1;
    text << "</Par>\n";
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file << text.str();
    file.close();
    if (!file)
    {
        std::cerr << "Cannot write " << output << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--play") == 0)
    {
        if (argc < 4 || argc > 5)
            return Usage();
        Game::LevelSolver solver(argv[2]);
        return solver.Play(argv[3], argc == 5 ? argv[4] : "", std::cout, std::cerr) ? 0 : 1;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--par") == 0)
        return argc == 4 ? WritePar(argv[2], argv[3]) : Usage();
    if (argc != 2)
        return Usage();

    Game::LevelSolver solver(argv[1]);
    bool allWinnable = true;
    for (int index = 0; index < Game::LevelLoader::LevelCount; ++index)
    {
        const Game::LevelReport report = solver.Solve(Game::LevelLoader::Identifier(index));
        const bool winnable = report.status == Game::LevelReport::Status::Winnable;
        allWinnable = allWinnable && winnable;
        std::cout << report.identifier << '\t' << StatusText(report.status) << '\t'
                  << (winnable ? std::to_string(report.fewestRotations) : "-") << '\t'
                  << (report.finished ? std::to_string(report.bestScore) : "-") << '\t' << report.line << '\t'
                  << report.name << '\n';
        if (report.status != Game::LevelReport::Status::Missing && !report.exhausted)
            std::cerr << report.identifier << ": the search reached its bound after " << report.positions
                      << " positions; the best score is the best found within it\n";
    }
    return allWinnable ? 0 : 1;
}
