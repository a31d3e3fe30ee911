#pragma once

#include "app/ui/bookpage.h"

class QGridLayout;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace tessaly {

class CelebrationOverlay;
class DeadlinesCard;
class HeatmapCard;
class PeriodChime;
class PomodoroCard;
class ProgressCard;
class ProgressCharts;
class ProgressSession;
class StreakCard;
class TodayCard;
struct Workspace;

// The writing-progress view of the current book: today against the goal, streaks, the Pomodoro
// with its focus mode, the heatmap and totals, the two charts and every project's deadline.
class ProgressView final : public BookPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressView)

public:
    explicit ProgressView(Workspace &workspace, QWidget *parent = nullptr);
    ~ProgressView() override;

    void enter(const ViewRequest &request) override;
    bool leave() override;

    ProgressSession &session() const { return *m_session; }
    bool isFocusMode() const { return m_focusMode; }
    void setFocusMode(bool on);

protected:
    void showBook(const std::optional<QString> &bookId) override;
    void retranslate() override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildContent();
    void showFigures();
    void showGoal();
    void showFocusText();
    void keepFocusText();
    void askDeleteDeadline(const QString &bookId, const QString &title);
    void celebrate();
    // The writing progress card of the current book, shared as a picture.
    void shareProgressCard();

    // Long enough to read the offer and take it.
    static constexpr int clearedToastMs = 8000;

    Workspace &m_workspace;
    ProgressSession *m_session = nullptr;
    QPushButton *m_share = nullptr;
    QScrollArea *m_scroll = nullptr;
    QGridLayout *m_grid = nullptr;
    TodayCard *m_today = nullptr;
    PomodoroCard *m_pomodoro = nullptr;
    ProgressCard *m_focusArea = nullptr;
    QPlainTextEdit *m_focusText = nullptr;
    StreakCard *m_streak = nullptr;
    HeatmapCard *m_heatmap = nullptr;
    ProgressCharts *m_charts = nullptr;
    DeadlinesCard *m_deadlines = nullptr;
    CelebrationOverlay *m_celebration = nullptr;
    PeriodChime *m_chime = nullptr;
    QString m_shownFocusText; // what the area held after the last edit or visit
    bool m_focusMode = false;
};

} // namespace tessaly
