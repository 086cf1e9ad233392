/*
 * Runs SQL on an existing SQLite file over a short-lived read-write connection; without the create
 * flag, a missing file stops the helper at opening.
 */
#include "SqlDirecto.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QString>

void SqlDirecto(const QString& ruta, const QString& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}
