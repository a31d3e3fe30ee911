/*
 * Lays out the brand, the current book's card, the navigation and a footer in one column. The
 * sidebar reports clicks as signals, and its setters change what it shows. Collapsing and
 * switching the arrangement both end in retranslate(), which refills the texts and rebuilds the
 * navigation buttons from the view table. What must outlive such a rebuild, the current view and
 * the marked keys, is therefore kept in members and applied to the new buttons.
 */
#include "app/ui/sidebar.h"

#include "app/i18n.h"
#include "app/ui/pulsingdot.h"
#include "app/ui/stylerole.h"
#include "app/ui/theme.h"
#include "app/viewtable.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// The label starts without text; most callers leave it to retranslate() or refreshBookCard().
QLabel *label(const char *role, QWidget *parent)
{
    auto *text = new QLabel(parent);
    StyleRole::set(text, role);
    return text;
}

QToolButton *smallButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    StyleRole::set(button, "icon");
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

Sidebar::Sidebar(QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("sidebar"));
    StyleRole::set(this, "sidebar");
    // A plain QWidget subclass paints its style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    m_group->setExclusive(true);

    m_navigation = new QWidget;
    m_navigationLayout = new QVBoxLayout(m_navigation);
    m_navigationLayout->setContentsMargins(10, 4, 10, 8);
    m_navigationLayout->setSpacing(1);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_navigation);
    // This must follow setWidget(), which turns the widget's background filling on.
    m_navigation->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(buildHeader());
    layout->addWidget(buildBookCard());
    layout->addWidget(scroll, 1);
    layout->addWidget(buildFooter());

    // This comes last because it reaches retranslate(), which writes to the widgets built above.
    // It also creates the first navigation buttons.
    setCollapsed(false);
}

QWidget *Sidebar::buildHeader()
{
    auto *header = new QWidget(this);
    m_brandMark = label("brandMark", header);
    m_brandMark->setText(QStringLiteral("T"));
    m_brandMark->setAlignment(Qt::AlignCenter);
    m_brandMark->setFixedSize(32, 32);
    m_brand = label("brand", header);
    m_brandLine = label("brandLine", header);
    m_brandLine->setWordWrap(true);
    m_collapse = smallButton(header);
    // The signal carries the wanted state; m_collapsed itself changes only in setCollapsed().
    connect(m_collapse, &QToolButton::clicked, this, [this] { Q_EMIT collapseToggled(!m_collapsed); });

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(m_brand);
    texts->addWidget(m_brandLine);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(16, 0, 12, 0);
    layout->setSpacing(10);
    layout->addWidget(m_brandMark);
    layout->addLayout(texts, 1);
    layout->addWidget(m_collapse);
    return header;
}

QWidget *Sidebar::buildBookCard()
{
    // The wrapper holds the margins around the card. setCollapsed() hides the wrapper rather than
    // the card, so the margins go as well.
    auto *outer = new QWidget(this);
    m_bookCard = new QWidget(outer);
    StyleRole::set(m_bookCard, "bookCard");
    m_bookCard->setAttribute(Qt::WA_StyledBackground);
    m_bookCaption = label("bookCaption", m_bookCard);
    m_bookTitle = label("bookTitle", m_bookCard);
    m_bookGenre = label("bookGenre", m_bookCard);
    m_bookTitle->setWordWrap(true);
    m_switchBook = new QToolButton(m_bookCard);
    m_classic = new QToolButton(m_bookCard);
    for (QToolButton *button : {m_switchBook, m_classic}) {
        StyleRole::set(button, "lang");
        button->setFocusPolicy(Qt::StrongFocus);
    }
    connect(m_switchBook, &QToolButton::clicked, this, &Sidebar::switchBookRequested);
    connect(m_classic, &QToolButton::clicked, this, &Sidebar::classicRequested);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(m_switchBook);
    buttons->addWidget(m_classic);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(m_bookCard);
    layout->setContentsMargins(14, 8, 12, 8);
    layout->setSpacing(1);
    layout->addWidget(m_bookCaption);
    layout->addWidget(m_bookTitle);
    layout->addWidget(m_bookGenre);
    layout->addLayout(buttons);
    auto *outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(12, 0, 12, 0);
    outerLayout->addWidget(m_bookCard);
    return outer;
}

