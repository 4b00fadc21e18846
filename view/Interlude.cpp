// The four interlude phrases; each scale's row names the one it plays, forwards or backwards.
#include "view/Interlude.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "res/Scales.h"

namespace {

// clang-format off
const std::vector<int> kPhraseNotes[kPhraseCount] = {
    {60, 64, 67, 72, 76, 67, 72, 76, 60, 64, 67, 72, 76, 67, 72, 76,
     60, 62, 69, 74, 77, 69, 74, 77, 60, 62, 69, 74, 77, 69, 74, 77},
    {77, 76, 77, 69, 71, 60, 76, 79, 74, 73, 74, 65, 67, 62, 57,
     64, 71, 74, 73, 76, 77, 76, 77, 69, 71, 67, 65, 76, 69},
    {76, 77, 79, 72, 74, 76, 77, 74, 71, 65, 64, 62, 72,
     74, 76, 77, 74, 71, 72, 74, 71, 72, 62, 60, 67},
    {57, 69, 71, 73, 76, 74, 74, 78, 76, 76, 81, 80, 81, 76, 73,
     69, 71, 73, 74, 76, 78, 76, 74, 73, 71, 73, 79, 68, 69, 71},
};
// clang-format on

// A name that is no scale's plays what the Gypsy scale plays.
constexpr ScaleIndex kOtherNames = kScaleGyp;

}  // namespace

BEGIN_MESSAGE_MAP(CInterlude, CWnd)
END_MESSAGE_MAP()

CInterlude::~CInterlude() = default;

int CInterlude::GetPhrase(CString strScale, int* pNotes)
{
    const auto row = std::find_if(std::begin(kScales), std::end(kScales),
                                  [&](const ScaleDefinition& s) { return strScale == s.pszName; });
    const InterludeChoice& choice = (row != std::end(kScales) ? *row : kScales[kOtherNames]).interlude;
    const std::vector<int>& phrase = kPhraseNotes[choice.phrase];
    if (choice.bReversed)
        std::copy(phrase.rbegin(), phrase.rend(), pNotes);
    else
        std::copy(phrase.begin(), phrase.end(), pNotes);
    return static_cast<int>(phrase.size());
}
