// The Mandelbrot sampling: grid mapping, escape test, count folding, data-column capture and Esc.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "WindowlessView.h"

namespace {

// FNV-1a over the 80 x 80 indices, column by column.
std::uint64_t GridChecksum(const CTovarinView& v)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (int k = 0; k < 80; ++k) {
        for (int m = 0; m < 80; ++m) {
            h ^= static_cast<std::uint64_t>(v.m_anIndex[k][m]);
            h *= 0x100000001b3ULL;
        }
    }
    return h;
}

// The reset region computed independently by a Python script (its floats are IEEE doubles and
// every operation is rounded as written): the checksum of the whole grid, column 39 and row 40.
constexpr std::uint64_t kResetGridChecksum = 0xa29bc025952d42d7ULL;
const std::vector<int> kResetColumn39 = {
    46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 45, 45, 45, 45, 45, 45, 44, 44, 44, 44, 43, 43, 43, 42, 42,
    41, 40, 40, 38, 37, 35, 29, 49, 49, 49, 49, 49, 49, 49, 26, 33, 36, 38, 39, 40, 41, 42, 42, 43, 43, 43, 44,
    44, 44, 44, 45, 45, 45, 45, 45, 45, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 47, 47, 47, 47, 47,
};
const std::vector<int> kResetRow40 = {
    47, 46, 46, 46, 46, 46, 46, 46, 45, 45, 45, 44, 44, 44, 44, 43, 43, 43, 43, 43, 43, 42, 41, 39, 35, 37, 36,
    32, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49,
    49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 33, 41, 43, 44, 44, 44, 45, 45, 45, 45, 46, 46,
};

constexpr int kUntouched = -7;

class Sampling : public testing::Test {
protected:
    void SetUp() override
    {
        v.m_nDataCol = 40;
        // Each colour index plays itself, so a cell note shows which index it came from.
        for (int c = 0; c < 100; ++c) {
            v.m_anScale[c] = c;
        }
    }
    void FillUntouched()
    {
        for (auto& column : v.m_anIndex) {
            for (int& index : column) {
                index = kUntouched;
            }
        }
        for (int i = 0; i < 100; ++i) {
            v.m_anCellNote[i] = kUntouched;
            v.m_anBaseCellNote[i] = kUntouched;
        }
    }

    WindowlessView host;
    CTovarinView& v = *host.view;
};

TEST_F(Sampling, ResetRegionMatchesIndependentComputation)
{
    v.ComputeMandelbrot();
    EXPECT_EQ(GridChecksum(v), kResetGridChecksum);
    EXPECT_EQ(std::vector<int>(v.m_anIndex[39], v.m_anIndex[39] + 80), kResetColumn39);
    std::vector<int> row40;
    for (int k = 0; k < 80; ++k) {
        row40.push_back(v.m_anIndex[k][40]);
    }
    EXPECT_EQ(row40, kResetRow40);
}

// c = 7 + 1i at the centre: after one step x = 7, y = 1, so |z|^2 is exactly 50, which does not
// escape; the next step does (count 1, index 48). One pixel to the right or below, |z|^2 > 50 at
// once (index 49). So the centre is sampled at column 40, row 40, and equality stays inside.
TEST_F(Sampling, CentreIsColumn40Row40AndBoundEqualityDoesNotEscape)
{
    v.m_dCenterX = 7.0;
    v.m_dCenterY = 1.0;
    v.ComputeMandelbrot();
    EXPECT_EQ(v.m_anIndex[40][40], 48);
    EXPECT_EQ(v.m_anIndex[41][40], 49);
    EXPECT_EQ(v.m_anIndex[40][41], 49);
}

// The point 0 never escapes, so its count is the cap: varying the cap walks the folding.
TEST_F(Sampling, CountFoldsIntoColourIndex)
{
    const struct {
        int count;
        int index;
    } cases[] = {{0, 49}, {1, 48}, {49, 0}, {50, 49}, {51, 48}, {100, 49}, {499, 0}, {500, 49}};
    v.m_dCenterX = 0.0;
    v.m_dCenterY = 0.0;
    for (const auto& c : cases) {
        v.m_nMaxIter = c.count;
        v.ComputeMandelbrot();
        EXPECT_EQ(v.m_anIndex[40][40], c.index) << "count " << c.count;
    }
}

TEST_F(Sampling, DataColumnCapturesTheColumnLeftOfTheLine)
{
    const struct {
        int dataCol;
        int captured;  // -1: none, the notes stay
    } cases[] = {{40, 39}, {1, 0}, {80, 79}, {0, -1}, {81, -1}};
    for (const auto& c : cases) {
        FillUntouched();
        v.m_nDataCol = c.dataCol;
        v.ComputeMandelbrot();
        for (int i = 0; i < 80; ++i) {
            const int expected = c.captured < 0 ? kUntouched : v.m_anIndex[c.captured][i];
            ASSERT_EQ(v.m_anCellNote[i], expected) << "data column " << c.dataCol << ", cell " << i;
            ASSERT_EQ(v.m_anBaseCellNote[i], expected) << "data column " << c.dataCol << ", cell " << i;
        }
    }
    v.m_nDataCol = 40;
    v.ComputeMandelbrot();
    EXPECT_EQ(std::vector<int>(v.m_anCellNote, v.m_anCellNote + 80), kResetColumn39);
}

TEST_F(Sampling, EscHeldAtTheStartKeepsGridAndNotes)
{
    FillUntouched();
    host.services.HoldKey(VK_ESCAPE, 0, 1000);
    v.ComputeMandelbrot();
    for (int k = 0; k < 80; ++k) {
        for (int m = 0; m < 80; ++m) {
            ASSERT_EQ(v.m_anIndex[k][m], kUntouched);
        }
    }
    EXPECT_EQ(v.m_anCellNote[0], kUntouched);
    EXPECT_EQ(v.m_anBaseCellNote[79], kUntouched);
}

// Esc found down from the given query on; the first query only clears an old press, the next
// ones come before each column.
class EscFromQuery : public TestServices {
public:
    explicit EscFromQuery(int from) : m_from(from) {}
    short GetAsyncKeyState(int vk) override { return vk == VK_ESCAPE && ++m_queries >= m_from ? 1 : 0; }

private:
    int m_from;
    int m_queries = 0;
};

TEST_F(Sampling, EscStopsAtTheStartOfAColumn)
{
    const struct {
        int stopColumn;
        bool notesSampled;  // the data column 40 samples grid column 39
    } cases[] = {{40, true}, {39, false}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stopColumn);
        FillUntouched();
        EscFromQuery esc(c.stopColumn + 2);
        AfxSetServices(&esc);
        v.ComputeMandelbrot();
        AfxSetServices(&host.services);
        for (int k = 0; k < 80; ++k) {
            ASSERT_EQ(v.m_anIndex[k][0] == kUntouched, k >= c.stopColumn) << "column " << k;
        }
        EXPECT_EQ(v.m_anCellNote[0] != kUntouched, c.notesSampled);
        EXPECT_EQ(v.m_anBaseCellNote[79] != kUntouched, c.notesSampled);
    }
}

TEST_F(Sampling, EscPressedBeforeTheStartIsForgotten)
{
    host.services.TapKey(VK_ESCAPE);
    v.ComputeMandelbrot();
    EXPECT_EQ(GridChecksum(v), kResetGridChecksum);
    EXPECT_EQ(std::vector<int>(v.m_anCellNote, v.m_anCellNote + 80), kResetColumn39);
}

}  // namespace
