/*
 * Draws the large panel at the top of home: banner buttons, avatar and greeting, the two action
 * buttons, and the figure tiles. Each setter stores one piece of state, and those that affect
 * wording call showTexts, which writes all the state-dependent texts again, so the setters can be
 * called in any order. Fixed captions are written by retranslate, which also passes the change on
 * to the tiles. Button clicks are only relayed as signals. The background is painted by hand: the
 * banner picture when there is one, otherwise a gradient in the accent colour.
 */
#include "progress/ui/homehero.h"

#include "app/i18n.h"
#include "app/ui/initialavatar.h"
#include "app/ui/stylerole.h"
#include "progress/ui/homefiguretiles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr int avatarSize = 64;
constexpr qreal cornerRadius = 16;

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

QPushButton *button(const char *objectName, const char *role, QWidget *parent)
{
    auto *result = new QPushButton(parent);
    result->setObjectName(QString::fromLatin1(objectName));
    StyleRole::set(result, role);
    return result;
}

// The picture scaled to cover the rectangle, its middle kept.
QRectF coveredSource(const QSizeF &picture, const QSizeF &target)
{
    // The larger ratio is the one that leaves no gap. For a 1600 by 400 picture and an 800 by 400
    // target the ratios are 0.5 and 1, so the scale is 1, the part shown is 800 by 400, and it
    // starts at x = 400. Neither side of the picture may be 0, as both are divided by.
    const qreal scale = std::max(target.width() / picture.width(), target.height() / picture.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    return {QPointF((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2), shown};
}

} // namespace

HomeHero::HomeHero(QWidget *parent)
    : QFrame(parent)
    , m_avatar(new InitialAvatar(avatarSize, this))
    , m_label(new QLabel(this))
    , m_heading(new QLabel(this))
    , m_text(new QLabel(this))
    , m_chip(new QLabel(this))
    , m_figures(new HomeFigureTiles(this))
{
    setObjectName(QStringLiteral("homeHero"));
    StyleRole::set(this, "homeHero");
    m_label->setObjectName(QStringLiteral("heroLabel"));
    StyleRole::set(m_label, "homeHeroLabel");
    m_heading->setObjectName(QStringLiteral("greeting"));
    StyleRole::set(m_heading, "homeGreeting");
    m_heading->setWordWrap(true);
    m_text->setObjectName(QStringLiteral("heroText"));
    StyleRole::set(m_text, "homeHeroText");
    m_text->setWordWrap(true);
    m_chip->setObjectName(QStringLiteral("currentBookChip"));
    StyleRole::set(m_chip, "chip");

    auto *greeting = new QVBoxLayout;
    greeting->setSpacing(6);
    greeting->addWidget(m_label);
    greeting->addWidget(m_heading);
    greeting->addWidget(m_text);
    greeting->addWidget(m_chip, 0, Qt::AlignLeft);
    auto *top = new QHBoxLayout;
    top->setSpacing(18);
    top->addWidget(m_avatar, 0, Qt::AlignTop);
    top->addLayout(greeting, 1);

    m_main = button("homeMain", "primary", this);
    m_share = button("shareProgressCard", "", this);
    m_actions = new QWidget(this);
    auto *actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->addWidget(m_main);
    actions->addWidget(m_share);
    actions->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 18, 28, 24);
    layout->setSpacing(14);
    // buildButtons also creates m_remove, so it has to run before setBannerKept below.
    layout->addWidget(buildButtons());
    layout->addLayout(top);
    layout->addWidget(m_actions);
    layout->addWidget(m_figures);

    connect(m_main, &QPushButton::clicked, this, &HomeHero::mainClicked);
    connect(m_share, &QPushButton::clicked, this, &HomeHero::shareClicked);
    setBannerKept(false);
    // An empty picture starts the panel on the gradient and gives the "banner" property a definite
    // false.
    showBanner({});
}

// Makes the row of banner and profile buttons, held to the right by the stretch in front. The row
// is not among the parts that setHasBooks hides, so it can be used before there is a book.
QWidget *HomeHero::buildButtons()
{
    auto *row = new QWidget(this);
    m_cover = button("coverBanner", "homeBannerButton", row);
    m_profile = button("editProfile", "homeBannerButton", row);
    m_remove = button("removeBanner", "homeBannerButton", row);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(m_cover);
    layout->addWidget(m_profile);
    layout->addWidget(m_remove);
    connect(m_cover, &QPushButton::clicked, this, &HomeHero::coverBannerClicked);
    connect(m_profile, &QPushButton::clicked, this, &HomeHero::editProfileClicked);
    connect(m_remove, &QPushButton::clicked, this, &HomeHero::removeBannerClicked);
    return row;
}

