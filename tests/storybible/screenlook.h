#pragma once

#include <QString>

namespace tessaly::test {

// The folder named by TESSALY_SCREENS, made; empty when screenshots are not asked for.
QString screensFolder();
// The application's fonts, style, palette and style sheet in the language, as the program has them.
void useLook(const QString &language);

} // namespace tessaly::test
