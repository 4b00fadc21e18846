#pragma once
// The program's own port on the ALSA sequencer: a client named Tovarin with one output port,
// named so too, that others subscribe to (aconnect, a patchbay, a synthesiser); every message
// goes to the subscribers at once. The sequencer numbers its clients, not their names: another
// program's client of the same name (a second Tovarin) is told apart by its address, which the
// port says.
#include <iosfwd>
#include <memory>

#include "midi/OwnMidiPort.h"
#include "midi/SequencerClient.h"

// Null, said in one line, where the client is null (why tells) or makes no port.
std::unique_ptr<OwnMidiPort> OpenAlsaSequencerPort(std::unique_ptr<SequencerClient> client, const std::string& why,
                                                   std::ostream& said);
