/*
 * Builds four switches and a dictionary choice and ties them to the SpellcheckSettings record in
 * the workspace database. A user's change travels from the widget's signal to store or
 * storeDictionary, which load the record, alter one field and hand the whole record to save.
 * reload goes the other way, from the database to the widgets. The kToggles table drives
 * construction, loading and texts, and its index is also the index into m_toggles.
 */
#include "settings/ui/spellcheckpanel.h"

#include "app/i18n.h"
#include "app/ui/choicecombo.h"
#include "app/workspace.h"
#include "settings/savefeedback.h"
#include "settings/spellchecksettings.h"
#include "settings/ui/settingtoggle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// The pointer to member lets one loop and one store method serve every switch, with no branch per
// setting.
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
        // Taken out of the table and captured by value, because the lambda runs long after the
        // loop has ended.
        const auto field = kToggles[i].field;
        connect(toggle, &SettingToggle::toggled, this,
                [this, field](bool enabled) { store(field, enabled); });
        layout->addWidget(toggle);
        m_toggles[i] = toggle;
    }
    m_dictionaryLabel = new QLabel(this);
    m_dictionary = new ChoiceCombo(SpellcheckSettings::englishDictionaries(), this);
    m_dictionary->setObjectName(QStringLiteral("spellcheck.dictionary"));
    m_dictionaryLabel->setBuddy(m_dictionary);
    auto *dictionaryRow = new QHBoxLayout;
    dictionaryRow->addWidget(m_dictionaryLabel);
    dictionaryRow->addWidget(m_dictionary);
    dictionaryRow->addStretch(1);
    layout->addLayout(dictionaryRow);
    connect(m_dictionary, &ChoiceCombo::valueChosen, this, &SpellcheckPanel::storeDictionary);
    connect(&I18n::instance(), &I18n::languageChanged, this, &SpellcheckPanel::retranslate);
    // Texts and stored values are filled in last, since both calls reach into the toggles, the
    // label and the combo created above.
    retranslate();
    reload();
}

// The silent setter matters here: showing a loaded value must not emit toggled, which would write
// it straight back through store.
void SpellcheckPanel::reload()
{
    const SpellcheckSettings settings = SpellcheckSettings::load(m_workspace.db);
    for (std::size_t i = 0; i < kToggles.size(); ++i)
        m_toggles[i]->setCheckedSilently(settings.*(kToggles[i].field));
    m_dictionary->setValue(settings.englishDictionary);
}

void SpellcheckPanel::retranslate()
{
    for (std::size_t i = 0; i < kToggles.size(); ++i) {
        const QString key = QStringLiteral("settings.spellcheck.") + QLatin1String(kToggles[i].name);
        m_toggles[i]->setTexts(translate(key), translate(key + QStringLiteral("Hint")));
    }
    m_dictionaryLabel->setText(translate(QStringLiteral("settings.spellcheck.dictionary")));
    m_dictionary->retranslate();
}

void SpellcheckPanel::store(bool SpellcheckSettings::*field, bool enabled)
{
    // Read afresh so that a dictionary change made meanwhile is kept.
    SpellcheckSettings settings = SpellcheckSettings::load(m_workspace.db);
    // With field pointing at chineseGrammarEnabled, only that flag changes; the rest of the record
    // goes back as it was just loaded.
    settings.*field = enabled;
    save(settings);
}

void SpellcheckPanel::storeDictionary(const QString &variant)
{
    SpellcheckSettings settings = SpellcheckSettings::load(m_workspace.db);
    settings.englishDictionary = variant;
    save(settings);
}

void SpellcheckPanel::save(const SpellcheckSettings &settings)
{
    // By now the widget already shows the new choice. When the save is not reported as successful,
    // reload puts back what is really stored.
    if (!reportSaveResult(m_workspace.toasts, SpellcheckSettings::save(m_workspace.db, settings)))
        reload();
}

} // namespace tessaly
