#pragma once

#include "progress/platformstatssession.h"

#include <QDialog>

namespace tessaly {

// "Date details · {date}": the day's words, the platforms scheduled and the entries recorded,
// with "Close", "Edit", "Delete this record" when the day has entries and, with a platform
// chosen, "Mark as" or "Remove scheduled update day". The author's choice is its result.
class PlatformDayDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlatformDayDialog)

public:
    enum class Action { None, Edit, DeleteDay, ToggleScheduled };
    struct Offer
    {
        bool platformChosen = false;
        bool chosenIsScheduled = false;
    };

    PlatformDayDialog(const PlatformDay &day, Offer offer, QWidget *parent = nullptr);

    Action action() const { return m_action; }

private:
    void choose(Action action);

    Action m_action = Action::None;
};

} // namespace tessaly
