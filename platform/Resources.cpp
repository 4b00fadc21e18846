/*
 * Keeps a pointer to the program's resources and looks up strings by id, translating them on the
 * way out.
 */
#include "platform/Resources.h"

#include "platform/Translation.h"

namespace {
const Resources* g_resources = nullptr;
}

// The resources are not copied, so they must outlive their use here.
void AfxSetResources(const Resources* resources) { g_resources = resources; }

const Resources& AfxGetResources()
{
    static const Resources empty;
    // Before any are set, lookups find nothing instead of failing.
    return g_resources ? *g_resources : empty;
}

std::string AfxLoadString(UINT id)
{
    const auto& strings = AfxGetResources().strings;
    auto it = strings.find(id);
    return it == strings.end() ? std::string() : Translated(kStringsContext, it->second.c_str()).str();
}
