// A performance replays from its seed: the command line's seed or a place's, once; later
// performances take the time again.
#include <gtest/gtest.h>

#include <QPushButton>
#include <vector>

#include "ViewHost.h"
#include "res/ResourceIds.h"

namespace {

struct Message {
    std::int64_t afterMs;  // since the performance began
    int status;
    int data1;
    int data2;
    bool operator==(const Message& o) const
    {
        return afterMs == o.afterMs && status == o.status && data1 == o.data1 && data2 == o.data2;
    }
};

// Everything one performance sends, on the virtual clock.
std::vector<Message> Perform(ViewHost& host, std::int64_t timeSeconds)
{
    host.services.timeSeconds = timeSeconds;
    host.ClearRecords();
    const std::int64_t start = host.services.NowMs();
    qobject_cast<QPushButton*>(host.view->GetDlgItem(IDC_AUTO)->GetWidget())->click();
    std::vector<Message> sent;
    for (const auto& e : host.midi->events) {
        sent.push_back({e.timeMs - start, e.status, e.data1, e.data2});
    }
    return sent;
}

TEST(PerformanceSeed, TheSameSeedPlaysTheSamePieceAndIsKeptInThePlace)
{
    std::vector<Message> fromCommandLine;
    {
        ViewHost host;
        host.view->UseSeedOnce(777, true);
        fromCommandLine = Perform(host, 1000);
        EXPECT_EQ(host.view->CurrentPlace().seed, 777u);
        EXPECT_EQ(Perform(host, 2000), Perform(host, 2000)) << "later ones follow the time";
        EXPECT_EQ(host.view->CurrentPlace().seed, 2000u);
    }
    ASSERT_GT(fromCommandLine.size(), 200u);
    ViewHost other;
    EXPECT_EQ(Perform(other, 777), fromCommandLine) << "as srand(777)";
    EXPECT_NE(Perform(other, 778), fromCommandLine);

    // A place's seed plays once; the command line's goes before it.
    Place place = other.view->CurrentPlace();
    place.seed = 777;
    other.view->ShowPlace(place);
    EXPECT_EQ(other.view->CurrentPlace().seed, 777u) << "before it plays";
    EXPECT_EQ(Perform(other, 5), fromCommandLine);
    EXPECT_NE(Perform(other, 5), fromCommandLine);
    other.view->UseSeedOnce(777, true);
    place.seed = 1;
    other.view->ShowPlace(place);
    EXPECT_EQ(Perform(other, 5), fromCommandLine);
}

}  // namespace
