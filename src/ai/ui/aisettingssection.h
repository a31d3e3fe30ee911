#pragma once

#include "app/toastcenter.h"

#include <QSet>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;

namespace tessaly {

class AiClient;
class AiProviderCard;
class AiSettingsStore;
struct StoreResult;

// The AI section of the settings view: provider choice, keys and connection tests. Every change is
// saved at once. Messages for the author go out as toasts through toastRequested.
class AiSettingsSection final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AiSettingsSection)

public:
    AiSettingsSection(AiSettingsStore &store, AiClient &client, QWidget *parent = nullptr);

    // Reads the settings again and shows them.
    void refresh();

Q_SIGNALS:
    void toastRequested(const QString &text, tessaly::ToastKind kind);

private:
    void retranslate();
    void showKeysInClear();
    void chooseProvider(int index);
    void editKey(const QString &providerId, const QString &key);
    void testConnection(const QString &providerId);
    void reportSave(const StoreResult &result);

    AiSettingsStore &m_store;
    AiClient &m_client;
    QLabel *m_intro;
    QLabel *m_storeNote;
    QLabel *m_clearKeyNote;
    QLabel *m_counter;
    QLabel *m_defaultLabel;
    QComboBox *m_providerChoice;
    QLabel *m_modelHint;
    std::vector<AiProviderCard *> m_cards;
    QSet<QString> m_testing;
};

} // namespace tessaly
