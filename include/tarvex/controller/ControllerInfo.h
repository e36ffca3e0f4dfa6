#pragma once

// What a controller tells the host about itself. The engine passes it through
// unchanged; a plug-in derives its own record with whatever it wants to say.
class FControllerInfo
{
public:
    FControllerInfo() = default;
    FControllerInfo(const FControllerInfo&) = default;
    FControllerInfo& operator=(const FControllerInfo&) = default;
    virtual ~FControllerInfo();
};
