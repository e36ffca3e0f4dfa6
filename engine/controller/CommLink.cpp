#include "tarvex/controller/CommLink.h"

const std::string FCommFactory::CATEGORY = "Comm";

FCommCompanion::~FCommCompanion() = default;

FCommSender::~FCommSender() = default;

FCommFactory::FCommFactory(const std::string& name) : SRegistryEntry(name, CATEGORY, true) {}

FCommFactory::~FCommFactory() = default;

std::unique_ptr<FCommSender> FCommFactory::MakeSender(const std::string& name)
{
    try
    {
        const auto* factory =
            dynamic_cast<const FCommFactory*>(&SRegistry::Instance().GetEntry(name, CATEGORY));
        if (!factory)
            return nullptr;
        return std::unique_ptr<FCommSender>(factory->CreateSender());
    }
    catch (const SRegistryException&)
    {
        return nullptr;
    }
}
