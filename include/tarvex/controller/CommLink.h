#pragma once

#include "tarvex/utilities/SRegistry.h"

#include <memory>
#include <string>

class SCommData;
class SCommStatus;

// The receiving end of a comm link: what the hardware sends comes here. A
// controller plug-in implements it; the controller owns it together with the
// sender and hands it to the sender once the connection is being initialised.
//
// Threads: `Received` runs on whichever thread the comm module delivers on
// (its own reader thread, or the sending thread for a link that answers at
// once); an implementation guards what it shares with the controller.
class FCommCompanion
{
public:
    FCommCompanion() = default;
    FCommCompanion(const FCommCompanion&) = delete;
    FCommCompanion& operator=(const FCommCompanion&) = delete;
    virtual ~FCommCompanion();

    // One block as it arrived, in order of arrival.
    virtual void Received(const SCommData& block) = 0;
};

// The sending end of a comm link, made by a comm module's factory. Every value
// sent and received is recorded by the module with FSys::Track on channel 8
// (sent) and 9 (received).
//
// Threads: `Send` and `GetStatus` may be called from any thread, one call at a
// time per link; `SetCompanion` before the first `Send`.
class FCommSender
{
public:
    FCommSender() = default;
    FCommSender(const FCommSender&) = delete;
    FCommSender& operator=(const FCommSender&) = delete;
    virtual ~FCommSender();

    // Where received blocks go from now on; the companion must outlive the
    // sender or be replaced first.
    virtual void SetCompanion(FCommCompanion& companion) = 0;
    // Sends the block whole or throws SCommMessage (the module's identifiers)
    // when the link cannot carry it.
    virtual void Send(const SCommData& block) = 0;
    // The link's current state, owned by the caller; a serial link answers an
    // SRS232Status.
    virtual std::unique_ptr<SCommStatus> GetStatus() const = 0;
};

// Makes the senders of one comm module, registered under (name, "Comm") by a
// static object of the module, so loading the module's library registers it.
class FCommFactory : public SRegistryEntry
{
public:
    static const std::string CATEGORY;

    ~FCommFactory() override;

    // A new sender of the named module, or null when no comm module of that
    // name is loaded.
    static std::unique_ptr<FCommSender> MakeSender(const std::string& name);

protected:
    explicit FCommFactory(const std::string& name);
    FCommFactory(const FCommFactory&) = default;
    FCommFactory& operator=(const FCommFactory&) = default;

    // A new sender, owned by the caller.
    virtual FCommSender* CreateSender() const = 0;
};
