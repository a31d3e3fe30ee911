#pragma once

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QTextDocument;

namespace tessaly {

// The off-screen page of a document export: a header (the product name in small spaced capitals,
// then the title), the body and a centred watermark line, laid out 794 px wide with the export's
// margins, serif faces and line height. Pages are cut between lines of text, never through one.
// Works on any thread: it paints into images only.
class DocumentPage final
{
public:
    static constexpr int width = 794;
    static constexpr int scale = 2;

    // A band of the page, in bitmap pixels (page pixels × scale), that goes on one PDF page.
    struct Strip
    {
        int top = 0;
        int height = 0;
    };

    DocumentPage(const QString &title, const QString &bodyHtml, const QString &watermark);
    ~DocumentPage();
    DocumentPage(const DocumentPage &) = delete;
    DocumentPage &operator=(const DocumentPage &) = delete;

    // The height of the whole page in bitmap pixels.
    int bitmapHeight() const;
    // Cuts the page into strips, the first no taller than firstLimit bitmap pixels, the others no
    // taller than laterLimit; a strip ends at the top of the first line that would not fit, so only
    // a line taller than a whole strip is ever cut.
    std::vector<Strip> strips(int firstLimit, int laterLimit) const;
    // The strip painted on white at the page's scale, bitmapWidth() wide.
    QImage paint(const Strip &strip) const;
    static int bitmapWidth() { return width * scale; }

private:
    // Every line's vertical extent in bitmap pixels, widened a little for glyphs that overhang.
    std::vector<Strip> lineBands() const;

    QImage m_device;
    std::unique_ptr<QTextDocument> m_document;
};

} // namespace tessaly
