/*
 * Shows which view and book are current and offers the window's buttons, in one of two
 * arrangements built from the same widgets. setAlternative(), setView(), setBookTitle() and
 * setDark() store their value and call refreshTexts(), which writes the labels from the stored
 * state, so they can come in any order. Button clicks leave as signals; it is for the receiver to
 * act and to report the result back through the setters. Icons are drawn only from setDark(), so
 * it has to be called once before they appear.
 */
#include "app/ui/headerbar.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "app/ui/theme.h"
#include "app/viewtable.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QToolButton *iconButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    StyleRole::set(button, "icon");
    // A tool button takes focus only from the Tab key by default; this lets a click focus it too.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(18, 18));
    return button;
}

// Language codes with their button texts, in display order. The texts are fixed, so they read the
// same in every interface language. The codes are also the keys of m_languageButtons and of the
// names table in refreshTexts(), so a new language needs an entry in both tables.
const QList<QPair<QString, QString>> &languageButtons()
{
    static const QList<QPair<QString, QString>> buttons{{QStringLiteral("zh-TW"), QStringLiteral("繁")},
                                                        {QStringLiteral("zh-CN"), QStringLiteral("简")},
                                                        {QStringLiteral("en"), QStringLiteral("EN")}};
    return buttons;
}

} // namespace

HeaderBar::HeaderBar(QWidget *parent)
    : QWidget(parent)
{
    StyleRole::set(this, "header");
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(32, 18, 24, 14);
    layout->setSpacing(16);
    layout->addWidget(buildTitles(), 1);
    layout->addWidget(buildActions(), 0, Qt::AlignTop);
    // Comes last because it shows, hides and fills widgets that the two build methods create.
    setAlternative(false);
}

QWidget *HeaderBar::buildTitles()
{
    auto *titles = new QWidget(this);
    m_viewLabel = new QLabel(titles);
    StyleRole::set(m_viewLabel, "viewLabel");
    QFont small = Theme::interfaceFont(12);
    small.setCapitalization(QFont::SmallCaps);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    small.setWeight(QFont::DemiBold);
    m_viewLabel->setFont(small);
    m_trail = new QLabel(titles);
    StyleRole::set(m_trail, "trail");
    m_heading = new QLabel(titles);
    StyleRole::set(m_heading, "heading");
    m_chip = new QLabel(titles);
    m_chip->setObjectName(QStringLiteral("headerChip"));
    StyleRole::set(m_chip, "chip");
    m_hint = new QLabel(titles);
    StyleRole::set(m_hint, "hint");

    m_tabs = new QWidget(titles);
    m_tabGroup = new QButtonGroup(this);
    auto *tabLayout = new QHBoxLayout(m_tabs);
    tabLayout->setContentsMargins(0, 4, 0, 0);
    tabLayout->setSpacing(4);
    for (const QString &key : ViewTable::alternativeTabs()) {
        auto *tab = new QToolButton(m_tabs);
        StyleRole::set(tab, "tab");
        tab->setCheckable(true);
        tab->setFocusPolicy(Qt::StrongFocus);
        m_tabGroup->addButton(tab);
        m_tabButtons.insert(key, tab);
        tabLayout->addWidget(tab);
        // clicked is not emitted by setChecked(), so setView() can mark a tab without sending
        // viewChosen() back to the caller. The key is captured by copy because the loop variable
        // is gone by the time of the click.
        connect(tab, &QToolButton::clicked, this, [this, key] { Q_EMIT viewChosen(key); });
    }
    tabLayout->addStretch(1);

    auto *headingRow = new QHBoxLayout;
    headingRow->setSpacing(12);
    headingRow->addWidget(m_heading);
    headingRow->addWidget(m_chip, 0, Qt::AlignVCenter);
    headingRow->addWidget(m_hint, 0, Qt::AlignVCenter);
    headingRow->addStretch(1);

    auto *layout = new QVBoxLayout(titles);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(m_viewLabel);
    layout->addWidget(m_trail);
    layout->addLayout(headingRow);
    layout->addWidget(m_tabs);
    return titles;
}

QWidget *HeaderBar::buildActions()
{
    auto *actions = new QWidget(this);
    m_addChapter = iconButton(actions);
    StyleRole::set(m_addChapter, "lang");
    m_addChapter->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_addChapter, &QToolButton::clicked, this, &HeaderBar::addChapterClicked);

    m_bell = iconButton(actions);
    // A child of the bell that no layout manages: setReminderCount() gives it its place and size.
    m_badge = new QLabel(m_bell);
    StyleRole::set(m_badge, "badge");
    m_badge->setAlignment(Qt::AlignCenter);
    // Lets clicks on the number reach the bell below it.
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_bell, &QToolButton::clicked, this, &HeaderBar::bellClicked);

    auto *languages = new QWidget(actions);
    StyleRole::set(languages, "langGroup");
    languages->setAttribute(Qt::WA_StyledBackground);
    auto *languageLayout = new QHBoxLayout(languages);
    languageLayout->setContentsMargins(3, 3, 3, 3);
    languageLayout->setSpacing(2);
    auto *languageGroup = new QButtonGroup(this);
    for (const auto &[code, text] : languageButtons()) {
        auto *button = new QToolButton(languages);
        StyleRole::set(button, "lang");
        button->setText(text);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(Theme::interfaceFont(12));
        languageGroup->addButton(button);
        languageLayout->addWidget(button);
        m_languageButtons.insert(code, button);
        connect(button, &QToolButton::clicked, this, [this, code] { Q_EMIT languageChosen(code); });
    }

    m_theme = iconButton(actions);
    connect(m_theme, &QToolButton::clicked, this, &HeaderBar::themeToggleClicked);

    auto *layout = new QHBoxLayout(actions);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_addChapter);
    layout->addWidget(m_bell);
    layout->addWidget(languages);
    layout->addWidget(m_theme);
    return actions;
}