void HomeHero::setHasBooks(bool hasBooks)
{
    m_hasBooks = hasBooks;
    // Without books only the avatar, the heading, the text and the top buttons remain. The casts
    // give the braced list a single element type.
    for (QWidget *part : {static_cast<QWidget *>(m_label), static_cast<QWidget *>(m_chip), m_actions,
                          static_cast<QWidget *>(m_figures)})
        part->setVisible(hasBooks);
    showTexts();
}

void HomeHero::showName(const QString &displayName)
{
    m_name = displayName;
    m_avatar->setName(displayName);
    showTexts();
}

// Only shows or hides the remove button. showBanner does not call it, so the caller has to keep
// the two in step.
void HomeHero::setBannerKept(bool kept)
{
    m_remove->setVisible(kept);
}

void HomeHero::showBanner(const QImage &picture)
{
    m_banner = picture;
    // The scaled copy is dropped because paintEvent compares only sizes: a new picture in a panel
    // of unchanged size would otherwise go on showing the old one.
    m_shownBanner = QPixmap();
    // Text over a picture is drawn light on the darkened picture, in either theme.
    setProperty("banner", !picture.isNull());
    // Qt does not restyle a widget when a dynamic property changes, so the role is set again,
    // after the property.
    StyleRole::set(this, "homeHero");
    update();
}

void HomeHero::showBook(const std::optional<QString> &title)
{
    m_bookTitle = title;
    showTexts();
}

// Changes only the wording of the main button; mainClicked is emitted the same way in both cases,
// so the receiver has to know which one applies.
void HomeHero::showNextChapter(bool hasNext)
{
    m_hasNext = hasNext;
    showTexts();
}

void HomeHero::retranslate()
{
    m_cover->setText(text("home.coverBanner"));
    m_profile->setText(text("home.editProfile"));
    m_remove->setText(text("home.removeBanner"));
    m_label->setText(text("home.deskLabel"));
    m_share->setText(text("home.shareProgressCard"));
    m_figures->retranslate();
    showTexts();
}

void HomeHero::showTexts()
{
    // With books the name goes into a greeting; without them the heading is the bare name.
    m_heading->setText(
        m_hasBooks ? translate(QStringLiteral("home.greeting"), {{QStringLiteral("name"), m_name}}) : m_name);
    m_text->setText(text(m_hasBooks ? "home.heroText" : "home.noBooksSubtitle"));
    // No book and a book with an empty title get different texts. The second check is needed
    // because value_or returns an empty title as it is.
    QString title = m_bookTitle.value_or(text("home.noBook"));
    if (m_bookTitle && title.isEmpty())
        title = text("home.untitledProject");
    m_chip->setText(text("home.currentBook") + QStringLiteral(": ") + title);
    m_main->setText(text(m_hasNext ? "home.continueWriting" : "home.addBook"));
}

void HomeHero::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    // The half pixel inset puts the path on pixel centres, so the border, 1 wide, stays inside the
    // widget and looks sharp.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.setClipPath(shape);
    if (m_banner.isNull()) {
        const QColor accent = palette().color(QPalette::Highlight);
        QColor soft = accent;
        soft.setAlphaF(0.16f);
        QColor faint = accent;
        faint.setAlphaF(0.04f);
        QLinearGradient ground(rect().topLeft(), rect().bottomRight());
        ground.setColorAt(0, soft);
        ground.setColorAt(1, faint);
        // The base colour goes first because both ends of the gradient are mostly transparent, 16%
        // at the top left and 4% at the bottom right.
        painter.fillPath(shape, palette().color(QPalette::Base));
        painter.fillPath(shape, ground);
    } else {
        // Cropping and smooth scaling are costly, so the result is kept and made again only when
        // the panel's size differs. The crop already has the panel's proportions, apart from
        // rounding to whole pixels, so ignoring the aspect ratio hardly distorts it and gives
        // exactly the size this check compares.
        if (m_shownBanner.size() != size())
            m_shownBanner =
                QPixmap::fromImage(m_banner.copy(coveredSource(m_banner.size(), size()).toRect())
                                       .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter.drawPixmap(0, 0, m_shownBanner);
        // A black veil, denser towards the bottom (alpha 90 to 170 of 255), keeps light text
        // readable on a bright picture.
        QLinearGradient shade(rect().topLeft(), rect().bottomLeft());
        shade.setColorAt(0, QColor(0, 0, 0, 90));
        shade.setColorAt(1, QColor(0, 0, 0, 170));
        painter.fillPath(shape, shade);
    }
    // Half of the border's width lies outside the shape, so with the clip still set that half
    // would be cut away.
    painter.setClipping(false);
    QColor border = palette().color(QPalette::WindowText);
    border.setAlphaF(0.12f);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

} // namespace tessaly
