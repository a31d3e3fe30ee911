#pragma once

#include "store/database.h"

#include <QDateTime>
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

} // namespace tessaly::test
