/*
 * Asks for a yes or no through a message box, unless an answer function is installed, which then
 * replaces the box. Installed answers form a chain: each object keeps the one before it and puts
 * it back when destroyed.
 */
#include "app/ui/confirmdestructive.h"

#include "app/i18n.h"

#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace tessaly {

namespace {

// Returned by reference so that the same slot can be read, swapped and restored. An empty function
// means the box is shown.
std::function<bool(const DestructiveQuestion &)> &installedAnswer()
{
    static std::function<bool(const DestructiveQuestion &)> answer;
    return answer;
}

} // namespace

bool confirmDestructive(QWidget *parent, const DestructiveQuestion &question)
{
    if (const auto &answer = installedAnswer())
        return answer(question);
    QMessageBox box(QMessageBox::Warning, question.title, question.text, QMessageBox::NoButton, parent);
    QPushButton *confirm = box.addButton(question.confirmText, QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(translate(QStringLiteral("common.cancel")), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    // Escape or closing the box counts as a click on Cancel, so the comparison below gives false.
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == confirm;
}

DestructiveAnswer::DestructiveAnswer(std::function<bool(const DestructiveQuestion &)> answer)
    : m_previous(std::exchange(installedAnswer(), std::move(answer)))
{}

// Nested objects must be destroyed in reverse order of creation, or an older answer returns too
// early.
DestructiveAnswer::~DestructiveAnswer()
{
    installedAnswer() = std::move(m_previous);
}

} // namespace tessaly
