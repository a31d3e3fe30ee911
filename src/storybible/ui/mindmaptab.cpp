/*
 * Shows a card with the notes of each act beside a read-only outline. The outline is the answer
 * given to setAnswer() or, without one, the text ruleOutline() makes from the session's chapters.
 * Session changes, new answers and language changes all go through refreshIfShown(), which
 * rebuilds at once when the tab is visible and otherwise sets m_stale for showEvent() to act on.
 */
#include "storybible/ui/mindmaptab.h"

#include "app/choicetable.h"
#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "storybible/storychoices.h"
#include "storybible/structurerules.h"
#include "storybible/structuresession.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const char *key)
{
    return translate(QStringLiteral("storyStructure.") + QLatin1String(key));
}

} // namespace

MindMapTab::MindMapTab(StructureSession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    m_titleRow = new QHBoxLayout;
    m_title = new QLabel(this);
    StyleRole::set(m_title, "sectionTitle");
    m_titleRow->addWidget(m_title);
    m_titleRow->addStretch(1);
    layout->addLayout(m_titleRow);
    m_hint = new QLabel(this);
    StyleRole::set(m_hint, "hint");
    m_hint->setWordWrap(true);
    layout->addWidget(m_hint);
    auto *body = new QHBoxLayout;
    m_cards = new QGridLayout;
    m_cards->setSpacing(10);
    auto *cards = new QVBoxLayout;
    cards->addLayout(m_cards);
    cards->addStretch(1);
    body->addLayout(cards, 2);
    m_outline = new QPlainTextEdit(this);
    m_outline->setObjectName(QStringLiteral("mindMapOutline"));
    m_outline->setReadOnly(true);
    StyleRole::set(m_outline, "structurePanel");
    body->addWidget(m_outline, 3);
    layout->addLayout(body, 1);
    // The tab is still hidden during construction, so retranslate() below sets the titles and
    // leaves the first reading of the session to showEvent().
    connect(&session, &StructureSession::actsChanged, this, &MindMapTab::refreshIfShown);
    connect(&session, &StructureSession::chaptersChanged, this, &MindMapTab::refreshIfShown);
    retranslate();
}

void MindMapTab::setAnswer(const std::optional<QString> &answer)
{
    m_answer = answer;
    refreshIfShown();
}

void MindMapTab::refreshIfShown()
{
    // Reading every chapter's summary waits until the tab is looked at.
    if (isVisible())
        refresh();
    else
        m_stale = true;
}

void MindMapTab::showEvent(QShowEvent *event)
{
    // The flag is cleared as it is read, so showing the tab again without a change in between
    // reads nothing.
    if (std::exchange(m_stale, false))
        refresh();
    QWidget::showEvent(event);
}

// Gives the text on display, which can lag behind the session or the answer while the tab is
// hidden.
QString MindMapTab::outline() const
{
    return m_outline->toPlainText();
}

void MindMapTab::refresh()
{
    m_stale = false;
    // Deleting a layout item does not delete its widget, so the old card goes first, taking its
    // labels with it as children.
    while (QLayoutItem *item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::vector<ChoiceTable::Choice> &acts = storyActs().choices();
    for (size_t index = 0; index < acts.size(); ++index) {
        auto *card = new QFrame(this);
        StyleRole::set(card, "structureCard");
        auto *column = new QVBoxLayout(card);
        auto *label = new QLabel(translate(acts[index].textKey), card);
        StyleRole::set(label, "panelTitle");
        const QString notes = textField(m_session.acts().value(acts[index].value), "notes");
        // Notes of nothing but whitespace count as empty; others are shown untrimmed.
        auto *body = new QLabel(notes.trimmed().isEmpty() ? text("emptyNotes") : notes, card);
        body->setWordWrap(true);
        // Keeps notes that contain markup, such as <b>, from being rendered as rich text.
        body->setTextFormat(Qt::PlainText);
        column->addWidget(label);
        column->addWidget(body);
        column->addStretch(1);
        // Two cards to a row: index 2 lands in row 1, column 0, and index 3 in row 1, column 1.
        m_cards->addWidget(card, int(index / 2), int(index % 2));
    }
    const QString outline =
        m_answer ? *m_answer
                 : ruleOutline(
                       m_session.outlineChapters(),
                       [&](int act) { return translate(acts[size_t(act)].textKey); }, text("tab.structure"));
    // setPlainText() resets the cursor and the scroll position, so an unchanged outline is left
    // alone.
    if (outline != m_outline->toPlainText())
        m_outline->setPlainText(outline);
}

void MindMapTab::retranslate()
{
    m_title->setText(text("mindmapTitle"));
    m_hint->setText(text("mindmapHint"));
    refreshIfShown();
}

} // namespace tessaly
