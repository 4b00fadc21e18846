/*
 * Wraps a std::string so that it mixes with C strings in construction, joining and comparison.
 * Lengths and positions count bytes, not characters, and a null pointer given to the constructor
 * or to assignment becomes empty text.
 */
#pragma once
// The program's text type: UTF-8 bytes inside, formatted printf-style.
#include <string>

class CString {
public:
    CString() = default;
    CString(const char* s) : m_str(s ? s : "") {}
    CString(std::string s) : m_str(std::move(s)) {}

    // Replaces the contents with the printf-style formatted text.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // Byte position of the first occurrence, or -1.
    int Find(const char* sub, int start = 0) const;
    // Left(2) of "abc" is "ab", Left(9) the whole text and Left(-1) empty.
    CString Left(int count) const { return m_str.substr(0, static_cast<size_t>(count < 0 ? 0 : count)); }
    CString Mid(int first) const;

    const std::string& str() const { return m_str; }
    const char* c_str() const { return m_str.c_str(); }
    // The pointer holds until the string changes or is destroyed. Variadic calls such as Format do
    // not apply this conversion: pass c_str() there.
    operator const char*() const { return m_str.c_str(); }

    CString& operator=(const char* s)
    {
        m_str = s ? s : "";
        return *this;
    }
    CString& operator+=(const CString& s)
    {
        m_str += s.m_str;
        return *this;
    }
    CString& operator+=(const char* s)
    {
        m_str += s;
        return *this;
    }
    friend CString operator+(const CString& a, const CString& b) { return a.m_str + b.m_str; }
    friend CString operator+(const CString& a, const char* b) { return a.m_str + b; }
    friend CString operator+(const char* a, const CString& b) { return a + b.m_str; }
    bool operator==(const CString& o) const { return m_str == o.m_str; }
    bool operator!=(const CString& o) const { return m_str != o.m_str; }
    // Without this overload, comparing with a C string would be ambiguous between converting it to
    // CString and comparing two pointers.
    bool operator==(const char* o) const { return m_str == o; }
    bool operator!=(const char* o) const { return m_str != o; }

private:
    std::string m_str;
};
