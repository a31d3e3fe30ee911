/*
 * Builds the card for one paragraph and turns edits on it into signals that carry the paragraph's
 * index. The toggle button is the only store of the highlight state; the frame's style property
 * and the button's caption are derived from it. A click runs through showHighlight first, so the
 * card already looks right when highlightToggled is emitted.
 */
#include "review/ui/paragraphcard.h"

#include "app/i18n.h"
#include "app/ui/committedtextedit.h"
#include "app/ui/stylerole.h"
#include "app/ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tessaly {

ParagraphCard::ParagraphCard(const QString &text, const ParagraphComment &comment, QWidget *parent)
    : QFrame(parent)
    , m_index(comment.paragraphIndex)
{
    StyleRole::set(this, "reviewCard");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);

    auto *top = new QHBoxLayout;
    m_number = new QLabel(this);
    StyleRole::set(m_number, "reviewMuted");
    m_toggle = new QPushButton(this);
    m_toggle->setCheckable(true);
    m_toggle->setChecked(comment.highlighted);
    top->addWidget(m_number);
    top->addStretch();
    top->addWidget(m_toggle);
    layout->addLayout(top);

    auto *body = new QLabel(text, this);
    // QLabel guesses the format by default; fixing it to plain text shows markup characters in the
    // paragraph as they were written.
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    body->setFont(Theme::withEmoji(Theme::manuscriptFont(17)));
    layout->addWidget(body);

    m_commentLabel = new QLabel(this);
    StyleRole::set(m_commentLabel, "reviewMuted");
    m_comment = new CommittedTextEdit(this);
    m_comment->setPlainText(comment.note);
    m_comment->setFixedHeight(64);
    m_commentLabel->setBuddy(m_comment);
    layout->addWidget(m_commentLabel);
    layout->addWidget(m_comment);

    // Connected after the stored highlight and note are filled in, so building the card does not
    // report them as edits.
    connect(m_toggle, &QPushButton::toggled, this, [this](bool on) {
        showHighlight(on);
        Q_EMIT highlightToggled(m_index, on);
    });
    connect(m_comment, &CommittedTextEdit::committedTextChanged, this,
            [this](const QString &note) { Q_EMIT noteChanged(m_index, note); });
    // The initial setChecked ran before the connection existed, so the style property has to be
    // set by hand.
    showHighlight(comment.highlighted);
    retranslate();
}

bool ParagraphCard::isHighlighted() const
{
    return m_toggle->isChecked();
}

void ParagraphCard::retranslate()
{
    // The index counts from zero and the caption from one: index 0 is shown as paragraph 1.
    m_number->setText(
        translate(QStringLiteral("reviewLink.paragraph"), {{QStringLiteral("index"), m_index + 1}}));
    m_toggle->setText(translate(isHighlighted() ? QStringLiteral("reviewLink.highlighted")
                                                : QStringLiteral("reviewLink.highlight")));
    m_commentLabel->setText(translate(QStringLiteral("reviewLink.commentLabel")));
    m_comment->setPlaceholderText(translate(QStringLiteral("reviewLink.commentPlaceholder")));
}

void ParagraphCard::showHighlight(bool highlighted)
{
    setProperty("highlighted", highlighted);
    // Qt does not reapply property selectors when a dynamic property changes; polishing again
    // makes the frame pick up the new value.
    style()->unpolish(this);
    style()->polish(this);
    // The toggle's caption names its state, so it changes along with the frame.
    retranslate();
}

} // namespace tessaly
