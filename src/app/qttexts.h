#pragma once

#include <QObject>

#include <memory>

class QTranslator;

namespace tessaly {

// Qt's own texts (standard buttons, file and colour dialogs) in the interface language, from the
// system's Qt translations; English, or a missing file, leaves Qt's English texts.
class QtTexts final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtTexts)

public:
    // Follows every later change of the interface language from now on.
    explicit QtTexts(QObject *parent = nullptr);
    ~QtTexts() override;

private:
    void install(const QString &language);

    std::unique_ptr<QTranslator> m_translator;
};

} // namespace tessaly
