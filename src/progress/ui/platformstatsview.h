#pragma once

#include "app/ui/bookpage.h"
#include "progress/ui/platformdaydialog.h"

#include <QHash>

#include <functional>

class QScrollArea;

namespace tessaly {

class PlatformCharts;
class PlatformEntryForm;
class PlatformList;
class PlatformStatsSession;
class PlatformSummary;
class ProgressCard;
class UpdateCalendarWidget;
struct DestructiveQuestion;
struct Workspace;

// The platform-stats view ("stats") of the current book: its platforms, the latest figures and
// the week's growth, the two charts, the update calendar with its day dialog, and the entry form.
class PlatformStatsView final : public BookPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlatformStatsView)

public:
    using DayAnswer = std::function<PlatformDayDialog::Action(const PlatformDay &, PlatformDayDialog::Offer)>;

    explicit PlatformStatsView(Workspace &workspace, QWidget *parent = nullptr);
    ~PlatformStatsView() override;

    PlatformStatsSession &session() const { return *m_session; }
    PlatformList *platformList() const { return m_list; }
    PlatformSummary *summary() const { return m_summary; }
    PlatformEntryForm *form() const { return m_form; }
    UpdateCalendarWidget *calendar() const { return m_calendar; }
    // Opens the day dialog of a date and does what the author chose there.
    void openDay(const QDate &day);
    // Replaces the day dialog (tests).
    void setDayAnswer(DayAnswer answer) { m_dayAnswer = std::move(answer); }

protected:
    void showBook(const std::optional<QString> &bookId) override;
    void retranslate() override;

private:
    QWidget *buildContent();
    void connectForm();
    // What changed since the view last showed it; shown together once the event loop turns.
    enum Part { Platforms = 1, Entries = 2, Draft = 4 };
    void schedule(int parts);
    void showPending();
    void showPlatforms();
    void showEntries();
    void addEntry();
    void reportPlatformWrite(const StoreResult &result);
    // Asks first; then the toast of the outcome. A failure keeps everything as it was.
    void deleteAfterAsking(const QString &question, const std::function<StoreResult()> &remove);
    void askDeleteEntries();
    void askDeletePlatform();

    Workspace &m_workspace;
    PlatformStatsSession *m_session = nullptr;
    QScrollArea *m_scroll = nullptr;
    PlatformList *m_list = nullptr;
    PlatformSummary *m_summary = nullptr;
    PlatformCharts *m_charts = nullptr;
    ProgressCard *m_calendarCard = nullptr;
    UpdateCalendarWidget *m_calendar = nullptr;
    PlatformEntryForm *m_form = nullptr;
    QHash<QString, int> m_entriesByDay;
    DayAnswer m_dayAnswer;
    int m_pending = 0;
};

} // namespace tessaly
