/*
 * Asks for a summary of one chapter and reports the answer by signal, storing nothing itself.
 * ask() sets the chapter and the visibility, and the save and skip handlers send that chapter's id
 * along. The button labels and the placeholder are set only by retranslate(), so it has to run
 * before the bar is first shown.
 */
#include "writing/ui/desksummarybar.h"

#include "app/i18n.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaly {

DeskSummaryBar::DeskSummaryBar(QWidget *parent)
    : QFrame(parent)
    , m_question(new QLabel(this))
    , m_field(new QLineEdit(this))
    , m_save(new QPushButton(this))
    , m_skip(new QPushButton(this))
{
    setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->addWidget(m_question);
    row->addWidget(m_field, 1);
    row->addWidget(m_save);
    row->addWidget(m_skip);
    hide();
    auto save = [this] {
        // The id is empty while no chapter is asked about, so dereferencing it needs this check.
        // An empty text is still sent on.
        if (m_chapterId)
            Q_EMIT saveRequested(*m_chapterId, m_field->text());
    };
    connect(m_save, &QPushButton::clicked, this, save);
    connect(m_field, &QLineEdit::returnPressed, this, save);
    connect(m_skip, &QPushButton::clicked, this, [this] {
        if (m_chapterId)
            Q_EMIT skipRequested(*m_chapterId);
    });
}

void DeskSummaryBar::ask(const std::optional<QString> &chapterId, const QString &chapterTitle)
{
    // Compared before the id is overwritten: asking again about the same chapter keeps what was
    // typed, while a new chapter or none clears it.
    if (chapterId != m_chapterId)
        m_field->clear();
    m_chapterId = chapterId;
    m_chapterTitle = chapterTitle;
    showQuestion();
    setVisible(chapterId.has_value());
}

void DeskSummaryBar::showQuestion()
{
    m_question->setText(
        translate(QStringLiteral("chapterSummary.prompt"), {{QStringLiteral("title"), m_chapterTitle}}));
}

void DeskSummaryBar::retranslate()
{
    showQuestion();
    m_field->setPlaceholderText(translate(QStringLiteral("chapterSummary.placeholder")));
    m_save->setText(translate(QStringLiteral("chapterSummary.save")));
    m_skip->setText(translate(QStringLiteral("chapterSummary.skip")));
}

} // namespace tessaly
