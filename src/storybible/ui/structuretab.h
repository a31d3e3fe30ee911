#pragma once

#include "app/recordsession.h"
#include "store/storeresult.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tessaly {

class CommittedTextEdit;
class FieldBinding;
class KeptAsideBar;
class StructureListPanel;
class StructureRow;
class StructureSession;

// The structure tab's panels: the act selector and its notes, the foreshadowing tracker, the
// conflict list, the character arcs, the plot logic check with its character picker, and the
// timeline alerts. It shows what the session holds and hands edits to the records' working copies.
class StructureTab final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StructureTab)

public:
    explicit StructureTab(StructureSession &session, QWidget *parent = nullptr);

    QString selectedAct() const { return m_act; }
    void selectAct(const QString &act);
    // The character chosen for the consistency check; empty for none.
    QString chosenCharacter() const;
    // The plot logic panel, for the AI checks' buttons.
    StructureListPanel *plotPanel() const { return m_contradictions; }
    void retranslate();
    // Everything is shown again from the session (another book).
    void reload();

Q_SIGNALS:
    void characterChosen(const QString &characterId);
    void storeFailed(const tessaly::StoreResult &result);

private:
    QWidget *buildActs();
    StructureListPanel *panel(QVBoxLayout *column);
    StructureRow *row(const QString &table, const QString &id);
    void addButton(StructureListPanel *panel, const char *textKey, const std::function<void()> &add);
    void report(const StoreResult &result);
    void added(StructureListPanel *panel, void (StructureTab::*show)(),
               const RecordSession::Created &created);
    void showActs();
    void showForeshadowing();
    void showConflicts();
    void showContradictions();
    void showArcs();
    void showCharacterChoice();
    void showTimeline();

    StructureSession &m_session;
    QString m_act = QStringLiteral("opening");
    QButtonGroup *m_actButtons = nullptr;
    QLabel *m_actLabel = nullptr;
    CommittedTextEdit *m_actNotes = nullptr;
    KeptAsideBar *m_actKept = nullptr;
    FieldBinding *m_actBinding = nullptr;
    QLabel *m_actsTitle = nullptr;
    StructureListPanel *m_foreshadowing = nullptr;
    StructureListPanel *m_conflicts = nullptr;
    StructureListPanel *m_arcs = nullptr;
    StructureListPanel *m_contradictions = nullptr;
    StructureListPanel *m_timeline = nullptr;
    QComboBox *m_character = nullptr;
    std::vector<std::pair<QPushButton *, const char *>> m_buttons;
};

} // namespace tessaly
