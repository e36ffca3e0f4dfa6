#pragma once

class FFile;

// The base of a controller plug-in's own configuration. The engine never
// holds or calls one; a plug-in that keeps settings of its own derives from
// it and loads and saves them through a settings file it chooses.
class FCfgController
{
public:
    FCfgController() = default;
    virtual ~FCfgController();

    virtual void Read(FFile& file) = 0;
    virtual void Write(FFile& file) const = 0;
};
