/*
 * Deleting only clears a flag, so a second call returns FALSE; stock brushes are static objects
 * shared by their callers.
 */
#include "platform/framework/GdiObject.h"

BOOL CGdiObject::DeleteObject()
{
    const bool wasCreated = m_created;
    m_created = false;
    return wasCreated ? TRUE : FALSE;
}

CBrush* CBrush::Stock(int stockId)
{
    // Never marked as created, so DeleteObject returns FALSE on it.
    static CBrush white;
    static CBrush hollow = [] {
        CBrush b;
        b.m_null = true;
        return b;
    }();
    switch (stockId) {
    case WHITE_BRUSH:
        return &white;
    case NULL_BRUSH:
        return &hollow;
    default:
        return nullptr;
    }
}
