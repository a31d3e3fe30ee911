/*
 * Builds the formatting bar, turns clicks and choices into signals, and displays the state handed
 * to showState(). It does not touch the text itself, so the buttons and the style box follow the
 * document only when showState() is called. Buttons are registered in m_marks and m_aligns for
 * that purpose, and tool tips in m_tips, which retranslate() walks to put them in the current
 * language. The constructor creates everything first and calls retranslate() last.
 */
#include "writing/ui/editortoolbar.h"

#include "app/i18n.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

namespace tessaly {
namespace {

using editing::BlockStyle;
using richtext::Mark;

// Three lines of text aligned as the button sets them.
QIcon alignmentIcon(Qt::Alignment alignment, const QColor &color)
{
    // The bars lie between x = 4 and x = 28. The bar 16 wide starts at 4 when left-aligned, at (32
    // - 16) / 2 = 8 when centred and at 28 - 16 = 12 when right-aligned. Rows start at y = 6, 12,
    // 18 and 24, each 3 high.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const int widths[] = {24, 16, 24, 12};
    for (int row = 0; row < 4; ++row) {
        const int width = widths[row];
        const int x = alignment & Qt::AlignHCenter ? (32 - width) / 2
                      : alignment & Qt::AlignRight ? 28 - width
                                                   : 4;
        painter.fillRect(QRect(x, 6 + row * 6, width, 3), color);
    }
    return QIcon(pixmap);
}

struct BlockStyleText
{
    BlockStyle style;
    const char *key;
    const char *fallback;
};
// The order here is the order of the rows in the style box. retranslate() looks up texts by row
// number, so the box must be filled from this array and not sorted or added to elsewhere.
constexpr BlockStyleText kBlockStyles[] = {{BlockStyle::Body, "editor.style.body", "Body"},
                                           {BlockStyle::Heading1, "editor.style.h1", "Heading 1"},
                                           {BlockStyle::Heading2, "editor.style.h2", "Heading 2"},
                                           {BlockStyle::Quote, "editor.style.quote", "Quote"},
                                           {BlockStyle::SceneBreak, "editor.style.scene", "Scene Break"}};

} // namespace

EditorToolbar::EditorToolbar(QWidget *parent)
    : QWidget(parent)
{
    // A tool bar rather than a row of widgets: what does not fit moves behind its "more" button
    // instead of being clipped or widening the editor column.
    m_bar = new QToolBar(this);
    m_bar->setMovable(false);
    m_bar->setFloatable(false);
    m_bar->setContentsMargins(4, 2, 4, 2);
    // This is the object name Qt gives its own extension button. It is not part of the documented
    // interface, so the tip is skipped if no such button is found.
    if (auto *more = m_bar->findChild<QToolButton *>(QStringLiteral("qt_toolbarext_button")))
        m_tips.append({more, QStringLiteral("editorToolbar.more"), QStringLiteral("More tools")});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);

    m_style = new QComboBox(this);
    // The controls take no focus, so using them leaves the keyboard focus in the text.
    m_style->setFocusPolicy(Qt::NoFocus);
    // Items start without text, which retranslate() fills in. The style travels as item data, so
    // the handler and showState() do not depend on the row number.
    for (const BlockStyleText &entry : kBlockStyles)
        m_style->addItem(QString(), int(entry.style));
    // activated fires only on a choice by the user, unlike currentIndexChanged, so setting the
    // index in showState() does not come back as a styleChosen signal.
    connect(m_style, &QComboBox::activated, this,
            [this](int index) { Q_EMIT styleChosen(BlockStyle(m_style->itemData(index).toInt())); });
    m_bar->addWidget(m_style);

