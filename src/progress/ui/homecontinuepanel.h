#pragma once

#include "progress/ui/progresscard.h"

#include <optional>

class QLabel;
class QPushButton;

namespace tessaly {

struct HomeFigures;

// "Continue writing": the chapter to go on with, its summary, the ways to the desk and the story
// board, and the current book with its number of chapters.
class HomeContinuePanel final : public ProgressCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeContinuePanel)

public:
    explicit HomeContinuePanel(QWidget *parent = nullptr);

    void showFigures(const HomeFigures &figures);
    void retranslate();

Q_SIGNALS:
    void continueClicked();
    void storyBoardClicked();

private:
    void showTexts();

    QLabel *m_chapterTitle = nullptr;
    QLabel *m_position = nullptr;
    QLabel *m_summaryTitle = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_continue = nullptr;
    QPushButton *m_storyBoard = nullptr;
    QLabel *m_bookTitle = nullptr;
    QLabel *m_book = nullptr;
    QLabel *m_progressTitle = nullptr;
    QLabel *m_progress = nullptr;
    bool m_hasNext = false;
    QString m_nextTitle;
    qint64 m_chapterNumber = 0;
    QString m_nextSummary;
    std::optional<QString> m_currentTitle;
    qint64 m_chapterCount = 0;
};

} // namespace tessaly
