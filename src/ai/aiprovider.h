#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly {

// One of the five language-model providers. The table is fixed; its order is the order of the
// provider cards in the settings view.
struct AiProvider
{
    QString id;
    QString displayName;
    QString model;
    bool requiresKey = true;
    QString path;
    QString documentationUrl;
    // The form of a key, shown as the key field's placeholder.
    QString keyPlaceholder;
    // Scheme, host and port the requests go to unless the installation names another.
    QString defaultBaseUrl;
    // How many tokens the model takes in at once (prompt, system prompt and answer together).
    qsizetype contextTokens = 0;
};

const std::vector<AiProvider> &aiProviders();
// The provider of an id, or nullptr for "none" and unknown ids.
const AiProvider *findAiProvider(const QString &id);

inline const QString kAiNone = QStringLiteral("none");
inline const QString kAiOllama = QStringLiteral("ollama");
// A request's size in tokens as providers count them, estimated on the low side: a token per
// character beyond ASCII (Chinese text), four ASCII characters per token.
qsizetype estimatedTokens(const QString &text);
// Tokens kept free for the answer when a request is measured against the context.
inline constexpr qsizetype kAnswerTokens = 4096;
// Whether a request of this many tokens leaves the provider room for its answer.
bool fitsContext(const AiProvider &provider, qsizetype tokens);

// The name shown where no provider is chosen.
inline const QString kAiGenericLabel = QStringLiteral("AI");

} // namespace tessaly
