/*
 * Builds a shell command line from an argument list, runs it with both output streams sent to
 * files in the fixture's folder, and reads those files back with the exit code into one result.
 * Check first saves the program text as part.ngc and then goes through Run, so a later call in the
 * same test overwrites the earlier files.
 */
#pragma once

// Runs the built tarvex program as a user would, in a folder of its own.
#include "tarvex_test/TempFolder.h"
#include "tarvex_test/TestFile.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

struct FCheckResult
{
    int m_iExit = -1;
    std::string m_strOut;
    std::string m_strErr;

    // The motion lines of the dump ("N..."), in order.
    std::vector<std::string> Motions() const
    {
        std::vector<std::string> motions;
        std::istringstream out(m_strOut);
        // Keeps "N3 rapid ..." and drops summary lines such as "lines: 4".
        for (std::string line; std::getline(out, line);)
            if (line.rfind("N", 0) == 0)
                motions.push_back(line);
        return motions;
    }
};

class CheckCommand : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const std::string& text) { return m_folder.Write(name, text); }

    FCheckResult Run(const std::vector<std::string>& arguments, const std::string& program = TARVEX_PROGRAM)
    {
        std::string command = "TARVEX_DATA_DIR=" + Quoted((m_folder.Path() / "data").string()) +
                              " LD_LIBRARY_PATH=" + Quoted(TARVEX_LIBRARY_DIR) + " " + Quoted(program);
        for (const std::string& argument : arguments)
            command += " " + Quoted(argument);
        command += " >" + Quoted((m_folder.Path() / "out").string()) + " 2>" +
                   Quoted((m_folder.Path() / "err").string());
        FCheckResult result;
        int status = std::system(command.c_str());
        // A shell that did not exit normally gives -1, which no real exit code (0 to 255) can
        // equal.
        result.m_iExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.m_strOut = TestFile::Read(m_folder.PathOf("out"));
        result.m_strErr = TestFile::Read(m_folder.PathOf("err"));
        return result;
    }

    FCheckResult Check(const std::string& program, std::vector<std::string> options = {})
    {
        // {"--dump"} becomes check, the path, --dump.
        options.insert(options.begin(), {"check", Write("part.ngc", program)});
        return Run(options);
    }

    std::string Part() const { return (m_folder.Path() / "part.ngc").string(); }

    FTempFolder m_folder;

private:
    // Closes the quotes around each apostrophe, so it's becomes 'it'\''s' and the shell expands
    // nothing.
    static std::string Quoted(const std::string& text)
    {
        std::string quoted = "'";
        for (char c : text)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }
};
