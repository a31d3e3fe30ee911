#pragma once

#include "progress/platformstatssession.h"

#include <QDialog>

namespace tessaly {

// A day of home's update calendar: the words written, the updates scheduled and those published,
// over every book. Both of its buttons lead to the platform statistics: the dialog is accepted.
class HomeDayDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeDayDialog)

public:
    explicit HomeDayDialog(const PlatformDay &day, QWidget *parent = nullptr);
};

} // namespace tessaly