// Switches arrangement by visibility alone: the trail shows in the normal one, the hint and tabs
// in the alternative one. The view label and heading stay in both, but refreshTexts() gives the
// view label another text.
void HeaderBar::setAlternative(bool alternative)
{
    m_alternative = alternative;
    m_trail->setVisible(!alternative);
    m_hint->setVisible(alternative);
    m_tabs->setVisible(alternative);
    refreshTexts();
}

void HeaderBar::setView(const QString &key)
{
    m_view = key;
    if (QToolButton *tab = m_tabButtons.value(key)) {
        tab->setChecked(true);
    } else if (QAbstractButton *checked = m_tabGroup->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for a
        // moment. Otherwise the last tab would stay marked while a view without a tab is current.
        m_tabGroup->setExclusive(false);
        checked->setChecked(false);
        m_tabGroup->setExclusive(true);
    }
    refreshTexts();
}

void HeaderBar::setAddChapterVisible(bool visible)
{
    m_addChapter->setVisible(visible);
}

void HeaderBar::setBookTitle(const std::optional<QString> &title)
{
    m_bookTitle = title;
    refreshTexts();
}

void HeaderBar::setChip(const QString &text, bool alert)
{
    m_chip->setText(text);
    m_chip->setVisible(!text.isEmpty());
    // A property that was never set reads as false, so the style is worked out again only when the
    // alert state really changes, not at each new text.
    if (m_chip->property("alert").toBool() != alert) {
        m_chip->setProperty("alert", alert);
        m_chip->style()->unpolish(m_chip); // the style sheet selects on the property
        m_chip->style()->polish(m_chip);
    }
}

void HeaderBar::setReminderCount(int count)
{
    m_badge->setVisible(count > 0);
    // Caps the width of the badge: 99 shows as "99", 100 as "99+".
    m_badge->setText(count > 99 ? QStringLiteral("99+") : QString::number(count));
    m_badge->adjustSize();
    const int width = qMax(16, m_badge->sizeHint().width());
    // The right edge stays 2 pixels past the bell's preferred width and a longer text grows to the
    // left: for a bell 30 wide, a badge of 16 starts at 30 - 16 + 2 = 16, one of 24 at 8.
    m_badge->setGeometry(m_bell->sizeHint().width() - width + 2, 0, width, 16);
    // The count is not stored, so refreshTexts() cannot rebuild this text; it takes a new language
    // at the next call of this method.
    const QString name =
        translate(QStringLiteral("frame.reminders.open"), {{QStringLiteral("count"), count}});
    m_bell->setToolTip(name);
    m_bell->setAccessibleName(name);
}

void HeaderBar::setLanguage(const QString &language)
{
    // The group unchecks the previous button. A code without a button leaves the choice as it was,
    // and languageChosen() is not emitted.
    if (QToolButton *button = m_languageButtons.value(language))
        button->setChecked(true);
}

void HeaderBar::setDark(bool dark)
{
    m_dark = dark;
    refreshIcons();
    refreshTexts();
}

void HeaderBar::refreshIcons()
{
    const QColor color = Theme::textColor(m_dark);
    m_bell->setIcon(Theme::icon(QStringLiteral("bell"), color));
    // The icon stands for the theme a click leads to, so the dark theme shows the sun; the tooltip
    // in refreshTexts() follows the same rule.
    m_theme->setIcon(Theme::icon(m_dark ? QStringLiteral("sun") : QStringLiteral("moon"), color));
    m_addChapter->setIcon(Theme::icon(QStringLiteral("plus"), color, 16));
}

void HeaderBar::retranslate()
{
    refreshTexts();
}

void HeaderBar::refreshTexts()
{
    const QString label = ViewTable::label(m_view);
    m_viewLabel->setText(m_alternative ? translate(QStringLiteral("frame.alt.preview")) : label);
    QStringList trail{ViewTable::label(ViewTable::library)};
    // Only a missing title drops this part: with a book the trail has the form "Library > Book >
    // View", without one "Library > View".
    if (m_bookTitle)
        trail.append(*m_bookTitle);
    trail.append(label);
    m_trail->setText(trail.join(QStringLiteral(" > ")));
    m_heading->setText(label);
    m_hint->setText(translate(QStringLiteral("frame.alt.hint")));
    for (auto it = m_tabButtons.cbegin(); it != m_tabButtons.cend(); ++it)
        it.value()->setText(
            QString(ViewTable::label(it.key())).replace(QLatin1Char('&'), QStringLiteral("&&")));
    m_addChapter->setText(translate(QStringLiteral("frame.addChapter.label")));
    m_addChapter->setToolTip(translate(QStringLiteral("frame.addChapter.tip")));
    const QString themeText =
        translate(m_dark ? QStringLiteral("frame.theme.toLight") : QStringLiteral("frame.theme.toDark"));
    m_theme->setToolTip(themeText);
    m_theme->setAccessibleName(themeText);
    // Holds translation keys, not translated names, so the static table stays valid when the
    // language changes.
    static const QHash<QString, QString> names{
        {QStringLiteral("zh-TW"), QStringLiteral("frame.language.zhTW")},
        {QStringLiteral("zh-CN"), QStringLiteral("frame.language.zhCN")},
        {QStringLiteral("en"), QStringLiteral("frame.language.en")}};
    for (auto it = m_languageButtons.cbegin(); it != m_languageButtons.cend(); ++it) {
        it.value()->setToolTip(translate(names.value(it.key())));
        it.value()->setAccessibleName(translate(names.value(it.key())));
    }
}

} // namespace tessaly
