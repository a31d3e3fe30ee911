#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tessaly {

// A titled section that opens and closes: a header with a content dot and an action link
// (none when its text is empty), and a body its owner refills. The desk's side panels are these.
class CollapsibleSection final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CollapsibleSection)

public:
    explicit CollapsibleSection(QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &action);
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    void setHasContent(bool hasContent);
    // Replaces the body's widgets; the panel takes ownership.
    void setBody(const QList<QWidget *> &widgets);

Q_SIGNALS:
    void toggled(bool open);
    void actionClicked();

private:
    QGridLayout *m_headerRow = nullptr;
    QToolButton *m_header = nullptr;
    QLabel *m_dot = nullptr;
    QPushButton *m_action = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    bool m_open = false;
};

} // namespace tessaly
