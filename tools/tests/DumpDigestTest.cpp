// The checked output of the program shapes users run, and of the examples,
// kept as digests: work on speed must not change a single byte of what the
// check prints. A digest that changes on purpose is renewed by running the
// test with TARVEX_PRINT_DIGESTS=1 and copying the printed rows.
#include "CheckCommandFixture.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ProgramShapes.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// FNV-1a, 64 bits: stable across compilers and runs, unlike std::hash.
std::uint64_t Digest(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// The output with the program's path as "PROGRAM" (the summary and the
// message lines name it), so the digest does not depend on where the tree
// or the scratch folder is.
std::string WithoutPath(std::string out, const std::string& path)
{
    for (std::size_t at = out.find(path); at != std::string::npos; at = out.find(path, at))
        out.replace(at, path.size(), "PROGRAM");
    return out;
}
} // namespace

struct DigestCase
{
    const char* szName;
    // A shape of this many lines, or (lines 0) the example program szExample.
    ProgramShapes::Shape iShape;
    long iLines;
    const char* szExample;
    const char* szMachine;
    std::uint64_t uDigest;
};

class DumpDigest : public CheckCommand, public ::testing::WithParamInterface<DigestCase>
{
};

TEST_P(DumpDigest, IsUnchanged)
{
    const DigestCase& row = GetParam();
    std::string program = std::string(TARVEX_EXAMPLES) + "/programs/" + (row.szExample ? row.szExample : "");
    if (row.iLines > 0)
    {
        program = m_folder.PathOf("shape.ngc");
        std::FILE* file = std::fopen(program.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        ProgramShapes::Write(row.iShape, row.iLines, file);
        std::fclose(file);
    }
    FCheckResult result = Run({"check", program, "--dump", "--setup",
                               std::string(TARVEX_EXAMPLES) + "/machines/" + row.szMachine + ".setup"});
    ASSERT_EQ(0, result.m_iExit) << result.m_strErr;
    const std::uint64_t digest = Digest(WithoutPath(result.m_strOut, program));
    if (std::getenv("TARVEX_PRINT_DIGESTS"))
        std::printf("%s 0x%016" PRIx64 "\n", row.szName, digest);
    EXPECT_EQ(row.uDigest, digest) << std::hex << "0x" << digest << "\n" << result.m_strOut.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, DumpDigest,
    ::testing::Values(DigestCase{"FeedMoves", ProgramShapes::Shape::FeedMoves, 20000, nullptr,
                                 "mill-metric-rotary", 0x382756fb67f8366b},
                      DigestCase{"HalfCircles", ProgramShapes::Shape::HalfCircles, 20000, nullptr,
                                 "mill-metric-rotary", 0x6ff941c1deecd430},
                      DigestCase{"SubroutineLoop", ProgramShapes::Shape::SubroutineLoop, 20000, nullptr,
                                 "mill-metric-rotary", 0x4cdafe024b4f6f4f},
                      DigestCase{"Cycles", {}, 0, "cycles.ngc", "mill-inch", 0xa63c65c40292fc68},
                      DigestCase{
                          "CyclesLowStart", {}, 0, "cycles-low-start.ngc", "mill-inch", 0x126668429911d17a},
                      DigestCase{"Fixtures", {}, 0, "fixtures.ngc", "mill-inch", 0xce69a15e9a655dd5},
                      DigestCase{"BoltCircle", {}, 0, "bolt-circle.ngc", "mill-inch", 0xa79e01b26ef11835},
                      DigestCase{"ProbeGrid", {}, 0, "probe-grid.ngc", "mill-inch", 0x0ee62fc40c501ca5},
                      DigestCase{"Thread", {}, 0, "thread.ngc", "lathe-inch", 0xbdc58ec502ea2f16}),
    CaseName());
