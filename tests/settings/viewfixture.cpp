/*
 * Wraps the creation of a first book in a callback that captures the fixture, so it must not be
 * called after the fixture is gone.
 */
#include "viewfixture.h"

#include "app/onboardinghandover.h"

namespace tessaly::test {

BookHandOver SettingsTest::handOver()
{
    return [this](const QString &title, const QString &firstChapter, const QString &genre) {
        return OnboardingHandOver::createFirstBook(m_db, m_currentBook, {title, firstChapter, genre}).result;
    };
}

} // namespace tessaly::test
