#include "cloudserver.h"
#include "serverconfig.h"

#include <csignal>
#include <cstring>
#include <iostream>

extern char **environ;

namespace {

tessaly::cloud::CloudServer *running = nullptr;

void stopOnSignal(int)
{
    if (running)
        running->stop();
}

} // namespace

int main(int argc, char **argv)
{
    using namespace tessaly::cloud;
    SettingMap file;
    std::string error;
    if (argc == 3 && std::strcmp(argv[1], "--config") == 0) {
        auto read = readSettingFile(argv[2], &error);
        if (!read) {
            std::cerr << "tessaly-cloud: " << error << std::endl;
            return 2;
        }
        file = *read;
    } else if (argc != 1) {
        std::cerr << "usage: tessaly-cloud [--config FILE]" << std::endl;
        return 2;
    }
    const auto config = makeServerConfig(file, environmentSettings(environ), &error);
    if (!config) {
        std::cerr << "tessaly-cloud: " << error << std::endl;
        return 2;
    }
    try {
        CloudServer server(*config);
        running = &server;
        std::signal(SIGTERM, stopOnSignal);
        std::signal(SIGINT, stopOnSignal);
        if (!server.run()) {
            std::cerr << "tessaly-cloud: cannot listen on " << config->listenHost << ":" << config->listenPort
                      << std::endl;
            return 1;
        }
    } catch (const std::exception &failure) {
        std::cerr << "tessaly-cloud: " << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
