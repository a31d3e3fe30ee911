#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tessaly {

struct DayFigures;

// The day's progress under the editor: today's words against the goal (the goal is a button that
// turns into a field), a progress bar, the streak, the week's words and a rotating quotation.
class DeskFooter final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeskFooter)

public:
    static constexpr int quoteIntervalMs = 60000;
    static constexpr int quoteCount = 7;

    explicit DeskFooter(QWidget *parent = nullptr);

    void setFigures(const DayFigures &figures, qint64 goal, int progressPercent);
    void retranslate();

Q_SIGNALS:
    // Enter or leaving the goal field; Escape discards.
    void goalEntered(const QString &entry);

private:
    void showQuote();
    void startGoalEdit();
    void finishGoalEdit(bool keep);
    bool eventFilter(QObject *watched, QEvent *event) override;

    QLabel *m_today = nullptr;
    QPushButton *m_goalButton = nullptr;
    QLineEdit *m_goalField = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_streak = nullptr;
    QLabel *m_week = nullptr;
    QLabel *m_quote = nullptr;
    int m_quoteIndex = 0;
    qint64 m_todayWords = 0;
    qint64 m_goal = 0;
    int m_streakDays = 0;
    bool m_streakAtLimit = false;
    qint64 m_weekWords = 0;
    bool m_editing = false;
};

} // namespace tessaly
