/*
 * Formats, searches and slices by byte offset, so a cut can split a multi-byte UTF-8 character.
 */
#include "platform/framework/CString.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list sizing;
    // The measuring pass uses up its list, so the writing pass needs its own.
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (length < 0) {
        va_end(args);
        m_str.clear();
        return;
    }
    // A separate buffer lets an argument point into this string's old text.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    m_str.assign(buffer.data(), static_cast<size_t>(length));
}

int CString::Find(const char* sub, int start) const
{
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const size_t at = m_str.find(sub, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Mid(int first) const
{
    if (first < 0)
        first = 0;
    // substr would throw for a start beyond the end.
    if (first >= GetLength())
        return CString();
    return m_str.substr(static_cast<size_t>(first));
}
