#pragma once

// The version of the engine library the host is running with, "major.minor.patch".
const char* GetEngineVersionText();
