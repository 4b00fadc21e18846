#include "app/WindowlessPerformance.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QPushButton>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/TovarinView.h"
#include "platform/backend/VirtualServices.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/WinApp.h"
#include "res/ResourceIds.h"

namespace {

constexpr double kMsPerSecond = 1000.0;
constexpr int kWholeShare = 100;
// About what a performance lasts, for its share done: the counted notes and the walk to the
// tonic at the tempo, then the closing chords and the silence after them.
constexpr int kNotesAbout = 208;
constexpr double kClosingMs = 2160.0;

// What the offscreen platform says of the window calls it has no use for, which are no errors.
const char* const kPlatformShrug = "This plugin does not support";
QtMessageHandler g_qtMessages = nullptr;

void DropPlatformShrugs(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String(kPlatformShrug)) && g_qtMessages != nullptr)
        g_qtMessages(type, context, message);
}

// A line on stderr rewritten as the share done grows, ended with what was written.
class ProgressLine {
public:
    explicit ProgressLine(const PerformanceRequest& request) : m_request(request) {}

    void Start(int tempoMs) { m_expectedMs = tempoMs * kNotesAbout + kClosingMs; }

    void Show(std::int64_t nowMs)
    {
        if (!m_request.showProgress || m_expectedMs <= 0)
            return;
        const int share = std::min(kWholeShare - 1, static_cast<int>(kWholeShare * nowMs / m_expectedMs));
        if (share == m_share)
            return;
        m_share = share;
        std::fprintf(stderr, "\rtovarin: performing... %2d%%", share);
    }

    void End(std::int64_t nowMs)
    {
        if (!m_request.showProgress)
            return;
        std::string files;
        for (const std::string& file : m_request.files) {
            struct stat info {};
            const std::string size = stat(file.c_str(), &info) == 0 ? std::to_string(info.st_size) + " bytes" : "?";
            files += (files.empty() ? "" : ", ") + file + " (" + size + ")";
        }
        std::fprintf(stderr, "\r\x1b[Ktovarin: %.1f s of music in %s\n", nowMs / kMsPerSecond, files.c_str());
    }

private:
    const PerformanceRequest& m_request;
    double m_expectedMs = 0;
    int m_share = -1;
};

// The virtual clock's services, telling the share done at each wait.
class PerformanceServices : public VirtualServices {
public:
    explicit PerformanceServices(ProgressLine& progress) : m_progress(progress) {}
    void Sleep(unsigned ms) override
    {
        VirtualServices::Sleep(ms);
        m_progress.Show(NowMs());
    }

private:
    ProgressLine& m_progress;
};

// The framework says only in a box that a file does not open: nobody would see it.
bool DocumentOpens(const std::string& path)
{
    if (path.empty())
        return true;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        std::fprintf(stderr, "tovarin: cannot open '%s': %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    close(fd);
    return true;
}

}  // namespace

void UseWindowlessPlatform()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A platform theme of the desktop would reach for its session.
    unsetenv("QT_QPA_PLATFORMTHEME");
    g_qtMessages = qInstallMessageHandler(DropPlatformShrugs);
}

bool PerformWithoutWindow(CWinApp& app, const PerformanceRequest& request)
{
    ProgressLine progress(request);
    PerformanceServices services(progress);
    AfxSetServices(&services);
    if (!DocumentOpens(request.document) || !app.InitInstance())
        return false;
    services.ProcessEvents();  // the first paint, which opens the MIDI output
    auto* view = static_cast<CTovarinView*>(static_cast<CFrameWnd*>(app.m_pMainWnd)->GetActiveView());
    if (!request.seed) {
        const unsigned seed = view->CurrentPlace().seed.value_or(static_cast<unsigned>(services.Time()));
        view->UseSeedOnce(seed, true);
        std::fprintf(stderr, "tovarin: seed %u (--seed %u plays this piece again)\n", seed, seed);
    }
    progress.Start(view->m_nTempoMs);
    qobject_cast<QPushButton*>(view->GetDlgItem(IDC_AUTO)->GetWidget())->click();
    services.ProcessEvents();
    app.CloseAllDocuments();
    progress.End(services.NowMs());
    return true;
}
