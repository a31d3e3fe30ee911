#include "ai/aiprovider.h"

namespace tessaly {

const std::vector<AiProvider> &aiProviders()
{
    static const std::vector<AiProvider> providers{
        {QStringLiteral("ollama"), QStringLiteral("Ollama (Qwen)"), QStringLiteral("qwen2.5:7b"), false,
         QStringLiteral("/api/chat"), QStringLiteral("https://ollama.com/download"), QString(),
         QStringLiteral("http://127.0.0.1:11434"), 32768},
        {QStringLiteral("claude"), QStringLiteral("Claude"), QStringLiteral("claude-sonnet-4-20250514"), true,
         QStringLiteral("/v1/messages"), QStringLiteral("https://docs.anthropic.com/en/docs/get-started"),
         QStringLiteral("sk-ant-..."), QStringLiteral("https://api.anthropic.com"), 200000},
        {QStringLiteral("openai"), QStringLiteral("ChatGPT"), QStringLiteral("gpt-4o"), true,
         QStringLiteral("/v1/chat/completions"),
         QStringLiteral("https://platform.openai.com/docs/quickstart"), QStringLiteral("sk-..."),
         QStringLiteral("https://api.openai.com"), 128000},
        {QStringLiteral("deepseek"), QStringLiteral("DeepSeek"), QStringLiteral("deepseek-chat"), true,
         QStringLiteral("/v1/chat/completions"), QStringLiteral("https://api-docs.deepseek.com/"),
         QStringLiteral("sk-..."), QStringLiteral("https://api.deepseek.com"), 64000},
        {QStringLiteral("grok"), QStringLiteral("Grok"), QStringLiteral("grok-2-latest"), true,
         QStringLiteral("/v1/chat/completions"), QStringLiteral("https://docs.x.ai/docs/overview"),
         QStringLiteral("xai-..."), QStringLiteral("https://api.x.ai"), 131072},
    };
    return providers;
}

const AiProvider *findAiProvider(const QString &id)
{
    for (const AiProvider &provider : aiProviders()) {
        if (provider.id == id)
            return &provider;
    }
    return nullptr;
}

qsizetype estimatedTokens(const QString &text)
{
    qsizetype ascii = 0;
    qsizetype other = 0;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            ++ascii;
        else if (!c.isLowSurrogate())
            ++other;
    }
    return other + (ascii + 3) / 4;
}

bool fitsContext(const AiProvider &provider, qsizetype tokens)
{
    return provider.contextTokens <= 0 || tokens + kAnswerTokens <= provider.contextTokens;
}

} // namespace tessaly
