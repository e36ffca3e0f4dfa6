#pragma once

#include <cstdio>
#include <string>
#include <unistd.h>

// The program shapes users run: CAM surfacing output of short three-axis
// feed moves, chains of half circles, and the same moves through a
// subroutine called in a loop. The benchmarks measure them; a test keeps
// their checked output from drifting. Header only, so the benchmarks need no
// test library.
namespace ProgramShapes
{
enum class Shape
{
    // "G1 X50.0001 Y0.0500 Z-1.0010": three axes, four decimals, about 30
    // bytes a line.
    FeedMoves,
    // Alternating G2 and G3 half circles given with I and J.
    HalfCircles,
    // A subroutine of a hundred feed moves called in a while loop.
    SubroutineLoop,
};

// Writes `lines` lines of the shape (and a first line of modes, and M30) to
// `file`.
inline void Write(Shape shape, long lines, std::FILE* file)
{
    std::fputs("G21 G17 G90 G94 F1000\n", file);
    switch (shape)
    {
    case Shape::FeedMoves:
        for (long i = 0; i < lines; ++i)
            std::fprintf(file, "G1 X%.4f Y%.4f Z%.4f\n", 50.0 + (i % 1000) * 0.0001, (i % 777) * 0.0001,
                         -1.0 - (i % 100) * 0.0001);
        break;
    case Shape::HalfCircles:
        for (long i = 0; i < lines; ++i)
            std::fputs(i % 2 ? "G3 X0 Y0 I-1 J0\n" : "G2 X2 Y0 I1 J0\n", file);
        break;
    case Shape::SubroutineLoop:
    {
        constexpr long SUB_LINES = 100;
        std::fputs("o100 sub\n", file);
        for (long i = 0; i < SUB_LINES; ++i)
            std::fprintf(file, "G1 X%.4f Y%.4f Z%.4f\n", 50.0 + i * 0.0001, i * 0.0001, -1.0 - i * 0.0001);
        std::fputs("o100 endsub\n", file);
        std::fprintf(file, "#1 = 0\no101 while [#1 LT %ld]\no100 call\n#1 = [#1 + 1]\no101 endwhile\n",
                     lines / SUB_LINES);
        break;
    }
    }
    std::fputs("M30\n", file);
}

// The same in a scratch file of its own; the caller removes it.
inline std::string Write(Shape shape, long lines)
{
    const std::string path = "/tmp/tarvex_shape_" + std::to_string(getpid()) + "_" +
                             std::to_string(static_cast<int>(shape)) + "_" + std::to_string(lines) + ".ngc";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Write(shape, lines, file);
    std::fclose(file);
    return path;
}
} // namespace ProgramShapes