    m_size = new QComboBox(this);
    m_size->setFocusPolicy(Qt::NoFocus);
    for (const int size : {12, 14, 15, 16, 18, 20})
        m_size->addItem(QString::number(size), size);
    // defaultTextSize has to be one of the sizes above; findData() would otherwise return -1 and
    // leave the box without a selection.
    m_size->setCurrentIndex(m_size->findData(defaultTextSize));
    m_tips.append({m_size, QStringLiteral("writingDesk.toolbar.fontSize"), QStringLiteral("Font size")});
    connect(m_size, &QComboBox::activated, this,
            [this](int index) { Q_EMIT textSizeChosen(m_size->itemData(index).toInt()); });
    m_bar->addWidget(m_size);
    m_bar->addSeparator();

    addMarkButton(Mark::Bold, QStringLiteral("B"), QStringLiteral("writingDesk.toolbar.bold"),
                  QStringLiteral("Bold"));
    addMarkButton(Mark::Italic, QStringLiteral("I"), QStringLiteral("writingDesk.toolbar.italic"),
                  QStringLiteral("Italic"));
    addMarkButton(Mark::Underline, QStringLiteral("U"), QStringLiteral("writingDesk.toolbar.underline"),
                  QStringLiteral("Underline"));
    addMarkButton(Mark::Strike, QStringLiteral("S"), QStringLiteral("writingDesk.toolbar.strike"),
                  QStringLiteral("Strike"));
    m_bar->addSeparator();
    addAlignButton(Qt::AlignLeft, QStringLiteral("writingDesk.toolbar.alignLeft"),
                   QStringLiteral("Align left"));
    addAlignButton(Qt::AlignHCenter, QStringLiteral("writingDesk.toolbar.alignCenter"),
                   QStringLiteral("Align center"));
    addAlignButton(Qt::AlignRight, QStringLiteral("writingDesk.toolbar.alignRight"),
                   QStringLiteral("Align right"));
    m_bar->addSeparator();
    connect(addButton(QStringLiteral("\u275D"), QStringLiteral("writingDesk.toolbar.quote"),
                      QStringLiteral("Quote block")),
            &QToolButton::clicked, this, &EditorToolbar::quoteClicked);
    connect(addButton(QStringLiteral("\u2014\u2014"), QStringLiteral("writingDesk.toolbar.emDash"),
                      QStringLiteral("Insert em dash")),
            &QToolButton::clicked, this, &EditorToolbar::emDashClicked);
    connect(addButton(QStringLiteral("\u21B5"), QStringLiteral("writingDesk.toolbar.lineBreak"),
                      QStringLiteral("Insert paragraph break")),
            &QToolButton::clicked, this, &EditorToolbar::lineBreakClicked);
    m_bar->addSeparator();
    // The long text serves as the tool tip; the short label on the button comes from
    // retranslate().
    m_publishCopy =
        addButton(QString(), QStringLiteral("publishing.copy"), QStringLiteral("Copy for publishing"));
    connect(m_publishCopy, &QToolButton::clicked, this, &EditorToolbar::publishCopyClicked);
    // An empty widget that takes up the spare width and so pushes the quick switcher button to the
    // far end of the bar.
    auto *stretch = new QWidget(m_bar);
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_bar->addWidget(stretch);
    m_quickSwitch = addButton(QString(), QStringLiteral("writingDesk.toolbar.quickSwitch"),
                              QStringLiteral("Quick switch"));
    connect(m_quickSwitch, &QToolButton::clicked, this, &EditorToolbar::quickSwitcherClicked);
    // Has to come last, since it uses the style box, the publish button and the list of tips.
    retranslate();
}

void EditorToolbar::setQuickSwitchKeys(const QString &keys)
{
    // The button has no label until this is called, and retranslate() leaves the label alone.
    m_quickSwitch->setText(keys);
}

void EditorToolbar::retranslate()
{
    for (int row = 0; row < m_style->count(); ++row)
        m_style->setItemText(row, translate(QLatin1String(kBlockStyles[row].key), {},
                                            QLatin1String(kBlockStyles[row].fallback)));
    m_publishCopy->setText(translate(QStringLiteral("publishing.copyShort")));
    for (const ToolTip &tip : m_tips) {
        tip.widget->setToolTip(translate(tip.key, {}, tip.fallback));
        // The labels are mostly symbols or single letters, which tell a screen reader little, so
        // it gets the tool tip's words.
        tip.widget->setAccessibleName(tip.widget->toolTip());
    }
}

