/*
 * Builds a form with a single line field, filled with the given name, and hands its text to the
 * caller's function when the form stores.
 */
#include "progress/ui/homeprofiledialog.h"

#include "app/i18n.h"
#include "app/ui/committedlineedit.h"

#include <utility>

namespace tessaly {

HomeProfileDialog::HomeProfileDialog(const QString &name, std::function<void(const QString &)> save,
                                     QWidget *parent)
    : FormDialog(translate(QStringLiteral("home.editProfile")), translate(QStringLiteral("home.saveProfile")),
                 parent)
    , m_save(std::move(save))
{
    setObjectName(QStringLiteral("profileDialog"));
    m_name = addLineField(translate(QStringLiteral("home.displayName")), name);
    m_name->setObjectName(QStringLiteral("displayName"));
}

bool HomeProfileDialog::store()
{
    // The save function must not be empty, since calling an empty std::function throws.
    m_save(m_name->text());
    return true;
}

} // namespace tessaly
