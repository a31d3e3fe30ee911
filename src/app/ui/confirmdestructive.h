#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tessaly {

// A question asked before something that cannot be undone.
struct DestructiveQuestion
{
    QString title;
    QString text;
    // The button that goes ahead, e.g. "Delete"; the other one keeps everything ("Cancel").
    QString confirmText;
};

// Asks the question in a warning box whose default answer is the safe one. True only when the
// author chose to go ahead.
bool confirmDestructive(QWidget *parent, const DestructiveQuestion &question);

// For tests: while alive, every question is answered by answer instead of a box.
class DestructiveAnswer final
{
public:
    explicit DestructiveAnswer(std::function<bool(const DestructiveQuestion &)> answer);
    ~DestructiveAnswer();
    DestructiveAnswer(const DestructiveAnswer &) = delete;
    DestructiveAnswer &operator=(const DestructiveAnswer &) = delete;

private:
    std::function<bool(const DestructiveQuestion &)> m_previous;
};

} // namespace tessaly
