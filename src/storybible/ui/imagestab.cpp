#include "storybible/ui/imagestab.h"

#include "app/downscaledimage.h"
#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/stylerole.h"
#include "storybible/characterlist.h"
#include "storybible/characterssession.h"

#include <QFileDialog>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace tessaly {

namespace {

constexpr int kPreviewWidth = 220;

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

} // namespace

ImagesTab::ImagesTab(CharactersSession &session, ToastCenter &toasts, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_toasts(toasts)
    , m_upload(new QPushButton(this))
    , m_empty(new QLabel(this))
    , m_images(new QWidget)
    , m_imageLayout(new QVBoxLayout(m_images))
{
    StyleRole::set(m_upload, "primary");
    StyleRole::set(m_empty, "hint");
    m_imageLayout->setAlignment(Qt::AlignTop);
    m_imageLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_images);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(m_upload, 0, Qt::AlignLeft);
    layout->addWidget(m_empty);
    layout->addWidget(scroll, 1);
    connect(m_upload, &QPushButton::clicked, this, [this] {
        QStringList patterns;
        for (const QByteArray &format : QImageReader::supportedImageFormats())
            patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
        const QString path =
            QFileDialog::getOpenFileName(this, text("characters.uploadImage"), QString(),
                                         QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' '))));
        if (!path.isEmpty())
            upload(path);
    });
    retranslate();
}

ImagesTab::~ImagesTab() = default;

void ImagesTab::upload(const QString &path)
{
    const QString characterId = m_session.selectedId();
    if (characterId.isEmpty())
        return;
    m_upload->setEnabled(false);
    auto *watcher = new QFutureWatcher<DownscaledImage>(this);
    connect(watcher, &QFutureWatcher<DownscaledImage>::finished, this, [this, watcher, characterId] {
        const DownscaledImage image = watcher->result();
        watcher->deleteLater();
        m_upload->setEnabled(true);
        if (!image.ok()) {
            m_toasts.warning(image.errorText());
        } else if (m_session.selectedId() == characterId) {
            if (image.oversized)
                m_toasts.warning(text("characters.imageTooLarge"));
            reportStoreResult(m_toasts, m_session.addImage(image), QStringLiteral("toast.error"));
        }
        Q_EMIT uploadFinished();
    });
    watcher->setFuture(QtConcurrent::run([path] { return DownscaledImage::read(path); }));
}

void ImagesTab::load()
{
    m_empty->setVisible(m_session.images().empty());
    m_upload->setEnabled(!m_session.selectedId().isEmpty());
    // The same pictures re-read (a caption stored as typed, among others) keep their cards.
    const QStringList ids = recordIds(m_session.images());
    if (m_fields.shows(ids)) {
        m_fields.refresh(m_session.images());
        return;
    }
    m_fields.reset(ids);
    while (QLayoutItem *item = m_imageLayout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    QHBoxLayout *row = nullptr;
    int inRow = 0;
    for (const Record &asset : m_session.images()) {
        if (!row || inRow == 2) {
            row = new QHBoxLayout;
            row->setAlignment(Qt::AlignLeft);
            auto *holder = new QWidget(m_images);
            holder->setLayout(row);
            m_imageLayout->addWidget(holder);
            inRow = 0;
        }
        row->addWidget(card(textField(asset, "id"), textField(asset, "label"), textField(asset, "data")));
        ++inRow;
    }
}

QWidget *ImagesTab::card(const QString &assetId, const QString &label, const QString &dataUrl)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("imageCard"));
    card->setFrameShape(QFrame::StyledPanel);
    auto *picture = new QLabel(card);
    const QImage image = DownscaledImage::decodeDataUrl(dataUrl);
    if (!image.isNull())
        picture->setPixmap(QPixmap::fromImage(image.scaledToWidth(kPreviewWidth, Qt::SmoothTransformation)));
    auto *caption = new CommittedLineEdit(card);
    caption->setText(label);
    caption->setObjectName(QStringLiteral("imageCaption"));
    caption->setPlaceholderText(text("characters.caption"));
    // Each committed change is stored at once; the tab is not rebuilt for it.
    connect(caption, &CommittedLineEdit::committedTextChanged, this, [this, assetId](const QString &value) {
        reportStoreResult(m_toasts, m_session.setImageLabel(assetId, value), QStringLiteral("toast.error"));
    });
    m_fields.add(assetId, caption, [](const Record &r) { return textField(r, "label"); });
    auto *avatar = new QPushButton(text("characters.setAvatar"), card);
    connect(avatar, &QPushButton::clicked, this, [this, assetId] {
        if (reportStoreResult(m_toasts, m_session.setAvatar(assetId),
                              QStringLiteral("characters.saveFailed")))
            m_toasts.success(text("toast.saved"));
    });
    auto *remove = new QPushButton(text("common.delete"), card);
    connect(remove, &QPushButton::clicked, this, [this, assetId] {
        if (reportStoreResult(m_toasts, m_session.deleteImage(assetId),
                              QStringLiteral("common.deleteFailed")))
            m_toasts.success(text("toast.deleted"));
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(avatar);
    buttons->addWidget(remove);
    auto *layout = new QVBoxLayout(card);
    layout->addWidget(picture);
    layout->addWidget(caption);
    layout->addLayout(buttons);
    card->setFixedWidth(kPreviewWidth + 24);
    return card;
}

void ImagesTab::retranslate()
{
    m_upload->setText(text("characters.uploadImage"));
    m_empty->setText(text("characters.noImages"));
    m_fields.invalidate();
    load();
}

} // namespace tessaly