QWidget *Sidebar::buildFooter()
{
    auto *footer = new QWidget(this);
    StyleRole::set(footer, "footer");
    footer->setAttribute(Qt::WA_StyledBackground);
    auto *avatar = label("avatar", footer);
    avatar->setFixedSize(32, 32);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setText(QStringLiteral("✎"));
    // The texts share one widget so that collapsing can hide them together while the avatar stays.
    m_footerTexts = new QWidget(footer);
    m_footerName = label("footerName", m_footerTexts);
    m_footerLine = label("footerLine", m_footerTexts);
    auto *texts = new QVBoxLayout(m_footerTexts);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(m_footerName);
    texts->addWidget(m_footerLine);
    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(18, 10, 12, 10);
    layout->setSpacing(10);
    layout->addWidget(avatar);
    layout->addWidget(m_footerTexts, 1);
    return footer;
}

void Sidebar::addSection(const QString &title, const QStringList &keys)
{
    auto *heading = label("sectionTitle", m_navigation);
    heading->setText(title.toUpper());
    heading->setVisible(!m_collapsed);
    // The gap separates sections, so the first one gets none.
    if (m_navigationLayout->count() > 0)
        m_navigationLayout->addSpacing(8);
    m_navigationLayout->addWidget(heading);
    for (const QString &key : keys) {
        auto *button = new QToolButton(m_navigation);
        button->setObjectName(QStringLiteral("navButton"));
        StyleRole::set(button, "nav");
        button->setCheckable(true);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(QSize(18, 18));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setFixedHeight(30);
        button->setToolButtonStyle(m_collapsed ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        // A literal "&" in a label is not a mnemonic.
        button->setText(QString(ViewTable::label(key)).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The tooltip and accessible name take the label without doubled ampersands. While the
        // sidebar shows icons only, the tooltip is where the name can be read.
        button->setToolTip(ViewTable::label(key));
        button->setAccessibleName(ViewTable::label(key));
        // A rebuilt button takes up the check its predecessor had, since m_currentView outlives
        // the buttons.
        button->setChecked(key == m_currentView);
        button->setProperty("viewKey", key);
        m_group->addButton(button);
        // Qt emits clicked() for a user's click but not for setChecked(), so setCurrentView() can
        // check a button without asking for the view again.
        connect(button, &QToolButton::clicked, this, [this, key] { Q_EMIT viewChosen(key); });
        m_navigationLayout->addWidget(button);
        m_buttons.insert(key, button);
    }
}

void Sidebar::rebuildNavigation()
{
    // The group and the map let go of the buttons before the loop below deletes them, so neither
    // is left with a dead pointer.
    for (QToolButton *button : std::as_const(m_buttons))
        m_group->removeButton(button);
    m_buttons.clear();
    while (QLayoutItem *item = m_navigationLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The alternative arrangement has two sections of its own; the other one follows the view
    // table's three groups.
    if (m_alternative) {
        addSection(translate(QStringLiteral("frame.alt.write")), ViewTable::writeSection());
        addSection(translate(QStringLiteral("frame.alt.manage")), ViewTable::manageSection());
    } else {
        for (ViewGroup group : {ViewGroup::Core, ViewGroup::World, ViewGroup::Tools}) {
            QStringList keys;
            for (const ViewEntry &view : ViewTable::group(group))
                keys.append(view.key);
            addSection(translate(ViewTable::groupTitleKey(group), {}, ViewTable::groupFallbackTitle(group)),
                       keys);
        }
    }
    m_navigationLayout->addStretch(1);
    // New buttons have neither icons nor dots. The old dots were deleted with the buttons they
    // belonged to, so m_marked supplies them again.
    refreshIcons();
    for (const QString &key : std::as_const(m_marked))
        placeMark(key);
}

void Sidebar::setMarked(const QString &key, bool marked)
{
    if (marked == m_marked.contains(key))
        return;
    if (marked)
        m_marked.insert(key);
    else
        m_marked.remove(key);
    // placeMark() reads m_marked, so the set has to be updated first.
    placeMark(key);
}

void Sidebar::placeMark(const QString &key)
{
    // A key may have no button in the present arrangement. Its mark stays in m_marked and appears
    // when a rebuild creates the button.
    QToolButton *button = m_buttons.value(key);
    if (!button)
        return;
    PulsingDot *dot = button->findChild<PulsingDot *>();
    if (!m_marked.contains(key)) {
        delete dot;
        return;
    }
    // An existing dot is reused, so placing a mark twice leaves one dot.
    if (!dot) {
        dot = new PulsingDot(button);
        dot->setObjectName(QStringLiteral("navigationDot"));
    }
    // Beside the icon, which stays in place whether the sidebar shows texts or not.
    dot->move(button->iconSize().width() + 4, 4);
    // A child added to a parent that is already visible stays hidden until it is shown.
    dot->show();
}

void Sidebar::refreshIcons()
{
    // The alternative arrangement uses the dark look's icon colour whatever the theme.
    const bool darkLook = m_dark || m_alternative;
    const QColor color = Theme::mutedColor(darkLook);
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setIcon(Theme::icon(it.key(), color));
    // The icon shows what a click will do, not the present state.
    m_collapse->setIcon(
        Theme::icon(m_collapsed ? QStringLiteral("expand") : QStringLiteral("collapse"), color));
}

void Sidebar::setAlternative(bool alternative)
{
    m_alternative = alternative;
    // The property is set before the polishing below, which evaluates the style sheet against it.
    setProperty("alternative", alternative);
    // The style sheet selects descendants on this property: every one needs polishing again.
    QList<QWidget *> widgets = findChildren<QWidget *>();
    // findChildren() leaves out the sidebar itself.
    widgets.prepend(this);
    for (QWidget *widget : std::as_const(widgets)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
    retranslate();
}

void Sidebar::setCollapsed(bool collapsed)
{
    // The flag is set first because retranslate() and the sections it rebuilds read it for
    // headings, button style and tooltip.
    m_collapsed = collapsed;
    setFixedWidth(collapsed ? collapsedWidth : expandedWidth);
    m_brand->setVisible(!collapsed);
    // The tagline needs both conditions: an expanded sidebar and the alternative arrangement.
    m_brandLine->setVisible(!collapsed && m_alternative);
    m_bookCard->parentWidget()->setVisible(!collapsed);
    m_footerTexts->setVisible(!collapsed);
    m_brandMark->setVisible(!collapsed);
    retranslate();
}

void Sidebar::setCurrentView(const QString &key)
{
    // The key is stored even when no button has it, so a later rebuild can check the right entry.
    m_currentView = key;
    if (QToolButton *button = m_buttons.value(key))
        button->setChecked(true);
    else if (QAbstractButton *checked = m_group->checkedButton()) {
        // An exclusive group refuses to uncheck its only checked button, so exclusivity is lifted
        // for that one change. Otherwise the previous entry would stay highlighted for a view
        // without an entry.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

void Sidebar::setBook(const std::optional<Record> &book)
{
    // The record is kept because retranslate() fills the card again without being given the book.
    m_book = book;
    refreshBookCard();
}

void Sidebar::setDark(bool dark)
{
    m_dark = dark;
    // The icons are made in a fixed colour, so a change of theme has to make them again.
    refreshIcons();
}

void Sidebar::refreshBookCard()
{
    const QString title = m_book ? textField(*m_book, "title") : QString();
    // A genre of blanks only trims to nothing and reads as unset, as does a missing book.
    const QString genre = m_book ? textField(*m_book, "genre").trimmed() : QString();
    m_bookTitle->setText(m_book ? title : translate(QStringLiteral("frame.book.none")));
    m_bookGenre->setText(genre.isEmpty() ? translate(QStringLiteral("frame.book.genreUnset")) : genre);
}

void Sidebar::retranslate()
{
    m_brand->setText(translate(QStringLiteral("appName"), {}, QStringLiteral("Tessaly")));
    m_brandLine->setText(translate(QStringLiteral("frame.alt.tagline")));
    m_brandLine->setVisible(!m_collapsed && m_alternative);
    const QString collapseText = translate(m_collapsed ? QStringLiteral("frame.sidebar.expand")
                                                       : QStringLiteral("frame.sidebar.collapse"));
    m_collapse->setToolTip(collapseText);
    m_collapse->setAccessibleName(collapseText);
    m_bookCaption->setText(translate(QStringLiteral("frame.book.current")));
    m_switchBook->setText(translate(QStringLiteral("frame.alt.switchBook")));
    m_classic->setText(translate(QStringLiteral("frame.alt.classic")));
    // Both buttons belong to the alternative arrangement and are hidden in the other.
    m_switchBook->setVisible(m_alternative);
    m_classic->setVisible(m_alternative);
    m_footerName->setText(translate(QStringLiteral("frame.footer.author")));
    m_footerLine->setText(translate(QStringLiteral("frame.footer.workspace")));
    refreshBookCard();
    // Headings and entries get their texts when they are created, so new texts need new widgets.
    rebuildNavigation();
}

} // namespace tessaly
