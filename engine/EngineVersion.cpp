#include "EngineVersion.h"

#include "TarvexVersion.h"

const char* GetEngineVersionText()
{
    return TARVEX_VERSION_TEXT;
}
