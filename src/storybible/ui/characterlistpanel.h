#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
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
    void setDetectionRunning(bool running);

    QListWidget *list() const { return m_list; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *detectButton() const { return m_detect; }
    CommittedLineEdit *searchField() const { return m_search; }

Q_SIGNALS:
    void addRequested();
    void detectRequested();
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
    QListWidget *m_list = nullptr;
    QLabel *m_empty = nullptr;
    bool m_detecting = false;
};

} // namespace tessaly
