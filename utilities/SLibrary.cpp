#include "tarvex/utilities/SLibrary.h"

#include "tarvex/utilities/SPath.h"

#include <dlfcn.h>

void* SLibrary::Load(const std::string& path, std::string& error)
{
    error.clear();
    void* handle = dlopen(SPath::ToNative(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        // The reason is kept per thread, so no other load can overwrite it.
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "the library could not be loaded";
    }
    return handle;
}
