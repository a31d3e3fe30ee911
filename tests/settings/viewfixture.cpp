#include "viewfixture.h"

#include "app/onboardinghandover.h"

namespace tessaly::test {

void ViewTest::SetUp()
{
    WorkspaceTest::SetUp();
    I18n::instance().setLanguage(QStringLiteral("en"));
}

void ViewTest::TearDown()
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    WorkspaceTest::TearDown();
}

BookHandOver ViewTest::handOver()
{
    return [this](const QString &title, const QString &firstChapter, const QString &genre) {
        return OnboardingHandOver::createFirstBook(m_db, m_currentBook, {title, firstChapter, genre}).result;
    };
}

QStringList ViewTest::toastTexts() const
{
    QStringList texts;
    for (const QList<QVariant> &toast : m_toastSpy)
        texts.append(toast.at(0).toString());
    return texts;
}

} // namespace tessaly::test
