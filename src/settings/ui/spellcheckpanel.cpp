/*
 * Shows four flags of the spellcheck settings as toggles, all driven by one table that pairs a
 * name with a pointer to a member. A change by the user goes to store, which loads the settings,
 * sets the one flag and saves them. The other way, reload loads the settings and sets the toggles
 * silently, so it does not end up in store.
 */
#include "settings/ui/spellcheckpanel.h"

#include "app/i18n.h"
#include "app/workspace.h"
#include "settings/savefeedback.h"
#include "settings/spellchecksettings.h"
#include "settings/ui/settingtoggle.h"

#include <QVBoxLayout>

namespace tessaly {

namespace {

// name goes into the toggle's object name and its text keys, field selects the flag to read or
// write. The toggle at index i of m_toggles belongs to entry i here, and m_toggles has a fixed
// size of four, so both must grow together.
struct ToggleSpec
{
    const char *name;
    bool SpellcheckSettings::*field;
};

// In the order shown; the text keys are settings.spellcheck.<name> and <name>Hint.
constexpr std::array<ToggleSpec, 4> kToggles{{
    {"chapters", &SpellcheckSettings::chaptersEnabled},
    {"scratchpad", &SpellcheckSettings::scratchpadEnabled},
    {"grammar", &SpellcheckSettings::chineseGrammarEnabled},
    {"english", &SpellcheckSettings::englishSpellingEnabled},
}};

} // namespace

SpellcheckPanel::SpellcheckPanel(Workspace &workspace, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (std::size_t i = 0; i < kToggles.size(); ++i) {
        auto *toggle = new SettingToggle(this);
        toggle->setObjectName(QStringLiteral("spellcheck.") + QLatin1String(kToggles[i].name));
        const auto field = kToggles[i].field;
        // field is captured by value because the loop's local is gone when the signal arrives.
        connect(toggle, &SettingToggle::toggled, this,
                [this, field](bool enabled) { store(field, enabled); });
        layout->addWidget(toggle);
        m_toggles[i] = toggle;
    }
    connect(&I18n::instance(), &I18n::languageChanged, this, &SpellcheckPanel::retranslate);
    retranslate();
    reload();
}

void SpellcheckPanel::reload()
{
    const SpellcheckSettings settings = SpellcheckSettings::load(m_workspace.db);
    for (std::size_t i = 0; i < kToggles.size(); ++i)
        m_toggles[i]->setCheckedSilently(settings.*(kToggles[i].field));
}

void SpellcheckPanel::retranslate()
{
    for (std::size_t i = 0; i < kToggles.size(); ++i) {
        const QString key = QStringLiteral("settings.spellcheck.") + QLatin1String(kToggles[i].name);
        m_toggles[i]->setTexts(translate(key), translate(key + QStringLiteral("Hint")));
    }
}

void SpellcheckPanel::store(bool SpellcheckSettings::*field, bool enabled)
{
    // Read afresh so that a dictionary change made meanwhile is kept.
    SpellcheckSettings settings = SpellcheckSettings::load(m_workspace.db);
    settings.*field = enabled;
    // The toggle already shows the new state by now. When the save did not go through, reload sets
    // it back to what is stored.
    if (!reportSaveResult(m_workspace.toasts, SpellcheckSettings::save(m_workspace.db, settings)))
        reload();
}

} // namespace tessaly
