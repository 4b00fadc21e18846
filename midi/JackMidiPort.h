#pragma once
// The program's own port on a JACK server: a client named Tovarin with one MIDI output port
// "midi_out". It joins a running server and starts none. Each message is stamped with the
// server's frame time as it is sent and written in the next period at the same place within it,
// so the port carries it a period after the device got it, spaced as it was sent. With nobody
// connected nothing is queued. A server that goes away is said once, and the port comes back
// when a server answers again.
#include <iosfwd>
#include <memory>

#include "midi/OwnMidiPort.h"

extern const char* const kJackMidiPortName;

// Never null: where no server answers within five seconds (as long as the audio output waits for
// its server) it says so on said and keeps trying. It also says when the server gave the client
// another name than the program's (another Tovarin has it), and when the server goes and comes back.
std::unique_ptr<OwnMidiPort> OpenJackMidiPort(std::ostream& said);
