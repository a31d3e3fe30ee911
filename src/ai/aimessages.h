#pragma once

#include <QString>

namespace tessaly::aimessages {

// Failure messages of AI requests. They are Traditional Chinese in every interface language.
inline const QString kDisabled = QStringLiteral("AI 已關閉。請先在設定中選擇 AI 提供商。");
inline const QString kKeyMissing = QStringLiteral("請先在設定中輸入 API Key 以使用 AI 功能。");
inline const QString kTimeoutOllama = QStringLiteral("連接 Ollama 逾時，請確認本機服務是否已啟動。");
inline const QString kTimeout = QStringLiteral("AI 請求逾時，請稍後再試。");
inline const QString kUnreachableOllama =
    QStringLiteral("無法連接到 Ollama。請先啟動 Ollama，並執行 `ollama pull qwen2.5:7b`。");
inline const QString kUnreachable = QStringLiteral("目前無法連接到 AI 服務，請稍後再試。");
inline const QString kNoContentOllama = QStringLiteral("Ollama 已連線，但 Qwen 沒有返回可讀內容。");
inline const QString kNoContent = QStringLiteral("AI 服務沒有返回可讀內容，請稍後再試。");

inline const QString kBadRequest = QStringLiteral("請求格式有誤，請重新再試。");
inline const QString kInvalidKey = QStringLiteral("API Key 無效或已失效。");
inline const QString kQuotaWithDetail = QStringLiteral("帳戶額度不足：%1");
inline const QString kQuota = QStringLiteral("帳戶額度不足，請先確認計費與餘額。");
inline const QString kForbiddenWithDetail = QStringLiteral("沒有權限：%1");
inline const QString kForbidden = QStringLiteral("目前沒有權限使用這個 API。");
inline const QString kNotFoundWithDetail = QStringLiteral("找不到模型或端點：%1");
inline const QString kNotFound = QStringLiteral("找不到模型或端點。");
inline const QString kRequestTimeout = QStringLiteral("請求逾時，請稍後再試。");
inline const QString kTooManyWithDetail = QStringLiteral("請求過於頻繁：%1");
inline const QString kTooMany = QStringLiteral("請求過於頻繁，請稍後再試。");
inline const QString kServerWithDetail = QStringLiteral("AI 服務暫時無法使用：%1");
inline const QString kServer = QStringLiteral("AI 服務暫時無法使用，請稍後再試。");
inline const QString kHttpFailure = QStringLiteral("連線失敗（HTTP %1）");
// Said before sending: estimated tokens, the provider's display name, the tokens it takes in.
inline const QString kTooLong = QStringLiteral("內容過長：約 %1 個 token，超過 %2 一次可處理的 %3 個 "
                                               "token。請縮短內容，或在設定中改用可處理更長內容的提供商。");

// The connection test's fixed prompts.
inline const QString kTestPrompt = QStringLiteral("請回覆「連線成功」");
inline const QString kTestSystemPrompt = QStringLiteral("你是一個測試連線用的助手，請只回答一句話。");

} // namespace tessaly::aimessages
