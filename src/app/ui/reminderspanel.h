#pragma once

#include "app/reminderlist.h"

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace tessaly {

// The "Reminders" popup under the bell: each reminder's label and detail line, or "No results
// found". A popup, so it closes on a click outside it and on Escape.
class RemindersPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RemindersPanel)

public:
    explicit RemindersPanel(QWidget *parent = nullptr);

    void setReminders(const std::vector<Reminder> &reminders);
    // Opens with its top-right corner under the anchor's bottom-right corner.
    void popUnder(QWidget *anchor);

private:
    QVBoxLayout *m_items = nullptr;
};

} // namespace tessaly
