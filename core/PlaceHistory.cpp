/*
 * Two stacks surround the current region, and Back and Forward move it from one to the other;
 * passing the region they return to Shown adds no step, as it is already current.
 */
#include "core/PlaceHistory.h"

void PlaceHistory::Shown(const PlaceRegion& region)
{
    if (m_current && *m_current == region) {
        return;
    }
    if (m_current) {
        m_back.push_back(*m_current);
        if (m_back.size() > kDepth) {
            m_back.pop_front();
        }
        m_forward.clear();
    }
    m_current = region;
}

std::optional<PlaceRegion> PlaceHistory::Back()
{
    if (m_back.empty()) {
        return std::nullopt;
    }
    // A step in m_back implies that m_current is set.
    m_forward.push_back(*m_current);
    m_current = m_back.back();
    m_back.pop_back();
    return m_current;
}

std::optional<PlaceRegion> PlaceHistory::Forward()
{
    if (m_forward.empty()) {
        return std::nullopt;
    }
    m_back.push_back(*m_current);
    m_current = m_forward.back();
    m_forward.pop_back();
    return m_current;
}
