#pragma once

#include "ai/aicheck.h"
#include "ai/aisettings.h"
#include "ai/ui/aicheckbutton.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace tessaly {

class AiCheckRunner;
class AiClient;
class AiReportPanel;
class Database;
class LiveQuery;

// The story-structure view's three AI checks: their buttons, one runner each (so one check does
// not hold up another), and the reports tab with the newest report of each stored kind. The view
// places the buttons and the tab and hears what came of a run.
class StructureChecksBar final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StructureChecksBar)

public:
    StructureChecksBar(Database &db, AiClient &client, QObject *parent = nullptr);
    ~StructureChecksBar() override;

    AiCheckButton *fullBookButton() const { return m_fullBook.button; }
    AiCheckButton *characterButton() const { return m_character.button; }
    AiCheckButton *mindMapButton() const { return m_mindMap.button; }
    // The reports tab, made on first use.
    QWidget *reportsTab(QWidget *parent);
    // The reports' read, for the view to put to sleep while hidden.
    LiveQuery *reportsQuery() const { return m_reports; }

    // The AI settings as they stand when the view opens.
    void setAvailability(const AiAvailability &availability);
    void setBook(const std::optional<QString> &bookId);
    void setCharacter(const QString &characterId);
    void retranslate();

Q_SIGNALS:
    // A report was stored: the view shows the reports tab.
    void reported();
    void mindMapAnswered(const QString &outline);
    // No answer, or one that could not be stored: the author is told why.
    void failed(const QString &message);

private:
    struct Check
    {
        const AiCheck *definition = nullptr;
        AiCheckRunner *runner = nullptr;
        QPointer<AiCheckButton> button; // owned by the widget the view puts it in
    };

    void connectCheck(Check &check);
    void run(const Check &check);
    void finish(const AiCheckStored &stored);
    void showReports();

    Database &m_db;
    AiAvailability m_availability;
    std::optional<QString> m_bookId;
    QString m_characterId;
    Check m_fullBook;
    Check m_character;
    Check m_mindMap;
    LiveQuery *m_reports = nullptr;
    AiReportPanel *m_plotReport = nullptr;
    AiReportPanel *m_characterReport = nullptr;
};

} // namespace tessaly
