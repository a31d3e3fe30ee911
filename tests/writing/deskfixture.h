#pragma once

#include "store/preferences.h"
#include "store/preferencestore.h"
#include "testsupport.h"

#include <memory>

namespace tessaly::test {

// A workspace with one book, a preference store in the temporary folder and helpers to put
// chapters and logs.
class DeskTest : public WorkspaceTest
{
protected:
    void SetUp() override;

    QString addChapter(const QString &bookId, int sortOrder, const QString &content = {},
                       const QString &createdAt = QStringLiteral("2026-03-01T00:00:00.000Z"));
    Record chapter(const QString &id) const;

    QString m_bookId = QStringLiteral("book-1");
    std::unique_ptr<PreferenceStore> m_store;
    std::unique_ptr<Preferences> m_preferences;
};

} // namespace tessaly::test
