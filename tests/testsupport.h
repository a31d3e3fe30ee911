#pragma once

#include "store/database.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tessaly::test {

// A fresh workspace database in a temporary folder, a fixed moment and a chosen time zone.
class WorkspaceTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString pathInTemp(const QString &name) const;
    // Fixes the clock at an ISO-8601 moment.
    static void setNow(const QString &iso);

    QTemporaryDir m_dir;
    Database m_db;
};

// What a run of the built tessaly-cli gave: its exit code (-1 when it crashed) and its output.
struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QString cliPath();
CliRun runCli(const QStringList &arguments, const QByteArray &input = {});

} // namespace tessaly::test
