#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace tessaly {

class CharactersSession;
class ChoiceCombo;
class CommittedLineEdit;

// The list side of the characters view: search, role and faction filters, "Add character", the
// AI detection button and a row per character passing the filters.
class CharacterListPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CharacterListPanel)

public:
    explicit CharacterListPanel(CharactersSession &session, QWidget *parent = nullptr);
    ~CharacterListPanel() override;

    void showList();
    void showSelection();
    void retranslate();
    // Shown only while AI is usable.
    void setDetectionOffered(bool offered);
    // While running, the detection's progress and its Cancel show under the buttons.
    void setDetectionRunning(bool running);
    void setDetectionProgress(int percent);

    QListWidget *list() const { return m_list; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *detectButton() const { return m_detect; }
    QProgressBar *detectionProgress() const { return m_progress; }
    QPushButton *cancelDetectionButton() const { return m_cancelDetection; }
    CommittedLineEdit *searchField() const { return m_search; }

Q_SIGNALS:
    void addRequested();
    void detectRequested();
    void detectCancelRequested();
    void deleteRequested(const QString &characterId);

private:
    void applyFilter();
    void showContextMenu(const QPoint &at);

    CharactersSession &m_session;
    CommittedLineEdit *m_search = nullptr;
    ChoiceCombo *m_role = nullptr;
    CommittedLineEdit *m_faction = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_detect = nullptr;
    QWidget *m_detectionRow = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_cancelDetection = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_empty = nullptr;
    bool m_detecting = false;
};

} // namespace tessaly
