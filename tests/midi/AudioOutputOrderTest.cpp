/*
 * Checks how StartFirstAudioOutput goes through a list of outputs and what it says when none
 * starts, and which outputs AudioOutputsFor lists for a driver name or a file. The first test
 * builds its lists from doubles that note each request in the fixture's tried list, so both the
 * order and the place where the search stops can be compared. The second test reads only the names
 * in the real lists and starts nothing.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "midi/AudioOutputOrder.h"
#include "tests/midi/OfflineSynth.h"

namespace {

// Carries its name so that the test can tell which choice was used.
struct StartedOutput : AudioOutput {
    explicit StartedOutput(std::string name) : name(std::move(name)) {}
    std::string Stop() override { return {}; }
    std::string name;
};

// Fails and NotTried both return no output, but only Fails fills in a reason. The expected line
// depends on how many reasons there are.
enum Outcome { Starts, Fails, NotTried };

// Outputs that start, fail or give up untried as told, and note the order in which they are asked.
struct OutputDoubles : OfflineSynth {
    // The start function captures the fixture, so a choice must not be used after it. With
    // soundCard false the expected line comes without the hint.
    AudioOutputChoice Choice(const std::string& name, Outcome outcome, bool soundCard = true)
    {
        return {name,
                [this, name, outcome](Synthesiser&, std::string& why) -> std::unique_ptr<AudioOutput> {
                    // Noted before the outcome is looked at, so a NotTried output is listed as
                    // asked too.
                    tried.push_back(name);
                    if (outcome == Fails) {
                        why = name + " is not there";
                    }
                    if (outcome != Starts) {
                        return nullptr;
                    }
                    return std::make_unique<StartedOutput>(name);
                },
                soundCard};
    }
    std::vector<std::string> tried;
};

TEST_F(OutputDoubles, TheFirstThatStartsIsUsedAndOneLineSaysWhyWhenNoneDoes)
{
    // Ends the line itself; the file's case, which has no hint, brings its own newline.
    const std::string hint =
        "; play into a file with --audio-file FILE.wav, or choose a MIDI device with --midi-device\n";
    struct Case {
        const char* what;
        AudioOutputOrder order;
        std::vector<std::string> tried;
        const char* used;  // null: none
        std::string said;
    };
    // One reason is quoted as it is, two give the general line. Fails with NotTried leaves a
    // single reason, so it reads as if a were alone.
    const Case cases[] = {
        {"the first starts", {Choice("a", Starts), Choice("b", Starts)}, {"a"}, "a", ""},
        {"a later one stands in quietly",
         {Choice("a", Fails), Choice("b", Fails), Choice("c", Starts)},
         {"a", "b", "c"},
         "c",
         ""},
        {"the only one fails", {Choice("a", Fails)}, {"a"}, nullptr, "tovarin: a is not there" + hint},
        {"every one fails",
         {Choice("a", Fails), Choice("b", Fails)},
         {"a", "b"},
         nullptr,
         "tovarin: no sound output opens" + hint},
        {"the others not tried after the one that fails",
         {Choice("a", Fails), Choice("b", NotTried)},
         {"a", "b"},
         nullptr,
         "tovarin: a is not there" + hint},
        {"the file fails", {Choice("file", Fails, false)}, {"file"}, nullptr, "tovarin: file is not there\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list belongs to the fixture and would otherwise still hold the names of the case
        // before.
        tried.clear();
        std::ostringstream said;
        const std::unique_ptr<AudioOutput> output = StartFirstAudioOutput(c.order, *synth, said);
        EXPECT_EQ(tried, c.tried);
        if (c.used == nullptr) {
            EXPECT_EQ(output, nullptr);
        } else {
            ASSERT_NE(output, nullptr);
            // The unchecked cast holds because each choice in the table makes a StartedOutput.
            EXPECT_EQ(static_cast<StartedOutput&>(*output).name, c.used);
        }
        EXPECT_EQ(said.str(), c.said);
    }
}

TEST(AudioOutputOrder, EachDriverNameTriesItsOutputsAndAnAudioFileAloneReplacesThem)
{
    const auto names = [](const AudioOutputOrder& order) {
        std::vector<std::string> list;
        for (const AudioOutputChoice& choice : order) {
            list.push_back(choice.name);
        }
        return list;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(AudioDriverNames(), (Names{"pulseaudio", "jack", "alsa", "auto"}));
    // Jack is left out of auto and is used only when named.
    EXPECT_EQ(names(AudioOutputsFor("auto", "")), (Names{"pulseaudio", "alsa"}));
    for (const std::string driver : {"pulseaudio", "jack", "alsa"}) {
        EXPECT_EQ(names(AudioOutputsFor(driver, "")), Names{driver});
        EXPECT_EQ(names(AudioOutputsFor(driver, "take.wav")), Names{"file"});
    }
    // Ties the default to the last name in the list, auto, so a name added at the end breaks this
    // check.
    EXPECT_EQ(kDefaultAudioDriver, AudioDriverNames().back());
}

}  // namespace
