#pragma once

#include "review/reviewdraft.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace tessaly {

class CommittedTextEdit;

// One paragraph of the chapter under review: its number, the highlight toggle, the text with its
// line breaks and the reviewer's comment. A highlighted card is marked.
class ParagraphCard final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ParagraphCard)

public:
    ParagraphCard(const QString &text, const ParagraphComment &comment, QWidget *parent = nullptr);

    bool isHighlighted() const;
    void retranslate();

Q_SIGNALS:
    void highlightToggled(int paragraphIndex, bool highlighted);
    void noteChanged(int paragraphIndex, const QString &note);

private:
    void showHighlight(bool highlighted);

    int m_index = 0;
    QLabel *m_number = nullptr;
    QPushButton *m_toggle = nullptr;
    QLabel *m_commentLabel = nullptr;
    CommittedTextEdit *m_comment = nullptr;
};

} // namespace tessaly
