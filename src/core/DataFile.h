// Which data file is open, the connections to it, and its safeguards: the dated
// automatic backup with its pruning, and compaction. Every file that is written or
// replaced is written beside its target, flushed, renamed over it and the folder
// flushed, so a failure at any step leaves the old file whole.
#pragma once

#include "core/db/Connection.h"

#include <QDateTime>
#include <QString>

#include <functional>

// The connection of the data environment of the data-bound reports; it follows the
// file gConn is open on and is closed and reopened with it.
extern db::Connection cn1;

// ---- the routines start-up and the main window call ---------------------------
// "estimate.mdb" in the data home when it exists, else "estimate.kdf" there (whether
// or not it exists); sets gDBPath, gDataSource, gDBPassword and gDataDir.
void setDefaultDB();
// When "corvantis.ini" in the data home names an existing file on its first line,
// the file variables name that file. Any failure leaves them as they were.
void readDefaultDB();
// Closes gConn and cn1 when open and opens both on gDBPath (gConn through
// openDataFile). Errors reach the caller.
void reconnectDB();
// Closes gConn and cn1 when open, so the file can be copied or replaced.
void closeDB();
// The dated copy of gDBPath under autoBackup, then one old month of copies removed.
// Silent: stops at its first error.
void autoBackupDB();
// Compacts gDBPath in place. Silent.
void compactDB();
// Copies autoBackup/tmp/estimate.mdb to autoBackup/estimate.mdb. Silent.
void copyTmpBackup();

// ---- building blocks, for the main window's data-file commands and for tests -----
// gDBPath followed by the password part: what gDataSource holds for a file.
QString dataSourceFor(const QString& path);
// Opens a data file on conn after checking that it is whole (SQLite's quick check): a
// damaged file is refused with a clear error and nothing written to it. The
// connection refuses a missing file, one that is not ours and one of another password.
void openDataFile(db::Connection& conn, const QString& path, const QString& password = db::defaultPassword());
// Why the file at path cannot be named in "corvantis.ini", which holds one path on its
// first line: the path holds a line break. Empty when it can.
QString defaultDBRefusal(const QString& path);
// autoBackup/yyyy/MM/dd/hhmm under the data home for that moment.
QString autoBackupFolder(const QDateTime& at);
// The month folder autoBackupDB removes on that day; empty when none.
QString pruneFolder(const QDate& today);
// A copy of the data file at source to target through SQLite's backup API; target is
// replaced safely. Throws db::Error. Neither file may be open on gConn or cn1.
void copyDataFile(const QString& source, const QString& target);
// Compacts the file at path in place (VACUUM INTO a scratch, then the safe
// replacement). Throws db::Error; on failure path is untouched and the scratch is gone.
void compactDataFile(const QString& path);
// Writes a compacted copy of the data file gConn is open on to target, the copy first
// given to trim on a connection of its own (to delete from it), replacing target
// safely. gConn stays open on its file and must not be in a transaction; target may
// not be a file open on gConn or cn1. Throws db::Error; on failure target is untouched
// and the scratch is gone.
void exportDataFile(const QString& target, const std::function<void(db::Connection&)>& trim);
// How a file is replaced, by the three above: the new content is written into a
// scratch file of a unique name beside the file, made for this run (never a name a
// file already has), flushed, given the old file's permissions, renamed over it and the
// folder flushed. A link is kept: the file it names is the one replaced. A scratch
// left beside the file by a run that was killed is removed first.

// The steps of a safe replacement, for tests that make one of them fail.
enum class ReplaceStep { Write, Flush, Rename, FlushFolder };
// Called before each step; a hook that throws makes that step fail. Empty: none.
void setReplaceHook(std::function<void(ReplaceStep)> hook);
