#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>

namespace tessaly {

struct ConversionResult
{
    QString text;
    QString error; // empty when the text was converted

    bool ok() const { return error.isEmpty(); }
};

// Simplified ↔ Traditional (Taiwan forms) conversion through OpenCC's "s2tw.json" and "tw2s.json"
// configurations: two passes of longest-match dictionary lookup each. Text outside the
// dictionaries, HTML markup included, passes unchanged, and so does text already written in the
// target script (see keepTargetScript).
//
// The dictionaries load once, on a worker thread started by preload() or by the first
// conversion, so start-up never waits for them. Conversions may run on any thread.
class ScriptConverter final
{
public:
    enum class Direction { ToTraditional, ToSimplified };

    // Configurations are file names in OpenCC's data folder or paths.
    explicit ScriptConverter(const QString &toTraditionalConfig = QStringLiteral("s2tw.json"),
                             const QString &toSimplifiedConfig = QStringLiteral("tw2s.json"));
    ~ScriptConverter();
    ScriptConverter(const ScriptConverter &) = delete;
    ScriptConverter &operator=(const ScriptConverter &) = delete;

    // The program's converter.
    static ScriptConverter &instance();

    // Starts loading the dictionaries in the background and returns at once.
    void preload();
    // Waits while the dictionaries are still loading. Fails, leaving no text, when they cannot load.
    ConversionResult convert(Direction direction, const QString &text);
    // Bytes that are not valid UTF-8 become replacement characters.
    ConversionResult convertUtf8(Direction direction, QByteArrayView utf8);

private:
    struct Dictionaries;
    const Dictionaries &dictionaries();

    QString m_toTraditionalConfig;
    QString m_toSimplifiedConfig;
    struct Loader;
    std::unique_ptr<Loader> m_loader;
};

ConversionResult toTraditional(const QString &text);
ConversionResult toSimplified(const QString &text);

} // namespace tessaly
