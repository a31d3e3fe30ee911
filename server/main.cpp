/*
 * Parses the command line, then either prepares the database or runs the server until it is told
 * to stop. The setting file is read during parsing, and its values are passed on to be combined
 * with the environment. The exit code is 2 for a bad command line or bad settings, 1 for a failure
 * in the work itself and 0 for success, with messages on the standard error.
 */
#include "clouddatabase.h"
#include "cloudserver.h"
#include "serverconfig.h"

#include <csignal>
#include <cstring>
#include <iostream>

#include <malloc.h>

extern char **environ;

namespace {

// A signal handler receives no context of its own, so it reaches the server through this global.
// serve() sets it before installing the handlers, so they find a server to stop.
tessaly::cloud::CloudServer *running = nullptr;

void stopOnSignal(int)
{
    if (running)
        running->stop();
}

// Prepares the database as its administrator, once, and after each upgrade.
int initDatabase(const tessaly::cloud::SettingMap &file)
{
    using namespace tessaly::cloud;
    std::string error;
    const auto setup = makeDatabaseSetup(file, environmentSettings(environ), &error);
    if (!setup) {
        std::cerr << "tessaly-cloud: " << error << std::endl;
        return 2;
    }
    try {
        CloudDatabase::prepare(setup->adminUrl, setup->serviceRole);
    } catch (const std::exception &failure) {
        std::cerr << "tessaly-cloud: " << failure.what() << std::endl;
        return 1;
    }
    std::cerr << "tessaly-cloud: the database is ready for the role " << setup->serviceRole << std::endl;
    return 0;
}

int serve(const tessaly::cloud::SettingMap &file)
{
    using namespace tessaly::cloud;
    std::string error;
    const auto config = makeServerConfig(file, environmentSettings(environ), &error);
    if (!config) {
        std::cerr << "tessaly-cloud: " << error << std::endl;
        return 2;
    }
    try {
        // Constructed inside the try block, so an exception from start-up becomes a message and
        // exit code 1.
        CloudServer server(*config);
        running = &server;
        std::signal(SIGTERM, stopOnSignal);
        std::signal(SIGINT, stopOnSignal);
        // An empty string means ready; any other text is the reason for refusing, reported before
        // run() is tried.
        if (const std::string refused = server.readiness(); !refused.empty()) {
            std::cerr << "tessaly-cloud: " << refused << std::endl;
            return 1;
        }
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

} // namespace

int main(int argc, char **argv)
{
    using namespace tessaly::cloud;
    // Bodies of a megabyte and more come and go on many connection threads: a few shared arenas
    // reuse their memory rather than each thread keeping its own.
    mallopt(M_ARENA_MAX, 4);
    SettingMap file;
    bool init = false;
    // A --config in last place has no file name after it and ends in the usage message.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--init-database") == 0) {
            init = true;
        } else if (std::strcmp(argv[i], "--config") == 0 && i + 1 < argc) {
            std::string error;
            const auto read = readSettingFile(argv[++i], &error);
            if (!read) {
                std::cerr << "tessaly-cloud: " << error << std::endl;
                return 2;
            }
            // Replaces the whole map: with --config given twice, only the last file's settings
            // count.
            file = *read;
        } else {
            std::cerr << "usage: tessaly-cloud [--init-database] [--config FILE]" << std::endl;
            return 2;
        }
    }
    return init ? initDatabase(file) : serve(file);
}
