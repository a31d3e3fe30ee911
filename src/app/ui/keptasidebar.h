#pragma once

#include "app/workingcopy.h"

#include <QFrame>
#include <QPointer>

class QLabel;
class QPushButton;

namespace tessaly {

// Shown while an edit is kept aside (the record changed outside this window): the author takes
// the edit back over the stored record or discards it.
class KeptAsideBar final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeptAsideBar)

public:
    explicit KeptAsideBar(QWidget *parent = nullptr);

    // Follows a working copy's kept-aside edit and answers for it.
    void setCopy(WorkingCopy *copy);
    // For an owner of its own edits: shown while one is kept aside.
    void setKept(bool kept);
    void retranslate();
    QPushButton *restoreButton() const { return m_restore; }
    QPushButton *discardButton() const { return m_discard; }

Q_SIGNALS:
    void restoreRequested();
    void discardRequested();

private:
    void showState();

    QPointer<WorkingCopy> m_copy;
    QMetaObject::Connection m_changed;
    QLabel *m_text = nullptr;
    QPushButton *m_restore = nullptr;
    QPushButton *m_discard = nullptr;
};

} // namespace tessaly
