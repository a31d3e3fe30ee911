#pragma once

#include "app/ui/formdialog.h"

#include <functional>

namespace tessaly {

class CommittedLineEdit;

// "Edit profile": the display name, stored by the given function when saved.
class HomeProfileDialog final : public FormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeProfileDialog)

public:
    HomeProfileDialog(const QString &name, std::function<void(const QString &)> save,
                      QWidget *parent = nullptr);

    CommittedLineEdit *nameField() const { return m_name; }

protected:
    bool store() override;

private:
    std::function<void(const QString &)> m_save;
    CommittedLineEdit *m_name = nullptr;
};

} // namespace tessaly
