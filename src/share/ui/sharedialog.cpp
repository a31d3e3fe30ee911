/*
 * Shows a share card in a chosen theme and exports it as a PNG, to a file or to the clipboard.
 * Preview and export both go through ShareCard::render with the request's paintCard and differ
 * only in scale. m_theme is the state they share: a theme button calls setTheme, which informs the
 * requester and redraws the preview, and the next download or copy uses the same theme.
 */
#include "share/ui/sharedialog.h"

#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/ui/downloadtarget.h"
#include "app/ui/stylerole.h"
#include "export/markdownexport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {
const QString kPngType = QStringLiteral("image/png");
} // namespace

// A theme that ShareCard does not list falls back to light. The initialisers read m_request
// because the parameter has already been moved from, which relies on m_request being declared
// before m_theme.
ShareDialog::ShareDialog(ShareRequest request, ToastCenter &toasts, QWidget *parent)
    : QDialog(parent)
    , m_request(std::move(request))
    , m_toasts(toasts)
    , m_theme(ShareCard::themes().contains(m_request.theme) ? m_request.theme : QStringLiteral("light"))
{
    setObjectName(QStringLiteral("shareDialog"));
    setWindowTitle(m_request.title);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    auto *title = new QLabel(m_request.title, this);
    // Shows any markup in the title literally instead of rendering it.
    title->setTextFormat(Qt::PlainText);
    QFont heading = title->font();
    heading.setPixelSize(18);
    heading.setWeight(QFont::DemiBold);
    title->setFont(heading);
    m_subtitle = new QLabel(this);
    m_subtitle->setObjectName(QStringLiteral("muted"));
    layout->addWidget(title);
    layout->addWidget(m_subtitle);

    auto *themes = new QHBoxLayout;
    for (const QString &theme : ShareCard::themes()) {
        auto *button = new QPushButton(this);
        button->setCheckable(true);
        // Keeps the current button checked when it is clicked again; setTheme returns early for an
        // unchanged theme and would not restore the mark.
        button->setAutoExclusive(true);
        // showPreview and retranslate read this property back to learn which theme a button stands
        // for.
        button->setProperty("theme", theme);
        connect(button, &QPushButton::clicked, this, [this, theme] { setTheme(theme); });
        m_themeButtons.append(button);
        themes->addWidget(button);
    }
    themes->addStretch();
    layout->addLayout(themes);

    m_preview = new QLabel(this);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumHeight(120);
    layout->addWidget(m_preview, 1);

    auto *actions = new QHBoxLayout;
    m_download = new QPushButton(this);
    StyleRole::set(m_download, "primary");
    m_copy = new QPushButton(this);
    m_close = new QPushButton(this);
    actions->addWidget(m_download);
    actions->addWidget(m_copy);
    actions->addStretch();
    actions->addWidget(m_close);
    layout->addLayout(actions);
    connect(m_download, &QPushButton::clicked, this, &ShareDialog::download);
    connect(m_copy, &QPushButton::clicked, this, &ShareDialog::copy);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    // Both calls walk the theme buttons and fill the labels, so they come after all widgets exist.
    retranslate();
    showPreview();
}

// The callback runs when the dialog is destroyed, not when it is hidden, so it is reached
// whichever way the dialog was closed.
ShareDialog::~ShareDialog()
{
    if (m_request.closed)
        m_request.closed();
}

void ShareDialog::setTheme(const QString &theme)
{
    if (!ShareCard::themes().contains(theme) || theme == m_theme)
        return;
    // Set before the callback, so that a requester asking for theme() already gets the new one.
    m_theme = theme;
    if (m_request.themeChanged)
        m_request.themeChanged(theme);
    showPreview();
}

QImage ShareDialog::exportImage() const
{
    // The factor is fixed and ignores the screen's pixel ratio: a card of 1080 × 520 always gives
    // 2160 × 1040.
    return ShareCard::render(m_request.cardSize, m_theme, m_request.paintCard, 2);
}

void ShareDialog::download()
{
    const QByteArray png = ShareCard::png(exportImage());
    // The result has three cases: no value is passed over in silence, ok shows a toast, and a
    // failed write shows its error in a message box.
    const std::optional<AtomicWriteResult> written = saveDownload(
        this, safeFileName(m_request.title) + QStringLiteral(".png"),
        translate(QStringLiteral("shareDialog.pngFilter")), [&png](QIODevice &file, QString *error) {
            // A short write counts as a failure too, and the device's error text is handed on for
            // the warning.
            if (file.write(png) == png.size())
                return true;
            *error = file.errorString();
            return false;
        });
    if (written && written->ok)
        m_toasts.success(translate(QStringLiteral("shareDialog.saved")));
    else if (written)
        QMessageBox::warning(this, translate(QStringLiteral("shareDialog.downloadFailed")), written->error);
}

bool ShareDialog::copy()
{
    // The clipboard takes ownership in setMimeData, so this is not deleted here.
    auto *data = new QMimeData;
    data->setData(kPngType, ShareCard::png(exportImage()));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);
    // setMimeData returns no result, so the clipboard is read back to see whether the PNG is
    // there. If not, the method returns false and shows no toast.
    const QMimeData *held = clipboard->mimeData();
    if (!held || !held->hasFormat(kPngType))
        return false;
    m_toasts.success(translate(QStringLiteral("shareDialog.copied")));
    return true;
}

void ShareDialog::showPreview()
{
    for (QPushButton *button : m_themeButtons) {
        const bool current = button->property("theme").toString() == m_theme;
        // setChecked does not emit clicked, so this cannot lead back into setTheme.
        button->setChecked(current);
        StyleRole::set(button, current ? "primary" : "");
    }
    const qreal scale = ShareCard::previewScale(m_request.cardSize);
    const qreal ratio = devicePixelRatioF();
    // Rendered in device pixels and then marked with the ratio, so the preview stays sharp at its
    // intended size. A card of 1080 × 520 on a screen with ratio 2 is drawn at 0.38 × 2 = 0.76,
    // about 820 × 395 pixels, and takes up about 410 × 198.
    QImage preview = ShareCard::render(m_request.cardSize, m_theme, m_request.paintCard, scale * ratio);
    preview.setDevicePixelRatio(ratio);
    m_preview->setPixmap(QPixmap::fromImage(preview));
}

void ShareDialog::retranslate()
{
    m_subtitle->setText(translate(QStringLiteral("shareDialog.subtitle"),
                                  {{QStringLiteral("width"), m_request.cardSize.width()},
                                   {QStringLiteral("height"), m_request.cardSize.height()}}));
    for (QPushButton *button : m_themeButtons)
        button->setText(translate(QStringLiteral("shareDialog.") + button->property("theme").toString()));
    m_download->setText(translate(QStringLiteral("shareDialog.download")));
    m_copy->setText(translate(QStringLiteral("shareDialog.copy")));
    m_close->setText(translate(QStringLiteral("shareDialog.close")));
}

} // namespace tessaly
