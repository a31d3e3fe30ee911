/*
 * Lets the author choose the default AI provider, edit keys and test connections. The store is the
 * source of truth: an edit loads the settings, changes one value, saves and then calls refresh(),
 * which loads again and updates the widgets. Connection tests run asynchronously, and m_testing
 * holds the ids of those in progress. m_cards runs parallel to aiProviders(), so an index into one
 * is valid for the other. Save failures and test outcomes leave as toastRequested signals.
 */
#include "ai/ui/aisettingssection.h"

#include "ai/aiclient.h"
#include "ai/aiprovider.h"
#include "ai/aisettingsstore.h"
#include "ai/ui/aiprovidercard.h"
#include "app/credentialstore.h"
#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/ui/stylerole.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

namespace {
constexpr int kCardColumns = 2;
constexpr ToastKind kWarning = ToastKind::Warning;

// Set on the section, so it also reaches the cards inside it. The selectors match on property
// values, so a role renamed in just one place loses its style without an error. Neutral parts take
// palette colours, while the badges, test results and notes use fixed ones.
const char *const kStyle = R"(
[styleRole="aiProviderCard"] { border: 1px solid palette(mid); border-radius: 8px; background: palette(base); }
[styleRole="aiProviderName"] { font-weight: 600; }
[styleRole="aiProviderModel"] { color: palette(placeholder-text); }
[styleRole="aiStatusBadge"] { border-radius: 9px; padding: 1px 8px; background: palette(window); }
[styleRole="aiStatusBadge"][badge="connected"] { background: #dcf2e3; color: #1e6b3a; }
[styleRole="aiStatusBadge"][badge="failed"] { background: #fbe0dd; color: #9b2c20; }
[styleRole="aiStatusBadge"][badge="notSet"] { background: #f1ecdf; color: #7a5d1a; }
[styleRole="aiTestResult"][outcome="ok"] { color: #2f8a4e; }
[styleRole="aiTestResult"][outcome="failed"] { color: #c0392b; }
[styleRole="aiStoreNote"] { background: #fff4d6; color: #6b4e00; border-radius: 6px; padding: 6px 8px; }
)";
} // namespace

AiSettingsSection::AiSettingsSection(AiSettingsStore &store, AiClient &client, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_client(client)
    , m_intro(new QLabel(this))
    , m_storeNote(new QLabel(this))
    , m_clearKeyNote(new QLabel(this))
    , m_counter(new QLabel(this))
    , m_defaultLabel(new QLabel(this))
    , m_providerChoice(new QComboBox(this))
    , m_modelHint(new QLabel(this))
{
    setObjectName(QStringLiteral("aiSettingsSection"));
    setStyleSheet(QString::fromLatin1(kStyle));
    m_intro->setWordWrap(true);
    m_storeNote->setWordWrap(true);
    StyleRole::set(m_storeNote, "aiStoreNote");
    m_clearKeyNote->setObjectName(QStringLiteral("aiKeysInClear"));
    m_clearKeyNote->setWordWrap(true);
    StyleRole::set(m_clearKeyNote, "aiStoreNote");
    m_defaultLabel->setBuddy(m_providerChoice);

    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    header->addStretch(1);
    header->addWidget(m_counter);
    layout->addLayout(header);
    layout->addWidget(m_intro);
    layout->addWidget(m_storeNote);
    layout->addWidget(m_clearKeyNote);

    auto *choice = new QHBoxLayout;
    choice->addWidget(m_defaultLabel);
    choice->addWidget(m_providerChoice, 1);
    layout->addLayout(choice);
    layout->addWidget(m_modelHint);

    // Index 0 is the "no provider" choice. Its text is empty here because retranslate() fills it
    // in, relying on that index.
    m_providerChoice->addItem(QString(), kAiNone);
    auto *cards = new QGridLayout;
    for (const AiProvider &provider : aiProviders()) {
        m_providerChoice->addItem(provider.displayName, provider.id);
        auto *card = new AiProviderCard(provider, this);
        connect(card, &AiProviderCard::keyEdited, this, &AiSettingsSection::editKey);
        connect(card, &AiProviderCard::testRequested, this, &AiSettingsSection::testConnection);
        // The position counts the cards already added, filling rows from the left: the third card
        // has position 2 and lands in row 2 / 2 = 1, column 2 % 2 = 0.
        const int position = static_cast<int>(m_cards.size());
        cards->addWidget(card, position / kCardColumns, position % kCardColumns);
        m_cards.push_back(card);
    }
    for (int column = 0; column < kCardColumns; ++column)
        cards->setColumnStretch(column, 1);
    layout->addLayout(cards);

    // activated fires on the user's choice and not on setCurrentIndex(), so refresh() can set the
    // index without triggering another save.
    connect(m_providerChoice, &QComboBox::activated, this, &AiSettingsSection::chooseProvider);
    // Secrets may arrive from the credential store after this widget is built, and the store may
    // turn out to be unavailable; both change what is shown here.
    connect(&m_store.credentials(), &CredentialStore::changed, this, &AiSettingsSection::refresh);
    connect(&I18n::instance(), &I18n::languageChanged, this, &AiSettingsSection::retranslate);
    // Fills in the texts and ends with refresh(), so the widget is complete when the constructor
    // returns.
    retranslate();
}

// Can be called at any time, as it rebuilds the display from the stored settings. Loading is not a
// pure read: it may move keys from the record to the credential store, which is why
// showKeysInClear() comes after it and sees the result.
void AiSettingsSection::refresh()
{
    const AiSettings settings = m_store.loadAiSettings();
    m_counter->setText(translate(QStringLiteral("aiSettings.configured"),
                                 {{QStringLiteral("n"), configuredProviderCount(settings)}}));
    m_providerChoice->setCurrentIndex(m_providerChoice->findData(settings.selectedProvider));
    // Null when no provider is selected; the hint then explains that instead of naming a model.
    const AiProvider *chosen = findAiProvider(settings.selectedProvider);
    m_modelHint->setText(chosen ? translate(QStringLiteral("aiSettings.currentModel"),
                                            {{QStringLiteral("model"), chosen->model}})
                                : translate(QStringLiteral("aiSettings.hiddenUntilChosen")));
    m_storeNote->setVisible(!m_store.credentials().isPersistent());
    showKeysInClear();
    for (size_t i = 0; i < m_cards.size(); ++i) {
        const QString id = aiProviders()[i].id;
        m_cards[i]->showConfig(settings.config(id), m_testing.contains(id));
    }
}

// Without a lasting store, keys restored in clear stay in the workspace file; the author is told
// which, and how to move or remove them.
void AiSettingsSection::showKeysInClear()
{
    QStringList names;
    // With a lasting store the note stays hidden, since loading the settings moves such keys there
    // by itself.
    if (!m_store.credentials().isPersistent()) {
        for (const QString &id : m_store.providersWithKeyInClear()) {
            if (const AiProvider *provider = findAiProvider(id))
                names.append(provider->displayName);
        }
    }
    m_clearKeyNote->setVisible(!names.isEmpty());
    if (!names.isEmpty())
        m_clearKeyNote->setText(translate(QStringLiteral("aiSettings.keysInClear"),
                                          {{QStringLiteral("providers"), names.join(QStringLiteral(", "))}}));
}

void AiSettingsSection::retranslate()
{
    m_intro->setText(translate(QStringLiteral("aiSettings.intro")));
    m_storeNote->setText(translate(QStringLiteral("aiSettings.storeUnavailable")));
    m_defaultLabel->setText(translate(QStringLiteral("aiSettings.defaultAi")));
    m_providerChoice->setItemText(0, translate(QStringLiteral("aiSettings.none")));
    for (AiProviderCard *card : m_cards)
        card->retranslate();
    // The counter, the model hint and the note about keys in clear combine translated text with
    // current values, so refresh() has to rebuild them in the new language.
    refresh();
}

void AiSettingsSection::chooseProvider(int index)
{
    // Loaded afresh rather than kept from the last refresh, so that saving does not write back
    // outdated values of the other fields.
    AiSettings settings = m_store.loadAiSettings();
    settings.selectedProvider = m_providerChoice->itemData(index).toString();
    reportSave(m_store.saveAiSettings(settings));
    refresh();
}

void AiSettingsSection::editKey(const QString &providerId, const QString &key)
{
    AiSettings settings = m_store.loadAiSettings();
    // The key is saved as typed; surrounding spaces are trimmed when it is used, as in
    // testConnection().
    settings.config(providerId).apiKey = key;
    reportSave(m_store.saveAiSettings(settings));
    refresh();
}

void AiSettingsSection::testConnection(const QString &providerId)
{
    const AiProvider *provider = findAiProvider(providerId);
    const QString key = m_store.loadAiSettings().config(providerId).trimmedKey();
    // One test at a time per provider; tests of different providers may overlap.
    if (!provider || m_testing.contains(providerId))
        return;
    // A key of nothing but spaces is empty after trimming and ends here with a warning, without a
    // request. A provider that needs no key goes on with an empty one.
    if (provider->requiresKey && key.isEmpty()) {
        Q_EMIT toastRequested(translate(QStringLiteral("aiSettings.enterKeyFirst")), kWarning);
        return;
    }
    // Inserted before refresh(), which reads m_testing to show the card as being tested.
    m_testing.insert(providerId);
    refresh();
    m_client.testAiConnection(providerId, key, this, [this, provider](const AiCallOutcome &outcome) {
        // Removed first, so that the refresh() below shows the card as no longer testing and a new
        // test can start.
        m_testing.remove(provider->id);
        // Records the outcome on freshly loaded settings, so a key edited while the test ran is
        // not overwritten by the one tested.
        reportSave(m_store.recordConnectionTest(provider->id, outcome.ok()));
        const QString message = outcome.ok() ? translate(QStringLiteral("aiSettings.connected"),
                                                         {{QStringLiteral("name"), provider->displayName}})
                                             : outcome.error;
        Q_EMIT toastRequested(message, outcome.ok() ? ToastKind::Success : kWarning);
        refresh();
        // The outcome goes on the card after refresh(), when the card has already left its testing
        // state. The card is found by id, as the callback knows the provider but not its index.
        for (size_t i = 0; i < m_cards.size(); ++i) {
            if (aiProviders()[i].id == provider->id)
                m_cards[i]->showTestResult(outcome.ok(), message);
        }
    });
}

// Silent on success: a toast appears just when storeFailureText() returns a text for the result.
void AiSettingsSection::reportSave(const StoreResult &result)
{
    if (const std::optional<QString> failure =
            storeFailureText(result, QStringLiteral("aiSettings.saveFailed")))
        Q_EMIT toastRequested(*failure, kWarning);
}

} // namespace tessaly