void EditorToolbar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The alignment pictures are drawn in the text colour, which the theme changes.
    if (event->type() == QEvent::PaletteChange)
        for (auto it = m_aligns.begin(); it != m_aligns.end(); ++it)
            it.value()->setIcon(
                alignmentIcon(Qt::Alignment(it.key()), palette().color(QPalette::ButtonText)));
    QWidget::changeEvent(event);
}

// Adds to the end of the bar, so the order of calls in the constructor is the order on screen.
QToolButton *EditorToolbar::addButton(const QString &text, const QString &toolTipKey, const QString &toolTip)
{
    auto *button = new QToolButton(this);
    button->setText(text);
    m_tips.append({button, toolTipKey, toolTip});
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setMinimumSize(30, 28);
    m_bar->addWidget(button);
    return button;
}

void EditorToolbar::addMarkButton(Mark mark, const QString &text, const QString &key, const QString &fallback)
{
    QToolButton *button = addButton(text, key, fallback);
    // A checkable button flips by itself when clicked. The signal therefore carries only the mark,
    // not the new state, and the next showState() sets the button to what the text really has.
    button->setCheckable(true);
    QFont font = button->font();
    font.setBold(mark == Mark::Bold);
    font.setItalic(mark == Mark::Italic);
    font.setUnderline(mark == Mark::Underline);
    font.setStrikeOut(mark == Mark::Strike);
    button->setFont(font);
    connect(button, &QToolButton::clicked, this, [this, mark] { Q_EMIT markToggled(mark); });
    // showState() uses the entries for bold, italic, underline and strike without a null check, so
    // all four must be registered here before it is called.
    m_marks.insert(int(mark), button);
}

void EditorToolbar::addAlignButton(Qt::Alignment alignment, const QString &key, const QString &fallback)
{
    QToolButton *button = addButton(QString(), key, fallback);
    button->setCheckable(true);
    button->setIcon(alignmentIcon(alignment, palette().color(QPalette::ButtonText)));
    connect(button, &QToolButton::clicked, this, [this, alignment] { Q_EMIT alignmentChosen(alignment); });
    // The alignment's integer value is the key, which showState() compares and changeEvent() turns
    // back into an alignment to redraw the icon.
    m_aligns.insert(int(alignment), button);
}

// Sets the controls from the given state without sending signals to the outside: setChecked() does
// not emit clicked, and setCurrentIndex() does not emit activated. The text size is not part of
// the state and stays as chosen.
void EditorToolbar::showState(const State &state)
{
    // A style missing from the box gives -1, which shows no selection.
    m_style->setCurrentIndex(m_style->findData(int(state.style)));
    m_marks.value(int(Mark::Bold))->setChecked(state.bold);
    m_marks.value(int(Mark::Italic))->setChecked(state.italic);
    m_marks.value(int(Mark::Underline))->setChecked(state.underline);
    m_marks.value(int(Mark::Strike))->setChecked(state.strike);
    // The mask removes vertical flags, so AlignLeft with AlignTop still counts as left. Justified
    // text maps to 0, which is no button's key, so none is checked; a value with no horizontal
    // flag at all falls through to left.
    const Qt::Alignment horizontal = state.alignment & Qt::AlignHorizontal_Mask;
    const int active = horizontal & Qt::AlignHCenter   ? int(Qt::AlignHCenter)
                       : horizontal & Qt::AlignRight   ? int(Qt::AlignRight)
                       : horizontal & Qt::AlignJustify ? 0
                                                       : int(Qt::AlignLeft);
    // Every button is set, not just the active one, because they are not in an exclusive group and
    // the previous one would stay checked.
    for (auto it = m_aligns.begin(); it != m_aligns.end(); ++it)
        it.value()->setChecked(it.key() == active);
}

} // namespace tessaly
