/*
 * Holds the state of the onboarding tour: the current step, the writer type and the two titles
 * entered. The tour moves only through advance() and back(), which keep the step between 0 and
 * readyStep. The preview methods derive their text from the trimmed title on each call, so no
 * preview can go stale.
 */
#include "settings/onboardingflow.h"

namespace tessaly {

const QStringList &OnboardingFlow::writerTypes()
{
    static const QStringList types{QStringLiteral("wuxia"), QStringLiteral("urban"),
                                   QStringLiteral("fantasy"), QStringLiteral("other")};
    return types;
}

void OnboardingFlow::setWriterType(const QString &type)
{
    // An unknown type leaves the earlier choice in place, so m_writerType is one of writerTypes()
    // at all times.
    if (writerTypes().contains(type))
        m_writerType = type;
}

OnboardingFlow::Outcome OnboardingFlow::advance()
{
    // The step stays at readyStep here, so calling again returns Finish again.
    if (m_step == readyStep)
        return Outcome::Finish;
    if (m_step == bookStep && bookTitle().isEmpty())
        return Outcome::TitleMissing;
    ++m_step;
    return Outcome::Moved;
}

bool OnboardingFlow::back()
{
    if (m_step == 0)
        return false;
    --m_step;
    return true;
}

QString OnboardingFlow::previewTitle(const QString &placeholder) const
{
    const QString title = bookTitle();
    return title.isEmpty() ? placeholder : title;
}

QString OnboardingFlow::previewInitial(const QString &placeholder) const
{
    const QString title = previewTitle(placeholder);
    if (title.isEmpty())
        return {};
    // QString counts UTF-16 units, so a character outside the basic plane takes two; cutting after
    // one would leave half a surrogate pair.
    const int length = title.at(0).isHighSurrogate() && title.size() > 1 ? 2 : 1;
    return title.left(length);
}

} // namespace tessaly
