/*
 * Renders a document into an A4 PDF whose pages are pictures of one long off-screen page, with a
 * footer drawn as text over each. The page is laid out once and cut into strips sized to the room
 * above the footer; each strip is then painted, placed and reported to the progress callback in
 * turn. Saving to a path runs the same rendering inside an atomic write and merges both outcomes
 * into one result.
 */
#include "export/documentpdf.h"

#include "app/atomicfile.h"
#include "export/documentpage.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace tessaly {

namespace {

// The PDF is measured in points: 72 device units per inch.
constexpr int kPointsPerInch = 72;
constexpr double kFooterPointSize = 10;
constexpr double kFooterRise = 18;
constexpr double kPageNumberInset = 30;
// Page text stays above the footer line, and pages after the first start below the top edge as
// far as the first page's own top margin (48 px), so no text is printed over the footer or at
// the very edge of the sheet.
constexpr double kFooterBand = 36;
constexpr double kContinuationTop = 36;

void drawFooter(QPainter &painter, const QSizeF &page, const QString &watermark, int number, int count)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Serif CJK TC"), QStringLiteral("Noto Serif CJK SC")});
    font.setPointSizeF(kFooterPointSize);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#8b7f71")));
    // Measured against the painter's device, so the widths are in the PDF's own units; metrics for
    // a screen resolution would put the centred and right-aligned texts off their places.
    const QFontMetricsF metrics(font, painter.device());
    const double baseline = page.height() - kFooterRise;
    painter.drawText(QPointF((page.width() - metrics.horizontalAdvance(watermark)) / 2, baseline), watermark);
    const QString pageText = QStringLiteral("%1 / %2").arg(number).arg(count);
    painter.drawText(QPointF(page.width() - kPageNumberInset - metrics.horizontalAdvance(pageText), baseline),
                     pageText);
}

} // namespace

DocumentPdfResult writeDocumentPdf(QIODevice &out, const DocumentPdfInput &input,
                                   const DocumentPdfProgress &progress)
{
    // An empty callback counts as permission to continue.
    const auto goOn = [&](int done, int total) { return !progress || progress(done, total); };
    const DocumentPage page(input.title, input.bodyHtml, input.watermark);
    const QSizeF pageSize = QPageSize(QPageSize::A4).size(QPageSize::Point);
    // The bitmap is drawn at the full page width: this many points per bitmap pixel.
    const double pointsPerPixel = pageSize.width() / DocumentPage::bitmapWidth();
    const double room = pageSize.height() - kFooterBand;
    // Rounded down so that a strip never reaches into the footer band. With A4 as 595 × 842
    // points, a bitmap pixel is about 0.375 points, which gives 2151 pixels for the first page and
    // 2055 for the later ones.
    const std::vector<DocumentPage::Strip> strips = page.strips(
        int(std::floor(room / pointsPerPixel)), int(std::floor((room - kContinuationTop) / pointsPerPixel)));
    const int count = int(strips.size());
    DocumentPdfResult result;
    if (!goOn(0, count)) {
        result.cancelled = true;
        return result;
    }

    QPdfWriter writer(&out);
    writer.setResolution(kPointsPerInch);
    // Without margins the painter's origin is the corner of the sheet, and at 72 units per inch
    // the sizes above can be used as coordinates directly.
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    writer.setTitle(input.title);
    writer.setCreator(QStringLiteral("Tessaly"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        result.error = QStringLiteral("the PDF could not be started");
        return result;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < count; ++i) {
        // The writer already starts on a first page, so a break here for strip 0 would leave a
        // blank sheet in front.
        if (i > 0)
            writer.newPage();
        const QImage image = page.paint(strips[std::size_t(i)]);
        const double top = i == 0 ? 0 : kContinuationTop;
        painter.drawImage(QRectF(0, top, pageSize.width(), image.height() * pointsPerPixel), image);
        drawFooter(painter, pageSize, input.watermark, i + 1, count);
        // Asked after the last page too, so a stop is still honoured when every page has been
        // drawn.
        if (!goOn(i + 1, count)) {
            painter.end();
            result.cancelled = true;
            return result;
        }
    }
    if (!painter.end()) {
        result.error = QStringLiteral("the PDF could not be finished");
        return result;
    }
    result.ok = true;
    result.pages = count;
    return result;
}

DocumentPdfResult saveDocumentPdf(const QString &path, const DocumentPdfInput &input,
                                  const DocumentPdfProgress &progress)
{
    DocumentPdfResult rendered;
    const AtomicWriteResult written = writeFileAtomically(path, [&](QIODevice &out, QString *error) {
        rendered = writeDocumentPdf(out, input, progress);
        *error = rendered.error;
        return rendered.ok;
    });
    // A cancelled rendering also makes the write fail; returning here keeps it from being reported
    // as an error.
    if (rendered.cancelled)
        return rendered;
    // The write has the last word: pages may render well and the file still fail.
    rendered.ok = written.ok;
    rendered.error = written.error;
    rendered.diskFull = written.diskFull;
    return rendered;
}

} // namespace tessaly
