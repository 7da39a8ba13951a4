// What the program needs of the Linux desktop: its folders, the one-copy lock, the
// ".kdf" association, the per-user settings and the tiled background picture.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

class QWidget;

// ---- folders ------------------------------------------------------------------
// Where the program writes: the data files, "corvantis.ini", autoBackup, Backup and
// "img.jpg". $CORVANTIS_HOME when set, else <per-user data>/corvantis.
// Read afresh at every call; never ends with a slash.
QString dataHome();
// What the program ships and only reads (tips, help documents, icons): the first of
// findShareFolder's places that exists, unless a test has set one.
QString shareFolder();
// Where the shipped files are looked for, in this order: the installed layout beside
// the program (<programDir>/../share/corvantis), then the share folder of the source
// tree the program was built from (builtShare, set when the build was configured), so
// that a program run from any build folder finds it. The first that exists; when
// neither does, the installed place.
QString findShareFolder(const QString& programDir, const QString& builtShare);
// The share folder of the source tree this program was built from; empty when the
// build did not say.
QString builtShareFolder();
// Makes shareFolder() answer path (tests); an empty path goes back to the search.
void setShareFolderOverride(const QString& path);
// $XDG_DATA_HOME when set, else ~/.local/share.
QString xdgDataHome();
// The help file of the program (set once by start-up).
QString appHelpFile();
void setAppHelpFile(const QString& path);

// ---- one copy at a time -----------------------------------------------------------
// The lock file in the data home. Held for the life of the process once taken.
QString instanceLockPath();
// Takes the lock (creating the data home when missing); false when another copy
// holds it. Taking it again while held returns true. A lock file that cannot be
// made raises a std::runtime_error with the reason.
bool acquireInstanceLock();
// Lets the lock go (tests; the process end lets it go by itself).
void releaseInstanceLock();

// ---- the ".kdf" association ---------------------------------------------------------
// Writes one user-level desktop entry: creates the folder when missing and puts the
// text into the file of that name in it, replacing what is there. Failures are
// ignored: without the right to write, the association stays as it was.
void regSetString(const QString& folder, const QString& fileName, const QString& text);
// The desktop entry that opens a ".kdf" file with this program, and the MIME type
// that names ".kdf" files "Corvantis File", under $XDG_DATA_HOME. The desktop reads
// both through caches: where a cache is missing or older than its entry, the
// freedesktop tool that rebuilds it (update-mime-database, update-desktop-database) is
// run on its folder when it is on the PATH, for a short while at most.
void registerFileType();
QString desktopEntryPath();
QString mimePackagePath();

// Our grid is the newer one: sets gNewGrid.
void checkGridVersion();
// The folder of the system's shared libraries (the installed controls), without a
// trailing slash.
QString getSystemDir();

// ---- per-user settings (the data home's "user-settings.ini") --------------------------
QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = {});
void SaveSetting(const QString& section, const QString& key, const QString& value);

// ---- the tiled background -------------------------------------------------------------
// Where a picture of pictureSize is painted to cover area: every row from 0 up to and
// including the height, in steps of the picture's height, and every column likewise.
std::vector<QPoint> tilePositions(QSize pictureSize, QSize area);
// The picture at path painted at those positions over an area of that size. A null
// pixmap when the path is empty or the file is not a picture.
QPixmap tiledPicture(const QString& path, QSize area);
// Tiles the picture over the screen and makes it the window's background (the
// central workspace of a main window). An empty path, or a file that is not a
// picture, leaves the background as it was; returns whether it changed.
bool tileBackground(QWidget& window, const QString& path);
// Takes the background picture away, so the background colour shows.
void clearBackground(QWidget& window);
