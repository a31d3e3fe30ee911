/*
 * Builds one switch per publishing option from a small table and stores each change immediately.
 * The table ties an option's text key to its struct member, and its order matches the array of
 * toggles, so loading and translating can walk both by index. A failed write ends in a reload,
 * which brings the switches back to what is stored.
 */
#include "settings/ui/publishingpanel.h"

#include "app/i18n.h"
#include "app/workspace.h"
#include "settings/savefeedback.h"
#include "settings/ui/settingtoggle.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// The member pointer lets one store() and one loop serve all options: options.*field picks the
// bool that belongs to the row.
struct ToggleSpec
{
    const char *name;
    bool PublishingOptions::*field;
};

// In the order shown; the text keys are publishing.<name>.
constexpr std::array<ToggleSpec, 3> kToggles{{
    {"singleLineBreaks", &PublishingOptions::singleLineBreaks},
    {"titleLine", &PublishingOptions::titleLine},
    {"cornerQuotes", &PublishingOptions::cornerQuotes},
}};

} // namespace

PublishingPanel::PublishingPanel(Workspace &workspace, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_hint = new QLabel(this);
    m_hint->setWordWrap(true);
    layout->addWidget(m_hint);
    // The toggle array in the header has a fixed size of three, so a new table row needs a larger
    // array too.
    for (std::size_t i = 0; i < kToggles.size(); ++i) {
        auto *toggle = new SettingToggle(this);
        toggle->setObjectName(QStringLiteral("publishing.") + QLatin1String(kToggles[i].name));
        // Copied out so that the lambda holds the member pointer itself and does not depend on the
        // loop index.
        const auto field = kToggles[i].field;
        connect(toggle, &SettingToggle::toggled, this,
                [this, field](bool enabled) { store(field, enabled); });
        layout->addWidget(toggle);
        m_toggles[i] = toggle;
    }
    connect(&I18n::instance(), &I18n::languageChanged, this, &PublishingPanel::retranslate);
    retranslate();
    reload();
}

void PublishingPanel::reload()
{
    const PublishingOptions options = PublishingOptions::read(m_workspace.db);
    // Silent, so that showing stored values does not trigger store().
    for (std::size_t i = 0; i < kToggles.size(); ++i)
        m_toggles[i]->setCheckedSilently(options.*(kToggles[i].field));
}

void PublishingPanel::retranslate()
{
    m_hint->setText(translate(QStringLiteral("publishing.settingsHint")));
    for (std::size_t i = 0; i < kToggles.size(); ++i)
        m_toggles[i]->setTexts(translate(QStringLiteral("publishing.") + QLatin1String(kToggles[i].name)),
                               {});
}

void PublishingPanel::store(bool PublishingOptions::*field, bool enabled)
{
    // Reads the record again and changes one field, so the other two options keep their stored
    // values, not what this panel last showed.
    PublishingOptions options = PublishingOptions::read(m_workspace.db);
    options.*field = enabled;
    if (!reportSaveResult(m_workspace.toasts, PublishingOptions::write(m_workspace.db, options)))
        reload();
}

} // namespace tessaly
