/*
 * Keeps at most one translator for Qt's own texts installed. The constructor connects to the
 * language signal and also calls install itself, because the signal reports only later changes.
 */
#include "app/qttexts.h"

#include "app/i18n.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tessaly {

QtTexts::QtTexts(QObject *parent)
    : QObject(parent)
{
    connect(&I18n::instance(), &I18n::languageChanged, this, &QtTexts::install);
    install(I18n::instance().language());
}

QtTexts::~QtTexts() = default;

void QtTexts::install(const QString &language)
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator = std::make_unique<QTranslator>();
    // After a failed load the new translator is kept but not installed; removing it at the next
    // change does nothing.
    if (m_translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(m_translator.get());
}

} // namespace tessaly
