/*
 * Hands out the version text fixed when the engine is built.
 */
#include "tarvex/EngineVersion.h"

#include "tarvex/TarvexVersion.h"

const char* GetEngineVersionText()
{
    return TARVEX_VERSION_TEXT;
}
