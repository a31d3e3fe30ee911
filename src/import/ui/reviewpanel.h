#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tessaly {

class ChipGroup;
class ImportSession;

// The review of freshly prepared suggestions, one group of targets at a time: each can be added
// or skipped, and "Add selected" writes the selected ones by their targets.
class ReviewPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReviewPanel)

public:
    explicit ReviewPanel(ImportSession &session, QWidget *parent = nullptr);

    // The footer with the count and "Add selected", for the dialog to place beside its "Close".
    QWidget *footer() const { return m_footer; }
    // The group shown first: characters when there are any, else the first suggestion's target.
    void showFirstGroup();

Q_SIGNALS:
    void addSelectedRequested();

private:
    void refresh();
    void showGroup();
    void selectGroup(bool selected);

    ImportSession &m_session;
    ChipGroup *m_groups = nullptr;
    QLabel *m_groupCount = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_footer = nullptr;
    QLabel *m_selected = nullptr;
    QString m_group;
};

} // namespace tessaly
