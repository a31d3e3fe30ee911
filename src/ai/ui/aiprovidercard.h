#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

struct AiProvider;
struct AiProviderConfig;

// One provider of the AI settings: name, model, status badge, the key field (or the local-service
// hint for Ollama), the connection test and the documentation link. Display only; it reports edits.
class AiProviderCard final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AiProviderCard)

public:
    explicit AiProviderCard(const AiProvider &provider, QWidget *parent = nullptr);

    void showConfig(const AiProviderConfig &config, bool testing);
    // The last connection test's outcome, kept on the card until the next test starts.
    void showTestResult(bool ok, const QString &message);
    QString testResultText() const;
    void retranslate();

Q_SIGNALS:
    void keyEdited(const QString &providerId, const QString &key);
    void testRequested(const QString &providerId);

private:
    const AiProvider &m_provider;
    QLabel *m_badge;
    QLineEdit *m_keyField = nullptr;
    QLabel *m_keyLabel = nullptr;
    QLabel *m_localHint = nullptr;
    QPushButton *m_testButton;
    QLabel *m_docLink;
    QLabel *m_testResult = nullptr;
    bool m_testing = false;
    QString m_badgeKey;
};

} // namespace tessaly
