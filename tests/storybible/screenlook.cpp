/*
 * Prepares the application for screenshots: one function finds and creates the output folder, the
 * other sets the look of the whole process.
 */
#include "screenlook.h"

#include "app/i18n.h"
#include "app/ui/theme.h"

#include <QApplication>
#include <QDir>
#include <QStyleFactory>

#include <gtest/gtest.h>

namespace tessaly::test {

QString screensFolder()
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    if (!folder.isEmpty()) {
        // EXPECT and not ASSERT, because gtest allows ASSERT only in functions that return void.
        EXPECT_TRUE(QDir().mkpath(folder));
    }
    return folder;
}

void useLook(const QString &language)
{
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    I18n::instance().setLanguage(language);
    QApplication::setPalette(Theme::applicationPalette(false, QString()));
    qApp->setStyleSheet(Theme::styleSheet(false, QString()));
}

} // namespace tessaly::test
