#pragma once

#include "store/record.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace tessaly {

// One saved reference: its title, up to three tags and the start of its content; choosing the
// card (a click, Enter or Space) shows the whole content, choosing it again the start. A source
// address is a link that opens outside the program.
class ReferenceCard final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReferenceCard)

public:
    explicit ReferenceCard(const Record &reference, QWidget *parent = nullptr);

    QString referenceId() const { return m_id; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

Q_SIGNALS:
    void expandedChanged(bool expanded);
    void deleteRequested();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *sourceLink(const Record &reference);

    QString m_id;
    QString m_preview;
    QString m_content;
    QLabel *m_text = nullptr;
    bool m_expanded = false;
};

} // namespace tessaly
