#pragma once

#include "writing/referencementions.h"

#include <QFrame>

class QListWidget;

namespace tessaly {

// The "@" list under the caret: reference titles with their categories, or "No matches found".
// It never takes the keyboard focus; the editor forwards the arrow keys, Enter and Escape.
class MentionPopup final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MentionPopup)

public:
    explicit MentionPopup(QWidget *parent = nullptr);

    void showMentions(const std::vector<ReferenceMention> &mentions);
    int count() const { return int(m_mentions.size()); }
    QString entryText(int row) const;
    void moveSelection(int step);
    // Chooses the selected entry; false when there is nothing to choose.
    bool chooseCurrent();

Q_SIGNALS:
    void chosen(const QString &referenceId);

private:
    QListWidget *m_list = nullptr;
    std::vector<ReferenceMention> m_mentions;
};

} // namespace tessaly
