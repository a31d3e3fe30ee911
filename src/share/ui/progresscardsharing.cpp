/*
 * Wraps the progress card's painter in a ShareRequest and runs the share dialog modally, returning
 * once it is closed.
 */
#include "share/ui/progresscardsharing.h"

#include "app/i18n.h"
#include "share/progresssharecard.h"
#include "share/ui/sharedialog.h"

#include <utility>

namespace tessaly {

void shareProgressCard(const ProgressCardFigures &figures, ToastCenter &toasts, QWidget *parent)
{
    ShareRequest request;
    request.title = translate(QStringLiteral("home.progressCard.title"));
    request.cardSize = ProgressShareCard::size;
    // The figures are captured by value, so the preview and every export show the same numbers.
    request.paintCard = [figures](QPainter &painter, const QSize &size, const ShareCardColors &colors) {
        ProgressShareCard::paint(painter, size, colors, figures);
    };
    ShareDialog dialog(std::move(request), toasts, parent);
    dialog.exec();
}

} // namespace tessaly
