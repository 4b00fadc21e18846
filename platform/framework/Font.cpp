#include "platform/framework/Font.h"

#include <QApplication>
#include <map>
#include <memory>
#include <tuple>

namespace {

// The installed face that answers every request: a proportional gothic with Japanese glyphs.
// Only an existing family is ever named, so Qt never falls into its slow alias search.
constexpr const char* kFamily = "IPAPGothic";
// The faces of menus, tooltips, message boxes and Qt's dialogs, by language. The Japanese
// interface keeps what fontconfig gives a Japanese locale for the desktop's sans-serif face, a
// fixed-width one; English reads as set in a proportional face, the same family's, whose heights
// keep the menu bar and the layouts as they are.
struct InterfaceFace {
    Language language;
    const char* family;
};
const InterfaceFace kInterfaceFaces[] = {{Language::Japanese, "IPAGothic"}, {Language::English, "IPAPGothic"}};
constexpr int kDefaultCellHeight = 16;
constexpr int kSemiboldFrom = 600;

struct Request {
    int cellHeight;
    bool semibold;
    bool italic;
    bool underline;
    bool strikeOut;
    bool operator<(const Request& o) const
    {
        return std::tie(cellHeight, semibold, italic, underline, strikeOut) <
               std::tie(o.cellHeight, o.semibold, o.italic, o.underline, o.strikeOut);
    }
};

QFont QtFont(const Request& r, int pixelSize)
{
    QFont font(kFamily);
    font.setPixelSize(pixelSize);
    // The face has no bold: a semibold request is struck twice, one pixel apart (the classic
    // simulated bold), so the ink stays inside the cell. Each character is one pixel wider for it.
    if (r.semibold)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    font.setItalic(r.italic);
    font.setUnderline(r.underline);
    font.setStrikeOut(r.strikeOut);
    font.setKerning(false);
    // Glyph pixels come out exactly in the text colour, never blended with what lies beneath.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The largest pixel size whose ascent + descent still fits the requested cell; the rest of the
// cell becomes internal leading above the glyphs.
std::unique_ptr<CFont::Face> Resolve(const Request& r)
{
    int pixelSize = r.cellHeight;
    QFont font = QtFont(r, pixelSize);
    QFontMetrics metrics(font);
    while (pixelSize > 1 && metrics.ascent() + metrics.descent() > r.cellHeight) {
        font = QtFont(r, --pixelSize);
        metrics = QFontMetrics(font);
    }
    const int ascent = r.cellHeight - metrics.descent();
    return std::unique_ptr<CFont::Face>(new CFont::Face{font, metrics, r.cellHeight, ascent, r.semibold});
}

const CFont::Face& FaceFor(const Request& r)
{
    static std::map<Request, std::unique_ptr<CFont::Face>> cache;
    auto& face = cache[r];
    if (!face)
        face = Resolve(r);
    return *face;
}

}  // namespace

BOOL CFont::CreateFont(int nHeight, int, int, int, int nWeight, BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE,
                       BYTE, BYTE, BYTE, BYTE, const char*)
{
    // Zero asks for the default size; a negative height is taken by its size.
    const int cellHeight = nHeight > 0 ? nHeight : nHeight < 0 ? -nHeight : kDefaultCellHeight;
    m_face = &FaceFor({cellHeight, nWeight >= kSemiboldFrom, bItalic != 0, bUnderline != 0, cStrikeOut != 0});
    m_created = true;
    return TRUE;
}

const CFont::Face& CFont::Resolved() const
{
    return m_face ? *m_face : FaceFor({kDefaultCellHeight, false, false, false, false});
}

const CFont& CFont::Default()
{
    static const CFont font;
    return font;
}

void UseInterfaceFace(Language language)
{
    for (const InterfaceFace& face : kInterfaceFaces) {
        if (face.language == language) {
            QFont font = QApplication::font();
            font.setFamilies({QString::fromLatin1(face.family)});
            QApplication::setFont(font);
        }
    }
}
