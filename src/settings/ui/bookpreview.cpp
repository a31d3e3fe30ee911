/*
 * Builds a small framed card with a cover block on the left and title and genre on the right. The
 * three labels are the only state: setContent() writes their texts and the getters read them back.
 * Their layout, fonts and colours are fixed once in the constructor.
 */
#include "settings/ui/bookpreview.h"
#include "app/ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

BookPreview::BookPreview(QWidget *parent)
    : QFrame(parent)
    , m_initial(new QLabel(this))
    , m_title(new QLabel(this))
    , m_genre(new QLabel(this))
{
    setObjectName(QStringLiteral("bookPreview"));
    setFrameShape(QFrame::StyledPanel);
    m_initial->setObjectName(QStringLiteral("bookPreviewInitial"));
    m_initial->setAlignment(Qt::AlignCenter);
    m_initial->setFixedSize(56, 72);
    // A label does not paint its background by default; without this the Highlight role below
    // would not show and the initial would stand in HighlightedText on the plain frame.
    m_initial->setAutoFillBackground(true);
    m_initial->setBackgroundRole(QPalette::Highlight);
    m_initial->setForegroundRole(QPalette::HighlightedText);
    QFont initialFont = m_initial->font();
    initialFont.setFamilies({QStringLiteral("Noto Serif CJK TC"), QStringLiteral("Noto Serif CJK SC")});
    Theme::scale(initialFont, 2);
    initialFont.setBold(true);
    // font() gives no way to change the label's font in place, so the copy is changed and then
    // set.
    m_initial->setFont(initialFont);

    m_title->setObjectName(QStringLiteral("bookPreviewTitle"));
    QFont titleFont = m_title->font();
    Theme::scale(titleFont, 1.2);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setWordWrap(true);
    m_genre->setObjectName(QStringLiteral("bookPreviewGenre"));
    m_genre->setForegroundRole(QPalette::PlaceholderText);

    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    // Equal stretches above and below keep title and genre vertically centred beside the cover.
    text->addStretch(1);
    text->addWidget(m_title);
    text->addWidget(m_genre);
    text->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(14);
    layout->addWidget(m_initial);
    // The text column takes all spare width, while the cover keeps its fixed 56 pixels.
    layout->addLayout(text, 1);
}

void BookPreview::setContent(const QString &initial, const QString &title, const QString &genre)
{
    m_initial->setText(initial);
    m_title->setText(title);
    m_genre->setText(genre);
}

QString BookPreview::initial() const
{
    return m_initial->text();
}

QString BookPreview::title() const
{
    return m_title->text();
}

QString BookPreview::genre() const
{
    return m_genre->text();
}

} // namespace tessaly
