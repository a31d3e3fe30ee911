#include "app/scriptconverter.h"

#include "app/scriptcharacters.h"

#include <QList>

#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/Dict.hpp>
#include <opencc/DictEntry.hpp>
#include <opencc/Exception.hpp>
#include <opencc/Lexicon.hpp>

#include <algorithm>
#include <future>
#include <mutex>
#include <string>

namespace tessaly {

namespace {

struct LoadedConverter
{
    opencc::ConverterPtr converter;
    // Characters of the script converted from that this converter changes into others.
    ScriptCharacters sourceOnly;
    QString error;
};

// Inside a catch block: what the exception being handled says. OpenCC's exceptions are not
// std::exceptions.
QString currentFailure()
{
    try {
        throw;
    } catch (const opencc::Exception &failure) {
        return QString::fromLocal8Bit(failure.what());
    } catch (const std::exception &failure) {
        return QString::fromLocal8Bit(failure.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// The single characters one dictionary maps only to other characters.
ScriptCharacters changedCharacters(const opencc::Lexicon &lexicon)
{
    ScriptCharacters characters;
    for (const auto &entry : lexicon) {
        const QList<uint> key = QString::fromStdString(entry->Key()).toUcs4();
        const std::vector<std::string> values = entry->Values();
        if (key.size() == 1 && std::find(values.begin(), values.end(), entry->Key()) == values.end())
            characters.add(key.front());
    }
    return characters;
}

// A chain pairs small variant dictionaries with the main one; the main (largest) one says which
// characters belong to the source script only.
ScriptCharacters sourceOnlyCharacters(const opencc::Converter &converter)
{
    ScriptCharacters largest;
    std::size_t largestSize = 0;
    for (const opencc::ConversionPtr &conversion : converter.GetConversionChain()->GetConversions()) {
        const opencc::LexiconPtr lexicon = conversion->GetDict()->GetLexicon();
        if (lexicon->Length() > largestSize) {
            largest = changedCharacters(*lexicon);
            largestSize = lexicon->Length();
        }
    }
    return largest;
}

LoadedConverter loadConverter(const QString &config)
{
    try {
        opencc::ConverterPtr converter = opencc::Config().NewFromFile(config.toStdString());
        ScriptCharacters sourceOnly = sourceOnlyCharacters(*converter);
        return {std::move(converter), std::move(sourceOnly), {}};
    } catch (...) {
        return {
            nullptr,
            {},
            QStringLiteral("Cannot load the conversion dictionaries %1: %2").arg(config, currentFailure())};
    }
}

// OpenCC stops at the first NUL, so every NUL-free stretch is converted on its own.
std::string convertStretches(const opencc::Converter &converter, QByteArrayView utf8)
{
    std::string converted;
    converted.reserve(std::size_t(utf8.size()));
    qsizetype start = 0;
    while (true) {
        const qsizetype nul = utf8.indexOf('\0', start);
        const qsizetype end = nul < 0 ? utf8.size() : nul;
        if (end > start)
            converted += converter.Convert(std::string(utf8.data() + start, std::size_t(end - start)));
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
    const bool toTraditional = direction == Direction::ToTraditional;
    const LoadedConverter &pass = toTraditional ? loaded.toTraditional : loaded.toSimplified;
    const LoadedConverter &back = toTraditional ? loaded.toSimplified : loaded.toTraditional;
    if (!pass.converter)
        return {{}, pass.error};
    if (text.isEmpty())
        return {};
    try {
        // QString::toUtf8 writes lone surrogates as replacement characters, so OpenCC only ever
        // sees valid UTF-8.
        const QByteArray utf8 = text.toUtf8();
        // What is already in the target script stays as it is: dictionaries map characters both
        // scripts use (么, 著, 台, 只) to other ones.
        const std::string converted =
            keepTargetScript(std::string_view(utf8.constData(), std::size_t(utf8.size())),
                             convertStretches(*pass.converter, utf8), back.sourceOnly, pass.sourceOnly);
        return {QString::fromUtf8(converted), {}};
    } catch (...) {
        return {{}, QStringLiteral("Conversion failed: %1").arg(currentFailure())};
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
