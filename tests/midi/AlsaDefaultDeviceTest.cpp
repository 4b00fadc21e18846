/*
 * Checks whether ALSA's default PCM is found to lead to the sound server, from configuration texts
 * written here. Each text is loaded into a tree of its own, so the machine's configuration plays
 * no part.
 */
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <string>

#include "midi/AlsaDefaultDevice.h"

namespace {

// Debian's named PCM for the server, with the argument its definition takes.
const std::string kPulse =
    "pcm.pulse { @args [ DEVICE ] @args.DEVICE { type string default \"\" } type pulse device $DEVICE }\n";

bool DefaultIsSoundServer(const std::string& text)
{
    // The tree starts empty and holds only what the text defines; it has to outlive the question
    // and is freed after it.
    snd_config_t* config = nullptr;
    snd_input_t* input = nullptr;
    EXPECT_EQ(snd_config_top(&config), 0);
    EXPECT_EQ(snd_input_buffer_open(&input, text.data(), static_cast<ssize_t>(text.size())), 0);
    EXPECT_EQ(snd_config_load(config, input), 0) << text;
    snd_input_close(input);
    const bool leads = DefaultPcmIsSoundServer(config);
    snd_config_delete(config);
    return leads;
}

TEST(AlsaDefaultDevice, TheDefaultLeadsToTheSoundServerThroughItsPluginAloneOrBehindOthers)
{
    struct Case {
        const char* what;
        std::string config;
        bool leads;
    };
    // The exclamation mark replaces any earlier definition. Where playback and capture differ,
    // playback decides. A default that names itself has to end in false rather than be followed
    // for ever.
    const Case cases[] = {
        {"the plugin itself", "pcm.!default { type pulse }", true},
        {"the named PCM, by its name", kPulse + "pcm.!default \"pulse\"", true},
        {"behind a converter", kPulse + "pcm.!default { type plug slave.pcm \"pulse\" }", true},
        {"behind a converter, defined in place", "pcm.!default { type plug slave { pcm { type pulse } } }", true},
        {"the playback half", kPulse + "pcm.!default { type asym playback.pcm pulse capture.pcm \"hw:0\" }", true},
        {"a sound card", kPulse + "pcm.!default { type hw card 0 }", false},
        {"a converter to a card", "pcm.!default { type plug slave.pcm { type hw card 0 } }", false},
        {"another sound server's plugin", "pcm.!default { type jack }", false},
        {"leading back to itself", "pcm.!default { type plug slave.pcm \"default\" }", false},
        {"to a PCM not defined", "pcm.!default { type plug slave.pcm \"nowhere\" }", false},
        {"no default", kPulse, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DefaultIsSoundServer(c.config), c.leads);
    }
}

}  // namespace
