/*
 * Shows a picture held as a data URL in a scroll area, with a link below it that saves the
 * picture. The view decodes the URL into an image, while a download writes the bytes the URL
 * carries, so saving does not encode the picture again. A finished or failed save is reported as a
 * toast.
 */
#include "app/ui/imagezoomdialog.h"

#include "app/downscaledimage.h"
#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/ui/downloadtarget.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tessaly {

ImageZoomDialog::ImageZoomDialog(const QString &title, const Picture &picture, const QString &downloadText,
                                 ToastCenter &toasts, QWidget *parent)
    : QDialog(parent)
    , m_picture(picture)
    , m_toasts(toasts)
    , m_download(new QLabel(this))
{
    setWindowTitle(title);
    auto *image = new QLabel;
    image->setPixmap(QPixmap::fromImage(DownscaledImage::decodeDataUrl(picture.dataUrl)));
    auto *scroll = new QScrollArea(this);
    // The pixmap has to be set before this call, which sizes the label to its size hint. The
    // scroll area also takes ownership of the label, which was made without a parent.
    scroll->setWidget(image);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setFrameShape(QFrame::NoFrame);
    // The text is escaped because it becomes part of rich text. The link target is a dummy:
    // activating the link only runs download().
    m_download->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(downloadText.toHtmlEscaped()));
    m_download->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_download, &QLabel::linkActivated, this, [this] { download(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_download, 0, Qt::AlignRight);
    // Full size, as far as the screen allows; larger pictures scroll.
    const QSize available = QGuiApplication::primaryScreen()
                                ? QGuiApplication::primaryScreen()->availableSize() * 0.9
                                : QSize(1200, 900);
    // The 40 by 80 margin comes off before bounding and is added back after. With 1000 by 800
    // available the limit is 900 by 720, so a 2000 by 500 picture is bounded to 860 by 500 and the
    // dialog becomes 900 by 580.
    resize(image->sizeHint().boundedTo(available - QSize(40, 80)) + QSize(40, 80));
}

QByteArray ImageZoomDialog::dataOf(const QString &dataUrl)
{
    const qsizetype comma = dataUrl.indexOf(QLatin1Char(','));
    // Anything but a data URL with a comma gives an empty array. For "data:image/png;base64,QUJD"
    // the part after the comma decodes to "ABC".
    if (!dataUrl.startsWith(QLatin1String("data:")) || comma < 0)
        return {};
    return QByteArray::fromBase64(QStringView(dataUrl).mid(comma + 1).toLatin1());
}

bool ImageZoomDialog::download()
{
    const QByteArray bytes = dataOf(m_picture.dataUrl);
    const std::optional<AtomicWriteResult> written =
        saveDownload(this, m_picture.fileName, QString(), [&bytes](QIODevice &file, QString *error) {
            // A short write counts as a failure, as does the -1 that write() returns on an error.
            if (file.write(bytes) == bytes.size())
                return true;
            *error = file.errorString();
            return false;
        });
    // An empty result shows no toast, unlike a failed write, but both make download() return
    // false.
    if (written && written->ok)
        m_toasts.success(translate(QStringLiteral("toast.saved")));
    else if (written)
        m_toasts.warning(written->error);
    return written && written->ok;
}

} // namespace tessaly
