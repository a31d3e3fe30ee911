/*
 * Converts text between the two scripts with dictionaries that a worker thread loads once per
 * converter. convert asks dictionaries() for them, which starts the load if preload has not run
 * yet and waits for its end. The text then goes from UTF-16 to UTF-8, through OpenCC and back.
 * Failures of loading and of converting both end up as the error text of the result, not as
 * exceptions.
 */
#include "app/scriptconverter.h"

#include <opencc/SimpleConverter.hpp>

#include <exception>
#include <future>
#include <mutex>
#include <string>

namespace tessaly {

namespace {

struct LoadedConverter
{
    std::unique_ptr<opencc::SimpleConverter> converter;
    QString error;
};

// A failure is returned as text beside a null converter, so one direction can fail while the other
// works. As the load runs once, the failure stays for the life of the ScriptConverter.
LoadedConverter loadConverter(const QString &config)
{
    try {
        return {std::make_unique<opencc::SimpleConverter>(config.toStdString()), {}};
    } catch (const std::exception &failure) {
        return {nullptr, QStringLiteral("Cannot load the conversion dictionaries %1: %2")
                             .arg(config, QString::fromLocal8Bit(failure.what()))};
    }
}

// OpenCC stops at the first NUL, so every NUL-free stretch is converted on its own.
std::string convertStretches(const opencc::SimpleConverter &converter, QByteArrayView utf8)
{
    std::string converted;
    converted.reserve(std::size_t(utf8.size()));
    // For "a", NUL, "b" the first round converts "a" and adds the NUL, and the second starts at 2,
    // finds no NUL and converts "b". With a trailing NUL the last stretch is empty and is skipped.
    qsizetype start = 0;
    while (true) {
        const qsizetype nul = utf8.indexOf('\0', start);
        const qsizetype end = nul < 0 ? utf8.size() : nul;
        if (end > start)
            converted += converter.Convert(utf8.data() + start, std::size_t(end - start));
        if (nul < 0)
            break;
        converted += '\0';
        start = nul + 1;
    }
    return converted;
}

} // namespace

struct ScriptConverter::Dictionaries
{
    LoadedConverter toTraditional;
    LoadedConverter toSimplified;
};

struct ScriptConverter::Loader
{
    std::once_flag started;
    std::shared_future<std::shared_ptr<const Dictionaries>> dictionaries;
};

ScriptConverter::ScriptConverter(const QString &toTraditionalConfig, const QString &toSimplifiedConfig)
    : m_toTraditionalConfig(toTraditionalConfig)
    , m_toSimplifiedConfig(toSimplifiedConfig)
    , m_loader(std::make_unique<Loader>())
{}

ScriptConverter::~ScriptConverter()
{
    // A load still running must not outlive the configuration names it reads.
    if (m_loader->dictionaries.valid())
        m_loader->dictionaries.wait();
}

ScriptConverter &ScriptConverter::instance()
{
    static ScriptConverter converter;
    return converter;
}

void ScriptConverter::preload()
{
    // call_once lets concurrent callers start one load only. It returns to them after the future
    // has been assigned, so dictionaries() can use the future without a lock of its own.
    std::call_once(m_loader->started, [this] {
        m_loader->dictionaries =
            std::async(std::launch::async, [this] {
                return std::make_shared<const Dictionaries>(
                    Dictionaries{loadConverter(m_toTraditionalConfig), loadConverter(m_toSimplifiedConfig)});
            }).share();
    });
}

const ScriptConverter::Dictionaries &ScriptConverter::dictionaries()
{
    preload();
    // get() blocks until the worker is done. The future keeps the dictionaries alive, so the
    // reference holds until the ScriptConverter is destroyed.
    return *m_loader->dictionaries.get();
}

ConversionResult ScriptConverter::convert(Direction direction, const QString &text)
{
    const Dictionaries &loaded = dictionaries();
    const LoadedConverter &pass =
        direction == Direction::ToTraditional ? loaded.toTraditional : loaded.toSimplified;
    // Checked before the empty text, so a failed load is reported even when there is nothing to
    // convert.
    if (!pass.converter)
        return {{}, pass.error};
    if (text.isEmpty())
        return {};
    try {
        // QString::toUtf8 writes lone surrogates as replacement characters, so OpenCC only ever
        // sees valid UTF-8.
        const QByteArray utf8 = text.toUtf8();
        const std::string converted = convertStretches(*pass.converter, utf8);
        return {QString::fromUtf8(converted), {}};
    } catch (const std::exception &failure) {
        return {{}, QStringLiteral("Conversion failed: %1").arg(QString::fromLocal8Bit(failure.what()))};
    }
}

ConversionResult ScriptConverter::convertUtf8(Direction direction, QByteArrayView utf8)
{
    return convert(direction, QString::fromUtf8(utf8));
}

ConversionResult toTraditional(const QString &text)
{
    return ScriptConverter::instance().convert(ScriptConverter::Direction::ToTraditional, text);
}

ConversionResult toSimplified(const QString &text)
{
    return ScriptConverter::instance().convert(ScriptConverter::Direction::ToSimplified, text);
}

} // namespace tessaly
