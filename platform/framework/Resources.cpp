#include "platform/framework/Resources.h"

#include "platform/backend/Translation.h"

namespace {
const Resources* g_resources = nullptr;
}

void AfxSetResources(const Resources* resources) { g_resources = resources; }

const Resources& AfxGetResources()
{
    static const Resources empty;
    return g_resources ? *g_resources : empty;
}

// An entry is looked up whole; where the catalogue has no such entry (a tooltip that the table
// put together from another table's text), field by field.
std::string AfxLoadString(UINT id)
{
    const auto& strings = AfxGetResources().strings;
    auto it = strings.find(id);
    if (it == strings.end())
        return std::string();
    const std::string& text = it->second;
    const std::string whole = Translated(kStringsContext, text.c_str()).str();
    if (whole != text)
        return whole;
    std::string fields;
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        fields += Translated(kStringsContext, text.substr(start, end - start).c_str()).str();
        if (end == std::string::npos)
            return fields;
        fields += '\n';
        start = end + 1;
    }
}
