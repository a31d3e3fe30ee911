#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace tessaly {

// What a list or view shows when it has nothing to show: a title, a line of help and, where the
// author can change that, one button.
class EmptyState final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmptyState)

public:
    explicit EmptyState(QWidget *parent = nullptr);

    // An empty text hides its line.
    void setTexts(const QString &title, const QString &text);
    // An empty label hides the button.
    void setAction(const QString &label);

    QString title() const;
    QPushButton *actionButton() const { return m_action; }

Q_SIGNALS:
    void actionTriggered();

private:
    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_action = nullptr;
};

} // namespace tessaly
