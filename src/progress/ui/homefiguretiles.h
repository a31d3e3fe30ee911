#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tessaly {

struct HomeFigures;
class ProgressCard;

// Home's three figures: today's words with the writing time, today's goal with its bar, and the
// week's words with the streak and the way to the progress view.
class HomeFigureTiles final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeFigureTiles)

public:
    // The flame is marked from a streak of this many days.
    static constexpr int flameFrom = 3;

    explicit HomeFigureTiles(QWidget *parent = nullptr);

    void showFigures(const HomeFigures &figures);
    void retranslate();

Q_SIGNALS:
    void openProgressClicked();

private:
    ProgressCard *tile(QLabel *figure, QLabel *line);
    void showTexts();

    ProgressCard *m_today = nullptr;
    ProgressCard *m_goal = nullptr;
    ProgressCard *m_rhythm = nullptr;
    QLabel *m_todayWords = nullptr;
    QLabel *m_writingTime = nullptr;
    QLabel *m_goalWords = nullptr;
    QProgressBar *m_goalBar = nullptr;
    QLabel *m_goalProgress = nullptr;
    QLabel *m_weekWords = nullptr;
    QLabel *m_flame = nullptr;
    QLabel *m_streak = nullptr;
    QPushButton *m_openProgress = nullptr;
    qint64 m_minutes = 0;
    int m_percent = 0;
    int m_streakDays = 0;
};

} // namespace tessaly
