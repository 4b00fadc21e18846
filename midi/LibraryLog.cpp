#include "midi/LibraryLog.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>
#include <glib.h>
#include <jack/jack.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

// FluidSynth logs from its audio thread too.
std::atomic<int> g_quietDepth{0};
thread_local int t_quietDepth = 0;

bool Quiet() { return g_quietDepth.load() != 0 || t_quietDepth != 0; }

// The first error FluidSynth gave while a capture exists; only one exists at a time.
std::mutex g_captureMutex;
std::string* g_firstError = nullptr;
GLogFunc g_glibHandlerBefore = nullptr;

void FluidError(int, const char* message, void*)
{
    {
        std::lock_guard<std::mutex> lock(g_captureMutex);
        if (g_firstError != nullptr) {
            if (g_firstError->empty()) {
                *g_firstError = message;
            }
            return;
        }
    }
    if (!Quiet()) {
        std::fprintf(stderr, "tovarin: FluidSynth: %s\n", message);
    }
}

// What GLib says for the loaders FluidSynth tries after its own (libinstpatch's assertions).
void GLibSilence(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void FluidChatter(int, const char*, void*) {}

// JACK's client library speaks for FluidSynth's JACK driver, also when no server runs.
void JackError(const char* message)
{
    if (!Quiet()) {
        std::fprintf(stderr, "tovarin: JACK: %s\n", message);
    }
}

void JackChatter(const char*) {}

// ALSA's complaints come with every failed open, also when another driver or port is tried
// next; the callers report what failed.
void AlsaSilence(const char*, int, const char*, int, const char*, ...) {}

struct FluidLevel {
    int level;
    fluid_log_function_t route;
};
constexpr FluidLevel kFluidLevels[] = {
    {FLUID_PANIC, FluidError},  {FLUID_ERR, FluidError},   {FLUID_WARN, FluidChatter},
    {FLUID_INFO, FluidChatter}, {FLUID_DBG, FluidChatter},
};

}  // namespace

void RouteLibraryLogs()
{
    for (const FluidLevel& level : kFluidLevels) {
        fluid_set_log_function(level.level, level.route, nullptr);
    }
    snd_lib_error_set_handler(AlsaSilence);
    jack_set_error_function(JackError);
    jack_set_info_function(JackChatter);
}

QuietLibraryLogs::QuietLibraryLogs() { ++g_quietDepth; }

QuietLibraryLogs::~QuietLibraryLogs() { --g_quietDepth; }

QuietLibraryLogsOnThisThread::QuietLibraryLogsOnThisThread() { ++t_quietDepth; }

QuietLibraryLogsOnThisThread::~QuietLibraryLogsOnThisThread() { --t_quietDepth; }

CapturedLibraryLogs::CapturedLibraryLogs()
{
    std::lock_guard<std::mutex> lock(g_captureMutex);
    g_firstError = &m_firstError;
    g_glibHandlerBefore = g_log_set_default_handler(GLibSilence, nullptr);
}

CapturedLibraryLogs::~CapturedLibraryLogs()
{
    std::lock_guard<std::mutex> lock(g_captureMutex);
    g_firstError = nullptr;
    g_log_set_default_handler(g_glibHandlerBefore, nullptr);
}

std::string CapturedLibraryLogs::FirstError() const
{
    std::lock_guard<std::mutex> lock(g_captureMutex);
    return m_firstError;
}
