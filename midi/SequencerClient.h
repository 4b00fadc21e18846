#pragma once
// What the program's own ALSA port needs of the sequencer: a client of its own, a port others
// subscribe to, who else is there, and a message sent to every subscriber at once.
#include <memory>
#include <string>
#include <vector>

#include "base/WinTypes.h"

struct SequencerClientInfo {
    int id;
    std::string name;
    int pid;  // of the process that has it; -1 for the kernel's own clients
};

class SequencerClient {
public:
    virtual ~SequencerClient() = default;
    virtual int Id() const = 0;
    virtual bool SetName(const std::string& name) = 0;
    // The new port's number, or -1.
    virtual int CreateOutputPort(const std::string& name) = 0;
    virtual std::vector<SequencerClientInfo> Clients() const = 0;
    // A channel message's bytes, to the port's subscribers; with none, the sequencer drops it.
    virtual void Output(int port, const BYTE* bytes, size_t length) = 0;
};

// A client of this machine's ALSA sequencer; null, with why, where there is none or it does not open.
std::unique_ptr<SequencerClient> OpenAlsaSequencerClient(std::string& why);
