#include "midi/AlsaDefaultDevice.h"

#include <alsa/asoundlib.h>

#include <cstring>

namespace {

// ALSA's plugin for PulseAudio, which PipeWire's PulseAudio service answers too.
constexpr const char* kSoundServerPlugin = "pulse";
// Where a PCM's definition names the PCM it plays into: the converters', and the playback half
// of one that splits playback from capture.
constexpr const char* kPlaysInto[] = {"slave.pcm", "playback.pcm"};
// Longer than any real chain of plugins; a definition that leads back to itself ends here.
constexpr int kMostHops = 8;

bool LeadsToSoundServer(snd_config_t* config, snd_config_t* pcm, int hops);

bool NamedLeadsToSoundServer(snd_config_t* config, const char* name, int hops)
{
    snd_config_t* pcm = nullptr;
    if (snd_config_search_definition(config, "pcm", name, &pcm) < 0) {
        return false;
    }
    const bool leads = LeadsToSoundServer(config, pcm, hops);
    snd_config_delete(pcm);
    return leads;
}

bool LeadsToSoundServer(snd_config_t* config, snd_config_t* pcm, int hops)
{
    snd_config_t* node = nullptr;
    const char* type = nullptr;
    if (snd_config_search(pcm, "type", &node) < 0 || snd_config_get_string(node, &type) < 0) {
        return false;
    }
    if (std::strcmp(type, kSoundServerPlugin) == 0) {
        return true;
    }
    if (hops == 0) {
        return false;
    }
    for (const char* key : kPlaysInto) {
        if (snd_config_search(pcm, key, &node) < 0) {
            continue;
        }
        const char* name = nullptr;
        return snd_config_get_string(node, &name) == 0 ? NamedLeadsToSoundServer(config, name, hops - 1)
                                                       : LeadsToSoundServer(config, node, hops - 1);
    }
    return false;
}

}  // namespace

bool DefaultPcmIsSoundServer(snd_config_t* config) { return NamedLeadsToSoundServer(config, "default", kMostHops); }

bool AlsaDefaultIsSoundServer()
{
    snd_config_t* config = nullptr;
    if (snd_config_update_ref(&config) < 0) {
        return false;
    }
    const bool leads = DefaultPcmIsSoundServer(config);
    snd_config_unref(config);
    return leads;
}
