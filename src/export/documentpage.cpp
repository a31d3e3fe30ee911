/*
 * Lays out a title, an HTML body and a watermark as one tall page and hands it out as images of
 * horizontal strips. The constructor does the whole layout; afterwards the document is only
 * measured and drawn. A caller first asks strips() for the cuts, which are placed with the help of
 * the line extents from lineBands(), and then passes each strip to paint(). Layout works in page
 * pixels, while strips and images are in bitmap pixels, twice as fine, so values are multiplied or
 * divided by scale on the way between them.
 */
#include "export/documentpage.h"

#include "export/documenttext.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <cmath>

namespace tessaly {

namespace {

// Plain CSS pixels: the layout device is an image at 96 dpi, so no screen setting changes sizes.
const char *const kStyleSheet = R"(
p { margin-top: 0px; margin-bottom: 14px; }
h1 { font-size: 30px; font-weight: 700; margin-top: 6px; margin-bottom: 28px; }
h2 { font-size: 21px; font-weight: 700; margin-top: 26px; margin-bottom: 12px; }
h3 { font-size: 17px; font-weight: 700; margin-top: 16px; margin-bottom: 8px; }
.brand { font-size: 12px; letter-spacing: 3px; font-variant: small-caps; color: #8b7f71; }
.watermark { font-size: 12px; color: #8b7f71; margin-top: 36px; }
)";

constexpr int kTopMargin = 48;
constexpr int kSideMargin = 54;
constexpr int kBottomMargin = 64;
constexpr int kLineHeightPercent = 170;
// Bitmap pixels kept free above and below each line for glyphs that reach past their line box.
constexpr int kGlyphOverhang = 3;

// Title and watermark are escaped here, but bodyHtml goes in unchanged and must already be valid,
// escaped HTML. The three values are filled in by one arg call, so a "%2" inside a title stays
// text and is not replaced by the body.
QString pageHtml(const QString &title, const QString &bodyHtml, const QString &watermark)
{
    return QStringLiteral("<div class=\"brand\">Tessaly</div><h1>%1</h1>%2<p class=\"watermark\" "
                          "align=\"center\">%3</p>")
        .arg(escapeHtml(title), bodyHtml, escapeHtml(watermark));
}

bool holdsImage(const QTextBlock &block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat())
            return true;
    }
    return false;
}

// Line height applies to lines of text; a line holding a picture is as tall as the picture.
void setLineHeights(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (holdsImage(block))
            continue;
        // The existing format is changed and written back, so the paragraph margins that came from
        // the style sheet are kept.
        QTextBlockFormat format = block.blockFormat();
        format.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
        QTextCursor(block).setBlockFormat(format);
    }
}

void setMargins(QTextDocument &document)
{
    // Setting the document margin also writes the root frame's margins, so it has to come before
    // the four individual values, which it would otherwise overwrite.
    document.setDocumentMargin(0);
    QTextFrameFormat format = document.rootFrame()->frameFormat();
    format.setTopMargin(kTopMargin);
    format.setBottomMargin(kBottomMargin);
    format.setLeftMargin(kSideMargin);
    format.setRightMargin(kSideMargin);
    document.rootFrame()->setFrameFormat(format);
}

} // namespace

DocumentPage::DocumentPage(const QString &title, const QString &bodyHtml, const QString &watermark)
    : m_device(1, 1, QImage::Format_RGB32)
    , m_document(std::make_unique<QTextDocument>())
{
    QTextDocument &document = *m_document;
    // The layout takes its resolution from this image and keeps a pointer to it. One pixel is
    // enough, as nothing is painted on it. Being declared before m_document, the image is
    // destroyed after it.
    document.documentLayout()->setPaintDevice(&m_device);
    QFont font;
    font.setFamilies({QStringLiteral("Noto Serif CJK TC"), QStringLiteral("Noto Serif CJK SC")});
    font.setPixelSize(16);
    document.setDefaultFont(font);
    // The style sheet applies to HTML loaded after it is set, so it must precede setHtml. Line
    // heights and margins work on the blocks and the root frame that setHtml produces, so they
    // follow it.
    document.setDefaultStyleSheet(QString::fromUtf8(kStyleSheet));
    document.setHtml(pageHtml(title, bodyHtml, watermark));
    setLineHeights(document);
    setMargins(document);
    document.setTextWidth(width);
}

// Defined here because the header only forward-declares QTextDocument, and the unique_ptr needs
// the full type to delete it.
DocumentPage::~DocumentPage() = default;

int DocumentPage::bitmapHeight() const
{
    // Rounded up, so a last partly covered pixel row still belongs to the page.
    return int(std::ceil(m_document->documentLayout()->documentSize().height() * scale));
}

std::vector<DocumentPage::Strip> DocumentPage::lineBands() const
{
    std::vector<Strip> bands;
    const QAbstractTextDocumentLayout *layout = m_document->documentLayout();
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        // Line positions are relative to their block, so the block's top is added before scaling.
        // Rounding goes outwards: a block at 100 with a line at 27.2 that is 27.2 high covers
        // 254.4 to 308.8 in the bitmap, which becomes 254 to 309 and, with the overhang, 251 to
        // 312.
        const double blockTop = layout->blockBoundingRect(block).top();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const int top = int(std::floor((blockTop + line.y()) * scale)) - kGlyphOverhang;
            const int bottom = int(std::ceil((blockTop + line.y() + line.height()) * scale)) + kGlyphOverhang;
            bands.push_back({top, bottom - top});
        }
    }
    return bands;
}

// Both limits must be at least 1, otherwise the cut would not get past top and the loop would not
// end.
std::vector<DocumentPage::Strip> DocumentPage::strips(int firstLimit, int laterLimit) const
{
    const int total = bitmapHeight();
    const std::vector<Strip> bands = lineBands();
    std::vector<Strip> result;
    int top = 0;
    while (top < total) {
        int cut = std::min(total, top + (result.empty() ? firstLimit : laterLimit));
        // Move the cut up to the top of every line it would split (lines side by side in a table
        // can each push it further); a line that starts above the strip is too tall and is cut.
        for (bool moved = cut < total; moved;) {
            moved = false;
            for (const Strip &band : bands) {
                // With a limit of 2000, a line from 1980 to 2040 pulls the cut up to 1980, and the
                // next strip starts with that line. Requiring the line to start below top keeps
                // the strip from shrinking to nothing, so the outer loop moves forward each time.
                if (band.top > top && band.top < cut && band.top + band.height > cut) {
                    cut = band.top;
                    moved = true;
                }
            }
        }
        result.push_back({top, cut - top});
        top = cut;
    }
    return result;
}

QImage DocumentPage::paint(const Strip &strip) const
{
    QImage image(bitmapWidth(), strip.height, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background must be filled before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    // After scaling, the painter works in page pixels, so the strip's bitmap position is divided
    // back: a strip at 1980 moves the page up by 990. The clip uses the same page coordinates and
    // limits drawing to this strip.
    const double top = double(strip.top) / scale;
    painter.translate(0, -top);
    QAbstractTextDocumentLayout::PaintContext context;
    // Black on white whatever the interface theme's palette says.
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = QRectF(0, top, width, double(strip.height) / scale);
    m_document->documentLayout()->draw(&painter, context);
    return image;
}

} // namespace tessaly
