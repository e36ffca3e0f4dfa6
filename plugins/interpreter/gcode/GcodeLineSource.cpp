/*
 * Anchors the line source's virtual destructor and tests lines against the program's length limit.
 */
#include "GcodeLineSource.h"

#include "tarvex/program/ProgramFile.h"

FGcodeLineSource::~FGcodeLineSource() = default;

bool FGcodeLineSource::IsTooLong(const std::string& text)
{
    return text.size() > FProgramFile::LINE_LENGTH_MAX;
}
