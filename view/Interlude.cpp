// The four interlude phrases and which scale plays which, forwards or backwards.
#include "view/Interlude.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

const std::vector<int> kPhrase1 = {60, 64, 67, 72, 76, 67, 72, 76, 60, 64, 67, 72, 76, 67, 72, 76,
                                   60, 62, 69, 74, 77, 69, 74, 77, 60, 62, 69, 74, 77, 69, 74, 77};
const std::vector<int> kPhrase2 = {77, 76, 77, 69, 71, 60, 76, 79, 74, 73, 74, 65, 67, 62, 57,
                                   64, 71, 74, 73, 76, 77, 76, 77, 69, 71, 67, 65, 76, 69};
const std::vector<int> kPhrase3 = {76, 77, 79, 72, 74, 76, 77, 74, 71, 65, 64, 62, 72,
                                   74, 76, 77, 74, 71, 72, 74, 71, 72, 62, 60, 67};
const std::vector<int> kPhrase4 = {57, 69, 71, 73, 76, 74, 74, 78, 76, 76, 81, 80, 81, 76, 73,
                                   69, 71, 73, 74, 76, 78, 76, 74, 73, 71, 73, 79, 68, 69, 71};

struct PhraseChoice {
    const char* scale;
    const std::vector<int>* phrase;
    bool reversed;
};

// Looked up in this order by the exact name; any other name plays the last choice.
const PhraseChoice kChoices[] = {
    {"dor", &kPhrase1, false},  {"cscale", &kPhrase1, true}, {"jpn", &kPhrase2, false},
    {"jpn2", &kPhrase3, false}, {"jpn3", &kPhrase4, false},  {"oki", &kPhrase4, true},
};
const PhraseChoice kOtherScales = {"", &kPhrase2, true};

}  // namespace

BEGIN_MESSAGE_MAP(CInterlude, CWnd)
END_MESSAGE_MAP()

CInterlude::~CInterlude() = default;

int CInterlude::GetPhrase(CString strScale, int* pNotes)
{
    const auto match = std::find_if(std::begin(kChoices), std::end(kChoices),
                                    [&](const PhraseChoice& c) { return strScale == c.scale; });
    const PhraseChoice& choice = match != std::end(kChoices) ? *match : kOtherScales;
    const std::vector<int>& phrase = *choice.phrase;
    if (choice.reversed)
        std::copy(phrase.rbegin(), phrase.rend(), pNotes);
    else
        std::copy(phrase.begin(), phrase.end(), pNotes);
    return static_cast<int>(phrase.size());
}
