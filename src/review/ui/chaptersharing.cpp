/*
 * Takes a stored chapter out as a payload, encodes it as a link, puts the link on the clipboard
 * and reports the outcome as a toast.
 */
#include "review/ui/chaptersharing.h"

#include "app/i18n.h"
#include "app/toastcenter.h"
#include "review/chapterreview.h"
#include "review/reviewlink.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tessaly {

QString shareChapterForReview(const Database &db, const QString &chapterId, ToastCenter &toasts)
{
    const std::optional<ReviewPayload> payload = chapterReviewPayload(db, chapterId);
    // Leaving here keeps the clipboard untouched, so a failed share does not replace what the user
    // copied before.
    if (!payload) {
        toasts.warning(translate(QStringLiteral("reviewLink.shareFailed")));
        return {};
    }
    const QString link = ReviewLink::make(*payload);
    QGuiApplication::clipboard()->setText(link);
    toasts.success(translate(QStringLiteral("reviewLink.linkCopied")),
                   translate(QStringLiteral("reviewLink.linkCopiedHint")));
    return link;
}

} // namespace tessaly
