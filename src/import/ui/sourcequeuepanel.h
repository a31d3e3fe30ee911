#pragma once

#include "import/importsource.h"

#include <QFrame>
#include <QList>

class QLabel;
class QVBoxLayout;

namespace tessaly {

// "Source queue": every queued source with its origin and words; each but the pasted draft can
// be removed.
class SourceQueuePanel final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SourceQueuePanel)

public:
    explicit SourceQueuePanel(QWidget *parent = nullptr);

    void showQueue(const QList<ImportSource> &queue);

Q_SIGNALS:
    void removeRequested(const QString &sourceId);

private:
    QLabel *m_title = nullptr;
    QLabel *m_empty = nullptr;
    QVBoxLayout *m_rows = nullptr;
};

} // namespace tessaly
